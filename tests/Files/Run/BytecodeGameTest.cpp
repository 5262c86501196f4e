// A builder-made game whose code is bytecode, run by the real rooms and the real game step: its
// events, scripts, with-blocks, builtins and room change give the same log as the same game written
// as compiled code; tarn-runner plays it; a runaway recursion ends with the stack-overflow message,
// and one of events with the recursion failure and exit code 1.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_With.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Room.h"
#include "Files/Run/Run_Services.h"
#include "Files/Run/Run_Shutdown.h"
#include "Files/Run/Run_Start.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_Step.h"
#include "Files/Script/Script_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Main.h"
#include "Files/Variable/Variable_Names.h"
#include "support/BytecodeWorld.h"
#include "support/ErrorCapture.h"
#include "support/RunnerProcess.h"
#include "support/TempFolder.h"

namespace {
using namespace tarn::test;

// The builtin below has a fixed signature and no place for user data, so it finds the log through
// this pointer. While it is null, notes are dropped.
std::vector<std::string>* g_log = nullptr;

// note(text, numbers...): one log line.
void Note(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    std::string line;
    for (int i = 0; i < argc; ++i) {
        char number[32];
        // The %g format keeps six significant digits: an id such as 100001 prints in full, while
        // 1000000 would become 1e+06. The compiled game formats its numbers the same way, which
        // the line-by-line comparison depends on.
        std::snprintf(number, sizeof number, "%g", args[i].real);
        line += (i ? " " : "") +
                std::string(args[i].Kind() == VALUE_STRING ? Value_GetStringText(args[i]) : number);
    }
    if (g_log) g_log->push_back(line);
    result = MakeReal(0);
}

// The game: oPlayer (0) makes three oCoin (1) in its create event and notes a text made by the
// string builtins; every step it moves, adds its hp to the global score through the script add,
// notes every coin in a with-block and, once the score reaches 9, goes to the second room, whose
// creation code notes (or ends the game).
struct GameCode {
    // Code indices, filled in by either version of the game. Because both fill the same struct,
    // one function can build the data for both.
    int playerCreate, playerStep, coinCreate, roomEnd, add;
};

// `notes`: the log calls, left out for the runner (which has no note builtin).
GameCode AddGame(BytecodeProgram& program, bool notes) {
    // With notes off the pushes vanish together with the call, which keeps the stack balanced. The
    // count has to match the number of values pushed.
    const auto note = [notes](const std::string& pushes, int count) {
        return notes ? pushes + "call.i note " + std::to_string(count) + "\npopz.v\n" : std::string();
    };
    // Arguments are pushed last first: object 1, then y, then x. The result of the call is not
    // needed and is popped.
    const std::string coin = "push.d 1\nconv.d.v\npush.d 0\nconv.d.v\npush.d 0\nconv.d.v\n"
                             "call.i instance_create 3\npopz.v\n";
    GameCode code;
    // The text is pushed last and so becomes the first argument. Repeating "Made" twice and
    // raising its case gives "MADEMADE", followed in the log line by the id and the hp of 3.
    code.playerCreate =
        program.Add("gml_Object_oPlayer_Create_0",
                    "push.d 3\npop.v.d self.hp\npush.d 0\npop.v.d global.score\n" + coin + coin + coin +
                        note("push.v self.hp\npush.v self.id\npush.d 2\nconv.d.v\npush.s \"Made\"\nconv.s.v\n"
                             "call.i string_repeat 2\ncall.i string_upper 1\n",
                             3));
    // With an hp of 3 the score runs 3, 6, 9, so the third step asks for room 1. From x 10 the
    // first step logs "step 12 3". The body between pushenv and popenv runs once per coin with
    // self set to that coin; after it self is the player again, so the step line shows the
    // player's x.
    code.playerStep =
        program.Add("gml_Object_oPlayer_Step_0",
                    "push.v self.x\npush.d 2\nconv.d.v\nadd.v.v\npop.v.v self.x\n"
                    "push.v self.hp\npush.v global.score\ncall.i add 2\npop.v.v global.score\n"
                    "push.i 1\npushenv wend\nwbody:\n" +
                        note("push.v self.id\npush.s \"coin\"\nconv.s.v\n", 2) + "wend:\npopenv wbody\n" +
                        note("push.v global.score\npush.v self.x\npush.s \"step\"\nconv.s.v\n", 3) +
                        "push.v global.score\npush.d 9\nconv.d.v\nset.v.v ge\nbf done\n"
                        "push.d 1\nconv.d.v\ncall.i room_goto 1\npopz.v\ndone:\n");
    // The closing push and pop do nothing to the game, but they leave the event some code to run
    // when its note is left out.
    code.coinCreate =
        program.Add("gml_Object_oCoin_Create_0",
                    note("push.v self.id\npush.s \"coin created\"\nconv.s.v\n", 2) + "push.i 0\npopz.i\n");
    // Without notes the second room ends the game, which is how the runner comes to a stop by
    // itself.
    code.roomEnd = program.Add("gml_Room_rEnd_Create", notes ? note("push.s \"rEnd\"\nconv.s.v\n", 1)
                                                             : "call.i game_end 0\npopz.v\n");
    code.add = program.Add("gml_Script_add", "push.b.v argument0\npush.b.v argument1\nadd.v.v\nret.v",
                           {.argumentCount = 2, .argumentFlags = 4});
    return code;
}

// The positions here are the numbers used inside the code: object 1 is the coin that is created
// and looped over, and room 1 is the target of the room change.
GameDataBuilder& Chunks(GameDataBuilder& builder, const GameCode& code) {
    return builder.Header({.name = "Bytecode", .roomOrder = {0, 1}})
        .Scripts({ScriptDef{.name = "add", .code = code.add}})
        .Objects(
            {ObjectDef{.name = "oPlayer",
                       .events = {{kEventCreate, 0, code.playerCreate}, {kEventStep, 0, code.playerStep}}},
             ObjectDef{.name = "oCoin", .events = {{kEventCreate, 0, code.coinCreate}}}})
        .Rooms({RoomDef{.name = "rStart",
                        .instances = {RoomInstanceDef{.x = 10, .y = 20, .object = 0, .id = 100001}}},
                RoomDef{.name = "rEnd", .creationCode = code.roomEnd}});
}

// Plays the loaded game's rooms for a number of frames: the real room start, step and switch.
void Play(int frames) {
    // The room services have to be in place before the game starts, since the first room is
    // entered there.
    Run_InstallRoomServices(Run_Services());
    Run_StartGame();
    for (int i = 0; i < frames; ++i) {
        DoStep();
        // An event only asks for a room change. The switch waits until the step is over, so the
        // events of that step finish in the old room.
        const int32_t pending = Run_State().pendingRoom;
        if (pending >= 0) Run_SwitchRoom(pending);
    }
    // Everything the run still holds is released while the caller's game is loaded. The service
    // table is shared, so it is put back to its empty state for the next run.
    Run_EndGame();
    Run_FreeKeptRooms();
    Run_FreeCarriedInstances();
    Run_Services() = RunServices{};
}

std::vector<std::string> PlayBytecode() {
    std::vector<std::string> log;
    g_log = &log;
    ErrorCapture errors;
    BytecodeProgram program;
    const GameCode code = AddGame(program, true);
    BytecodeWorld world;
    // The builtin has to exist by the time the game is loaded and run, because the bytecode calls
    // it by name.
    Function_Add("note", Note, -1, false);
    GameDataBuilder builder;
    EXPECT_TRUE(world.Load(Chunks(builder, code), program)) << errors.LastReport();
    Play(6);
    EXPECT_EQ(errors.Count(), 0) << errors.LastReport();
    // The log is a local of this function, so the shared pointer must be cleared before it goes
    // out of scope.
    g_log = nullptr;
    return log;
}

// The same game as compiled code: each event a lambda that does what its bytecode does.
std::vector<std::string> PlayCompiled() {
    std::vector<std::string> log;
    EventGame game;
    // The builtin variables must be registered before the lookups by name just below can find
    // them.
    Variable_BuiltIn_Init();
    InitTSLFunctions();
    const int x = Variable_BuiltIn_Find("x");
    const int id = Variable_BuiltIn_Find("id");
    // Both constants have the same value without clashing: one is used on an instance, the other
    // on the global variables.
    constexpr int kHp = 100000;
    constexpr int kScore = 100000;
    const auto get = [](CInstance* self, int variable) {
        ScriptValue value = MakeUndefined();
        Variable_GetValue(self, variable, kNoIndex, &value);
        return value.real;
    };
    const auto set = [](CInstance* self, int variable, double number) {
        ScriptValue value = MakeReal(number);
        Variable_SetValue(self, variable, kNoIndex, &value);
    };
    const auto note = [&log](std::string line) { log.push_back(std::move(line)); };
    const auto number = [](double d) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", d);
        return std::string(text);
    };
    GameCode code;
    // The lambdas refer to locals of this function, which works because the whole game is played
    // before it returns.
    code.playerCreate =
        game.Code("create", [&](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
            set(self, kHp, 3);
            ScriptValue zero = MakeReal(0);
            Variable_Global_Set(kScore, kNoIndex, &zero);
            // Each creation runs the coin's create event at once, so the three "coin created"
            // lines come before the player's own line.
            for (int i = 0; i < 3; ++i)
                Instance_Create(0, 0, 1);
            // The text is written out here, so the comparison also checks the string builtins that
            // the bytecode uses to make it.
            note("MADEMADE " + number(get(self, id)) + " " + number(get(self, kHp)));
        });
    code.playerStep =
        game.Code("step", [&](CInstance* self, CInstance* other, ScriptValue&, int, ScriptValue**) {
            set(self, x, get(self, x) + 2);
            ScriptValue score = MakeUndefined();
            Variable_Global_Get(kScore, kNoIndex, &score);
            ScriptValue total = MakeReal(score.real + get(self, kHp));
            Variable_Global_Set(kScore, kNoIndex, &total);
            WithIterator it;
            // The iterator changes the instances it is given, so it works on copies. The lambda's
            // own self stays the player for the step line after the loop.
            CInstance* s = self;
            CInstance* o = other;
            // The loop body runs before the first advance, so it may only be entered when at least
            // one coin was found. The iterator is ended in either case.
            if (WithIteratorBegin(&it, &s, &o, 1) > 0) {
                do {
                    note("coin " + number(get(s, id)));
                } while (WithIteratorNext(&it, &s));
            }
            WithIteratorEnd(&it, &s, &o);
            note("step " + number(get(self, x)) + " " + number(total.real));
            if (total.real >= 9) Command_RoomGoto(1);
        });
    code.coinCreate = game.Code("coin", [&](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
        note("coin created " + number(get(self, id)));
    });
    code.roomEnd =
        game.Code("rEnd", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) { note("rEnd"); });
    // The game data names this code for its script, so the index must exist, although the step
    // above adds the numbers itself.
    code.add = game.Code("add", [](CInstance*, CInstance*, ScriptValue& result, int, ScriptValue** args) {
        result = MakeReal(args[0]->real + args[1]->real);
    });
    GameDataBuilder builder;
    EXPECT_TRUE(game.Load(Chunks(builder, code).Build()));
    // Six frames are more than enough: the score reaches 9 in the third, and the second room holds
    // no instances to log anything more.
    Play(6);
    Function_Free();
    Variable_BuiltIn_Free();
    return log;
}

