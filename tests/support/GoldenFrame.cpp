/*
 * Compares a frame with a stored PNG pixel by pixel, or replaces the PNG when rewriting is
 * switched on. A size mismatch ends the comparison early with only the actual frame written, while
 * differing pixels also yield a picture of where they are. Failures are reported without stopping
 * the calling test.
 */
#include "support/GoldenFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "support/ImageFiles.h"
#include "support/OffscreenDevice.h"

namespace tarn::test {
namespace {

std::string DiffFolder() {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return folder && *folder ? folder : "/tmp";
}

// Whether the whole file was written.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failure in the last bytes shows in the stream state only
    // after this.
    out.close();
    return static_cast<bool>(out);
}

bool Rewriting() {
    const char* rewrite = std::getenv("TARN_REWRITE_GOLDEN");
    return rewrite && std::string(rewrite) == "1";
}

} // namespace

void ExpectMatchesGolden(const std::string& goldenFolder, const std::string& name, int width, int height,
                         const std::vector<uint32_t>& frame, int tolerance) {
    const std::string goldenPath = goldenFolder + "/" + name + ".png";
    const std::string actualPath = DiffFolder() + "/" + name + "_actual.png";
    if (Rewriting()) {
        if (!WriteFile(goldenPath, WritePngPixels(width, height, frame)))
            ADD_FAILURE() << "cannot write " << goldenPath;
        // A rewriting run compares nothing, so it passes whenever the write succeeds.
        return;
    }
    int goldenWidth = 0, goldenHeight = 0;
    const std::vector<uint32_t> golden = DecodeImageFile(goldenPath, goldenWidth, goldenHeight);
    // The pixel count is checked too, since the loop below indexes both frames by the golden's
    // size.
    if (goldenWidth != width || goldenHeight != height || frame.size() != golden.size()) {
        WriteFile(actualPath, WritePngPixels(width, height, frame));
        ADD_FAILURE() << "no golden frame of this size at " << goldenPath;
        return;
    }
    std::vector<uint32_t> diff(golden.size(), 0xFF000000u);
    int differing = 0, largest = 0;
    for (size_t i = 0; i < golden.size(); ++i) {
        // The largest distance is taken over every pixel, those within the tolerance included.
        largest = std::max(largest, ChannelDistance(frame[i], golden[i]));
        if (!PixelNear(frame[i], golden[i], tolerance)) {
            // Opaque magenta on the opaque black background; it reads the same with red and blue
            // swapped.
            diff[i] = 0xFFFF00FFu;
            ++differing;
        }
    }
    if (!differing) return;
    const std::string diffPath = DiffFolder() + "/" + name + "_diff.png";
    WriteFile(diffPath, WritePngPixels(width, height, diff));
    WriteFile(actualPath, WritePngPixels(width, height, frame));
    ADD_FAILURE() << differing << " pixels differ by more than " << tolerance << " (by up to " << largest
                  << " in a channel); the difference is in " << diffPath;
}

} // namespace tarn::test
