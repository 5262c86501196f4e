// Opening the Ogg data of a sound for decoding: a streamed sound's file, or the Ogg bytes of a
// compressed one through the memory callbacks.
#pragma once

#include "Files/Sound/Audio_Ogg.h"

struct OggOpenResult {
    enum Status { kOpened, kNoFile, kFileFailed, kDecoderFailed };
    Status status;
    int code; // the decoder's answer for kDecoderFailed
};

// `memory` is the data source of a compressed sound and must live as long as the decoder.
OggOpenResult Ogg_OpenSound(OggVorbis_File& decoder, const CAudioSound& sound, OggMemorySource& memory);