TEST(BytecodeGame, RunsLikeTheSameGameWrittenAsCompiledCode) {
    const std::vector<std::string> bytecode = PlayBytecode();
    // Three coins created, one line from the player, four lines in each of three steps and the
    // final room make 17. The lower bound keeps two logs that are both nearly empty from passing
    // as equal.
    ASSERT_GE(bytecode.size(), 15u);
    EXPECT_EQ(bytecode.front().rfind("coin created ", 0), 0u) << bytecode.front();
    EXPECT_EQ(bytecode.back(), "rEnd");
    EXPECT_EQ(bytecode, PlayCompiled());
}

// tarn-runner with a data file of its own beside its debug symbols. The builtin variables are
// registered while the program is written, so that its names link to them.
class BytecodeRunner : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RunnerAvailable()) GTEST_SKIP() << "TARN_RUNNER names the runner";
        Variable_BuiltIn_Init();
    }
    void TearDown() override { Variable_BuiltIn_Free(); }
    std::string Write(GameDataBuilder& builder, const BytecodeProgram& program) {
        const std::vector<uint8_t> data = program.WriteTo(builder).Build();
        // The bytes may contain zeros, so the strings below are built from iterator pairs, which
        // keep the full length.
        const std::vector<uint8_t> symbols = program.DebugSymbols();
        folder_.Write("game.tndebug", std::string(symbols.begin(), symbols.end()));
        return folder_.Write("game.win", std::string(data.begin(), data.end()));
    }
    // Runs the game headless; the exit code, and what the output console wrote (headless, it writes
    // only to the "-output" file).
    std::pair<int, std::string> RunHeadless(const std::string& game) {
        const std::string log = folder_.File("output.log");
        const RunnerOutcome outcome =
            RunRunner(folder_, {"-game", game, "-headless", "-output", log}, {"SDL_VIDEODRIVER=offscreen"}, 60);
        std::ifstream in(log);
        return {outcome.exitCode, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
    }
    TempFolder folder_;
};

