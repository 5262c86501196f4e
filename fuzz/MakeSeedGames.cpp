// Writes the fuzzer's seed games into a folder: every chunk the loader reads, in several format
// versions and in layer mode, games whose code is bytecode in both layouts, and one that plays.
#include <string>

#include "Builder/GameDataBuilder.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "SeedFile.h"
#include "support/BytecodeAssembler.h"
#include "support/SampleGames.h"

namespace {
// A game whose first room runs: an instance whose step event moves it and counts in a loop, and one
// scaled far past the integer range.
std::vector<uint8_t> PlayedGame() {
    Variable_BuiltIn_Init(); // the program's names link to the builtin variables
    tarn::test::BytecodeProgram program;
    const int step = program.Add("gml_Object_oMover_Step_0",
                                 "push.v self.x\npush.d 2\nconv.d.v\nadd.v.v\npop.v.v self.x\n"
                                 "push.d 0\npop.v.d local.i\ntop:\npush.v local.i\npush.d 1\nconv.d.v\n"
                                 "add.v.v\npop.v.v local.i\npush.v local.i\npush.d 50\nconv.d.v\nset.v.v lt\n"
                                 "bt top\n");
    GameDataBuilder builder;
    builder.Header({.name = "Played"})
        .Sprites({"sBox"})
        .Objects({ObjectDef{.name = "oMover", .sprite = 0, .events = {{3, 0, step}}}})
        .Rooms({RoomDef{.name = "rPlay",
                        .instances = {{.x = 10, .y = 10, .object = 0, .id = 100001},
                                      {.x = 20, .y = 12, .object = 0, .id = 100002, .scaleX = 4.4e12f}}}});
    std::vector<uint8_t> data = program.WriteTo(builder).Build();
    Variable_BuiltIn_Free();
    return data;
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    const struct { int version, major; } seeds[] = {{7, 1}, {9, 1}, {13, 1}, {16, 1}, {16, 2}};
    for (const auto& s : seeds) {
        const std::string name =
            folder + "/seed-v" + std::to_string(s.version) + "-m" + std::to_string(s.major) + ".win";
        if (!WriteSeedFile(name, EveryChunkGame(s.version, s.major))) return 1;
    }
    if (!WriteSeedFile(folder + "/seed-played.win", PlayedGame())) return 1;
    for (const int version : {13, 16})
        if (!WriteSeedFile(folder + "/seed-bytecode-v" + std::to_string(version) + ".win",
                           BytecodeGame(version)))
            return 1;
    return 0;
}
