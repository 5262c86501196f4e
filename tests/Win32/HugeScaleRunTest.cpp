// A room whose instances are scaled far past the integer range (as one flipped byte of a data file
// makes them) runs its frames: the bounding boxes stay at the ends of the range, and the step's
// motion, collisions and draw work with them without an overflow (the sanitizer build checks).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_StepServices.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Win32/WinMain.h"
#include "support/CompiledCodeTable.h"
#include "support/GeometryWorld.h"
#include "support/InProcessRunner.h"

namespace {
using tarn::test::CompiledCodeTable;
using tarn::test::InProcessRunner;

constexpr int kFrames = 4;
int g_frames = 0;
int g_collisions = 0;
InstanceBBox g_huge{};

void CountFrames() {
    if (++g_frames < kFrames) return;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

TEST(HugeScaleRun, ARoomWithInstancesScaledPastTheIntegerRangeRunsItsFrames) {
    InProcessRunner runner;
    CompiledCodeTable code;
    const int touch = code.Add("touch", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
        ++g_collisions;
        if (self->id == 100001) g_huge = self->bbox;
    });
    const int move = code.Add("move", [](CInstance* self, CInstance*, ScriptValue&, int, ScriptValue**) {
        tarn::test::SetSpriteShape(*Sprite_Get(0), {}); // one frame: the boxes collide
        self->SetHSpeed(3.5f);
    });
    Step_Services().updateInput = CountFrames;
    const std::vector<EventDef> events = {{kEventCreate, 0, move}, {kEventCollision, 0, touch}};
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "HugeScale", .windowWidth = 64, .windowHeight = 48})
            .Sprites({"sBox"})
            .Objects({ObjectDef{.name = "oBox", .sprite = 0, .events = events}})
            .Rooms({RoomDef{.name = "rHuge",
                            .width = 64,
                            .height = 48,
                            .instances = {{.x = 10, .y = 10, .object = 0, .id = 100001, .scaleX = 4.4e12f},
                                          {.x = 20, .y = 10, .object = 0, .id = 100002, .scaleX = -4.4e12f,
                                           .scaleY = 3e38f, .rotation = 30},
                                          {.x = 30, .y = 12, .object = 0, .id = 100003}}}})
            .Build();
    const std::string game = runner.folder.Write("huge.win", std::string(data.begin(), data.end()));
    EXPECT_EQ(WinMain({"tarn-runner", "-game", game}), 0);
    EXPECT_EQ(g_frames, kFrames);
    EXPECT_GT(g_collisions, 0);
    EXPECT_EQ(g_huge.right, INT32_MAX - 1) << "the last pixel before the clamped edge";
}

} // namespace
