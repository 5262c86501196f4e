// The particle manager's two tables, shared by its own files.
#pragma once

#include "Files/Particle/Particle_Class.h"

ParticleTable<ParticleType>& Particle_TypeTable();
ParticleTable<ParticleSystem>& Particle_SystemTable();
// The colour of a particle at its age (a fresh colour at age 0 or with no life).
uint32_t Particle_ComputeColour(const ParticleType& type, const Particle& particle);
// The frame of a sprite particle (the sprite wraps it); false for a sprite without frames, or a
// stretched particle without life.
bool Particle_SpriteFrame(const ParticleType& type, const Particle& particle, int frames, int& frame);
// The wiggles' triangle wave on [0, 4): -1 at 0, 1 at 2; of a float or of a vector of floats.
template <typename Float>
[[gnu::always_inline]] inline Float Particle_Triangle(const Float& t) {
    const Float down = 4.0f - t;
    return (down < t ? down : t) - 1.0f; // t above 2 folds back; no branch on the particle's phase
}
