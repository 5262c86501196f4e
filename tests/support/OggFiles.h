// The Ogg Vorbis fixtures that the build encodes (tests/fixtures/MakeOggFixtures.cpp), and their
// samples as the runner's decoder makes them, for tests to predict what a stream plays.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

// "mono22050.ogg" (1 s), "stereo44100.ogg" (3 s), "stereo44100_2s.ogg", "stereo44100_1500ms.ogg",
// "short.ogg" (0.05 s mono 22050 Hz), "long_stereo44100.ogg" (20 s), "empty.ogg" (headers, no
// samples), "damaged.ogg" (no decoder accepts its header).
std::string OggFixturePath(const char* name);
std::vector<uint8_t> OggFixtureBytes(const char* name);

struct DecodedOgg {
    int32_t channels = 0;
    int32_t rate = 0;
    int64_t frames = 0;           // the length its last page declares
    std::vector<int16_t> samples; // interleaved
};
// A whole Ogg file decoded with Tremor; channels 0 when it cannot be opened.
DecodedOgg DecodeOggFile(const std::string& path);
DecodedOgg DecodeOggFixture(const char* name);

} // namespace tarn::test
