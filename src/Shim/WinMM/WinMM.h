// The command-string interface of Windows multimedia, as the CD and MP3 paths use it. This machine
// has neither a CD drive nor an MP3 player behind it: a sink answers every command. The standard
// sink says there is no disc, refuses every MP3 command with an error, and gives an empty reply to
// anything else. Tests put a scripted sink in its place.
#pragma once

#include <cstdint>
#include <string>

using MCIERROR = uint32_t;

inline constexpr MCIERROR kMciNoError = 0;
// The error the standard sink gives every MP3 command.
inline constexpr MCIERROR kMciDeviceUnavailable = 263;

// Sends the command; on success the reply is copied into `reply` (cut to replySize - 1 characters
// and ended with a 0) when a reply buffer is given, on failure it is left as it was. No
// notification window is supported.
MCIERROR mciSendStringA(const char* command, char* reply, uint32_t replySize, void* callbackWindow);
// The text of an error code into `text` (cut to fit); false for a code without a text.
bool mciGetErrorStringA(MCIERROR error, char* text, uint32_t size);

// What answers the commands: the reply text and the error code.
using MciSink = MCIERROR (*)(const char* command, std::string& reply);
// Null restores the standard sink.
void WinMM_SetSink(MciSink sink);
