// The remote-debugger link end to end: a test debugger on the loopback against a builder-made
// bytecode game in this process. Opening only on request, login and departure, pause, steps and
// breakpoints, the read commands' examples, the game structure and symbols, hostile requests,
// tags and the announce.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Types.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Debug/Debug_Snapshot.h"
#include "Files/Debug/Debug_Structure.h"
#include "Files/Debug/Debug_Value.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Run/Run_Error.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_DebugInfo.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsGrid.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsMap.h"
#include "Files/Support/Support_DsStack.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Win32/CommandLine.h"
#include "support/BytecodeWorld.h"
#include "support/Containers.h"
#include "support/DebuggerClient.h"
#include "support/ErrorCapture.h"
#include "support/FakeClock.h"
#include "support/ScriptedDialogs.h"

namespace {
using namespace tarn::test;

// Drives the debugger link from both ends: a test client sends framed requests, the link handles
// them while it is updated or while it holds the game, and the replies are read back in wire
// order. Requests that must be served inside a hold are queued before the game code runs, because
// that call returns only after a queued run command. The link, the command line and the run state
// outlive a test, so the fixture resets them. This script adds 1 and 2, so a result of 3 means it
// ran undisturbed.
const char* kCounting = R"(push.d 1
conv.d.v
push.d 2
conv.d.v
add.v.v
ret.v)";

// First word of the frames in both directions. A request goes on with 44, its size and its
// command; a reply with its size and, except for the symbols, its command.
constexpr uint32_t kMagic = 0xBE11C0DE;

// Loads a game of six code entries and opens the link on it for each test. The expected ids, names
// and addresses in the tests come from the tables built in SetUp().
class DebuggerLink : public ::testing::Test {
protected:
    void SetUp() override {
        // The order of these calls fixes the code indices the builder uses below: 0 the script, 1
        // and 2 the object's events, 3 the time line's moment, 4 the room's creation code and 5 an
        // instance's. Inserting an entry in the middle would shift the later ones.
        program_.Add("gml_Script_count", kCounting);
        program_.Add("gml_Object_oThing_Create_0", "push.i 1\npopz.i\nexit.i");
        program_.Add("gml_Object_oThing_Step_2", "push.i 2\npopz.i\nexit.i");
        program_.Add("gml_Timeline_tMoves_0", "push.i 3\npopz.i\nexit.i");
        // The one entry with a local variable, so the game structure has exactly one local table
        // to send.
        program_.Add("gml_Room_rStart_Create", "push.i 4\nconv.i.v\npop.v.v local.sum\nexit.i");
        program_.Add("gml_RoomCC_rStart_0", "push.i 5\npopz.i\nexit.i");
        GameDataBuilder builder;
        // Each event is given as type, subtype and code index. Instance 100002 has no creation
        // code on purpose: the structure's room section must list only 100001.
        builder.Header({.debugOff = 0, .name = "Debugged", .majorVersion = 2})
            .Objects(
                {ObjectDef{.name = "oThing", .events = {{kEventCreate, 0, 1}, {kEventStep, kStepEnd, 2}}}})
            .Scripts({ScriptDef{.name = "count", .code = 0}})
            .TimeLines({TimeLineDef{.name = "tMoves", .moments = {{.time = 7, .code = 3}}}})
            .Rooms({RoomDef{
                .name = "rStart",
                .creationCode = 4,
                .instances = {{.object = 0, .id = 100001, .creationCode = 5}, {.object = 0, .id = 100002}}}});
        ASSERT_TRUE(world_.Load(builder, program_)) << errors_.LastReport();
        // Port 0 takes a free port, so test processes can run side by side; Debug_Port() gives the
        // number chosen. The world is loaded first, since the link is asked about its code.
        CommandLine().debuggerPort = 0;
        Debug_InitRemoteInterface();
        ASSERT_GT(Debug_Port(), 0);
    }
    // These settings belong to the process. A hold, switched-off pacing or an open port left
    // behind would carry over into the next test.
    void TearDown() override {
        Debug_ShutdownRemoteInterface();
        CommandLine().debuggerPort = -1;
        Network_DestroyAll();
        Run_State().heldByDebugger = false;
        Run_State().timingWait = true;
        VM_Settings().debuggerAttached = false;
    }

    // A new debugger, once the link has seen the previous one go.
    DebuggerClient Attach() {
        // The link notices a departure only while it is updated, and it refuses a second debugger
        // while it has one. The count bounds the wait, so a link that never lets go fails at the
        // login instead of hanging.
        for (int i = 0; i < 100 && Debug_IsConnected(); ++i)
            Debug_Update();
        DebuggerClient client(Debug_Port());
        EXPECT_TRUE(client.LogIn());
        return client;
    }
    // A reply's frame checked; the reader stands at its body.
    static ReplyReader Body(const std::string& packet, uint32_t command) {
        // The size word counts the whole packet with its header: a frame-info reply with one word
        // of body is 12 + 4 = 16 bytes.
        ReplyReader reply(packet);
        EXPECT_EQ(reply.U32(), kMagic);
        EXPECT_EQ(reply.U32(), packet.size());
        EXPECT_EQ(reply.U32(), command);
        return reply;
    }
    // The address of an entry's first instruction. The debugger names code by it, and an armed
    // breakpoint overwrites the word stored there.
    uint8_t* CodeStart(int code) { return world_.Record(code)->codeBuffer->code; }
    CapturingConsole& Output() { return world_.Game().console.output; }
    CapturingConsole& Errors() { return world_.Game().console.error; }

    // Members are destroyed in reverse order, so world_ goes first, while the program it was
    // loaded from and the error capture still exist.
    FreshContainers containers_;
    ErrorCapture errors_;
    BytecodeProgram program_;
    BytecodeWorld world_;
};

TEST(DebuggerLinkOption, WithoutTheOptionNothingListens) {
    // -1 means no debugger was asked for, unlike 0, which opens the link on a free port.
    CommandLine().debuggerPort = -1;
    Debug_InitRemoteInterface();
    EXPECT_EQ(Debug_Port(), 0);
    EXPECT_EQ(Network_UsedSlot(0), nullptr) << "no announce socket either";
    Debug_Update(); // does nothing
    EXPECT_FALSE(Debug_IsConnected());
}

TEST(DebuggerLinkOption, TheLinksServerBindsTheLoopbackAndGameServersTheAnyAddress) {
    for (const bool debug : {true, false}) {
        MemPtr<tnServer> server = MakeMem<tnServer>(false);
        ASSERT_EQ(server->Start(kSocketTcp, 0, 1, debug), 0);
        // The socket is asked for its address, so the test sees what was really bound. Address and
        // port come in network byte order, hence the conversions below.
        sockaddr_in bound{};
        ASSERT_EQ(Winsock_LocalAddress(server->Listener()->handle, &bound), 0);
        EXPECT_EQ(ntohl(bound.sin_addr.s_addr), debug ? INADDR_LOOPBACK : INADDR_ANY);
        EXPECT_EQ(ntohs(bound.sin_port), server->Port()) << "port 0 takes a free one";
    }
}

TEST_F(DebuggerLink, OneDebuggerLogsInAndASecondIsRefused) {
    EXPECT_TRUE(
        Output().Contains("Debugger listening on 127.0.0.1 port " + std::to_string(Debug_Port()) + "\n"));
    DebuggerClient first = Attach();
    EXPECT_TRUE(Debug_IsConnected());
    EXPECT_TRUE(Output().Contains("Debugger connected\n"));
    EXPECT_TRUE(VM_Settings().debuggerAttached);
    // A bare connection that never logs in is enough to be refused. The updates in between give
    // the link its chance to answer.
    PosixPeer second = PosixPeer::Connect(Debug_Port());
    first.Pump(3);
    EXPECT_EQ(second.Receive(6), "CV:BYE");
    EXPECT_TRUE(second.Ends());
    // The refusal must not disturb the debugger already there, so it is asked for something
    // afterwards.
    first.Send(kDebugFrameInfo);
    ReplyReader reply = Body(first.Reply(), kDebugFrameInfo);
    EXPECT_EQ(reply.S32(), -1) << "nothing picked";
    EXPECT_EQ(reply.Left(), 0u);
}