TEST_F(BytecodeRunner, PlaysTheGameToItsEnd) {
    BytecodeProgram program;
    const GameCode code = AddGame(program, false);
    GameDataBuilder builder;
    const std::string game = Write(Chunks(builder, code), program);
    // The game ends itself only in the second room, so leaving with code 0 depends on the steps,
    // the script and the room change having worked.
    const RunnerOutcome outcome = RunRunner(folder_, {"-game", game}, {"SDL_VIDEODRIVER=offscreen"}, 30);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_EQ(outcome.output.find("ERROR"), std::string::npos) << outcome.output;
}

TEST_F(BytecodeRunner, ARunawayRecursionEndsWithTheStackOverflowMessage) {
    BytecodeProgram program;
    const int room = program.Add("gml_Room_rOnly_Create", "push.d 1\nconv.d.v\ncall.i recurse 1\npopz.v");
    // The script passes its argument to itself with no condition, so the return after the call is
    // never reached.
    const int recurse = program.Add("gml_Script_recurse", "push.b.v argument0\ncall.i recurse 1\nret.v",
                                    {.argumentCount = 1, .argumentFlags = 4});
    GameDataBuilder builder;
    builder.Header({.name = "Runaway"})
        .Scripts({ScriptDef{.name = "recurse", .code = recurse}})
        .Rooms({RoomDef{.name = "rOnly", .creationCode = room}});
    const auto [exitCode, output] = RunHeadless(Write(builder, program));
    EXPECT_EQ(exitCode, 1);
    // The message names the script that was running. On failure only the first 2000 characters are
    // printed, since a deep recursion can fill the log.
    EXPECT_NE(output.find("Stack overflow detected - gml_Script_recurse"), std::string::npos)
        << output.substr(0, 2000);
}

