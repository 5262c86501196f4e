/*
 * Guards and forwards the game's calls on one library body: incoming numbers go through the
 * Physics_Check functions first, and a refused value leaves the body as it was. Fixtures are
 * reached by id through a table of records, where one record can hold several library fixtures
 * that act as one. Setters that move the body end in Wake, which keeps a static body's awake state
 * in the object and leaves that of other bodies to the library. On removal the body goes before
 * the records, because its library fixtures point back at them.
 */
#include "Files/Physics/PhysicsObject_Class.h"

#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Checks.h"

CPhysicsObject::CPhysicsObject(CPhysicsWorld* owner, b2Body* made, int slot, float ox, float oy)
    : body(made), world(owner), offsetX(ox), offsetY(oy), previousX(made->GetPosition().x),
      previousY(made->GetPosition().y), category(slot) {}

CPhysicsObject::~CPhysicsObject() {
    fixtures_.Clear(HashClear::Delete);
}

int CPhysicsObject::AddFixture(PhysicsBinding* binding) {
    // Ids count up from 0 and a removed one is not handed out again, so a stale id finds nothing
    // instead of another fixture.
    const int id = nextFixtureId++;
    if (!binding || binding->body == body) fixtures_.Insert(id, binding);
    return id;
}

bool CPhysicsObject::RemoveFixture(int id) {
    PhysicsBinding* binding = fixtures_.Find(id);
    if (!binding || !body) return false;
    // All parts are tested before the first is destroyed, so a refusal leaves the fixture whole.
    for (int i = 0; i < binding->partCount; ++i)
        if (!Physics_CheckBodyMass(body, nullptr, binding->parts[i])) return false;
    // The world is told while the record and its parts still exist; the record itself is deleted
    // last because the loop reads its parts.
    world->ForgetFixture(binding);
    for (int i = 0; i < binding->partCount; ++i)
        body->DestroyFixture(binding->parts[i]);
    fixtures_.Delete(id, HashClear::Delete);
    return true;
}

float CPhysicsObject::GetFriction(int id) const {
    // Part 0 can answer for the whole fixture because the setters write the same value to every
    // part. An unknown id reads as 0.
    const PhysicsBinding* binding = fixtures_.Find(id);
    return binding ? binding->parts[0]->GetFriction() : 0.0f;
}

float CPhysicsObject::GetDensity(int id) const {
    const PhysicsBinding* binding = fixtures_.Find(id);
    return binding ? binding->parts[0]->GetDensity() : 0.0f;
}

float CPhysicsObject::GetRestitution(int id) const {
    const PhysicsBinding* binding = fixtures_.Find(id);
    return binding ? binding->parts[0]->GetRestitution() : 0.0f;
}

void CPhysicsObject::SetFriction(int id, float value) {
    PhysicsBinding* binding = fixtures_.Find(id);
    if (!binding || !Physics_CheckNotNegative(value, L"A fixture's friction must be finite and not negative")) return;
    for (int i = 0; i < binding->partCount; ++i)
        binding->parts[i]->SetFriction(value);
}

void CPhysicsObject::SetRestitution(int id, float value) {
    PhysicsBinding* binding = fixtures_.Find(id);
    if (!binding || !Physics_CheckFinite({value}, L"A fixture's restitution must be finite")) return;
    for (int i = 0; i < binding->partCount; ++i)
        binding->parts[i]->SetRestitution(value);
}

void CPhysicsObject::SetDensity(int id, float value) {
    PhysicsBinding* binding = fixtures_.Find(id);
    if (!binding || !Physics_CheckNotNegative(value, L"A fixture's density must be finite and not negative")) return;
    // Testing part 0 is enough: a record with two parts is a chain and its reverse, and chains
    // have no mass.
    if (!Physics_CheckBodyMass(body, nullptr, nullptr, binding->parts[0], value, body->IsFixedRotation())) return;
    for (int i = 0; i < binding->partCount; ++i)
        binding->parts[i]->SetDensity(value);
    // The library does not update the mass when a density changes. This call does, and it also
    // replaces any mass given through SetMassProperties.
    body->ResetMassData();
}

void CPhysicsObject::Wake() {
    // The library ignores SetAwake on a static body, so the flag is kept here for IsAwake to read.
    if (body->GetType() == b2_staticBody)
        staticAwake = true;
    else
        body->SetAwake(true);
}

bool CPhysicsObject::IsAwake() const {
    return body->GetType() == b2_staticBody ? staticAwake : body->IsAwake();
}

void CPhysicsObject::SetPosition(float x, float y) {
    if (!Physics_CheckFinite({x, y}, L"A body's position must be finite")) return;
    body->SetTransform(b2Vec2(x, y), body->GetAngle());
    Wake();
}

