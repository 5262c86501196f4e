// The ambience's frames as drawn on the real game.win, in one run (a run with pixels takes seconds to
// start): the subtractive blend the night layer is cut with; room_level1's night with the view far along the
// 14000-pixel level and the lamps' glows cut out; the view-sized layer against the room-sized one it stands
// for in modeloPrimeiroMundo1; and oShader's composition over modeloTerceiroMundo, with each of its two
// shaders on a surface of its own.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Surface/Surface_Main.h"
#include "Game/ScreenAndAmbience/AmbienceSupport.h"
#include "Game/support/RoomSizedNight.h"
#include "Game/support/StillClouds.h"
#include "support/BuiltinCall.h"
#include "support/GoldenFrame.h"
#include "support/OffscreenDevice.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::EnsureControllers;
using tarn::test::Play;
using tarn::test::PlayOptions;

struct Frame {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

Frame Shot(Play& play) {
    Frame f;
    f.pixels = play.Screenshot(f.width, f.height);
    return f;
}

Frame ReadSurface(int surface, int width, int height) {
    Frame f{width, height, {}};
    const MemPtr<uint32_t> block = Surface_ReadPixels(surface, 0, 0, width, height);
    f.pixels.assign(block.get(), block.get() + static_cast<size_t>(width) * height);
    return f;
}

int Channel(uint32_t argb, int shift) {
    return static_cast<int>((argb >> shift) & 0xFF);
}

// What the tests do inside oTempo's Draw event, before its own code: hold the glows at their
// middle size (their jitter would make every frame another), and on request draw the night as a
// layer of the room's size, as the game's data describes it, in place of the game's own.
struct TempoDraw {
    Play* play = nullptr;
    bool roomSized = false;
    int roomLayer = -1;

