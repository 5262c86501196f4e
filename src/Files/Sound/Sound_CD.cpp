// CD audio: each operation's command strings in order and how its reply is read. Replies are never
// tested for errors: a failed command leaves the reply buffer as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/Sound/Sound_MCI.h"
#include "Shim/WinMM/WinMM.h"

namespace {
// Shared by all operations and overwritten by the next command that answers, so a reply has to be
// read before anything else is sent. It holds 19 characters and the terminator.
char g_reply[20] = {};

void Send(const char* command) {
    mciSendStringA(command, g_reply, sizeof g_reply, nullptr);
}

template <typename... Values>
void SendFormatted(const char* format, Values... values) {
    char command[256];
    std::snprintf(command, sizeof command, format, values...);
    Send(command);
}

bool ReplyIs(const char* text) {
    return std::strcmp(g_reply, text) == 0;
}

int32_t ReplyNumber() {
    return std::atoi(g_reply);
}

// The two reply characters at an offset as a number, 0 when the reply is shorter than end.
int32_t ReplyDigits(size_t offset, size_t end) {
    // The length test keeps characters left behind a shorter reply's terminator from being read as
    // digits.
    if (std::strlen(g_reply) < end) return 0;
    const char digits[3] = {g_reply[offset], g_reply[offset + 1], '\0'};
    return std::atoi(digits);
}

void OpenCd() {
    Send("open cdaudio");
}

// Asks the mode after opening; the reply stays empty without a disc.
bool ModeIs(const char* first, const char* second = nullptr) {
    OpenCd();
    if (!CD_Present()) return false;
    // Sent last, since CD_Present leaves its own answer in the shared buffer.
    Send("status cdaudio mode");
    return ReplyIs(first) || (second && ReplyIs(second));
}
} // namespace

// Closing first makes the following open start a fresh session; if nothing was open, the failed
// close is ignored.
int32_t CD_Init() {
    Send("close cdaudio");
    OpenCd();
    return 0;
}

int32_t CD_Present() {
    OpenCd();
    Send("status cdaudio media present");
    return ReplyIs("true") ? 1 : 0;
}

int32_t CD_TrackCount() {
    OpenCd();
    if (!CD_Present()) return 0;
    Send("status cdaudio number of tracks");
    return ReplyNumber();
}

int32_t CD_Playing() {
    return ModeIs("playing") ? 1 : 0;
}

// A stopped disc counts as paused too.
int32_t CD_Paused() {
    return ModeIs("paused", "stopped") ? 1 : 0;
}

int32_t CD_Track() {
    OpenCd();
    // In this format the position begins with the track number: a reply of 03:01:25:10 gives 3.
    Send("set cdaudio time format tmsf wait");
    if (!CD_Present()) return 0;
    Send("status cdaudio position");
    const char digits[3] = {g_reply[0], g_reply[1], '\0'}; // the reply is ended within its buffer
    return std::atoi(digits);
}

int32_t CD_Length() {
    OpenCd();
    Send("set cdaudio time format ms wait");
    int32_t length = 0;
    if (CD_Present()) {
        Send("status cdaudio length wait");
        length = ReplyNumber();
    }
    // Sent with or without a disc, so the device does not stay in milliseconds.
    Send("set cdaudio time format tmsf wait");
    return length;
}

int32_t CD_TrackLength(int32_t track) {
    OpenCd();
    // CD_TrackCount is 0 without a disc, so any track number is turned away here.
    if (track <= 0 || track > CD_TrackCount()) return 0;
    Send("set cdaudio time format milliseconds wait");
    int32_t length = 0;
    if (CD_Present()) {
        SendFormatted("status cdaudio length track %d", track);
        length = ReplyNumber();
    }
    Send("set cdaudio time format tmsf wait");
    return length;
}

int32_t CD_Position() {
    OpenCd();
    Send("set cdaudio time format milliseconds wait");
    int32_t position = 0;
    if (CD_Present()) {
        Send("status cdaudio position");
        position = ReplyNumber();
    }
    Send("set cdaudio time format tmsf wait");
    return position;
}

// The position reply reads tt:mm:ss:ff.
int32_t CD_TrackPosition() {
    OpenCd();
    Send("set cdaudio time format tmsf wait");
    if (!CD_Present()) return 0;
    Send("status cdaudio position");
    const int32_t minutes = ReplyDigits(3, 5);
    const int32_t seconds = ReplyDigits(6, 8);
    // With 03:01:25:10 this is (1 * 60 + 25) * 1000 = 85000; the frames are dropped, so the result
    // moves in whole seconds.
    return (minutes * 60 + seconds) * 1000;
}

int32_t CD_Play(int32_t first, int32_t last) {
    if (!CD_Present()) return 0;
    Send("set cdaudio time format tmsf wait");
    if (last < first) return 0;
    if (first <= 0) first = 1;
    // The end position is the start of the following track: 2 to 4 on a ten-track disc sends "from
    // 2 to 5". The disc's last track has none after it, so that play runs to the end.
    if (last < CD_TrackCount())
        SendFormatted("play cdaudio from %d to %d", first, last + 1);
    else
        SendFormatted("play cdaudio from %d", first);
    return 0;
}

int32_t CD_Stop() {
    if (CD_Present()) Send("stop cdaudio");
    return 0;
}

int32_t CD_Pause() {
    if (CD_Present()) Send("pause cdaudio");
    return 0;
}

int32_t CD_Resume() {
    if (CD_Present()) Send("play cdaudio");
    return 0;
}

int32_t CD_SetPosition(int32_t milliseconds) {
    if (!CD_Present()) return 0;
    Send("set cdaudio time format milliseconds wait");
    // A playing disc jumps and plays on; otherwise the position moves without starting playback.
    // The mode query inside CD_Playing leaves the time format as set above.
    SendFormatted(CD_Playing() ? "play cdaudio from %d" : "seek cdaudio to %d", milliseconds);
    Send("set cdaudio time format tmsf");
    return 0;
}

int32_t CD_SetTrackPosition(int32_t milliseconds) {
    if (!CD_Present()) return 0;
    const int32_t track = CD_Track();
    if (track <= 0) return 0;
    char position[64];
    // 125000 ms on track 3 becomes 3:2:5; what is left below a second is dropped.
    std::snprintf(position, sizeof position, "%d:%d:%d", track, milliseconds / 60000,
                  milliseconds % 60000 / 1000);
    Send("set cdaudio time format tmsf wait");
    SendFormatted(CD_Playing() ? "play cdaudio from %s" : "seek cdaudio to %s", position);
    Send("set cdaudio time format tmsf");
    return 0;
}

int32_t CD_OpenDoor() {
    OpenCd();
    Send("set cdaudio door open");
    return 0;
}

int32_t CD_CloseDoor() {
    OpenCd();
    Send("set cdaudio door closed");
    return 0;
}
