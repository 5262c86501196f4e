// The transition overlay on the real game.win: the destination titles in each language, the frame
// of the room change and of the overlay's end, the size of the lines in a taller view, the hold,
// a restart, a destination changed during a run, and the saved language and level it reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/StoryAndLevelEnd/RoomChange.h"
#include "Game/support/StartUp.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"

namespace {
using namespace game;
using tarn::test::Course;
using tarn::test::Follow;
using tarn::test::Global;
using tarn::test::Play;
using tarn::test::StartChange;

constexpr uint32_t kTeal = 8421376, kWhite = 16777215, kOlive = 32896;
constexpr double kFirstLineY = 220, kSecondLineY = 270, kCentre = 480;

// A line of a title as the 39th event draws it (both lines at rest).
struct Line {
    std::string text;
    uint32_t colour;
    double y;
};
struct Destination {
    RoomId room;
    std::vector<Line> english, portuguese, other;
    int changeEvent;
};

std::vector<Line> World(const char* world, const char* second) {
    std::vector<Line> lines = {{world, kTeal, kFirstLineY}};
    if (second) lines.push_back({second, kWhite, kSecondLineY});
    return lines;
}

const std::vector<Destination>& Destinations() {
    static const std::vector<Destination> all = {
        {rm::room_credits, {{"Credits", kOlive, kFirstLineY}}, {{"Créditos", kOlive, kFirstLineY}}, {}, 181},
        {rm::room_memory, {{"Bonus Stage!", kTeal, kFirstLineY}}, {{"Estágio Bônus!", kTeal, kFirstLineY}}, {}, 181},
        {rm::room_casino, {{"Bonus Stage!", kTeal, kFirstLineY}}, {{"Estágio Bônus!", kTeal, kFirstLineY}}, {}, 181},
        {rm::room_level0, World("World 1", "Tutorial"), World("Mundo 1", "Tutorial"), World("World 1", nullptr), 181},
        {rm::room_level1, World("World 1", "Level 1"), World("Mundo 1", "Fase 1"), World("World 1", nullptr), 181},
        {rm::room_level9, World("World 1", "Level 9"), World("Mundo 1", "Fase 9"), World("World 1", nullptr), 181},
        {rm::room_level10, World("World 1", "Boss"), World("Mundo 1", "Chefe"), World("World 1", nullptr), 181},
        {rm::room_story, {}, {}, {}, 181},
        {rm::room_map1, {}, {}, {}, 34},
        {rm::modeloPrimeiroMundo1, {}, {}, {}, 34},
    };
    return all;
}

std::string SavedLanguage(const std::string& language) {
    return "[preferencias]\nidioma=" + language + "\n";
}

void ExpectLines(const std::vector<tarn::test::DrawRecord>& drawn, const std::vector<Line>& expected) {
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        const std::vector<Value>& args = drawn[i].call.args;
        EXPECT_STREQ(args.at(2).Text(), expected[i].text.c_str());
        EXPECT_EQ(drawn[i].colour, expected[i].colour);
        EXPECT_EQ(args.at(0), kCentre);
        EXPECT_EQ(args.at(1), expected[i].y);
        EXPECT_EQ(drawn[i].alpha, 1);
        EXPECT_EQ(drawn[i].font, fnt::fMedium.index);
        EXPECT_EQ(drawn[i].halign, 1);
        EXPECT_EQ(drawn[i].valign, 1);
    }
}

