// A vector sprite's shape items addressed directly: draw_shape with its clip stack (id -1 begins a
// sequence, -2 draws the stack out of the stencil and restores the states), collision_shape and
// draw_shape_string.
#include <algorithm>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Function/Function_Graphics.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Motion/Motion_Geometry.h"
#include "Files/Sprite/Sprite_Vector.h"
#include "Files/Sprite/Sprite_VectorDraw.h"

namespace {
constexpr int kBegin = -1, kEnd = -2;
// DrawShape checks this before it pushes, so the stack holds at most 256 entries; a further clip
// is logged and neither pushed nor drawn.
constexpr size_t kMaxClips = 256;

// A clip drawn into the stencil, kept to draw it out again; the entries of a sprite's data go with
// the data.
struct StackedClip {
    const CSprite* sprite;
    const CVectorSprite* data;
    int32_t id;
    int32_t depth, clipDepth;
    VectorShapeDraw draw;
    // Held by value because draw only points at its tints. Copying a StackedClip does not re-aim
    // those pointers, so DrawOut has to.
    int32_t multiply[4], add[4], fringeAdd[4];
};

struct ShapeSequence {
    VectorSavedStates saved{};
    bool begun = false;
    SpriteVector<StackedClip> stack;
};
// One sequence serves all sprites, so clips of different sprites share the stack and its order.
ShapeSequence& Sequence() {
    static ShapeSequence sequence;
    return sequence;
}

// Repeats the clip's draw with its stored matrix and settings, so it covers the same pixels as
// when it went in. The item is looked up again by id, and a clip whose item is gone is skipped.
void DrawOut(const StackedClip& clip) {
    const CSprite* sprite = clip.sprite;
    const VectorItem* item = sprite->FindVectorItem(clip.id);
    if (!item) return;
    VectorShapeDraw draw = clip.draw;
    // The copied pointers still name the local shape of the DrawShape call that pushed this clip;
    // they must point at the entry's own arrays before drawing.
    draw.multiply = clip.multiply;
    draw.add = clip.add;
    draw.fringeAdd = clip.fringeAdd;
    Vector_StencilWrite(false);
    Vector_DrawShape(*sprite, *item, draw);
}

// The states are restored only when a sequence saved them.
void EndSequence() {
    ShapeSequence& s = Sequence();
    for (const StackedClip& clip : s.stack)
        DrawOut(clip);
    s.stack.clear();
    if (s.begun) Vector_RestoreStates(s.saved);
    s.begun = false;
}
} // namespace

// Matches on the data pointer, not the sprite, so every entry that relies on this data goes,
// whichever sprite pushed it.
void Vector_ForgetClips(const CVectorSprite* data) {
    SpriteVector<StackedClip>& stack = Sequence().stack;
    std::erase_if(stack, [data](const StackedClip& clip) { return clip.data == data; });
}

