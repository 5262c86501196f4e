/*
 * Builds ready-made effects out of ordinary particle types and two particle systems, one behind
 * the other. Effect_Create makes sure that the systems and types exist, picks the system, works
 * out the speed factor and calls the function for the kind. That function sets its types up anew
 * and then creates the particles, so particles still alive from an earlier effect share the
 * changed settings; only the colour belongs to each particle. The system and type ids sit in one
 * shared state, and Effect_ForgetTypes makes the next effect create the types again.
 */
#include "Files/Particle/Particle_Effects.h"

#include <array>
#include <cmath>

#include "Files/Base/Random.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"

namespace {

// These are shape numbers of the particle module, positions in its table of shape names.
enum Shape : int { kLine = 3, kStar = 4, kRing = 6, kFlare = 8, kSpark = 9, kExplosion = 10, kSnow = 13 };

// An id of -1 means that no system has been made yet.
struct EffectState {
    int below = -1, above = -1;
    bool typesMade = false;
    std::array<int, kEffectTypeCount> types{};
};

EffectState& State() {
    static EffectState state;
    return state;
}

// The first type of each kind's group; the explosion has two per size.
constexpr int kGroupStart[] = {0, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 34};

// Nearest integer, ties to even.
int Nearest(double v) {
    return static_cast<int>(std::nearbyint(v));
}

// 0, 1 or 2 from the requested size.
int SizeIndex(int size) {
    // Any size other than 0 and 2, negative ones included, counts as medium, so the result can
    // index the three-row tables directly.
    return size == 0 ? 0 : size == 2 ? 2 : 1;
}

// Lives are divided by the speed factor while speeds are multiplied by it, which keeps the
// distance travelled: 3 pixels over 20 steps and, at k = 0.5, 1.5 pixels over 40 steps both make
// 60.
void Life(int type, double min, double max, double k) {
    ParticleType_Life(type, Nearest(min / k), Nearest(max / k));
}

const CRoom* Room() {
    return Run_CurrentRoom();
}

void Explosion(int system, float x, float y, int size, uint32_t colour, double k) {
    struct Row {
        float sizeA, growA, speed, slow;
        double lifeMin, lifeMax;
        float growB;
    };
    static constexpr Row kRows[] = {{0.1f, 0.05f, 2, -0.1f, 10, 15, 0.1f},
                                    {0.3f, 0.1f, 4, -0.18f, 12, 17, 0.2f},
                                    {0.4f, 0.2f, 7, -0.2f, 15, 20, 0.4f}};
    const int n = SizeIndex(size);
    const Row& r = kRows[n];
    // Each size has its own pair of types: size 2 uses 4 and 5. The first is the coloured burst,
    // the second a single black puff that grows twice as fast.
    const int a = Effect_Type(2 * n), b = Effect_Type(2 * n + 1);
    const float kf = static_cast<float>(k);
    for (int t : {a, b}) {
        ParticleType_Shape(t, kExplosion);
        ParticleType_Orientation(t, 0, 360, 0, 0, false);
    }
    ParticleType_Size(a, r.sizeA, r.sizeA, r.growA * kf, 0);
    ParticleType_Speed(a, r.speed * kf, r.speed * kf, r.slow * kf, 0);
    ParticleType_Direction(a, 0, 360, 0, 0);
    Life(a, r.lifeMin, r.lifeMax, k);
    ParticleType_Alpha2(a, 0.6f, 0);
    ParticleType_Size(b, r.sizeA, r.sizeA, r.growB * kf, 0);
    Life(b, r.lifeMax, r.lifeMax, k);
    ParticleType_Alpha2(b, 0.8f, 0);
    ParticleSystem_CreateParticlesColour(system, x, y, a, colour, 20);
    // Colour 0 is black. This one particle is given no speed here and lives for the longest life
    // of the burst.
    ParticleSystem_CreateParticlesColour(system, x, y, b, 0, 1);
}

void RingOrEllipse(int system, bool ellipse, float x, float y, int size, uint32_t colour, double k) {
    static constexpr float kRingGrowth[] = {0.15f, 0.25f, 0.4f}, kEllipseGrowth[] = {0.2f, 0.35f, 0.6f};
    static constexpr double kLives[][2] = {{10, 12}, {13, 15}, {18, 20}};
    const int n = SizeIndex(size);
    const int t = Effect_Type(kGroupStart[ellipse ? kEffectEllipse : kEffectRing] + n);
    ParticleType_Shape(t, kRing);
    if (ellipse) ParticleType_Scale(t, 1, 0.5f);
    ParticleType_Alpha2(t, 1, 0);
    // The particle starts at size 0 and only grows. At k = 1 a large ring gains 0.4 a step, so
    // after 20 steps it has scale 8, which is 512 pixels across for a 64-pixel image.
    ParticleType_Size(t, 0, 0, (ellipse ? kEllipseGrowth : kRingGrowth)[n] * static_cast<float>(k), 0);
    Life(t, kLives[n][0], kLives[n][1], k);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
}

void Firework(int system, float x, float y, int size, uint32_t colour, double k) {
    struct Row {
        float speed;
        double lifeMin, lifeMax;
        float gravity;
        int count;
    };
    static constexpr Row kRows[] = {{3, 15, 25, 0.1f, 75}, {6, 20, 30, 0.15f, 150}, {8, 30, 40, 0.17f, 250}};
    const Row& r = kRows[SizeIndex(size)];
    const float kf = static_cast<float>(k);
    // All sizes share the middle type of the group, so the settings of the latest firework hold
    // for that type whatever its size.
    const int t = Effect_Type(kGroupStart[kEffectFirework] + 1);
    ParticleType_Shape(t, kFlare);
    ParticleType_Size(t, 0.1f, 0.2f, 0, 0);
    // The wide speed range fills the ball with sparks; equal speeds would leave only an expanding
    // ring.
    ParticleType_Speed(t, 0.5f * kf, r.speed * kf, 0, 0);
    ParticleType_Direction(t, 0, 360, 0, 0);
    ParticleType_Alpha2(t, 1, 0.4f);
    Life(t, r.lifeMin, r.lifeMax, k);
    ParticleType_Gravity(t, r.gravity * kf, 270);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, r.count);
}

