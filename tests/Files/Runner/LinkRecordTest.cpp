// The link record of a linked game: its variable names become the slots of every object and of
// the global object, and the full walk writes the ids through which compiled code reaches
// variables and builtins.
#include <gtest/gtest.h>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Object.h"
#include "Files/Extension/Extension_Main.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "support/BuiltinNames.h"
#include "support/ErrorCapture.h"
#include "support/LoadedGame.h"

namespace {
// BuiltinNames is the first base, so both name lists are in place before LoadedGame is built, and
// they outlive it. Order within a list matters: the tests expect draw_self and image_index, each
// second in its list, to link to id 1.
struct LinkedGame : tarn::test::BuiltinNames, LoadedGame {
    explicit LinkedGame(std::vector<uint8_t> data)
        : BuiltinNames({"noise", "draw_self"}, {"x", "image_index"}), LoadedGame(std::move(data)) {}
    // A destructor's body runs before those of its bases, so the extensions are freed while the
    // game and the builtin names still exist.
    ~LinkedGame() { Extension_Free(); }
};

// The function's id 4 comes back from the link as 500004, well apart from the low ids of the
// builtin functions.
std::vector<uint8_t> AnalyticsGame() {
    return GameDataBuilder()
        .Header({.name = "Linked"})
        .Extensions(
            {ExtensionPackageDef{.folder = "Analytics",
                                 .files = {ExtensionFileDef{.fileName = "Analytics.dll",
                                                            .functions = {ExtensionFunctionDef{
                                                                .name = "analytics_event", .id = 4}}}}}})
        .Build();
}
} // namespace

TEST(LinkRecord, MapsNamesToSlotsAndBuiltinIds) {
    LinkedGame game(AnalyticsGame());
    // Two game globals, then one more instance name; then builtin variables and a stray name.
    LinkVariableName variables[] = {{"lives", 0},        {"score", 0},    {"hp", 0},
                                    {"image_index", -1}, {"mystery", -1}, {nullptr, 0}};
    // Both tables end at a null name and the load writes the ids into them in place, so they have
    // to outlive the passes.
    LinkBuiltinName builtins[] = {{"draw_self", 0}, {"analytics_event", 0}, {nullptr, 0}};
    GameLinkRecord& link = game.Game().link;
    // With 2 global slots, lives and score are global names, while hp, at index 2, is a slot of
    // instances alone. The entries preset to -1 get no slot and are looked up among the builtin
    // variables.
    link.globalSlots = 2;
    link.instanceSlots = 3;
    link.variableNames = variables;
    link.builtinNames = builtins;
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();

    // A slot's id is 100000 plus its index in the table, so hp at index 2 becomes 100002.
    EXPECT_EQ(variables[0].id, 100000);
    EXPECT_EQ(variables[1].id, 100001);
    EXPECT_EQ(variables[2].id, 100002);
    EXPECT_EQ(variables[3].id, 1) << "the builtin variable";
    EXPECT_EQ(variables[4].id, -1) << "neither a slot nor a builtin variable";
    EXPECT_EQ(builtins[0].id, 1);
    EXPECT_EQ(builtins[1].id, 500004) << "an extension function";

    EXPECT_EQ(Variable_Instance_Find("hp"), 2);
    EXPECT_EQ(Variable_Global_Find("score"), 1);
    EXPECT_EQ(Variable_Global_Find("hp"), -1) << "only the first global-count names are globals";
    EXPECT_EQ(Variable_InstanceVariableCount(), 3);
    const TNObjectBase* global = Variable_GlobalObject();
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global->slotCount, 3) << "max(global slots, instance slots)";
    EXPECT_EQ(global->generation, 3);
}

// Compiled code would call through the id: a name that no function has stops the load, naming it.
TEST(LinkRecord, ABuiltinNameThatNoFunctionHasFailsTheLoad) {
    tarn::test::ErrorCapture errors;
    LinkedGame game(AnalyticsGame());
    // The preset 7 shows that a failed lookup overwrites the id: it ends as -1, so no stale number
    // is left to call through.
    LinkBuiltinName builtins[] = {{"draw_self", 0}, {"missing", 7}, {nullptr, 0}};
    game.Game().link.builtinNames = builtins;
    EXPECT_FALSE(game.BothPasses());
    EXPECT_EQ(builtins[1].id, -1);
    EXPECT_EQ(LoadedGame::ExitCode(), 1);
    EXPECT_NE(game.console.output.Text().find("Error on load\nUnable to find function missing\n"), std::string::npos)
        << game.console.output.Text();
}

TEST(LinkRecord, WithoutVariableNamesTheTablesOfTheVariableChunkStay) {
    LinkedGame game(
        GameDataBuilder()
            .Header({.name = "Bytecode"})
            .Code({CodeDef{.name = "code", .words = {0x45050000, 0}}})
            .Variables({.globalCount = 3,
                        .instanceCount = 4,
                        .variables = {{.name = "speed", .scope = -1, .id = 1, .occurrences = {{0, 0}}}}})
            .Build());
    game.Game().link.instanceSlots = 9; // a record without a variable-name table sizes nothing
    ASSERT_TRUE(game.BothPasses()) << game.console.error.Text();
    EXPECT_EQ(Variable_Instance_Find("speed"), 1);
    EXPECT_EQ(Variable_InstanceVariableCount(), 4);
    ASSERT_NE(Variable_GlobalObject(), nullptr);
    // The larger of the chunk's 3 globals and 4 instance variables; had the record's 9 counted,
    // there would be 9 slots.
    EXPECT_EQ(Variable_GlobalObject()->slotCount, 4);
}

TEST(LinkRecord, TheGlobalObjectIsMadeEvenWithoutData) {
    LoadedGame game;
    LinkVariableName variables[] = {{"lives", 0}, {nullptr, 0}};
    game.Game().link.globalSlots = 5;
    game.Game().link.variableNames = variables;
    // There is nothing to walk, so the pass fails, yet the global object and the name lookup are
    // already set up from the record.
    EXPECT_FALSE(ChunkFullPass(nullptr, 0));
    ASSERT_NE(Variable_GlobalObject(), nullptr);
    EXPECT_EQ(Variable_GlobalObject()->slotCount, 5);
    EXPECT_EQ(Variable_Global_Find("lives"), 0);
    // A linked entry would hold 100000 here, the base plus index 0.
    EXPECT_EQ(variables[0].id, 0) << "names are linked only after a walk";
}
