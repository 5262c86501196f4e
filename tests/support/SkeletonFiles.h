// A test skeleton in the skeleton JSON and atlas text formats: bones root (at (5, 0)), arm (on root,
// turned 90 degrees, length 10, at (0, 10)) and hand (on arm at (10, 0), scale 2, length 4); slots
// body (root, region "body"), arm (arm, mesh "arm") and hit (hand, box "hit"); skins "default" and
// "red" (its own "body" region, tinted); events "step" (int 3, float 0.5, "left"); animations "walk"
// (1 s: every bone key kind, slot attachment and colour keys, a draw order key and "step" at 0.5)
// and "wave" (0.5 s: the arm turning by 90 degrees, linearly), and "still" (no keys, no length).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarn::test {

class TempFolder;

std::string SkeletonAtlasText();
// The skeleton JSON, skins as the 3.8 array, or as the older object keyed by name.
std::string SkeletonJsonText(bool skinArray = true);
// The atlas page, 64 x 32: the body region red, the arm region green over its top half, the red
// skin's body blue, the rest clear.
std::vector<uint32_t> SkeletonPagePixels();
// "hero.atlas", "hero.json" and the page "page.png" in the folder.
void WriteSkeletonFiles(const TempFolder& folder);

} // namespace tarn::test
