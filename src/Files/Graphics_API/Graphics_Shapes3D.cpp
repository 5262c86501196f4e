// The solid shapes of the older 3D interface, built through the primitive builder.
#include <algorithm>
#include <cmath>

#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Graphics_RenderState.h"

namespace {

constexpr int kTriangleList = 4, kTriangleStrip = 5, kTriangleFan = 6;
constexpr double kPi = 3.141592653589793;

// Repeat addressing for the shape's drawing, with the batch flushed on both sides; the previous
// addressing comes back at the end of the scope, whatever the shape drew.
class RepeatScope {
public:
    RepeatScope() : saved_(GR_D3D_GetRepeat()) {
        // Vertices batched earlier must reach the device under the old addressing, so the flush
        // comes before the change.
        GraphicsFlush();
        GR_D3D_SetRepeat(true);
    }
    ~RepeatScope() {
        // Draws the shape while repeat is still on; restoring first would clamp or wrap it by the
        // caller's setting. Early returns in the wall and floor pass through here too.
        GraphicsFlush();
        GR_D3D_SetRepeat(saved_);
    }
    // A copy would flush and restore a second time when it goes out of scope.
    RepeatScope(const RepeatScope&) = delete;
    RepeatScope& operator=(const RepeatScope&) = delete;

private:
    bool saved_;
};

void Vertex(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    GR_Prim_VertexNormalTexture(x, y, z, nx, ny, nz, u, v);
}

// The rim of the curved shapes: centre, radii and the angle table of the steps.
struct Rim {
    float cx, cy, rx, ry;
    int steps;
    // Divides by steps, which MakeRim keeps at 3 or more. With 4 steps, i = 1 gives cosine 0 and
    // sine 1, the point (cx, cy + ry); i = steps comes back to the start of the rim.
    float C(int i) const { return static_cast<float>(std::cos(2 * kPi * i / steps)); }
    float S(int i) const { return static_cast<float>(std::sin(2 * kPi * i / steps)); }
    float X(int i) const { return cx + C(i) * rx; }
    float Y(int i) const { return cy + S(i) * ry; }
};

Rim MakeRim(float x1, float y1, float x2, float y2, int steps) {
    // The corners (0, 0) and (10, 20) give centre (5, 10) and radii 5 and 10. Steps are held to
    // 3..128, so 2 becomes 3 and 500 becomes 128.
    return {(x1 + x2) / 2, (y1 + y2) / 2, (x2 - x1) / 2, (y2 - y1) / 2, std::clamp(steps, 3, 128)};
}

// The closed end at z facing `nz`, its rim points in the given direction.
void Cap(const Rim& rim, float z, float nz, float v, bool reverse, int64_t texture) {
    // A fan of the centre plus steps + 1 rim points, the last repeating the first to close the
    // disc: 6 steps make 8 vertices and 6 triangles. Walking the rim backwards flips the winding,
    // which the end facing -z needs. The texture coordinate is the same at each vertex, so the cap
    // takes its colour from a single point of the texture.
    GR_Prim_Begin(kTriangleFan, texture);
    Vertex(rim.cx, rim.cy, z, 0, 0, nz, 0, v);
    for (int k = 0; k <= rim.steps; ++k) {
        const int i = reverse ? rim.steps - k : k;
        Vertex(rim.X(i), rim.Y(i), z, 0, 0, nz, 0, v);
    }
    GR_Prim_End();
}

} // namespace

void GR_Prim_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                       float v) {
    // Texture coordinates run up to h and v; repeat addressing tiles the texture when these exceed
    // 1.
    const RepeatScope repeat;
    struct Face {
        float nx, ny, nz;
        float corners[4][3]; // a, b, c, d
        bool reversed;
    };
    // Corners a to d match the uv table below: a to b runs along v, b to c along u. On the four
    // sides v follows z. The z2 face lists its corners in the same layout as the z1 face, so it
    // needs the reversed order to face the other way. The normals point outwards when x1 < x2, y1
    // < y2 and z1 < z2.
    const Face faces[6] = {
        {0, 0, -1, {{x1, y1, z1}, {x1, y2, z1}, {x2, y2, z1}, {x2, y1, z1}}, false},
        {0, 0, 1, {{x1, y1, z2}, {x1, y2, z2}, {x2, y2, z2}, {x2, y1, z2}}, true},
        {0, 1, 0, {{x1, y2, z1}, {x1, y2, z2}, {x2, y2, z2}, {x2, y2, z1}}, false},
        {1, 0, 0, {{x2, y2, z1}, {x2, y2, z2}, {x2, y1, z2}, {x2, y1, z1}}, false},
        {0, -1, 0, {{x2, y1, z1}, {x2, y1, z2}, {x1, y1, z2}, {x1, y1, z1}}, false},
        {-1, 0, 0, {{x1, y1, z1}, {x1, y1, z2}, {x1, y2, z2}, {x1, y2, z1}}, false},
    };
    const float uv[4][2] = {{0, 0}, {0, v}, {h, v}, {h, 0}};
    // Both orders split the quad along the a-c diagonal and differ only in winding. Six indices
    // for six faces make 36 vertices in one triangle list.
    static constexpr int kOrder[6] = {0, 1, 2, 2, 3, 0}, kReversed[6] = {0, 3, 2, 2, 1, 0};
    GR_Prim_Begin(kTriangleList, texture);
    for (const Face& f : faces)
        for (const int k : f.reversed ? kReversed : kOrder)
            Vertex(f.corners[k][0], f.corners[k][1], f.corners[k][2], f.nx, f.ny, f.nz, uv[k][0], uv[k][1]);
    GR_Prim_End();
}

