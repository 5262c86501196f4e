// One step of a system: life (deaths, spawns and compaction), motion, ageing, then the streams.
#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Base/Random.h"
#include "Files/Code/Code_Error.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Particle/Particle_Motion.h"
#include "Files/Particle/Particle_State.h"
#include "Files/Run/Run_StepProfile.h"

namespace {

// Particles spawned in one pass that die in it and spawn again form generations; past this many
// the chain is cut so that the pass ends.
constexpr int kMaxSpawnGenerations = 16;

// n > 0: n; n < 0: one with a chance of 1 in -n; 0: none.
int SpawnCount(int n) {
    if (n >= 0) return n;
    return static_cast<int>(Random_Real(1.0) * -static_cast<double>(n)) == 0 ? 1 : 0;
}

void Spawn(int system, const Particle& p, int type, int number) {
    const int count = SpawnCount(number);
    if (count > 0) ParticleSystem_CreateParticles(system, p.x, p.y, type, count);
}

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

// Ages particles [0, n), all of type t. A particle of the last one's type, age and life fades as it
// did (so `last.fades` is its own); `last` is worked on in a copy, which the particles' stores
// cannot touch.
void AgeBlock(const ParticleType& t, Particle* particles, size_t n, FadedColour& last) {
    FadedColour run = last;
    const bool fadingMode = t.colourMode == kColourTwo || t.colourMode == kColourThree;
    for (size_t k = 0; k < n; ++k) {
        Particle& p = particles[k];
        p.size = std::max(p.size + t.size.increment, 0.0f);
        if (run.type == &t && run.age == p.age && run.life == p.life) {
            p.colour = run.fades ? run.colour : Particle_ComputeColour(t, p);
            p.alpha = run.alpha;
            continue;
        }
        p.colour = Particle_ComputeColour(t, p);
        p.alpha = AlphaOf(t, p);
        run = {&t, p.age, p.life, p.colour, p.age > 0 && p.life > 0 && fadingMode, p.alpha};
    }
    last = run;
}

// Particles appended during a pass form generations: the pass's own particles, those they spawn,
// those these spawn, and so on. Past kMaxSpawnGenerations nothing spawns, once reported.
class SpawnGenerations {
public:
    explicit SpawnGenerations(size_t count) : end_(count) {}
    // The end of a stretch from i on in which MaySpawn would say yes and change nothing: i itself
    // when i starts a generation or when spawns are cut.
    size_t QuietEnd(size_t i) const { return i < end_ && generation_ < kMaxSpawnGenerations ? end_ : i; }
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

// Whether the life phase of a particle of type t (null: none) never spawns: then it only ages the
// particle and says whether it lives.
bool SpawnsNothing(const ParticleType* t) {
    return !t || (t->deathNumber == 0 && t->stepNumber == 0);
}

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

// Motion and ageing of particles, block by block (a block is a run of particles of one type; a
// particle without one neither moves nor ages).
class Animator {
public:
    // Particles [0, count) of the run, moved and aged into its destination with their memo entries.
    void Animate(const ParticleBlock& run, size_t count) {
        const ParticleTable<ParticleType>& types = Particle_TypeTable();
        for (size_t begin = 0; begin < count;) {
            const ParticleBlock block = ParticleBlock_At(run, begin);
            const size_t limit = std::min(count - begin, kParticleMotionBlock);
            const int32_t typeId = block.from[0].type;
            size_t n = 1;
            while (n < limit && block.from[n].type == typeId)
                ++n;
            begin += n;
            const ParticleType* type = types.Get(typeId);
            if (!type) {
                Keep(block, n);
                continue;
            }
            if (type != gravityType_) {
                gravityType_ = type;
                gravity_ = ParticleGravity_Of(*type);
            }
            ParticleMotion_Block(*type, gravity_, block, n);
            AgeBlock(*type, block.to, n, faded_);
        }
    }

private:
    static void Keep(const ParticleBlock& block, size_t n) {
        if (block.from == block.to) return;
        std::copy_n(block.from, n, block.to);
        std::copy_n(block.turnsFrom.angles, n, block.turnsTo.angles);
        std::copy_n(block.turnsFrom.sines, n, block.turnsTo.sines);
        std::copy_n(block.turnsFrom.cosines, n, block.turnsTo.cosines);
    }

    const ParticleType* gravityType_ = nullptr; // the type gravity_ is of: most systems hold one
    ParticleGravity gravity_;
    FadedColour faded_;
};

// The life phase of every particle (those appended during it included); each run of living ones,
// once a block's worth or ended by a death, moved and aged into the spare arrays while it is at
// hand, which then become the system's. A particle's motion and ageing depend on it alone and draw
// nothing random, so running them after its own life phase gives what three passes of the phases
// give.
void StepParticles(int system, ParticleSystem& s) {
    const ParticleTable<ParticleType>& types = Particle_TypeTable();
    SpawnGenerations generations(s.particles.size());
    Animator animator;
    size_t kept = 0, pending = 0; // particles [pending, i) live and wait for their motion
    const auto animate = [&](size_t end) {
        const size_t n = end - pending;
        if (s.turns.size() < end) s.turns.resize(s.particles.size());
        if (s.spareParticles.size() < kept + n) {
            s.spareParticles.resize(s.particles.size());
            s.spareTurns.resize(s.particles.size());
        }
        animator.Animate({s.particles.data() + pending, s.spareParticles.data() + kept,
                          ParticleTurns_At(s.turns, pending), ParticleTurns_At(s.spareTurns, kept)},
                         n);
        kept += n;
        pending = end;
    };
    const auto settle = [&](size_t i, bool lives) {
        if (lives) {
            if (i + 1 - pending == kParticleMotionBlock) animate(i + 1);
            return;
        }
        animate(i);
        pending = i + 1;
    };
    for (size_t i = 0; i < s.particles.size();) {
        const int32_t type = s.particles[i].type;
        const ParticleType* t = types.Get(type);
        if (const size_t quiet = SpawnsNothing(t) ? generations.QuietEnd(i) : i; quiet > i) {
            // A run of one type that spawns nothing only ages and dies
            for (; i < quiet && s.particles[i].type == type; ++i) {
                Particle& p = s.particles[i];
                p.age += 1;
                settle(i, p.age < p.life);
            }
            continue;
        }
        settle(i, Live(system, s, i, t, generations.MaySpawn(i, s.particles.size())));
        ++i;
    }
    animate(s.particles.size());
    s.spareParticles.resize(kept);
    s.spareTurns.resize(kept);
    std::swap(s.particles, s.spareParticles);
    std::swap(s.turns, s.spareTurns);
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
