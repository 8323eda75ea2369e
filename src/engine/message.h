// A message on its way to the server: a packer whose first field is the message id.
#pragma once

#include "engine/shared/packer.h"

class CMsgPacker : public CPacker
{
public:
	explicit CMsgPacker(int MsgID) { AddInt(MsgID); }
};
