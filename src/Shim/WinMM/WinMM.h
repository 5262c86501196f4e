// The command-string interface of Windows multimedia, as the CD and MP3 paths and the "MCI_command"
// builtin use it. A sink answers every command. The standard sink has no CD drive (every "cdaudio"
// command succeeds with an empty reply, and the disc is never present); it opens files through the
// drivers that are put behind their device types (the audio system puts its MP3 player behind
// "mpegvideo"), keeps each open device under its alias and hands it the commands sent to that name.
// A file of a type without a driver, and a name that no device is open under, are refused. Tests
// put a scripted sink in its place. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using MCIERROR = uint32_t;

inline constexpr MCIERROR kMciNoError = 0;
inline constexpr MCIERROR kMciUnrecognizedKeyword = 259;
inline constexpr MCIERROR kMciUnrecognizedCommand = 261;
// No device of that name is open, and no driver opens files of that type.
inline constexpr MCIERROR kMciDeviceUnavailable = 263;
inline constexpr MCIERROR kMciFileNotFound = 275;
inline constexpr MCIERROR kMciDuplicateAlias = 289;
inline constexpr MCIERROR kMciInvalidFile = 296;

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

// A device that a driver opened: it carries out every command sent to its name but "close", which
// deletes it. `words` are the command's words after the device name, quotation marks taken off.
class MciDevice {
public:
    virtual ~MciDevice() = default;
    virtual MCIERROR Command(const std::string& verb, const std::vector<std::string>& words,
                             std::string& reply) = 0;
};

// Opens the files of one device type.
class MciDriver {
public:
    virtual ~MciDriver() = default;
    // The device for the file, or the error that says why there is none.
    virtual MCIERROR Open(const std::string& path, std::unique_ptr<MciDevice>& device) = 0;
};

// Puts the driver behind the device type ("mpegvideo"; compared ignoring case) for the standard sink.
// Null takes the type's driver away and closes every device it had opened. "open" finds the type in
// its "type" word, else from the file's extension (".mp3" is "mpegvideo", ".mid" and ".midi" are
// "sequencer").
void WinMM_SetDriver(const char* type, MciDriver* driver);
// The number of devices open in the standard sink.
int32_t WinMM_OpenDevices();