TEST_F(DebuggerLink, ADebuggerThatVanishesMidRequestReleasesTheGame) {
    {
        DebuggerClient debugger = Attach();
        debugger.Send(kDebugPause);
        // One breakpoint is the code address, a word of 1 and the byte length of its condition,
        // here 0 for none.
        debugger.Send(kDebugBreakpoints,
                      RequestBody().U32(1).U64(uint64_t(uintptr_t(CodeStart(0)))).U32(1).U32(0));
        debugger.Send(kDebugStatus, RequestBody().U32(0).S32(2)); // pacing off
        // Waiting for the status reply also makes sure that the pause and the breakpoint sent
        // before it have been handled.
        debugger.Reply();
        EXPECT_TRUE(Run_State().heldByDebugger);
        EXPECT_NE(Debug_FindBreakpoint(CodeStart(0)), nullptr);
        EXPECT_FALSE(Run_State().timingWait);
        // The header promises 100 bytes but only 20 arrive, 16 of header and 4 of text. The link
        // is still waiting for the other 80 when the client goes out of scope.
        debugger.SendRaw(Words({kMagic, 44, 100, kDebugStatus}) + "half");
        debugger.Pump(3);
    }
    for (int i = 0; i < 50 && Debug_IsConnected(); ++i)
        Debug_Update();
    EXPECT_FALSE(Debug_IsConnected());
    EXPECT_TRUE(Output().Contains("Debugger disconnected\n"));
    // All three things the debugger changed are taken back: the hold, the breakpoint and the
    // pacing. Otherwise the game would stay frozen with nobody left to release it.
    EXPECT_FALSE(Run_State().heldByDebugger);
    EXPECT_EQ(Debug_FindBreakpoint(CodeStart(0)), nullptr);
    EXPECT_TRUE(Run_State().timingWait);
    DebuggerClient next = Attach();
    EXPECT_TRUE(Debug_IsConnected()) << "a new debugger can log in";
}

TEST_F(DebuggerLink, PauseHoldsAndAStepRunsToTheNextLineAndHoldsAgain) {
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugPause);
    debugger.Sync();
    EXPECT_TRUE(Debug_IsPaused());
    // The step releases the hold at once. The next hold comes only when the interpreter reaches a
    // line, which is in the Run() below.
    debugger.Send(kDebugStep, RequestBody().U32(kStepInto));
    debugger.Sync();
    EXPECT_FALSE(Debug_IsPaused()) << "a step lets the game run";
    // Queued for the hold that the step ends in.
    debugger.Send(kDebugStatus, RequestBody().U32(0).S32(0));
    // Without this command waiting in the queue, the hold would have nothing to end it and Run()
    // would not return.
    debugger.Send(kDebugRun);
    ScriptValue result = world_.Run(0, nullptr, {}, true);
    EXPECT_EQ(result.real, 3);
    // The status was answered inside the hold, so it says 1, although the game is running again by
    // the time it is read.
    ReplyReader status = Body(debugger.Reply(), kDebugStatus);
    EXPECT_EQ(status.U32(), 1u) << "held at the next line";
    EXPECT_FALSE(Debug_IsPaused());
}

TEST_F(DebuggerLink, ABreakpointAtAScriptsFirstInstructionStopsThere) {
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugBreakpoints,
                  RequestBody().U32(1).U64(uint64_t(uintptr_t(CodeStart(0)))).U32(1).U32(0));
    // The breakpoint has to be in place before the code word is inspected and before the script
    // runs.
    debugger.Sync();
    ASSERT_NE(Debug_FindBreakpoint(CodeStart(0)), nullptr);
    // Arming replaces the first instruction's word with the break word, so the original has to be
    // kept elsewhere to be run later.
    EXPECT_EQ(VM_Load<uint32_t>(CodeStart(0)), kVMBreakWord) << "armed";
    debugger.Send(kDebugStatus, RequestBody().U32(0).S32(0));
    debugger.Send(kDebugRun);
    ScriptValue result = world_.Run(0, nullptr, {}, true);
    // The covered instruction pushes the 1. Were it skipped after the hold, the addition would
    // lack an operand and the result could not be 3.
    EXPECT_EQ(result.real, 3) << "the covered instruction runs after the hold" << errors_.LastReport();
    ReplyReader status = Body(debugger.Reply(), kDebugStatus);
    EXPECT_EQ(status.U32(), 1u);
}

TEST_F(DebuggerLink, TheStateAtABreakpointShowsWhereTheInterpreterIs) {
    // A spawned instance runs the script, so that the snapshot has a self whose id and variables
    // can be checked.
    CInstance* self = world_.World().Spawn(0);
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugBreakpoints,
                  RequestBody().U32(1).U64(uint64_t(uintptr_t(CodeStart(0)))).U32(1).U32(0));
    debugger.Sync();
    // The seven low bits of the mask are set, so the optional sections read below are included.
    // Both requests wait for the hold at the breakpoint.
    debugger.Send(kDebugState, RequestBody().S32(0x7F));
    debugger.Send(kDebugRun);
    EXPECT_EQ(world_.Run(0, self, {}, true).real, 3);
    ReplyReader state = Body(debugger.Reply(), kDebugState);
    EXPECT_EQ(state.U32(), 1u) << "paused";
    state.U32(); // memory
    EXPECT_EQ(state.U64(), 0u);
    EXPECT_EQ(state.U64(), uint64_t(uintptr_t(CodeStart(0)))) << "the code's identity";
    EXPECT_EQ(state.U32(), 0u) << "at its first instruction";
    EXPECT_EQ(state.U32(), uint32_t(self->id)) << "self";
    EXPECT_EQ(state.U32(), uint32_t(self->id)) << "other";
    const uint32_t locals = state.U32();
    // A local is its id, its kind and a payload that depends on the kind. A real brings 8 more
    // bytes, while an unset value ends after the kind word, so the kind must be read first.
    for (uint32_t i = 0; i < locals; ++i) {
        state.S32();
        if (state.U32() == VALUE_REAL) state.F64();
    }
    ASSERT_EQ(state.U32(), 1u) << "self's variables follow";
    EXPECT_EQ(state.U32(), uint32_t(self->id));
    EXPECT_EQ(state.U32(), 0u) << "object_index";
    // 50 words, or 200 bytes, of builtin variables lie between object_index and the four sprite
    // sizes.
    state.Bytes(11 * 4 + 9 * 4 + 12 * 4 + 9 * 4 + 5 * 4 + 4 * 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(state.F32(), 0.0f) << "no sprite: its sizes are zeros";
    // 24 more words end the builtin part. From x onwards that makes 78 words in all, the same
    // layout the instances command sends.
    state.Bytes(18 * 4 + 5 * 4 + 4); // the body's fields, the time line, the layer
    EXPECT_EQ(state.U32(), 0u) << "no own variables";
    EXPECT_EQ(state.U32(), 0u) << "no arguments";
    EXPECT_EQ(state.U32(), 0u) << "no frames below the run";
    EXPECT_EQ(state.U32(), 0u) << "no globals";
    state.String(); // the log
    // Six words stand before the instance list, and each instance there takes 8 bytes. The light
    // snapshot has the same two parts.
    state.Bytes(6 * 4);
    const uint32_t instances = state.U32();
    state.Bytes(instances * 8);
    EXPECT_EQ(state.U32(), 38u) << "the render states";
    state.Bytes(38 * 4);
    EXPECT_EQ(state.S32(), GR_Texture_Count()) << "the surface list";
    if (GR_Texture_Count() > 0) state.Bytes(4 + 4 + state.U32() * 4);
    EXPECT_EQ(state.String(), "") << "no error";
    EXPECT_EQ(state.Left(), 0u);
}

