// The patrol's shapes in small rooms made from a map: a careful walker turns at a ledge where a
// plain one walks off and falls out of the room; two walkers meeting both turn; a wall that one
// swimmer crosses and another turns at.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "Game/Enemies/EnemyPlay.h"
#include "Game/support/LevelRoom.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::FramesHoldingPlayer;
using tarn::test::Play;

// An enemy after its Step in each frame of a run (the runner keeps positions in single precision).
struct Sample {
    float x, y;
    double dir, vivo;
};
using Track = std::vector<Sample>;

// The first frame (1-based) after which dir differs from the frame before; 0 if it never does.
int FirstTurn(const Track& track) {
    for (size_t i = 1; i < track.size(); ++i)
        if (track[i].dir != track[i - 1].dir) return static_cast<int>(i) + 1;
    return 0;
}
bool KeepsHeight(const Track& track) {
    for (const Sample& s : track)
        if (s.y != track.front().y) return false;
    return true;
}

struct Shape {
    const char* name;
    std::vector<std::string> map;
    int frames;
    // What the case sets after the room starts; the enemies it follows, by what it calls them.
    std::function<std::map<std::string, Inst>(Play&)> place;
    std::function<void(const std::map<std::string, Track>&)> expect;
};

std::map<std::string, Inst> FirstOf(Play& play,
                                    std::initializer_list<std::pair<const char*, ObjectId>> kinds) {
    std::map<std::string, Inst> named;
    for (const auto& [name, object] : kinds)
        for (const Inst e : play.All(object))
            if (e[object_index] == object) named[name] = e;
    return named;
}

const std::vector<Shape>& Shapes() {
    static const std::vector<Shape> shapes = {
        {"a ledge: the careful one turns where its probe finds no floor, the plain one walks off",
         {"........................................", "..........E.............................",
          "......##############....................", "........................................",
          "..........e.............................", "......##############....................",
          "........................................", "........................................",
          "...................................@....", "..................................####.."},
         130,
         [](Play& play) {
             return FirstOf(play, {{"careful", obj::oInimigoEsperto}, {"plain", obj::oInimigoComum}});
         },
         [](const std::map<std::string, Track>& tracks) {
             // From x 336 leftwards: at x 222 the point 32 ahead and 8 below its box (190, y + 40)
             // is past the floor's edge at 192, for the first time.
             const Track& careful = tracks.at("careful");
             EXPECT_EQ(FirstTurn(careful), 57);
             EXPECT_EQ(careful[56].x, 222);
             EXPECT_TRUE(KeepsHeight(careful));
             // The plain one walks on until its box has left the floor (x 160), then falls.
             const Track& plain = tracks.at("plain");
             EXPECT_EQ(FirstTurn(plain), 0);
             EXPECT_FLOAT_EQ(plain[86].y, 128.4)
                 << "resting where its box's bottom row meets the floor's top";
             EXPECT_EQ(plain[87].x, 160);
             EXPECT_FLOAT_EQ(plain[87].y, 128.4 + 0.4);
             EXPECT_FLOAT_EQ(plain[88].y, 128.4 + 0.4 + 0.8);
             // Removed in the step that takes it below the room's height and its sprite's (320 + 64).
             ASSERT_LT(plain.size(), 130u);
             EXPECT_GT(plain.back().y, 384);
             EXPECT_LE(plain[plain.size() - 2].y, 384);
             EXPECT_EQ(plain.back().vivo, 0);
             EXPECT_EQ(plain[plain.size() - 2].vivo, 1);
         }},
        {"two walkers meeting: both turn in the step the first one's look-ahead meets the other",
         {"........................................", "........................................",
          "......##################################", "........................................",
          "...................................@....", "..................................####.."},
         40,
         [](Play& play) {
             const Inst a = play.Create(obj::oInimigoComum, 400, 32);
             const Inst b = play.Create(obj::oInimigoComum, 562, 32);
             a[dir] = 1;
             return std::map<std::string, Inst>{{"a", a}, {"b", b}};
         },
         [](const std::map<std::string, Track>& tracks) {
             // 162 apart, closing by 4 a step: after 25 steps a stands 64 from b's place, so its box
             // moved one pixel on meets b's; b, 2 further on, meets a's as well.
             const Track& a = tracks.at("a");
             const Track& b = tracks.at("b");
             EXPECT_EQ(FirstTurn(a), 25);
             EXPECT_EQ(FirstTurn(b), 25);
             EXPECT_EQ(b[24].x - a[24].x, 62);
             EXPECT_EQ(b[24].dir, 1);
             EXPECT_EQ(a[24].dir, -1);
             EXPECT_EQ(b.back().x - a.back().x, 62 + 4 * 15) << "they walk apart";
         }},
        {"a wall: the swimmer that passes through walls crosses it, the other turns, neither sinks",
         {"........................................", "......#.................................",
          "......#.....m...........................", "......#.................................",
          "......#.................................", "......#.....n...........................",
          "......#.................................", "......#.................................",
          "...................................@....", "..................................####.."},
         250,
         [](Play& play) {
             return FirstOf(
                 play, {{"through", obj::oInimigoMarinhoComum}, {"turning", obj::oInimigoMarinhoEsperto}});
         },
         [](const std::map<std::string, Track>& tracks) {
             // At speed 1 from x 400: the wall's columns are 192 to 223.
             const Track& through = tracks.at("through");
             EXPECT_EQ(FirstTurn(through), 0);
             EXPECT_EQ(through.back().x, 150);
             EXPECT_TRUE(KeepsHeight(through));
             const Track& turning = tracks.at("turning");
             EXPECT_EQ(FirstTurn(turning), 145);
             EXPECT_EQ(turning[143].x, 256) << "one pixel on, its box would meet the wall";
             EXPECT_EQ(turning[144].x, 256) << "flush against the wall it stands for the step it turns";
             EXPECT_EQ(turning.back().x, 256 + 105);
             EXPECT_TRUE(KeepsHeight(turning));
         }},
    };
    return shapes;
}

// Each enemy followed is sampled in the player's Step, which runs after every enemy's in the same
// phase: an enemy that removes itself is still there to read until the phase ends.
TEST(EnemyPatrol, LedgesMeetingsAndWallsInSmallRooms) {
    std::map<std::string, Inst> alive;
    std::map<std::string, Track> tracks;
    Play play(EnemyLevel(rm::room_level1, {}, {"tsl_Object_oPlayer_Step_0"}, [&](const std::string&, Inst) {
        for (const auto& [name, e] : alive)
            tracks[name].push_back(
                {static_cast<float>(e[x].AsReal().raw()), static_cast<float>(e[y].AsReal().raw()),
                 e[dir].AsReal().raw(), e[vivo].AsReal().raw()});
    }));
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        RoomId made{};
        play.As(Inst(), [&] { made = tarn::test::MakeLevelRoom(shape.map); });
        play.Goto(made);
        const std::map<std::string, Inst> followed = shape.place(play);
        std::map<int, std::string> names;
        for (const auto& [name, e] : followed)
            names[e.Id()] = name;
        const Inst player = play.First(obj::oPlayer);
        const double px = player[x].AsReal().raw(), py = player[y].AsReal().raw();
        tracks.clear();
        alive = followed;
        FramesHoldingPlayer(play, shape.frames, px, py, [&] {
            alive.clear();
            for (const Inst e : play.All(obj::oInimigoComum))
                if (names.count(e.Id())) alive[names[e.Id()]] = e;
        });
        alive.clear();
        shape.expect(tracks);
    }
    EXPECT_TRUE(play.Errors().empty());
}
} // namespace
