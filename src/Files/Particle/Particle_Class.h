// The particle manager's records: particle types (how a particle looks, moves and changes over its
// life), the 64-byte particle, emitters and systems, and the slot tables that hold types and systems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

inline constexpr int kParticleShapeCount = 14;
enum ParticleDistribution : int32_t { kDistrLinear = 0, kDistrGaussian = 1, kDistrInvGaussian = 2 };
enum EmitterShape : int32_t { kEmitRectangle = 0, kEmitEllipse = 1, kEmitDiamond = 2, kEmitLine = 3 };
enum ParticleColourMode : int32_t {
    kColourOne = 0,
    kColourTwo = 1,
    kColourThree = 2,
    kColourRGB = 3,
    kColourHSV = 4,
    kColourMix = 5
};

// A range drawn per particle, its change per step and the amplitude of its wiggle.
struct ParticleRange {
    float min = 0, max = 0, increment = 0, wiggle = 0;
};

struct ParticleType {
    int32_t sprite = -1; // -1: the shape
    bool animate = true;
    bool stretch = false;
    bool random = false;
    int32_t shape = 0;
    ParticleRange size{1, 1, 0, 0};
    float xScale = 1, yScale = 1;
    int32_t lifeMin = 100, lifeMax = 100;
    int32_t deathType = 0, deathNumber = 0;
    int32_t stepType = 0, stepNumber = 0;
    ParticleRange speed, direction, orientation;
    float gravity = 0, gravityDirection = 270;
    bool orientationRelative = false;
    int32_t colourMode = kColourOne;
    // Colours 1-3 (modes 0-2 and 5), or the (min, max) pairs of red/hue, green/saturation and
    // blue/value (modes 3 and 4).
    uint32_t colours[6] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0, 0, 0};
    float alpha1 = 1, alpha2 = 1, alpha3 = 1;
    bool additive = false;
};

struct Particle {
    uint8_t alive = 1;
    int32_t type = 0;
    int32_t age = 0;
    int32_t life = 0;
    float x = 0, y = 0, xPrevious = 0, yPrevious = 0;
    float speed = 0, direction = 0, orientation = 0;
    uint32_t colour = 0xFFFFFF; // a game colour (BGR)
    float alpha = 1;
    float size = 1;
    int32_t frameOffset = 0; // 0..9999 when the type starts at a random frame
    int32_t seed = 0;        // 0..99999: the phase of the wiggles
};
static_assert(sizeof(Particle) == 64);

struct ParticleEmitter {
    bool active = true;
    int32_t number = 0; // per step; negative: one with a chance of 1 in -number
    float xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    int32_t distribution = kDistrLinear;
    int32_t shape = kEmitRectangle;
    int32_t type = 0;
};

// The sines and cosines of particles' last stride angles (radians), by position, which their next
// fall under gravity starts from while their direction holds. An entry serves only the very angle it
// holds (NaN: none), so a stale one costs a recomputation, never a wrong value.
struct ParticleTurns {
    std::vector<float> angles;
    std::vector<double> sines, cosines;
    size_t size() const { return angles.size(); }
    void resize(size_t n) {
        angles.resize(n, std::numeric_limits<float>::quiet_NaN());
        sines.resize(n);
        cosines.resize(n);
    }
};

// Particles sit contiguously, in creation order; the array grows geometrically and keeps its room
// when particles die, so the update allocates nothing per particle.
struct ParticleSystem {
    std::vector<Particle> particles;
    ParticleTurns turns; // moved with the particles by the update
    std::vector<ParticleEmitter> emitters;
    bool oldToNew = true;
    float depth = 0;
    float x = 0, y = 0; // drawing offset
    bool automaticUpdate = true;
    bool automaticDraw = true;
    int32_t elementId = -1; // layer mode: the system's layer element
    int32_t layerId = -1;
    bool roomBound = false; // layer mode: freed at room end
};

// A growable table of records addressed by index; a freed slot stays empty until a creation reuses
// it (the first empty slot, else a new one at the end).
template <typename T>
class ParticleTable {
public:
    int Create() {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (!slots_[i]) {
                slots_[i] = std::make_unique<T>();
                return static_cast<int>(i);
            }
        slots_.push_back(std::make_unique<T>());
        return static_cast<int>(slots_.size()) - 1;
    }
    T* Get(int index) const {
        return index >= 0 && static_cast<size_t>(index) < slots_.size() ? slots_[index].get() : nullptr;
    }
    void Destroy(int index) {
        if (Get(index)) slots_[index].reset();
    }
    void Clear() { slots_.clear(); }
    int Count() const { return static_cast<int>(slots_.size()); }

private:
    std::vector<std::unique_ptr<T>> slots_;
};
