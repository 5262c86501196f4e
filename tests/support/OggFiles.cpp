/*
 * Finds the encoded fixtures in the directory that the build defines and decodes them with Tremor
 * into interleaved 16-bit samples.
 */
#include "support/OggFiles.h"

#include <tremor/ivorbisfile.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tarn::test {

std::string OggFixturePath(const char* name) {
    return std::string(TARN_TEST_OGG_DIR) + "/" + name;
}

std::vector<uint8_t> OggFixtureBytes(const char* name) {
    std::ifstream file(OggFixturePath(name), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

DecodedOgg DecodeOggFile(const std::string& path) {
    DecodedOgg decoded;
    FILE* stdioFile = std::fopen(path.c_str(), "rb");
    if (!stdioFile) return decoded;
    OggVorbis_File file{};
    if (ov_open(stdioFile, &file, nullptr, 0) < 0) {
        // A failed ov_open leaves the stdio file with the caller. After a successful one ov_clear
        // closes it, so it must not be closed again.
        std::fclose(stdioFile);
        return decoded;
    }
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.rate = static_cast<int32_t>(info->rate);
    decoded.frames = ov_pcm_total(&file, -1);
    char block[4096];
    int stream = 0;
    // Zero marks the end and a negative value an error; both stop the loop and keep the samples
    // decoded so far.
    for (long read; (read = ov_read(&file, block, sizeof block, &stream)) > 0;) {
        const size_t at = decoded.samples.size();
        // ov_read counts bytes: 4096 of them are 2048 samples, or 1024 stereo frames.
        decoded.samples.resize(at + static_cast<size_t>(read) / 2);
        std::memcpy(decoded.samples.data() + at, block, static_cast<size_t>(read));
    }
    ov_clear(&file);
    return decoded;
}

DecodedOgg DecodeOggFixture(const char* name) {
    return DecodeOggFile(OggFixturePath(name));
}

} // namespace tarn::test
