// Writes the vector block fuzzer's seeds: blocks of formats 4, 6 and 8 with solid, gradient and
// bitmap fills, lines, fringes, clip layers and masks.
#include <string>

#include "SeedFile.h"
#include "support/VectorBlock.h"

using namespace tarn::test;

// Builds one small vector block per format version and writes each to the folder named by the
// single argument. The two bitmap items and the lined square are made once and shared; the loop
// changes the version and the file name. Exit status 2 means a wrong argument count, 1 a failed
// write.
int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string folder = argv[1];
    VItem bitmap{.kind = 2, .id = 9, .type = 9, .width = 1, .height = 1};
    bitmap.blocks[0] = {255, 0, 0, 255};
    VItem palette{.kind = 2, .id = 10, .type = 5, .width = 2, .height = 1};
    palette.blocks[0] = {0, 1, 0, 0};
    palette.blocks[2] = {255, 0, 0, 255, 0, 0, 255, 255};
    VSubshape lined = VSquare(0, 0, 8, VFill{.colour = 0xFF00FF00});
    lined.lines = {0xFFFFFFFF};
    lined.meshes[0].line = 0;
    // The line borrows the fill's points and triangles, so it covers the same square; copy them
    // after VSquare has built the mesh.
    lined.meshes[0].linePoints = lined.meshes[0].fillPoints;
    lined.meshes[0].lineTriangles = lined.meshes[0].fillTriangles;
    for (const int32_t version : {4, 6, 8}) {
        const VectorBlockDef def{
            .version = version,
            .items = {bitmap, palette, VItem{.kind = 1, .id = 1, .subshapes = {lined}},
                      VItem{.kind = 1, .id = 2,
                            .subshapes = {VSquare(2, 2, 6, VFill{.kind = 2, .gradientKind = version & 1,
                                                                  .stops = {{0, 0xFFFF0000}, {255, 0xFF0000FF}}}),
                                          VSquare(1, 1, 4, VFill{.kind = 3, .bitmapId = 9})}}},
            .bounds = {0, 16, 0, 16},
            .frames = {VFrame{.objects = {VPlaced{.item = 2, .depth = 1, .clipDepth = 3}, VPlaced{.item = 3, .depth = 2}}},
                       VFrame{.objects = {VPlaced{.item = 3}}}},
            .maskWidth = 2,
            .maskHeight = 2,
            .masks = {VMaskRuns({1, 0, 0, 1}), {0x83}}};
        // Version 4 becomes "v4.tns". The folder must exist already, since fopen creates none, and
        // seeds written before a failure stay.
        if (!WriteSeedFile(folder + "/v" + std::to_string(version) + ".tns", WriteVectorBlock(def))) return 1;
    }
    return 0;
}
