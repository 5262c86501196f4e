// The map's decorations after the room starts: the background tiles in step, the scenery tiles
// each from a frame of its own, the water in step, and the clouds' sizes, faintness, sides and
// drifts; a cloud turning back at either edge of the room.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/WorldMap/MapPlay.h"

namespace {
using namespace game;
using tarn::test::MapPlay;
using tarn::test::Play;

double Raw(const Value& v) {
    return v.AsReal().raw();
}

TEST(MapDecorations, TilesAndWaterAnimateAsTheyStart) {
    Play play = MapPlay();
    EXPECT_EQ(play.Count(obj::oTileAnimadoFundoMapa), 876);
    for (const Inst tile : play.All(obj::oTileAnimadoFundoMapa)) {
        ASSERT_EQ(tile[image_index], 0);
        ASSERT_NEAR(Raw(tile[image_speed]), 0.3, 1e-6);
    }
    int scenery = 0;
    for (const ObjectId family : {obj::oTilesAnimadosMapa01, obj::oTilesAnimadosMapa02, obj::oTilesAnimadosMapa03,
                                  obj::oTilesAnimadosMapa04, obj::oTilesAnimadosMapa05}) {
        for (const Inst tile : play.All(family)) {
            const double frame = Raw(tile[image_index]);
            EXPECT_TRUE(frame >= 0 && frame <= 14 && frame == std::floor(frame)) << frame;
            EXPECT_NEAR(Raw(tile[image_speed]), 0.3, 1e-6);
            ++scenery;
        }
    }
    EXPECT_EQ(scenery, 24);
    play.Create(obj::oAguaBaixoAnimadaMapa, 0, 600);
    int water = 0;
    for (const ObjectId family : {obj::oAguaTopoAnimadaMapa, obj::oAguaBaixoAnimadaMapa, obj::oAguaAnimadaMapa,
                                  obj::oAguaAnimadaMapaSemTopo}) {
        for (const Inst piece : play.All(family)) {
            EXPECT_EQ(piece[image_index], 0);
            EXPECT_NEAR(Raw(piece[image_speed]), 0.5, 1e-6);
            ++water;
        }
    }
    EXPECT_EQ(water, 46 + 1 + 93 + 51);
}

TEST(MapDecorations, EachCloudHasItsOwnSizeSideAndDrift) {
    Play play = MapPlay();
    EXPECT_EQ(play.Count(obj::oNuvensMapa), 59);
    for (const Inst cloud : play.All(obj::oNuvensMapa)) {
        const double size = Raw(cloud[tamanho]);
        EXPECT_TRUE(size >= 0.5 && size <= 1 && std::abs(size * 100 - std::round(size * 100)) < 1e-9) << size;
        EXPECT_NEAR(Raw(cloud[image_alpha]), size, 1e-6);
        EXPECT_NEAR(Raw(cloud[image_yscale]), size, 1e-6);
        EXPECT_NEAR(Raw(cloud[image_xscale]), cloud[lado] == 2 ? size : -size, 1e-6);
        const double drift = Raw(cloud[hspeed]);
        EXPECT_TRUE(drift == -0.5 || drift == -0.25 || drift == 0.25 || drift == 0.5) << drift;
        const double frame = Raw(cloud[image_index]);
        EXPECT_TRUE(frame == 0 || frame == 1 || frame == 2) << frame;
        EXPECT_EQ(cloud[image_speed], 0);
    }
}

// Past an edge by one step's drift, the cloud turns back and stays on its quarter-pixel grid.
TEST(MapDecorations, ACloudTurnsBackAtEitherEdgeOfTheRoom) {
    const struct {
        double x, drift;
        std::vector<double> xs;
    } cases[] = {
        {0.1, -0.25, {-0.15, 0.1, 0.35, 0.6}},
        {9099.9, 0.25, {9100.15, 9099.9, 9099.65, 9099.4}},
    };
    Play play = MapPlay();
    for (const auto& c : cases) {
        const Inst cloud = play.Create(obj::oNuvensMapa, c.x, 100);
        play.As(cloud, [&] { cloud[hspeed] = c.drift; });
        std::vector<double> xs;
        for (size_t frame = 0; frame < c.xs.size(); ++frame) {
            play.Frames(1);
            xs.push_back(Raw(cloud[x]));
        }
        ASSERT_EQ(xs.size(), c.xs.size());
        for (size_t i = 0; i < xs.size(); ++i) // positions are kept in single precision
            EXPECT_NEAR(xs[i], c.xs[i], 1e-3) << c.x << " frame " << i;
    }
}

} // namespace
