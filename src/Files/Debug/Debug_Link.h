// The remote-debugger link: a debugger program attaches over TCP to a socket server opened with the
// debug flag, logs in with the runner handshake, then pauses, resumes and steps the game, sets
// breakpoints and reads the game's state. The link is a remote control of the process, so it exists
// only when "-debugger port" asks for it, listens on 127.0.0.1 only and takes one client; without
// the option nothing is opened and every call here does nothing. Status lines go to the output
// console. Main thread only, but for the poll thread that serves the link while a modal dialog
// blocks the main thread.
#pragma once

#include <cstdint>

class IBuffer;
class tnServer;
class tnSocket;

// The announce datagram goes to this address on the link's port until a debugger logs in.
inline constexpr char kDebugAnnounceTarget[] = "127.0.0.1";
inline constexpr int64_t kDebugAnnounceInterval = 500000; // microseconds
inline constexpr int kDebugMaxTags = 4096;
inline constexpr int kDebugLogCapacity = 32768; // holds at most kDebugLogCapacity - 2 characters
inline constexpr int kDebugMaxFpsSamples = 128;

enum DebugTagKind : uint16_t {
    kDebugTagUser = 1,
    kDebugTagGame = 2,
    kDebugTagGraphics = 4,
};

// Opens the link's server on CommandLine().debuggerPort (a start-up step), installs the hooks of
// the socket server and the interpreter, and starts the announce. Logs the port it listens on.
void Debug_InitRemoteInterface();
// Closes the server and the announce and forgets the link (engine shutdown, tests).
void Debug_ShutdownRemoteInterface();

// Once per frame (and from the interpreter's poll): serves the server, announces, picks, counts
// the frame rate, and takes the server down after a quit once the debugger has gone.
void Debug_Update();
// From running code, every 4,096th branch (a loop that never returns holds the frame's update
// back): polls the server every 16 ms and announces, then holds a pause that the debugger asked
// for there until it resumes, steps or the runner quits. Nothing while the link itself is serving.
void Debug_ServeFromCode();
// The port the server listens on; 0 without a server.
int Debug_Port();
bool Debug_IsConnected();
bool Debug_IsPaused();
void Debug_SetConnected(bool connected);
void Debug_SetPaused(bool paused);
// The debugger's quit: logged, and the runner quits as when its window is closed; the server goes
// at the first update after the debugger has.
void Debug_RequestQuit();
// A debugger client's departure: breakpoints cleared, the game resumed, the link disconnected.
void Debug_Departure();

// One request of a debugger client (the server's OnData): checked, dispatched, answered.
void ProcessDebugPacket(tnSocket* client, IBuffer* reply, const uint8_t* data, int size);

// Holds the game at a breakpoint or an error: serves the link until the debugger resumes (0), asks
// for a step (1), or the runner quits (0).
bool Debug_WaitWhilePaused();
// Starts a step of the kind (into 0, over 1, out 2) from where the interpreter is, and resumes.
void Debug_Step(int32_t kind);

// Serving the link from a thread every 16 ms while a modal dialog blocks the main thread, only
// while a debugger is connected. Stop joins the thread before it returns.
void Debug_StartPollThread();
void Debug_StopPollThread();

// A tag for the next status reply (games of version 2 with debugging on): formatted into 512
// characters at most.
void Debug_AddTag(uint16_t kind, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Console text for the next status reply; text that does not fit is dropped whole.
void Debug_AppendLogText(const char* text);
// The log as a string into a reply, then emptied ("" without a log).
void Debug_WriteLogText(IBuffer* buffer);
// The id of the instance picked with the mouse while paused; -1 none.
int32_t Debug_PickedInstance();
// The announce: a datagram every half second while it is active; its end at a debugger's login.
void Debug_PingIP();
void DebuggerDestroyIPSocket();

// What the status reply reads and resets: the frame-rate samples (version 2) or their total and
// count, and the tags.
struct DebugTag {
    uint16_t kind;
    char* text; // a memory-manager block
};
struct DebugFrameRates {
    float samples[kDebugMaxFpsSamples];
    int sampleCount = 0;
    float total = 0;
    int count = 0;
};
DebugFrameRates& Debug_FrameRates();
// The tags held (and their number); Debug_ClearTags frees them and the overflow warning.
const DebugTag* Debug_Tags(int& count);
void Debug_ClearTags();
// The game data is of version 2 or later.
bool Debug_VersionTwo();
// The bytes of the link's own buffers (the server's datagram capacity, the reply buffer, the log).
int64_t Debug_OwnBufferBytes(const IBuffer* reply);