void Smoke(int system, bool up, float x, float y, int size, uint32_t colour, double k) {
    struct Row {
        float sizeMin, sizeMax;
        double life;
        int count, half;
        float speedMin, speedMax;
    };
    static constexpr Row kRows[] = {
        {0.2f, 0.4f, 25, 6, 5, 3, 4}, {0.4f, 0.7f, 30, 11, 15, 5, 6}, {0.4f, 1.0f, 50, 16, 30, 6, 7}};
    const int n = SizeIndex(size);
    const Row& r = kRows[n];
    const float kf = static_cast<float>(k);
    const int t = Effect_Type(kGroupStart[up ? kEffectSmokeUp : kEffectSmoke] + n);
    ParticleType_Shape(t, kExplosion);
    ParticleType_Size(t, r.sizeMin, r.sizeMax, -0.01f * kf, 0);
    ParticleType_Alpha2(t, 0.4f, 0);
    Life(t, r.life, r.life, k);
    // Only the rising smoke is given a direction and speed; plain smoke stays where it was created
    // and shrinks.
    if (up) {
        ParticleType_Direction(t, 90, 90, 0, 0);
        ParticleType_Speed(t, r.speedMin * kf, r.speedMax * kf, 0, 0);
    }
    for (int i = 0; i < r.count; ++i) {
        // y is drawn before x, and swapping the two would change the pattern for a given seed.
        // With half 15 the random part is 0 to 29, so the puff lies between y - 15 and y + 14.
        const float py = y - static_cast<float>(r.half) + static_cast<float>(Random_Int(2 * r.half));
        const float px = x - static_cast<float>(r.half) + static_cast<float>(Random_Int(2 * r.half));
        ParticleSystem_CreateParticlesColour(system, px, py, t, colour, 1);
    }
}

