// An instance's own fixtures and joints drawn in the current drawing colour (physics_draw_debug).
#include "Files/Physics/PhysicsDebugRender.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject_Class.h"

namespace {
constexpr float kCross = 2; // the revolute cross's half size in pixels

// The points are in metres and pixels is the number of pixels per metre.
void Line(PhysicsDrawTarget& target, b2Vec2 a, b2Vec2 b, float pixels) {
    target.Line(a.x * pixels, a.y * pixels, b.x * pixels, b.y * pixels);
}
} // namespace

void CPhysicsObject::DrawDebug(float pixels) const {
    DrawFixtures(pixels);
    DrawJoints(pixels);
}

// A circle is drawn around the body's position whatever its own offset.
void CPhysicsObject::DrawFixtures(float pixels) const {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    const b2Vec2& position = body->GetPosition();
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        // The ellipse is given by its bounding box. A radius of 0.5 at (2, 3) with 10 pixels per
        // metre spans (15, 25) to (25, 35).
        if (shape->GetType() == b2Shape::e_circle) {
            const float r = shape->m_radius;
            target.Ellipse((position.x - r) * pixels, (position.y - r) * pixels, (position.x + r) * pixels,
                           (position.y + r) * pixels, true);
        } else if (shape->GetType() == b2Shape::e_polygon) {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            const b2Transform& transform = body->GetTransform();
            // Vertices are stored relative to the body, so b2Mul turns and moves them into the
            // world. The remainder closes the outline: with 4 vertices, the last edge runs from 3
            // to 0. Edge and chain shapes match neither branch and draw nothing.
            for (int32 i = 0; i < polygon->m_count; ++i)
                Line(target, b2Mul(transform, polygon->m_vertices[i]),
                     b2Mul(transform, polygon->m_vertices[(i + 1) % polygon->m_count]), pixels);
        }
    }
}

void CPhysicsObject::DrawJoints(float pixels) const {
    PhysicsDrawTarget& target = Physics_DrawTarget();
    // A joint is in the lists of both its bodies, so drawing both instances draws it twice.
    for (const b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        b2Joint* joint = edge->joint;
        const PhysicsJointRecord* record = PhysicsJoint_FindByJoint(joint);
        switch (record->kind) {
        case PhysicsJointKind::kRevolute: {
            const float x = joint->GetAnchorA().x * pixels;
            const float y = joint->GetAnchorA().y * pixels;
            // The cross keeps its size at any scale: an anchor at pixel (40, 50) gives strokes
            // between 38 and 42 across and 48 and 52 down.
            target.Line(x - kCross, y - kCross, x + kCross, y + kCross);
            target.Line(x - kCross, y + kCross, x + kCross, y - kCross);
            break;
        }
        // This line ends at the position of the body being drawn, so the two bodies of one joint
        // give different lines.
        case PhysicsJointKind::kPrismatic: Line(target, joint->GetAnchorA(), body->GetPosition(), pixels); break;
        case PhysicsJointKind::kDistance: Line(target, joint->GetAnchorA(), joint->GetAnchorB(), pixels); break;
        case PhysicsJointKind::kPulley: {
            const auto* pulley = static_cast<const b2PulleyJoint*>(joint);
            // Each body draws the rope on its own side; the line between the ground anchors is
            // drawn for either.
            if (joint->GetBodyA() == body)
                Line(target, pulley->GetAnchorA(), pulley->GetGroundAnchorA(), pixels);
            else
                Line(target, pulley->GetAnchorB(), pulley->GetGroundAnchorB(), pixels);
            Line(target, pulley->GetGroundAnchorA(), pulley->GetGroundAnchorB(), pixels);
            break;
        }
        default: break;
        }
    }
}
