// Addresses for the stand-in peers, none of which can be reached from another machine.
#pragma once

#include "base/net.h"

#include <string>

// 127.0.0.1. Binding to port 0 picks a free one.
NETADDR LoopbackAddress(int Port = 0);

// A loopback address that no other process uses, for the peers whose port is fixed.
NETADDR PrivateLoopbackAddress(int Port);

// Where an IPv4 socket ended up.
NETADDR BoundAddress(NETSOCKET Socket);

// "127.0.0.1:8303" and "127.0.0.1".
std::string AddressText(const NETADDR &Address);
std::string HostText(const NETADDR &Address);
