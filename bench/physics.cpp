// Game steps of a physics room: N dynamic boxes falling into a static container (a floor and two
// walls), then resting, each box's object with empty collision events for boxes and for the
// container, so that every contact is recorded and dispatched; at an update speed equal to the
// game speed and at three times it. The anchor is the same bodies, shapes, time steps, iterations
// and sub-steps in a bare library world whose listener counts post-solves; a second anchor records
// the contacts through the runner's contact stack (and pops them unraised), which shows the share
// of recording. What remains of the runner's step is writing the bodies back to the instances, the
// dispatch of the collision events and the step's own passes.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/PhysicsContactStack.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Names.h"

#include "BenchRoom.h"

namespace {
constexpr float kScale = 0.1f;
constexpr int kGameSpeed = 60;
constexpr float kHalf = 5;     // a box's half size in pixels
constexpr float kSpacing = 12; // between box centres
constexpr int kSettleSteps = 900;
constexpr int kTimedSteps = 60;
constexpr int kContainer = 0;
constexpr int kBox = 1;

void Collision(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {}
const CompiledFunctionEntry kFunctions[] = {{"tsl_Object_oBox_Collision", Collision}};

// A piece of the scene in pixels: its centre and half sizes.
struct Piece {
    float x, y, halfWidth, halfHeight;
};

// The container's floor and walls, then the boxes in rows above the floor.
std::vector<Piece> Layout(int boxes, int& containerPieces) {
    const int columns = boxes >= 1000 ? 100 : 10;
    const int rows = (boxes + columns - 1) / columns;
    const float width = columns * kSpacing + 40;
    const float floorY = rows * kSpacing + 100;
    std::vector<Piece> pieces = {{width / 2, floorY, width / 2, 10},
                                 {0, floorY / 2, 10, floorY / 2},
                                 {width, floorY / 2, 10, floorY / 2}};
    containerPieces = static_cast<int>(pieces.size());
    for (int i = 0; i < boxes; ++i)
        pieces.push_back({20 + (i % columns) * kSpacing + (i / columns % 2) * 2, floorY - 30 - (i / columns) * kSpacing,
                          kHalf, kHalf});
    return pieces;
}

// The runner's room with its world and one instance per piece, each bound to a box fixture.
class RunnerScene {
public:
    RunnerScene(int boxes, int updateSpeed) : bench_(kFunctions) {
        for (const int index : {kContainer, kBox}) {
            MemPtr<CObject> object = MakeMem<CObject>();
            object->MakeEvent(kEventCollision, kBox).code = MakeMem<CCode>(0, 0);
            if (index == kBox) object->MakeEvent(kEventCollision, kContainer).code = MakeMem<CCode>(0, 0);
            Object_Insert(index, std::move(object));
        }
        bench_.Enter();
        CRoom& room = bench_.Room();
        room.speed = kGameSpeed;
        room.physicsWorld = MakeMem<CPhysicsWorld>(kScale, updateSpeed);
        int containerPieces = 0;
        const std::vector<Piece> pieces = Layout(boxes, containerPieces);
        for (size_t i = 0; i < pieces.size(); ++i) {
            const bool box = static_cast<int>(i) >= containerPieces;
            CInstance* instance = MemNew<CInstance>(pieces[i].x, pieces[i].y, kInstanceIdBase + static_cast<int>(i),
                                                    box ? kBox : kContainer, true);
            room.active.AddByDepth(instance);
            CPhysicsFixture* fixture = PhysicsFixture_Create();
            fixture->SetBoxShape(pieces[i].halfWidth * kScale, pieces[i].halfHeight * kScale);
            fixture->density = box ? 1.0f : 0.0f;
            room.physicsWorld->BindFixture(*fixture, instance, 0, 0);
            PhysicsFixture_Delete(fixture->id);
            instances_.push_back(instance);
        }
    }
    ~RunnerScene() {
        for (CInstance* instance : instances_)
            bench_.Room().active.Remove(instance, InstanceList::kDelete);
        bench_.Room().physicsWorld.reset();
    }

private:
    BenchRoom bench_;
    std::vector<CInstance*> instances_;
};

class CountingListener final : public b2ContactListener {
public:
    void PostSolve(b2Contact*, const b2ContactImpulse*) override { ++count; }
    int64_t count = 0;
};

// The same pieces in a bare library world, made by the same library calls in the same order; with
// `record`, the runner's contact stack records the
// contacts (through records standing for the game's fixtures) and is emptied after each game step.
class LibraryScene {
public:
    LibraryScene(int boxes, int updateSpeed, bool record)
        : world_(b2Vec2(0, 10)), steps_(updateSpeed / kGameSpeed), listener_(stack_) {
        world_.SetContactListener(record ? static_cast<b2ContactListener*>(&listener_) : &counter_);
        int containerPieces = 0;
        const std::vector<Piece> pieces = Layout(boxes, containerPieces);
        bindings_.resize(pieces.size());
        for (size_t i = 0; i < pieces.size(); ++i) {
            const bool box = static_cast<int>(i) >= containerPieces;
            b2BodyDef definition;
            definition.type = box ? b2_dynamicBody : b2_staticBody;
            definition.position.Set(pieces[i].x * kScale, pieces[i].y * kScale);
            b2Body* body = world_.CreateBody(&definition);
            b2PolygonShape shape;
            shape.SetAsBox(pieces[i].halfWidth * kScale, pieces[i].halfHeight * kScale);
            b2FixtureDef fixture;
            fixture.shape = &shape;
            fixture.density = box ? 1.0f : 0.0f;
            fixture.userData.pointer = reinterpret_cast<uintptr_t>(&bindings_[i]);
            bindings_[i].body = body;
            body->CreateFixture(&fixture);
            // The runner's binding of the first box widens the container's mask, and refilters it.
            if (static_cast<int>(i) == containerPieces)
                for (b2Body* piece = world_.GetBodyList()->GetNext(); piece; piece = piece->GetNext())
                    piece->GetFixtureList()->Refilter();
        }
    }
    void GameStep() {
        const float dt = static_cast<float>(1.0 / (steps_ * kGameSpeed));
        for (int i = 0; i < steps_; ++i)
            world_.Step(dt, 10, 10);
        world_.ClearForces();
        stack_.EndRecording();
        while (stack_.Pop()) {
        }
    }

private:
    b2World world_;
    int steps_;
    CountingListener counter_;
    PhysicsContactStack stack_;
    CRunnerContactListener listener_;
    std::vector<PhysicsBinding> bindings_;
};

enum class Kind { kRunner, kLibrary, kLibraryRecording };

template <typename Scene>
void Run(benchmark::State& state, Scene& scene, void (*step)(Scene&), bool resting) {
    for (int i = 0; i < (resting ? kSettleSteps : 0); ++i)
        step(scene);
    for (auto _ : state)
        step(scene);
    state.counters["steps/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Physics(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    const int updateSpeed = static_cast<int>(state.range(1)) * kGameSpeed;
    const bool resting = state.range(2) != 0;
    const auto kind = static_cast<Kind>(state.range(3));
    if (kind == Kind::kRunner) {
        RunnerScene scene(boxes, updateSpeed);
        Run<RunnerScene>(state, scene, [](RunnerScene&) { DoStep(); }, resting);
    } else {
        LibraryScene scene(boxes, updateSpeed, kind == Kind::kLibraryRecording);
        Run<LibraryScene>(state, scene, [](LibraryScene& s) { s.GameStep(); }, resting);
    }
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"boxes", "x", "resting", "kind"});
    for (const int boxes : {100, 1000, 5000})
        for (const int speed : {1, 3})
            for (const int resting : {0, 1})
                for (const int kind : {0, 1, 2})
                    b->Args({boxes, speed, resting, kind});
    b->Iterations(kTimedSteps)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_Physics)->Apply(Arguments);
} // namespace

BENCHMARK_MAIN();
