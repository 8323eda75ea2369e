/*
 * Checks snapshot items against the ranges in the list. ValidateObj() compares the size, then
 * picks the CheckFields() made for the type, which passes each ranged field to ClampInt(). That
 * counts the corrections and remembers the latest field.
 */
#include "game/tables/net_objects.h"

#include "base/math.h"
#include "engine/shared/protocol.h"
#include "game/tables/net_obj_handler.h"

#include <algorithm>

// Checks the base's fields first. Its CheckFields() must already be specialised, so a base has to
// precede its derivatives in the list.
#define NET_OBJECT_FROM(Type, Name, Base, Fields) NET_OBJECT(Type, Name, CheckFields<CNetObj_##Base>(Object); Fields)

#define NET_OBJECT(Type, Name, Fields) #Name,
const char *const CNetObjHandler::ms_apObjNames[] = {"invalid",
#include "game/tables/net_object_list.h"
	""};
#undef NET_OBJECT

#define NET_OBJECT(Type, Name, Fields) sizeof(CNetObj_##Name),
const int CNetObjHandler::ms_aObjSizes[] = {0,
#include "game/tables/net_object_list.h"
	0};
#undef NET_OBJECT

#define NET_OBJECT(Type, Name, Fields) \
	template<> \
	void CNetObjHandler::CheckFields([[maybe_unused]] const CNetObj_##Name &Object) \
	{ \
		Fields \
	}
#define NET_INT(Field)
#define NET_INTS(Field, Count)
// The result is dropped: a m_Health of 12 adds one correction and stays 12.
#define NET_RANGE(Field, Min, Max) ClampInt(#Field, Object.Field, Min, Max);
#include "game/tables/net_object_list.h"
#undef NET_OBJECT

const char *CNetObjHandler::GetObjName(int Type)
{
	return Type >= 0 && Type < NUM_NETOBJTYPES ? ms_apObjNames[Type] : "(out of range)";
}

int CNetObjHandler::GetObjSize(int Type)
{
	return Type >= 0 && Type < NUM_NETOBJTYPES ? ms_aObjSizes[Type] : 0;
}

int CNetObjHandler::ClampInt(const char *pFieldName, int Value, int Min, int Max)
{
	const int Clamped = std::clamp(Value, Min, Max);
	if(Clamped != Value)
	{
		m_NumObjCorrections = saturating_add(m_NumObjCorrections, 1);
		m_pObjCorrectedOn = pFieldName;
	}
	return Clamped;
}

int CNetObjHandler::ValidateObj(int Type, const void *pData, int Size)
{
	// Must come before the cast below, which relies on pData holding a whole record.
	if(Size != GetObjSize(Type))
		return -1;

	switch(Type)
	{
#define NET_OBJECT(Type, Name, Fields) \
	case NETOBJTYPE_##Type: \
		CheckFields(*static_cast<const CNetObj_##Name *>(pData)); \
		return 0;
#include "game/tables/net_object_list.h"
#undef NET_OBJECT
	default: return -1;
	}
}
