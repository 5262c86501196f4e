// The runner's CRC-32: the standard reflected table (polynomial 0x04C11DB7), started at 0xFFFFFFFF
// and never inverted at the end, so every value is the complement of the standard CRC-32 of the
// same bytes. It hashes data-structure map keys and checks network packets; no caller inverts it.
#pragma once

#include <cstddef>
#include <cstdint>

// Builds the table; engine start calls it, and a CRC asked for earlier builds it on first use.
void CRC32_InitTable();
// The running CRC after the bytes, from the start value, without final inversion.
uint32_t CRC32_Update(const void* bytes, size_t count, uint32_t start);
// CRC32_Update from 0xFFFFFFFF.
uint32_t CRC32_Compute(const void* bytes, size_t count);
// Over the text's bytes without the NUL, from 0xFFFFFFFF; 0xFFFFFFFF for a null text.
uint32_t CRC32_String(const char* text);
