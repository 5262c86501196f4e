// Handlers written in the face, run by the whole runner on a small game of the test's own: the
// Create, Step and collision events and a script with arguments run in the event log's order with
// their self and other, and a runtime error inside a handler names the object, the handler and the
// line of the builtin call that raised it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Game/support/Play.h"
#include "support/CompiledCodeTable.h"
#include "support/GeometryWorld.h"
#include "support/TempFolder.h"

namespace game::testcode {
// The signature the runner calls code with: self, other, the result to fill, the argument count
// and the argument pointers.
void tsl_Object_oProbe_Create_0(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**);
void tsl_Object_oProbe_Step_0(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**);
// The 1 is the index of the object collided with, oTarget. It must agree with the order of the
// objects in `WriteGame`.
void tsl_Object_oProbe_Collision_1(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**);
void tsl_Object_oFaulty_Step_0(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**);
void tsl_Script_scr_probe_sum(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**);
} // namespace game::testcode

namespace game {
namespace {
// Shared by the script and the handlers, which append to it as they run, so its order is the order
// of the events. It lasts for the whole process, and a test that reads it has to clear it first.
std::vector<std::string> g_log;
// Set by the faulty handler while it runs, so it means something only after a frame with oFaulty
// in the room.
int g_faultLine = 0;

std::string Text(const Value& v) {
    return v.IsText() ? v.Text() : std::to_string(Trunc(v));
}
} // namespace

// `b` is undefined when the caller passes one argument. It is then logged by that word and not
// turned into a number, while the sum counts it as 0: 2 and a missing argument give 2.
Value scr_probe_sum(Value a, Value b) {
    GAME_SCRIPT_FRAME(scr_probe_sum);
    g_log.push_back("sum " + Text(a) + " " + (b.IsUndefined() ? "undefined" : Text(b)));
    return a + b;
}
// Makes the entry with the runner's signature, `tsl_Script_scr_probe_sum`, which `WriteGame`
// registers and a test calls directly. Handlers written in C++ can call `scr_probe_sum` itself.
GAME_SCRIPT_ENTRY_IN(testcode, scr_probe_sum)

GAME_CODE_FUNCTION_IN(testcode, tsl_Object_oProbe_Create_0) {
    // The script runs inside this statement, so "sum 2 3" is logged ahead of "create 5".
    self[mpos] = scr_probe_sum(2, 3);
    // The Step event adds to `pad` before anything else sets it, so it has to start as a number.
    self[pad] = 0;
    g_log.push_back("create " + Text(self[mpos]));
}

GAME_CODE_FUNCTION_IN(testcode, tsl_Object_oProbe_Step_0) {
    self[pad] += 1;
    g_log.push_back("step " + Text(self[pad]) + " at " + Text(fn::floor(self[x])));
}

GAME_CODE_FUNCTION_IN(testcode, tsl_Object_oProbe_Collision_1) {
    // Checks that the ambient `Other()` and the handler's own `other` are the same instance. The
    // number logged is the partner's object index, 1.
    g_log.push_back("collision " + Text(other[object_index]) + " other is " + (Other() == other ? "the partner" : "?"));
}

GAME_CODE_FUNCTION_IN(testcode, tsl_Object_oFaulty_Step_0) {
    // The line number is taken as this one plus one, so the failing call must stay directly below.
    // Anything put between the two, even a blank line or a comment, makes the test look for the
    // wrong line.
    g_faultLine = __LINE__ + 1;
    fn::string_repeat("a", self[mpos]); // self[mpos] was never set
}
} // namespace game

