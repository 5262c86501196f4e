// The game as a player meets it from a fresh save folder, by keys alone: the intro screens, the
// language menu, the title, a new game on normal, the story, the tutorial, level 1 walked to its
// portal, the map with level 2 open, level 2 entered and left through the pause menu, the title
// and its exit; then a second start on the file the first left, which goes straight to the title
// and on to the map with the progress kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Pause/PausePlay.h"
#include "Game/StoryAndLevelEnd/TransitionSupport.h"
#include "Game/WholeGame/Level1Route.h"
#include "Game/support/EvalAs.h"
#include "Shim/Win32/Win32Types.h"

namespace tarn::test {
namespace {
using namespace game;

// A run followed room by room: every room it has been in, in order.
class Road {
public:
    explicit Road(Play& play) : play_(play), rooms_{play.Room()} {}

    // Frames until the run is in `room` (at most `limit`); whether it got there.
    bool To(RoomId room, int limit = 400) {
        for (int frame = 0; frame < limit && play_.Room() != room.index && play_.Running(); ++frame)
            Frames(1);
        return play_.Room() == room.index;
    }
    void Frames(int n) {
        for (int frame = 0; frame < n && play_.Running(); ++frame) {
            play_.Frames(1);
            if (play_.Room() != rooms_.back()) rooms_.push_back(play_.Room());
        }
    }
    // Frames until the overlay of the room change that brought the run here has gone (input is
    // then taken); whether it went.
    bool Settle() {
        for (int frame = 0; frame < 200 && play_.Count(obj::oTransicao) > 0; ++frame)
            Frames(1);
        return play_.Count(obj::oTransicao) == 0;
    }
    // A key tapped, and the frame of its press run.
    void Tap(int key) {
        play_.Tap(key);
        Frames(1);
    }
    const std::vector<int>& Rooms() const { return rooms_; }

private:
    Play& play_;
    std::vector<int> rooms_;
};

std::vector<int> Indices(std::initializer_list<RoomId> rooms) {
    std::vector<int> indices;
    for (const RoomId room : rooms)
        indices.push_back(room.index);
    return indices;
}

// The images of the title's main menu, top to bottom.
std::vector<Value> MainMenuEntries(Play& play) {
    const Inst menuObject = play.First(obj::oMenuPrincipal);
    const int count = Trunc(EvalAs(play, menuObject, [] { return fn::array_length_1d(Self()[menu]); }));
    std::vector<Value> sprites;
    for (int k = 0; k < count; ++k)
        sprites.push_back(menuObject[menu][k].Get());
    return sprites;
}

// The map's nodes of the first two levels and the third, as the map shows them.
struct NodeLooks {
    Value level1, level2, level3;
    friend bool operator==(const NodeLooks&, const NodeLooks&) = default;
};
void PrintTo(const NodeLooks& n, std::ostream* out) {
    *out << "{" << n.level1.AsReal().raw() << ", " << n.level2.AsReal().raw() << ", "
         << n.level3.AsReal().raw() << "}";
}
NodeLooks Nodes(Play& play) {
    return {play.First(obj::oLevel1)[sprite_index], play.First(obj::oLevel2)[sprite_index],
            play.First(obj::oLevel3)[sprite_index]};
}
const NodeLooks kLevel2Open{spr::sOK.index, spr::sLevel.index, spr::sBlock.index};

// The cursor's node on the map once it rests: the level menu's selection.
int CursorNode(Play& play, Road& road) {
    for (int frame = 0; frame < 120 && !static_cast<bool>(Global(play, liberaNavegacao)); ++frame)
        road.Frames(1);
    return Trunc(play.First(obj::oMenuFases)[mpos]);
}

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

void ExpectNoErrors(const Play& play) {
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

// The intro screens, each skipped by Space as soon as it shows.
void SkipTheIntro(Play& play, Road& road) {
    EXPECT_EQ(play.Count(obj::oLogo), 1);
    EXPECT_EQ(play.Count(obj::oNome), 1);
    road.Tap(VK_SPACE);
    EXPECT_TRUE(road.To(rm::room_intro2));
    EXPECT_EQ(play.Count(obj::oLogo2), 1);
    road.Tap(VK_SPACE);
}

// English chosen, Start on the title, normal: the choices saved as they are made.
void ANewGameOnNormal(Play& play, Road& road) {
    EXPECT_TRUE(road.To(rm::room_idioma)) << "no language chosen yet";
    EXPECT_FALSE(std::filesystem::exists(play.SaveFolder() + "SaveGame.sav"));
    EXPECT_EQ(play.First(obj::oMenuIdioma)[mpos], 0) << "English highlighted";
    road.Tap(VK_RETURN);
    EXPECT_EQ(play.Ini("preferencias", "idioma"), "\"ingles\"");
    EXPECT_EQ(play.Ini("preferencias", "idiomaSelecionado"), "\"true\"");

    EXPECT_TRUE(road.To(rm::room_title));
    EXPECT_EQ(MainMenuEntries(play),
              (std::vector<Value>{spr::sBotaoStart.index, spr::sBotaoOptions.index, spr::sBotaoQuit.index}));
    road.Tap(VK_RETURN);

    EXPECT_TRUE(road.To(rm::room_difficulty));
    EXPECT_EQ(play.First(obj::oMenuDificuldade)[mpos], 0) << "normal highlighted";
    road.Tap(VK_RETURN);
    EXPECT_EQ(play.Ini("preferencias", "dificuldade"), "\"normal\"");
}

// The story skipped, the tutorial's three pages paged through.
void TheStoryAndTheTutorial(Play& play, Road& road) {
    EXPECT_TRUE(road.To(rm::room_story));
    EXPECT_EQ(play.Count(obj::oStory), 1);
    road.Frames(1);
    road.Tap(VK_SPACE);

    EXPECT_TRUE(road.To(rm::room_tutorial));
    EXPECT_EQ(play.Count(obj::oTelaTutorial), 1);
    road.Frames(1);
    for (int page = 0; page < 3; ++page) {
        road.Tap(VK_SPACE);
        road.Frames(1);
    }
}

// Level 1 to its portal without its enemies: cleared, level 2 opened, the time and the coins
// saved, and the map next with the cursor on level 2.
void Level1ToTheMap(Play& play, Road& road) {
    EXPECT_TRUE(road.To(rm::room_level1));
    EXPECT_EQ(Global(play, lives), 2) << "normal: two hearts";
    for (const Inst enemy : play.All(obj::oInimigoComum))
        play.As(enemy, [] { fn::instance_destroy(); });
    DriveLevel1(play, [&road](int n) { road.Frames(n); });
    EXPECT_EQ(play.First(obj::oPortal)[finalizou], 0) << "the portal reached";
    EXPECT_EQ(Global(play, lives), 2) << "no heart lost";
    EXPECT_EQ(play.Ini("Levels", "Level1"), "\"2.000000\"");
    EXPECT_EQ(play.Ini("Levels", "Level2"), "\"1.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "room_level1"), "\"67.000000\"") << "the best time, in seconds";
    EXPECT_EQ(play.Ini("Pontuacao", "TotalMoedas"), "\"100.000000\"") << "the coins on the way";

    EXPECT_TRUE(road.To(rm::room_map1, 600)) << "the first clear of level 1 goes to the map";
    EXPECT_EQ(Nodes(play), kLevel2Open);
    EXPECT_EQ(CursorNode(play, road), 2) << "on the level just opened";
}

// Level 2 entered from the map, paused, and left by the pause menu's map entry (Space confirms
// there; Enter is the pause key); the cursor back on it.
void Level2AndBackByThePause(Play& play, Road& road) {
    road.Tap(VK_RETURN);
    EXPECT_EQ(play.Ini("Levels", "LastPlayed"), "\"2.000000\"");
    EXPECT_TRUE(road.To(rm::room_level2));
    EXPECT_EQ(play.Count(obj::oPlayer), 1);
    EXPECT_TRUE(road.Settle());
    PauseToTheMenu(play);
    EXPECT_EQ(Global(play, paused), 1);
    road.Tap(VK_DOWN);
    road.Tap(VK_DOWN);
    EXPECT_EQ(play.First(obj::oPause)[mpos], 2) << "the map entry";
    road.Tap(VK_SPACE);
    EXPECT_TRUE(road.To(rm::room_map1));
    EXPECT_EQ(Nodes(play), kLevel2Open);
    EXPECT_EQ(CursorNode(play, road), 2) << "on the level last played";
}

// Escape from the map to the title, Quit, and yes in the exit dialog: the run ends.
void CloseTheGame(Play& play, Road& road) {
    EXPECT_TRUE(road.Settle());
    road.Tap(VK_ESCAPE);
    EXPECT_TRUE(road.To(rm::room_title));
    EXPECT_EQ(MainMenuEntries(play), (std::vector<Value>{spr::sBotaoContinue.index, spr::sBotaoRestart.index,
                                                         spr::sBotaoOptions.index, spr::sBotaoQuit.index}));
    road.Frames(1);
    road.Tap(VK_UP);
    EXPECT_EQ(play.First(obj::oMenuPrincipal)[mpos], 3) << "Quit, wrapped round";
    road.Tap(VK_RETURN);
    road.Frames(1);
    EXPECT_EQ(play.Count(obj::oMenuConfirmaSaida), 1);
    road.Tap(VK_LEFT);
    road.Tap(VK_RETURN);
    EXPECT_FALSE(play.Running()) << "the game closed";
}

// The first start, from the first intro screen to the exit on the title; the file it leaves. The
// road reads no call log, which over its 6,000 frames would only cost time.
std::string FirstStart() {
    Play play({.logCalls = false});
    Road road(play);
    SkipTheIntro(play, road);
    ANewGameOnNormal(play, road);
    TheStoryAndTheTutorial(play, road);
    Level1ToTheMap(play, road);
    Level2AndBackByThePause(play, road);
    CloseTheGame(play, road);
    EXPECT_EQ(road.Rooms(), Indices({rm::room_intro, rm::room_intro2, rm::room_idioma, rm::room_title,
                                     rm::room_difficulty, rm::room_story, rm::room_tutorial, rm::room_level1,
                                     rm::room_map1, rm::room_level2, rm::room_map1, rm::room_title}));
    ExpectNoErrors(play);
    EXPECT_EQ(FilesIn(play.SaveFolder()), std::vector<std::string>{"SaveGame.sav"})
        << "the file is all the progress a second start needs";
    return play.SaveText();
}

TEST(FreshSaveRoad, TheWholeRoadAndASecondStartWithTheProgressKept) {
    const std::string saved = FirstStart();
    ASSERT_FALSE(saved.empty());

    Play play({.saveFile = saved, .logCalls = false});
    Road road(play);
    SkipTheIntro(play, road);
    EXPECT_TRUE(road.To(rm::room_title)) << "the language kept";
    EXPECT_EQ(MainMenuEntries(play).front(), spr::sBotaoContinue.index);
    road.Frames(1);
    road.Tap(VK_RETURN);
    EXPECT_TRUE(road.To(rm::room_map1)) << "Continue goes to the map";
    EXPECT_EQ(Nodes(play), kLevel2Open);
    EXPECT_EQ(CursorNode(play, road), 2);
    EXPECT_EQ(road.Rooms(), Indices({rm::room_intro, rm::room_intro2, rm::room_title, rm::room_map1}));
    EXPECT_EQ(play.Ini("Levels", "Level1"), "\"2.000000\"");
    EXPECT_EQ(play.Ini("Levels", "Level2"), "\"1.000000\"");
    ExpectNoErrors(play);
}

} // namespace
} // namespace tarn::test
