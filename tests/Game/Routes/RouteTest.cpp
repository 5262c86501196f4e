// Every level that ends at a portal, finished in the real game by the route the content tool found
// for it (routes/ beside game.win): the route's keys held frame by frame from the room's first
// step, with the enemies, coins and power-ups gone at the start (the route's moves fight and take
// nothing). The game's player stands where the tool's model of it has it after every run of the
// route and touches the portal in the route's last frame; a second later the best time is
// written and, for a level of the world map ("room_level" and its number), the level recorded as
// cleared and the next one opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "Game/PlayerAndLevel/LevelPlay.h"
#include "GameAssets.h"
#include "Shim/Win32/Win32Types.h"
#include "Tool/LevelRoute.h"
#include "support/CaseName.h"

namespace tarn::test {
namespace {
using namespace game;

struct RouteCase {
    std::string name; // the level room's
    std::filesystem::path file;
    std::optional<int> level; // its number on the world map
};

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<RouteCase> RoutesFound() {
    std::vector<RouteCase> cases;
    const std::filesystem::path folder = std::filesystem::path(TARN_CONTENT_BUILT) / "routes";
    if (std::filesystem::is_directory(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".txt") {
                const std::string name = entry.path().stem().string();
                const std::string prefix = "room_level";
                cases.push_back({name, entry.path(), {}});
                if (name.starts_with(prefix)) cases.back().level = std::stoi(name.substr(prefix.size()));
            }
    std::sort(cases.begin(), cases.end(),
              [](const RouteCase& a, const RouteCase& b) { return a.name < b.name; });
    return cases;
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The room of a name; index -1 when the game has none.
RoomId RoomNamed(const std::string& name) {
    const auto& names = game_assets::room::kNames;
    const auto at =
        std::find_if(std::begin(names), std::end(names), [&](const char* n) { return name == n; });
    return RoomId{at == std::end(names) ? -1 : static_cast<int>(at - std::begin(names))};
}

// The keys of a route's bits, in their order.
constexpr int kKeys[] = {VK_RIGHT, VK_LEFT, VK_UP, VK_DOWN, VK_SPACE};

void HoldOnly(Play& play, uint8_t keys, uint8_t held) {
    for (size_t bit = 0; bit < std::size(kKeys); ++bit) {
        const uint8_t key = static_cast<uint8_t>(1u << bit);
        if ((keys & key) && !(held & key)) play.Hold(kKeys[bit]);
        if (!(keys & key) && (held & key)) play.Release(kKeys[bit]);
    }
}

class LevelRoute : public testing::TestWithParam<RouteCase> {};

TEST_P(LevelRoute, EndsAtThePortal) {
    const RouteCase& c = GetParam();
    const RoomId room = RoomNamed(c.name);
    ASSERT_GE(room.index, 0) << "the game has no room " << c.name;
    const std::string key = "Level" + std::to_string(c.level.value_or(0)),
                      next = "Level" + std::to_string(c.level.value_or(0) + 1);
    const std::vector<RouteRun> runs = Route_Parse(FileText(c.file));
    ASSERT_FALSE(runs.empty());

    const std::string save = c.level ? "[Levels]\r\n" + key + "=\"1.000000\"\r\n" : "";
    Play play({.room = room, .saveFile = save, .setUp = StartUpGlobals()});
    ClearLevelForThePlayer(play);
    const Inst player = play.First(obj::oPlayer);
    ASSERT_TRUE(player);
    // Each run of frames, but for the route's last frame; where the game's player first stands
    // apart from the model's (each run of the route ends where the model has the player).
    std::string apart;
    uint8_t held = 0;
    for (size_t n = 0; n < runs.size(); ++n) {
        const RouteRun& run = runs[n];
        HoldOnly(play, run.keys, held);
        held = run.keys;
        const bool last = n + 1 == runs.size();
        play.Frames(last ? run.frames - 1 : run.frames);
        if (last) break;
        const double x = Number(player[game::x]), y = Number(player[game::y]);
        if (apart.empty() && (std::abs(x - run.x) > 1e-3 || std::abs(y - run.y) > 1e-3))
            apart = "after frame " + std::to_string(play.FrameCount()) + " the player is at (" +
                    std::to_string(x) + ", " + std::to_string(y) + "), the route's at (" +
                    std::to_string(run.x) + ", " + std::to_string(run.y) + ")";
    }
    EXPECT_EQ(apart, "") << "the game's player and the model's part";
    EXPECT_NE(global[ganhou], 1) << "the portal touched before the route's last frame";
    play.Frames(1);
    ASSERT_EQ(global[ganhou], 1) << "the route ends off the portal";
    HoldOnly(play, 0, held);
    play.Frames(61);
    EXPECT_NE(play.Ini("Tempo", c.name), "") << "the best time";
    if (c.level) {
        EXPECT_EQ(play.Ini("Levels", key), "\"2.000000\"");
        EXPECT_EQ(play.Ini("Levels", next), "\"1.000000\"");
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRoute, testing::ValuesIn(RoutesFound()), CaseName());
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelRoute);

} // namespace
} // namespace tarn::test
