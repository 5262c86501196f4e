// Drawing a world for debugging: the library draws its shapes, joints, centres of mass, bounding
// boxes and contact pairs through CPhysicsDebugRender, which turns metres into room pixels and the
// library's colours into the drawing colour, and draws with the plain 2D shapes. Everything goes
// through a PhysicsDrawTarget, which tests replace to record what is drawn.
#pragma once

#include <cstdint>

#include "Files/Physics/Physics_Library.h"

class CPhysicsWorld;

class PhysicsDrawTarget {
public:
    virtual ~PhysicsDrawTarget() = default;
    // A game colour (0x00BBGGRR); the drawing alpha stays.
    virtual void SetColour(uint32_t colour);
    virtual void Line(float x1, float y1, float x2, float y2);
    virtual void Triangle(float x1, float y1, float x2, float y2, float x3, float y3);
    virtual void Ellipse(float x1, float y1, float x2, float y2, bool outline);
};
// The target in use (the plain 2D shapes unless a test installed its own); null puts them back.
PhysicsDrawTarget& Physics_DrawTarget();
void Physics_SetDrawTarget(PhysicsDrawTarget* target);

// The library's colour, each component × 256 truncated to a byte.
uint32_t Physics_DebugColour(const b2Color& colour);

class CPhysicsDebugRender : public b2Draw {
public:
    explicit CPhysicsDebugRender(const CPhysicsWorld* world) : world_(world) {}

    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis, const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    void DrawTransform(const b2Transform& transform) override;
    // A filled square `size` pixels across.
    void DrawPoint(const b2Vec2& point, float size, const b2Color& colour) override;

private:
    float Pixels() const;
    void Circle(const b2Vec2& centre, float radius, const b2Color& colour, bool outline);

    const CPhysicsWorld* world_;
};