    void operator()(Inst tempo) {
        play->As(tempo, [&] {
            for (const ObjectId posts : {obj::oPoste, obj::oPoste2})
                for (Inst post : With(posts))
                    post[glowSize] = 1;
            if (!roomSized) return;
            tarn::test::DrawRoomSizedNight(roomLayer, tempo[alpha]);
            global[cicloTemporal] = 0; // the game's own Draw draws nothing after this
        });
    }
};

PlayOptions FramesRun(TempoDraw& draw) {
    PlayOptions options = AmbienceRun(rm::room_level1, {}, true);
    options.watch = {"tsl_Object_oTempo_Draw_0"};
    options.onWatchedRun = [&draw](const std::string&, Inst self) { draw(self); };
    return options;
}

// The view placed by hand (nothing follows the player), the clouds, the coins and every animation held still,
// the player and the enemies (which move and change their looks from frame to frame) put to sleep,
// the darkness set.
void Hold(Play& play, double viewX, double viewY, double darkness) {
    tarn::test::PlaceView(play, viewX, viewY);
    tarn::test::HoldCloudsAsPlaced(play);
    play.As(Inst(), [&] {
        fn::instance_deactivate_object(obj::oPlayer);
        fn::instance_deactivate_object(obj::oInimigoComum); // the parent of every enemy
        for (Inst any : With(all)) any[image_speed] = 0;
        // The coins start their spin on a frame drawn from the clock: all on their first.
        for (const ObjectId spinning : {obj::oMoeda, obj::oMoedaEspecialPrimeira, obj::oMoedaEspecialSegunda,
                                        obj::oMoedaEspecialTerceira})
            for (Inst coin : With(spinning)) coin[image_index] = 0;
        for (Inst tempo : With(obj::oTempo)) tempo[alpha] = darkness;
    });
}

void Darken(Play& play, double darkness) {
    play.As(play.First(obj::oTempo), [&] { Self()[alpha] = darkness; });
}

// The first lamp post whose glow centre lies in the view at (viewX, viewY), in view pixels.
bool LampInView(Play& play, double viewX, double viewY, int& px, int& py) {
    for (const Inst post : play.All(obj::oPoste)) {
        px = static_cast<int>(post[x].AsReal().raw() - viewX);
        py = static_cast<int>(post[y].AsReal().raw() - viewY);
        if (px >= 0 && px < 960 && py >= 0 && py < 540) return true;
    }
    return false;
}

void ExpectNightOverDay(const Frame& day, const Frame& night, double viewX, double viewY, Play& play) {
    int lampX = 0, lampY = 0;
    ASSERT_TRUE(LampInView(play, viewX, viewY, lampX, lampY));
    EXPECT_PRED3(PixelNear, night.At(lampX, lampY), day.At(lampX, lampY), 1)
        << "under the glow's centre the night is cut away";
    const uint32_t far = day.At(100, 450), dark = night.At(100, 450); // dirt, far from every lamp
    for (const int shift : {0, 8, 16})
        EXPECT_NEAR(Channel(dark, shift), Channel(far, shift) * 0.2, 1.0)
            << "darkened by 0.8, channel " << shift;
}

// What the night layer relies on of bm_subtract: the destination's colour is multiplied by one
// less the source colour, its alpha by one less the source alpha.
void ExpectSubtractLowersColourAndAlpha(Play& play) {
    play.As(Inst(), [] {
        const int target = Trunc(fn::surface_create(4, 4));
        fn::surface_set_target(target);
        fn::draw_clear_alpha(0x3264C8, 1); // red 200, green 100, blue 50
        fn::draw_set_blend_mode(3);
        fn::draw_set_colour(0xFF4080); // red 128, green 64, blue 255
        fn::draw_set_alpha(0.6);
        fn::draw_rectangle(0, 0, 4, 4, false);
        fn::draw_set_blend_mode(0);
        fn::draw_set_alpha(1);
        fn::surface_reset_target();
        const uint32_t p = ReadSurface(target, 4, 4).At(1, 1);
        EXPECT_NEAR(Channel(p, 16), 200 * (1 - 128 / 255.0), 1.0) << "red";
        EXPECT_NEAR(Channel(p, 8), 100 * (1 - 64 / 255.0), 1.0) << "green";
        EXPECT_NEAR(Channel(p, 0), 0, 1.0) << "blue";
        EXPECT_NEAR(Channel(p, 24), 255 * (1 - 153 / 255.0), 1.0)
            << "alpha, by the source's (0.6 kept as 153)";
        fn::surface_free(target);
    });
}

// Over black with blending off, shGodRays writes its strength into alpha and the scaled rays into
// the colour: at the bottom edge red, green and blue are 0.1, 0.3 and 0.5 of it.
void ExpectRaysFadeToBlueGreenAtTheBottom(Play& play) {
    play.As(Inst(), [] {
        const int rays = Trunc(fn::surface_create(960, 540));
        fn::surface_set_target(rays);
        fn::draw_clear_alpha(c_black, 0);
        tarn::test::CallNamed("draw_enable_alphablend", {0});
        fn::shader_set(sh::shGodRays);
        fn::shader_set_uniform_f(fn::shader_get_uniform(sh::shGodRays, "iResolution"), 960, 540);
        fn::shader_set_uniform_f(fn::shader_get_uniform(sh::shGodRays, "iGlobalTime"), 2.5);
        fn::draw_rectangle(0, 0, 960, 540, false);
        fn::shader_reset();
        tarn::test::CallNamed("draw_enable_alphablend", {1});
        fn::surface_reset_target();
        const Frame f = ReadSurface(rays, 960, 540);
        int strongest = 0;
        for (int x = 0; x < 960; ++x)
            if (Channel(f.At(x, 539), 24) > Channel(f.At(strongest, 539), 24)) strongest = x;
        const uint32_t bottom = f.At(strongest, 539);
        const double a = Channel(bottom, 24);
        ASSERT_GT(a, 100) << "a ray reaches the bottom edge";
        EXPECT_NEAR(Channel(bottom, 16), 0.1 * a, 2.0) << "red";
        EXPECT_NEAR(Channel(bottom, 8), 0.3 * a, 2.0) << "green";
        EXPECT_NEAR(Channel(bottom, 0), 0.5 * a, 2.0) << "blue";
        fn::surface_free(rays);
    });
}

// shUnderWater over a picture black left of x 480 and white right of it: the edge wobbles from row
// to row, never further than 0.00125 of the width (1.2 pixels) from where it stands.
void ExpectWaterWobblesWithinItsBound(Play& play) {
    play.As(Inst(), [] {
        const int picture = Trunc(fn::surface_create(960, 540)), water = Trunc(fn::surface_create(960, 540));
        fn::surface_set_target(picture);
        fn::draw_clear(c_black);
        fn::draw_set_colour(c_white);
        fn::draw_rectangle(480, 0, 960, 540, false);
        fn::surface_reset_target();
        fn::surface_set_target(water);
        fn::draw_clear(c_black);
        fn::shader_set(sh::shUnderWater);
        fn::shader_set_uniform_f(fn::shader_get_uniform(sh::shUnderWater, "iResolution"), 960, 540);
        fn::shader_set_uniform_f(fn::shader_get_uniform(sh::shUnderWater, "iGlobalTime"), 0.7);
        fn::texture_set_stage(fn::shader_get_sampler_index(sh::shUnderWater, "texWater"),
                              fn::surface_get_texture(picture));
        fn::draw_rectangle(0, 0, 960, 540, false);
        fn::shader_reset();
        fn::surface_reset_target();
        const Frame f = ReadSurface(water, 960, 540);
        int leftmost = 960, rightmost = 0;
        for (int y = 0; y < 540; ++y) {
            int edge = 0;
            while (edge < 960 && Channel(f.At(edge, y), 16) < 128)
                ++edge;
            leftmost = std::min(leftmost, edge), rightmost = std::max(rightmost, edge);
        }
        EXPECT_LT(leftmost, rightmost) << "the edge moves from row to row";
        EXPECT_GE(leftmost, 478);
        EXPECT_LE(rightmost, 482);
        fn::surface_free(picture);
        fn::surface_free(water);
    });
}

TEST(AmbienceFrames, NightLayerAndShaderComposition) {
    TempoDraw tempoDraw;
    Play play(FramesRun(tempoDraw));
    tempoDraw.play = &play;
    EnsureControllers(play);
    ExpectSubtractLowersColourAndAlpha(play);

    // room_level1 at x 9000: the day, then the night.
    Hold(play, 9000, 228, 0);
    play.Frames(2);
    const Frame day = Shot(play);
    Darken(play, 0.8);
    const Frame night = Shot(play);
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "ambience_level1_night", night.width, night.height,
                                    night.pixels);
    ExpectNightOverDay(day, night, 9000, 228, play);

