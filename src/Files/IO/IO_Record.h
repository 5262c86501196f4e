// Input recording and playback: "-record" writes the step side of every game step to the input
// file, "-playback" reads it back instead of the real devices (playback wins when both are given;
// the later option names the file). A file is a plain run of 3,034-byte frames of 17 little-endian
// fields, one per step, with no header. Main thread only.
#pragma once

#include <cstddef>

inline constexpr size_t kRecordFrameSize = 3034;

// IO_Init: opens the file the command line names (recording "w+b", playback "rb"), unbuffered; a
// file still open is closed first. Nothing opens without a name or when neither option is on.
void IO_OpenRecordFile();
// IO_Shutdown.
void IO_CloseRecordFile();
bool IO_Recording();
bool IO_PlayingBack();
// Writes the step side as one frame and flushes; nothing without a recording file.
void IO_RecordFrame();
// While playback is on: one whole frame from the file into the step side (a frame cut short by
// the end of the file is not applied). True while playback is on, read or not.
bool IO_PlaybackFrame();
// The frame layout over the step side, in both directions.
void IO_WriteFrame(unsigned char* frame);
void IO_ReadFrame(const unsigned char* frame);
