// One step of a system: life (deaths, spawns and compaction), motion, ageing, then the streams.
#include <algorithm>
#include <bit>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Base/Random.h"
#include "Files/Code/Code_Error.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_State.h"
#include "Files/Particle/Particle_Trig.h"
#include "Files/Run/Run_StepProfile.h"

namespace {

// Particles spawned in one pass that die in it and spawn again form generations; past this many
// the chain is cut so that the pass ends.
constexpr int kMaxSpawnGenerations = 16;
constexpr float kDegrees = 3.1415927f / 180.0f;

// n > 0: n; n < 0: one with a chance of 1 in -n; 0: none.
int SpawnCount(int n) {
    if (n >= 0) return n;
    return static_cast<int>(Random_Real(1.0) * -static_cast<double>(n)) == 0 ? 1 : 0;
}

void Spawn(int system, const Particle& p, int type, int number) {
    const int count = SpawnCount(number);
    if (count > 0) ParticleSystem_CreateParticles(system, p.x, p.y, type, count);
}

// The direction of the velocity (vx, vy) with y upward, in [0, 360); kept when it is 0.
float DirectionOf(double vx, double vy, float kept) {
    if (vx == 0) return vy > 0 ? 270.0f : vy < 0 ? 90.0f : kept;
    const double a = std::atan2(vy, vx) / kDegrees;
    const double d = a > 0 ? 360 - a : -a;
    return static_cast<float>(d - std::floor(d / 360) * 360);
}

// The gravity vector of the type last moved: most systems hold one type.
struct Gravity {
    const ParticleType* type = nullptr;
    double x = 0, y = 0;
    void For(const ParticleType& t) {
        if (type == &t) return;
        type = &t;
        const double e = t.gravityDirection * kDegrees;
        x = t.gravity * std::cos(e);
        y = -t.gravity * std::sin(e);
    }
};

// The step's changes before gravity.
void Prepare(const ParticleType& t, Particle& p) {
    p.xPrevious = p.x;
    p.yPrevious = p.y;
    p.speed = std::max(p.speed + t.speed.increment, 0.0f);
    p.direction += t.direction.increment;
    p.orientation += t.orientation.increment;
}

// The speed and the direction (radians) the particle moves by this step, its wiggles added.
struct Stride {
    float speed, angle;
};
[[gnu::always_inline]] inline Stride StrideOf(const ParticleType& t, const Particle& p) {
    const float a = Particle_Triangle(static_cast<float>((p.age + 3 * p.seed) % 24) / 6.0f);
    const float b = Particle_Triangle(static_cast<float>((p.age + 4 * p.seed) % 20) / 5.0f);
    return {p.speed + t.speed.wiggle * b, (p.direction + t.direction.wiggle * a) * kDegrees};
}

void Advance(Particle& p, float cosine, float sine, float speed) {
    p.x += cosine * speed;
    p.y -= sine * speed;
}

// One particle's motion through the C library.
void Move(const ParticleType& t, Particle& p, Gravity& gravity) {
    Prepare(t, p);
    if (t.gravity != 0) {
        gravity.For(t);
        const double d = p.direction * kDegrees;
        const double vx = gravity.x + p.speed * std::cos(d), vy = gravity.y - p.speed * std::sin(d);
        p.direction = DirectionOf(vx, vy, p.direction);
        p.speed = static_cast<float>(std::hypot(vx, vy));
    }
    const Stride stride = StrideOf(t, p);
    Advance(p, std::cos(stride.angle), std::sin(stride.angle), stride.speed);
}

// The motion of a block of particles with the trigonometry of the whole block at once
// (Particle_Trig.h). Where a vector result might round to another float than the library's, or a
// sum cancels, the particle moves through Move instead: every result is Move's.
constexpr size_t kMotionBlock = 64;
constexpr double kSureDouble = 0x1p-40;  // double results within a few ulps of the library's
constexpr double kSureSine = 0.0625;     // ulps: the library's float sine and cosine err by under 0.561
constexpr double kCancels = 0x1p-30;
constexpr float kVectorAngle = 64;       // the float sine and cosine are checked to here

constexpr double kWithinTurn = 0x1p-16; // d / 360 lies strictly between 0 and 1 for d in this margin

// d less its whole turns, as the direction rule reduces it.
double Turned(double d) {
    const double turns = d / 360;
    return d - (turns > 0 && turns < 1 ? 0.0 : std::floor(turns)) * 360;
}

class MotionBlock {
public:
    // Moves particles [0, n) of `particles`, each of its type (never null), with their memo entries.
    void Run(Particle* particles, ParticleTurn* turns, const ParticleType* const* types, size_t n,
             Gravity& gravity) {
        for (size_t k = 0; k < n; ++k) {
            const Particle& p = particles[k];
            before_[k] = {p.speed, p.direction, p.orientation};
            exact_[k] = false;
            Prepare(*types[k], particles[k]);
        }
        FallUnderGravity(particles, turns, types, n, gravity);
        Stride strides[kMotionBlock];
        for (size_t k = 0; k < n; ++k) {
            strides[k] = StrideOf(*types[k], particles[k]);
            angles_[k] = strides[k].angle;
        }
        Trig_SinCos(angles_, sines_, cosines_, n);
        for (size_t k = 0; k < n; ++k)
            turns[k] = {strides[k].angle, sines_[k], cosines_[k]};
        for (size_t k = 0; k < n; ++k) {
            Particle& p = particles[k];
            if (exact_[k]) {
                p.speed = before_[k].speed;
                p.direction = before_[k].direction;
                p.orientation = before_[k].orientation;
                Move(*types[k], p, gravity);
            } else if (SureFloat(k, strides[k].angle)) {
                Advance(p, static_cast<float>(cosines_[k]), static_cast<float>(sines_[k]), strides[k].speed);
            } else {
                Advance(p, std::cos(strides[k].angle), std::sin(strides[k].angle), strides[k].speed);
            }
        }
    }

private:
    bool SureFloat(size_t k, float angle) const {
        return std::fabs(angle) <= kVectorAngle && std::fabs(angle) >= 0x1p-8f &&
               Trig_FloatIsSureByUlps(cosines_[k], kSureSine) && Trig_FloatIsSureByUlps(sines_[k], kSureSine);
    }