    // modeloPrimeiroMundo1: the view-sized layer, then the room-sized one in its place.
    play.Goto(rm::modeloPrimeiroMundo1);
    Hold(play, 1500, 228, 0.8);
    play.Frames(2);
    const Frame viewSized = Shot(play);
    tempoDraw.roomSized = true;
    const Frame roomSized = Shot(play);
    tempoDraw.roomSized = false;
    play.As(Inst(), [] { global[cicloTemporal] = 1; });
    int differing = 0;
    for (size_t i = 0; i < viewSized.pixels.size(); ++i)
        differing += PixelNear(viewSized.pixels[i], roomSized.pixels[i], 1) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "the view-sized layer gives the room-sized one's picture";

    // modeloTerceiroMundo under oShader, the view at the room's corner (the composed rectangle reaches
    // from the view's corner to the point of the view's size).
    play.Goto(rm::modeloTerceiroMundo);
    Hold(play, 0, 0, 0);
    play.ForgetCalls();
    const Inst shader = play.Create(obj::oShader, 0, 0);
    ASSERT_EQ(play.Count(obj::oShader), 1);
    EXPECT_EQ(tarn::test::Read(play, g::shader), 1);
    ASSERT_EQ(play.CallsOf("application_surface_draw_enable").size(), 1u);
    EXPECT_EQ(play.CallsOf("application_surface_draw_enable")[0].args.at(0), 0) << "the runner's copy is off";
    for (const auto handle : {shResolution, shGlobalTime, shResolutionWater, shGlobalTimeWater, shTexWater})
        EXPECT_GE(tarn::test::Read(play, shader, handle).AsReal(), 0);
    play.Frames(30);
    const Frame composed = Shot(play);
    tarn::test::ExpectMatchesGolden(TARN_TEST_GOLDEN_DIR, "ambience_shader_terceiro_mundo", composed.width,
                                    composed.height, composed.pixels);
    ExpectRaysFadeToBlueGreenAtTheBottom(play);
    ExpectWaterWobblesWithinItsBound(play);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}
} // namespace
