// One collision pass over 500 instances that all moved this step, in both modes: the pair-list pass
// over the object pairs that have collision events, and the spatial pass over the instance index;
// against a brute-force loop over all pairs of the same boxes. Each iteration moves every instance
// a few pixels (through the position setter, as the motion phase does) and then looks for the
// collisions, so the index's upkeep is counted with its pass. The precise passes give the movers
// 32 x 32 sprites whose masks are discs or whole rectangles (half of the movers turned), so that
// the cost of reading the masks shows against the same pass over rectangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Files/Collision/Collision_Pass.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Main.h"
#include "Files/Platform/TBitmap.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int kObjects = 4;

// Every object has a collision event with the next one (and the last with the first).
class CountingEvents final : public CollisionEvents {
public:
    bool HasCollisionEvent(const CObject& object, const CObject& other) override {
        return other.index == (object.index + 1) % kObjects;
    }
    void Perform(CInstance*, CInstance*) override { ++events; }
    int64_t events = 0;
};

// Masks of the precise scenes' 32 x 32 sprites: none (16 x 16 boxes, not precise), a disc, or the
// whole rectangle.
enum class Masks { None, Disc, Rectangle };

// A 32 x 32 precise sprite whose mask is the disc or the rectangle, made from an image at run time.
void MakePreciseSprite(CSprite& sprite, Masks masks) {
    std::vector<uint32_t> pixels(32 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            pixels[y * 32 + x] = std::hypot(x - 15.5, y - 15.5) < 16 ? 0xFFFFFFFFu : 0;
    const MemPtr<BitmapLoader> loader = BitmapLoader_Create(pixels.data(), 32, 32);
    sprite.CreateFromBitmap(*loader->GetBitmap(0), true, false, false, false, 16, 16, true);
    sprite.CollisionMask(true, CSprite::kBoxFullImage, {},
                         masks == Masks::Disc ? CSprite::kMaskPrecise : CSprite::kMaskRectangle, 0);
}

// A room of instances on 16 x 16 sprites (or the precise 32 x 32 ones), made as the room makes them.
class Scene {
public:
    // The room grows with the count: about one overlap per instance.
    Scene(int count, bool spatialIndex, Masks masks = Masks::None)
        : side_(static_cast<int>((masks == Masks::None ? 1600 : 3200) * std::sqrt(count / 500.0))) {
        Collision_Settings() = CollisionSettings{spatialIndex, false};
        Variable_InitNameTables(0, 0);
        SetCurrentRoom(&room_);
        const int sprite = Sprite_New();
        CSprite* record = Sprite_Get(sprite);
        record->bboxRight = record->bboxBottom = 15;
        record->frameCount = 1;
        record->preciseCollision = false;
        if (masks != Masks::None) MakePreciseSprite(*record, masks);
        for (int i = 0; i < kObjects; ++i) {
            MemPtr<CObject> object = MakeMem<CObject>();
            object->spriteIndex = sprite;
            Object_Insert(i, std::move(object));
        }
        std::uniform_int_distribution<int> at(0, side_);
        for (int i = 0; i < count; ++i) {
            CInstance* instance =
                MemNew<CInstance>(static_cast<float>(at(random_)), static_cast<float>(at(random_)),
                                  kInstanceIdBase + i, i % kObjects, true);
            if (masks != Masks::None && i % 2) instance->SetImageAngle(static_cast<float>(15 + i % 60));
            room_.active.Append(instance);
            SpatialIndex_Add(instance);
            instances_.push_back(instance);
        }
        for (int i = 0; i < kObjects; ++i)
            pairs_.push_back({i, (i + 1) % kObjects, Object_Get(i), Object_Get((i + 1) % kObjects), true});
    }
    ~Scene() {
        for (CInstance* instance : instances_) {
            room_.active.Unlink(instance);
            MemDelete(instance);
        }
        SpatialIndex_Free();
        Object_Reset();
        Sprite_Reset();
        SetCurrentRoom(nullptr);
        Variable_FreeNameTables();
        Collision_Settings() = CollisionSettings{};
    }

    // Every instance takes a step of up to 3 pixels each way, wrapping around the room.
    void MoveAll() {
        std::uniform_int_distribution<int> step(-3, 3);
        for (CInstance* instance : instances_) {
            instance->xPrevious = instance->x;
            instance->yPrevious = instance->y;
            const float x =
                static_cast<float>((static_cast<int>(instance->x) + step(random_) + side_) % side_);
            const float y =
                static_cast<float>((static_cast<int>(instance->y) + step(random_) + side_) % side_);
            instance->SetPosition(x, y);
        }
    }

    void Pass(CountingEvents& events) {
        HandleCollision(pairs_.data(), static_cast<int>(pairs_.size()), events);
    }

    // All pairs of instances whose objects have an event, through the same instance test.
    void BruteForce(CountingEvents& events) {
        const size_t n = instances_.size();
        for (size_t i = 0; i < n; ++i) {
            CInstance* a = instances_[i];
            for (size_t j = i + 1; j < n; ++j) {
                CInstance* b = instances_[j];
                if ((events.HasCollisionEvent(*a->object, *b->object) ||
                     events.HasCollisionEvent(*b->object, *a->object)) &&
                    Collision_Instance(a, b, true)) {
                    events.Perform(a, b);
                    events.Perform(b, a);
                }
            }
        }
    }

private:
    int side_;
    std::mt19937 random_{2101988};
    CRoom room_;
    std::vector<CInstance*> instances_;
    std::vector<CollisionObjectPair> pairs_;
};

void Report(benchmark::State& state, const CountingEvents& events) {
    state.counters["events/pass"] =
        benchmark::Counter(static_cast<double>(events.events), benchmark::Counter::kAvgIterations);
}

void BM_PairListPass(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    CountingEvents events;
    for (auto _ : state) {
        scene.MoveAll();
        scene.Pass(events);
    }
    Report(state, events);
}

void BM_SpatialPass(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), true);
    CountingEvents events;
    for (auto _ : state) {
        scene.MoveAll();
        scene.Pass(events);
    }
    Report(state, events);
}