void Glow(int system, int kind, float x, float y, int size, uint32_t colour, double k) {
    static constexpr float kSizes[] = {0.4f, 0.75f, 1.2f}, kShrink[] = {-0.02f, -0.03f, -0.04f};
    static constexpr double kLives[] = {20, 25, 30};
    const int n = SizeIndex(size);
    const int t = Effect_Type(kGroupStart[kind] + n);
    ParticleType_Shape(t, kind == kEffectStar ? kStar : kind == kEffectSpark ? kSpark : kFlare);
    ParticleType_Orientation(t, 0, 360, 0, 0, false);
    // The small star's range is given reversed (0.4 to 0.3), which draws 0.4.
    const float max = kind == kEffectStar && n == 0 ? 0.3f : kSizes[n];
    // The shrink uses up the size just as the life ends: 0.4 - 20 * 0.02, 0.75 - 25 * 0.03 and 1.2
    // - 30 * 0.04 all come to 0. The tables for size, shrink and life must therefore change
    // together.
    ParticleType_Size(t, kSizes[n], max, kShrink[n] * static_cast<float>(k), 0);
    Life(t, kLives[n], kLives[n], k);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
}

void Cloud(int system, float x, float y, int size, uint32_t colour, double k) {
    static constexpr float kSizes[] = {2, 4, 8};
    const int n = SizeIndex(size);
    const int t = Effect_Type(kGroupStart[kEffectCloud] + n);
    ParticleType_Shape(t, kExplosion);
    ParticleType_Size(t, kSizes[n], kSizes[n], 0, 0);
    ParticleType_Scale(t, 1, 0.5f);
    // Invisible at both ends of its life and at 0.3 in the middle, so the cloud fades in and out
    // without popping.
    ParticleType_Alpha3(t, 0, 0.3f, 0);
    Life(t, 100, 100, k);
    ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
}

// Rain and snow fall across the room: y is drawn before x.
void Weather(int system, bool snow, int size, uint32_t colour, double k) {
    const CRoom* room = Room();
    // Without a room both extents are 0, which also makes the lives below 0.
    const float width = room ? static_cast<float>(room->width) : 0,
                height = room ? static_cast<float>(room->height) : 0;
    const float kf = static_cast<float>(k);
    const int t = Effect_Type(kGroupStart[snow ? kEffectSnow : kEffectRain]);
    if (snow) {
        ParticleType_Shape(t, kSnow);
        ParticleType_Size(t, 0.1f, 0.25f, 0, 0);
        ParticleType_Alpha1(t, 0.6f);
        ParticleType_Orientation(t, 0, 360, 0, 0, false);
        ParticleType_Speed(t, 2.5f * kf, 3 * kf, 0, 0);
        ParticleType_Direction(t, 240, 300, 0, 20);
        // The life follows the room height so that flakes reach the bottom: 480 pixels give 240
        // steps, or 600 to 720 pixels at speeds of 2.5 to 3.
        Life(t, height * 0.5, height * 0.5, k);
    } else {
        ParticleType_Shape(t, kLine);
        ParticleType_Size(t, 0.2f, 0.3f, 0, 0);
        // The orientation is relative to the direction, so the line image points along its fall.
        ParticleType_Orientation(t, 0, 0, 0, 0, true);
        ParticleType_Speed(t, 7 * kf, 7 * kf, 0, 0);
        ParticleType_Direction(t, 260, 260, 0, 0);
        ParticleType_Alpha1(t, 0.4f);
        Life(t, height * 0.2, height * 0.2, k);
    }
    const int n = SizeIndex(size);
    // Only a handful of particles come from one call (1, 3 or 7 flakes, 2, 5 or 9 drops), so
    // steady weather takes repeated calls.
    const int count = snow ? (n == 0 ? 1 : n == 2 ? 7 : 3) : (n == 0 ? 2 : n == 2 ? 9 : 5);
    for (int i = 0; i < count; ++i) {
        // Starts 10 to 30 pixels above the top edge, so that particles do not appear in view.
        const float y = static_cast<float>(Random_Real(20) - 30);
        // The start range is a fifth wider than the room because the fall drifts. For a width of
        // 1000, rain starts from 0 to 1200, as direction 260 carries it left, and snow from -60 to
        // 1140, as it drifts both ways.
        const float x = static_cast<float>(Random_Real(1.0) * 1.2 * width - (snow ? 60 : 0));
        ParticleSystem_CreateParticlesColour(system, x, y, t, colour, 1);
    }
}

} // namespace

