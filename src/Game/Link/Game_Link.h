// The game's part of the link record, and what of it is written so far.
#pragma once

#include <vector>

// The code indices whose compiled function is not written yet (each runs a function that does
// nothing), in ascending order.
std::vector<int> Game_UnwrittenCode();
