// The particle and effect builtins: particle types, systems, particles, emitters and the
// ready-made effects.
#pragma once

// Registers the 64 names (the three layer builtins in layer mode only).
void InitParticleFunctions();