TEST_F(DebuggerLink, TheErrorDialogHoldsTheGameForTheDebuggerAndLeavesItTheText) {
    ScriptedDialogs dialogs;
    // The dialog needs an answer ready, because nobody is there to press a button.
    dialogs.Queue(DialogButton::Ignore);
    DebuggerClient debugger = Attach();
    // Sent before the error is raised: ShowErrorDialog() holds the game on this thread, so the
    // test can't send anything until it returns.
    debugger.Send(kDebugState, RequestBody().S32(0));
    debugger.Send(kDebugRun);
    EXPECT_FALSE(ShowErrorDialog("it broke", true)); // returns once the debugger runs the game on
    const std::string packet = debugger.Reply();
    ReplyReader state = Body(packet, kDebugState);
    EXPECT_EQ(state.U32(), 1u) << "held";
    // The text is checked from the packet's end, so the sections before it needn't be parsed. 13
    // bytes are a length word of 9, the 8 characters and their terminator; the explicit length
    // keeps the zeros in the expected string.
    EXPECT_EQ(packet.substr(packet.size() - 13), std::string("\x09\0\0\0it broke\0", 13)) << "the text, last";
    EXPECT_EQ(dialogs.Shown().size(), 1u) << "then the dialog";
    EXPECT_FALSE(Run_State().heldByDebugger);
}

TEST_F(DebuggerLink, OutsideAHoldTheStateIsTheLightSnapshotAndNoContextIsEightOnes) {
    CInstance* thing = world_.World().Spawn(0);
    DebuggerClient debugger = Attach();
    // Globals are asked for too, but with the game running their count comes back as 0.
    debugger.Send(kDebugState, RequestBody().S32(kDebugStateInstances | kDebugStateGlobals));
    ReplyReader light = Body(debugger.Reply(), kDebugState);
    EXPECT_EQ(light.U32(), 0u) << "not paused";
    EXPECT_EQ(light.U32(), 0u) << "no globals";
    light.Bytes(6 * 4);
    const uint32_t instances = light.U32();
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < instances; ++i) {
        ids.push_back(light.U32());
        light.U32();
    }
    // The room may have other instances, so the spawned one is searched for and not expected at a
    // fixed place.
    EXPECT_NE(std::find(ids.begin(), ids.end(), uint32_t(thing->id)), ids.end());
    EXPECT_EQ(light.Left(), 0u);
    debugger.Send(kDebugPause);
    // This hold comes from the pause command and not from running code. The mask of 0 still gets
    // the fixed fields, among them the code identity.
    debugger.Send(kDebugState, RequestBody().S32(0));
    ReplyReader held = Body(debugger.Reply(), kDebugState);
    EXPECT_EQ(held.U32(), 1u);
    held.U32();
    held.U64();
    // With no code running there is no address to give, and all 64 bits are set instead.
    EXPECT_EQ(held.U64(), ~uint64_t{0}) << "no interpreter run";
}

TEST_F(DebuggerLink, InstancesAreLookedUpByIdAndMissingOnesAreAbsent) {
    CInstance* thing = world_.World().Spawn(0);
    thing->x = 12;
    DebuggerClient debugger = Attach();
    // One id that exists and one that doesn't, in a single request: a missing instance must not
    // end the reply or shift the others.
    debugger.Send(kDebugInstances, RequestBody().U32(2).U32(uint32_t(thing->id)).U32(999));
    ReplyReader reply = Body(debugger.Reply(), kDebugInstances);
    EXPECT_EQ(reply.U32(), 2u);
    EXPECT_EQ(reply.U32(), uint32_t(thing->id));
    EXPECT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.U32(), uint32_t(thing->id));
    EXPECT_EQ(reply.U32(), 0u);
    EXPECT_EQ(reply.F32(), 12.0f) << "x";
    // 77 words, one fewer than from x onwards, because x has just been read. A change to the
    // instance layout has to be made here and in the state test alike.
    reply.Bytes(10 * 4 + 9 * 4 + 12 * 4 + 9 * 4 + 5 * 4 + 4 * 4 + 4 * 4 + 18 * 4 + 5 * 4 + 4);
    EXPECT_EQ(reply.U32(), 0u) << "own variables";
    EXPECT_EQ(reply.U32(), 999u);
    // A missing instance is its id and a 0, with no body after it.
    EXPECT_EQ(reply.U32(), 0u) << "absent";
    EXPECT_EQ(reply.Left(), 0u);
}

// A watch from its name on: the code of a program entry, then the reference lists.
RequestBody& WatchBody(RequestBody& body, const std::vector<uint32_t>& words,
                       const std::string& variable = "", int64_t constantOffset = -1) {
    // The code travels as a byte length and its words. The caller writes the watch's id before
    // this, while a breakpoint's condition has none and starts here.
    body.String("w").U32(uint32_t(words.size() * 4));
    for (const uint32_t word : words)
        body.U32(word);
    body.U32(variable.empty() ? 0 : 1);
    if (!variable.empty()) body.String(variable).U32(1).U32(1).U32(0);
    body.U32(0).U32(0); // no functions, no strings
    // A negative offset stands for no entry, so the list is then just its count of 0.
    body.U32(constantOffset < 0 ? 0 : 1);
    if (constantOffset >= 0) body.U32(uint32_t(constantOffset));
    return body;
}

TEST_F(DebuggerLink, WatchesRunOrAreUnableToEvaluate) {
    const std::vector<uint32_t>& sum = program_.Code(0).words; // 1 + 2
    RequestBody body;
    // Four watches in one request, each led by its own id, so that the answers can be matched to
    // them. The first is a plain sum, and the other three must fail each in its own way.
    body.U32(4).U32(7);
    WatchBody(body, sum);
    body.U32(8);
    WatchBody(body, sum, "nosuchvariable");
    body.U32(9);
    WatchBody(body, sum, "", 2); // a patch before the code's start
    body.U32(10);
    BytecodeProgram forever;
    // This code jumps to itself and never returns. The evaluation has to be given up after a
    // while, or the reply and the game would never come.
    WatchBody(body, forever.Code(forever.Add("spin", "top:\nb top\nret.e")).words);
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugWatches, body);
    ReplyReader reply = Body(debugger.Reply(), kDebugWatches);
    EXPECT_EQ(reply.U32(), 4u);
    EXPECT_EQ(reply.U32(), 7u);
    // A result is the watch's id and a value: the kind word, then the payload, here 1 + 2 = 3.
    EXPECT_EQ(reply.U32(), VALUE_REAL);
    EXPECT_EQ(reply.F64(), 3);
    // A watch that fails answers with a text in place of its value. The ones after it are still
    // evaluated, so the order of the request is kept.
    for (const uint32_t id : {8u, 9u, 10u}) { // a missing variable, a patch outside, a loop for ever
        EXPECT_EQ(reply.U32(), id);
        EXPECT_EQ(reply.U32(), VALUE_STRING);
        EXPECT_EQ(reply.String(), "Unable to evaluate");
    }
    EXPECT_EQ(reply.Left(), 0u);
    EXPECT_EQ(sum, program_.Code(0).words);
}

TEST_F(DebuggerLink, AWatchOutsideCodeRunsOnTheSpareInstance) {
    // This program is never loaded into the game. Only its words go over the link, and the
    // variable is sent by name for the link to resolve.
    BytecodeProgram watch;
    RequestBody body;
    body.U32(1).U32(3);
    WatchBody(body, watch.Code(watch.Add("w", "push.v self.x\nret.v")).words, "x");
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugWatches, body);
    ReplyReader reply = Body(debugger.Reply(), kDebugWatches);
    EXPECT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.U32(), 3u);
    EXPECT_EQ(reply.U32(), VALUE_REAL) << "no self would give \"Unable to evaluate\"";
    // x reads as 0 although the test spawned no instance and no code is running.
    EXPECT_EQ(reply.F64(), 0);
}

