// The motion of particles in a step: speed, direction and orientation changed by their increments,
// the fall under gravity, then the stride with the wiggles. One particle at a time through the C
// library (the route that defines every result), or a block of particles of one type with the
// trigonometry four lanes at a time, which hands each particle whose vector result might differ to
// the library route, so that every result is that route's.
#pragma once

#include <cstddef>

#include "Files/Particle/Particle_Class.h"

// A type's gravity as the change of velocity per step, y downward.
struct ParticleGravity {
    double x = 0, y = 0;
};
ParticleGravity ParticleGravity_Of(const ParticleType& type);

void ParticleMotion_Exact(const ParticleType& type, const ParticleGravity& gravity, Particle& particle);

inline constexpr size_t kParticleMotionBlock = 64;

// The memo entries (ParticleTurns) of a block's particles.
struct ParticleTurnEntries {
    float* angles;
    double *sines, *cosines;
};

// Moves particles [0, n) of `particles`, n at most kParticleMotionBlock, all of `type`, and keeps
// their memo entries.
void ParticleMotion_Block(const ParticleType& type, const ParticleGravity& gravity, Particle* particles,
                          const ParticleTurnEntries& turns, size_t n);
