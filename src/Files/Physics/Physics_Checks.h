// The conditions on which the physics library asserts (and, in this build, aborts the process),
// computed the way the library computes them so that each call can be checked before it is made.
// Each check reports a failure through the physics assertion hook and returns false.
#pragma once

#include <cmath>
#include <initializer_list>

#include "Files/Physics/Physics_Library.h"
#include "Files/Physics/Physics_Main.h"

// Every value finite.
bool Physics_CheckFinite(std::initializer_list<float> values, const wchar_t* what);
// Finite and not negative (densities and dampings).
bool Physics_CheckNotNegative(float value, const wchar_t* what);

// A polygon from these points keeps at least 3 hull points after the library welds points closer
// than half the linear slop, and its area is above the library's epsilon.
bool Physics_PolygonIsSound(const b2Vec2* points, int count);
// A chain of at least 2 points (3 for a loop) whose neighbours lie further apart than the linear
// slop.
bool Physics_CheckChain(const b2Vec2* points, int count, bool loop);

// One part of a body's mass: a shape and its density.
struct PhysicsMassPart {
    const b2Shape* shape;
    float density;
};
// The rotational inertia about the centre of mass that the library would compute for a dynamic
// body of these parts, in the library's order, is positive (or the body does not rotate).
bool Physics_CheckMassParts(const PhysicsMassPart* parts, int count, bool fixedRotation);
// The same for the body's own fixtures, with `extra` added first (a new fixture goes to the front
// of the body's list), `skip` left out and `changed` given `density`; nothing to check unless the
// body is dynamic.
bool Physics_CheckBodyMass(const b2Body* body, const PhysicsMassPart* extra, const b2Fixture* skip = nullptr,
                           const b2Fixture* changed = nullptr, float density = 0, bool fixedRotation = false);
// Mass data given by the game: the centred inertia (mass <= 0 counting as 1) is positive when the
// inertia is above 0 and the body rotates.
bool Physics_CheckMassData(const b2Body* body, const b2MassData& data);
