// The parallax on the real game.win: the background slots against view 0, the bushes held at 0.85
// of the view's height, slot 0's and slot 4's y untouched.
#include <gtest/gtest.h>

#include "Game/ScreenAndAmbience/AmbienceSupport.h"

namespace {
using namespace game;
using tarn::test::AmbienceRun;
using tarn::test::Play;

struct Slots {
    double x[5], y[5];
};

Slots Backgrounds(Play& play) {
    Slots s{};
    play.As(Inst(), [&] {
        for (int i = 0; i < 5; ++i) {
            s.x[i] = global[background_x][i].AsReal().raw();
            s.y[i] = global[background_y][i].AsReal().raw();
        }
    });
    return s;
}

TEST(Parallax, TheSlotsScrollAgainstTheView) {
    struct Case {
        double viewX, viewY;
        Slots expected;
    };
    // room_level1's slot 0 lies at y 0 and slot 4 is unused (y 0).
    const Case cases[] = {
        {1000, 100, {{800, 600, 300, -1000, -1000}, {0, 60, 30, 459, 0}}},
        {0, 0, {{0, 0, 0, 0, 0}, {0, 0, 0, 459, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewX);
        Play play(AmbienceRun(rm::room_level1));
        tarn::test::PlaceView(play, c.viewX, c.viewY);
        play.Frames(1);
        const Slots s = Backgrounds(play);
        for (int i = 0; i < 5; ++i) {
            EXPECT_DOUBLE_EQ(s.x[i], c.expected.x[i]) << "slot " << i;
            EXPECT_DOUBLE_EQ(s.y[i], c.expected.y[i]) << "slot " << i;
        }
    }
}
} // namespace
