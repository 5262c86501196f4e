// One step of a system: life (deaths, spawns and compaction), motion, ageing, then the streams.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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

// A particle's age and life as one word, to find the stretches that fade alike.
uint64_t AgeAndLife(const Particle& p) {
    static_assert(offsetof(Particle, life) == offsetof(Particle, age) + sizeof(int32_t));
    uint64_t key;
    std::memcpy(&key, &p.age, sizeof key);
    return key;
}

// Ages particles [0, n), all of type t: the sizes first (they depend on nothing else), then the
// colours and alphas in order. A particle of the last one's type, age and life fades as it did (so
// `last.fades` is its own), and so does the stretch of those after it that share its age and life;
// `last` is worked on in a copy, which the particles' stores cannot touch.
void AgeBlock(const ParticleType& t, Particle* particles, size_t n, FadedColour& last) {
    const float increment = t.size.increment;
    for (size_t k = 0; k < n; ++k)
        particles[k].size = std::max(particles[k].size + increment, 0.0f);
    FadedColour run = last;
    const bool fadingMode = t.colourMode == kColourTwo || t.colourMode == kColourThree;
    for (size_t k = 0; k < n;) {
        Particle& p = particles[k];
        if (run.type != &t || run.age != p.age || run.life != p.life) {
            p.colour = Particle_ComputeColour(t, p);
            p.alpha = AlphaOf(t, p);
            run = {&t, p.age, p.life, p.colour, p.age > 0 && p.life > 0 && fadingMode, p.alpha};
            ++k;
            continue;
        }
        const uint64_t key = AgeAndLife(p);
        const uint32_t colour = run.colour;
        const float alpha = run.alpha;
        const auto fade = [&](auto colourOf) {
            for (; k < n && AgeAndLife(particles[k]) == key; ++k) {
                particles[k].colour = colourOf(particles[k]);
                particles[k].alpha = alpha;
            }
        };
        if (run.fades)
            fade([colour](const Particle&) { return colour; });
        else
            fade([&t](const Particle& q) { return Particle_ComputeColour(t, q); });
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
    // Particles [0, count) of the run, moved and aged into its destination with their memo entries;
    // `oneType`: they are all of one type.
    void Animate(const ParticleBlock& run, size_t count, bool oneType) {
        const ParticleTable<ParticleType>& types = Particle_TypeTable();
        for (size_t begin = 0; begin < count;) {
            const ParticleBlock block = ParticleBlock_At(run, begin);
            const size_t limit = std::min(count - begin, kParticleMotionBlock);
            const int32_t typeId = block.from[0].type;
            size_t n = oneType ? limit : 1;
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
    // Copies forward, so the destination may lie below the source.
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

// The living particles that wait for their motion, from `begin` on, and whether they are all of
// `type`.
struct PendingRun {
    size_t begin = 0;
    int32_t type = 0;
    bool oneType = true;
    // Particle i (at `begin` or right after the run's last) lives and joins the run.
    void Add(size_t i, int32_t particleType) {
        if (i == begin)
            Restart(i, particleType);
        else
            oneType = oneType && particleType == type;
    }
    void Restart(size_t at, int32_t particleType) {
        begin = at;
        type = particleType;
        oneType = true;
    }
};

// The life phase of every particle (those appended during it included); each run of living ones,
// once a block's worth or ended by a death, moved and aged down to the end of those kept while it is
// at hand (the destination never passes the particles still to be read). A particle's motion and
// ageing depend on it alone and draw nothing random, so running them after its own life phase gives
// what three passes of the phases give.
void StepParticles(int system, ParticleSystem& s) {
    const ParticleTable<ParticleType>& types = Particle_TypeTable();
    SpawnGenerations generations(s.particles.size());
    Animator animator;
    size_t kept = 0;
    PendingRun run; // particles [run.begin, i) live and wait for their motion
    const auto animate = [&](size_t end) {
        if (s.turns.size() < end) s.turns.resize(s.particles.size());
        const size_t n = end - run.begin;
        animator.Animate({s.particles.data() + run.begin, s.particles.data() + kept,
                          ParticleTurns_At(s.turns, run.begin), ParticleTurns_At(s.turns, kept)},
                         n, run.oneType);
        kept += n;
        run.begin = end;
    };
    const auto settle = [&](size_t i, int32_t type, bool lives) {
        if (lives) {
            run.Add(i, type);
            if (i + 1 - run.begin == kParticleMotionBlock) animate(i + 1);
            return;
        }
        animate(i);
        run.begin = i + 1;
    };
    // Particles of `type` that spawn nothing, from i up to `quiet` or another type, only age and die
    // (the array stays where it is); returns where they end.
    const auto ageQuiet = [&](size_t i, size_t quiet, int32_t type) {
        Particle* const p = s.particles.data();
        run.Add(i, type);
        for (;;) {
            const size_t stop = std::min(quiet, run.begin + kParticleMotionBlock);
            size_t k = i;
            for (; k < stop && p[k].type == type; ++k)
                if (++p[k].age >= p[k].life) break;
            if (k < stop && p[k].type == type) { // p[k] died
                animate(k);
                run.Restart(k + 1, type);
                i = k + 1;
            } else if (k == run.begin + kParticleMotionBlock) {
                animate(k);
                run.Restart(k, type);
                i = k;
            } else {
                return k;
            }
        }
    };
    for (size_t i = 0; i < s.particles.size();) {
        const int32_t type = s.particles[i].type;
        const ParticleType* t = types.Get(type);
        if (const size_t quiet = SpawnsNothing(t) ? generations.QuietEnd(i) : i; quiet > i) {
            i = ageQuiet(i, quiet, type);
            continue;
        }
        settle(i, type, Live(system, s, i, t, generations.MaySpawn(i, s.particles.size())));
        ++i;
    }
    animate(s.particles.size());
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
