// A test skeleton in the skeleton JSON and atlas text formats: bones root (at (5, 0)), arm (on root,
// turned 90 degrees, length 10, at (0, 10)) and hand (on arm at (10, 0), scale 2, length 4); slots
// body (root, region "body"), arm (arm, mesh "arm") and hit (hand, box "hit"); skins "default" and
// "red" (its own "body" region, tinted); events "step" (int 3, float 0.5, "left"); animations "walk"
// (1 s: every bone key kind, slot attachment and colour keys, a draw order key and "step" at 0.5)
// and "wave" (0.5 s: the arm turning by 90 degrees, linearly).
#pragma once

#include <string>

namespace tarn::test {

std::string SkeletonAtlasText();
// The skeleton JSON, skins as the 3.8 array, or as the older object keyed by name.
std::string SkeletonJsonText(bool skinArray = true);

} // namespace tarn::test