void CSprite::DrawShape(int32_t id, int32_t depth, int32_t clipDepth, float x, float y, float xScale, float yScale,
                        float angle, uint32_t colour, uint32_t addColour, float alpha) const {
    ShapeSequence& s = Sequence();
    if (id == kBegin) {
        s.saved = Vector_SaveStates();
        s.begun = true;
        return;
    }
    if (id == kEnd) {
        EndSequence();
        return;
    }
    const VectorItem* item = FindVectorItem(id);
    if (!item || item->kind != VectorItem::kShape) return;
    // Outside a begun sequence each call takes its own snapshot, because Vector_StencilTest below
    // needs one; inside, the snapshot of the begin call must survive for EndSequence.
    if (!s.begun) s.saved = Vector_SaveStates();
    const VectorSavedStates addressing = Vector_SaveStates();

    StackedClip shape{this, vector, id, depth, clipDepth, {}, {255, 255, 255, 255}, {}, {}};
    Vector_Tints(colour, alpha, shape.draw);
    const uint32_t add = Colour_ToARGBWithAlpha(addColour, alpha);
    // Splits the packed colour from its lowest byte up: 0x80FF4020 gives add = {32, 64, 255, 128}.
    for (int i = 0; i < 4; ++i)
        shape.add[i] = static_cast<int32_t>((add >> (8 * i)) & 0xFF);
    std::memcpy(shape.fringeAdd, shape.add, sizeof shape.add);
    // The fringe takes the same colour addition but nothing in the top byte, the alpha.
    shape.fringeAdd[3] = 0;
    shape.draw.matrix = Vector_Placement(xScale, yScale, angle, x, y);
    shape.draw.texture = Vector_TextureMatrix();
    Vector_SolidTexture(*this, shape.draw);

    // Clips that end before this depth come out of the stencil.
    for (size_t i = s.stack.size(); i-- > 0;) {
        // A clip still covers its own clipDepth: with clipDepth 5, a shape at depth 5 is clipped
        // and one at depth 6 closes it. Walking backwards lets erase shift only entries already
        // visited.
        if (s.stack[i].clipDepth >= depth) continue;
        // A copy, because erase overwrites or destroys the element before DrawOut uses it.
        const StackedClip closing = s.stack[i];
        s.stack.erase(s.stack.begin() + static_cast<std::ptrdiff_t>(i));
        DrawOut(closing);
        Vector_StencilTest(static_cast<int>(s.stack.size()), s.saved);
    }
    const bool clip = clipDepth >= 1;
    if (clip && s.stack.size() >= kMaxClips) {
        ErrorConsole->Output("draw_shape: more than %zu clips open, clip refused\n", kMaxClips);
        return;
    }
    if (!clip && s.stack.empty()) Vector_StencilOff();
    // Clip shapes are drawn without anti-aliasing, and so with a fringe factor of 1.
    shape.draw.antiAlias = !clip && Graphics_SwfAntiAlias().enabled;
    shape.draw.fringe = shape.draw.antiAlias ? Vector_FringeFactor(shape.draw.matrix) : 1.0f;
    shape.draw.multiply = shape.multiply;
    shape.draw.add = shape.add;
    shape.draw.fringeAdd = shape.fringeAdd;
    if (clip) {
        // Pushed before the draw so that the stack size passed to Vector_StencilTest below already
        // counts this clip.
        s.stack.push_back(shape);
        Vector_StencilWrite(true);
    }
    Vector_DrawShape(*this, *item, shape.draw);
    if (clip) Vector_StencilTest(static_cast<int>(s.stack.size()), s.saved);
    Vector_RestoreAddressing(addressing);
}

bool CSprite::CollisionShape(int32_t id, float x, float y, float angle, float xScale, float yScale, float px,
                             float py) const {
    const VectorItem* item = FindVectorItem(id);
    if (!item || item->kind != VectorItem::kShape) return false;
    const Matrix4 m = Vector_Placement(xScale, yScale, angle, x, y);
    // A uint16_t index reaches 65536 points, so transforming more would serve no triangle.
    constexpr size_t kMaxPoints = 65536;
    SpriteVector<VectorPoint> points;
    for (const VectorSubshape& s : item->subshapes)
        for (const VectorMesh& mesh : s.meshes) {
            // Only filled areas can be hit; a mesh without a fill style or fill triangles is
            // passed over.
            if (mesh.fillStyle < 0 || mesh.fillTriangles.empty()) continue;
            const size_t n = std::min(mesh.fillPoints.size(), kMaxPoints);
            points.resize(n);
            for (size_t i = 0; i < n; ++i)
                points[i] = Vector_Apply(m, mesh.fillPoints[i]);
            const uint16_t* t = mesh.fillTriangles.data();
            // Three indices make a triangle, and an incomplete last group is ignored: 7 indices
            // give two tests.
            for (size_t i = 0; i + 2 < mesh.fillTriangles.size(); i += 3) {
                const VectorPoint a = points[t[i]], b = points[t[i + 1]], c = points[t[i + 2]];
                if (PointInTriangle(px, py, a.x, a.y, b.x, b.y, c.x, c.y)) return true;
            }
        }
    return false;
}

// The data holds no glyph shapes for the text: nothing is drawn.
void CSprite::DrawShapeString(const char*) const {}
