/*
 * Supplies two skeletons as JSON text, the atlas and page image they share, and helpers that write
 * them to a folder or try a damaged text on the reader. Region names, rectangles and pixels are
 * repeated across the atlas, the skins and the page, so a change to one has to be carried to the
 * others. The numbers are chosen so that poses can be worked out by hand.
 */
#include "support/SkeletonFiles.h"

#include <gtest/gtest.h>

#include "Shim/Spine/Spine_Data.h"
#include "support/ImageFiles.h"
#include "support/TempFolder.h"

namespace tarn::test {

// The three regions lie side by side on the 64 x 32 page, at x = 0, 16 and 32. SkeletonPagePixels
// paints the same rectangles.
std::string SkeletonAtlasText() {
    return "\npage.png\nsize: 64,32\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
           "body\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
           "arm\n  rotate: false\n  xy: 16, 0\n  size: 16, 8\n  orig: 16, 8\n  offset: 0, 0\n  index: -1\n"
           "redbody\n  rotate: false\n  xy: 32, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
}

std::string SkeletonJsonText(bool skinArray) {
    // The mesh has four vertices as plain x, y pairs, as many numbers as its uvs, which marks it
    // as unweighted. It spans 0 to 16 along the arm and -4 to 4 across it.
    const std::string defaultSkin =
        R"("attachments": {
            "body": {"body": {"x": 0, "y": 0, "width": 16, "height": 16}},
            "arm": {"arm": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0],
                            "vertices": [0, -4, 16, -4, 16, 4, 0, 4], "hull": 4}},
            "hit": {"hit": {"type": "boundingbox", "vertexCount": 4, "vertices": [0, 0, 4, 0, 4, 4, 0, 4]}}
        })";
    // The attachment keeps the name "body", but its path picks the region "redbody". This skin has
    // no arm or hit, so those are found in the default skin.
    const std::string redSkin =
        R"("attachments": {"body": {"body": {"path": "redbody", "width": 16, "height": 16, "color": "ff8080ff"}}})";
    // The first 15 characters are the "attachments" key with its colon and space; the object form
    // drops them, since there each skin name maps straight to its slots. It also puts red before
    // default, so a reader can't count on default coming first.
    const std::string skins = skinArray ? "[{\"name\": \"default\", " + defaultSkin + "}, {\"name\": \"red\", " +
                                              redSkin + "}]"
                                        : "{\"red\": " + redSkin.substr(15) + ", \"default\": " +
                                              defaultSkin.substr(15) + "}";
    // In the setup pose with y up, the arm sits at (5, 10) turned by 90 degrees, which puts the
    // hand at (5, 20). The hand's scale of 2 makes the 4 x 4 box cover x -3 to 5 and y 20 to 28.
    // In "walk" the root's stepped key holds x at 5 until 1 s, then gives 15. The arm's curve is
    // symmetric, so at 0.5 s it has turned 45 of its 90 degrees. The draw order key moves body up
    // two places: arm, hit, body.
    return R"({
        "skeleton": {"hash": "test", "spine": "3.8.99", "width": 32, "height": 32},
        "bones": [
            {"name": "root", "x": 5},
            {"name": "arm", "parent": "root", "y": 10, "rotation": 90, "length": 10},
            {"name": "hand", "parent": "arm", "x": 10, "scaleX": 2, "scaleY": 2, "length": 4}
        ],
        "slots": [
            {"name": "body", "bone": "root", "attachment": "body"},
            {"name": "arm", "bone": "arm", "attachment": "arm", "color": "ffffff80"},
            {"name": "hit", "bone": "hand", "attachment": "hit"}
        ],
        "skins": )" + skins + R"(,
        "events": {"step": {"int": 3, "float": 0.5, "string": "left"}},
        "animations": {
            "walk": {
                "bones": {
                    "root": {"translate": [{"time": 0, "x": 0, "curve": "stepped"}, {"time": 1, "x": 10}]},
                    "arm": {"rotate": [{"time": 0, "angle": 0, "curve": 0.25, "c2": 0, "c3": 0.75, "c4": 1},
                                       {"time": 1, "angle": 90}],
                            "scale": [{"time": 0}, {"time": 1, "x": 2, "y": 2}],
                            "shear": [{"time": 0}, {"time": 1, "x": 10}]}
                },
                "slots": {
                    "body": {"attachment": [{"time": 0.5, "name": null}],
                             "color": [{"time": 0, "color": "ffffffff"}, {"time": 1, "color": "000000ff"}]}
                },
                "drawOrder": [{"time": 0.25, "offsets": [{"slot": "body", "offset": 2}]}],
                "events": [{"time": 0.5, "name": "step"}]
            },
            "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 90}]}}},
            "still": {}
        }
    })";
}

