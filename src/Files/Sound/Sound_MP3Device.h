// The MP3 player behind the multimedia command strings' "mpegvideo" type: every file it opens is a
// stream on the mixer (Sound_MP3Stream) that a thread of its own keeps fed, whatever the frame rate.
// The commands it knows: play [repeat], pause, resume, stop, seek to start|end|<ms>, set time format
// milliseconds|ms, set seek exactly on|off, setaudio volume to <0-1000>, and status mode|length|
// position|volume|ready, times in milliseconds.
#pragma once

#include <memory>
#include <string>

#include "Shim/WinMM/WinMM.h"

// An MP3 device for the file (its name with '\' read as '/'), or why there is none: no such file,
// or no MP3 in it (or no mixer context to play it in).
MCIERROR MP3_OpenDevice(const std::string& path, std::unique_ptr<MciDevice>& device);

// Puts the player behind "mpegvideo"; taking it away closes every file it has open.
void MP3_InstallDriver();
void MP3_RemoveDriver();
