// A room of 2,000 moving sprite instances at 960x540, presented every frame: each instance has its
// own speed and direction, the game step moves it (its motion phase) and the room draw draws its
// sprite (a 32x32 soft disc from a page, origin at its centre, no Draw event) by depth; an instance
// that leaves the room comes back on the other side (moved by the benchmark after the step).
// bench/love_room/ moves and draws the same sprites straight to LOVE's window;
// bench/room_instances_compare.sh runs both under xvfb-run.
#include <cmath>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "SpriteScene.h"
#include "WindowFrames.h"
#include "support/ImageFiles.h"
#include "support/LoadedGame.h"

namespace {

constexpr int kInstances = 2000;

// Instance i starts where sprite i of the sprite scene is, moving at 1 to 5 pixels a step.
float StartSpeed(int i) {
    return static_cast<float>(1 + i % 5);
}
float StartDirection(int i) {
    return static_cast<float>((i * 37) % 360);
}

// Back into the room on the other side: the sprite's centre stays within the window.
float Wrapped(float v, float side) {
    return v < 0 ? v + side : v >= side ? v - side : v;
}

// The game of one sprite (the scene's disc on its page) and one object drawn by default.
std::vector<uint8_t> GameData() {
    return GameDataBuilder()
        .Header({})
        .SpriteRecords({SpriteDef{.name = "sDisc", .width = kTextureSize, .height = kTextureSize,
                                  .originX = kTextureSize / 2, .originY = kTextureSize / 2, .frames = {0}}})
        .TexturePageEntries({TexturePageEntryDef{kPageX, kPageY, kTextureSize, kTextureSize, 0, 0, kTextureSize,
                                                 kTextureSize, kTextureSize, kTextureSize, 0}})
        .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(kPageSize, kPageSize, ScenePage())}})
        .Build();
}

class MovingRoom {
public:
    MovingRoom() : game_(GameData()) {
        game_.MakePagesOnDevice();
        loaded_ = game_.BothPasses();
        if (!loaded_) return;
        MemPtr<CObject> object = MakeMem<CObject>();
        object->spriteIndex = 0;
        Object_Insert(0, std::move(object));
        room_.width = kSceneWidth;
        room_.height = kSceneHeight;
        SetCurrentRoom(&room_);
        Step_Services() = StepServices{};
        Step_Services().drawRoom = [] { Room_DrawByDepth({0, 0, kSceneWidth, kSceneHeight}); };
        for (int i = 0; i < kInstances; ++i) {
            float x, y;
            ScenePosition(i, 0, kTextureSize, x, y);
            CInstance* instance = MemNew<CInstance>(x, y, kInstanceIdBase + i, 0, true);
            instance->SetSpeed(StartSpeed(i));
            instance->SetDirection(StartDirection(i));
            room_.active.AddByDepth(instance);
            instances_.push_back(instance);
        }
    }
    ~MovingRoom() {
        for (CInstance* instance : instances_)
            room_.active.Remove(instance, InstanceList::kDelete);
        Step_Services() = StepServices{};
        SetCurrentRoom(nullptr);
        Object_Reset();
    }
    MovingRoom(const MovingRoom&) = delete;
    MovingRoom& operator=(const MovingRoom&) = delete;

    bool Loaded() const { return loaded_; }
    // The triangles the last frame's room draw sent (two a sprite).
    int Triangles() const { return triangles_; }
    void Frame() {
        DoStep();
        GraphicsFlush();
        triangles_ = GR_Batch_State().triangles;
        for (CInstance* instance : instances_) {
            const float x = Wrapped(instance->x, kSceneWidth), y = Wrapped(instance->y, kSceneHeight);
            if (x != instance->x || y != instance->y) instance->SetPosition(x, y);
        }
    }

private:
    LoadedGame game_;
    bool loaded_ = false;
    CRoom room_;
    std::vector<CInstance*> instances_;
    int triangles_ = 0;
};

void MovingInstances(benchmark::State& state) {
    if (!Window_Open("room", kSceneWidth, kSceneHeight)) return state.SkipWithError("no device");
    MovingRoom room;
    if (!room.Loaded()) return state.SkipWithError("the game did not load");
    if (!Window_Frames(state, [&](int) { room.Frame(); })) return;
    state.SetItemsProcessed(state.iterations() * kInstances);
    state.counters["triangles"] = room.Triangles();
}

} // namespace

BENCHMARK(MovingInstances)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
