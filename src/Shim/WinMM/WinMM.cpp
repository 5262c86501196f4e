/*
 * Passes MCI command strings to the installed sink and copies its answer into the caller's
 * fixed-size buffer. Sending and WinMM_SetSink share one sink pointer, which is never null, so
 * commands work before any sink is set.
 */
#include "Shim/WinMM/WinMM.h"

#include <algorithm>
#include <cstring>

#include "Shim/WinMM/WinMM_Devices.h"

namespace {
MciSink g_sink = WinMM_StandardSink;

struct ErrorText {
    MCIERROR code;
    const char* text;
};

constexpr ErrorText kErrorTexts[] = {
    {kMciUnrecognizedKeyword, "The command holds a word that the device does not know."},
    {kMciUnrecognizedCommand, "The device does not know the command."},
    {kMciDeviceUnavailable, "No multimedia device of that name is available."},
    {kMciFileNotFound, "The file cannot be found."},
    {kMciDuplicateAlias, "The alias is in use by another open device."},
    {kMciInvalidFile, "The file cannot be played by this device."},
};

// Writes nothing without a buffer or with size 0, which also keeps size - 1 from wrapping round.
// "false" into a buffer of 4 becomes "fal" and the ending 0.
void CopyCut(const std::string& text, char* out, uint32_t size) {
    if (!out || size == 0) return;
    const size_t length = std::min<size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}
} // namespace

MCIERROR mciSendStringA(const char* command, char* reply, uint32_t replySize, void*) {
    std::string answer;
    // A null command reaches the sink as an empty string, so sinks need no null test.
    const MCIERROR error = g_sink(command ? command : "", answer);
    if (error == kMciNoError) CopyCut(answer, reply, replySize); // a failure leaves the reply as it was
    return error;
}

bool mciGetErrorStringA(MCIERROR error, char* text, uint32_t size) {
    for (const ErrorText& entry : kErrorTexts) {
        if (entry.code != error) continue;
        CopyCut(entry.text, text, size);
        return true;
    }
    CopyCut("", text, size);
    return false;
}

void WinMM_SetSink(MciSink sink) {
    g_sink = sink ? sink : WinMM_StandardSink;
}
