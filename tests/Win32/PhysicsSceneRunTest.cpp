// A physics scene played by the whole runner in-process: a pendulum on a revolute joint, a cart on
// two wheel joints, a box on a rope and a tank of water with a floating box. After two seconds the
// world is drawn for debugging and its particles with the white frame of the game's sprite, from
// its texture page, by a Draw event of the room's drawer; the frame read back after the room draw
// shows the static tank in the library's static colour and the particles where their data puts them.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepServices.h"
#include "Win32/WinMain.h"
#include "support/BuiltinCall.h"
#include "support/CompiledCodeTable.h"
#include "support/ImageFiles.h"
#include "support/InProcessRunner.h"
#include "support/RunnerDevice.h"

namespace {
using tarn::test::CallBuiltinReals;

constexpr int kFrames = 120;
constexpr int kPost = 0, kCrate = 1, kWheel = 2, kTank = 3, kDrawer = 4;

struct Seen {
    int step = 0;
    std::vector<uint32_t> screen;
    std::vector<float> particles; // x, y pairs in pixels
    void (*drawRoom)() = nullptr;
} g_seen;

CInstance* Make(int object, double x, double y) {
    return Instance_Find(static_cast<int>(CallBuiltinReals("instance_create", {x, y, double(object)}).real));
}
double Id(const CInstance* instance) {
    return instance->id;
}

void BuildScene(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
    CInstance* pivot = Make(kPost, 40, 30);
    CInstance* bob = Make(kCrate, 80, 30);
    CallBuiltinReals("physics_joint_revolute_create", {Id(pivot), Id(bob), 40, 30, 0, 0, 0, 0, 0, 0, 0});
    CInstance* cart = Make(kCrate, 260, 40);
    for (const double dx : {-6.0, 6.0}) {
        CInstance* wheel = Make(kWheel, 260 + dx, 50);
        CallBuiltinReals("physics_joint_wheel_create", {Id(cart), Id(wheel), 260 + dx, 50, 0, 1, 0, 0, 0, 4, 0.7, 0});
    }
    CInstance* hook = Make(kPost, 300, 20);
    CInstance* load = Make(kCrate, 300, 60);
    CallBuiltinReals("physics_joint_rope_create", {Id(hook), Id(load), 300, 20, 300, 60, 50, 0});
    for (double x = 90; x <= 230; x += 20)
        Make(kTank, x, 230);
    for (const double x : {90.0, 230.0})
        for (double y = 210; y >= 150; y -= 20)
            Make(kTank, x, y);
    CallBuiltinReals("physics_particle_set_radius", {1.5});
    CallBuiltinReals("physics_particle_group_begin", {0, 0, 160, 200, 0, 0, 0, 0, 0xFF0000, 1, 1, 0});
    CallBuiltinReals("physics_particle_group_box", {55, 15});
    CallBuiltinReals("physics_particle_group_end");
    Make(kCrate, 160, 170);
    Make(kDrawer, 0, 0);
}

// The drawer's Draw event: the world and its particles, without blending.
void DrawScene(CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
    GR_RenderStates().SetRenderState(12, 0);
    CallBuiltinReals("physics_world_draw_debug", {1 + 2});
    CallBuiltinReals("physics_particle_draw", {0, 0, 0, 0});
    GR_RenderStates().SetRenderState(12, 1);
}

// The room draw of the last frame, then its pixels and the particles' data read before the frame is
// presented.
void CapturingDrawRoom() {
    g_seen.drawRoom();
    Step_Services().drawRoom = g_seen.drawRoom;
    g_seen.screen = ReadScreen(0, 0, 320, 240);
    const double buffer = CallBuiltinReals("buffer_create", {1 << 16, 1, 1}).real;
    CallBuiltinReals("physics_particle_get_data", {buffer, 2});
    const IBuffer* data = Buffer_Get(static_cast<int>(buffer));
    const int count = static_cast<int>(CallBuiltinReals("physics_particle_count").real);
    const auto* xy = reinterpret_cast<const float*>(data->Data());
    g_seen.particles.assign(xy, xy + 2 * count);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void WatchFrame() {
    if (++g_seen.step != kFrames) return;
    g_seen.drawRoom = Step_Services().drawRoom;
    Step_Services().drawRoom = CapturingDrawRoom;
}

ObjectDef Box(const char* name, float half, float density) {
    return ObjectDef{.name = name, .sprite = 0, .physics = 1, .shape = 1, .density = density,
                     .shapePoints = {{-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}}};
}

TEST(PhysicsSceneRun, JointsAndWaterRunAndDrawWhereTheyAre) {
    g_seen = Seen{};
    tarn::test::InProcessRunner runner;
    tarn::test::CompiledCodeTable code;
    Step_Services().updateInput = WatchFrame;
    const int create = code.Add("scene", BuildScene);
    const int draw = code.Add("draw", DrawScene);
    ObjectDef wheel{.name = "oWheel", .sprite = 0, .physics = 1, .shape = 0, .density = 1,
                    .shapePoints = {{0, 0, 0}, {4, 0, 0}}};
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "PhysicsScene", .windowWidth = 320, .windowHeight = 240})
            .SpriteRecords({SpriteDef{.name = "sDrop", .width = 4, .height = 4, .originX = 2, .originY = 2,
                                      .frames = {0}}})
            .TexturePageEntries({TexturePageEntryDef{.x = 0, .y = 0, .width = 4, .height = 4, .cropWidth = 4,
                                                     .cropHeight = 4, .frameWidth = 4, .frameHeight = 4}})
            .TexturePages({TexturePageDef{.image = tarn::test::WritePngPixels(8, 8, std::vector<uint32_t>(64, 0xFFFFFFFFu))}})
            .Objects({Box("oPost", 3, 0), Box("oCrate", 6, 0.5f), wheel, Box("oTank", 10, 0),
                      ObjectDef{.name = "oDrawer", .events = {{8, 0, draw}}}})
            .Rooms({RoomDef{.name = "rRoom", .width = 320, .height = 240, .speed = 60, .creationCode = create,
                            .physics = 1, .gravityX = 0, .gravityY = 10, .pixelToMetre = 0.1f}})
            .Build();
    const std::string game = runner.folder.Write("game.win", std::string(data.begin(), data.end()));
    ASSERT_EQ(WinMain({"tarn-runner", "-game", game, "-inawindow"}), 0);

    ASSERT_EQ(g_seen.screen.size(), 320u * 240u);
    const auto pixel = [](float x, float y) {
        return g_seen.screen[static_cast<size_t>(std::lround(y)) * 320 + static_cast<size_t>(std::lround(x))];
    };
    EXPECT_EQ(pixel(150, 233), 0xFF80E680u) << "the tank's floor in the static colour";
    ASSERT_GT(g_seen.particles.size(), 200u);
    int white = 0, inside = 0;
    for (size_t i = 0; i < g_seen.particles.size(); i += 2) {
        const float x = g_seen.particles[i], y = g_seen.particles[i + 1];
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
        if (x < 1 || x > 318 || y < 1 || y > 238) continue;
        ++inside;
        white += pixel(x, y) == 0xFF0000FFu ? 1 : 0; // the white frame tinted by the water's blue
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(white, inside) << "each particle drawn where its data puts it";
    if (const char* path = std::getenv("TARN_PHYSICS_SCENE_PNG")) { // to look at it by hand
        const std::vector<uint8_t> png = tarn::test::WritePngPixels(320, 240, g_seen.screen);
        if (FILE* file = std::fopen(path, "wb")) {
            std::fwrite(png.data(), 1, png.size(), file);
            std::fclose(file);
        }
    }
}
} // namespace
