// The link's state and life: the server, login and departure, pause and step, the announce, the
// frame update and the poll thread.
#include "Files/Debug/Debug_Link.h"

#include <chrono>
#include <thread>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Evaluate.h"
#include "Files/Debug/Debug_Overlay.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Debug/Profiler.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/IO_State.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Thread.h"
#include "Files/Support/Support_Timing.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/CommandLine.h"
#include "Win32/PumpMessages.h"

namespace {
constexpr char kAnnounceText[] = "CVT:Ping";
constexpr std::chrono::milliseconds kPollThreadSleep{16};
constexpr std::chrono::milliseconds kPausedPollWait{1}; // between polls while held: no spinning
constexpr int64_t kCodePollInterval = 16000;            // microseconds between polls from running code

// The link's whole state, reached through Link(). A null server means that the link is off.
// Shutdown replaces the object with a fresh one, so a new field needs a default that means "not in
// use".
struct DebugLinkState {
    MemPtr<tnServer> server;
    bool connected = false;
    bool quitRequested = false;
    int64_t lastPoll = 0;
    bool announceActive = false;
    int announceSlot = -1;
    int announcePort = 0;
    int64_t lastAnnounce = 0;
    int32_t picked = -1;
    bool buttonHeld = false;
    MemPtr<Thread> pollThread;
    bool hooksInstalled = false; // the server's and the interpreter's hooks are the link's
    bool serving = false;        // inside a poll or a hold: code that a request runs polls no further
};

DebugLinkState& Link() {
    static DebugLinkState state;
    return state;
}

// Marks the link as serving for the life of the scope.
class ServingScope {
public:
    // Keeps the earlier value so that scopes nest: when a hold inside a poll ends, the poll still
    // counts as serving.
    ServingScope() : previous_(Link().serving) { Link().serving = true; }
    ~ServingScope() { Link().serving = previous_; }
    ServingScope(const ServingScope&) = delete;
    ServingScope& operator=(const ServingScope&) = delete;

private:
    bool previous_;
};

// One poll, with the breakpoints out of the code while requests are handled and put back
// afterwards. The time is stamped before the server runs, so the interval counts from the start of
// a poll.
void ProcessServer() {
    DebugLinkState& link = Link();
    if (!link.server) return;
    const ServingScope serving;
    link.lastPoll = Timing_Time();
    Debug_DisarmBreakpoints(); // requests read and set code words
    link.server->Process();
    Debug_ArmBreakpoints();
}

// Acts only on the change from released to held, so a button kept down over many polls picks once.
// A press that hits no instance leaves -1.
void PickInstance() {
    DebugLinkState& link = Link();
    const IOMouseDevice& mouse = IO_InputState().pendingMouse;
    const bool held = mouse.held[0] != 0;
    const bool pressed = held && !link.buttonHeld;
    link.buttonHeld = held;
    if (!pressed) return;
    link.picked = -1;
    int x = 0;
    int y = 0;
    GR_Window_ToRoomCoords(mouse.x, mouse.y, x, y);
    // Returning true goes on to the next instance and false stops, so the first hit in the run's
    // order is picked.
    Run_ForEachActiveInstance([&](CInstance* instance) {
        if (!instance->CollisionPoint(static_cast<float>(x), static_cast<float>(y), true)) return true;
        link.picked = instance->id;
        return false;
    });
}

void OpenAnnounce(int port) {
    DebugLinkState& link = Link();
    const int slot = Network_AllocSlot();
    if (slot < 0) return;
    tnSocket* socket = MemNew<tnSocket>(kSocketUdp);
    socket->slot = slot;
    // The slot gets the socket before Create, so a failure is undone by destroying the slot. The
    // link then works without an announce.
    Network_Slot(slot)->socket = socket;
    if (socket->Create() != 0) {
        Network_Destroy(slot);
        return;
    }
    link.announceSlot = slot;
    link.announcePort = port;
    link.announceActive = true;
    // The wait must exceed the interval: 500,001 microseconds have passed at the first check, so
    // it sends.
    link.lastAnnounce = Timing_Time() - kDebugAnnounceInterval - 1; // the first goes at once
}

// Polls before it looks at the stop request, so a started thread serves at least once and a stop
// waits for at most one sleep and one poll.
int32_t PollThreadMain(Thread* thread) {
    for (;;) {
        if (Link().server) Link().server->Process();
        if (thread->StopRequested()) return 0;
        std::this_thread::sleep_for(kPollThreadSleep);
    }
}

void InstallHooks() {
    Link().hooksInstalled = true;
    NetworkDebugHooks& hooks = Network_DebugHooks();
    hooks.processDebugPacket = ProcessDebugPacket;
    hooks.destroyAnnounceSocket = DebuggerDestroyIPSocket;
    hooks.setConnected = Debug_SetConnected;
    hooks.setPaused = Debug_SetPaused;
    hooks.clearWatches = Debug_ClearWatches;
    VMDebuggerServices& services = VM_DebuggerServices();
    services.gameRunning = [] { return !Debug_IsPaused(); };
    services.lastPollTime = [] { return Link().lastPoll; };
    services.update = Debug_Update;
    services.serveFromCode = Debug_ServeFromCode;
    services.waitWhilePaused = Debug_WaitWhilePaused;
    services.evaluateCondition = Debug_EvaluateCondition;
    // Evaluated once, here, so the game header must be loaded before the link is opened.
    services.versionTwoGame = Debug_VersionTwo();
}
} // namespace

