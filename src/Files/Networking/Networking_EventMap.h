// The map that the network event builder fills for each network event, kept from the first event
// on; -1 when there is none.
#pragma once

#include <cstdint>

int32_t& NetworkEventMapIndex();
