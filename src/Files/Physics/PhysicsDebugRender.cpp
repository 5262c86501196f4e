/*
 * Turns the library's debug-draw callbacks into 2D lines, triangles and ellipses in room pixels.
 * DrawDebug translates the game's flags and starts the library's drawing, which calls back into
 * CPhysicsDebugRender for each shape. The callbacks look up the current draw target, set its
 * colour and then draw with coordinates multiplied by Pixels().
 */
#include "Files/Physics/PhysicsDebugRender.h"

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Physics/PhysicsWorld_Class.h"

namespace {
// Null selects the standard target. An installed target is not owned, so it must outlive its use
// here.
PhysicsDrawTarget* installed = nullptr;
PhysicsDrawTarget standard;

constexpr float kAxisLength = 0.4f; // metres
} // namespace

void PhysicsDrawTarget::SetColour(uint32_t colour) {
    Draw_SetColour(colour);
}
void PhysicsDrawTarget::Line(float x1, float y1, float x2, float y2) {
    Draw_Line(x1, y1, x2, y2);
}
void PhysicsDrawTarget::Triangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    // The last argument asks for a filled triangle, which the solid polygons and points rely on.
    Draw_Triangle(x1, y1, x2, y2, x3, y3, false);
}
void PhysicsDrawTarget::Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    Draw_Ellipse(x1, y1, x2, y2, outline);
}

PhysicsDrawTarget& Physics_DrawTarget() {
    return installed ? *installed : standard;
}
void Physics_SetDrawTarget(PhysicsDrawTarget* target) {
    installed = target;
}

uint32_t Physics_DebugColour(const b2Color& colour) {
    return Colour_MakeRGB(static_cast<int>(colour.r * 256) & 255, static_cast<int>(colour.g * 256) & 255,
                          static_cast<int>(colour.b * 256) & 255);
}

float CPhysicsDebugRender::Pixels() const {
    // The scale is metres per pixel, so its inverse is pixels per metre: 0.1 gives 10.
    return static_cast<float>(1.0 / world_->scale);
}

void CPhysicsDebugRender::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    target.SetColour(Physics_DebugColour(colour));
    const float pixels = Pixels();
    for (int32 i = 0; i < count; ++i) {
        const b2Vec2& a = vertices[i];
        // The remainder closes the outline: with 4 vertices the last line runs from 3 back to 0.
        const b2Vec2& b = vertices[(i + 1) % count];
        target.Line(a.x * pixels, a.y * pixels, b.x * pixels, b.y * pixels);
    }
}

void CPhysicsDebugRender::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    target.SetColour(Physics_DebugColour(colour));
    const float pixels = Pixels();
    // A fan around vertex 0, which covers the shape because the library's polygons are convex.
    // Four vertices give triangles 0-1-2 and 0-2-3; fewer than three draw nothing.
    for (int32 i = 2; i < count; ++i)
        target.Triangle(vertices[0].x * pixels, vertices[0].y * pixels, vertices[i - 1].x * pixels,
                        vertices[i - 1].y * pixels, vertices[i].x * pixels, vertices[i].y * pixels);
}

void CPhysicsDebugRender::Circle(const b2Vec2& centre, float radius, const b2Color& colour, bool outline) {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    target.SetColour(Physics_DebugColour(colour));
    const float pixels = Pixels();
    // The ellipse takes the corners of its bounding box. At 10 pixels per metre, centre (2, 3)
    // with radius 0.5 gives (15, 25) to (25, 35).
    target.Ellipse((centre.x - radius) * pixels, (centre.y - radius) * pixels, (centre.x + radius) * pixels,
                   (centre.y + radius) * pixels, outline);
}

void CPhysicsDebugRender::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) {
    Circle(centre, radius, colour, true);
}

void CPhysicsDebugRender::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&,
                                          const b2Color& colour) {
    // The axis is left out, so a filled circle does not show its body's rotation.
    Circle(centre, radius, colour, false);
}

void CPhysicsDebugRender::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    target.SetColour(Physics_DebugColour(colour));
    const float pixels = Pixels();
    target.Line(p1.x * pixels, p1.y * pixels, p2.x * pixels, p2.y * pixels);
}

void CPhysicsDebugRender::DrawTransform(const b2Transform& transform) {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    const float pixels = Pixels();
    const b2Vec2 p = transform.p;
    // The axes are unit vectors, so each arm is 0.4 m long whatever the rotation and grows with
    // the pixels per metre. The x axis is red and the y axis blue.
    const b2Vec2 x = p + kAxisLength * transform.q.GetXAxis();
    const b2Vec2 y = p + kAxisLength * transform.q.GetYAxis();
    target.SetColour(Colour_MakeRGB(255, 0, 0));
    target.Line(p.x * pixels, p.y * pixels, x.x * pixels, x.y * pixels);
    target.SetColour(Colour_MakeRGB(0, 0, 255));
    target.Line(p.x * pixels, p.y * pixels, y.x * pixels, y.y * pixels);
}

void CPhysicsDebugRender::DrawPoint(const b2Vec2& point, float size, const b2Color& colour) {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    target.SetColour(Physics_DebugColour(colour));
    const float pixels = Pixels();
    // The size is already in pixels, so only the position is scaled. At 10 pixels per metre, point
    // (2, 3) with size 4 covers 18 to 22 across and 28 to 32 down.
    const float half = size * 0.5f;
    const float left = point.x * pixels - half, right = point.x * pixels + half;
    const float top = point.y * pixels - half, bottom = point.y * pixels + half;
    // The two triangles share the diagonal from top left to bottom right.
    target.Triangle(left, top, right, top, right, bottom);
    target.Triangle(right, bottom, left, bottom, left, top);
}

void CPhysicsWorld::DrawDebug(uint32_t flags) {
    uint32 bits = 0;
    // The flags cannot be passed straight through, because the library numbers its bits
    // differently: 4 means centres of mass here but bounding boxes there.
    if (flags & 1) bits |= b2Draw::e_shapeBit;
    if (flags & 2) bits |= b2Draw::e_jointBit;
    if (flags & 4) bits |= b2Draw::e_centerOfMassBit;
    if (flags & 8) bits |= b2Draw::e_aabbBit;
    if (flags & 64) bits |= b2Draw::e_pairBit;
    // Flags without a counterpart, such as 16 or 32, end here without drawing.
    if (bits == 0) return;
    debugRender_->SetFlags(bits);
    world_->DebugDraw();
    // The flags go back to zero so that the renderer draws nothing outside this call.
    debugRender_->SetFlags(0);
}