TEST_F(DebuggerLink, AConditionalBreakpointStopsAboveHalfOrOnFailure) {
    // paused is what the status reply must say: 1 if it was answered in a hold at the breakpoint,
    // 0 if the script ran through and the status was answered afterwards.
    struct Case {
        const char* what;
        std::vector<uint32_t> words;
        std::string variable;
        uint32_t paused;
    };
    BytecodeProgram conditions;
    // 0.25 lies below the limit of 0.5 and lets the script run on; 0.75 lies above it and stops.
    // The third case uses the 0.25 code again, so only the name that can't be resolved explains
    // its stop.
    const int falseCode = conditions.Add("no", "push.d 0.25\nconv.d.v\nret.v");
    const int trueCode = conditions.Add("yes", "push.d 0.75\nconv.d.v\nret.v");
    for (const Case& c : {Case{"0.25", conditions.Code(falseCode).words, "", 0},
                          Case{"0.75", conditions.Code(trueCode).words, "", 1},
                          Case{"a failure", conditions.Code(falseCode).words, "nosuchvariable", 1}}) {
        SCOPED_TRACE(c.what);
        // A new client for each case: when the last one leaves, its breakpoint goes with it and
        // can't affect the next.
        DebuggerClient debugger = Attach();
        RequestBody condition;
        WatchBody(condition, c.words, c.variable);
        // The last word of the entry is the condition's length in bytes, and the condition follows
        // directly. The two are built apart because the length must be known first.
        debugger.Send(kDebugBreakpoints, RequestBody()
                                                 .U32(1)
                                                 .U64(uint64_t(uintptr_t(CodeStart(0))))
                                                 .U32(1)
                                                 .U32(uint32_t(condition.Bytes().size()))
                                                 .Bytes() +
                                             condition.Bytes());
        debugger.Sync();
        debugger.Send(kDebugStatus, RequestBody().U32(0).S32(0));
        // If the condition stops the script, this command ends the hold. If it doesn't, it is
        // handled later with the game already running.
        debugger.Send(kDebugRun);
        EXPECT_EQ(world_.Run(0, nullptr, {}, true).real, 3);
        ReplyReader status = Body(debugger.Reply(), kDebugStatus);
        EXPECT_EQ(status.U32(), c.paused);
    }
}

TEST_F(DebuggerLink, QuitKeepsTheServerUntilTheDebuggerHasGone) {
    {
        // The inner scope ends the connection, since the quit command alone must leave the server
        // open, as the port check inside it shows.
        DebuggerClient debugger = Attach();
        debugger.Send(kDebugQuit);
        debugger.Sync();
        EXPECT_TRUE(Output().Contains("Got Debugger quit command\n"));
        EXPECT_GT(Debug_Port(), 0);
    }
    // The server closes during an update after the client has gone, so the port is watched for a
    // limited number of updates until it reads 0.
    for (int i = 0; i < 50 && Debug_Port() > 0; ++i)
        Debug_Update();
    EXPECT_EQ(Debug_Port(), 0);
    EXPECT_TRUE(Output().Contains("Killing debug server\n"));
}

TEST_F(DebuggerLink, UnknownCommandsAreLoggedOnly) {
    DebuggerClient debugger = Attach();
    // Neither command gets a reply, so the test has nothing to wait for and looks at the console
    // instead.
    debugger.Send(5);
    debugger.Send(22);
    EXPECT_EQ(debugger.Nothing(), "");
    EXPECT_TRUE(Output().Contains("ProcessDebugPacket called with unknown command 5\n"));
    EXPECT_TRUE(Output().Contains("ProcessDebugPacket called with unknown command 22\n")) << Output().Text();
}

// The read commands' examples.
TEST_F(DebuggerLink, ABatchOfThreeAnswersEachItemInOrder) {
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    DS_Lists().Get(list)->Add(MakeReal(7));
    DebuggerClient debugger = Attach();
    // Items follow each other without frames of their own: a command word, then that command's
    // usual body. Frame info has no body, so the next command comes right after it.
    debugger.Send(kDebugBatch, RequestBody()
                                   .S32(3)
                                   .U32(kDebugFrameInfo)
                                   .U32(kDebugDataStructures)
                                   .U32(1)
                                   .U32(kDebugList)
                                   .U32(uint32_t(list))
                                   .S32(0)
                                   .U32(kDebugBatch)); // a batch inside is unknown: its id alone
    // One frame answers the whole batch. Each answer starts with its command word and has the same
    // body as a separate reply.
    ReplyReader reply = Body(debugger.Reply(), kDebugBatch);
    EXPECT_EQ(reply.U32(), 3u);
    EXPECT_EQ(reply.U32(), kDebugFrameInfo);
    EXPECT_EQ(reply.S32(), -1);
    EXPECT_EQ(reply.U32(), kDebugDataStructures);
    EXPECT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.U32(), kDebugList);
    EXPECT_EQ(reply.U32(), uint32_t(list));
    EXPECT_EQ(reply.U32(), 0u);
    // The size is that of the whole list and the count is how many values follow. They differ when
    // only a window is sent.
    EXPECT_EQ(reply.U32(), 1u) << "size";
    EXPECT_EQ(reply.U32(), 1u) << "count";
    EXPECT_EQ(reply.U32(), VALUE_REAL);
    EXPECT_EQ(reply.F64(), 7);
    EXPECT_EQ(reply.U32(), kDebugBatch);
    EXPECT_EQ(reply.Left(), 0u);
    EXPECT_TRUE(Errors().Contains("Debug_ReadCommand: unknown command 19\n"));
}

TEST_F(DebuggerLink, BufferPagesAreCutAtTheBuffersEnd) {
    const int buffer = Buffer_Create(2500, kBufferFixed, 1);
    // Each byte holds the low 8 bits of its offset, so a page's first and last byte show where it
    // was cut: offset 2048 holds 0 and offset 2499 holds 195.
    for (int i = 0; i < 2500; ++i)
        Buffer_Get(buffer)->Data()[i] = uint8_t(i);
    struct Case {
        uint32_t page;
        uint32_t offset;
        uint32_t count;
    };
    // Pages are 1024 bytes, so 2500 bytes make two full pages and one of 452 starting at 2048. A
    // page number past the end gives that last page, even the largest one, whose offset wouldn't
    // fit in 32 bits.
    for (const Case& c :
         {Case{0, 0, 1024}, Case{2, 2048, 452}, Case{5, 2048, 452}, Case{0xFFFFFFFF, 2048, 452}}) {
        SCOPED_TRACE(c.page);
        DebuggerClient debugger = Attach();
        debugger.Send(kDebugBuffers, RequestBody().U32(2).S32(buffer).U32(c.page).S32(buffer + 7).U32(0));
        ReplyReader reply = Body(debugger.Reply(), kDebugBuffers);
        EXPECT_EQ(reply.U32(), 2u);
        EXPECT_EQ(reply.U32(), uint32_t(buffer));
        EXPECT_EQ(reply.U32(), 2500u);
        EXPECT_EQ(reply.U32(), uint32_t(kBufferFixed));
        EXPECT_EQ(reply.U32(), 1u);
        EXPECT_EQ(reply.U32(), 0u) << "position";
        EXPECT_EQ(reply.U32(), c.offset);
        EXPECT_EQ(reply.U32(), c.count);
        const std::string bytes = reply.Bytes(c.count);
        EXPECT_EQ(uint8_t(bytes.front()), uint8_t(c.offset));
        EXPECT_EQ(uint8_t(bytes.back()), uint8_t(c.offset + c.count - 1));
        EXPECT_EQ(reply.U32(), uint32_t(buffer + 7));
        // A buffer that doesn't exist is its id and this marker, with none of the other fields.
        EXPECT_EQ(reply.U32(), kDebugAbsent);
        EXPECT_EQ(reply.Left(), 0u);
    }
}

// u32 size, u32 count and the reals of a container window from the reply (a map's keys and values).
std::vector<double> WindowReals(ReplyReader& reply, uint32_t& size, uint32_t valuesPerEntry) {
    // Returned through the parameter because it can differ from the number of entries sent: a list
    // of 120 read from 100 has size 120 and 20 entries.
    size = reply.U32();
    const uint32_t count = reply.U32();
    std::vector<double> reals;
    // Stops at the end of the reply as well, so a count that is too high shows up as missing
    // values and not as reads past the end.
    for (uint32_t i = 0; i < count * valuesPerEntry && reply.Left() > 0; ++i) {
        EXPECT_EQ(reply.U32(), VALUE_REAL);
        reals.push_back(reply.F64());
    }
    return reals;
}

