// The particle system: steps per second of a settled pool of water in a static box against a plain
// loop of the same grid, weights, pressure, damping and integration over plain arrays (no flags,
// groups or bodies; the box is a clamp), and of a sparse cloud without contacts against a plain
// gravity-and-integrate loop. Then drawing the pool through the particle draw against the same
// quads written straight into the batcher (under SDL's offscreen driver: the figures are the CPU
// side of the batching).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Graphics_API/Win32/TexturesM.h"
#include "Files/Physics/ParticleSystem.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Sprite/Sprite_Frame.h"

namespace {
constexpr float kDt = 1.0f / 60;
constexpr float kRadius = 0.05f;
constexpr float kDiameter = 2 * kRadius;
// Less than a diameter, so lattice neighbours touch from the start: 0.075 apart gives a weight of
// 1 - 0.075 / 0.1 = 0.25, and the four around an inner particle sum to 1, just where the plain
// loop's pressure sets in. Diagonal neighbours, 0.106 apart, do not touch.
constexpr float kStride = 0.75f * kDiameter;
constexpr int kSettle = 200;

// A pool of n particles on the lattice, 100 wide, inside a static box of a floor and two walls.
struct Pool {
    explicit Pool(int n, bool sparse = false) : world(b2Vec2(0, 10)), particles(world) {
        particles.settings.radius = kRadius;
        const int columns = 100;
        const float spacing = sparse ? 3 * kDiameter : kStride;
        const float width = columns * spacing;
        if (!sparse) {
            b2BodyDef def;
            b2Body* box = world.CreateBody(&def);
            b2PolygonShape part;
            // Gravity is +y, so down is positive: the slab spans y 0 to 1, its top at 0, and the
            // particles start at negative y.
            part.SetAsBox(width, 0.5f, b2Vec2(width / 2, 0.5f), 0);
            box->CreateFixture(&part, 0);
            for (const float x : {-0.5f, width + 0.5f}) {
                part.SetAsBox(0.5f, 100, b2Vec2(x, -99), 0);
                box->CreateFixture(&part, 0);
            }
        }
        for (int i = 0; i < n; ++i) {
            ParticleDef def;
            // Rows stack upwards from the floor: in the dense pool particle 0 is at (0.0375,
            // -0.075) and particle 100 opens the second row at y = -0.15.
            def.position.Set(spacing * (i % columns + 0.5f), -spacing * (i / columns + 1));
            particles.CreateParticle(def);
        }
        left = 0, right = width, floor = 0;
    }
    void Step() {
        world.Step(kDt, 10, 10);
        particles.Step(kDt);
    }
    // Declared before the particle system, whose constructor takes it, so it is built first and
    // destroyed last.
    b2World world;
    PhysicsParticleSystem particles;
    float left, right, floor;
};

// The plain loop: the same neighbour search, weights, pressure, damping, limit and integration.
struct PlainFluid {
    // The vectors are copies: the loop starts from the pool's present state and its steps leave
    // the pool untouched.
    explicit PlainFluid(const Pool& pool)
        : p(pool.particles.position), v(pool.particles.velocity), left(pool.left), right(pool.right),
          floor(pool.floor) {}

    struct Contact {
        int a, b;
        float w;
        b2Vec2 n;
    };
    struct Proxy {
        uint64_t cell;
        int index;
    };
    // Rounds down, not towards zero: y = -0.075 falls in cell -1, where truncation would merge it
    // with cell 0.
    static int32_t Cell(float value) { return static_cast<int32_t>(std::floor(value / kDiameter)); }
    // Row in the high half, column in the low half. Flipping the sign bits makes unsigned order
    // match signed order (-1 becomes 0x7FFFFFFF, 0 becomes 0x80000000), so sorted keys run row by
    // row, left to right.
    static uint64_t Key(int32_t x, int32_t y) {
        return static_cast<uint64_t>(static_cast<uint32_t>(y) ^ 0x80000000u) << 32 | (static_cast<uint32_t>(x) ^ 0x80000000u);
    }