    // The sines and cosines of the directions of the m lanes, from the memo where it holds the angle.
    void DirectionTrig(const Particle* particles, const ParticleTurn* turns, size_t m) {
        size_t missed = 0;
        for (size_t j = 0; j < m; ++j) {
            const float angle = particles[lanes_[j]].direction * kDegrees;
            const ParticleTurn& turn = turns[lanes_[j]];
            if (std::bit_cast<uint32_t>(angle) == std::bit_cast<uint32_t>(turn.angle) && angle == angle) {
                sines_[j] = turn.sine;
                cosines_[j] = turn.cosine;
            } else {
                misses_[missed] = j;
                angles_[missed++] = angle;
            }
        }
        if (missed == 0) return;
        Trig_SinCos(angles_, vx_, vy_, missed); // vx_ and vy_ are free until the velocities
        for (size_t i = 0; i < missed; ++i) {
            sines_[misses_[i]] = vx_[i];
            cosines_[misses_[i]] = vy_[i];
        }
    }

    void FallUnderGravity(Particle* particles, const ParticleTurn* turns, const ParticleType* const* types, size_t n,
                          Gravity& gravity) {
        size_t m = 0;
        for (size_t k = 0; k < n; ++k)
            if (types[k]->gravity != 0) lanes_[m++] = k;
        if (m == 0) return;
        DirectionTrig(particles, turns, m);
        for (size_t j = 0; j < m; ++j) {
            const Particle& p = particles[lanes_[j]];
            gravity.For(*types[lanes_[j]]);
            const double along = p.speed * cosines_[j], across = p.speed * sines_[j];
            vx_[j] = gravity.x + along;
            vy_[j] = gravity.y - across;
            if (std::fabs(vx_[j]) < kCancels * (std::fabs(gravity.x) + std::fabs(along)) ||
                std::fabs(vy_[j]) < kCancels * (std::fabs(gravity.y) + std::fabs(across)))
                exact_[lanes_[j]] = true;
        }
        Trig_Atan2(vy_, vx_, atans_, m);
        Trig_Headings(atans_, vx_, vy_, kDegrees, headings_, speeds_, m);
        for (size_t j = 0; j < m; ++j) {
            Particle& p = particles[lanes_[j]];
            const double d = headings_[j], speed = speeds_[j];
            // Within one turn d stays (zero itself goes through floor, for its sign)
            const double direction = d > kWithinTurn && d < 360 - kWithinTurn ? d : Turned(d);
            if (vx_[j] == 0 || !(speed > 0x1p-500 && speed < 0x1p500) ||
                !Trig_FloatIsSure(direction, kSureDouble) || !Trig_FloatIsSure(speed, kSureDouble))
                exact_[lanes_[j]] = true;
            p.direction = static_cast<float>(direction);
            p.speed = static_cast<float>(speed);
        }
    }

