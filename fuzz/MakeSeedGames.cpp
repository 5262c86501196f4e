// Writes the fuzzer's seed games into a folder: every chunk the loader reads, in several format
// versions and in layer mode, and games whose code is bytecode in both layouts.
#include <string>

#include "SeedFile.h"
#include "support/SampleGames.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    const struct { int version, major; } seeds[] = {{7, 1}, {9, 1}, {13, 1}, {16, 1}, {16, 2}};
    for (const auto& s : seeds) {
        const std::string name =
            folder + "/seed-v" + std::to_string(s.version) + "-m" + std::to_string(s.major) + ".win";
        if (!WriteSeedFile(name, EveryChunkGame(s.version, s.major))) return 1;
    }
    for (const int version : {13, 16})
        if (!WriteSeedFile(folder + "/seed-bytecode-v" + std::to_string(version) + ".win",
                           BytecodeGame(version)))
            return 1;
    return 0;
}
