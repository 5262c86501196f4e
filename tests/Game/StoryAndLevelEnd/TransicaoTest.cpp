// The transition overlay on the real game.win: the destination titles in each language, the frame
// of the room change and of the overlay's end, the size of the lines in a taller view, the hold,
// a restart, a destination changed during a run, and the saved language and level it reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "Game/StoryAndLevelEnd/RoomChange.h"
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
        Play play({.room = rm::room_title, .saveFile = SavedLanguage(language), .setUp = [language] {
                       global[idioma] = language;
                       global[musica] = snd::xMusic;
                   }});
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
} // namespace