// Scales effects designed for 30 steps a second. It returns 1 unless both the set speed and the
// measured rate exceed 30, which also keeps the divisions away from zero.
double Effect_SpeedFactor() {
    const CRoom* room = Room();
    const double r =
        Runner_Game().header.layerMode ? std::trunc(Run_GameClock().GetFps()) : (room ? room->speed : 30);
    const double f = Run_FrameLoop().fps;
    // A game that keeps up is scaled by its set speed, one that lags by its measured rate: 60 set
    // and 60 measured give 0.5, while 60 set and 40 measured have a ratio of 1.5 and give 30 / 40
    // = 0.75.
    if (r > 30 && f > 30) return r / f < 1.2 ? 30 / r : 30 / f;
    return 1;
}

void Effect_EnsureSystems() {
    EffectState& state = State();
    const bool layers = Runner_Game().header.layerMode;
    const auto ensure = [](int& system, float depth) {
        // Tested at each effect, so a system destroyed in the meantime is replaced and its depth
        // set again.
        if (ParticleSystem_Exists(system)) return;
        system = ParticleSystem_Create(-1, true);
        ParticleSystem_Depth(system, depth);
    };
    // Larger depths are drawn first, which is why the lower system gets the large positive number.
    // Games in layer mode use a narrower range.
    ensure(state.below, layers ? 50.0f : 100000.0f);
    ensure(state.above, layers ? -15000.0f : -100000.0f);
    if (state.typesMade) return;
    for (int& type : state.types)
        type = ParticleType_Create();
    state.typesMade = true;
}

void Effect_Create(bool below, int kind, float x, float y, int size, uint32_t colour) {
    // Must come first: the system ids read below and the types that the effect functions look up
    // are filled in here, even when the kind turns out to be unknown.
    Effect_EnsureSystems();
    const int system = below ? State().below : State().above;
    const double k = Effect_SpeedFactor();
    switch (kind) {
    case kEffectExplosion:
        return Explosion(system, x, y, size, colour, k);
    case kEffectRing:
    case kEffectEllipse:
        return RingOrEllipse(system, kind == kEffectEllipse, x, y, size, colour, k);
    case kEffectFirework:
        return Firework(system, x, y, size, colour, k);
    case kEffectSmoke:
    case kEffectSmokeUp:
        return Smoke(system, kind == kEffectSmokeUp, x, y, size, colour, k);
    case kEffectStar:
    case kEffectSpark:
    case kEffectFlare:
        return Glow(system, kind, x, y, size, colour, k);
    case kEffectCloud:
        return Cloud(system, x, y, size, colour, k);
    case kEffectRain:
    case kEffectSnow:
        // Weather ignores the given position and spreads over the room's width instead.
        return Weather(system, kind == kEffectSnow, size, colour, k);
    default:
        return;
    }
}

void Effect_ClearAll() {
    ParticleSystem_ClearParticles(State().below);
    ParticleSystem_ClearParticles(State().above);
}

// Gives -1 until the first effect or a call of Effect_EnsureSystems has made the system.
int Effect_BelowSystem() {
    return State().below;
}
int Effect_AboveSystem() {
    return State().above;
}
int Effect_Type(int n) {
    return n >= 0 && n < kEffectTypeCount ? State().types[n] : -1;
}
// Destroys nothing; the old ids stay in place until Effect_EnsureSystems overwrites them. It suits
// the moment after the type table was cleared, when those ids no longer name the effect types.
void Effect_ForgetTypes() {
    State().typesMade = false;
}
