// The family's Draw event on the real game.win, through the draw log: a living enemy's sprite; a
// defeated one's spinning, growing sprite by kind, a boss's damage sprite, and the points rising
// and fading above them, with the drawing state they leave.
#include <gtest/gtest.h>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::BuiltinCallRecord;
using tarn::test::DrawRecord;
using tarn::test::EnemyLevel;
using tarn::test::Play;

// The runner keeps the drawing alpha in steps of 1/255.
constexpr double kAlphaStep = 1.0 / 255;

struct Drawn {
    std::vector<std::string> calls; // every builtin called, by name
    std::vector<DrawRecord> draws;
};

// The enemy's Draw event, run once now as the room draw runs it.
Drawn DrawOnce(Play& play, Inst enemy) {
    const size_t calls = play.Calls().size(), draws = play.Draws().size();
    play.As(enemy, [&] {
        ScriptValue result = MakeUndefined();
        compiled::tsl_Object_oInimigoComum_Draw_0(enemy.Raw(), enemy.Raw(), result, 0, nullptr);
        FreeValue(result);
    });
    Drawn drawn;
    for (size_t i = calls; i < play.Calls().size(); ++i)
        drawn.calls.push_back(play.Calls()[i].name);
    drawn.draws.assign(play.Draws().begin() + static_cast<std::ptrdiff_t>(draws), play.Draws().end());
    return drawn;
}

// A defeated enemy whose points stand at (500, 300).
Inst Defeated(Play& play, ObjectId object) {
    const Inst enemy = play.Create(object, 480, 310);
    enemy[mostraPontos] = 1;
    enemy[posicaoPontosX] = 500;
    enemy[posicaoPontosY] = 300;
    return enemy;
}

void ExpectPoints(const DrawRecord& shadow, const DrawRecord& text, const char* points) {
    EXPECT_EQ(shadow.call.name, "draw_text");
    EXPECT_EQ(shadow.call.args, (std::vector<Value>{503, 271, points}));
    EXPECT_EQ(shadow.colour, 0u);
    EXPECT_NEAR(shadow.alpha, 0.3, kAlphaStep);
    EXPECT_EQ(text.call.name, "draw_text");
    EXPECT_EQ(text.call.args, (std::vector<Value>{500, 268, points}));
    EXPECT_EQ(text.colour, static_cast<uint32_t>(c_white));
    EXPECT_NEAR(text.alpha, 1, kAlphaStep);
    for (const DrawRecord* d : {&shadow, &text}) {
        EXPECT_EQ(d->font, fnt::fItens.index);
        EXPECT_EQ(d->halign, fa_center);
        EXPECT_EQ(d->valign, fa_middle);
    }
}

// What the event leaves for whatever draws after it.
void ExpectPointsState() {
    EXPECT_EQ(Text_GetFont(), fnt::fItens.index);
    EXPECT_EQ(Text_GetHAlign(), fa_center);
    EXPECT_EQ(Text_GetVAlign(), fa_middle);
    EXPECT_EQ(Draw_GetColour() & 0xFFFFFFu, static_cast<uint32_t>(c_white));
    EXPECT_NEAR(Draw_GetAlpha(), 1, kAlphaStep);
}

TEST(EnemyDraw, ALivingEnemyDrawsItselfAndTouchesNoState) {
    Play play(EnemyLevel(rm::room_level1));
    const Inst enemy = play.First(obj::oInimigoComum);
    play.As(Inst(), [] {
        fn::draw_set_colour(255);
        fn::draw_set_alpha(0.5);
        fn::draw_set_halign(fa_right);
    });
    const Drawn drawn = DrawOnce(play, enemy);
    EXPECT_EQ(drawn.calls, (std::vector<std::string>{"draw_self"}));
    EXPECT_EQ(Draw_GetColour() & 0xFFFFFFu, 255u);
    EXPECT_NEAR(Draw_GetAlpha(), 0.5, kAlphaStep);
    EXPECT_EQ(Text_GetHAlign(), fa_right);
}