TEST_F(DebuggerLink, ContainerWindowsHoldFiftyEntriesAtMost) {
    struct Case {
        uint32_t kind;
        int values;
        int32_t start;
        std::vector<double> expected; // empty: only the count is checked
        uint32_t count;
    };
    // A start of -1 asks for the whole container, which is sent only if it fits: 30 values come,
    // 120 or 60 give none. A start from 0 up sends what follows it, at most 50, so 100 of 120
    // leaves 20. The stack is listed from its top, the value pushed last.
    const std::vector<Case> cases = {
        {kDebugList, 120, 100, {}, 20},    {kDebugList, 120, -1, {}, 0}, {kDebugList, 30, -1, {}, 30},
        {kDebugStack, 3, 0, {3, 2, 1}, 3}, {kDebugMap, 60, -1, {}, 0},   {kDebugMap, 60, 0, {}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " of " + std::to_string(c.values) + " from " +
                     std::to_string(c.start));
        int index = 0;
        if (c.kind == kDebugList) {
            index = DS_Lists().Add(MemNew<CDS_List>());
            for (int i = 1; i <= c.values; ++i)
                DS_Lists().Get(index)->Add(MakeReal(i));
        } else if (c.kind == kDebugStack) {
            index = DS_NewStack();
            for (int i = 1; i <= c.values; ++i)
                DS_Stacks().Get(index)->Push(MakeReal(i));
        } else {
            index = DS_Maps().Add(MemNew<CDS_Map>());
            for (int i = 1; i <= c.values; ++i)
                DS_Maps().Get(index)->Add(MakeReal(i), MakeReal(-i));
        }
        DebuggerClient debugger = Attach();
        debugger.Send(kDebugDataStructures,
                      RequestBody().U32(1).U32(c.kind).U32(uint32_t(index)).S32(c.start));
        ReplyReader reply = Body(debugger.Reply(), kDebugDataStructures);
        reply.Bytes(16); // n, kind, index, start
        uint32_t size = 0;
        const std::vector<double> reals = WindowReals(reply, size, c.kind == kDebugMap ? 2 : 1);
        EXPECT_EQ(size, uint32_t(c.values));
        // A map entry gives two reals, its key and its value, so 50 entries make 100.
        EXPECT_EQ(reals.size(), c.kind == kDebugMap ? 2 * c.count : c.count);
        if (!c.expected.empty()) {
            EXPECT_EQ(reals, c.expected);
        }
        EXPECT_EQ(reply.Left(), 0u);
    }
}

TEST_F(DebuggerLink, GridSnapshotsSendWholeColumns) {
    struct Case {
        int width;
        int32_t start;
        uint32_t columns;
    };
    // 20 columns of 20 cells are still sent whole for a start of -1, while 21 columns, or 420
    // cells, give none. Start 4 sends one column, and start 20 is past the last.
    for (const Case& c : {Case{20, -1, 20}, Case{21, -1, 0}, Case{20, 4, 1}, Case{20, 20, 0}}) {
        SCOPED_TRACE(std::to_string(c.width) + " from " + std::to_string(c.start));
        const int grid = DS_NewGrid(c.width, 20);
        // The marked cell is the last of column 4. Cells go column by column, so it is number 4 *
        // 20 + 19 = 99 of the whole grid, or 19 of its own column.
        DS_Grids().Get(grid)->SetCell(4, 19, MakeReal(44));
        DebuggerClient debugger = Attach();
        debugger.Send(kDebugDataStructures,
                      RequestBody().U32(1).U32(kDebugGrid).U32(uint32_t(grid)).S32(c.start));
        ReplyReader reply = Body(debugger.Reply(), kDebugDataStructures);
        reply.Bytes(16);
        EXPECT_EQ(reply.U32(), uint32_t(c.width));
        EXPECT_EQ(reply.U32(), 20u);
        EXPECT_EQ(reply.U32(), c.columns);
        double last = 0;
        for (uint32_t cell = 0; cell < c.columns * 20; ++cell) {
            reply.U32();
            last = reply.F64();
            if (c.start == 4 || (c.start < 0 && cell == 4 * 20 + 19)) break;
        }
        if (c.columns > 0 && c.start == 4) {
            // One cell of the column has been read. The next 18, at 12 bytes each for kind and
            // real, are skipped to reach the last.
            reply.Bytes(19 * 12 - 12);
            // The comma drops the kind word and compares only the real after it.
            EXPECT_EQ((reply.U32(), reply.F64()), 44);
        }
        (void)last;
    }
}

TEST_F(DebuggerLink, ElementEditsStayInRange) {
    // 3 columns by 2 rows: a is the column and b the row, so (3, 0) lies just outside and (2, 1)
    // is the last cell.
    const int grid = DS_NewGrid(3, 2);
    const int list = DS_Lists().Add(MemNew<CDS_List>());
    DS_Lists().Get(list)->Add(MakeReal(1));
    struct Case {
        uint32_t kind;
        int index;
        int32_t a, b;
        uint32_t done;
    };
    // For a list, a is the position and b is unused; with one value only position 0 can be set.
    // The last two cases name a list that doesn't exist and a kind that is none, and both must
    // answer 0.
    for (const Case& c :
         {Case{kDebugGrid, grid, 3, 0, 0}, Case{kDebugGrid, grid, 2, 1, 1}, Case{kDebugList, list, 0, 0, 1},
          Case{kDebugList, list, 1, 0, 0}, Case{kDebugList, list + 5, 0, 0, 0}, Case{9, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.a));
        DebuggerClient debugger = Attach();
        // The new value is a word of 1, which marks a string here, and then its text.
        debugger.Send(kDebugSetElement, RequestBody()
                                            .U32(c.kind)
                                            .U32(uint32_t(c.index))
                                            .U32(uint32_t(c.a))
                                            .U32(uint32_t(c.b))
                                            .U32(1)
                                            .String("new"));
        ReplyReader reply = Body(debugger.Reply(), kDebugSetElement);
        EXPECT_EQ(reply.U32(), c.done);
    }
    // The answer alone doesn't prove an edit, so the containers themselves are read as well.
    EXPECT_STREQ(Value_GetStringText(DS_Grids().Get(grid)->Cell(2, 1)), "new");
    EXPECT_STREQ(Value_GetStringText(*DS_Lists().Get(list)->GetValue(0)), "new");
}

// An array of rows rows, each of two reals (row, column).
ScriptValue ArrayOfRows(int rows) {
    // Element (r, c) holds r * 10 + c, so row 4 starts with 40. The loops run downwards, so the
    // first store already reaches the last row and column. The caller gets the array and has to
    // free it or hand it on.
    ScriptValue array = MakeKind(VALUE_ARRAY);
    array.arr = RefArray_New(&array);
    for (int r = rows - 1; r >= 0; --r)
        for (int c = 1; c >= 0; --c)
            Array_SetElement(array, MakeReal(r * 10 + c), r * kArrayRowStride + c);
    return array;
}

