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

// Moves `fast` by blocks of varying sizes into a second buffer and back, and `exact` by the library route,
// step by step, and expects the same bits after each step.
void ExpectSameMotion(const ParticleType& type, std::vector<Particle> fast, size_t steps) {
    const size_t blockSizes[] = {kParticleMotionBlock, 61, 3, 1, 30};
    const ParticleGravity gravity = ParticleGravity_Of(type);
    std::vector<Particle> exact = fast, moved(fast.size());
    ParticleTurns turns, movedTurns;
    turns.resize(fast.size());
    movedTurns.resize(fast.size());
    for (size_t step = 0; step < steps; ++step) {
        for (size_t begin = 0, b = 0; begin < fast.size(); ++b) {
            const size_t n = std::min(blockSizes[(b + step) % std::size(blockSizes)], fast.size() - begin);
            ParticleMotion_Block(type, gravity,
                                 {fast.data() + begin, moved.data() + begin, ParticleTurns_At(turns, begin),
                                  ParticleTurns_At(movedTurns, begin)},
                                 n);
            begin += n;
        }
        std::swap(fast, moved);
        std::swap(turns, movedTurns);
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

TEST(ParticleMotion, BlocksGiveTheLibraryRoutesBits) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        ParticleType type;
        c.setType(type);
        std::mt19937 random(7);
        std::vector<Particle> particles = Scattered(1111, random);
        for (size_t i = 0; i < particles.size(); ++i)
            c.place(i, random, particles[i]);
        ExpectSameMotion(type, particles, 12);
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