// An event that performs itself: the fatal error ends the run, and never with exit code 0.
TEST_F(BytecodeRunner, AnEventRecursionPastItsLimitEndsWithExitCodeOne) {
    BytecodeProgram program;
    // The pushed 0 selects user event 0, which is subtype 10 of the other events; the 1 is the
    // argument count. The create event starts the chain, and the user event then keeps calling
    // itself.
    const std::string again = "push.d 0\nconv.d.v\ncall.i event_user 1\npopz.v";
    const int create = program.Add("gml_Object_oLoop_Create_0", again);
    const int user = program.Add("gml_Object_oLoop_Other_10", again);
    GameDataBuilder builder;
    builder.Header({.name = "Recursion"})
        .Objects({ObjectDef{.name = "oLoop", .events = {{kEventCreate, 0, create}, {kEventOther, 10, user}}}})
        .Rooms({RoomDef{.name = "rOnly", .instances = {{.object = 0, .id = 100001}}}});
    const auto [exitCode, output] = RunHeadless(Write(builder, program));
    EXPECT_EQ(exitCode, 1);
    EXPECT_NE(output.find("PerformEvent recursion depth failure"), std::string::npos) << output.substr(0, 2000);
}

TEST_F(BytecodeRunner, SaysItsCodeIsNotCompiled) {
    BytecodeProgram program;
    // The result of the first call stays on the stack and becomes the argument of the debug
    // message, so the answer is printed without being stored.
    const int room =
        program.Add("gml_Room_rOnly_Create", "call.i code_is_compiled 0\ncall.i show_debug_message 1\n"
                                             "popz.v\ncall.i game_end 0\npopz.v");
    GameDataBuilder builder;
    builder.Header({.name = "Interpreted"}).Rooms({RoomDef{.name = "rOnly", .creationCode = room}});
    const std::string game = Write(builder, program);
    const RunnerOutcome outcome = RunRunner(folder_, {"-game", game}, {"SDL_VIDEODRIVER=offscreen"}, 30);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    // The added line break lets a 0 on the very first line match as a whole line. Digits inside
    // longer lines do not count.
    EXPECT_NE(("\n" + outcome.output).find("\n0\n"), std::string::npos) << outcome.output;
    EXPECT_EQ(("\n" + outcome.output).find("\n1\n"), std::string::npos) << outcome.output;
}
} // namespace
