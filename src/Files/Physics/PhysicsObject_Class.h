// The physics side of one instance: its library body (whose user data is the instance), the offset
// at which it was bound, the body's position before the last world step, the collision category of
// the instance's object, and the ids under which the body's fixtures are known to the game. The
// instance owns it; the world that made the body outlives it or detaches it first.
#pragma once

#include <cstdint>

#include "Platform/Hash.h"

class b2Body;
class CPhysicsWorld;
struct PhysicsBinding;

class CPhysicsObject {
public:
    CPhysicsObject(CPhysicsWorld* world, b2Body* body, int category, float offsetX, float offsetY);
    // Frees the fixture records; the body itself goes through RemoveFromWorld first.
    ~CPhysicsObject();
    CPhysicsObject(const CPhysicsObject&) = delete;
    CPhysicsObject& operator=(const CPhysicsObject&) = delete;

    // Files the binding under the next id and returns the id.
    int AddFixture(PhysicsBinding* binding);
    // False for an id not filed; else the world forgets the fixture, the body destroys it and the
    // id goes.
    bool RemoveFixture(int id);
    PhysicsBinding* FindFixture(int id) const { return fixtures_.Find(id); }
    // Every fixture record of the body, in filing order.
    template <typename Visit>
    void ForEachFixture(Visit&& visit) const {
        for (PhysicsBinding* binding : fixtures_)
            if (binding) visit(*binding);
    }
    float GetFriction(int id) const;
    float GetDensity(int id) const;
    float GetRestitution(int id) const;
    void SetFriction(int id, float value);
    void SetDensity(int id, float value);
    void SetRestitution(int id, float value);

    // Motion (metres, degrees); "wake" sets the awake flag and zeroes the sleep time.
    void SetPosition(float x, float y);
    void SetRotation(float degrees);
    void SetLinearVelocity(float vx, float vy);
    void SetAngularVelocity(float degrees);
    void ApplyForce(float px, float py, float fx, float fy);
    void ApplyImpulse(float px, float py, float ix, float iy);
    void ApplyLocalForce(float px, float py, float fx, float fy);
    void ApplyLocalImpulse(float px, float py, float ix, float iy);
    void ApplyTorque(float torque);
    void ApplyAngularImpulse(float impulse);
    void SetMassProperties(float mass, float centreX, float centreY, float inertia);
    void SetLinearDamping(float damping);
    void SetAngularDamping(float damping);
    void SetFixedRotation(bool fixed);
    void Wake();
    // A static body keeps its awake flag here (the library keeps none for it).
    bool IsAwake() const;

    // The body's fixtures (circles around the body's position, polygons) and joints in the current
    // drawing colour, in pixels.
    void DrawDebug(float pixels) const;
    void DrawFixtures(float pixels) const;
    void DrawJoints(float pixels) const;

    // The body leaves its world, and the fixture records go.
    void RemoveFromWorld();

    b2Body* body;
    CPhysicsWorld* world;
    float offsetX;
    float offsetY;
    float previousX;
    float previousY;
    int32_t category;
    int32_t nextFixtureId = 0;
    bool staticAwake = true;

private:
    Hash<PhysicsBinding> fixtures_{16};
};
