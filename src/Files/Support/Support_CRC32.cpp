/*
 * Computes a table-driven CRC-32 over a byte range, in steps of eight bytes, then four, then one.
 * The tables are built on first use and only read afterwards. CRC32_Update returns the bare
 * running value, so passing it back as start continues the CRC over the next block as if the
 * blocks were joined.
 */
#include "Files/Support/Support_CRC32.h"

#include <cstring>

#include "Files/Support/Support_LittleEndian.h"

namespace {
// 0x04C11DB7 with its bits in reverse order, which is why the steps shift right and test the
// lowest bit.
constexpr uint32_t kReflectedPolynomial = 0xEDB88320u;

// slice[0] is the standard byte table; slice[k][i] is the CRC of byte i followed by k zero bytes,
// so eight table reads advance the CRC by eight bytes at once.
struct CrcTables {
    uint32_t slice[8][256];
};

CrcTables BuildTables() {
    CrcTables tables;
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int round = 0; round < 8; ++round)
            c = (c >> 1) ^ ((c & 1) ? kReflectedPolynomial : 0);
        tables.slice[0][i] = c;
    }
    // Needs slice[0] complete: each further table takes the previous entry through one more byte
    // step with a zero input byte.
    for (int k = 1; k < 8; ++k)
        for (int i = 0; i < 256; ++i) {
            const uint32_t previous = tables.slice[k - 1][i];
            tables.slice[k][i] = (previous >> 8) ^ tables.slice[0][previous & 0xFF];
        }
    return tables;
}

// Built once, by whichever thread asks first.
const CrcTables& Tables() {
    static const CrcTables tables = BuildTables();
    return tables;
}
} // namespace

void CRC32_InitTable() {
    Tables();
}

uint32_t CRC32_Update(const void* bytes, size_t count, uint32_t start) {
    const auto& t = Tables().slice;
    const auto* p = static_cast<const uint8_t*>(bytes);
    uint32_t crc = start;
    for (; count >= 8; p += 8, count -= 8) {
        // The running CRC overlaps only the first four bytes, so high is used as loaded. The first
        // byte has seven more after it and reads t[7]; the last reads t[0].
        const uint32_t low = LittleEndian_Load<uint32_t>(p) ^ crc;
        const uint32_t high = LittleEndian_Load<uint32_t>(p + 4);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    // At most seven bytes remain, so one such step is enough: 15 bytes go as 8, 4 and three single
    // ones.
    if (count >= 4) {
        const uint32_t word = LittleEndian_Load<uint32_t>(p) ^ crc;
        crc = t[3][word & 0xFF] ^ t[2][(word >> 8) & 0xFF] ^ t[1][(word >> 16) & 0xFF] ^ t[0][word >> 24];
        p += 4;
        count -= 4;
    }
    for (; count; ++p, --count)
        crc = (crc >> 8) ^ t[0][(crc ^ *p) & 0xFF];
    return crc;
}

uint32_t CRC32_Compute(const void* bytes, size_t count) {
    return CRC32_Update(bytes, count, 0xFFFFFFFFu);
}

uint32_t CRC32_String(const char* text) {
    return text ? CRC32_Update(text, std::strlen(text), 0xFFFFFFFFu) : 0xFFFFFFFFu;
}
