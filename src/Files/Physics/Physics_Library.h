// The physics library as this module uses it (Box2D 2.4), included here and nowhere outside
// src/Files/Physics. A fixture that the game sees on a body is one or two library fixtures: a chain
// is its points and their reverse, since the library's chains collide on one side only. Every
// library fixture's user data points at that game fixture's record, which also keeps the 32-bit
// collision bits (the library's own filter holds 16).
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "Files/Physics/Physics_Main.h"

class CInstance;

struct PhysicsBinding {
    b2Body* body = nullptr;
    b2Fixture* parts[2] = {};
    int partCount = 0;
    uint32_t category = 0;
    uint32_t mask = 0;
    int16_t group = 0;
};

inline PhysicsBinding* Physics_BindingOf(const b2Fixture* fixture) {
    return reinterpret_cast<PhysicsBinding*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
inline CInstance* Physics_InstanceOf(const b2Body* body) {
    return reinterpret_cast<CInstance*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

// The library's pair rule over the records' bits: a shared non-zero group collides when positive
// and never when negative; otherwise each mask must meet the other's category.
inline bool Physics_ShouldCollide(const PhysicsBinding& a, const PhysicsBinding& b) {
    if (a.group == b.group && a.group != 0) return a.group > 0;
    return (a.mask & b.category) != 0 && (b.mask & a.category) != 0;
}