void Debug_InitRemoteInterface() {
    const int port = CommandLine().debuggerPort;
    if (port < 0 || Link().server) return;
    Network_InitWinsock();
    // Kept local until it listens: a failed start leaves the link without server, hooks or
    // announce.
    MemPtr<tnServer> server = MakeMem<tnServer>(false);
    if (server->Start(kSocketTcp, port, 1, true) != 0) {
        OutputConsole->Output("Debugger: cannot listen on 127.0.0.1 port %d\n", port);
        return;
    }
    Link().server = std::move(server);
    InstallHooks();
    OutputConsole->Output("Debugger listening on 127.0.0.1 port %d\n", Debug_Port());
    OpenAnnounce(Debug_Port());
}

// The order matters. The poll thread uses the server and is joined first; the departure then
// clears breakpoints and resumes the game while the link's state still exists; only after that is
// the state replaced, which destroys the server.
void Debug_ShutdownRemoteInterface() {
    Debug_StopPollThread();
    DebuggerDestroyIPSocket();
    if (Link().connected) Debug_Departure();
    if (Link().hooksInstalled) {
        Network_DebugHooks() = NetworkDebugHooks{};
        VM_DebuggerServices() = VMDebuggerServices{};
    }
    Link() = DebugLinkState{};
    Debug_ClearTags();
    Debug_FreeSpareInstance();
}

void Debug_Update() {
    const ProfilerScope phase(kProfileEngine, kPhaseTickDebugger);
    DebugLinkState& link = Link();
    if (!link.server) return;
    ProcessServer();
    if (link.announceActive) Debug_PingIP();
    if (Debug_IsPaused()) {
        PickInstance();
    } else {
        DebugFrameRates& rates = Debug_FrameRates();
        const float fps = DebugOverlay_Statistics().frameFps;
        if (Debug_VersionTwo()) {
            // Version 2 keeps single samples and drops those past 128 until the count is reset;
            // older games keep a total and a count, enough for an average. Frames spent paused are
            // not counted.
            if (rates.sampleCount < kDebugMaxFpsSamples) rates.samples[rates.sampleCount++] = fps;
        } else {
            rates.total += fps;
            ++rates.count;
        }
    }
    // Waits for the client to leave, so a debugger that asked for the quit is still served until
    // it disconnects.
    if (link.quitRequested && !link.connected) {
        OutputConsole->Output("Killing debug server\n");
        link.quitRequested = false;
        link.server.reset();
    }
}

void Debug_ServeFromCode() {
    DebugLinkState& link = Link();
    if (!link.server || link.serving) return;
    // At 10,000 microseconds since the last poll this is skipped, at 16,000 it polls. A pause is
    // checked either way.
    if (Timing_Time() - link.lastPoll >= kCodePollInterval) {
        ProcessServer();
        if (link.announceActive) Debug_PingIP();
    }
    if (!Debug_IsPaused() || !link.connected) return;
    // The hold processes requests without disarming anything itself, so the breakpoints are taken
    // out around the whole of it.
    Debug_DisarmBreakpoints();
    Debug_WaitWhilePaused();
    Debug_ArmBreakpoints();
}

int Debug_Port() {
    return Link().server ? Link().server->Port() : 0;
}

bool Debug_IsConnected() {
    return Link().connected;
}

bool Debug_IsPaused() {
    return Run_State().heldByDebugger;
}

