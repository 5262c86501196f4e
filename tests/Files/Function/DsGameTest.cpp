// A builder-made game whose compiled code keeps its data in containers through the builtins: a map
// holding a list and a nested map is written to text, destroyed with what it holds and read back;
// an asynchronous event reads its data through async_load.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Data_Structures.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Step.h"
#include "Files/Support/Support_Data_Structures.h"
#include "support/BuiltinCall.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

namespace {
using tarn::test::BuiltinArgument;
using tarn::test::ErrorCapture;
using tarn::test::EventGame;

std::string Call(const char* name, std::initializer_list<BuiltinArgument> arguments = {}) {
    return tarn::test::CallBuiltinByName(name, arguments);
}
// Indices come back as text while the builtins take them as numbers. A create that answered
// "undefined" would make std::stod throw here instead of passing on a wrong index.
double Index(const std::string& text) {
    return std::stod(text);
}

// Runs when the finished request is handled and supplies the data map through the out parameter.
// The returned 62 has to match the subtype under which the object registers its asynchronous
// handler.
int FinishWithScore(HTTP_REQ_CONTEXT*, void*, int* map) {
    // A group with a text gives a string value; with a null text its number is used, so score
    // becomes 120.
    const DsMapGroup groups[] = {{"status", 0, "done"}, {"score", 120, nullptr}};
    *map = DsMap_CreateWithValues(groups, 2);
    return 62;
}

TEST(DsGame, CompiledCodeKeepsNestedContainersAndReadsAsyncLoad) {
    // Declared before the game, as is the list the handlers write to by reference, so both outlive
    // it.
    const tarn::test::FreshContainers fresh;
    std::vector<std::string> seen;
    EventGame game;
    ErrorCapture errors;
    const int step = game.Code("step", [&seen](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        const double save = Index(Call("ds_map_create"));
        const double levels = Index(Call("ds_list_create"));
        Call("ds_list_add", {levels, 1.0, 2.0, "boss"});
        const double player = Index(Call("ds_map_create"));
        Call("ds_map_add", {player, "name", "hero"});
        Call("ds_map_add", {player, "lives", 3.0});
        Call("ds_map_add", {save, "version", 2.0});
        // These two calls mark the stored indices as containers. A plain ds_map_add would store
        // bare numbers, and the list and inner map would outlive save.
        Call("ds_map_add_list", {save, "levels", levels});
        Call("ds_map_add_map", {save, "player", player});
        // Taken before the destroy, since the text is all that is left of the map afterwards.
        const std::string text = Call("ds_map_write", {save});
        Call("ds_map_destroy", {save});
        // One digit each for the map, the list and the inner map; "000" means all three are gone
        // though only save was destroyed.
        seen.push_back("gone " + Call("ds_exists", {save, double(kDsMap)}) + Call("ds_exists", {levels, double(kDsList)}) +
                       Call("ds_exists", {player, double(kDsMap)}));

        // The text form carries plain values; a nested container's marked index is written as its
        // kind word alone and reads back undefined.
        const double back = Index(Call("ds_map_create"));
        Call("ds_map_read", {back, text});
        seen.push_back("size " + Call("ds_map_size", {back}));
        // The parentheses make the right side a std::string first; key and " " alone are two
        // pointers and cannot be added.
        for (const char* key : {"version", "levels", "player"})
            seen.push_back(key + (" " + Call("ds_map_find_value", {back, key})));
        // The request is created already finished, so nothing is fetched and its callback can run
        // within the same step.
        MemNew<HTTP_REQ_CONTEXT>("game://score", 0, FinishWithScore, nullptr, nullptr, true)->state =
            kAsyncStateFinished;
    });
    const int async = game.Code("async", [&seen](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        // The index is read inside the event, where it names the map that FinishWithScore filled.
        const double data = Async_LoadMap();
        seen.push_back("async " + Call("ds_map_find_value", {data, "status"}) + " " +
                       Call("ds_map_find_value", {data, "score"}));
    });
    // Both handlers belong to object 0, the one spawned below, so a failed load has to stop the
    // test here.
    ASSERT_TRUE(game.Load(GameDataBuilder()
                              .Header({.name = "DsGame"})
                              .Objects({ObjectDef{.name = "oSave",
                                                  .events = {{kEventStep, 0, step}, {kEventOther, 62, async}}}})
                              .Build()));
    // Comes after the load and before the step, because the handlers look the builtins up by name
    // when they run.
    Function_Free();
    InitDSFunctions();
    game.World().Spawn(0);
    // A single step carries both events: the step handler queues the request and the asynchronous
    // one reads its result, which makes "async done 120" the last entry.
    DoStep();
    Function_Free();
    EXPECT_EQ(errors.LastMessage(), "");
    EXPECT_EQ(seen, (std::vector<std::string>{"gone 000", "size 3", "version 2", "levels undefined",
                                              "player undefined", "async done 120"}));
}

} // namespace