TEST_F(DebuggerLink, ArraysAreFoundAmongWhatTheDebuggerCanHaveBeenShown) {
    CInstance* holder = world_.World().Spawn(0);
    // Stored in an instance's own variable, the array can be reached from the game, which is what
    // lets its handle be found.
    ScriptValue& slot = *holder->GetSlot(0);
    slot = ArrayOfRows(12);
    const uint64_t handle = uint64_t(uintptr_t(slot.arr));
    // This array's address is kept after the array is freed. The number looks like a handle but
    // belongs to nothing the debugger can have seen, so it has to be answered without being
    // followed.
    ScriptValue gone = ArrayOfRows(1);
    const uint64_t freed = uint64_t(uintptr_t(gone.arr));
    FreeValue(gone);
    struct Case {
        uint64_t handle;
        int32_t first;
        uint32_t rows, start, sent;
    };
    DebuggerClient debugger = Attach();
    // A first row of -1 asks for the number of rows only. From row 4 the remaining 8 of 12 are
    // sent, from row 0 no more than 10, and from row 20 none. Handles that aren't found give zeros
    // throughout.
    for (const Case& c : {Case{handle, -1, 12, 0, 0}, Case{handle, 4, 12, 4, 8}, Case{handle, 0, 12, 0, 10},
                          Case{handle, 20, 12, 20, 0}, Case{0, 0, 0, 0, 0}, Case{0x5EED5EED5EED, 0, 0, 0, 0},
                          Case{freed, 0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.handle) + " from " + std::to_string(c.first));
        debugger.Send(kDebugArrays, RequestBody().U32(1).U64(c.handle).S32(c.first));
        ReplyReader reply = Body(debugger.Reply(), kDebugArrays);
        EXPECT_EQ(reply.U64(), c.handle);
        EXPECT_EQ(reply.U32(), c.rows);
        EXPECT_EQ(reply.U32(), c.start);
        EXPECT_EQ(reply.U32(), c.sent);
        for (uint32_t r = 0; r < c.sent; ++r) {
            // A row is its length and then its values. The first is compared, and the second is
            // passed over with its 12 bytes of kind and real.
            EXPECT_EQ(reply.U32(), 2u);
            EXPECT_EQ(reply.U32(), VALUE_REAL);
            EXPECT_EQ(reply.F64(), (c.start + r) * 10.0);
            reply.Bytes(12);
        }
        EXPECT_EQ(reply.Left(), 0u);
    }
}

TEST_F(DebuggerLink, ObjectHandlesAreLookedUpInTheObjectTable) {
    CInstance* thing = world_.World().Spawn(0);
    *thing->GetSlot(3) = MakeReal(33);
    DebuggerClient debugger = Attach();
    // A live instance's address, then 0 and a number that is no object. The last two must be
    // turned down by the lookup, since reading at them could crash the game.
    debugger.Send(kDebugObjects,
                  RequestBody().U32(3).U64(uint64_t(uintptr_t(thing))).U64(0).U64(0x5EED5EED5EED));
    ReplyReader reply = Body(debugger.Reply(), kDebugObjects);
    EXPECT_EQ(reply.U32(), 3u);
    EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(thing)));
    EXPECT_EQ(reply.U32(), 1u);
    // Only the slot that was set is sent, not the empty ones before it.
    EXPECT_EQ(reply.U32(), 1u) << "one variable";
    reply.String(); // its name
    EXPECT_EQ(reply.U32(), VALUE_REAL);
    EXPECT_EQ(reply.F64(), 33);
    for (int absent = 0; absent < 2; ++absent) {
        reply.U64();
        EXPECT_EQ(reply.U32(), 0u) << "absent";
    }
    EXPECT_EQ(reply.Left(), 0u);
}

TEST(DebuggerCallStack, TheInnermostCallComesFirstAndAZeroEnds) {
    // Each scope stays on the call stack until it goes out of scope, so they are entered here from
    // the outermost call to the innermost.
    const ScriptCallScope event("gml_Object_oThing_Step_0", 4);
    const ScriptCallScope script("gml_Script_count", 2);
    const ScriptCallScope builtin("sum");
    ScriptValue result = MakeUndefined();
    F_DebugGetCallstack(result, nullptr, nullptr, 0, nullptr);
    ASSERT_EQ(result.Kind(), VALUE_ARRAY);
    ASSERT_EQ(result.arr->rowCount, 1);
    // Three calls and the closing 0.
    ASSERT_EQ(result.arr->rows[0].length, 4);
    EXPECT_STREQ(Value_GetStringText(result.arr->rows[0].items[0]), "sum");
    // Positions count from 0 inside and from 1 in the text, so 2 becomes ":3". The builtin was
    // given none and shows its name alone.
    EXPECT_STREQ(Value_GetStringText(result.arr->rows[0].items[1]), "gml_Script_count:3");
    EXPECT_STREQ(Value_GetStringText(result.arr->rows[0].items[2]), "gml_Object_oThing_Step_0:5");
    EXPECT_EQ(result.arr->rows[0].items[3].Kind(), VALUE_REAL);
    EXPECT_EQ(result.arr->rows[0].items[3].real, 0);
    FreeValue(result);
}

TEST(DebuggerValues, EachKindWritesItsWordAndPayload) {
    Buffer_Standard buffer(16, kBufferGrow, 1);
    ScriptValue unset{};
    unset.kind = VALUE_UNSET;
    Debug_SerialiseValue(unset, &buffer);
    EXPECT_EQ(buffer.Position(), 4) << "an unset value is its kind word alone";
    ScriptValue text = MakeString("ab");
    Debug_SerialiseValue(text, &buffer);
    FreeValue(text);
    ScriptValue marked = MakeReal(3);
    // The mark shares the kind word with the kind itself. It must reach the debugger, yet not keep
    // the value from being written as a real.
    marked.kind |= kValueMarkMap;
    Debug_SerialiseValue(marked, &buffer);
    ReplyReader reply(std::string(reinterpret_cast<const char*>(buffer.Data()), size_t(buffer.Position())));
    EXPECT_EQ(reply.U32(), uint32_t(VALUE_UNSET));
    EXPECT_EQ(reply.U32(), uint32_t(VALUE_STRING));
    EXPECT_EQ(reply.String(), "ab");
    EXPECT_EQ(reply.U32(), kValueMarkMap | VALUE_REAL) << "the whole kind word";
    EXPECT_EQ(reply.F64(), 3);
}

TEST_F(DebuggerLink, TheSymbolsComeBackByteForByte) {
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugSymbols);
    // Read without Body(), because this reply has no command word: the symbols start right after
    // the magic and the size, at byte 8.
    ReplyReader reply(debugger.Reply());
    EXPECT_EQ(reply.U32(), kMagic);
    const uint32_t size = reply.U32();
    const std::vector<uint8_t> symbols = program_.DebugSymbols();
    EXPECT_EQ(size, 8 + symbols.size()) << "no command word";
    EXPECT_EQ(reply.Bytes(symbols.size()), std::string(symbols.begin(), symbols.end()));
    EXPECT_TRUE(Errors().Contains("Debug_SendTNDebug: packet size " + std::to_string(size) + "\n"));
}

TEST_F(DebuggerLink, WithoutSymbolsTheSymbolPacketIsTwelveBytes) {
    // The fixture loaded symbols with the game, so they are dropped before the request.
    Debug_FreeDebugInfo();
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugSymbols);
    // With nothing to send, a single 0 follows the magic and the size, which makes 12 bytes.
    EXPECT_EQ(debugger.Reply(), Words({kMagic, 12, 0}));
}

