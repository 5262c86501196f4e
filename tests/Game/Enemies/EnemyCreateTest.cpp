// The family's Create events on the real game.win: each kind's row of flags over the common
// defaults, the spin direction drawn at random, the points' place at the creation point.
#include <gtest/gtest.h>

#include "Game/Enemies/EnemyPlay.h"

namespace {
using namespace game;
using tarn::test::EnemyLevel;
using tarn::test::Play;

struct KindCase {
    ObjectId object;
    int fearOfHeights, chaser, marinho, atravessa;
    bool hasState;
};

const std::pair<InstanceVar<VarKind::Real>, double> kDefaults[] = {
    {dir, -1},
    {vira, 0},
    {hsp, 0},
    {vsp, 0},
    {energia, 3},
    {selfCollide, 1},
    {imgSpin, 0},
    {imgScale, 1},
    {pontosComum, 50},
    {pontosEsperto, 100},
    {pontosPersegue, 200},
    {pontosBossUm, 1000},
    {pontosBossDois, 1000},
    {pontosBossTres, 1000},
    {pontosBossQuatro, 1000},
    {pontosBossCinco, 1000},
    {vivo, 1},
    {mostraPontos, 0},
    {pontosExtra, 0},
    {ALPHA, 1},
    {shake, 0},
    {grav, 0.4},
    {moveSpeed, 2},
};

TEST(EnemyCreate, EachKindCarriesItsRowOverTheCommonDefaults) {
    const KindCase kinds[] = {
        {obj::oInimigoComum, 0, 0, 0, 0, false},          {obj::oInimigoEsperto, 1, 0, 0, 0, false},
        {obj::oInimigoPersegue, 1, 1, 0, 0, true},        {obj::oInimigoMarinhoComum, 0, 0, 1, 1, false},
        {obj::oInimigoMarinhoEsperto, 0, 0, 1, 0, false}, {obj::oInimigoMarinhoPersegue, 0, 1, 1, 0, true},
    };
    Play play(EnemyLevel(rm::room_level1));
    double at = 1000.5;
    for (const KindCase& kind : kinds) {
        SCOPED_TRACE(kind.object.index);
        at += 100;
        const Inst e = play.Create(kind.object, at, 200.25);
        EXPECT_EQ(e[fearOfHeights], kind.fearOfHeights);
        EXPECT_EQ(e[chaser], kind.chaser);
        EXPECT_EQ(e[marinho], kind.marinho);
        EXPECT_EQ(e[atravessa], kind.atravessa);
        EXPECT_EQ(e[boss], 0);
        if (kind.hasState)
            EXPECT_EQ(e[state], 0);
        else
            EXPECT_EQ(e[state].Get().Kind(), VALUE_UNSET);
        // The defaults no variant writes; a swimmer too leaves Create with the walkers' speeds (its
        // first Step replaces them).
        EXPECT_EQ(e[image_speed], static_cast<double>(0.7f)); // kept in single precision
        for (const auto& [variable, value] : kDefaults)
            EXPECT_EQ(e[variable], value) << variable.slot;
        EXPECT_EQ(e[posicaoPontosX], at);
        EXPECT_EQ(e[posicaoPontosY], 200.25);
    }
    EXPECT_TRUE(play.Errors().empty());
}

// The generator is re-seeded right before the draw: over a room's worth of enemies both
// directions come up, and nothing else.
TEST(EnemyCreate, SpinDirectionIsZeroOrOneAfterAReseed) {
    Play play(EnemyLevel(rm::room_level4));
    int ones = 0, zeros = 0;
    for (const Inst e : play.All(obj::oInimigoComum)) {
        if (e[randomSpinDir] == 1)
            ++ones;
        else if (e[randomSpinDir] == 0)
            ++zeros;
        else
            ADD_FAILURE() << "randomSpinDir " << e[randomSpinDir].Get().AsReal().raw();
    }
    EXPECT_EQ(ones + zeros, 49);
    EXPECT_GT(ones, 0);
    EXPECT_GT(zeros, 0);
    int reseeds = 0;
    const auto& calls = play.Calls();
    for (size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].name == "randomize" && calls[i + 1].name == "choose") ++reseeds;
    EXPECT_EQ(reseeds, 49);
}
} // namespace

// Every boss runs the family's Create first, and draws through the family's Draw event.
TEST(EnemyCreate, BossesTakeTheFamilysDefaults) {
    Play play(EnemyLevel(rm::room_level10));
    const Inst frog = play.First(obj::oInimigoBoss1);
    ASSERT_TRUE(frog);
    for (const ObjectId boss :
         {obj::oInimidoBoss2, obj::oInimigoBoss3, obj::oInimigoBoss4, obj::oInimigoBoss5})
        play.Create(boss, 480, 200);
    for (const Inst b : {frog, play.First(obj::oInimidoBoss2), play.First(obj::oInimigoBoss5)}) {
        EXPECT_EQ(b[mostraPontos], 0);
        EXPECT_EQ(b[pontosBossUm], 1000);
        EXPECT_EQ(b[energia], 3);
    }
    play.Frames(3);
    EXPECT_TRUE(play.Errors().empty());
}