void CPhysicsObject::SetRotation(float degrees) {
    const float angle = Physics_DegToRad(degrees);
    // The converted angle is tested, since that is the number the library receives.
    if (!Physics_CheckFinite({angle}, L"A body's angle must be finite")) return;
    body->SetTransform(body->GetPosition(), angle);
    Wake();
}

void CPhysicsObject::SetLinearVelocity(float vx, float vy) {
    if (!Physics_CheckFinite({vx, vy}, L"A body's velocity must be finite")) return;
    const b2Vec2 velocity(vx, vy);
    const bool moving = b2Dot(velocity, velocity) > 0.0f;
    // The type must change first, because the library ignores a velocity given to a static body. A
    // velocity of (3, 4) gives 25 and makes the body kinematic; (0, 0) leaves it static.
    if (moving && body->GetType() == b2_staticBody) body->SetType(b2_kinematicBody);
    body->SetLinearVelocity(velocity);
    Wake();
}

void CPhysicsObject::SetAngularVelocity(float degrees) {
    const float w = Physics_DegToRad(degrees);
    if (!Physics_CheckFinite({w}, L"A body's angular velocity must be finite")) return;
    body->SetAngularVelocity(w);
    Wake();
}

void CPhysicsObject::ApplyForce(float px, float py, float fx, float fy) {
    if (body->GetType() != b2_dynamicBody ||
        !Physics_CheckFinite({px, py, fx, fy}, L"A force and its point must be finite"))
        return;
    // ApplyForce wakes a sleeping body but leaves the sleep time of an awake one running;
    // SetAwake(true) restarts it in both cases.
    body->SetAwake(true);
    body->ApplyForce(b2Vec2(fx, fy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyImpulse(float px, float py, float ix, float iy) {
    if (body->GetType() != b2_dynamicBody ||
        !Physics_CheckFinite({px, py, ix, iy}, L"An impulse and its point must be finite"))
        return;
    body->SetAwake(true);
    body->ApplyLinearImpulse(b2Vec2(ix, iy), b2Vec2(px, py), true);
}

void CPhysicsObject::ApplyLocalForce(float px, float py, float fx, float fy) {
    // A point is turned and moved with the body, a vector only turned. For a body at (10, 0)
    // turned by 90 degrees, the local point (1, 0) becomes (10, 1) and the local force (2, 0)
    // becomes (0, 2).
    const b2Vec2 point = body->GetWorldPoint(b2Vec2(px, py));
    const b2Vec2 force = body->GetWorldVector(b2Vec2(fx, fy));
    ApplyForce(point.x, point.y, force.x, force.y);
}

void CPhysicsObject::ApplyLocalImpulse(float px, float py, float ix, float iy) {
    const b2Vec2 point = body->GetWorldPoint(b2Vec2(px, py));
    const b2Vec2 impulse = body->GetWorldVector(b2Vec2(ix, iy));
    ApplyImpulse(point.x, point.y, impulse.x, impulse.y);
}

void CPhysicsObject::ApplyTorque(float torque) {
    if (body->GetType() != b2_dynamicBody || !Physics_CheckFinite({torque}, L"A torque must be finite")) return;
    body->SetAwake(true);
    body->ApplyTorque(torque, true);
}

void CPhysicsObject::ApplyAngularImpulse(float impulse) {
    if (body->GetType() != b2_dynamicBody || !Physics_CheckFinite({impulse}, L"An angular impulse must be finite"))
        return;
    body->SetAwake(true);
    body->ApplyAngularImpulse(impulse, true);
}

void CPhysicsObject::SetMassProperties(float mass, float centreX, float centreY, float inertia) {
    b2MassData data;
    data.mass = mass;
    data.center.Set(centreX, centreY);
    data.I = inertia;
    // The inertia is taken about the body's origin, and the library subtracts mass times the
    // squared distance to the centre. With mass 2 and centre (3, 0) that is 18, so a positive
    // inertia must exceed 18 if the body can turn.
    if (Physics_CheckMassData(body, data)) body->SetMassData(&data);
}

void CPhysicsObject::SetLinearDamping(float damping) {
    if (Physics_CheckNotNegative(damping, L"A body's damping must be finite and not negative"))
        body->SetLinearDamping(damping);
}

void CPhysicsObject::SetAngularDamping(float damping) {
    if (Physics_CheckNotNegative(damping, L"A body's damping must be finite and not negative"))
        body->SetAngularDamping(damping);
}

// Letting the body turn again recomputes its mass from its fixtures.
void CPhysicsObject::SetFixedRotation(bool fixed) {
    // Fixing the rotation needs no mass test, because the library then leaves the inertia at zero.
    if (fixed || Physics_CheckBodyMass(body, nullptr)) body->SetFixedRotation(fixed);
}

void CPhysicsObject::RemoveFromWorld() {
    if (world && body) world->DestroyBody(*this);
    fixtures_.Clear(HashClear::Delete);
}
