// Games that hold every chunk the loader reads, for tests that damage files on purpose and for the
// fuzzer's seeds.
#pragma once

#include <cstdint>
#include <vector>

std::vector<uint8_t> EveryChunkGame(int version = 16, int majorVersion = 1);