TEST_F(DebuggerLink, TheGameStructureSectionBySection) {
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugGameStructure);
    ReplyReader reply = Body(debugger.Reply(), kDebugGameStructure);
    EXPECT_EQ(reply.U32(), kDebugTagVersion);
    EXPECT_EQ(reply.U32(), kDebugStructureVersion);
    reply.U32(); // platform
    // The tag is a number written low byte first, so its characters come out reversed.
    std::string onWire = reply.Bytes(4);
    EXPECT_EQ(onWire, "EDOC") << "CODE with its first character in the top byte";
    ASSERT_EQ(reply.U32(), 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(reply.U32(), i);
        EXPECT_EQ(reply.String(), program_.Code(int(i)).name);
        const uint32_t n = reply.U32();
        EXPECT_EQ(n, program_.Code(int(i)).words.size() * 4);
        // The code is padded to whole words: 5 bytes would take 8. These entries are whole words
        // already, so nothing is added.
        reply.Bytes((n + 3) / 4 * 4);
    }
    EXPECT_EQ(reply.U32(), kDebugTagObjects);
    ASSERT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.U32(), 0u);
    reply.Bytes(5 * 4);
    EXPECT_EQ(reply.String(), "oThing");
    // Every event type sends a count, also when it has no events, so the type is known from its
    // position and isn't written.
    for (int type = 0; type < kEventTypeCount; ++type) {
        const uint32_t present = reply.U32();
        EXPECT_EQ(present, type == kEventCreate || type == kEventStep ? 1u : 0u) << type;
        for (uint32_t e = 0; e < present; ++e) {
            EXPECT_EQ(reply.U32(), type == kEventStep ? uint32_t(kStepEnd) : 0u)
                << "only the subtype present";
            const uint32_t code = reply.U32();
            // The addresses are the ones breakpoints and snapshots use, so the debugger can match
            // them with this table.
            EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(CodeStart(int(code)))));
            EXPECT_EQ(reply.String(), program_.Code(int(code)).name);
        }
    }
    EXPECT_EQ(reply.U32(), kDebugTagScripts);
    ASSERT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.S32(), 0);
    EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(CodeStart(0))));
    EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(CodeStart(0))));
    EXPECT_EQ(reply.String(), "count");
    EXPECT_EQ(reply.U32(), kDebugTagNames);
    const uint32_t builtins = reply.U32();
    for (uint32_t i = 0; i < builtins; ++i)
        reply.String();
    // Two lists of ids and names in a row. Their contents depend on the game's variables, so they
    // are only passed over here.
    for (int scope = 0; scope < 2; ++scope) {
        const uint32_t names = reply.U32();
        for (uint32_t i = 0; i < names; ++i) {
            reply.S32();
            reply.String();
        }
    }
    ASSERT_EQ(reply.U32(), 1u) << "the room creation code's local table";
    EXPECT_EQ(reply.String(), "gml_Room_rStart_Create");
    ASSERT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.S32(), 200000);
    EXPECT_EQ(reply.String(), "sum");
    EXPECT_EQ(reply.U32(), kDebugTagRooms);
    ASSERT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.String(), "rStart");
    EXPECT_EQ(reply.U32(), 4u);
    EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(CodeStart(4))));
    // A placed instance appears by its creation code, so 100002 is left out.
    ASSERT_EQ(reply.U32(), 1u) << "only the placed instance with creation code";
    EXPECT_EQ(reply.U32(), 5u);
    EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(CodeStart(5))));
    EXPECT_EQ(reply.String(), "<null>") << "no instance table in the symbols";
    EXPECT_EQ(reply.U32(), 100001u);
    EXPECT_EQ(reply.U32(), kDebugTagTimeLines);
    ASSERT_EQ(reply.U32(), 1u);
    EXPECT_EQ(reply.String(), "tMoves");
    ASSERT_EQ(reply.U32(), 1u);
    // A moment is its time, its code index and that code's address.
    EXPECT_EQ(reply.U32(), 7u);
    EXPECT_EQ(reply.U32(), 3u);
    EXPECT_EQ(reply.U64(), uint64_t(uintptr_t(CodeStart(3))));
    EXPECT_EQ(reply.Left(), 0u);
    EXPECT_TRUE(Errors().Contains("6 code buffers added ("));
}

// Reads the sections before the names (CODE, OBJ_, SCRT) without checking them.
void SkipToNames(ReplyReader& reply) {
    reply.Bytes(4 * 4); // VER_, the version, the platform, CODE
    // The count is read once, in the loop's first part, and each pass then consumes exactly one
    // entry. Lengths must be read even though they aren't checked, because the entries vary in
    // size.
    for (uint32_t codes = reply.U32(), i = 0; i < codes; ++i) {
        reply.U32();
        reply.String();
        const uint32_t n = reply.U32();
        reply.Bytes((n + 3) / 4 * 4);
    }
    reply.U32(); // OBJ_
    for (uint32_t objects = reply.U32(), i = 0; i < objects; ++i) {
        reply.Bytes(6 * 4);
        reply.String();
        for (int type = 0; type < kEventTypeCount; ++type)
            for (uint32_t present = reply.U32(), e = 0; e < present; ++e) {
                // Subtype, code index and the 8 bytes of the code's address.
                reply.Bytes(4 + 4 + 8);
                reply.String();
            }
    }
    reply.U32(); // SCRT
    for (uint32_t scripts = reply.U32(), i = 0; i < scripts; ++i) {
        // A script with a negative index has no two addresses, so the 16 bytes are skipped only
        // for the others. The name is there either way.
        if (reply.S32() >= 0) reply.Bytes(16);
        reply.String();
    }
}

// A debugger of a game before version 2 also gets the builtin instance variables' names and the
// texts of the string table; any debugger gets the scripts' local tables.
TEST_F(DebuggerLink, TheNamesSectionHoldsBuiltinNamesLocalTablesAndStrings) {
    // The version is lowered only until the reply has arrived. It belongs to the loaded game, and
    // putting it back straight away keeps a failed check below from leaving it changed.
    Runner_Game().header.majorVersion = 1;
    DebuggerClient debugger = Attach();
    debugger.Send(kDebugGameStructure);
    ReplyReader reply = Body(debugger.Reply(), kDebugGameStructure);
    Runner_Game().header.majorVersion = 2;
    SkipToNames(reply);
    ASSERT_EQ(reply.U32(), kDebugTagNames);
    for (uint32_t builtins = reply.U32(), i = 0; i < builtins; ++i)
        reply.String();
    const uint32_t instanceBuiltins = reply.U32();
    // Ids below the first global one belong to instances, so that id is also their number. x must
    // be among them and room_speed must not.
    ASSERT_EQ(instanceBuiltins, static_cast<uint32_t>(FirstGlobalVariableId()));
    std::vector<std::string> names;
    for (uint32_t i = 0; i < instanceBuiltins; ++i)
        names.push_back(reply.String());
    EXPECT_NE(std::find(names.begin(), names.end(), "x"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "room_speed"), names.end()) << "a global one";
    for (int scope = 0; scope < 2; ++scope)
        for (uint32_t n = reply.U32(), i = 0; i < n; ++i) {
            reply.S32();
            reply.String();
        }
    std::vector<std::string> tables;
    for (uint32_t n = reply.U32(), t = 0; t < n; ++t) {
        // Each table is flattened into one text, its name and then the id and name of each local,
        // so that a single search checks all of it.
        std::string table = reply.String() + ":";
        for (uint32_t m = reply.U32(), i = 0; i < m; ++i) {
            table += " " + std::to_string(reply.S32());
            table += " " + reply.String();
        }
        tables.push_back(table);
    }
    EXPECT_NE(std::find(tables.begin(), tables.end(), "gml_Room_rStart_Create: 200000 sum"), tables.end())
        << ::testing::PrintToString(tables);
    reply.U64(); // the string table's address
    const uint32_t strings = reply.U32();
    EXPECT_EQ(strings, Runner_Game().stringCount);
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < strings; ++i)
        texts.push_back(reply.String());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Debugged"), texts.end()) << "the game's name is a string";
    EXPECT_EQ(reply.U32(), kDebugTagRooms);
}