// The kind decides the picture and the points: a chaser first (a chaser is afraid of heights too).
TEST(EnemyDraw, ADefeatedEnemyByKindWithThePointsRisingAndFading) {
    struct Kind {
        ObjectId object;
        SpriteId sprite;
        const char* points;
    };
    const Kind kinds[] = {
        {obj::oInimigoPersegue, spr::sInimigoPersegueAbatido, "200"},
        {obj::oInimigoEsperto, spr::sInimigoEspertoAbatido, "100"},
        {obj::oInimigoComum, spr::sInimigoComumAbatido, "50"},
        {obj::oInimigoMarinhoComum, spr::sInimigoComumAbatido, "50"},
    };
    Play play(EnemyLevel(rm::room_level1));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.points);
        const Inst enemy = Defeated(play, kind.object);
        const Drawn drawn = DrawOnce(play, enemy);
        ASSERT_EQ(drawn.draws.size(), 3u);
        EXPECT_EQ(drawn.draws[0].call.name, "draw_sprite_ext");
        EXPECT_EQ(drawn.draws[0].call.args,
                  (std::vector<Value>{kind.sprite, 0, 480, 310, 1, 1, 0, c_white, 1}));
        ExpectPoints(drawn.draws[1], drawn.draws[2], kind.points);
        ExpectPointsState();
        EXPECT_EQ(enemy[posicaoPontosY], 300 - 0.3);
        EXPECT_EQ(enemy[ALPHA], 1 - 0.02);
        EXPECT_EQ(enemy[imgSpin], 12 * (enemy[randomSpinDir] == 0 ? 1 : -1));
        EXPECT_EQ(enemy[imgScale], 1.07);
    }
}

// Angle and scale as drawn in three frames: a growing turn starts again at 360, a falling one goes
// on below 0; the scale stops at 10.
TEST(EnemyDraw, TheDefeatedSpriteSpinsAndGrowsToItsCaps) {
    struct Case {
        int spinDirection;
        double spin, scale;
        std::vector<double> angles, scales;
    };
    const Case cases[] = {
        {0, 348, 9.99, {348, 360, 0}, {9.99, 10.06, 10}},
        {1, -348, 1, {-348, -360, -372}, {1, 1.07, 1.14}},
    };
    Play play(EnemyLevel(rm::room_level1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spinDirection);
        const Inst enemy = Defeated(play, obj::oInimigoComum);
        enemy[randomSpinDir] = c.spinDirection;
        enemy[imgSpin] = c.spin;
        enemy[imgScale] = c.scale;
        for (size_t frame = 0; frame < 3; ++frame) {
            const Drawn drawn = DrawOnce(play, enemy);
            const std::vector<Value>& args = drawn.draws.at(0).call.args;
            EXPECT_EQ(args.at(6), c.angles[frame]);
            EXPECT_EQ(args.at(4), c.scales[frame]);
            EXPECT_EQ(args.at(5), c.scales[frame]);
        }
    }
}

// Bosses 1 to 5 draw their damage sprite at their frame with a boss's 1000 points; another number
// only the points.
TEST(EnemyDraw, BossesDrawTheirDamageSpriteAnyOtherNumberOnlyThePoints) {
    const SpriteId damage[] = {spr::sSapoDano, spr::sAguiaDano, spr::sPolvoDano, spr::sUrsoDano,
                               spr::sAlienDano};
    Play play(EnemyLevel(rm::room_level1));
    for (int boss = 1; boss <= 5; ++boss) {
        SCOPED_TRACE(boss);
        const Inst enemy = Defeated(play, obj::oInimigoComum);
        enemy[game::boss] = boss;
        enemy[image_index] = 3;
        const Drawn drawn = DrawOnce(play, enemy);
        ASSERT_EQ(drawn.draws.size(), 3u);
        EXPECT_EQ(drawn.draws[0].call.name, "draw_sprite");
        EXPECT_EQ(drawn.draws[0].call.args, (std::vector<Value>{damage[boss - 1], 3, 480, 310}));
        ExpectPoints(drawn.draws[1], drawn.draws[2], "1000");
        EXPECT_EQ(enemy[pontosExtra], 1000);
    }
    const Inst other = Defeated(play, obj::oInimigoComum);
    other[boss] = 9;
    const Drawn drawn = DrawOnce(play, other);
    ASSERT_EQ(drawn.draws.size(), 2u);
    ExpectPoints(drawn.draws[0], drawn.draws[1], "0");
    ExpectPointsState();
}
} // namespace
