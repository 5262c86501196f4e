// The library route of the motion, and blocks of particles moved four at a time: the particles'
// rows are transposed into lanes, moved with the vector kernels of Particle_Lanes.h, and written
// back; the lanes whose results the kernels cannot vouch for are then moved again by the library.
#include "Files/Particle/Particle_Motion.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Files/Particle/Particle_Lanes.h"
#include "Files/Particle/Particle_State.h"

#pragma GCC diagnostic ignored "-Wpsabi" // the vectors never cross a call: every helper is inlined

namespace {

constexpr float kDegrees = 3.1415927f / 180.0f;

// The step's changes before gravity.
void Prepare(const ParticleType& t, Particle& p) {
    p.xPrevious = p.x;
    p.yPrevious = p.y;
    p.speed = std::max(p.speed + t.speed.increment, 0.0f);
    p.direction += t.direction.increment;
    p.orientation += t.orientation.increment;
}

// The direction of the velocity (vx, vy) with y upward, in [0, 360); kept when it is 0.
float DirectionOf(double vx, double vy, float kept) {
    if (vx == 0) return vy > 0 ? 270.0f : vy < 0 ? 90.0f : kept;
    const double a = std::atan2(vy, vx) / kDegrees;
    const double d = a > 0 ? 360 - a : -a;
    return static_cast<float>(d - std::floor(d / 360) * 360);
}

void Advance(Particle& p, float cosine, float sine, float speed) {
    p.x += cosine * speed;
    p.y -= sine * speed;
}

} // namespace

ParticleGravity ParticleGravity_Of(const ParticleType& t) {
    const double e = t.gravityDirection * kDegrees;
    return {t.gravity * std::cos(e), -t.gravity * std::sin(e)};
}

void ParticleMotion_Exact(const ParticleType& t, const ParticleGravity& gravity, Particle& p) {
    Prepare(t, p);
    if (t.gravity != 0) {
        const double d = p.direction * kDegrees;
        const double vx = gravity.x + p.speed * std::cos(d), vy = gravity.y - p.speed * std::sin(d);
        p.direction = DirectionOf(vx, vy, p.direction);
        p.speed = static_cast<float>(std::hypot(vx, vy));
    }
    const float a = Particle_Triangle(static_cast<float>((p.age + 3 * p.seed) % 24) / 6.0f);
    const float b = Particle_Triangle(static_cast<float>((p.age + 4 * p.seed) % 20) / 5.0f);
    const float speed = p.speed + t.speed.wiggle * b,
                angle = (p.direction + t.direction.wiggle * a) * kDegrees;
    Advance(p, std::cos(angle), std::sin(angle), speed);
}

