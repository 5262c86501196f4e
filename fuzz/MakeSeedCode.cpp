// Writes the seeds of the bytecode fuzzer: the linked bytes of every seed program, as the fuzz game
// loads them. Usage: fuzz_seed_code <folder>
#include <cstdio>
#include <cstring>
#include <string>

#include "BytecodeFuzzGame.h"
#include "Files/Runner/Runner_Code.h"
#include "Files/Runner/Runner_Game.h"
#include "SeedFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_code <folder>\n");
        return 2;
    }
    tarn::test::BytecodeWorld world;
    const tarn::test::BytecodeProgram program = tarn::fuzz::FuzzProgram();
    if (!tarn::fuzz::LoadFuzzGame(world, program)) return 1;
    for (int i = 0; i < program.Count(); ++i) {
        CodeEntry entry;
        if (!Code_FindEntry(i, entry)) return 1;
        const uint8_t* start = Runner_Game().formStart + entry.bytecode;
        const std::vector<uint8_t> bytes(start, start + entry.length);
        if (!WriteSeedFile(std::string(argv[1]) + "/code" + std::to_string(i), bytes)) return 1;
    }
    return 0;
}