void BM_BruteForceAllPairs(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), false);
    CountingEvents events;
    for (auto _ : state) {
        scene.MoveAll();
        scene.BruteForce(events);
    }
    Report(state, events);
}

// The pair-list and spatial passes over the precise movers: disc masks against rectangle masks.
void PrecisePass(benchmark::State& state, Masks masks) {
    Scene scene(static_cast<int>(state.range(0)), state.range(1) != 0, masks);
    CountingEvents events;
    for (auto _ : state) {
        scene.MoveAll();
        scene.Pass(events);
    }
    Report(state, events);
}
void BM_PreciseDiscMasks(benchmark::State& state) {
    PrecisePass(state, Masks::Disc);
}
void BM_PreciseRectangleMasks(benchmark::State& state) {
    PrecisePass(state, Masks::Rectangle);
}

// Only the moves, for reading the three above.
void BM_MovesOnly(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), true);
    for (auto _ : state)
        scene.MoveAll();
}

BENCHMARK(BM_PairListPass)->Arg(500)->Arg(2000);
BENCHMARK(BM_SpatialPass)->Arg(500)->Arg(2000);
BENCHMARK(BM_BruteForceAllPairs)->Arg(500)->Arg(2000);
BENCHMARK(BM_MovesOnly)->Arg(500)->Arg(2000);
BENCHMARK(BM_PreciseDiscMasks)->ArgNames({"movers", "spatial"})->Args({500, 0})->Args({500, 1});
BENCHMARK(BM_PreciseRectangleMasks)->ArgNames({"movers", "spatial"})->Args({500, 0})->Args({500, 1});
} // namespace

BENCHMARK_MAIN();
