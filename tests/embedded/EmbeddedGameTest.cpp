// This program carries a game data file of its own (see tests/CMakeLists.txt), and links a game's
// record as a game with compiled code does.
#include <gtest/gtest.h>

#include <cstring>

#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_Record.h"
#include "Files/Path/Path_Main.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_Global.h"
#include "support/BuiltinNames.h"
#include "support/LoadedGame.h"

namespace {
// The body is empty because the tests only look at whether a code entry received a native
// function, never at what it does.
void Compiled(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}

const CompiledFunctionEntry kFunctions[] = {{"tsl_Script_scrStart", Compiled},
                                            {"tsl_Room_rFirst_Create", Compiled}};
// These tables are writable because loading stores the linked ids in them, and a null name ends
// each one. The ids given here are starting values: after loading, lives holds 100000, hp 100001
// and image_index its builtin index 1.
LinkVariableName g_variables[] = {{"lives", 0}, {"hp", 0}, {"image_index", -1}, {nullptr, 0}};
LinkBuiltinName g_builtins[] = {{"room_goto", 0}, {"noise", 0}, {nullptr, 0}};
} // namespace

// One game global, then the one other instance variable.
void Game_LinkInit(GameLinkRecord& record) {
    record.globalSlots = 1;
    record.instanceSlots = 2;
    // The count must equal the number of entries in kFunctions, which has no null entry to end it.
    record.functionCount = 2;
    record.variableNames = g_variables;
    record.builtinNames = g_builtins;
    record.functions = kFunctions;
}

TEST(EmbeddedGame, TheLinkRecordCarriesTheDataFile) {
    // Link_Init fills in the data pointer and size, which Game_LinkInit does not set.
    GameLinkRecord record;
    Link_Init(record);
    ASSERT_NE(record.data, nullptr);
    EXPECT_EQ(std::memcmp(record.data, "FORM", 4), 0);
    // The size is copied out with memcpy, so the embedded bytes need no particular alignment. It
    // leaves out the 8 bytes of tag and size in front, hence the 8 added below.
    uint32_t formSize;
    std::memcpy(&formSize, record.data + 4, 4);
    EXPECT_EQ(record.size, uint64_t{formSize} + 8);
}

TEST(EmbeddedGame, IsLoadedBeforeAnyFileTheCommandLineNames) {
    const tarn::test::BuiltinNames builtins({"noise", "room_goto"}, {"x", "image_index"});
    LoadedGame game;
    // The named game file does not exist, so loading can succeed only from the carried data. The
    // executable's path then stands in as the file name, and options.ini is sought in its folder.
    game.Settings().executablePath = "/opt/game/tarn";
    game.Settings().gameFileName = "/no/such/file.win";
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().fileName, "/opt/game/tarn");
    // Equal pointers show that the game runs on the linked bytes themselves and not on a copy.
    EXPECT_EQ(game.Game().data, game.Game().link.data);
    EXPECT_EQ(game.console.debug.Text().find("RunnerLoadGame() - "), std::string::npos);
    EXPECT_NE(game.console.debug.Text().find("Checking if INIFile exists at /opt/game/options.ini\n"),
              std::string::npos);
    ASSERT_TRUE(ChunkFirstPass(game.Game().data, game.Game().size));
    ASSERT_TRUE(LoadGameData()) << game.console.error.Text();
    EXPECT_EQ(game.Game().header.gameName, "Embedded");
    EXPECT_EQ(Path_Find("pCarried"), 0);
    EXPECT_EQ(LoadedGame::Textures().size(), 1u) << "the texture fix-up writes into the embedded copy";
}

TEST(EmbeddedGame, TheLinkedGamesNamesAndCodeAreLinked) {
    // The builtin functions are listed here in the opposite order to g_builtins, so the ids 1 for
    // room_goto and 0 for noise prove that linking goes by name and not by position.
    const tarn::test::BuiltinNames builtins({"noise", "room_goto"}, {"x", "image_index"});
    LoadedGame game;
    ASSERT_TRUE(RunnerLoadGame());
    EXPECT_EQ(game.Game().codeCount, 2u) << "one code per compiled function";
    ASSERT_TRUE(ChunkFirstPass(game.Game().data, game.Game().size));
    ASSERT_TRUE(LoadGameData()) << game.console.error.Text();
    EXPECT_EQ(g_variables[0].id, 100000);
    EXPECT_EQ(g_variables[1].id, 100001);
    EXPECT_EQ(g_variables[2].id, 1);
    EXPECT_EQ(g_builtins[0].id, 1);
    EXPECT_EQ(g_builtins[1].id, 0);
    ASSERT_NE(Variable_GlobalObject(), nullptr);
    EXPECT_EQ(Variable_GlobalObject()->slotCount, 2);
    // Index 1 selects the second entry of kFunctions, so both the native function and the name
    // must come from there.
    CCode* room = MemNew<CCode>(1, 0);
    ASSERT_NE(room->native, nullptr);
    EXPECT_STREQ(room->codeName, "tsl_Room_rFirst_Create");
    MemDelete(room);
}
