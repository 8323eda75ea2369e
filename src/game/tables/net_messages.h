// The game's messages: an id NETMSGTYPE_<TYPE> and a record CNetMsg_<Name> for each entry of net_message_list.h. Every
// record knows its id as TYPE. Its texts are borrowed.
//
// Pack() appends the fields, but not the id, and tells whether everything packed so far has fitted.
#pragma once

#include "game/tables/protocol_values.h"
#include "game/tables/tuning.h"

#include <cstdint>

class CPacker;

enum
{
	NETMSGTYPE_INVALID = 0,
#define NET_MESSAGE(Type, Name, Fields) NETMSGTYPE_##Type,
#include "game/tables/net_message_list.h"
#undef NET_MESSAGE
	NUM_NETMSGTYPES
};

#define NET_MESSAGE(Type, Name, Fields) \
	struct CNetMsg_##Name \
	{ \
		static constexpr int TYPE = NETMSGTYPE_##Type; \
		bool Pack(CPacker *pPacker) const; \
		Fields \
	};
#define NET_INT(Field) int32_t Field = 0;
#define NET_RANGE(Field, Min, Max) int32_t Field = 0;
#define NET_INTS(Field, Count) int32_t Field[Count] = {};
#define NET_TEXT(Field) const char *Field = "";
#define NET_LINE(Field) const char *Field = "";
#define NET_LINES(Field, Count) const char *Field[Count] = {}; // null is packed as the empty text
#include "game/tables/net_message_list.h"
#undef NET_MESSAGE
#undef NET_INT
#undef NET_RANGE
#undef NET_INTS
#undef NET_TEXT
#undef NET_LINE
#undef NET_LINES
