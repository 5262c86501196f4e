// The joint, particle and debug-drawing builtins: their checks and default results, until joints,
// particle systems and debug drawing of the world exist (no joint or particle is ever made yet).
#include <cstdio>
#include <cstring>

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Physics/Physics_Main.h"

namespace {
// The particle builtins whose report does not begin with their own name.
struct PrefixException {
    const char* name;
    const char* prefix;
};
constexpr PrefixException kPrefixExceptions[] = {
    {"physics_particle_draw", "physics_particles_draw"},
    {"physics_particle_get_data", "physics_particle_data"},
    {"physics_particle_get_max_count", "physics_particle_max_count"},
    {"physics_particle_get_radius", "physics_particle_radius"},
    {"physics_particle_get_density", "physics_particle_density"},
    {"physics_particle_get_damping", "physics_particle_damping"},
    {"physics_particle_get_gravity_scale", "physics_particle_gravity_scale"},
};

const char* ParticlePrefix() {
    const char* name = Code_CurrentBuiltinName();
    if (!name) return "";
    for (const PrefixException& exception : kPrefixExceptions)
        if (std::strcmp(name, exception.name) == 0) return exception.prefix;
    return name;
}

bool ParticleWorld() {
    if (Physics_CurrentWorld()) return true;
    char message[256];
    std::snprintf(message, sizeof message, "%s() The current room does not have a physics world representation",
                  ParticlePrefix());
    Physics_Refuse(message);
    return false;
}
} // namespace

PHYSICS_BUILTIN(F_PhysicsDrawDebug) {
    Physics_WorldOrRefuse();
}

PHYSICS_BUILTIN(F_PhysicsJointCreate) {
    result = MakeReal(-1);
    Physics_WorldOrRefuse();
}

// Motor, get and set: no joint record exists.
PHYSICS_BUILTIN(F_PhysicsJointQuery) {
    Physics_Refuse(kPhysicsNoJoint);
}

PHYSICS_BUILTIN(F_PhysicsJointDelete) {
    Physics_WorldOrRefuse();
}

PHYSICS_BUILTIN(F_PhysicsParticleAction) {
    ParticleWorld();
}

PHYSICS_BUILTIN(F_PhysicsParticleQuery) {
    result = MakeReal(ParticleWorld() ? 0 : -1);
}

PHYSICS_BUILTIN(F_PhysicsParticleMaker) {
    result = MakeReal(-1);
    ParticleWorld();
}