// Every destination in English, in Portuguese and in another language (saved as idioma too, so
// the world name of another language follows idioma): the 39th event's texts, the frame of the
// room change, the end 34 events later, control handed back in the destination.
TEST(Transicao, EachDestinationInEachLanguageTitlesTimesAndEnds) {
    for (const std::string language : {"ingles", "portugues", "espanhol"}) {
        SCOPED_TRACE(language);
        // The level rooms' players need the start-up globals (the music chosen, not playing).
        Play play({.room = rm::room_title,
                   .saveFile = SavedLanguage(language),
                   .setUp = tarn::test::StartUpGlobals({.music = snd::xMusic,
                                                        .musicPlaying = false,
                                                        .then = [language] { global[idioma] = language; }})});
        for (const Destination& destination : Destinations()) {
            SCOPED_TRACE(destination.room.index);
            play.Goto(rm::room_title);
            play.As(Inst(), [] { global[controles] = 0; });
            ASSERT_TRUE(StartChange(play, destination.room));
            const Course course = Follow(play, 300, {39});
            const auto& expected = language == "ingles"      ? destination.english
                                   : language == "portugues" ? destination.portuguese
                                                             : destination.other;
            ExpectLines(course.texts.at(39), expected);
            EXPECT_EQ(course.changeEvent, destination.changeEvent);
            EXPECT_EQ(course.goneEvent, destination.changeEvent + 34);
            EXPECT_EQ(play.Room(), destination.room.index);
            EXPECT_EQ(Global(play, controles), 1);
            EXPECT_EQ(Global(play, auxCheckpoint), 1);
        }
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// A 1280 x 1024 window gives a 960 x 768 view: the GUI takes the view's size and the lines start
// from its middle.
TEST(Transicao, TheLinesStartFromTheMiddleOfTheViewItIsCreatedIn) {
    Play play({.room = rm::room_title, .setUp = [] { global[musica] = snd::xMusic; }});
    play.As(Inst(), [] {
        global[view_wview][0] = 960;
        global[view_hview][0] = 768;
    });
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    const Inst overlay = play.First(obj::oTransicao);
    EXPECT_EQ(overlay[xTexto1], -300);
    EXPECT_EQ(overlay[yTexto1], 334);
    EXPECT_EQ(overlay[xTexto2], 1260);
    EXPECT_EQ(overlay[yTexto2], 384);
    EXPECT_EQ(overlay[yTexto2Final], 1068);
    const auto gui = play.CallsOf("display_set_gui_size");
    ASSERT_EQ(gui.size(), 1u);
    EXPECT_EQ(gui[0].args, (std::vector<Value>{960, 768}));
}

// While a titled destination holds the black, every other instance sleeps, a persistent one too;
// all wake when the room changes.
TEST(Transicao, TheHoldDeactivatesEveryOtherInstanceUntilTheRoomChanges) {
    Play play({.room = rm::room_title, .setUp = [] { global[musica] = snd::xMusic; }});
    const Inst tempo = play.Create(obj::oTempo, 0, 0);
    const int tempoId = tempo.Id();
    play.Frames(1); // the title's menu makes its hit boxes
    const size_t others = play.All(ObjectId{all}).size();
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    const Inst overlay = play.First(obj::oTransicao);
    for (int event = 1; event <= 181; ++event) {
        play.Frames(1);
        if (event < 34 || event == 181) continue;
        SCOPED_TRACE(event);
        ASSERT_EQ(play.All(ObjectId{all}), std::vector<Inst>{overlay});
        ASSERT_EQ(play.Deactivated().size(), others);
        ASSERT_FALSE(play.IsActive(tempo));
    }
    EXPECT_EQ(play.Room(), rm::room_level1.index);
    EXPECT_TRUE(play.Deactivated().empty());
    // The persistent instances go on in the new room as copies (the handles above are gone).
    EXPECT_TRUE(play.IsActive(play.First(obj::oTempo))) << "the persistent controller moved in, awake";
    EXPECT_EQ(play.First(obj::oTempo).Id(), tempoId);
    EXPECT_EQ(play.Count(obj::oTransicao), 1);
}

// A change to the room it is in enters the room again (its instances made anew) with no title,
// and the overlay lightens there.
TEST(Transicao, TheSameRoomIsEnteredAgainWithoutATitle) {
    Play play({.room = rm::room_level2, .setUp = [] { global[musica] = snd::xMusic; }});
    const Inst player = play.First(obj::oPlayer);
    ASSERT_TRUE(player);
    const Value placedX = player[x];
    player[x] = placedX + 500; // moved: made anew, it stands at its placed x again
    ASSERT_TRUE(StartChange(play, rm::room_level2));
    const Course course = Follow(play, 100, {1, 20, 39});
    for (const auto& [event, texts] : course.texts) EXPECT_TRUE(texts.empty()) << event;
    EXPECT_EQ(course.changeEvent, 34);
    EXPECT_EQ(course.goneEvent, 68);
    EXPECT_EQ(play.Room(), rm::room_level2.index);
    ASSERT_EQ(play.Count(obj::oPlayer), 1);
    EXPECT_EQ(play.First(obj::oPlayer)[x], placedX);
}

// The global targetRoom changed during a titled hold: the title follows it at once and the overlay
// goes where it points at full black.
TEST(Transicao, ADestinationChangedDuringTheHoldDecidesTitleAndRoom) {
    Play play({.room = rm::room_title, .setUp = [] {
                   global[idioma] = "ingles";
                   global[musica] = snd::xMusic;
               }});
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    play.Frames(100);
    play.As(Inst(), [] { global[targetRoom] = rm::room_credits; });
    const Course course = Follow(play, 200, {1});
    ASSERT_EQ(course.texts.at(1).size(), 1u);
    EXPECT_STREQ(course.texts.at(1)[0].call.args.at(2).Text(), "Credits");
    EXPECT_EQ(course.texts.at(1)[0].call.args.at(1), kFirstLineY);
    EXPECT_EQ(course.texts.at(1)[0].colour, kOlive);
    EXPECT_EQ(course.changeEvent, 81) << "the hold keeps its length: the change comes on the 181st event";
    EXPECT_EQ(play.Room(), rm::room_credits.index);
}

// ChangeRoom starts nothing while an overlay has not yet changed the room; once it lightens the new
// room, a new change starts and runs its own course.
TEST(Transicao, TheHelperRefusesAChangeUntilTheRoomHasChanged) {
    Play play({.room = rm::room_title, .setUp = [] { global[musica] = snd::xMusic; }});
    bool pending = false;
    const auto changePending = [&] {
        play.As(Inst(), [&] { pending = RoomChangePending(); });
        return pending;
    };
    EXPECT_FALSE(changePending());
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    for (const int frames : {0, 10, 90}) {
        play.Frames(frames);
        SCOPED_TRACE(play.FrameCount());
        EXPECT_TRUE(changePending());
        EXPECT_FALSE(StartChange(play, rm::room_map1));
        EXPECT_EQ(play.Count(obj::oTransicao), 1);
        EXPECT_EQ(Global(play, targetRoom), rm::room_level1);
    }
    play.Frames(181 - play.FrameCount());
    ASSERT_EQ(play.Room(), rm::room_level1.index);
    play.Frames(1);
    EXPECT_FALSE(changePending()) << "the overlay lightens the new room";
    ASSERT_TRUE(StartChange(play, rm::room_map1));
    EXPECT_EQ(play.Count(obj::oTransicao), 2);
    EXPECT_EQ(Of(play.All(obj::oTransicao).back())[targetRoom].Get(), rm::room_map1);
    const Course course = Follow(play, 100);
    EXPECT_EQ(course.changeEvent, 34) << "the second overlay's own course";
    EXPECT_EQ(course.goneEvent, 68);
    EXPECT_EQ(play.Room(), rm::room_map1.index);
}

// The overlay reads the saved language and the second level's state and writes nothing: a missing
// file gives the defaults and stays missing, an existing one stays as it was, byte for byte (into
// the credits, which write nothing either; the map's bonus stages write their states).
TEST(Transicao, TheSaveFileIsReadAndLeftAsItWas) {
    {
        Play play({.room = rm::room_title, .setUp = [] { global[musica] = snd::xMusic; }});
        ASSERT_TRUE(StartChange(play, rm::room_credits));
        const Inst overlay = play.First(obj::oTransicao);
        EXPECT_EQ(overlay[idiomaSalvo], "ingles");
        EXPECT_EQ(overlay[continuando], 0);
        Follow(play, 100);
        EXPECT_FALSE(std::filesystem::exists(play.SaveFolder() + "SaveGame.sav"));
    }
    const std::string save = "; progress\r\n[Levels]\r\nLevel2 = 2\r\n\r\n[preferencias]\r\nidioma=portugues\r\n";
    Play play({.room = rm::room_title, .saveFile = save, .setUp = [] { global[musica] = snd::xMusic; }});
    ASSERT_TRUE(StartChange(play, rm::room_credits));
    const Inst overlay = play.First(obj::oTransicao);
    EXPECT_EQ(overlay[idiomaSalvo], "portugues");
    EXPECT_EQ(overlay[continuando], 2);
    EXPECT_EQ(overlay[mundo1], "Mundo 1");
    Follow(play, 100);
    EXPECT_EQ(play.SaveText(), save);
}

// A saved language other than the two gives the world name by idioma, English for any other value
// (one that is not even a text included), never an unset line.
TEST(Transicao, TheWorldNameOfAnotherSavedLanguageFollowsIdioma) {
    struct Case {
        const char* saved;
        Value idiomaNow;
        const char* world;
    };
    for (const Case& c : {Case{"espanhol", "portugues", "Mundo 1"}, Case{"espanhol", "ingles", "World 1"},
                          Case{"", 3, "World 1"}}) {
        SCOPED_TRACE(c.saved);
        const Value language = c.idiomaNow;
        Play play({.room = rm::room_title, .saveFile = SavedLanguage(c.saved),
                   .setUp = [] { tarn::test::RoomMusicUnderWay(snd::xMusic); }});
        play.As(Inst(), [language] { global[idioma] = language; }); // (the title's menu reads the file's)
        ASSERT_TRUE(StartChange(play, rm::room_level1));
        EXPECT_EQ(play.First(obj::oTransicao)[mundo1], c.world);
        play.Frames(1);
        const auto texts = play.DrawsOf("draw_text");
        ASSERT_FALSE(texts.empty());
        EXPECT_STREQ(texts[0].call.args.at(2).Text(), c.world);
        EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
    }
}

// Entering a level, control stays off (the level's controller turns it off as the room starts)
// until the overlay's last event, which turns it on.
TEST(Transicao, ControlComesBackWithTheOverlaysLastEvent) {
    Play play({.room = rm::room_map1, .setUp = [] { global[musica] = snd::xMusic; }});
    ASSERT_TRUE(StartChange(play, rm::room_level1));
    play.Frames(181);
    ASSERT_EQ(play.Room(), rm::room_level1.index);
    play.As(Inst(), [] { global[controles] = 0; }); // what the level's screen controller does at its start
    for (int event = 1; event < 34; ++event) {
        play.Frames(1);
        ASSERT_EQ(Global(play, controles), 0) << event;
    }
    play.Frames(1);
    EXPECT_EQ(Global(play, controles), 1);
    EXPECT_EQ(play.Count(obj::oTransicao), 0);
}
} // namespace