    // Without `fluid` only gravity and integration run, and the box is ignored.
    void Step(bool fluid) {
        const size_t n = p.size();
        const b2Vec2 g = kDt * b2Vec2(0, 10);
        if (fluid) {
            proxies.resize(n);
            for (size_t i = 0; i < n; ++i)
                proxies[i] = {Key(Cell(p[i].x), Cell(p[i].y)), static_cast<int>(i)};
            std::sort(proxies.begin(), proxies.end(),
                      [](const Proxy& a, const Proxy& b) { return a.cell != b.cell ? a.cell < b.cell : a.index < b.index; });
            contacts.clear();
            // Records a pair closer than a diameter, its normal pointing from a to b. Coincident
            // particles get weight 1 and a zero normal, which avoids a division by zero.
            const auto add = [&](int a, int b) {
                const b2Vec2 d = p[b] - p[a];
                const float d2 = b2Dot(d, d);
                if (d2 >= kDiameter * kDiameter) return;
                const float dist = std::sqrt(d2);
                contacts.push_back({a, b, 1 - dist / kDiameter, dist > 0 ? (1 / dist) * d : b2Vec2(0, 0)});
            };
            const Proxy* end = proxies.data() + n;
            const Proxy* below = proxies.data();
            // Each particle looks only ahead in key order: the rest of its own cell, the cell to
            // the right, and three cells in the next row. The other neighbours find it from their
            // side, so a pair is added once.
            for (const Proxy* a = proxies.data(); a < end; ++a) {
                const int32_t cx = Cell(p[a->index].x), cy = Cell(p[a->index].y);
                for (const Proxy* b = a + 1; b < end && b->cell <= Key(cx + 1, cy); ++b)
                    add(a->index, b->index);
                // The keys of a only rise, so `below` never has to move back and the next row is
                // found without a search.
                while (below < end && below->cell < Key(cx - 1, cy + 1))
                    ++below;
                for (const Proxy* b = below; b < end && b->cell <= Key(cx + 1, cy + 1); ++b)
                    add(a->index, b->index);
            }
            w.assign(n, 0);
            for (const Contact& c : contacts)
                w[c.a] += c.w, w[c.b] += c.w;
        }
        for (b2Vec2& velocity : v)
            velocity += g;
        if (fluid) {
            // The speed that crosses one diameter in a step, 0.1 * 60 = 6, and its square, 36, as
            // the pressure scale.
            const float cv = kDiameter / kDt, cp = cv * cv;
            h.resize(n);
            // No pressure up to a weight sum of 1, then 1.8 per unit, capped at 9: a sum of 3
            // gives 3.6, and the cap is reached at 6.
            for (size_t i = 0; i < n; ++i)
                h[i] = std::min(0.05f * cp * std::max(0.0f, w[i] - 1), 0.25f * cp);
            const float vpp = kDt / kDiameter;
            for (const Contact& c : contacts) {
                // Equal and opposite changes keep the momentum. With weight 0.25 and 3.6 on both
                // sides, f is 0.1667 * 0.25 * 7.2 = 0.3 along the normal.
                const b2Vec2 f = vpp * c.w * (h[c.a] + h[c.b]) * c.n;
                v[c.a] -= f, v[c.b] += f;
            }
            for (const Contact& c : contacts) {
                const float vn = b2Dot(v[c.b] - v[c.a], c.n);
                if (vn >= 0) continue;
                // Only approaching pairs get here, so vn is negative and f pushes them apart. For
                // vn = -1.2 and weight 0.25 the factor is max(0.25, 0.2), which halves the
                // approach to -0.6. Later contacts see the velocities changed here.
                const b2Vec2 f = std::max(c.w, std::min(-kDt / kDiameter * vn, 0.5f)) * vn * c.n;
                v[c.a] += f, v[c.b] -= f;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            p[i] += kDt * v[i];
            if (fluid) {
                p[i].x = std::clamp(p[i].x, left, right);
                if (p[i].y > floor) p[i].y = floor, v[i].y = 0;
            }
        }
    }

    std::vector<b2Vec2> p, v;
    std::vector<Proxy> proxies;
    std::vector<Contact> contacts;
    std::vector<float> w, h;
    float left, right, floor;
};

// One slot per benchmarked size, 10000 and 50000. A filled slot is returned whatever n is, so
// another size needs a slot of its own.
Pool& SettledPool(int n) {
    static MemPtr<Pool> pools[2];
    MemPtr<Pool>& pool = pools[n > 10000 ? 1 : 0];
    if (!pool) {
        pool = MakeMem<Pool>(n); // settled once, kept for the run
        for (int i = 0; i < kSettle; ++i)
            pool->Step();
    }
    return *pool;
}

void BM_PoolSteps(benchmark::State& state) {
    Pool& pool = SettledPool(static_cast<int>(state.range(0)));
    PlainFluid plain(pool);
    const bool ours = state.range(1) == 0;
    for (auto _ : state)
        ours ? pool.Step() : plain.Step(true);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(ours ? "particle system" : "plain loop");
}
BENCHMARK(BM_PoolSteps)->ArgsProduct({{10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Built afresh for each call and not settled; the particles start three diameters apart, out of
// contact range. The library world is not stepped here.
void BM_SparseCloud(benchmark::State& state) {
    Pool cloud(static_cast<int>(state.range(0)), true);
    PlainFluid plain(cloud);
    const bool ours = state.range(1) == 0;
    for (auto _ : state)
        ours ? cloud.particles.Step(kDt) : plain.Step(false);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(ours ? "particle system" : "plain loop");
}
BENCHMARK(BM_SparseCloud)->ArgsProduct({{10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);

// Drawing: a world whose particles are the pool's, one 8 x 8 frame of a 32 x 32 texture.
TextureObject* g_texture = nullptr;
TexturePageEntry g_entry{0, 0, 8, 8, 0, 0, 8, 8, 8, 8, 0};
// Answers every lookup with the same frame, whose 4, 4 the straight quads repeat as their - 4.
bool Frame(int, int, SpriteFrame& out) {
    out = {&g_entry, g_texture, 4, 4};
    return true;
}

bool Open() {
    static bool open = false;
    if (open) return true;
    GR_Settings().gameTitle = "particles";
    CreateMainWindow(640, 480);
    open = GR_D3D_Init(GR_Window_State().window, 640, 480, 0);
    if (!open) return false;
    const std::vector<uint32_t> pixels(32 * 32, 0xFFFFFFFFu);
    g_texture = GR_Texture_Get(GR_Texture_CreateFromPixels(32, 32, pixels.data(), pixels.size() * 4));
    Sprite_FrameServices().frame = Frame;
    return true;
}

// 24 bytes without padding, which must agree with the stride passed to GR_Batch_AllocVerts.
struct Vertex {
    float x, y, z;
    uint32_t colour;
    float u, v;
};

void BM_DrawParticles(benchmark::State& state) {
    if (!Open()) {
        state.SkipWithError("no device");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    CPhysicsWorld world(0.01f, 60);
    for (int i = 0; i < n; ++i)
        world.CreateParticle(0, (i % 200) * 0.03f, (i / 200) * 0.03f, 0, 0, 0xFFFFFF, 1, 0);
    const bool ours = state.range(1) == 0;
    const std::vector<b2Vec2>& p = world.Particles().position;
    for (auto _ : state) {
        if (ours) {
            world.DrawParticles(0, 0, 0, 0);
        } else {
            // Six vertices a quad, so larger counts are split over several allocations, the last
            // one shorter.
            const int perAlloc = GR_Batch_MaxVerts() / 6;
            for (int first = 0; first < n; first += perAlloc) {
                const int quads = std::min(perAlloc, n - first);
                auto* v = static_cast<Vertex*>(GR_Batch_AllocVerts(4, g_texture, 24, quads * 6));
                for (int q = 0; q < quads; ++q, v += 6) {
                    const float x = p[first + q].x * 100 - 4, y = p[first + q].y * 100 - 4;
                    // The 8 pixel frame covers 8 / 32 = 0.25 of the texture; a to d go round the
                    // quad from its top left corner.
                    const Vertex a{x, y, 0, 0xFFFFFFFF, 0, 0}, b{x + 8, y, 0, 0xFFFFFFFF, 0.25f, 0},
                        c{x + 8, y + 8, 0, 0xFFFFFFFF, 0.25f, 0.25f}, d{x, y + 8, 0, 0xFFFFFFFF, 0, 0.25f};
                    v[0] = a, v[1] = b, v[2] = c, v[3] = c, v[4] = d, v[5] = a;
                }
            }
        }
        // Inside the timed loop, so both ways pay for submitting what they batched.
        GraphicsFlush();
    }
    state.SetLabel(ours ? "particle draw" : "straight quads");
}
BENCHMARK(BM_DrawParticles)->ArgsProduct({{10000, 50000}, {0, 1}})->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
