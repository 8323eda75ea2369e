/*
 * Reads and changes tuning values by index or by name. The overloads for names look up the index
 * and hand over to those for indexes, which do the range check.
 */
#include "game/tables/tuning.h"

#include "base/math.h"
#include "base/str.h"

#define X(Index, Accessor, Name, Default) Name,
// Made from the same list as the enum, so that a name's position is its index.
const char *const CTuningParams::m_apNames[] = {TUNING_PARAMS(X)};
#undef X

static int FindIndex(const char *pName)
{
	for(int i = 0; i < CTuningParams::NUM_PARAMS; i++)
	{
		if(str_comp_nocase(pName, CTuningParams::m_apNames[i]) == 0)
			return i;
	}
	// Out of range, so that Set and Get return false for it.
	return -1;
}

bool CTuningParams::Set(int Index, float Value)
{
	if(Index < 0 || Index >= NUM_PARAMS)
		return false;
	// In double precision, so that the product is not rounded before it is cut: 13.2f gives 1319.
	m_aStored[Index] = truncate_to_int(static_cast<double>(Value) * SCALE);
	return true;
}

bool CTuningParams::Set(const char *pName, float Value)
{
	return Set(FindIndex(pName), Value);
}

bool CTuningParams::Get(int Index, float *pValue) const
{
	if(Index < 0 || Index >= NUM_PARAMS)
		return false;
	*pValue = Value(Index);
	return true;
}

bool CTuningParams::Get(const char *pName, float *pValue) const
{
	return Get(FindIndex(pName), pValue);
}
