// The two choice scripts on the real game.win, run by their menus as self with mpos set: the entry
// is mpos cut toward zero, only entries 0 and 1 act, and any other value leaves everything as it
// was (no save file, no line, no sound, no room change).
#include <gtest/gtest.h>

#include "Game/Menus/MenuChoices.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::Global;
using tarn::test::Play;

struct Menu {
    const char* name;
    RoomId room;
    ObjectId object;
    Value (*script)();
    const char* key;       // in "preferencias"
    const char* values[2]; // of entries 0 and 1, as saved and set
    const char* lines[2];
    bool clicks;
    RoomId next;
};

const Menu kLanguage{"language",
                     rm::room_idioma,
                     obj::oMenuIdioma,
                     scr_menu_idioma,
                     "idioma",
                     {"ingles", "portugues"},
                     {"Idioma inglês selecionado!", "Idioma português selecionado!"},
                     false,
                     rm::room_title};
const Menu kDifficulty{"difficulty",
                       rm::room_difficulty,
                       obj::oMenuDificuldade,
                       scr_menu_dificuldade,
                       "dificuldade",
                       {"normal", "hard"},
                       {"Modo Normal Selecionado!", "Modo Hard Selecionado!"},
                       true,
                       rm::room_story};

// The global the menu sets, as text ("-" while it holds none).
std::string Chosen(Play& play, const Menu& menu) {
    const Value v = menu.script == scr_menu_idioma ? Global(play, idioma) : Global(play, modoDificuldade);
    return v.Text() ? v.Text() : "-";
}

TEST(MenuChoices, TheEntryIsMposCutTowardZeroAndOnlyTwoAct) {
    const struct {
        double mpos;
        int entry; // -1: none
    } cases[] = {{0, 0}, {0.9, 0}, {-0.5, 0}, {1, 1}, {1.5, 1}, {1.999, 1}, {2, -1}, {-1, -1}};
    for (const Menu* menu : {&kLanguage, &kDifficulty}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(menu->name) + " mpos " + std::to_string(c.mpos));
            Play play({.room = menu->room, .setUp = tarn::test::StartUpGlobals({.music = snd::xJump})});
            play.Frames(1);
            play.ForgetCalls();
            const std::string before = Chosen(play, *menu);
            const Inst self = play.First(menu->object);
            play.As(self, [&] {
                self[mpos] = c.mpos;
                menu->script();
            });
            if (c.entry < 0) {
                EXPECT_TRUE(play.SaveText().empty());
                EXPECT_EQ(Chosen(play, *menu), before);
                EXPECT_EQ(play.Output().find("elecionado!"), std::string::npos);
                EXPECT_TRUE(play.SoundsPlayed().empty());
                EXPECT_EQ(play.Count(obj::oTransicao), 0);
                continue;
            }
            const std::string value = menu->values[c.entry];
            EXPECT_EQ(Chosen(play, *menu), value);
            EXPECT_EQ(play.Ini("preferencias", menu->key), "\"" + value + "\"");
            EXPECT_NE(play.Output().find(std::string(menu->lines[c.entry]) + "\n"), std::string::npos);
            EXPECT_EQ(play.SoundsPlayed(), menu->clicks ? std::vector<int>{snd::xSelect.index} : std::vector<int>{});
            EXPECT_EQ(play.Count(obj::oTransicao), 1);
            EXPECT_EQ(Global(play, targetRoom), menu->next.index);
            EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
        }
    }
}

} // namespace
