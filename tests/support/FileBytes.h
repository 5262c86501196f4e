// Reading and patching the bytes of a built game data file, for tests that damage or inspect one.
#pragma once

#include <cstdint>
#include <vector>

// The little-endian u32 at a file offset, and its replacement.
uint32_t FileU32(const std::vector<uint8_t>& file, uint64_t at);
void PutFileU32(std::vector<uint8_t>& file, uint64_t at, uint32_t value);

// The FORM offset of the data of the first chunk with the tag, walking the chunk headers; 0 when
// there is none.
uint32_t FindChunkData(const std::vector<uint8_t>& file, const char* tag);
