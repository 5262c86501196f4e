#include "support/GoldenFrame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/ImageFiles.h"
#include "support/OffscreenDevice.h"

namespace tarn::test {
namespace {

std::string DiffFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

void ExpectMatchesGolden(const std::string& goldenFolder, const std::string& name, int width, int height,
                         const std::vector<uint32_t>& frame) {
    const std::string goldenPath = goldenFolder + "/" + name + ".png";
    const std::string actualPath = DiffFolder() + "/" + name + "_actual.png";
    int goldenWidth = 0, goldenHeight = 0;
    const std::vector<uint32_t> golden = DecodeImageFile(goldenPath, goldenWidth, goldenHeight);
    if (goldenWidth != width || goldenHeight != height || frame.size() != golden.size()) {
        WriteFile(actualPath, WritePngPixels(width, height, frame));
        ADD_FAILURE() << "no golden frame of this size at " << goldenPath;
        return;
    }
    std::vector<uint32_t> diff(golden.size(), 0xFF000000u);
    int differing = 0;
    for (size_t i = 0; i < golden.size(); ++i)
        if (!PixelNear(frame[i], golden[i], 1)) {
            diff[i] = 0xFFFF00FFu;
            ++differing;
        }
    if (!differing) return;
    const std::string diffPath = DiffFolder() + "/" + name + "_diff.png";
    WriteFile(diffPath, WritePngPixels(width, height, diff));
    WriteFile(actualPath, WritePngPixels(width, height, frame));
    ADD_FAILURE() << differing << " pixels differ; the difference is in " << diffPath;
}

} // namespace tarn::test
