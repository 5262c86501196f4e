// A fixture as the game describes it before binding it to instances: shape, material and flags,
// addressed by an id of the fixture table. It is only a template: binding copies it into the body,
// so changing or deleting it afterwards leaves bound bodies as they are. Sizes are in metres.
#pragma once

#include <cstdint>
#include <vector>

class CInstance;

struct PhysicsPoint {
    float x;
    float y;
};

class CPhysicsFixture {
public:
    enum class Shape { kNone, kCircle, kPolygon, kEdge, kChain };
    static constexpr int kMaxPolygonPoints = 8;

    explicit CPhysicsFixture(int fixtureId) : id(fixtureId) {}

    void SetCircleShape(float radius);
    void SetBoxShape(float halfWidth, float halfHeight);
    void SetEdgeShape(float x1, float y1, float x2, float y2);
    void SetPolygonShape();
    void SetChainShape(bool closed);
    // Polygon: appended while it has fewer than 8 points, then CheckConvex; chain: appended, true;
    // any other shape: false.
    bool AddPoint(float px, float py);
    // True unless some point lies right of an edge on the screen (anticlockwise there), which
    // raises the concave error.
    bool CheckConvex() const;
    // A polygon with points but fewer than 3 of them: the fatal "Too few vertices" error for the
    // instance's object; false.
    bool Finalise(const CInstance* instance) const;

    float linearDamping = 0;
    float angularDamping = 0;
    bool awake = true;
    std::vector<PhysicsPoint> points; // polygon or chain points, or the edge's two ends
    bool kinematic = false;
    bool loop = false;
    int32_t id;
    // The definition the library copies at binding.
    Shape shape = Shape::kNone;
    float radius = 0;                    // circle
    float halfWidth = 0, halfHeight = 0; // a box: a polygon with no points of its own
    bool box = false;
    float friction = 0.2f;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    int16_t group = 0;
};
