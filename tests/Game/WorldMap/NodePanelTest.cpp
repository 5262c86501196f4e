// The information header of the node under the cursor, from the draw record: a level's coins and
// title over its shadow, a bonus stage's coin, count and title, the inventory's word, a castle's
// title alone, in each language and centred on the view's width; nothing once the cursor has left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Game/WorldMap/MapPlay.h"
#include "Shim/Win32/Win32Types.h"

namespace {
using namespace game;
using tarn::test::DrawRecord;
using tarn::test::LevelsSave;
using tarn::test::MapPlay;
using tarn::test::Play;

// What one draw shows: a sprite's frame or a text, at a point, in a colour and alpha.
struct Shown {
    std::string what; // "coin <frame>" or the text
    double x, y;
    uint32_t colour = 0xFFFFFF;
    double alpha = 1;
    friend bool operator==(const Shown& a, const Shown& b) {
        return a.what == b.what && a.x == b.x && a.y == b.y && a.colour == b.colour && std::abs(a.alpha - b.alpha) < 0.01;
    }
};
void PrintTo(const Shown& s, std::ostream* out) {
    *out << s.what << " at (" << s.x << ", " << s.y << ") colour " << s.colour << " alpha " << s.alpha;
}

// The nodes' draws in one frame.
std::vector<Shown> Header(Play& play) {
    play.ForgetCalls();
    play.Frames(1);
    std::vector<Shown> shown;
    for (const DrawRecord& d : play.Draws()) {
        if (d.call.object < obj::oLevelInventory.index || d.call.object > obj::oFaseFinal.index) continue;
        const auto& a = d.call.args;
        if (d.call.name == "draw_sprite") {
            EXPECT_EQ(a.at(0), spr::sHUDMoedasEspeciais.index);
            shown.push_back({"coin " + std::to_string(Trunc(a.at(1))), a.at(2).AsReal().raw(), a.at(3).AsReal().raw()});
        } else {
            EXPECT_EQ(d.call.name, "draw_text");
            EXPECT_EQ(d.font, fnt::fSmall.index);
            EXPECT_EQ(d.halign, 1);
            EXPECT_EQ(d.valign, 0);
            shown.push_back({a.at(2).Text(), a.at(0).AsReal().raw(), a.at(1).AsReal().raw(), d.colour, d.alpha});
        }
    }
    return shown;
}

Play OnNode(int lastPlayed, const char* language) {
    const std::string save =
        LevelsSave({{"Level1", 2}, {"Level2", 2}, {"Level3", 2}, {"Level4", 1}, {"LastPlayed", lastPlayed}}, 8) +
        "[room_level2]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\nTerceiraMoedaEspecial=\"1.000000\"\r\n";
    return MapPlay({.save = save, .then = [language] { global[idioma] = language; }});
}

std::vector<Shown> Title(const std::string& text, double middle = 480) {
    return {{text, middle + 3, 18, 0, 0.3}, {text, middle, 15}};
}
std::vector<Shown> Joined(std::vector<Shown> a, const std::vector<Shown>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(MapNodePanel, TheNodeUnderTheCursorDrawsItsHeader) {
    const std::vector<Shown> level2Coins = {{"coin 1", 10, -2}, {"coin 0", 62, -2}, {"coin 1", 114, -2}};
    const auto bonus = [](const char* title) {
        return std::vector<Shown>{{"coin 1", 10, -2},
                                  {"x 8", 93, 18, 0, 0.3},
                                  {title, 483, 18, 0, 0.3},
                                  {"x 8", 90, 15},
                                  {title, 480, 15}};
    };
    const struct {
        int node;
        const char* language;
        std::vector<Shown> header;
    } cases[] = {
        {2, "ingles", Joined(level2Coins, Title("Level 2-1"))},
        {2, "portugues", Joined(level2Coins, Title("Fase 2-1"))},
        {2, "espanhol", level2Coins},
        {4, "ingles", bonus("Bonus Stage!")},
        {4, "portugues", bonus("Estágio Bônus!")},
        {4, "espanhol", {{"coin 1", 10, -2}}},
        {0, "portugues", Title("Inventário")},
        {0, "ingles", Title("Inventory")},
        {12, "ingles", Title("Boss - World 1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.node) + " " + c.language);
        Play play = OnNode(c.node, c.language);
        play.Frames(1);
        EXPECT_EQ(Header(play), c.header);
        if (std::string(c.language) != "espanhol") {
            EXPECT_EQ(play.CallsOf("draw_set_alpha").back().args.at(0), 1);
            EXPECT_EQ(play.CallsOf("draw_set_colour").back().args.at(0), 16777215);
        }
    }
}

// The title is centred on the view's width as it stands; once the cursor has left, nothing.
TEST(MapNodePanel, TheTitleFollowsTheViewsWidthAndGoesWithTheCursor) {
    Play play = OnNode(1, "ingles");
    play.Frames(1);
    play.As(Inst(), [] { global[view_wview][0] = 1280; });
    EXPECT_EQ(Header(play), Joined({{"coin 0", 10, -2}, {"coin 0", 62, -2}, {"coin 0", 114, -2}},
                                   Title("Level 1-1", 640)));
    play.Tap(VK_RIGHT);
    play.Frames(5); // on the corner of the glide, between the two nodes
    EXPECT_TRUE(Header(play).empty());
}

} // namespace
