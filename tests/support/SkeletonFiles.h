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

namespace spine {
struct Atlas;
}

namespace tarn::test {

class TempFolder;

std::string SkeletonAtlasText();
// The skeleton JSON, skins as the 3.8 array, or as the older object keyed by name.
std::string SkeletonJsonText(bool skinArray = true);
// A 4.x skeleton over the same atlas with every constraint kind and deform keys: upper (length 10)
// and lower (length 10, at upper's end) reach for goal (at (10, 10)) by IK; follower copies lower's
// world rotation; b1 and b2 run along the closed path in slot track (a square of side 40 from the
// origin); mesh "arm" (the test skeleton's, in slot sheet on lower) is deformed. Animation "reach"
// (1 s) moves goal down by 10 and moves the mesh's vertex 1 by (4, 0) at its start.
std::string SkeletonRiggedJsonText();
// The atlas page, 64 x 32: the body region red, the arm region green over its top half, the red
// skin's body blue, the rest clear.
std::vector<uint32_t> SkeletonPagePixels();
// "hero.atlas", "hero.json" and the page "page.png" in the folder.
void WriteSkeletonFiles(const TempFolder& folder);
// Why the skeleton reader refuses the text with its first `from` replaced by `to` (a test failure
// when `from` is not in it), or "" when it reads it.
std::string SkeletonRefusal(const std::string& json, const std::string& from, const std::string& to,
                            const spine::Atlas& atlas);
// "rigged.atlas" and "rigged.json" (the rigged skeleton) beside them.
void WriteRiggedSkeletonFiles(const TempFolder& folder);

} // namespace tarn::test
