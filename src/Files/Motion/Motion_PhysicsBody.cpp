// An instance's automatic body: a fixture shaped and set up from its object's physics settings,
// bound in the room's world and deleted again (the body keeps its own copy).
#include <cmath>
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr int kShapeCircle = 0;
constexpr int kShapeBox = 1;
constexpr int kShapePolygon = 2;
constexpr float kScaleTolerance = 0.0001f;

void ReportFor(const char* format, const CObject& object) {
    char message[512];
    std::snprintf(message, sizeof message, format, object.GetName() ? object.GetName() : "");
    ShowError(message, false);
}

// The circle of the shape's second point's x around its first point; the offset is returned.
void ShapeCircle(CPhysicsFixture& fixture, const CInstance& instance, float worldScale, float& ox, float& oy) {
    const CObject& object = *instance.object;
    const std::vector<ObjectShapePoint>& points = object.physicsShapePoints;
    if (points.size() < 2) {
        ReportFor("Corrupt shape data for %s\n", object);
        return;
    }
    float scale = instance.imageXScale;
    if (!(std::fabs(instance.imageXScale - instance.imageYScale) < kScaleTolerance)) {
        ReportFor("Image scale for physics object using circle collision should not vary across axes: %s\n", object);
        scale = 1.0f;
    }
    fixture.SetCircleShape(points[1].x * worldScale * scale);
    ox = -points[0].x * scale;
    oy = -points[0].y * scale;
}

// The shape's points scaled, in reverse order when the image is mirrored on one axis.
void ShapePolygon(CPhysicsFixture& fixture, const CInstance& instance, float worldScale) {
    const std::vector<ObjectShapePoint>& points = instance.object->physicsShapePoints;
    const float sx = worldScale * instance.imageXScale;
    const float sy = worldScale * instance.imageYScale;
    fixture.SetPolygonShape();
    const bool mirrored = instance.imageXScale * instance.imageYScale < 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        const ObjectShapePoint& p = points[mirrored ? points.size() - 1 - i : i];
        fixture.AddPoint(p.x * sx, p.y * sy);
    }
}

void CopySettings(CPhysicsFixture& fixture, const CObject& object) {
    fixture.linearDamping = object.physicsLinearDamping;
    fixture.angularDamping = object.physicsAngularDamping;
    fixture.sensor = object.physicsSensor;
    fixture.group = static_cast<int16_t>(object.physicsGroup);
    fixture.density = object.physicsDensity;
    fixture.restitution = object.physicsRestitution;
    fixture.friction = object.physicsFriction;
    fixture.awake = object.physicsAwake;
    fixture.kinematic = object.physicsKinematic;
}
} // namespace

void CInstance::CreatePhysicsBody(CRoom* room) {
    if (!object || !object->usesPhysics || !Sprite_Exists(spriteIndex) || !room || !room->physicsWorld) return;
    CPhysicsWorld& world = *room->physicsWorld;
    CPhysicsFixture* fixture = PhysicsFixture_Create();
    float ox = 0;
    float oy = 0;
    if (object->physicsShape == kShapeCircle)
        ShapeCircle(*fixture, *this, world.scale, ox, oy);
    else if (object->physicsShape == kShapeBox || object->physicsShape == kShapePolygon)
        ShapePolygon(*fixture, *this, world.scale);
    CopySettings(*fixture, *object);
    world.BindFixture(*fixture, this, ox, oy);
    PhysicsFixture_Delete(fixture->id);
}

void CInstance::ResetPhysicsBody(CRoom* room) {
    Physics_RemoveInstanceBody(this);
    CreatePhysicsBody(room);
}
