// The game's link tables once the runner has linked the real game: every builtin the game calls is
// the runner's (with the argument count Builtins.def gives it), every builtin variable name is a
// builtin variable of the right scope, and every one of the data file's code indices has its code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Game/Link/Game_Link.h"
#include "Game/support/Play.h"

namespace {
using namespace game;

struct Declared {
    const char* name;
    int count;
};
constexpr Declared kDeclared[] = {
#define GAME_BUILTIN(name, count) {#name, count},
#include "Game/Face/Builtins.def"
#undef GAME_BUILTIN
};

// Builtins registered with a count that they do not hold to: each reads the arguments it is given.
bool TakesWhatItIsGiven(const char* name) {
    return std::strcmp(name, "display_set_gui_maximise") == 0; // 2 registered, 0 to 4 read
}

TEST(LinkTables, EveryBuiltinIsTheRunnersWithItsArgumentCount) {
    tarn::test::Play play({.room = rm::room_title});
    int index = 0;
    for (const Declared& d : kDeclared) {
        const LinkBuiltinName& linked = link::builtinNames[index++];
        ASSERT_STREQ(linked.name, d.name);
        ASSERT_GE(linked.id, 0) << d.name;
        if (const BuiltinFunction* f = Function_Get(linked.id)) {
            EXPECT_TRUE(f->argumentCount == -1 || f->argumentCount == d.count ||
                        (d.count == -1 && TakesWhatItIsGiven(d.name)))
                << d.name << " takes " << f->argumentCount << " arguments, Builtins.def says " << d.count;
        }
    }
}

TEST(LinkTables, EveryBuiltinVariableNameIsABuiltinVariableOfItsScope) {
    tarn::test::Play play({.room = rm::room_title});
    struct Builtin {
        const char* name;
        bool instance;
    };
    constexpr Builtin kBuiltins[] = {
#define TARN_BUILTIN_VARIABLE(name, instance) {#name, instance == 1},
        TARN_GAME_BUILTIN_VARIABLES(TARN_BUILTIN_VARIABLE)
#undef TARN_BUILTIN_VARIABLE
    };
    int record = TARN_GAME_SLOT_COUNT;
    for (const Builtin& b : kBuiltins) {
        const LinkVariableName& v = link::variableNames[record++];
        ASSERT_STREQ(v.name, b.name);
        ASSERT_GE(v.id, 0) << v.name << " is no builtin variable";
        EXPECT_LT(v.id, Variable_BuiltIn_Count()) << v.name;
        // A game-wide variable reads through the current self too, so either block serves it.
        if (b.instance) { EXPECT_LT(v.id, FirstGlobalVariableId()) << v.name << " is not an instance's"; }
    }
    EXPECT_EQ(record, TARN_GAME_VARIABLE_COUNT);
    for (record = 0; record < TARN_GAME_SLOT_COUNT; ++record)
        EXPECT_EQ(link::variableNames[record].id, 100000 + record) << link::variableNames[record].name;
}

// The names and builtins are the ones the game's own code uses, so their counts are its own (they
// are printed); the code table is the data file's: 48 scripts, 689 object events and 38 room
// creation codes, each of them written.
TEST(LinkTables, EveryCodeIndexOfTheGameIsWritten) {
    const std::vector<int> unwritten = Game_UnwrittenCode();
    const int builtinVariables = TARN_GAME_VARIABLE_COUNT - TARN_GAME_SLOT_COUNT;
    const int builtins = static_cast<int>(sizeof kDeclared / sizeof kDeclared[0]);
    std::printf("globals %d, instance names %d, slots %d, builtin variables %d, variable records %d, builtins %d, "
                "functions %d (%zu not written)\n",
                TARN_GAME_GLOBAL_COUNT, TARN_GAME_SLOT_COUNT - TARN_GAME_GLOBAL_COUNT, TARN_GAME_SLOT_COUNT,
                builtinVariables, TARN_GAME_VARIABLE_COUNT, builtins, TARN_GAME_CODE_COUNT, unwritten.size());
    EXPECT_EQ(TARN_GAME_CODE_COUNT, 775);
    EXPECT_TRUE(unwritten.empty()) << unwritten.size() << " code indices do nothing, the first " << unwritten[0];
}
} // namespace
