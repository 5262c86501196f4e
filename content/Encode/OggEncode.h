// Ogg Vorbis files through libvorbisenc (VBR at a given quality), and back through libvorbis's own
// decoder. The same samples, serial and comment give the same bytes on every build. Only programs
// that link no runner code use this: libvorbis shares its names with the runner's decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OggFormat {
    int channels = 1;
    long rate = 44100;
    float quality = 0.4f;
    uint32_t serial = 0;
    std::string comment; // none when empty
};

// `samples` holds the channels interleaved, -1 to 1.
std::vector<uint8_t> Ogg_Encode(const std::vector<float>& samples, const OggFormat& format);
// The samples of an Ogg file, channels interleaved.
std::vector<float> Ogg_Decode(const std::vector<uint8_t>& ogg, int channels);
