// The map cursor's glide: one axis a stride a step along an L (x first toward the right, y first
// back), the gate closed while it travels and opened by the step that finds it home, a destination
// off its grid reached and not passed, and the character's cursor sprite.
#include <gtest/gtest.h>

#include <vector>

#include "Game/WorldMap/MapPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::GateOpen;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;

struct Place {
    double x, y;
    bool gate;
    friend bool operator==(const Place&, const Place&) = default;
};
void PrintTo(const Place& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << (p.gate ? ", open)" : ", closed)");
}

// The cursor's place and the gate at the end of each of n frames.
std::vector<Place> Glide(Play& play, int frames) {
    std::vector<Place> places;
    const Inst cursor = play.First(obj::oSelecionaFase);
    for (int frame = 0; frame < frames; ++frame) {
        play.Frames(1);
        places.push_back({cursor[x].AsReal().raw(), cursor[y].AsReal().raw(), GateOpen(play)});
    }
    return places;
}

// `steps` strides of (dx, dy) from (x, y), which they move, with the gate closed; the legs of a
// path end with a step at rest.
std::vector<Place> Strides(double& x, double& y, int steps, double dx, double dy) {
    std::vector<Place> places;
    for (int step = 0; step < steps; ++step) places.push_back({x += dx, y += dy, false});
    return places;
}
std::vector<Place> Path(std::initializer_list<std::vector<Place>> legs) {
    std::vector<Place> path;
    for (const auto& leg : legs) path.insert(path.end(), leg.begin(), leg.end());
    path.push_back({path.back().x, path.back().y, true});
    return path;
}

Play FromTheFirstLevel(double character = 0) {
    return MapPlay({.save = LevelsSave({{"Level1", 2}, {"Level2", 1}, {"LastPlayed", 1}}), .player = character});
}

// Level 1 (256, 128) to level 2 (320, 256): four strides right, eight down, a step at rest; back
// up first through the same corner (320, 128).
TEST(MapCursor, GlidesAnLBetweenTwoNodesTheSameWayBothWays) {
    Play play = FromTheFirstLevel();
    const Inst cursor = play.First(obj::oSelecionaFase);
    EXPECT_EQ(cursor[x], 256);
    EXPECT_EQ(cursor[y], 128);
    ASSERT_EQ(Glide(play, 1), (std::vector<Place>{{256, 128, true}}));
    play.Tap(VK_RIGHT);
    double gx = 256, gy = 128;
    const auto there = Strides(gx, gy, 4, 16, 0), down = Strides(gx, gy, 8, 0, 16);
    EXPECT_EQ(Glide(play, 13), Path({there, down}));
    play.Tap(VK_LEFT);
    const auto up = Strides(gx, gy, 8, 0, -16), back = Strides(gx, gy, 4, -16, 0);
    EXPECT_EQ(Glide(play, 13), Path({up, back}));
}

// A destination set by hand on the same row to the left: x moves from the first step. One off the
// 16-pixel grid is landed on, and the gate opens.
TEST(MapCursor, ReachesADestinationStraightLeftOrOffItsGrid) {
    const struct {
        double destination;
        std::vector<double> xs;
    } cases[] = {
        {256 - 48, {240, 224, 208}},
        {256 + 40, {272, 288, 296}},
        {256 - 8, {248}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        Play play = FromTheFirstLevel();
        play.Frames(1);
        const Inst menu = play.First(obj::oMenuFases);
        play.As(menu, [&] { menu[faseX][1] = c.destination; });
        std::vector<Place> expected;
        for (const double gx : c.xs) expected.push_back({gx, 128, false});
        expected.push_back({c.destination, 128, true});
        expected.push_back({c.destination, 128, true});
        EXPECT_EQ(Glide(play, static_cast<int>(expected.size())), expected);
    }
}

TEST(MapCursor, TheSecondCharacterHasItsOwnCursor) {
    const struct {
        double character;
        SpriteId sprite;
    } cases[] = {{0, spr::sSelecionaFase}, {1, spr::sSelecionaFase2}, {2, spr::sSelecionaFase}};
    for (const auto& c : cases) {
        Play play = FromTheFirstLevel(c.character);
        const Inst cursor = play.First(obj::oSelecionaFase);
        EXPECT_EQ(cursor[sprite_index], c.sprite.index) << c.character;
        EXPECT_NEAR(cursor[image_speed].AsReal().raw(), 0.06, 1e-6); // kept in single precision
        EXPECT_EQ(play.Count(obj::oSelecionaFase), 1);
    }
}

} // namespace
