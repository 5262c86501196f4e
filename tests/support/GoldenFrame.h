// A drawn frame compared with a golden PNG within `tolerance` per channel (1 unless given). On a
// difference (or a missing or differently sized golden) the actual frame `<name>_actual.png` and,
// for a difference, the marked pixels `<name>_diff.png` are written to $TMPDIR (or /tmp), with the
// largest difference of a channel in the failure; regenerate a golden by copying the actual frame
// over it, or by running the test with TARN_REWRITE_GOLDEN=1, which writes the frame as the golden
// in place of the comparison.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

void ExpectMatchesGolden(const std::string& goldenFolder, const std::string& name, int width, int height,
                         const std::vector<uint32_t>& frame, int tolerance = 1);

} // namespace tarn::test
