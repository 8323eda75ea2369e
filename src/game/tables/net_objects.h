// The items of a snapshot: a type number NETOBJTYPE_<TYPE> and a record CNetObj_<Name> of 32-bit integers for each
// entry of net_object_list.h. Every record knows its type number as TYPE.
#pragma once

#include "game/tables/protocol_values.h"

#include <cstdint>

enum
{
	NETOBJTYPE_INVALID = 0,
#define NET_OBJECT(Type, Name, Fields) NETOBJTYPE_##Type,
#define NET_OBJECT_FROM(Type, Name, Base, Fields) NETOBJTYPE_##Type,
#include "game/tables/net_object_list.h"
#undef NET_OBJECT
#undef NET_OBJECT_FROM
	NUM_NETOBJTYPES
};

#define NET_OBJECT(Type, Name, Fields) \
	struct CNetObj_##Name \
	{ \
		static constexpr int TYPE = NETOBJTYPE_##Type; \
		Fields \
	};
#define NET_OBJECT_FROM(Type, Name, Base, Fields) \
	struct CNetObj_##Name : CNetObj_##Base \
	{ \
		static constexpr int TYPE = NETOBJTYPE_##Type; \
		Fields \
	};
#define NET_INT(Field) int32_t Field = 0;
#define NET_RANGE(Field, Min, Max) int32_t Field = 0;
#define NET_INTS(Field, Count) int32_t Field[Count] = {};
#include "game/tables/net_object_list.h"
#undef NET_OBJECT
#undef NET_OBJECT_FROM
#undef NET_INT
#undef NET_RANGE
#undef NET_INTS

// Deriving adds no padding.
static_assert(sizeof(CNetObj_Character) == 88 && sizeof(CNetObj_Explosion) == 8);
