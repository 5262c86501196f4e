// Binding a fixture to an instance: the library shape made from the fixture's definition (checked
// first where the library would assert), a new body or one more fixture on the instance's body,
// and the overlap test of two bodies.
#include <cmath>
#include <cstdio>
#include <vector>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Checks.h"

namespace {
constexpr float kFallbackHalfSize = 1.0f; // the box the library uses for a degenerate polygon

// The library shapes of one game fixture: one, or a chain and its reverse.
struct LibraryShapes {
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2EdgeShape edge;
    b2ChainShape chains[2];
    // These point at the members above, so the struct is filled in place and passed by reference;
    // a copy would still point into the first one.
    const b2Shape* parts[2] = {};
    int count = 0;
};

std::vector<b2Vec2> PointsOf(const CPhysicsFixture& fixture) {
    std::vector<b2Vec2> points;
    points.reserve(fixture.points.size());
    for (const PhysicsPoint& p : fixture.points)
        points.emplace_back(p.x, p.y);
    return points;
}

// Builds the polygon from the fixture's points, or from its box when it has none. With neither,
// the empty list fails the test and the fallback box is used.
void MakePolygon(const CPhysicsFixture& fixture, b2PolygonShape& polygon) {
    std::vector<b2Vec2> points = PointsOf(fixture);
    if (fixture.points.empty() && fixture.box) {
        const float w = fixture.halfWidth;
        const float h = fixture.halfHeight;
        // The corners serve the soundness test. Half sizes 2 and 1 give (-2, -1), (2, -1), (2, 1),
        // (-2, 1).
        points = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    }
    const bool sound = Physics_PolygonIsSound(points.data(), static_cast<int>(points.size()));
    if (!Physics_Check(sound, L"Polygon shapes need 3 to 8 points that span an area (after welding)"))
        polygon.SetAsBox(kFallbackHalfSize, kFallbackHalfSize);
    else if (fixture.points.empty())
        polygon.SetAsBox(std::fabs(fixture.halfWidth), std::fabs(fixture.halfHeight)); // the same box
    else
        polygon.Set(points.data(), static_cast<int>(points.size()));
}

// An open chain's ghost vertices extend its end segments.
void MakeChain(const std::vector<b2Vec2>& points, bool loop, b2ChainShape& chain) {
    const int n = static_cast<int>(points.size());
    if (loop) {
        chain.CreateLoop(points.data(), n);
        return;
    }
    // Needs at least two points. Each ghost mirrors the neighbour across the end point: a chain
    // from (0, 0) through (1, 0) gets (-1, 0) before it, so the end segment continues straight.
    const b2Vec2 before = 2.0f * points[0] - points[1];
    const b2Vec2 after = 2.0f * points[n - 1] - points[n - 2];
    chain.CreateChain(points.data(), n, before, after);
}

// False when the shape cannot be made (a chain the library would refuse).
bool MakeShapes(const CPhysicsFixture& fixture, LibraryShapes& shapes) {
    switch (fixture.shape) {
    case CPhysicsFixture::Shape::kCircle:
        // The circle's centre stays at the body's origin, which is why the debug drawing can use
        // the body's position.
        shapes.circle.m_radius = fixture.radius;
        shapes.parts[shapes.count++] = &shapes.circle;
        return true;
    case CPhysicsFixture::Shape::kPolygon:
        MakePolygon(fixture, shapes.polygon);
        shapes.parts[shapes.count++] = &shapes.polygon;
        return true;
    case CPhysicsFixture::Shape::kEdge:
        // Only the first two points are used, and the edge collides from both sides.
        shapes.edge.SetTwoSided(b2Vec2(fixture.points[0].x, fixture.points[0].y),
                                b2Vec2(fixture.points[1].x, fixture.points[1].y));
        shapes.parts[shapes.count++] = &shapes.edge;
        return true;
    case CPhysicsFixture::Shape::kChain: {
        std::vector<b2Vec2> points = PointsOf(fixture);
        // The test comes before the chain is built because the library asserts on points that lie
        // too close together.
        if (!Physics_CheckChain(points.data(), static_cast<int>(points.size()), fixture.loop)) return false;
        MakeChain(points, fixture.loop, shapes.chains[0]);
        // A library chain collides on one side only, decided by the order of its points. The same
        // points in reverse cover the other side, which is why the fixture has two parts.
        std::vector<b2Vec2> reversed(points.rbegin(), points.rend());
        MakeChain(reversed, fixture.loop, shapes.chains[1]);
        shapes.parts[shapes.count++] = &shapes.chains[0];
        shapes.parts[shapes.count++] = &shapes.chains[1];
        return true;
    }
    case CPhysicsFixture::Shape::kNone:
        break;
    }
    return false;
}

// What the library is given of the fixture's numbers: one it would assert on, or turn into NaN
// (a negative friction in the mixing square root, a negative damping), is reported and taken as 0.
float NotNegativeOrZero(float value, const wchar_t* what) {
    return Physics_CheckNotNegative(value, what) ? value : 0.0f;
}

struct Materials {
    float density;
    float friction;
    float restitution;
    float linearDamping;
    float angularDamping;
};

// Replaces each number that fails its test by 0, so the fixture is still made. A negative
// restitution passes, since that one need only be finite.
Materials CheckedMaterials(const CPhysicsFixture& fixture) {
    return {NotNegativeOrZero(fixture.density, L"A fixture's density must be finite and not negative"),
            NotNegativeOrZero(fixture.friction, L"A fixture's friction must be finite and not negative"),
            Physics_CheckFinite({fixture.restitution}, L"A fixture's restitution must be finite")
                ? fixture.restitution
                : 0.0f,
            NotNegativeOrZero(fixture.linearDamping, L"A body's damping must be finite and not negative"),
            NotNegativeOrZero(fixture.angularDamping, L"A body's damping must be finite and not negative")};
}

// The library fixtures of the shapes on the body, under one record.
PhysicsBinding* AttachShapes(b2Body* body, const LibraryShapes& shapes, const CPhysicsFixture& fixture,
                             const PhysicsCategory* slot, const Materials& materials) {
    // The record is the link between game and library: each library fixture carries its address as
    // user data, so it must outlive them. The caller files it with AddFixture, and the object then
    // deletes it.
    PhysicsBinding* binding = MemNew<PhysicsBinding>();
    binding->body = body;
    binding->category = slot ? slot->category : 0;
    binding->mask = slot ? slot->mask : 0;
    binding->group = fixture.group;
    b2FixtureDef definition;
    definition.friction = materials.friction;
    definition.restitution = materials.restitution;
    definition.density = materials.density;
    definition.isSensor = fixture.sensor;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(binding);
    for (int i = 0; i < shapes.count; ++i) {
        definition.shape = shapes.parts[i];
        // CreateFixture copies the shape, so the caller's shapes may go out of scope afterwards.
        binding->parts[binding->partCount++] = body->CreateFixture(&definition);
    }
    return binding;
}

void ReportMissingShape(const CInstance* instance) {
    char message[512];
    std::snprintf(message, sizeof message, "No fixture shape data present for %s\n",
                  Object_GetName(instance->objectIndex));
    ShowError(message, true);
}
} // namespace

