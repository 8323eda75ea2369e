/*
 * Packs and unpacks the game messages by expanding one list under different macros, so both
 * directions follow the same field order. SecureUnpackMsg() wraps the unpacker in a
 * CFieldUnpacker, UnpackFields() fills a new record in m_Message, and only then is the outcome
 * judged. Changing the order of fields in the list changes the format sent.
 */
#include "game/tables/net_messages.h"

#include "engine/shared/packer.h"
#include "engine/shared/protocol.h"
#include "game/tables/net_obj_handler.h"

// Takes the fields of one message from an unpacker and notes the first that is out of range.
class CFieldUnpacker
{
public:
	explicit CFieldUnpacker(CUnpacker *pUnpacker) : m_pUnpacker(pUnpacker) {}

	int Int() { return m_pUnpacker->GetInt(); }

	// A bad value is returned as it is and reading goes on; the record is withheld at the end.
	// Only the first offender is kept: with m_Team at 2 in Sv_Chat, where 1 is the highest,
	// "m_Team" is reported.
	int Range(const char *pFieldName, int Min, int Max)
	{
		const int Value = Int();
		if((Value < Min || Value > Max) && !m_pOutOfRange)
			m_pOutOfRange = pFieldName;
		return Value;
	}

	const char *Text() { return String(CUnpacker::SANITIZE); }
	const char *Line() { return String(CUnpacker::SANITIZE_CC | CUnpacker::SKIP_START_WHITESPACES); }

	// Null when the message is good.
	const char *Failure() const { return m_TextMissing || m_pUnpacker->Error() ? "(unpack error)" : m_pOutOfRange; }

private:
	const char *String(int Flags)
	{
		// To the unpacker, the end of its input is just another empty string.
		if(m_pUnpacker->AtEnd())
			m_TextMissing = true;
		return m_pUnpacker->GetString(Flags);
	}

	CUnpacker *m_pUnpacker;
	const char *m_pOutOfRange = nullptr;
	// Takes precedence over m_pOutOfRange in Failure().
	bool m_TextMissing = false;
};

#define NET_MESSAGE(Type, Name, Fields) #Name,
// The row for id 0 comes first, so that the list's names start at 1 and the id is the index.
const char *const CNetObjHandler::ms_apMsgNames[] = {"invalid",
#include "game/tables/net_message_list.h"
	""};
#undef NET_MESSAGE

#define NET_MESSAGE(Type, Name, Fields) \
	bool CNetMsg_##Name::Pack(CPacker *pPacker) const \
	{ \
		Fields; \
		return !pPacker->Error(); \
	}
#define NET_INT(Field) pPacker->AddInt(Field);
// Ranges are not checked when packing; that is left to the receiver.
#define NET_RANGE(Field, Min, Max) NET_INT(Field)
#define NET_INTS(Field, Count) \
	for(int Value : (Field)) \
	NET_INT(Value)
#define NET_TEXT(Field) pPacker->AddString((Field) ? (Field) : "", 0);
#define NET_LINE(Field) NET_TEXT(Field)
#define NET_LINES(Field, Count) \
	for(const char *pLine : (Field)) \
	NET_LINE(pLine)
#include "game/tables/net_message_list.h"
#undef NET_MESSAGE
#undef NET_INT
#undef NET_RANGE
#undef NET_INTS
#undef NET_TEXT
#undef NET_LINE
#undef NET_LINES

// emplace() destroys the previous record, which is why a returned pointer lasts only until the
// next call.
#define NET_MESSAGE(Type, Name, Fields) \
	case NETMSGTYPE_##Type: \
	{ \
		CNetMsg_##Name &Message = m_Message.emplace<CNetMsg_##Name>(); \
		Fields; \
		return &Message; \
	}
#define NET_INT(Field) Message.Field = Unpacker.Int();
#define NET_RANGE(Field, Min, Max) Message.Field = Unpacker.Range(#Field, Min, Max);
#define NET_INTS(Field, Count) \
	for(int32_t & Value : Message.Field) \
		Value = Unpacker.Int();
#define NET_TEXT(Field) Message.Field = Unpacker.Text();
#define NET_LINE(Field) Message.Field = Unpacker.Line();
#define NET_LINES(Field, Count) \
	for(const char *&pLine : Message.Field) \
		pLine = Unpacker.Line();

const void *CNetObjHandler::UnpackFields(int Type, CFieldUnpacker &Unpacker)
{
	switch(Type)
	{
#include "game/tables/net_message_list.h"
	default: return nullptr;
	}
}

const char *CNetObjHandler::GetMsgName(int Type)
{
	return Type >= 0 && Type < NUM_NETMSGTYPES ? ms_apMsgNames[Type] : "(out of range)";
}

const void *CNetObjHandler::SecureUnpackMsg(int Type, CUnpacker *pUnpacker)
{
	CFieldUnpacker Unpacker(pUnpacker);
	const void *pMessage = UnpackFields(Type, Unpacker);

	const char *pFailure = Unpacker.Failure();
	// An unknown type reads no fields. Data left over after the last field is no failure, which
	// Sv_ExtraProjectile relies on.
	if(!pMessage && !pFailure)
		pFailure = "(type out of range)";
	m_pMsgFailedOn = pFailure ? pFailure : "";
	return pFailure ? nullptr : pMessage;
}