namespace {
using namespace game;
using tarn::test::CompiledCodeTable;

// oProbe (0) and oTarget (1) overlap in one room; oFaulty (2) is placed only when asked.
std::string WriteGame(const tarn::test::TempFolder& folder, CompiledCodeTable& code, bool faulty) {
    // Wraps a plain function for the table and returns its code index. The game data refers to
    // code by these indexes only.
    const auto entry = [&code](const char* name, TCodeFunction f) {
        return code.Add(name, [f](CInstance* s, CInstance* o, ScriptValue& r, int n, ScriptValue** a) { f(s, o, r, n, a); });
    };
    const int script = entry("tsl_Script_scr_probe_sum", testcode::tsl_Script_scr_probe_sum);
    const int create = entry("tsl_Object_oProbe_Create_0", testcode::tsl_Object_oProbe_Create_0);
    const int step = entry("tsl_Object_oProbe_Step_0", testcode::tsl_Object_oProbe_Step_0);
    const int collision = entry("tsl_Object_oProbe_Collision_1", testcode::tsl_Object_oProbe_Collision_1);
    const int fault = entry("tsl_Object_oFaulty_Step_0", testcode::tsl_Object_oFaulty_Step_0);
    // Gives sprite 0 its shape from inside the running game, as the Create event of oTarget.
    // oProbe uses the same sprite, so both get it. The two stand 4 pixels apart each way, well
    // within a right and bottom edge of 15, and so they collide.
    const int shape = code.Add("shape", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        tarn::test::SetSpriteShape(*Sprite_Get(0), {.right = 15, .bottom = 15});
    });
    std::vector<RoomInstanceDef> instances = {{.x = 40, .y = 40, .object = 0, .id = 100001},
                                              {.x = 44, .y = 44, .object = 1, .id = 100002}};
    // Far from the other two and without a sprite, so it adds no collisions.
    if (faulty) instances.push_back({.x = 200, .y = 200, .object = 2, .id = 100003});
    // Each event is a type, a subtype and a code index: 0, 0 is Create, 3, 0 is Step, and 4, 1 is
    // the collision with object 1. Objects, sprites and scripts are known by their place in these
    // lists, so moving one changes what the numbers mean.
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "FaceGame", .windowWidth = 320, .windowHeight = 240})
            .Extensions({ExtensionPackageDef{
                .folder = "GoogleAnalyticsExt",
                .files = {ExtensionFileDef{.fileName = "GoogleAnalyticsExt.ext",
                                           .functions = {ExtensionFunctionDef{.name = "GoogleAnalytics_Init", .id = 1},
                                                         ExtensionFunctionDef{.name = "GoogleAnalytics_SendEventExt",
                                                                              .id = 4}}}}}})
            .Sprites({"sBox"})
            .Scripts({ScriptDef{.name = "scr_probe_sum", .code = script}})
            .Objects({ObjectDef{.name = "oProbe", .sprite = 0, .events = {{0, 0, create}, {3, 0, step}, {4, 1, collision}}},
                      ObjectDef{.name = "oTarget", .sprite = 0, .events = {{0, 0, shape}}},
                      ObjectDef{.name = "oFaulty", .events = {{3, 0, fault}}}})
            .Rooms({RoomDef{.name = "rProbe", .width = 320, .height = 240, .speed = 60, .instances = instances}})
            .Build();
    // Copied as a range because the data may hold zero bytes, at which a C string would end.
    return folder.Write("face.win", std::string(data.begin(), data.end()));
}

TEST(FaceCode, EventsAndAScriptRunInTheEventLogsOrder) {
    g_log.clear();
    tarn::test::TempFolder folder;
    // The folder and the table are declared before the play so that they outlive it: the game runs
    // its code through this table.
    CompiledCodeTable code;
    tarn::test::Play play({.gameFile = WriteGame(folder, code, false)});
    play.Frames(2);
    // Two frames: Create and its script call once, then Step followed by the collision in each
    // frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"sum 2 3", "create 5", "step 1 at 40", "collision 1 other is the partner",
                                               "step 2 at 40", "collision 1 other is the partner"}));
    EXPECT_TRUE(play.Errors().empty());

    // The runner's call of the script by its code index: the arguments as given, a missing one
    // undefined, the result back.
    g_log.clear();
    ScriptValue two = MakeReal(2), result = MakeUndefined();
    // One pointer and a count of 1, so the second parameter has no argument at all.
    ScriptValue* args[] = {&two};
    // In this small game object 0 is oProbe. There is no other, so null is passed.
    testcode::tsl_Script_scr_probe_sum(play.First(ObjectId{0}).Raw(), nullptr, result, 1, args);
    EXPECT_EQ(g_log, (std::vector<std::string>{"sum 2 undefined"}));
    EXPECT_EQ(Value(result), 2) << "2 + undefined: the right side used as a number is 0";
    // A raw `ScriptValue` has no owner to release it, so it is freed by hand once it has been
    // read.
    FreeValue(result);
}

TEST(FaceCode, ARuntimeErrorNamesTheObjectTheHandlerAndTheLine) {
    tarn::test::TempFolder folder;
    CompiledCodeTable code;
    tarn::test::Play play({.gameFile = WriteGame(folder, code, true)});
    play.Frames(1);
    // Stops here when no error was reported, since `front()` of an empty list is undefined.
    ASSERT_FALSE(play.Errors().empty());
    const std::string& report = play.Errors().front();
    // The report is searched for three pieces and not compared whole, so other text in it may
    // change freely.
    EXPECT_NE(report.find("Step Event0\nfor object oFaulty:"), std::string::npos) << report;
    EXPECT_NE(report.find("string_repeat argument 2 incorrect type (unset)"), std::string::npos) << report;
    EXPECT_NE(report.find("called from - tsl_Object_oFaulty_Step_0 (line " + std::to_string(g_faultLine) + ")"),
              std::string::npos)
        << report;
}
} // namespace