void GR_Prim_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                          float h, float v, bool closed, int steps) {
    const RepeatScope repeat;
    const Rim rim = MakeRim(x1, y1, x2, y2, steps);
    // The cap's v equals that of the side's edge at the same end: v at z2, 0 at z1.
    if (closed) Cap(rim, z2, 1, v, false, texture);
    GR_Prim_Begin(kTriangleStrip, texture);
    // One step past the last segment, so the seam has its own column with u = h instead of falling
    // back to 0. With h = 4 and 8 steps, column 2 has u = 1.
    for (int i = 0; i <= rim.steps; ++i) {
        const float u = i * h / rim.steps;
        Vertex(rim.X(i), rim.Y(i), z2, rim.C(i), rim.S(i), 0, u, v);
        Vertex(rim.X(i), rim.Y(i), z1, rim.C(i), rim.S(i), 0, u, 0);
    }
    GR_Prim_End();
    if (closed) Cap(rim, z1, -1, 0, true, texture);
}

void GR_Prim_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                      float v, bool closed, int steps) {
    const RepeatScope repeat;
    const Rim rim = MakeRim(x1, y1, x2, y2, steps);
    GR_Prim_Begin(kTriangleStrip, texture);
    for (int i = 0; i <= rim.steps; ++i) {
        const float u = i * h / rim.steps;
        // The apex is repeated for each column so that it can carry that column's u. Half of the
        // strip's triangles therefore have two corners at the apex and no area.
        Vertex(rim.cx, rim.cy, z2, 0, 0, 1, u, v);
        Vertex(rim.X(i), rim.Y(i), z1, rim.C(i), rim.S(i), 0, u, 0);
    }
    GR_Prim_End();
    if (closed) Cap(rim, z1, -1, 0, true, texture);
}

void GR_Prim_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                           float h, float v, int steps) {
    const RepeatScope repeat;
    const Rim rim = MakeRim(x1, y1, x2, y2, steps);
    const float cz = (z1 + z2) / 2, rz = (z2 - z1) / 2;
    // Half as many bands as steps, rounded up: 24 steps give 12 bands, 3 give 2.
    const int bands = (rim.steps + 1) / 2;
    for (int k = 0; k < bands; ++k) {
        GR_Prim_Begin(kTriangleStrip, texture);
        for (int i = 0; i <= rim.steps; ++i) {
            const float u = i * h / rim.steps;
            // Band 0 is the pole at z2 and the last one the pole at z1, so v grows from z2 towards
            // z1, opposite to the cylinder. Neighbouring strips compute their shared row with the
            // same expression, which leaves no gap between them.
            for (const int band : {k, k + 1}) {
                const double a = band * kPi / bands;
                const float s = static_cast<float>(std::sin(a)), c = static_cast<float>(std::cos(a));
                Vertex(rim.cx + rim.C(i) * s * rim.rx, rim.cy + rim.S(i) * s * rim.ry, cz + c * rz,
                       rim.C(i) * s, rim.S(i) * s, c, u, band * v / bands);
            }
        }
        GR_Prim_End();
    }
}

void GR_Prim_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                      float v) {
    const RepeatScope repeat;
    const float length = std::sqrt((y2 - y1) * (y2 - y1) + (x2 - x1) * (x2 - x1));
    // A zero length would divide by zero in the normal. Returning before GR_Prim_Begin leaves no
    // primitive open.
    if (length == 0) return;
    // The direction turned a quarter in the xy plane: from (0, 0) to (3, 4) the length is 5 and
    // the normal (0.8, -0.6).
    const float nx = (y2 - y1) / length, ny = -(x2 - x1) / length;
    GR_Prim_Begin(kTriangleFan, texture);
    Vertex(x1, y1, z1, nx, ny, 0, 0, 0);
    Vertex(x2, y2, z1, nx, ny, 0, h, 0);
    Vertex(x2, y2, z2, nx, ny, 0, h, v);
    Vertex(x1, y1, z2, nx, ny, 0, 0, v);
    GR_Prim_End();
}

void GR_Prim_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float h,
                       float v) {
    const RepeatScope repeat;
    const float length = std::sqrt((z2 - z1) * (z2 - z1) + (x2 - x1) * (x2 - x1));
    if (length == 0) return;
    // The slope lies in the xz plane and y plays no part: x from 0 to 4 and z from 0 to 3 give the
    // normal (-0.6, 0, 0.8). A level floor with x1 < x2 gets (0, 0, 1).
    const float nx = -(z2 - z1) / length, nz = (x2 - x1) / length;
    GR_Prim_Begin(kTriangleFan, texture);
    Vertex(x1, y1, z1, nx, 0, nz, 0, 0);
    Vertex(x1, y2, z1, nx, 0, nz, 0, v);
    Vertex(x2, y2, z2, nx, 0, nz, h, v);
    Vertex(x2, y1, z2, nx, 0, nz, h, 0);
    GR_Prim_End();
}
