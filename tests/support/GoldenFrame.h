// A drawn frame compared with a golden PNG within 1 per channel. On a difference (or a missing or
// differently sized golden) the actual frame `<name>_actual.png` and, for a difference, the marked
// pixels `<name>_diff.png` are written to $TMPDIR (or /tmp); regenerate a golden by copying the
// actual frame over it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

void ExpectMatchesGolden(const std::string& goldenFolder, const std::string& name, int width, int height,
                         const std::vector<uint32_t>& frame);

} // namespace tarn::test
