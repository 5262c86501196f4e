/*
 * Copies words in and out at byte offsets, which must leave four bytes within the file.
 */
#include "FileBytes.h"

#include <cstring>

uint32_t FileU32(const std::vector<uint8_t>& file, uint64_t at) {
    uint32_t value;
    std::memcpy(&value, file.data() + at, 4);
    return value;
}

void PutFileU32(std::vector<uint8_t>& file, uint64_t at, uint32_t value) {
    std::memcpy(file.data() + at, &value, 4);
}

uint32_t FindChunkData(const std::vector<uint8_t>& file, const char* tag) {
    // Starts past the 8-byte FORM header; a chunk at 8 with 4 data bytes puts the next at 20.
    for (size_t at = 8; at + 8 <= file.size(); at += 8 + FileU32(file, at + 4))
        if (std::memcmp(file.data() + at, tag, 4) == 0) return static_cast<uint32_t>(at + 8);
    return 0;
}
