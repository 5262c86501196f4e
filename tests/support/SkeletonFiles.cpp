#include "support/SkeletonFiles.h"

#include "support/ImageFiles.h"
#include "support/TempFolder.h"

namespace tarn::test {

std::string SkeletonAtlasText() {
    return "\npage.png\nsize: 64,32\nformat: RGBA8888\nfilter: Nearest,Nearest\nrepeat: none\n"
           "body\n  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n"
           "arm\n  rotate: false\n  xy: 16, 0\n  size: 16, 8\n  orig: 16, 8\n  offset: 0, 0\n  index: -1\n"
           "redbody\n  rotate: false\n  xy: 32, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: -1\n";
}

std::string SkeletonJsonText(bool skinArray) {
    const std::string defaultSkin =
        R"("attachments": {
            "body": {"body": {"x": 0, "y": 0, "width": 16, "height": 16}},
            "arm": {"arm": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1, 0, 1], "triangles": [0, 1, 2, 2, 3, 0],
                            "vertices": [0, -4, 16, -4, 16, 4, 0, 4], "hull": 4}},
            "hit": {"hit": {"type": "boundingbox", "vertexCount": 4, "vertices": [0, 0, 4, 0, 4, 4, 0, 4]}}
        })";
    const std::string redSkin =
        R"("attachments": {"body": {"body": {"path": "redbody", "width": 16, "height": 16, "color": "ff8080ff"}}})";
    const std::string skins = skinArray ? "[{\"name\": \"default\", " + defaultSkin + "}, {\"name\": \"red\", " +
                                              redSkin + "}]"
                                        : "{\"red\": " + redSkin.substr(15) + ", \"default\": " +
                                              defaultSkin.substr(15) + "}";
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

std::vector<uint32_t> SkeletonPagePixels() {
    std::vector<uint32_t> p(64 * 32, 0);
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

} // namespace tarn::test
