// The door through which objects and messages from a server come in: it checks them against the protocol's tables and
// remembers what was wrong, for the log and the debug display.
#pragma once

#include "game/tables/net_messages.h"
#include "game/tables/net_objects.h"

#include <variant>

class CFieldUnpacker;
class CUnpacker;

class CNetObjHandler
{
public:
	// Each ends with an empty row.
	static const char *const ms_apObjNames[NUM_NETOBJTYPES + 1];
	static const int ms_aObjSizes[NUM_NETOBJTYPES + 1];
	static const char *const ms_apMsgNames[NUM_NETMSGTYPES + 1];

	static const char *GetObjName(int Type);
	static int GetObjSize(int Type);
	static const char *GetMsgName(int Type);

	// -1 for an unknown type or a wrong size, otherwise 0. A field outside its range counts as a correction but keeps
	// its value, so whoever uses one as an index still has to check it.
	int ValidateObj(int Type, const void *pData, int Size);
	int ClampInt(const char *pFieldName, int Value, int Min, int Max);
	int NumObjCorrections() const { return m_NumObjCorrections; }
	const char *CorrectedObjOn() const { return m_pObjCorrectedOn; }

	// The message's record with every field in range, or null. It lasts until the next call, and its texts point into
	// the unpacker's data.
	const void *SecureUnpackMsg(int Type, CUnpacker *pUnpacker);
	const char *FailedMsgOn() const { return m_pMsgFailedOn; }

private:
	template<class T>
	void CheckFields(const T &Object);
	const void *UnpackFields(int Type, CFieldUnpacker &Unpacker);

	const char *m_pObjCorrectedOn = "";
	int m_NumObjCorrections = 0;
	const char *m_pMsgFailedOn = "";

#define NET_MESSAGE(Type, Name, Fields) , CNetMsg_##Name
	std::variant<std::monostate
#include "game/tables/net_message_list.h"
		>
		m_Message;
#undef NET_MESSAGE
};
