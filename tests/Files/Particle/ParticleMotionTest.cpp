// The block motion (vectors, with the library taking the lanes the vectors cannot vouch for) checked
// bit for bit against the library route, particle by particle, over steps in which the memo serves:
// ordinary falls, wiggles and increments, speeds that cancel gravity, zeros, tiny and huge angles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Files/Particle/Particle_Motion.h"

namespace {

struct Case {
    const char* what;
    void (*setType)(ParticleType& t);
    std::function<void(size_t i, std::mt19937& random, Particle& p)> place;
};

float Uniform(std::mt19937& random, float min, float max) {
    return std::uniform_real_distribution<float>(min, max)(random);
}

// Particle i of a grid of directions next to `direction` and speeds next to `speed`, a few ulps
// apart.
void NextTo(size_t i, float direction, float speed, Particle& p) {
    p.direction = direction;
    for (size_t k = i % 101; k > 0; --k)
        p.direction = std::nextafter(p.direction, k % 2 ? 1e9f : -1e9f);
    p.speed = speed;
    for (size_t k = (i / 101) % 11; k > 0; --k)
        p.speed = std::nextafter(p.speed, k % 2 ? 1e9f : 0.0f);
}

const Case kCases[] = {
    {"a fall in every direction",
     [](ParticleType& t) {
         t.gravity = 0.1f;
         t.gravityDirection = 270;
     },
     [](size_t, std::mt19937& r, Particle& p) {
         p.speed = Uniform(r, 2, 4);
         p.direction = Uniform(r, 0, 360);
     }},
    {"wiggles and increments",
     [](ParticleType& t) {
         t.speed = {1, 3, -0.05f, 0.5f};
         t.direction = {0, 360, 2, 15};
         t.orientation = {0, 90, 1, 0};
         t.gravity = 0.3f;
         t.gravityDirection = 200;
     },
     [](size_t, std::mt19937& r, Particle& p) {
         p.speed = Uniform(r, 0, 3);
         p.direction = Uniform(r, -720, 720);
         p.orientation = Uniform(r, 0, 90);
     }},
    {"zeros, tiny and huge angles, without gravity", [](ParticleType& t) { t.speed.increment = 0.25f; },
     [](size_t i, std::mt19937& r, Particle& p) {
         const float directions[] = {0.0f, -0.0f, 1e-30f, 0.2f, -0.3f, 3666.0f, 1e6f, 4e7f, NAN, INFINITY};
         p.direction = directions[i % 10];
         p.speed = i % 3 == 0 ? -0.0f : Uniform(r, 0, 2);
     }},
    {"zeros and huge angles under gravity",
     [](ParticleType& t) {
         t.gravity = 0.2f;
         t.gravityDirection = 90;
         t.direction.wiggle = 0.5f;
     },
     [](size_t i, std::mt19937& r, Particle& p) {
         const float directions[] = {0.0f, -0.0f, 90.0f, 270.0f, 1e-30f, 5e6f, 359.99999f, 1e30f};
         p.direction = directions[i % 8];
         p.speed = i % 5 == 0 ? 0.0f : Uniform(r, 0, 0.4f);
     }},
};

// Fields as bits, for a message naming the first that differs.
std::string Differences(const Particle& fast, const Particle& exact) {
    std::string text;
    const auto field = [&](const char* name, float a, float b) {
        if (std::memcmp(&a, &b, sizeof a) != 0)
            text += std::string(name) + " " + std::to_string(a) + " vs " + std::to_string(b) + "; ";
    };
    field("x", fast.x, exact.x);
    field("y", fast.y, exact.y);
    field("speed", fast.speed, exact.speed);
    field("direction", fast.direction, exact.direction);
    field("orientation", fast.orientation, exact.orientation);
    return text;
}

// Opens `shift` empty places at the front of the particles and their memo entries.
void ShiftUp(std::vector<Particle>& particles, ParticleTurns& turns, size_t shift) {
    particles.insert(particles.begin(), shift, Particle{});
    turns.angles.insert(turns.angles.begin(), shift, NAN);
    turns.sines.insert(turns.sines.begin(), shift, 0.0);
    turns.cosines.insert(turns.cosines.begin(), shift, 0.0);
}

// Moves `fast` by blocks of varying sizes, into a second buffer and back (shift 0) or `shift` places
// down its own buffer as the update compacts it, and `exact` by the library route, step by step, and
// expects the same bits after each step.
void ExpectSameMotion(const ParticleType& type, std::vector<Particle> fast, size_t steps, size_t shift = 0) {
    const size_t blockSizes[] = {kParticleMotionBlock, 61, 3, 1, 30};
    const ParticleGravity gravity = ParticleGravity_Of(type);
    const size_t count = fast.size();
    std::vector<Particle> exact = fast, moved(fast.size());
    ParticleTurns turns, movedTurns;
    turns.resize(fast.size());
    movedTurns.resize(fast.size());
    for (size_t step = 0; step < steps; ++step) {
        if (shift > 0) ShiftUp(fast, turns, shift);
        Particle* const to = shift > 0 ? fast.data() : moved.data();
        const ParticleTurnEntries turnsTo = ParticleTurns_At(shift > 0 ? turns : movedTurns, 0);
        for (size_t begin = 0, b = 0; begin < count; ++b) {
            const size_t n = std::min(blockSizes[(b + step) % std::size(blockSizes)], count - begin);
            ParticleMotion_Block(type, gravity,
                                 {fast.data() + shift + begin, to + begin, ParticleTurns_At(turns, shift + begin),
                                  ParticleTurnEntries_At(turnsTo, begin)},
                                 n);
            begin += n;
        }
        if (shift > 0) {
            fast.resize(count);
            turns.resize(count);
        } else {
            std::swap(fast, moved);
            std::swap(turns, movedTurns);
        }
        for (Particle& p : exact)
            ParticleMotion_Exact(type, gravity, p);
        for (size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(std::memcmp(&fast[i], &exact[i], sizeof(Particle)), 0)
                << "step " << step << ", particle " << i << ": " << Differences(fast[i], exact[i]);
            fast[i].age = ++exact[i].age;
        }
    }
}

std::vector<Particle> Scattered(size_t count, std::mt19937& random) {
    std::vector<Particle> particles(count);
    for (size_t i = 0; i < count; ++i) {
        Particle& p = particles[i];
        p.x = Uniform(random, 0, 960);
        p.y = Uniform(random, 0, 540);
        p.age = static_cast<int32_t>(i % 50);
        p.life = 100;
        p.seed = static_cast<int32_t>(random() % 100000);
    }
    return particles;
}

// The case's type, and 1,111 particles placed by it.
std::vector<Particle> CaseParticles(const Case& c, unsigned seed, ParticleType& type) {
    c.setType(type);
    std::mt19937 random(seed);
    std::vector<Particle> particles = Scattered(1111, random);
    for (size_t i = 0; i < particles.size(); ++i)
        c.place(i, random, particles[i]);
    return particles;
}

TEST(ParticleMotion, BlocksGiveTheLibraryRoutesBits) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ParticleType type;
        ExpectSameMotion(type, CaseParticles(c, 7, type), 12);
    }
}

// The update moves the living particles down their own array, past the dead ones, by any distance.
TEST(ParticleMotion, BlocksMovedDownTheirOwnArrayGiveTheLibraryRoutesBits) {
    for (const size_t shift : {1, 2, 5, 400}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.what) + ", moved down by " + std::to_string(shift));
            ParticleType type;
            ExpectSameMotion(type, CaseParticles(c, 11, type), 6, shift);
        }
    }
}

// Speeds within a few ulps of the gravity's, in directions within a few ulps of the opposite one:
// the velocity's components nearly cancel, which magnifies any difference in the sines and cosines.
TEST(ParticleMotion, SpeedsThatCancelGravity) {
    for (float heading = 0; heading < 360; heading += 7.25f) {
        SCOPED_TRACE(heading);
        ParticleType type;
        type.gravity = 1.5f;
        type.gravityDirection = heading;
        std::mt19937 random(3);
        std::vector<Particle> particles = Scattered(101 * 11, random);
        for (size_t i = 0; i < particles.size(); ++i)
            NextTo(i, std::fmod(heading + 180, 360.0f), type.gravity, particles[i]);
        ExpectSameMotion(type, particles, 2);
    }
}

} // namespace
