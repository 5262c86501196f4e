// What the particle tests share: fresh tables and a fixed seed for each test, and the runtime
// errors and error console kept inside the test.
#pragma once

#include <gtest/gtest.h>

#include "Files/Base/Random.h"
#include "Files/Particle/Particle_Main.h"
#include "support/CapturingConsole.h"
#include "support/ErrorCapture.h"

namespace tarn::test {

class FreshParticles : public ::testing::Test {
protected:
    FreshParticles() {
        Particle_ResetAll();
        Random_Seed(12345);
    }
    ~FreshParticles() override { Particle_ResetAll(); }

    // A system and a type with a fixed life, still and white.
    int System() { return ParticleSystem_Create(-1, true); }
    int Type(int life) {
        const int type = ParticleType_Create();
        ParticleType_Life(type, life, life);
        return type;
    }
    const Particle& First(int system) { return ParticleSystem_Get(system)->particles.at(0); }

    ErrorCapture errors;
    CapturingConsole errorConsole;
    ScopedConsole errorScope{ErrorConsole, errorConsole};
    CapturingConsole debugConsole;
    ScopedConsole debugScope{DebugConsole, debugConsole};
};

} // namespace tarn::test
