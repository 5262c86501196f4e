// oShader on the real game.win (no room holds it; the tests make it): gone off Windows with the
// global `shader` untouched, gone with `shader` 0 without detalhes, else the composition on: the
// runner's copy of the picture off, its clock by the room's speed, and after each draw the picture
// copied into a 1024-pixel surface (made again when lost) and drawn back through both shaders over a
// rectangle from the view's corner to the point of the view's size; a caller that never prepared the
// composition (a screen controller) gets it prepared on its first.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"
#include "Game/ScreenAndAmbience/ShaderComposition.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::BuiltinCallRecord;
using tarn::test::Play;
using tarn::test::PlayOptions;
using tarn::test::Read;

PlayOptions ShaderRun(int osType, bool details) {
    PlayOptions options = AmbienceRun(rm::modeloTerceiroMundo, {.details = details});
    options.osType = osType;
    const auto settings = options.setUp;
    options.setUp = [settings] {
        settings();
        global[shader] = 7; // so that an untouched value shows
    };
    return options;
}

TEST(Shader, OnlyOnWindowsWithDetails) {
    struct Case {
        int osType;
        bool details;
        bool stays;
        int shaderAfter;
    };
    for (const Case& c : {Case{4, true, false, 7}, Case{0, false, false, 0}, Case{0, true, true, 1}}) {
        SCOPED_TRACE(testing::Message() << "os " << c.osType << " details " << c.details);
        Play play(ShaderRun(c.osType, c.details));
        play.ForgetCalls();
        play.Create(obj::oShader, 0, 0);
        play.Frames(1);
        EXPECT_EQ(play.Count(obj::oShader), c.stays ? 1 : 0);
        EXPECT_EQ(Read(play, g::shader), c.shaderAfter);
        EXPECT_EQ(play.CallsOf("application_surface_draw_enable").size(), c.stays ? 1u : 0u);
    }
}

TEST(Shader, ComposesThePictureAfterEveryDraw) {
    Play play(ShaderRun(0, true));
    tarn::test::PlaceView(play, 600, 228);
    const Inst composer = play.Create(obj::oShader, 0, 0);
    EXPECT_EQ(Read(play, composer, seconds), 0);
    play.As(composer, [&] {
        EXPECT_EQ(fn::surface_get_width(composer[surfWater]), 1024);
        EXPECT_EQ(fn::surface_get_height(composer[surfWater]), 1024);
    });
    play.Frames(60);
    EXPECT_TRUE(Read(play, composer, seconds).AsReal() == 1) << "a second of game time";

    play.As(composer, [&] { fn::surface_free(composer[surfWater]); });
    play.ForgetCalls();
    play.Frames(1);
    play.As(composer, [&] {
        ASSERT_TRUE(fn::surface_exists(composer[surfWater])) << "made again when lost";
        EXPECT_EQ(fn::surface_get_width(composer[surfWater]), 1024);
    });
    ASSERT_EQ(play.CallsOf("surface_create").size(), 1u);
    std::vector<int> shaders;
    for (const BuiltinCallRecord& call : play.CallsOf("shader_set"))
        shaders.push_back(Trunc(call.args.at(0)));
    EXPECT_EQ(shaders, (std::vector<int>{sh::shUnderWater.index, sh::shGodRays.index}));
    const auto rectangles = play.DrawsOf("draw_rectangle");
    ASSERT_EQ(rectangles.size(), 2u);
    for (const auto& rectangle : rectangles)
        EXPECT_EQ(rectangle.call.args, (std::vector<Value>{600, 228, 960, 540, 0}))
            << "from the view's corner to the point of its size";
    const auto copies = play.DrawsOf("draw_surface_stretched");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].call.args.at(3), 1024);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The level's screen controller composing in its own Post-Draw (as while the feature is on), with
// nothing of it prepared beforehand but its clock.
TEST(Shader, ACallerThatNeverPreparedIsPreparedOnItsFirstComposition) {
    PlayOptions options = ShaderRun(0, true);
    Play* composing = nullptr;
    options.watch = {"tsl_Object_oScreenResize_Draw_77"};
    options.onWatchedRun = [&composing](const std::string&, Inst controller) {
        if (!composing) return;
        composing->As(controller, [&] {
            controller[seconds] = 0;
            ComposeWithShader();
        });
    };
    Play play(options);
    play.ForgetCalls();
    composing = &play;
    play.Frames(2);
    const Inst controller = play.First(obj::oScreenResize);
    play.As(controller, [&] {
        EXPECT_EQ(controller[shResolution], fn::shader_get_uniform(sh::shGodRays, "iResolution"));
        EXPECT_EQ(controller[shGlobalTimeWater], fn::shader_get_uniform(sh::shUnderWater, "iGlobalTime"));
        EXPECT_EQ(controller[shTexWater], fn::shader_get_sampler_index(sh::shUnderWater, "texWater"));
        EXPECT_TRUE(fn::surface_exists(controller[surfWater]));
    });
    EXPECT_EQ(play.CallsOf("surface_create").size(), 1u) << "prepared once";
    EXPECT_EQ(play.CallsOf("shader_set").size(), 4u) << "both shaders in each of two frames";
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}
} // namespace
