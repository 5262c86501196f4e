// The night layer on the real game.win: as large as view 0 and drawn at its corner, the glows that
// reach into it at their posts less the view's corner, far along the 14000-pixel level without a runtime
// error or a line on the error console; made again whenever it is lost or the view's size differs from it.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"
#include "support/BuiltinCall.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::BuiltinCallRecord;
using tarn::test::EnsureControllers;
using tarn::test::ErrorsWith;
using tarn::test::PlaceView;
using tarn::test::Play;
using tarn::test::Read;

Inst NightFalls(Play& play) {
    EnsureControllers(play);
    const Inst tempo = play.First(obj::oTempo);
    play.As(tempo, [&] { tempo[alpha] = 0.8; });
    return tempo;
}

TEST(NightLayer, ViewSizedFarAlongTheLongestLevel) {
    Play play(AmbienceRun(rm::room_level1));
    play.As(Inst(), [] { // a 1920 x 1080 window, the back buffer of its size
        tarn::test::CallNamed("window_set_size", {1920, 1080});
        fn::display_reset(0, false);
    });
    play.Frames(1); // the reset done
    play.As(Inst(), [] { ASSERT_EQ(fn::window_get_width(), 1920); });
    PlaceView(play, 9000, 228);
    NightFalls(play);
    const std::string console = play.ErrorConsole(); // what the start wrote
    play.ForgetCalls();
    play.Frames(3);
    const std::vector<BuiltinCallRecord> layers = play.CallsOf("surface_create");
    EXPECT_TRUE(layers.empty()) << "the layer made in Create serves every frame";
    const auto drawn = play.DrawsOf("draw_surface_ext");
    ASSERT_EQ(drawn.size(), 3u);
    const std::vector<Value>& args = drawn.back().call.args;
    EXPECT_EQ(Trunc(args[0]), Trunc(Read(play, play.First(obj::oTempo), nightCycleSurf)));
    EXPECT_EQ(args[1], 9000) << "at the view's corner";
    EXPECT_EQ(args[2], 228);
    EXPECT_TRUE(args[7].AsReal() == 0.8);
    play.As(Inst(), [&] {
        const Value layer = Read(play, play.First(obj::oTempo), nightCycleSurf);
        EXPECT_EQ(fn::surface_get_width(layer), 960);
        EXPECT_EQ(fn::surface_get_height(layer), 540);
    });

    // The glows of the posts whose glow (350 x 350 about (175, 120), scaled) reaches into the view,
    // in the layer's coordinates; the others would cut nothing.
    std::multiset<std::pair<double, double>> expected, cut;
    for (const Inst post : play.All(obj::oPoste)) {
        const double gx = post[x].AsReal().raw() - 9000, gy = post[y].AsReal().raw() - 228;
        const double scale = post[glowSize].AsReal().raw();
        if (gx + 175 * scale > 0 && gx - 175 * scale < 960 && gy + 230 * scale > 0 && gy - 120 * scale < 540)
            expected.insert({gx, gy});
    }
    ASSERT_FALSE(expected.empty());
    ASSERT_LT(expected.size(), play.All(obj::oPoste).size());
    for (const auto& glow : play.DrawsOf("draw_sprite_ext"))
        if (glow.call.frame == play.FrameCount())
            cut.insert({glow.call.args[2].AsReal().raw(), glow.call.args[3].AsReal().raw()});
    EXPECT_EQ(cut, expected);
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    EXPECT_EQ(play.ErrorConsole(), console) << "no line on the error console";
}

// What happens to the layer, and the size it must have afterwards.
struct Change {
    const char* what;
    std::function<void(Play&, Inst)> make;
    int width, height;
};

TEST(NightLayer, MadeAgainWhenLostOrOfAnotherSize) {
    const Change changes[] = {
        {"the view grown (a wider window)",
         [](Play& play, Inst) {
             play.As(Inst(), [] {
                 global[view_wview][0] = 1280;
                 global[view_hview][0] = 540;
             });
         },
         1280, 540},
        {"a view of part pixels, rounded up",
         [](Play& play, Inst) { play.As(Inst(), [] { global[view_wview][0] = 960.25; }); }, 961, 540},
        {"the layer lost",
         [](Play& play, Inst tempo) { play.As(tempo, [&] { fn::surface_free(tempo[nightCycleSurf]); }); },
         960, 540},
        {"the device reset", [](Play& play, Inst) { play.As(Inst(), [] { fn::display_reset(0, false); }); },
         960, 540},
        {"asleep through a change of the view and a lost layer",
         [](Play& play, Inst tempo) {
             play.As(tempo, [&] {
                 fn::instance_deactivate_object(obj::oTempo);
                 fn::surface_free(tempo[nightCycleSurf]);
                 global[view_hview][0] = 600;
             });
             play.Frames(2);
             play.As(Inst(), [] { fn::instance_activate_object(obj::oTempo); });
         },
         960, 600},
        {"the room changed", [](Play& play, Inst) { play.Goto(rm::room_map1); }, 960, 540},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        Play play(AmbienceRun(rm::room_level1));
        const Inst tempo = NightFalls(play);
        const std::string console = play.ErrorConsole();
        play.Frames(2);
        change.make(play, tempo);
        play.Frames(2);
        play.As(Inst(), [&] {
            const Value layer = Read(play, play.First(obj::oTempo), nightCycleSurf);
            ASSERT_TRUE(fn::surface_exists(layer));
            EXPECT_EQ(fn::surface_get_width(layer), change.width);
            EXPECT_EQ(fn::surface_get_height(layer), change.height);
        });
        EXPECT_EQ(ErrorsWith(play, "non-existing surface"), 0);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
        EXPECT_EQ(play.ErrorConsole(), console);
    }
}
} // namespace
