// Writes the seeds of the debugger fuzzer: one well-formed request body per command, its first byte
// the command. Usage: fuzz_seed_requests <folder>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "SeedFile.h"

namespace {
// Assembles each request as a command byte followed by little-endian fields, appended in call
// order through chained calls. No packet header is stored, because the debugger fuzzer puts its
// own 16 bytes in front of the body.
struct Seed {
    std::vector<uint8_t> bytes;
    Seed& U32(uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
    // The low half goes first, keeping all eight bytes little-endian: 0x1000 becomes 00 10 and six
    // zero bytes.
    Seed& U64(uint64_t value) {
        return U32(static_cast<uint32_t>(value)).U32(static_cast<uint32_t>(value >> 32));
    }
};

Seed Command(uint8_t command) {
    Seed seed;
    seed.bytes.push_back(command);
    return seed;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_requests <folder>\n");
        return 2;
    }
    const std::vector<Seed> seeds = {
        Command(1).U32(0x7F).U32(0),
        Command(2),
        Command(6).U32(1),
        Command(9).U32(1).U64(0x1000).U32(1).U32(0),
        Command(13).U32(2).U32(5).U32(0).U32(0xFFFFFFFF).U32(2).U32(0).U32(0),
        Command(15),
        Command(16).U32(1).U32(0).U32(2),
        Command(17).U32(5).U32(0).U32(1).U32(1).U32(0).U32(0).U32(0),
        Command(19).U32(2).U32(15).U32(1).U32(0).U32(0),
        Command(21),
    };
    // Files are numbered by position in the list, not by command: command 9 lands in request3.
    for (size_t i = 0; i < seeds.size(); ++i)
        if (!WriteSeedFile(std::string(argv[1]) + "/request" + std::to_string(i), seeds[i].bytes)) return 1;
    return 0;
}
