/*
 * Builds fixture paths, decodes a whole file with one read, and measures how far two runs of
 * samples lie apart.
 */
#include "support/Mp3Files.h"

#include <algorithm>
#include <cmath>

#include "Files/Sound/Sound_MP3Decoder.h"

namespace tarn::test {

std::string Mp3FixturePath(const char* name) {
    return std::string(TARN_TEST_MP3_DIR) + "/" + name;
}

std::vector<int16_t> DecodeMp3File(const std::string& path) {
    Mp3Decoder decoder;
    if (decoder.Open(path) != Mp3Decoder::OpenResult::kOpened) return {};
    std::vector<int16_t> samples(static_cast<size_t>(decoder.Length()) * decoder.Channels());
    const int32_t frames = decoder.Read(samples.data(), static_cast<int32_t>(decoder.Length()));
    // Keeps what Read reported, not what Length announced: 1000 stereo frames leave 2000 values.
    samples.resize(static_cast<size_t>(frames) * decoder.Channels());
    return samples;
}

double RmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    const size_t count = std::min(a.size(), b.size());
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i) {
        const double difference = double(a[i]) - double(b[i]);
        sum += difference * difference;
    }
    // With an empty run on either side the result is 0, the same as for identical runs.
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

} // namespace tarn::test