    // What Prepare and gravity change (the position is untouched until the particle advances).
    struct Heading {
        float speed, direction, orientation;
    };
    Heading before_[kMotionBlock];
    bool exact_[kMotionBlock];
    size_t lanes_[kMotionBlock], misses_[kMotionBlock];
    double angles_[kMotionBlock], sines_[kMotionBlock], cosines_[kMotionBlock];
    double vx_[kMotionBlock], vy_[kMotionBlock], atans_[kMotionBlock], headings_[kMotionBlock], speeds_[kMotionBlock];
};

// The colour and alpha of the last particle aged: particles of one type, age and life fade alike, and
// a system's particles come in creation order, so runs of them share them.
struct FadedColour {
    const ParticleType* type = nullptr;
    int32_t age = 0, life = 0;
    uint32_t colour = 0;
    bool fades = false; // the colour is the run's (else each particle keeps or draws its own)
    float alpha = 0;
};

float AlphaOf(const ParticleType& t, const Particle& p) {
    const float c = p.life < 1 ? 1.0f : static_cast<float>(p.age * 2) / static_cast<float>(p.life);
    return c < 1 ? (1 - c) * t.alpha1 + c * t.alpha2 : (2 - c) * t.alpha2 + (c - 1) * t.alpha3;
}

void Age(const ParticleType& t, Particle& p, FadedColour& last) {
    p.size = std::max(p.size + t.size.increment, 0.0f);
    const bool fades = p.age > 0 && p.life > 0 && (t.colourMode == kColourTwo || t.colourMode == kColourThree);
    if (last.type == &t && last.age == p.age && last.life == p.life) {
        p.colour = fades ? last.colour : Particle_ComputeColour(t, p);
        p.alpha = last.alpha;
        return;
    }
    p.colour = Particle_ComputeColour(t, p);
    p.alpha = AlphaOf(t, p);
    last = {&t, p.age, p.life, p.colour, fades, p.alpha};
}

// Particles appended during a pass form generations: the pass's own particles, those they spawn,
// those these spawn, and so on. Past kMaxSpawnGenerations nothing spawns, once reported.
class SpawnGenerations {
public:
    explicit SpawnGenerations(size_t count) : end_(count) {}
    // Whether the particle at i may spawn, with `count` particles in the array.
    bool MaySpawn(size_t i, size_t count) {
        if (i == end_) {
            end_ = count;
            ++generation_;
        }
        if (generation_ < kMaxSpawnGenerations) return true;
        if (!reported_)
            DebugConsole->Output(
                "part_system_update :: a chain of particle spawns was cut after %d generations\n",
                kMaxSpawnGenerations);
        reported_ = true;
        return false;
    }

private:
    size_t end_;
    int generation_ = 0;
    bool reported_ = false;
};

// The particle's life phase: false when it dies. Spawns may move the array.
bool Live(int system, ParticleSystem& s, size_t i, const ParticleType* t, bool maySpawn) {
    Particle& p = s.particles[i];
    p.age += 1;
    if (p.age >= p.life) {
        if (t && maySpawn) Spawn(system, Particle(p), t->deathType, t->deathNumber);
        return false;
    }
    if (!t || !maySpawn || t->stepNumber == 0) return true;
    if (t->stepType == p.type)
        ShowRuntimeError("Error: a particle cannot spawn another of the same type", false);
    else
        Spawn(system, Particle(p), t->stepType, t->stepNumber);
    return true;
}

// Motion and ageing of particles in place, block by block (a block is a run of particles with types;
// a particle without one neither moves nor ages).
class Animator {
public:
    void Animate(Particle* first, ParticleTurn* turns, size_t count) {
        const ParticleTable<ParticleType>& types = Particle_TypeTable();
        for (size_t begin = 0; begin < count;) {
            Particle* block = first + begin;
            const ParticleType* blockTypes[kMotionBlock];
            size_t n = 0;
            while (begin + n < count && n < kMotionBlock && (blockTypes[n] = types.Get(block[n].type)) != nullptr)
                ++n;
            if (n == 0) {
                ++begin;
                continue;
            }
            motion_.Run(block, turns + begin, blockTypes, n, gravity_);
            for (size_t k = 0; k < n; ++k)
                Age(*blockTypes[k], block[k], faded_);
            begin += n;
        }
    }

private:
    Gravity gravity_;
    MotionBlock motion_;
    FadedColour faded_;
};

// The life phase of every particle (those appended during it included), each block of living ones
// then moved and aged while it is at hand, and the living ones moved down in order. A particle's
// motion and ageing depend on it alone and draw nothing random, so running them after its own life
// phase gives what three passes of the phases give.
void StepParticles(int system, ParticleSystem& s) {
    const ParticleTable<ParticleType>& types = Particle_TypeTable();
    SpawnGenerations generations(s.particles.size());
    Animator animator;
    size_t kept = 0, run = 0;  // particles [run, i) live and wait to move down to kept
    size_t pending = 0;        // particles [pending, i) live and wait for their motion
    const auto animate = [&](size_t end) {
        if (s.turns.size() < end) s.turns.resize(s.particles.size());
        animator.Animate(s.particles.data() + pending, s.turns.data() + pending, end - pending);
        pending = end;
    };
    const auto moveDown = [&](size_t end) {
        if (kept != run) {
            std::copy(s.particles.begin() + run, s.particles.begin() + end, s.particles.begin() + kept);
            std::copy(s.turns.begin() + run, s.turns.begin() + end, s.turns.begin() + kept);
        }
        kept += end - run;
    };
    for (size_t i = 0; i < s.particles.size(); ++i) {
        const ParticleType* t = types.Get(s.particles[i].type);
        if (Live(system, s, i, t, generations.MaySpawn(i, s.particles.size()))) {
            if (i + 1 - pending == kMotionBlock) animate(i + 1);
            continue;
        }
        animate(i);
        moveDown(i);
        run = pending = i + 1;
    }
    animate(s.particles.size());
    moveDown(s.particles.size());
    s.particles.resize(kept);
    s.turns.resize(kept);
}

} // namespace

void ParticleSystem_Update(int system) {
    ParticleSystem* s = Particle_SystemTable().Get(system);
    if (!s) return;
    StepParticles(system, *s);
    for (size_t i = 0; i < s->emitters.size(); ++i) {
        const ParticleEmitter& e = s->emitters[i];
        if (e.active && e.number != 0) ParticleEmitter_Burst(system, static_cast<int>(i), e.type, e.number);
    }
}

void ParticleSystem_UpdateAll() {
    const StepEnginePhase scope(kPhaseParticleUpdate);
    ParticleTable<ParticleSystem>& table = Particle_SystemTable();
    for (int i = 0; i < table.Count(); ++i)
        if (const ParticleSystem* s = table.Get(i); s && s->automaticUpdate) ParticleSystem_Update(i);
}
