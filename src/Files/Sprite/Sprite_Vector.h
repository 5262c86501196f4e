// Vector sprites: an animation of shapes already cut into triangle meshes. The items (shapes and
// bitmaps) are placed by a timeline's frames with a matrix, a colour transform, a depth and, for a
// clipping layer, a clip depth. Positions are in twentieths of a pixel except the timeline's and the
// frames' bounds, which are in pixels. Colours are ARGB; matrices are row-vector 4 x 4.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Sprite/Sprite_Class.h"

struct TextureObject;

struct VectorPoint {
    float x, y;
};

struct VectorStop {
    int32_t ratio; // 0..255
    uint32_t colour;
};

struct VectorFill {
    static constexpr int32_t kNone = 0, kSolid = 1, kGradient = 2, kBitmap = 3;
    static constexpr int32_t kLinear = 0, kRadial = 1;
    int32_t kind = kNone;
    uint32_t colour = 0; // solid
    // Gradient.
    int32_t gradientKind = kLinear;
    int32_t pageIndex = -1; // the frame-table entry holding the image, -1 for an own texture
    SpriteVector<VectorStop> stops;
    int textureId = -1;
    TextureObject* texture = nullptr;
    // Bitmap: repeat modes 0 and 2 wrap, any other clamps.
    int32_t repeat = 0;
    int32_t bitmapId = 0;
    int32_t bitmapIndex = -1; // the first earlier item with that id
    Matrix4 matrix{};
};

struct VectorMesh {
    SpriteVector<VectorPoint> fillPoints;
    SpriteVector<uint16_t> outline;       // pairs, kept
    SpriteVector<uint16_t> fillTriangles; // triples into the fill points
    SpriteVector<VectorPoint> linePoints;
    SpriteVector<uint16_t> lineTriangles;
    SpriteVector<uint16_t> fillFringeEdges; // pairs into the fill points
    SpriteVector<VectorPoint> fillFringeOffsets;
    SpriteVector<uint16_t> lineFringeEdges;
    SpriteVector<VectorPoint> lineFringeOffsets;
    int32_t first = 0; // kept
    int32_t fillStyle = -1;
    int32_t lineStyle = -1;
};

struct VectorSubshape {
    SpriteVector<VectorMesh> meshes;
    SpriteVector<VectorFill> fills;
    SpriteVector<uint32_t> lines;
};

struct VectorItem {
    static constexpr int32_t kShape = 1, kBitmap = 2;
    int32_t kind = 0;
    int32_t id = 0;
    // Shape.
    float bounds[4] = {};
    SpriteVector<VectorSubshape> subshapes;
    // Bitmap.
    int textureId = -1;
    TextureObject* texture = nullptr;
    int32_t pageIndex = -1;
    int32_t width = 0, height = 0;
};

struct VectorPlaced {
    int32_t visible = 0;
    int32_t item = 0;
    int32_t depth = 0;
    int32_t clipDepth = 0;
    // Channels blue, green, red, alpha; multiply 256 = 1.0, add in 0..255 units.
    int32_t multiply[4] = {};
    int32_t add[4] = {};
    int32_t fringeAdd[4] = {};
    float bounds[4] = {};
    Matrix4 matrix{};
};

struct VectorFrame {
    SpriteVector<VectorPlaced> objects;
    float left = 0, right = 0, top = 0, bottom = 0; // pixels
};

struct CVectorSprite {
    ~CVectorSprite();
    SpriteVector<VectorItem> items;
    SpriteVector<VectorFrame> frames;
    int32_t first = 0;
    float left = 0, right = 0, top = 0, bottom = 0; // pixels
};

// The run-length collision masks of a block: spans inside it, used while it is loaded.
struct VectorMaskRuns {
    int32_t width = 0, height = 0;
    SpriteVector<const uint8_t*> runs;
    SpriteVector<uint32_t> lengths;
};

// A damaged block: where (from the block's first byte) and what.
class VectorBlockError : public std::runtime_error {
public:
    VectorBlockError(size_t offset, const char* what) : std::runtime_error(what), offset_(offset) {}
    size_t Offset() const { return offset_; }

private:
    size_t offset_;
};

// Reads a whole block; every count and index is checked. Gradient textures are made and bitmaps
// decoded at once. Throws VectorBlockError.
MemPtr<CVectorSprite> VectorBlock_Read(const uint8_t* data, size_t size, VectorMaskRuns& masks);

// The gradient's colour at a ratio (clamped to 0..255), and its texture (256 x 1 linear, 64 x 64
// radial about (31, 31)) into the fill.
uint32_t VectorGradient_Sample(const VectorFill& gradient, int ratio);
void VectorGradient_CreateTexture(VectorFill& gradient);
// The ratio a radial texture samples at its column and row (past 255 towards the corners).
int VectorGradient_RadialRatio(int column, int row);

// A bitmap item's image by its type (see the table beside the decoder); no texture when it fails.
struct VectorBitmapData {
    int32_t type = 0, width = 0, height = 0;
    const uint8_t* blocks[3] = {};
    uint32_t lengths[3] = {};
    const uint8_t* tables = nullptr;
    uint32_t tableLength = 0;
};
void VectorBitmap_Decode(VectorItem& item, const VectorBitmapData& data);

// The item with the id, or none.
const VectorItem* Vector_FindItem(const CVectorSprite& data, int32_t id);

// The frame drawer behind every sprite draw.
void Vector_DrawFrame(const CSprite& sprite, int frame, float xOrigin, float yOrigin, float x, float y, float xScale,
                      float yScale, float angle, uint32_t colour, float alpha);

// Drops the draw_shape clips of data that is being freed.
void Vector_ForgetClips(const CVectorSprite* data);

// The installed hooks: loading, freeing, drawing and measuring vector sprites.
void Vector_InstallHooks(struct SpriteHooks& hooks);
