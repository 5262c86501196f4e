// Writes the skeleton fuzzer's seeds: the test skeleton's atlas, a zero byte and its JSON, in both
// skin layouts, and the rigged skeleton (constraints and deform keys) over the same atlas.
#include <string>

#include "SeedFile.h"
#include "support/SkeletonFiles.h"

using namespace tarn::test;

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    for (const bool array : {true, false}) {
        const std::string text = SkeletonAtlasText() + std::string(1, '\0') + SkeletonJsonText(array);
        if (!WriteSeedFile(folder + (array ? "/skins-array" : "/skins-object"),
                           std::vector<uint8_t>(text.begin(), text.end())))
            return 1;
    }
    const std::string rigged = SkeletonAtlasText() + std::string(1, '\0') + SkeletonRiggedJsonText();
    return WriteSeedFile(folder + "/rigged", std::vector<uint8_t>(rigged.begin(), rigged.end())) ? 0 : 1;
}