namespace {

using particle_lanes::Vd;
using particle_lanes::Vf;
using particle_lanes::Vi;
using particle_lanes::Vn;
namespace lanes = particle_lanes;

// The double results of the fall lie within 2^-42 of the library's (each kernel within an ulp, the
// degrees within two, the sums' cancellation bounded by kCancels), so a float rounding that holds
// over 2^-40 is the library's. The library's float sine and cosine err by under 0.561 ulps, so a
// double sine farther than 0.0625 ulps from a float rounding boundary rounds as the library's does;
// the vectors serve stride angles from 2^-8 to 64.
constexpr double kSureDouble = 0x1p-40;
constexpr double kSureSine = 0.0625;
constexpr double kCancels = 0x1p-6;
constexpr float kVectorAngleMax = 64, kVectorAngleMin = 0x1p-8f;
// Directions this close below a full turn go to the library: there the turn's rounding to 0 or 360
// hangs on the last bits of the arc tangent.
constexpr double kNearFullTurn = 360 - 0x1p-16;
// Degrees a radian, as the product the library route's quotient by kDegrees is within two ulps of.
constexpr double kPerRadian = 1.0 / static_cast<double>(kDegrees);

// The particle's 64 bytes as four rows of four words.
static_assert(sizeof(Particle) == 64 && offsetof(Particle, age) == 8 && offsetof(Particle, x) == 16 &&
              offsetof(Particle, y) == 20 && offsetof(Particle, xPrevious) == 24 &&
              offsetof(Particle, yPrevious) == 28 && offsetof(Particle, speed) == 32 &&
              offsetof(Particle, direction) == 36 && offsetof(Particle, orientation) == 40 &&
              offsetof(Particle, seed) == 60);
enum Row : int { kRowLife = 0, kRowPlace = 1, kRowMotion = 2, kRowLook = 3 };

// What a block reads of its type.
struct Setup {
    float speedIncrement, directionIncrement, orientationIncrement, speedWiggle, directionWiggle;
    bool gravity, wiggles;
    double gravityX, gravityY;
};

// What the repairs after the vector pass need of a group of four lanes.
struct GroupRecord {
    Vf speed, direction, orientation; // before the step
    Vf colour;                        // the motion row's last word, which the step keeps
    Vf fallSpeed, fallDirection;      // after the increments and the fall
    Vf strideAngle, strideSpeed;
};

// Column c of the result holds word c of each of the four rows.
[[gnu::always_inline]] inline void Transpose(Vf (&rows)[4]) {
    const Vn low{0, 4, 1, 5}, high{2, 6, 3, 7}, front{0, 1, 4, 5}, back{2, 3, 6, 7};
    const Vf a = __builtin_shuffle(rows[0], rows[1], low), b = __builtin_shuffle(rows[2], rows[3], low);
    const Vf c = __builtin_shuffle(rows[0], rows[1], high), d = __builtin_shuffle(rows[2], rows[3], high);
    rows[0] = __builtin_shuffle(a, b, front);
    rows[1] = __builtin_shuffle(a, b, back);
    rows[2] = __builtin_shuffle(c, d, front);
    rows[3] = __builtin_shuffle(c, d, back);
}

template <typename V, typename T>
[[gnu::always_inline]] inline V Load(const T* p) {
    V v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename V, typename T>
[[gnu::always_inline]] inline void Store(T* p, const V& v) {
    std::memcpy(p, &v, sizeof v);
}

// Row `row` of four particles as columns.
[[gnu::always_inline]] inline void LoadRow(const Particle* p, int row, Vf (&columns)[4]) {
    for (int l = 0; l < 4; ++l)
        columns[l] = Load<Vf>(reinterpret_cast<const char*>(&p[l]) + row * sizeof(Vf));
    Transpose(columns);
}

[[gnu::always_inline]] inline void StoreRow(Particle* p, int row, Vf (&columns)[4]) {
    Transpose(columns);
    for (int l = 0; l < 4; ++l)
        Store(reinterpret_cast<char*>(&p[l]) + row * sizeof(Vf), columns[l]);
}

[[gnu::always_inline]] inline Vi Wide(const Vn& mask) {
    return __builtin_convertvector(mask, Vi);
}

// n % divisor, truncated as C's is, for |n| below 2^31: the double quotient stays within its
// integer's unit interval.
[[gnu::always_inline]] inline Vn Remainder(const Vn& n, int32_t divisor) {
    const Vn quotient =
        __builtin_convertvector(__builtin_convertvector(n, Vd) / static_cast<double>(divisor), Vn);
    return n - quotient * divisor;
}

// The fall under gravity of the lanes' speeds and directions; returns the lanes for the library.
[[gnu::always_inline]] inline unsigned Fall(const Setup& s, const ParticleTurnEntries& turns, Vf& speed,
                                            Vf& direction) {
    const Vf angle = direction * kDegrees;
    const Vn hit = (std::bit_cast<Vn>(angle) == Load<Vn>(turns.angles)) & (angle == angle);
    Vd sines = Load<Vd>(turns.sines), cosines = Load<Vd>(turns.cosines);
    unsigned bad = 0;
    if (lanes::Bitmask(hit) != 0xF) {
        Vd s2, c2;
        const Vi served = lanes::SinCos(lanes::Widen(angle), s2, c2);
        const Vi kept = Wide(hit);
        sines = kept ? sines : s2;
        cosines = kept ? cosines : c2;
        bad = lanes::Bitmask(~kept & ~served);
    }
    const Vd v = lanes::Widen(speed);
    const Vd along = v * cosines, across = v * sines;
    const Vd vx = s.gravityX + along, vy = s.gravityY - across;
    Vd theta;
    Vi wrong = ~lanes::Atan2(vy, vx, theta);
    wrong |= lanes::Abs(vx) < kCancels * (std::fabs(s.gravityX) + lanes::Abs(along));
    wrong |= lanes::Abs(vy) < kCancels * (std::fabs(s.gravityY) + lanes::Abs(across));
    const Vd a = theta * kPerRadian;
    const Vd d = a > 0.0 ? 360.0 - a : -a;
    const Vd turned = d + 0.0; // within one turn the reduction only makes -0 into +0
    const Vd length = lanes::Sqrt(vx * vx + vy * vy);
    wrong |= (d >= kNearFullTurn) | (vx == 0.0) | ~((length > 0x1p-500) & (length < 0x1p500));
    const unsigned sure = lanes::FloatIsSure(turned, kSureDouble) & lanes::FloatIsSure(length, kSureDouble);
    direction = lanes::Narrow(turned);
    speed = lanes::Narrow(length);
    return (bad | lanes::Bitmask(wrong) | ~sure) & 0xF;
}

// The wiggles' phases of the lanes, as the library route computes them.
[[gnu::always_inline]] inline void Phases(const Vn& age, const Vn& seed, Vf& a, Vf& b) {
    a = Particle_Triangle(__builtin_convertvector(Remainder(age + 3 * seed, 24), Vf) / 6.0f);
    b = Particle_Triangle(__builtin_convertvector(Remainder(age + 4 * seed, 20), Vf) / 5.0f);
}

// The first half of a group's move: the increments and the fall, kept in the record; returns the
// lanes whose whole motion the library must take.
[[gnu::always_inline]] inline unsigned Head(const Setup& s, const Particle* from,
                                            const ParticleTurnEntries& turnsFrom, GroupRecord& record) {
    Vf motion[4];
    LoadRow(from, kRowMotion, motion);
    record.speed = motion[0];
    record.direction = motion[1];
    record.orientation = motion[2];
    record.colour = motion[3];
    Vf speed = motion[0] + s.speedIncrement;
    speed = speed < 0.0f ? Vf{} : speed;
    Vf direction = motion[1] + s.directionIncrement;
    const unsigned exact = s.gravity ? Fall(s, turnsFrom, speed, direction) : 0u;
    record.fallSpeed = speed;
    record.fallDirection = direction;
    return exact;
}

// The second half: the stride from the record's speed and direction, written to `to` (which may be
// `from`) with the memo entries; returns the lanes whose cosine (bits 0-3) and sine (bits 4-7) the
// library must take.
[[gnu::always_inline]] inline unsigned Stride(const Setup& s, const Particle* from, Particle* to,
                                              const ParticleTurnEntries& turnsTo, GroupRecord& record) {
    Vf place[4], life[4], look[4];
    LoadRow(from, kRowPlace, place);
    for (int l = 0; l < 4; ++l) {
        life[l] = Load<Vf>(reinterpret_cast<const char*>(&from[l]) + kRowLife * sizeof(Vf));
        look[l] = Load<Vf>(reinterpret_cast<const char*>(&from[l]) + kRowLook * sizeof(Vf));
    }
    const Vf speed = record.fallSpeed, direction = record.fallDirection;
    const Vf orientation = record.orientation + s.orientationIncrement;
    Vf strideSpeed = speed, strideAngle = direction * kDegrees;
    // Without wiggles the phases add zeros, which change nothing but a zero's sign
    if (s.wiggles || lanes::Bitmask((speed == 0.0f) | (direction == 0.0f)) != 0) {
        Vf lifeColumns[4] = {life[0], life[1], life[2], life[3]},
           lookColumns[4] = {look[0], look[1], look[2], look[3]};
        Transpose(lifeColumns);
        Transpose(lookColumns);
        Vf a, b;
        Phases(std::bit_cast<Vn>(lifeColumns[2]), std::bit_cast<Vn>(lookColumns[3]), a, b);
        strideSpeed = speed + s.speedWiggle * b;
        strideAngle = (direction + s.directionWiggle * a) * kDegrees;
    }
    record.strideAngle = strideAngle;
    record.strideSpeed = strideSpeed;
    Vd sines, cosines;
    const Vi served = lanes::SinCos(lanes::Widen(strideAngle), sines, cosines);
    const Vf size = strideAngle < 0.0f ? -strideAngle : strideAngle;
    const unsigned served4 =
        lanes::Bitmask(served) & lanes::Bitmask((size <= kVectorAngleMax) & (size >= kVectorAngleMin));
    const unsigned sureCosines = served4 & lanes::FloatIsSureByUlps(cosines, kSureSine),
                   sureSines = served4 & lanes::FloatIsSureByUlps(sines, kSureSine);
    const Vf none = Vf{} + std::numeric_limits<float>::quiet_NaN();
    Store(turnsTo.angles, __builtin_convertvector(served, Vn) ? strideAngle : none);
    Store(turnsTo.sines, sines);
    Store(turnsTo.cosines, cosines);
    const Vf x = place[0], y = place[1];
    place[0] = x + lanes::Narrow(cosines) * strideSpeed;
    place[1] = y - lanes::Narrow(sines) * strideSpeed;
    place[2] = x;
    place[3] = y;
    Vf motion[4] = {speed, direction, orientation, record.colour};
    for (int l = 0; l < 4; ++l) {
        Store(reinterpret_cast<char*>(&to[l]) + kRowLife * sizeof(Vf), life[l]);
        Store(reinterpret_cast<char*>(&to[l]) + kRowLook * sizeof(Vf), look[l]);
    }
    StoreRow(to, kRowPlace, place);
    StoreRow(to, kRowMotion, motion);
    return (~sureCosines & 0xF) | (~sureSines & 0xF) << 4;
}

// The last m < 4 particles, moved in a group padded with copies of the last one; sets the bits of
// the lanes whose stride's cosine (bits 0-3) or sine (bits 4-7) the library must take (unsure) and
// of those whose whole motion it must take (exact).
[[gnu::always_inline]] inline void MoveTail(const Setup& s, const Particle* from, Particle* to,
                                            const ParticleTurnEntries& turnsFrom,
                                            const ParticleTurnEntries& turnsTo, size_t m, GroupRecord& record,
                                            unsigned& unsure, unsigned& exact) {
    Particle group[4];
    float angles[4];
    double sines[4], cosines[4];
    for (size_t l = 0; l < 4; ++l) {
        const size_t k = l < m ? l : m - 1;
        group[l] = from[k];
        angles[l] = turnsFrom.angles[k];
        sines[l] = turnsFrom.sines[k];
        cosines[l] = turnsFrom.cosines[k];
    }
    const ParticleTurnEntries turns{angles, sines, cosines};
    exact = Head(s, group, turns, record);
    unsure = Stride(s, group, group, turns, record);
    for (size_t l = 0; l < m; ++l) {
        to[l] = group[l];
        turnsTo.angles[l] = angles[l];
        turnsTo.sines[l] = sines[l];
        turnsTo.cosines[l] = cosines[l];
    }
}

// The lanes of a block whose stride's cosines and sines the library must take.
struct UnsureLanes {
    uint64_t cosines = 0, sines = 0;
    void Add(unsigned lanes, size_t k) {
        cosines |= static_cast<uint64_t>(lanes & 0xF) << k;
        sines |= static_cast<uint64_t>(lanes >> 4 & 0xF) << k;
    }
};

__attribute__((target_clones("avx2", "default"))) void MoveGroups(const Setup& s, const ParticleBlock& block,
                                                                  size_t n, GroupRecord* records,
                                                                  UnsureLanes& unsure, uint64_t& exact) {
    exact = 0;
    // The full groups in two passes, each short enough for the processor to overlap its groups
    const size_t full = n / lanes::kLanes * lanes::kLanes;
    for (size_t k = 0; k < full; k += lanes::kLanes)
        exact |= static_cast<uint64_t>(Head(s, block.from + k, ParticleTurnEntries_At(block.turnsFrom, k),
                                            records[k / lanes::kLanes]))
                 << k;
    for (size_t k = 0; k < full; k += lanes::kLanes)
        unsure.Add(Stride(s, block.from + k, block.to + k, ParticleTurnEntries_At(block.turnsTo, k),
                          records[k / lanes::kLanes]),
                   k);
    if (full == n) return;
    unsigned tailUnsure, tailExact;
    const size_t m = n - full;
    MoveTail(s, block.from + full, block.to + full, ParticleTurnEntries_At(block.turnsFrom, full),
             ParticleTurnEntries_At(block.turnsTo, full), m, records[full / lanes::kLanes], tailUnsure,
             tailExact);
    const unsigned valid = (1u << m) - 1;
    unsure.Add(tailUnsure & (valid | valid << 4), full);
    exact |= static_cast<uint64_t>(tailExact & valid) << full;
}

template <typename Visit>
void ForEachBit(uint64_t bits, Visit visit) {
    for (; bits != 0; bits &= bits - 1)
        visit(static_cast<size_t>(std::countr_zero(bits)));
}

} // namespace

void ParticleMotion_Block(const ParticleType& t, const ParticleGravity& gravity, const ParticleBlock& block,
                          size_t n) {
    const Setup setup{t.speed.increment,
                      t.direction.increment,
                      t.orientation.increment,
                      t.speed.wiggle,
                      t.direction.wiggle,
                      t.gravity != 0,
                      t.speed.wiggle != 0 || t.direction.wiggle != 0,
                      gravity.x,
                      gravity.y};
    GroupRecord records[kParticleMotionBlock / lanes::kLanes];
    UnsureLanes unsure;
    uint64_t exact = 0;
    MoveGroups(setup, block, n, records, unsure, exact);
    Particle* particles = block.to;
    const auto lane = [&](const Vf GroupRecord::*field, size_t k) { return (records[k / 4].*field)[k % 4]; };
    // The stride of a lane the library must take, one coordinate at a time: x = x0 + cos * speed and
    // y = y0 - sin * speed, as Advance does.
    ForEachBit(unsure.cosines & ~exact, [&](size_t k) {
        Particle& p = particles[k];
        p.x = p.xPrevious + std::cos(lane(&GroupRecord::strideAngle, k)) * lane(&GroupRecord::strideSpeed, k);
    });
    ForEachBit(unsure.sines & ~exact, [&](size_t k) {
        Particle& p = particles[k];
        p.y = p.yPrevious - std::sin(lane(&GroupRecord::strideAngle, k)) * lane(&GroupRecord::strideSpeed, k);
    });
    ForEachBit(exact, [&](size_t k) {
        Particle& p = particles[k];
        p.x = p.xPrevious;
        p.y = p.yPrevious;
        p.speed = lane(&GroupRecord::speed, k);
        p.direction = lane(&GroupRecord::direction, k);
        p.orientation = lane(&GroupRecord::orientation, k);
        ParticleMotion_Exact(t, gravity, p);
    });
}