// Returns the new fixture's id, or -1 when nothing was bound. The tests come before a body or
// fixture is created, so a refusal leaves no half-made body behind.
int CPhysicsWorld::BindFixture(const CPhysicsFixture& fixture, CInstance* instance, float offsetX, float offsetY) {
    if (!fixture.Finalise(instance)) return -1;
    if (fixture.shape == CPhysicsFixture::Shape::kNone) {
        ReportMissingShape(instance);
        return -1;
    }
    LibraryShapes shapes;
    if (!MakeShapes(fixture, shapes)) return -1;
    const int slot = GetObjectCategory(instance->objectIndex);
    // A negative slot means no category, and the record then gets 0 for category and mask.
    const PhysicsCategory* category = slot >= 0 ? &categories[slot] : nullptr;
    const Materials materials = CheckedMaterials(fixture);
    // The first part stands for the whole mass, because the one shape with a second part is the
    // chain, which has none.
    const PhysicsMassPart part{shapes.parts[0], materials.density};

    // A further fixture brings only its shape and materials. The body keeps the type, place,
    // damping and awake state it got from the first one, so a dense fixture added to a static body
    // does not make it dynamic.
    if (CPhysicsObject* object = instance->physicsBody) {
        if (!object->body || !Physics_CheckBodyMass(object->body, &part)) return -1;
        return object->AddFixture(AttachShapes(object->body, shapes, fixture, category, materials));
    }

    b2BodyDef definition;
    // Density wins over the kinematic flag: 0.5 with the flag set gives a dynamic body. At density
    // 0 the flag chooses between kinematic and static.
    definition.type = materials.density > 0.0f ? b2_dynamicBody : fixture.kinematic ? b2_kinematicBody : b2_staticBody;
    // + 0 keeps an unrotated instance's angle at +0 (the negation alone makes it -0).
    const float angle = Physics_DegToRad(-instance->imageAngle) + 0.0f;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The offset is turned with the instance and subtracted. At 90 degrees, (4, 0) becomes (0, 4);
    // an instance at (100, 50) with a scale of 0.1 then has its body at (10, 4.6).
    const float ox = offsetX * c - offsetY * s;
    const float oy = offsetY * c + offsetX * s;
    definition.position.Set((instance->x - ox) * scale, (instance->y - oy) * scale);
    definition.angle = angle;
    definition.linearDamping = materials.linearDamping;
    definition.angularDamping = materials.angularDamping;
    definition.awake = fixture.awake;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(instance);
    // Finite inputs can still overflow in the arithmetic above, so the finished values are tested,
    // before the library would assert on them.
    if (!Physics_CheckFinite({definition.position.x, definition.position.y, angle},
                             L"A body's position and angle must be finite"))
        return -1;
    // Static and kinematic bodies have no mass, so the test is skipped for them.
    if (definition.type == b2_dynamicBody && !Physics_CheckMassParts(&part, 1, false)) return -1;

    b2Body* body = world_->CreateBody(&definition);
    CPhysicsObject* object = MemNew<CPhysicsObject>(this, body, slot, offsetX, offsetY);
    // The definition's awake value has no lasting effect on a static body, so the object keeps it
    // too.
    object->staticAwake = fixture.awake;
    instance->physicsBody = object;
    // The object is new, so this id is 0.
    const int id = object->AddFixture(AttachShapes(body, shapes, fixture, category, materials));
    RefreshFilters();
    return id;
}

bool CPhysicsWorld::TestOverlap(const CInstance* instance, const CInstance* other, float x, float y,
                                float angle) const {
    if (!instance->physicsBody || !other->physicsBody || !instance->physicsBody->body || !other->physicsBody->body)
        return false;
    if (!Physics_CheckFinite({x, y, angle}, L"The tested place must be finite")) return false;
    // The instance's shapes are tested as if it stood at this place, in metres and radians; the
    // body itself is not moved. The other body is taken where it is.
    const b2Transform placed(b2Vec2(x, y), b2Rot(angle));
    const b2Body* otherBody = other->physicsBody->body;
    // Every pair of fixtures is tried until one overlaps. Only shapes count here: categories,
    // masks, groups and sensor flags are not consulted.
    for (const b2Fixture* a = instance->physicsBody->body->GetFixtureList(); a; a = a->GetNext())
        for (const b2Fixture* b = otherBody->GetFixtureList(); b; b = b->GetNext())
            if (b2TestOverlap(a->GetShape(), 0, b->GetShape(), 0, placed, otherBody->GetTransform())) return true;
    return false;
}
