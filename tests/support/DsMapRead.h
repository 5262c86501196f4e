// Reading the maps that the runner made (for the data of asynchronous and gesture events): a real
// or a text by key, and the maps holding a key, in slot order.
#pragma once

#include <string>
#include <vector>

namespace tarn::test {

// The real under the key (NaN when the map or the key is missing).
double MapReal(int map, const char* key);
std::string MapText(int map, const char* key);
int MapSize(int map);
// The indices of the live maps that hold the key, lowest slot first.
std::vector<int> MapsWithKey(const char* key);

} // namespace tarn::test
