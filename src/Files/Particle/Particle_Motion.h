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

inline ParticleTurnEntries ParticleTurns_At(ParticleTurns& turns, size_t k) {
    return {turns.angles.data() + k, turns.sines.data() + k, turns.cosines.data() + k};
}

inline ParticleTurnEntries ParticleTurnEntries_At(const ParticleTurnEntries& turns, size_t k) {
    return {turns.angles + k, turns.sines + k, turns.cosines + k};
}

// A block's particles and memo entries before the step (from) and where the moved ones go (to,
// which may be the same place, or lie below it in the same array: each group of particles is read
// before it is written, and the writes never reach the groups after it).
struct ParticleBlock {
    const Particle* from;
    Particle* to;
    ParticleTurnEntries turnsFrom, turnsTo;
};

inline ParticleBlock ParticleBlock_At(const ParticleBlock& block, size_t k) {
    return {block.from + k, block.to + k, ParticleTurnEntries_At(block.turnsFrom, k),
            ParticleTurnEntries_At(block.turnsTo, k)};
}

// Moves the block's particles [0, n), n at most kParticleMotionBlock, all of `type`, and keeps their
// memo entries.
void ParticleMotion_Block(const ParticleType& type, const ParticleGravity& gravity,
                          const ParticleBlock& block, size_t n);
