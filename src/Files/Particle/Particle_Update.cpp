// One step of a system: life (deaths, spawns and compaction), motion, ageing, then the streams.
#include <algorithm>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Base/Random.h"
#include "Files/Code/Code_Error.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_State.h"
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

void Move(const ParticleType& t, Particle& p, Gravity& gravity) {
    p.xPrevious = p.x;
    p.yPrevious = p.y;
    p.speed = std::max(p.speed + t.speed.increment, 0.0f);
    p.direction += t.direction.increment;
    p.orientation += t.orientation.increment;
    if (t.gravity != 0) {
        gravity.For(t);
        const double d = p.direction * kDegrees;
        const double vx = gravity.x + p.speed * std::cos(d), vy = gravity.y - p.speed * std::sin(d);
        p.direction = DirectionOf(vx, vy, p.direction);
        p.speed = static_cast<float>(std::hypot(vx, vy));
    }
    const float a = Particle_Triangle(static_cast<float>((p.age + 3 * p.seed) % 24) / 6.0f);
    const float b = Particle_Triangle(static_cast<float>((p.age + 4 * p.seed) % 20) / 5.0f);
    const float speed = p.speed + t.speed.wiggle * b;
    const float direction = (p.direction + t.direction.wiggle * a) * kDegrees;
    p.x += std::cos(direction) * speed;
    p.y -= std::sin(direction) * speed;
}

void Age(const ParticleType& t, Particle& p) {
    p.size = std::max(p.size + t.size.increment, 0.0f);
    p.colour = Particle_ComputeColour(t, p);
    const float c = p.life < 1 ? 1.0f : static_cast<float>(p.age * 2) / static_cast<float>(p.life);
    p.alpha = c < 1 ? (1 - c) * t.alpha1 + c * t.alpha2 : (2 - c) * t.alpha2 + (c - 1) * t.alpha3;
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

// Life, motion and ageing in one pass, the living particles moved down in order as it goes. A
// particle's motion and ageing depend on it alone and draw nothing random, so running them right
// after its life phase gives what three passes give (particles appended during the pass included).
void StepParticles(int system, ParticleSystem& s) {
    const ParticleTable<ParticleType>& types = Particle_TypeTable();
    SpawnGenerations generations(s.particles.size());
    Gravity gravity;
    size_t kept = 0;
    for (size_t i = 0; i < s.particles.size(); ++i) {
        const ParticleType* t = types.Get(s.particles[i].type);
        if (!Live(system, s, i, t, generations.MaySpawn(i, s.particles.size()))) continue;
        Particle& p = s.particles[i];
        if (t) {
            Move(*t, p, gravity);
            Age(*t, p);
        }
        if (kept != i) s.particles[kept] = p;
        ++kept;
    }
    s.particles.resize(kept);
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
