#include "Shim/WinMM/WinMM.h"

#include <algorithm>
#include <cstring>

namespace {
// Commands that address an MP3 file: its opening (as an "mpegvideo" device) and its alias.
bool NamesMp3Device(const char* command) {
    return std::strstr(command, "mpegvideo") || std::strstr(command, "MediaFile");
}

MCIERROR StandardSink(const char* command, std::string& reply) {
    reply.clear();
    if (std::strcmp(command, "status cdaudio media present") == 0) {
        reply = "false";
        return kMciNoError;
    }
    return NamesMp3Device(command) ? kMciDeviceUnavailable : kMciNoError;
}

MciSink g_sink = StandardSink;

void CopyCut(const std::string& text, char* out, uint32_t size) {
    if (!out || size == 0) return;
    const size_t length = std::min<size_t>(text.size(), size - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}
} // namespace

MCIERROR mciSendStringA(const char* command, char* reply, uint32_t replySize, void*) {
    std::string answer;
    const MCIERROR error = g_sink(command ? command : "", answer);
    if (error == kMciNoError) CopyCut(answer, reply, replySize); // a failure leaves the reply as it was
    return error;
}

bool mciGetErrorStringA(MCIERROR error, char* text, uint32_t size) {
    if (error != kMciDeviceUnavailable) {
        CopyCut("", text, size);
        return false;
    }
    CopyCut("No multimedia device of that name is available.", text, size);
    return true;
}

void WinMM_SetSink(MciSink sink) {
    g_sink = sink ? sink : StandardSink;
}