void Debug_SetConnected(bool connected) {
    Link().connected = connected;
    OutputConsole->Output(connected ? "Debugger connected\n" : "Debugger disconnected\n");
    Console_Settings().debuggerSink = connected ? Debug_AppendLogText : nullptr;
    VM_Settings().debuggerAttached = connected;
    // The rest undoes what a debugger may have changed, and so runs only on a disconnect.
    if (connected) return;
    Run_State().timingWait = true;
    Profiler().SetEnabled(false);
}

void Debug_SetPaused(bool paused) {
    Profiler().SetPaused(paused);
    Run_State().heldByDebugger = paused;
    // A pause or a resume cancels any step in progress. The state is assigned in place, so a hold
    // that keeps a reference to it sees the reset.
    VM_StepState() = VMStepState{};
    if (!paused) GR_Window_Show();
}

// Breakpoints go first, so that the resumed game does not stop at one with nobody left to resume
// it.
void Debug_Departure() {
    Debug_ClearWatches();
    Debug_SetPaused(false);
    Debug_SetConnected(false);
}

void Debug_RequestQuit() {
    OutputConsole->Output("Got Debugger quit command\n");
    Link().quitRequested = true;
    PostQuitMessage(0); // the runner ends as when its window is closed
}

// Loops until a request handled by the server changes the step mode or the held flag. The mode is
// cleared on entry so that an old step does not end the hold at once, and the flag is set here
// because a breakpoint or an error arrives without it.
bool Debug_WaitWhilePaused() {
    DebugLinkState& link = Link();
    const ServingScope serving;
    VMStepState& step = VM_StepState();
    step.mode = kStepNone;
    Run_State().heldByDebugger = true;
    for (;;) {
        PickInstance();
        PumpMessages();
        if (link.server) {
            link.lastPoll = Timing_Time();
            link.server->Process();
        }
        // Tested before the held flag: Debug_Step clears that flag as well, so the other order
        // would report a step as a plain resume.
        if (step.mode != kStepNone) return true;
        const RunState& state = Run_State();
        if (!state.heldByDebugger || state.quitReceived || !link.server || !link.connected) return false;
        std::this_thread::sleep_for(kPausedPollWait);
    }
}

void Debug_Step(int32_t kind) {
    // A kind outside the range becomes a step into, which keeps the cast below within the enum.
    if (kind < kStepInto || kind > kStepOut) kind = kStepInto;
    Run_State().heldByDebugger = false;
    Debug_BeginStep(static_cast<VMStepMode>(kind));
}

// The profiler is paused even when no thread is started, and Debug_StopPollThread undoes that in
// either case, so the two calls belong in pairs.
void Debug_StartPollThread() {
    Profiler().SetPaused(true);
    DebugLinkState& link = Link();
    if (!link.connected || !link.server || link.pollThread) return;
    link.pollThread = MakeMem<Thread>();
    // A thread that did not start is dropped, so a non-null pointer means there is one to join.
    if (!link.pollThread->Start(PollThreadMain, nullptr)) link.pollThread.reset();
}

void Debug_StopPollThread() {
    Profiler().SetPaused(false);
    DebugLinkState& link = Link();
    if (!link.pollThread) return;
    link.pollThread->RequestStop();
    link.pollThread->Join();
    link.pollThread.reset();
}

int32_t Debug_PickedInstance() {
    return Link().picked;
}

void Debug_PingIP() {
    DebugLinkState& link = Link();
    const int64_t now = Timing_Time();
    if (now - link.lastAnnounce <= kDebugAnnounceInterval) return;
    // Stamped before sending, so a failed send is not retried until the next interval.
    link.lastAnnounce = now;
    OutputConsole->Output("PingIP %s Port:%d\n", kDebugAnnounceTarget, link.announcePort);
    tnSocket* socket =
        Network_UsedSlot(link.announceSlot) ? Network_Slot(link.announceSlot)->socket : nullptr;
    if (!socket) return;
    // The size leaves out the terminator: 8 bytes are sent.
    const int sent =
        socket->SendTo(kDebugAnnounceTarget, link.announcePort,
                       reinterpret_cast<const uint8_t*>(kAnnounceText), sizeof kAnnounceText - 1, true);
    ErrorConsole->Output("---sent= %d\n", sent);
}

// May be called repeatedly: the slot is set to -1 after it is destroyed, and later calls return
// early.
void DebuggerDestroyIPSocket() {
    DebugLinkState& link = Link();
    link.announceActive = false;
    if (link.announceSlot < 0) return;
    OutputConsole->Output("DebuggerDestroyIPSocket %d\n", link.announceSlot);
    Network_Destroy(link.announceSlot);
    link.announceSlot = -1;
}