// Requests that break the frame or lie about their counts: refused whole with one line, no reply,
// nothing changed; the client stays unless the stream itself is broken.
TEST_F(DebuggerLink, HostileRequestsAreRefusedAndTheGameGoesOn) {
    // A real buffer, so the request that names it can fail only because its second entry is
    // missing.
    const int buffer = Buffer_Create(16, kBufferFixed, 1);
    struct Case {
        const char* what;
        std::string bytes;
        bool clientStays;
        const char* line; // in the error console
    };
    // The size word matches the bytes sent except in the first two cases. The others are whole
    // frames whose contents claim too much: 24 bytes that announce 5 containers hold only one word
    // of them. Only the size over the limit costs the client its connection.
    const std::vector<Case> cases = {
        {"size below 16", Words({kMagic, 44, 12}), true, "shorter than its header"},
        {"size over the cap", Words({kMagic, 44, 0x7FFFFFFF, 1}), false, "over the limit"},
        {"a wrong 44", Words({kMagic, 43, 16, 1}), true, "not a debugger request"},
        {"counts past the end", Words({kMagic, 44, 24, kDebugDataStructures, 5, 0}), true,
         "runs past its end"},
        {"n = 0xFFFFFFFF", Words({kMagic, 44, 20, kDebugBatch, 0xFFFFFFFF}), true, "runs past its end"},
        {"buffers past the end", Words({kMagic, 44, 24, kDebugBuffers, 2, uint32_t(buffer)}), true,
         "runs past its end"},
        {"breakpoints past the end", Words({kMagic, 44, 24, kDebugBreakpoints, 1000, 0}), true,
         "runs past its end"},
        {"a step without its kind", Words({kMagic, 44, 16, kDebugStep}), true, "runs past its end"},
        {"a string past the end", Words({kMagic, 44, 40, kDebugSetElement, 0, 0, 0, 0, 1, 1000}), true,
         "runs past its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, or a line left by an earlier one would satisfy the check.
        Errors().Clear();
        DebuggerClient debugger = Attach();
        debugger.SendRaw(c.bytes);
        EXPECT_EQ(debugger.Nothing(), "");
        EXPECT_TRUE(Errors().Contains(c.line)) << Errors().Text();
        EXPECT_FALSE(Debug_IsPaused());
        EXPECT_EQ(Debug_IsConnected(), c.clientStays);
        if (c.clientStays) {
            // A second request shows that the refused one was taken off the stream whole and the
            // next frame is found where it starts.
            debugger.Send(kDebugFrameInfo);
            EXPECT_NE(debugger.Reply(), "") << "the client still gets answers";
        }
    }
}

TEST_F(DebuggerLink, BreakpointsArmOnlyAtInstructionStartsOfLoadedCode) {
    uint8_t elsewhere[16] = {};
    DebuggerClient debugger = Attach();
    // Memory that holds no bytecode, an address 4 bytes into the script's first instruction, and a
    // number that points nowhere. Arming writes to the address, so each has to be checked against
    // the loaded code first.
    debugger.Send(kDebugBreakpoints, RequestBody()
                                         .U32(3)
                                         .U64(uint64_t(uintptr_t(elsewhere)))
                                         .U32(1)
                                         .U32(0)
                                         .U64(uint64_t(uintptr_t(CodeStart(0) + 4)))
                                         .U32(1)
                                         .U32(0)
                                         .U64(0x1234567812345678)
                                         .U32(1)
                                         .U32(0));
    debugger.Sync();
    int used = 0;
    for (int i = 0; i < kVMBreakpointCount; ++i)
        used += Debug_Breakpoints()[i].address != nullptr;
    EXPECT_EQ(used, 0);
    // The break word was not written over the foreign memory, and the script still gives 3 below.
    EXPECT_EQ(elsewhere[0], 0);
    EXPECT_TRUE(Errors().Contains("breakpoint not set"));
    EXPECT_EQ(world_.Run(0, nullptr, {}, true).real, 3);
}

TEST_F(DebuggerLink, TagsBeyondTheLimitAreDroppedWithOneWarning) {
    DebuggerClient debugger = Attach();
    // The upper bound is included, so this adds one tag too many, and the call after it adds
    // another. With a limit of 4096 that is 4098 tags, two of them dropped for one warning.
    for (int i = 0; i <= kDebugMaxTags; ++i)
        Debug_AddTag(kDebugTagUser, "tag %d", i);
    Debug_AddTag(kDebugTagUser, "one more");
    debugger.Send(kDebugStatus, RequestBody().U32(0).S32(0));
    ReplyReader reply = Body(debugger.Reply(), kDebugStatus);
    reply.U32(); // paused
    reply.U32(); // flags
    const uint32_t samples = reply.U32();
    // The samples, one word each, and one more word after them.
    reply.Bytes(samples * 4 + 4);
    reply.U32(); // memory
    reply.U64();
    // The count takes 16 bits, and the tags that were kept start with the first one added.
    EXPECT_EQ(reply.U16(), kDebugMaxTags);
    EXPECT_EQ(reply.U16(), kDebugTagUser);
    EXPECT_EQ(reply.String(), "tag 0");
    const std::string errors = Errors().Text();
    const std::string warning =
        "Tag name array exceeds max length of 4096 per frame (reduce calls to debug_event)\n";
    EXPECT_NE(errors.find(warning), std::string::npos);
    // The first and the last place of the text are the same, so it occurs once.
    EXPECT_EQ(errors.find(warning), errors.rfind(warning)) << "once";
}

TEST_F(DebuggerLink, ConsoleTextReachesTheLogAndWhatDoesNotFitIsDroppedWhole) {
    DebuggerClient debugger = Attach();
    ASSERT_EQ(Console_Settings().debuggerSink, Debug_AppendLogText) << "forwarding is on while connected";
    Console_Settings().debuggerSink("hello\n");
    // With the 6 bytes of the first text this makes kDebugLogCapacity - 1, one more than the log
    // takes. None of it may be kept, and the shorter text after it must still fit.
    Console_Settings().debuggerSink(std::string(kDebugLogCapacity - 2 - 5, 'x').c_str()); // one too many
    Console_Settings().debuggerSink("world\n");
    // The second status has an empty log, because sending the text also clears it.
    for (const char* expected : {"hello\nworld\n", ""}) {
        debugger.Send(kDebugStatus, RequestBody().U32(0).S32(0));
        ReplyReader reply = Body(debugger.Reply(), kDebugStatus);
        reply.Bytes(8);                   // paused, flags
        reply.Bytes(reply.U32() * 4 + 4); // the frame rates
        reply.Bytes(12);                  // memory
        reply.U16();                      // no tags
        EXPECT_EQ(reply.String(), expected) << "then emptied";
    }
}

// Counts the announces by the link's own lines; the datagram itself is checked once.
size_t Announces(const CapturingConsole& console) {
    size_t count = 0;
    // Searching backwards from position 0 can match only at the start of a line, so this is a test
    // for the prefix.
    for (const std::string& line : console.Lines())
        count += line.rfind("PingIP 127.0.0.1 Port:", 0) == 0;
    return count;
}

TEST_F(DebuggerLink, TheAnnounceGoesEveryHalfSecondUntilALogin) {
    // The fixture's link was opened on a port of its own choice and on the real clock. It is
    // closed so that another can be opened with both under the test's control.
    Debug_ShutdownRemoteInterface();
    FakeClock clock(1000000);
    // The announce goes to the link's own port number: a free UDP port whose TCP twin another
    // process may hold, so another is tried then.
    PosixPeer listener;
    for (int attempt = 0; attempt < 20 && Debug_Port() == 0; ++attempt) {
        // Replacing the listener gives up the last try's port. The new one holds the UDP side
        // before the link tries the same number for TCP.
        listener = PosixPeer::Datagram(0);
        CommandLine().debuggerPort = listener.Port();
        Debug_InitRemoteInterface();
        if (Debug_Port() == 0) Debug_ShutdownRemoteInterface();
    }
    ASSERT_EQ(Debug_Port(), listener.Port());
    // Drops the lines printed while the link was being opened, so that only the updates below are
    // counted.
    Output().Clear();
    // 13 updates, 0.1 s apart. The first announces at once, exactly 0.5 s is not yet enough, so
    // the next come at 0.6 s and 1.2 s.
    for (int i = 0; i <= 12; ++i) { // 1.2 s
        Debug_Update();
        clock.Advance(100000);
    }
    EXPECT_EQ(Announces(Output()), 3u) << "at once, after more than 0.5 s, and again";
    const std::string datagram = listener.ReceiveFrom().first;
    // 12 bytes of packet header, then the 8 characters of the announce.
    EXPECT_EQ(datagram.substr(12), "CVT:Ping");
    EXPECT_EQ(datagram.substr(0, 12), PacketHeader(8));
    DebuggerClient debugger = Attach();
    EXPECT_TRUE(Output().Contains("DebuggerDestroyIPSocket"));
    const size_t before = Announces(Output());
    // A whole second is well past the interval, so an announce would be due if the login had not
    // ended them.
    clock.Advance(1000000);
    Debug_Update();
    EXPECT_EQ(Announces(Output()), before) << "no announce after the login";
}

} // namespace
