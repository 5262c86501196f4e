// One collision pass over 500 instances that all moved this step, in both modes: the pair-list pass
// over the object pairs that have collision events, and the spatial pass over the instance index;
// against a brute-force loop over all pairs of the same boxes. Each iteration moves every instance
// a few pixels (through the position setter, as the motion phase does) and then looks for the
// collisions, so the index's upkeep is counted with its pass.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "Files/Collision/Collision_Pass.h"
#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Names.h"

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

// A room of instances on 16 x 16 sprites, made as the room makes them.
class Scene {
public:
    // The room grows with the count: about one overlap per instance (16 x 16 sprites).
    Scene(int count, bool spatialIndex) : side_(static_cast<int>(1600 * std::sqrt(count / 500.0))) {
        Collision_Settings() = CollisionSettings{spatialIndex, false};
        Variable_InitNameTables(0, 0);
        SetCurrentRoom(&room_);
        const int sprite = Sprite_New();
        CSprite* record = Sprite_Get(sprite);
        record->bboxRight = record->bboxBottom = 15;
        record->frameCount = 1;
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
} // namespace

BENCHMARK_MAIN();
