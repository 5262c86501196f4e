// Instances through the face on the real game: `With` over an object with children, over all, over
// an id and over noone, with self and other restored however the loop ends; `Of` reading the first
// instance and writing every one; builtin variables through their accessors.
#include <gtest/gtest.h>

#include <set>

#include "Game/support/Play.h"
#include "support/ErrorCapture.h"

namespace {
using namespace game;
using tarn::test::Play;

// The objects whose instances are oWall's: itself and its children in the data file.
const std::set<int> kWallFamily = {obj::oWall.index,
                                   obj::oGround.index,
                                   obj::oPlataforma.index,
                                   obj::oPlataformaEspecial.index,
                                   obj::sPlataformaANTIGO.index,
                                   obj::oPlataformaANTIGA.index,
                                   obj::oPlataformaMovelHorizontal.index,
                                   obj::oPlataformaMovelHorizontalANTIGO.index};

// Each test gets its own fixture and so its own game; what one writes into the walls isn't there
// for the next. `play` must stay above `player`, because members are initialised in the order they
// are declared.
class Instances : public ::testing::Test {
protected:
    Play play{{.room = rm::room_level1}};
    Inst player = play.First(obj::oPlayer);
};

TEST_F(Instances, WithVisitsAnObjectAndItsChildren) {
    int walls = 0, family = 0;
    play.As(player, [&] {
        // The expected number is counted another way, by going over all instances and checking
        // each one's own object index. A child that `With(obj::oWall)` missed, or visited twice,
        // would make the totals differ.
        for (Inst i : With(all))
            if (kWallFamily.count(Trunc(i[object_index]))) ++family;
        for (Inst wall : With(obj::oWall)) {
            EXPECT_EQ(Self(), wall);
            EXPECT_EQ(Other(), player) << "the instance that runs the loop";
            ++walls;
        }
    });
    // Without this a room with no walls would pass, as 0 equals 0.
    EXPECT_GT(walls, 0);
    EXPECT_EQ(walls, family) << "every instance of oWall and of its children, once";
}

TEST_F(Instances, WithOverAllAnIdAndNoone) {
    play.As(player, [&] {
        int count = 0;
        for (Inst i : With(all)) {
            (void)i;
            ++count;
        }
        EXPECT_EQ(count, Trunc(fn::instance_number(all)));
        count = 0;
        // An id is a plain number here, and it picks out exactly one instance.
        for (Inst i : With(player[id])) {
            EXPECT_EQ(i, player);
            ++count;
        }
        EXPECT_EQ(count, 1);
        // The body must not run at all, so reaching it is the failure.
        for (Inst i : With(noone)) ADD_FAILURE() << "noone designates nothing: " << i.Id();
        for (Inst i : With(obj::oInimigoBoss5)) ADD_FAILURE() << "no instance of that object: " << i.Id();
    });
}

TEST_F(Instances, SelfAndOtherComeBackAfterABreakAndAfterAnError) {
    tarn::test::ErrorCapture errors;
    play.As(player, [&] {
        // Noted before the loops, since inside them `Other()` is the player.
        const Inst outerOther = Other();
        for (Inst wall : With(obj::oWall)) {
            (void)wall;
            break;
        }
        EXPECT_EQ(Self(), player);
        EXPECT_EQ(Other(), outerOther);
        for (Inst wall : With(obj::oWall)) {
            // `mpos` is unset on the wall, so reading it as a real raises an error in the middle
            // of the loop. The capture hands back its message, and the loop is then left by a
            // break as above.
            EXPECT_EQ(errors.MessageOf([&] { (void)wall[mpos].AsReal(); }), "FATAL REAL argument is unset");
            break;
        }
        EXPECT_EQ(Self(), player);
        EXPECT_EQ(Other(), outerOther);
    });
}

TEST_F(Instances, OfReadsTheFirstInstanceAndWritesEveryOne) {
    play.As(player, [&] {
        // A single write through the object reaches every wall, children included, as the loop
        // below confirms. Reading through the object takes the first instance only.
        Of(obj::oWall)[mpos] = 3;
        for (Inst wall : With(obj::oWall)) EXPECT_EQ(wall[mpos], 3);
        EXPECT_EQ(Of(obj::oWall)[mpos], 3);
        EXPECT_EQ(Of(obj::oPlayer)[x], player[x]);
        // With no instance to read, the answer is undefined and no error is raised.
        EXPECT_EQ(Of(obj::oInimigoBoss5)[mpos].Get().Kind(), VALUE_UNDEFINED) << "none: undefined";
        EXPECT_EQ(Of(player)[x], player[x]) << "an instance";
    });
}

TEST_F(Instances, BuiltinVariablesGoThroughTheirAccessors) {
    play.As(player, [&] {
        player[x] = 100.25;
        EXPECT_EQ(player[x], 100.25);
        // Reads through the getter and writes through the setter. 100.25 and 101.25 are exact in
        // binary, so they can be compared with ==.
        player[x] += 1;
        EXPECT_EQ(player[x], 101.25);
        player[b::alarm][3] = 7;
        EXPECT_EQ(player[b::alarm][3], 7);
        player[id] = 5;
        EXPECT_NE(player[id], 5) << "a variable without a setter ignores writes";
        global[room_speed] = 30;
        EXPECT_EQ(global[room_speed], 30);
        EXPECT_EQ(global[room], rm::room_level1);
        EXPECT_EQ(global[view_wview][0], 960);
    });
}
} // namespace
