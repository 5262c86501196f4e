// MP3 music: the file opened under a numbered alias, played, asked for its mode, faded and closed.
// Each failed command is logged with the error's text and the commands after it are still sent. The
// files play through the MP3 player that MP3_Init puts behind the "mpegvideo" type.
#include <strings.h>

#include <cstdio>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Sound/Sound_MCI.h"
#include "Files/Sound/Sound_MP3Device.h"
#include "Shim/WinMM/WinMM.h"
#include "Win32/SavePrePend.h"

namespace {
int32_t g_alias = 0;

std::string ErrorText(MCIERROR error) {
    char text[1024];
    mciGetErrorStringA(error, text, sizeof text);
    return text;
}

// Sends the command without a reply; the error text of a failure, else none.
template <typename... Values>
bool Send(std::string& error, const char* format, Values... values) {
    char command[2048];
    std::snprintf(command, sizeof command, format, values...);
    const MCIERROR code = mciSendStringA(command, nullptr, 0, nullptr);
    if (code == kMciNoError) return true;
    error = ErrorText(code);
    return false;
}

bool IsMode(const std::string& mode, const char* name) {
    return strcasecmp(mode.c_str(), name) == 0;
}

bool IsActiveMode(const std::string& mode) {
    return IsMode(mode, "playing") || IsMode(mode, "paused");
}

// The alias's mode, "" when it cannot be asked (logged).
std::string Mode() {
    char command[64];
    std::snprintf(command, sizeof command, "status MediaFile%d mode", g_alias);
    char reply[1024] = {};
    if (const MCIERROR code = mciSendStringA(command, reply, sizeof reply, nullptr)) {
        ErrorConsole->Output("error getting mp3 status - %s\n", ErrorText(code).c_str());
        return "";
    }
    return reply;
}

std::string FullPath(const char* fileName) {
    if (fileName[0] == '\\' || fileName[0] == '/') return fileName;
    return GetGameFileDirectory() + fileName;
}
} // namespace

void MP3_Play(const char* fileName, bool loop, float volume) {
    const std::string path = FullPath(fileName ? fileName : "");
    ++g_alias;
    std::string error;
    // A quotation mark would end the quoted name and let the rest of the name pass as commands.
    if (path.find('"') != std::string::npos) {
        ErrorConsole->Output("error opening mp3 file %s - %s\n", path.c_str(),
                             "the file name holds a quotation mark");
        return;
    }
    if (!Send(error, "open \"%s\" type mpegvideo alias MediaFile%d", path.c_str(), g_alias))
        ErrorConsole->Output("error opening mp3 file %s - %s\n", path.c_str(), error.c_str());
    if (!Send(error, "set MediaFile%d time format milliseconds", g_alias))
        ErrorConsole->Output("error opening set file time format for %s - %s\n", path.c_str(), error.c_str());
    if (!Send(error, "set MediaFile%d seek exactly on", g_alias))
        ErrorConsole->Output("error opening set file seek exactly for %s - %s\n", path.c_str(),
                             error.c_str());
    if (!Send(error, loop ? "play MediaFile%d repeat" : "play MediaFile%d", g_alias))
        ErrorConsole->Output("error playing file for %s - %s\n", path.c_str(), error.c_str());
    MP3_SetVolume(volume);
}

// A file that has played to its end on its own is closed too: left open, every such file would keep
// its player (decoder, mixer source and thread) until the program ends.
void MP3_Stop() {
    if (g_alias == 0) return;
    const std::string mode = Mode();
    const bool active = IsActiveMode(mode);
    if (!active && !IsMode(mode, "stopped")) return;
    std::string error;
    if (active && !Send(error, "seek MediaFile%d to start", g_alias))
        ErrorConsole->Output("error stopping mp3 file seeking - %s\n", error.c_str());
    if (active && !Send(error, "stop MediaFile%d", g_alias))
        ErrorConsole->Output("error stopping mp3 - %s\n", error.c_str());
    if (!Send(error, "close MediaFile%d", g_alias))
        ErrorConsole->Output("error closing mp3 - %s\n", error.c_str());
    g_alias = 0;
}

void MP3_SetVolume(float volume) {
    if (g_alias == 0) return;
    const int32_t level = static_cast<int32_t>(volume * 1000.0f);
    std::string error;
    if (!Send(error, "setaudio MediaFile%d volume to %d", g_alias, level))
        ErrorConsole->Output("error setting mp3 volume to %g(%d) - %s\n", static_cast<double>(volume), level,
                             error.c_str());
}

bool MP3_IsPlaying() {
    return IsMode(Mode(), "playing");
}

bool MP3_IsActive() {
    return IsActiveMode(Mode());
}

void MP3_Init() {
    MP3_InstallDriver();
}

void MP3_Tick() {}

void MP3_Quit() {
    MP3_Stop();
    MP3_RemoveDriver();
}

int32_t MP3_CurrentAlias() {
    return g_alias;
}