// The constraints run by order: IK first, then the copy that reads the bone IK has turned, then
// the path. The goal at (10, 10) is about 14.1 away, so two bones of length 10 bend by 90 degrees;
// at 1 s it is at (10, 0), 10 away, and they bend by 120 degrees to the other side. In the copy,
// mixY and mixScaleY follow the zeroes given for x, which leaves only rotation.
std::string SkeletonRiggedJsonText() {
    // The path lengths are running totals, 160 in all, so position 0.5 starts the chain at 80, the
    // corner (40, 40). A spacing of 20 makes chainScale stretch the bones of length 10 by 2 on a
    // straight side. The deform offset counts numbers, not vertices: 2 skips vertex 0, so vertex 1
    // goes from (16, -4) to (20, -4) and is back at 1 s.
    return R"({
        "skeleton": {"spine": "4.0.64"},
        "bones": [
            {"name": "root"},
            {"name": "upper", "parent": "root", "length": 10},
            {"name": "lower", "parent": "upper", "x": 10, "length": 10},
            {"name": "goal", "parent": "root", "x": 10, "y": 10},
            {"name": "follower", "parent": "root", "x": 40, "transform": "noScale"},
            {"name": "b1", "parent": "root", "length": 10},
            {"name": "b2", "parent": "b1", "x": 10, "length": 10}
        ],
        "slots": [
            {"name": "sheet", "bone": "lower", "attachment": "arm"},
            {"name": "track", "bone": "root", "attachment": "square"}
        ],
        "ik": [{"name": "reach", "bones": ["upper", "lower"], "target": "goal"}],
        "transform": [{"name": "copy", "order": 1, "bones": ["follower"], "target": "lower", "local": true,
                       "mixX": 0, "mixScaleX": 0, "mixShearY": 0}],
        "path": [{"name": "along", "order": 2, "bones": ["b1", "b2"], "target": "track", "spacingMode": "fixed",
                  "spacing": 20, "rotateMode": "chainScale"}],
        "skins": [{"name": "default", "attachments": {
            "sheet": {"arm": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0],
                              "vertices": [0, -4, 16, -4, 16, 4, 0, 4], "hull": 4}},
            "track": {"square": {"type": "path", "closed": true, "vertexCount": 12,
                                 "vertices": [0, 13, 0, 0, 13, 0, 27, 0, 40, 0, 40, 13, 40, 27, 40, 40, 27, 40,
                                              13, 40, 0, 40, 0, 27],
                                 "lengths": [40, 80, 120, 160]}}
        }}],
        "animations": {"reach": {
            "bones": {"goal": {"translate": [{}, {"time": 1, "y": -10}]}},
            "ik": {"reach": [{"curve": "stepped"}, {"time": 1, "bendPositive": false}]},
            "path": {"along": {"position": [{}, {"time": 1, "value": 0.5}]}},
            "attachments": {"default": {"sheet": {"arm": {"deform": [{"offset": 2, "vertices": [4, 0]}, {"time": 1}]}}}}
        }}
    })";
}

std::vector<uint32_t> SkeletonPagePixels() {
    std::vector<uint32_t> p(64 * 32, 0);
    // Pixels are 0xAARRGGBB in rows of 64. Under the arm region, x 16 to 31 from y = 8 down, they
    // stay clear, as does everything from x = 48 or y = 16 on.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 48; ++x)
            p[static_cast<size_t>(y) * 64 + x] = x < 16 ? 0xFFFF0000 : x < 32 ? (y < 8 ? 0xFF00FF00 : 0) : 0xFF0000FF;
    return p;
}

void WriteSkeletonFiles(const TempFolder& folder) {
    folder.Write("hero.atlas", SkeletonAtlasText());
    folder.Write("hero.json", SkeletonJsonText());
    const std::vector<uint8_t> png = WritePngPixels(64, 32, SkeletonPagePixels());
    folder.Write("page.png", std::string(png.begin(), png.end()));
}

std::string SkeletonRefusal(const std::string& json, const std::string& from, const std::string& to,
                            const spine::Atlas& atlas) {
    std::string text = json;
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Only the first occurrence changes, so `from` needs enough context: "name": "arm" finds the
    // bone, not the slot.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    std::string error;
    const bool read = spine::SkeletonJson_Read(text.data(), text.size(), atlas, error) != nullptr;
    return read ? "" : error;
}

void WriteRiggedSkeletonFiles(const TempFolder& folder) {
    // This atlas names page.png too, but the page itself is written only by WriteSkeletonFiles.
    folder.Write("rigged.atlas", SkeletonAtlasText());
    folder.Write("rigged.json", SkeletonRiggedJsonText());
}

} // namespace tarn::test
