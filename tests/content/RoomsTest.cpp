// The game's 38 rooms as the runner loads them from the built file: views, colour, background
// slots, the given placements in their order, the counts of objects per room and the ids. Every
// fact is stated here, never read back from content/rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentFixture.h"
#include "Files/Background/Background_Main.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Main.h"
#include "support/LoadedGame.h"

namespace {
using content_test::BuiltFile;

// One game is loaded for the whole suite and shared by its tests, because building it means
// running the full load. The helpers below reach it through the Room_, Object_ and Background_
// functions, which take no game as an argument, so they only work between SetUpTestSuite and
// TearDownTestSuite. The tests only read the rooms; one that changed a room would change it for
// the tests after it.
class GivenRooms : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        game_ = std::make_unique<LoadedGame>(BuiltFile());
        // The code is linked before the two passes run, the same order the page tests use.
        content_test::LinkStandInCode(game_->Game().link);
        ASSERT_TRUE(game_->BothPasses());
    }
    // Frees the game when the last test of the suite is done instead of leaving it to the
    // destruction of statics at exit.
    static void TearDownTestSuite() { game_.reset(); }
    static std::unique_ptr<LoadedGame> game_;
};
std::unique_ptr<LoadedGame> GivenRooms::game_;

// Throws on an unknown name, so a misspelt or missing room fails the test that asked for it with
// its name in the message, and the index handed to Room_Get is never negative.
CRoom& RoomNamed(const std::string& name) {
    const int index = Room_Find(name.c_str());
    if (index < 0) throw std::runtime_error("no room " + name);
    return *Room_Get(index);
}
const std::vector<RoomInstanceRecord>& Placed(const std::string& room) { return RoomNamed(room).Records()->instances; }
std::string NameOf(const RoomInstanceRecord& i) { return Object_GetName(i.object); }

// Compares whole names: "oMoeda" does not count "oMoedaEspecialPrimeira", nor "oScreenResize" the
// "oScreenResizeCredits". An object the room lacks gives 0, which the tests use to state absence.
int CountOf(const std::string& room, const std::string& object) {
    const auto& placed = Placed(room);
    return static_cast<int>(std::count_if(placed.begin(), placed.end(), [&](const auto& i) { return NameOf(i) == object; }));
}
// Keeps placement order, so at(0) is the first one placed, and at(0) on an empty result throws and
// fails the test. The pointers lead into the room's own list and hold only while that list is
// unchanged.
std::vector<const RoomInstanceRecord*> AllOf(const std::string& room, const std::string& object) {
    std::vector<const RoomInstanceRecord*> found;
    for (const RoomInstanceRecord& i : Placed(room))
        if (NameOf(i) == object) found.push_back(&i);
    return found;
}

// The names are put together once, on the first call: room_level0 to room_level10 are 11 rooms,
// the templates 8 more, 19 in all. The table of enemies and pickups has a row for each, so a room
// added here needs a row there too.
const std::vector<std::string>& LevelRooms() {
    static const std::vector<std::string> rooms = [] {
        std::vector<std::string> r;
        for (int level = 0; level <= 10; ++level) r.push_back("room_level" + std::to_string(level));
        for (const char* m : {"modeloPrimeiroMundo1", "modeloPrimeiroMundo2", "modeloPrimeiroMundo3", "modeloSegundoMundo",
                              "modeloTerceiroMundo", "modeloQuartoMundo", "modeloQuintoMundo", "modeloFaseChefe"})
            r.push_back(m);
        return r;
    }();
    return rooms;
}
bool IsLevel(const std::string& room) {
    return std::find(LevelRooms().begin(), LevelRooms().end(), room) != LevelRooms().end();
}
// These two count as levels but have their own rules: no portal, no special coins, lava, and
// castle backgrounds in place of sky and hills.
bool IsBossRoom(const std::string& room) { return room == "room_level10" || room == "modeloFaseChefe"; }

// A given placement; a position of -1 is free.
struct Given {
    const char* object;
    // 0 is a real position and gets checked; only negative values are skipped, so a placement left
    // of or above the room can't be stated this way.
    int x = -1, y = -1;
};

// The placements appear in the room in this order (with others between them where `whole` is false).
void ExpectInOrder(const std::string& room, const std::vector<Given>& given, bool whole) {
    // Walks the room's list once, never going back. A given placement takes the next one with its
    // object's name, whatever its position, and only then is the position compared. A failed
    // ASSERT leaves this helper alone, so the caller goes on with its next room.
    SCOPED_TRACE(room);
    const auto& placed = Placed(room);
    // With equal sizes and no skipping allowed, the names must match one to one: room_intro gives
    // three placements and must hold exactly those three.
    if (whole) { ASSERT_EQ(placed.size(), given.size()); }
    size_t at = 0;
    for (const Given& g : given) {
        // Passes over other objects, which is legal only for a partial list; in a whole one the
        // first different name ends the check.
        while (at < placed.size() && NameOf(placed[at]) != g.object) {
            ASSERT_FALSE(whole) << "expected " << g.object << " at place " << at;
            ++at;
        }
        // Reaching the end means the object is absent or stands before one already matched.
        ASSERT_LT(at, placed.size()) << g.object << " missing or out of order";
        if (g.x >= 0) { EXPECT_EQ(placed[at].x, g.x) << g.object; }
        if (g.y >= 0) { EXPECT_EQ(placed[at].y, g.y) << g.object; }
        // Moves past the match, so that a repeated object needs a placement of its own: the six
        // oNuvens of room_title take six in a row instead of all matching the first.
        ++at;
    }
}
} // namespace

TEST_F(GivenRooms, ViewsFollowTheirObjectsAndColoursAreDrawnWhereGiven) {
    // Indices in the runner's room order, not names. Moving a room in that order shifts which
    // rooms this means.
    const std::set<int> colourHidden = {2, 3, 4, 6, 18};
    // Fatal, because the loop and the indices above only make sense with the full set of rooms.
    ASSERT_EQ(Room_Count(), 38);
    for (int i = 0; i < Room_Count(); ++i) {
        const CRoom& room = *Room_Get(i);
        const std::string name = Room_GetName(i);
        SCOPED_TRACE(name);
        EXPECT_FALSE(room.persistent);
        EXPECT_TRUE(room.viewsEnabled);
        const CRoomView& v = room.views[0];
        EXPECT_TRUE(v.visible);
        // Compared as whole vectors, so a failure prints all four values at once. View and port
        // have the same size, so the room is shown without scaling.
        EXPECT_EQ(std::vector<float>({v.x, v.y, v.width, v.height}), std::vector<float>({0, 0, 960, 540}));
        EXPECT_EQ(std::vector<int>({v.portX, v.portY, v.portWidth, v.portHeight}), std::vector<int>({0, 0, 960, 540}));
        for (int slot = 1; slot < kRoomViewCount; ++slot) EXPECT_FALSE(room.views[slot].visible) << slot;
        const bool player = IsLevel(name) || name == "room_credits";
        const bool map = name == "room_map1";
        // The nineteen levels and the credits follow the player, the map its own selector, and the
        // rest must hold -1, which stands for following nothing.
        const int follow = player ? Object_FindByName("oPlayer") : map ? Object_FindByName("oSelecionaFase") : -1;
        EXPECT_EQ(v.follow, follow);
        // Borders and speeds are checked only where something is followed; in the other rooms they
        // are left open. Across the 960 pixels, borders of 400 on both sides leave 160 in the
        // middle for the player, while 300 leaves 360 on the map.
        if (player || map) {
            EXPECT_EQ(v.borderX, player ? 400 : 300);
            EXPECT_EQ(v.borderY, 250);
            EXPECT_EQ(v.hspeed, -1);
            EXPECT_EQ(v.vspeed, -1);
        }
        // Checks both ways: a listed room must hide its colour and an unlisted one must draw it.
        EXPECT_EQ(room.showColour, colourHidden.count(i) == 0);
    }
    EXPECT_EQ(RoomNamed("room_title").colour, 0xB8AF2F);
}

TEST_F(GivenRooms, GivenPlacementsStandInTheirOrder) {
    struct Case {
        const char* room;
        std::vector<Given> given;
        bool whole;
    };
    // Rooms marked true are stated completely, so one more object in them fails. The credits and
    // the map are marked false because they also hold decorations and other objects, counted in
    // tests of their own.
    const std::vector<Case> cases = {
        {"room_intro", {{"oInit", 480, 270}, {"oScreenResizeNoControls"}, {"oLogo", 480, 240}}, true},
        {"room_intro2", {{"oScreenResizeNoControls"}, {"oLogo2", 480, 240}, {"oFundoLogo2", 480, 270}}, true},
        {"room_idioma", {{"oScreenResizeNoControls", 0, 0}, {"oMenuIdioma", 32, 0}}, true},
        {"room_difficulty", {{"oScreenResizeNoControls", 0, 0}, {"oMenuDificuldade", 32, 0}}, true},
        {"room_title",
         {{"oScreenResizeNoControls", 32, 0}, {"oTitle", 480, 15}, {"oMusica", 64, 0}, {"oNuvens", 192, 352},
          {"oNuvens", 288, 192}, {"oNuvens", 448, 384}, {"oNuvens", 0, 288}, {"oNuvens", 768, 320}, {"oNuvens", 544, 256}},
         true},
        {"room_memory",
         {{"oScreenResizeNoControls", 0, 0}, {"oMusica", 64, 0}, {"oMemoryGameControl", 128, 0}, {"oClock", 192, 0}},
         true},
        {"room_credits", {{"oTextoCreditos", 480, 250}}, false},
        {"room_map1",
         {{"oScreenResizeNoControls", 0, 0}, {"oCamera", 128, 0}, {"oLevel1", 256, 128}, {"oLevel2", 320, 256},
          {"oLevel3", 448, 320}, {"oLevel4", 640, 256}, {"oLevel5", 768, 128}, {"oLevel6", 896, 192},
          {"oLevel7", 1152, 320}, {"oLevel8", 1280, 192}, {"oLevel9", 1472, 256}, {"oLevel10", 1600, 128},
          {"oLevelMemory", 512, 128}, {"oLevelInventory", 128, 192}, {"oLevelMemory2", 1088, 128}},
         false},
    };
    for (const Case& c : cases) ExpectInOrder(c.room, c.given, c.whole);
    // The music and the inventory entrance are looked up by name, apart from the list above, so
    // their positions are fixed but their place in the order is not.
    EXPECT_EQ(AllOf("room_map1", "oMusica").at(0)->x, 64);
    EXPECT_EQ(AllOf("room_map1", "oMusica").at(0)->y, 0);
    EXPECT_EQ(AllOf("room_map1", "oEnterInventory").at(0)->x, 64);
    EXPECT_EQ(AllOf("room_map1", "oEnterInventory").at(0)->y, 448);
}

TEST_F(GivenRooms, TheScreenRoomsHoldTheirObjects) {
    // Here neither order nor position is stated, only which objects a room holds.
    const std::map<std::string, std::vector<std::string>> holds = {
        {"room_history_text", {"oText_OLD", "oScreenResizeNoControls"}},
        {"room_inventory", {"oInventory", "oScreenResizeNoControls", "oMusica"}},
        {"room_casino", {"oMemoryGameControl", "oClock", "oMusica", "oScreenResizeNoControls"}},
        {"room_tutorial", {"oTelaTutorial", "oScreenResizeNoControls", "oMusica"}},
        {"room_story", {"oStory", "oScreenResizeNoControls", "oMusica"}},
        {"room_story_boss1", {"oStoryBoss1", "oScreenResizeNoControls", "oMusica"}},
        {"room_story_boss2", {"oStoryBoss2", "oScreenResizeNoControls", "oMusica"}},
        {"room_story_boss3", {"oStoryBoss3", "oScreenResizeNoControls", "oMusica"}},
        {"room_story_boss4", {"oStoryBoss4", "oScreenResizeNoControls", "oMusica"}},
        {"room_story_final", {"oStoryFinal", "oScreenResizeNoControls", "oMusica"}},
        {"room_story_final_special", {"oStoryFinalSpecial", "oScreenResizeNoControls", "oMusica"}},
    };
    for (const auto& [room, objects] : holds) {
        // A multiset ignores order but keeps duplicates: a second oMusica in room_story fails just
        // as a missing one does.
        std::multiset<std::string> placed;
        for (const RoomInstanceRecord& i : Placed(room)) placed.insert(NameOf(i));
        EXPECT_EQ(placed, std::multiset<std::string>(objects.begin(), objects.end())) << room;
    }
}

TEST_F(GivenRooms, MusicAndOneScreenControllerInTheRoomsThatHoldThem) {
    // The rooms with no oMusica at all; any other room must have exactly one.
    const std::set<std::string> silent = {"room_intro", "room_intro2", "room_idioma", "room_difficulty", "room_history_text"};
    for (int i = 0; i < Room_Count(); ++i) {
        const std::string room = Room_GetName(i);
        SCOPED_TRACE(room);
        EXPECT_EQ(CountOf(room, "oMusica"), silent.count(room) ? 0 : 1);
        // Levels, the credits and the remaining rooms each have their own kind of controller,
        // chosen by name.
        const std::string controller = IsLevel(room)              ? "oScreenResize"
                                       : room == "room_credits" ? "oScreenResizeCredits"
                                                                : "oScreenResizeNoControls";
        int controllers = 0;
        for (const char* c : {"oScreenResize", "oScreenResizeCredits", "oScreenResizeNoControls"})
            controllers += CountOf(room, c);
        // Both counts are needed. A level with oScreenResize and oScreenResizeNoControls would
        // pass the second check alone, but here it adds up to 2.
        EXPECT_EQ(controllers, 1);
        EXPECT_EQ(CountOf(room, controller), 1);
    }
}

TEST_F(GivenRooms, TheCreditsRoomIsALittleLevelWithoutClockOrPause) {
    // The zeros are checks too: a clock or a pause object placed in the credits fails.
    const std::map<std::string, int> counts = {{"oTextoCreditos", 1}, {"oPlayer", 1}, {"oControl", 1}, {"oParallax", 1},
                                               {"oNuvens", 3},        {"oPoste", 2},  {"oClock", 0},   {"oPause", 0}};
    for (const auto& [object, count] : counts) EXPECT_EQ(CountOf("room_credits", object), count) << object;
}

TEST_F(GivenRooms, LevelRoomsHoldTheirControllersEnemiesAndPickups) {
    // Comum, Esperto, Persegue, the three swimmers, the boss; checkpoints, portals.
    struct Row {
        const char* room;
        // The rows below fill these by position, so a new field changes the meaning of the numbers
        // after it unless every row is changed along with it.
        int comum, esperto, persegue, mComum, mEsperto, mPersegue, boss, checkpoints, portals;
        std::set<std::string> powerUps;
    };
    // Read modeloTerceiroMundo as an example: no walking enemies, then 3, 4 and 2 swimmers, no
    // boss, one checkpoint, one portal and only oPowerUp4.
    const std::vector<Row> rows = {
        {"room_level0", 2, 2, 0, 0, 0, 0, 0, 2, 1, {"oPowerUp"}},
        {"room_level1", 6, 4, 4, 0, 0, 0, 0, 1, 1, {"oPowerUp"}},
        {"room_level2", 6, 22, 0, 0, 0, 0, 0, 1, 1, {"oPowerUp"}},
        {"room_level3", 0, 18, 0, 0, 0, 0, 0, 1, 1, {"oPowerUp"}},
        {"room_level4", 25, 24, 0, 0, 0, 0, 0, 1, 1, {"oPowerUp2", "oPowerUp3"}},
        {"room_level5", 19, 19, 0, 0, 0, 0, 0, 1, 1, {"oPowerUp"}},
        {"room_level6", 0, 19, 0, 0, 0, 0, 0, 1, 1, {"oPowerUp", "oPowerUp2"}},
        {"room_level7", 0, 15, 19, 0, 0, 0, 0, 1, 1, {"oPowerUp2"}},
        {"room_level8", 0, 14, 13, 0, 0, 0, 0, 1, 1, {"oPowerUp"}},
        {"room_level9", 4, 8, 18, 0, 0, 0, 0, 1, 1, {"oPowerUp2", "oPowerUp3"}},
        {"room_level10", 0, 0, 0, 0, 0, 0, 1, 0, 0, {}},
        {"modeloPrimeiroMundo1", 2, 2, 0, 0, 0, 0, 0, 2, 1, {"oPowerUp"}},
        {"modeloPrimeiroMundo2", 1, 2, 6, 0, 0, 0, 0, 0, 1, {"oPowerUp2"}},
        {"modeloPrimeiroMundo3", 0, 14, 0, 0, 0, 0, 0, 1, 1, {"oPowerUp3"}},
        {"modeloSegundoMundo", 2, 2, 0, 0, 0, 0, 0, 2, 1, {"oPowerUp"}},
        {"modeloTerceiroMundo", 0, 0, 0, 3, 4, 2, 0, 1, 1, {"oPowerUp4"}},
        {"modeloQuartoMundo", 1, 2, 6, 0, 0, 0, 0, 0, 1, {"oPowerUp2"}},
        {"modeloQuintoMundo", 1, 2, 6, 0, 0, 0, 0, 0, 1, {"oPowerUp4"}},
        {"modeloFaseChefe", 0, 0, 0, 0, 0, 0, 1, 0, 0, {}},
    };
    // Catches a level room added without its row. It compares the number of rows, not their names.
    ASSERT_EQ(rows.size(), LevelRooms().size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.room);
        // One of each in every row, boss rooms included.
        for (const char* one : {"oPlayer", "oClock", "oScreenResize", "oPause", "oControl", "oParallax", "oMusica"})
            EXPECT_EQ(CountOf(r.room, one), 1) << one;
        EXPECT_EQ(AllOf(r.room, "oPause").at(0)->x, 256);
        EXPECT_EQ(AllOf(r.room, "oPause").at(0)->y, 0);
        const std::vector<std::pair<const char*, int>> counts = {
            {"oInimigoComum", r.comum},          {"oInimigoEsperto", r.esperto},
            {"oInimigoPersegue", r.persegue},    {"oInimigoMarinhoComum", r.mComum},
            {"oInimigoMarinhoEsperto", r.mEsperto}, {"oInimigoMarinhoPersegue", r.mPersegue},
            {"oInimigoBoss1", r.boss},           {"oCheckPoint", r.checkpoints},
            {"oPortal", r.portals}};
        // Exact counts, so an enemy too many fails like one too few.
        for (const auto& [object, count] : counts) EXPECT_EQ(CountOf(r.room, object), count) << object;
        // Only presence is compared: a kind in the row's set must appear at least once, a kind
        // outside it not at all. How many there are stays free.
        for (const char* p : {"oPowerUp", "oPowerUp2", "oPowerUp3", "oPowerUp4"})
            EXPECT_EQ(CountOf(r.room, p) > 0, r.powerUps.count(p) == 1) << p;
        // The three special coins wherever a portal ends the level.
        for (const char* coin : {"oMoedaEspecialPrimeira", "oMoedaEspecialSegunda", "oMoedaEspecialTerceira"})
            EXPECT_EQ(CountOf(r.room, coin), r.portals) << coin;
        // Coins by the hundred along the long levels.
        if (RoomNamed(r.room).width >= 10000) { EXPECT_GE(CountOf(r.room, "oMoeda"), 100); }
    }
}

TEST_F(GivenRooms, LevelAmbienceAndLiquidsByRoom) {
    // Counts by object; rooms not named hold none. Clouds in room_level1-9 are checked by range.
    const std::map<std::string, std::map<std::string, int>> given = {
        {"oRaiosDeSol",
         {{"modeloPrimeiroMundo1", 1}, {"modeloPrimeiroMundo2", 1}, {"room_level1", 1}, {"room_level2", 1},
          {"room_level4", 1}, {"room_level5", 1}, {"room_level7", 1}, {"room_level8", 1}}},
        {"oRaiosDeSolAgua", {{"modeloTerceiroMundo", 1}}},
        {"oNuvens",
         {{"room_level0", 9}, {"modeloPrimeiroMundo1", 9}, {"modeloPrimeiroMundo2", 9}, {"modeloPrimeiroMundo3", 9},
          {"modeloQuartoMundo", 9}, {"modeloQuintoMundo", 9}, {"modeloTerceiroMundo", 8}}},
        {"oPoste",
         {{"room_level0", 8}, {"modeloPrimeiroMundo1", 8}, {"modeloPrimeiroMundo2", 8}, {"modeloSegundoMundo", 8},
          {"modeloQuartoMundo", 8}, {"room_level1", 20}, {"room_level2", 29}, {"room_level4", 24}, {"room_level5", 24},
          {"room_level7", 15}}},
        {"oPoste2", {{"modeloQuintoMundo", 8}, {"room_level9", 10}}},
        {"oAguaTopoAnimada", {{"modeloPrimeiroMundo2", 4}, {"modeloTerceiroMundo", 47}, {"room_level6", 24}}},
        {"oAguaBaixoAnimada", {{"modeloPrimeiroMundo2", 47}, {"modeloTerceiroMundo", 47}}},
        {"oLavaTopoAnimada", {{"modeloQuintoMundo", 4}, {"modeloFaseChefe", 4}}},
        {"oLavaBaixoAnimada", {{"modeloQuintoMundo", 47}, {"modeloFaseChefe", 15}, {"room_level10", 15}}},
        {"oCaldaTopoAnimada", {{"modeloQuartoMundo", 4}}},
        {"oCaldaBaixoAnimada", {{"modeloQuartoMundo", 47}}},
    };
    // Each level room is held against the whole table, so an object in a room it is not listed for
    // is found as well.
    for (const std::string& room : LevelRooms()) {
        SCOPED_TRACE(room);
        for (const auto& [object, rooms] : given) {
            const auto it = rooms.find(room);
            // The prefix leaves out the templates. Level 0 is excluded since it has its exact 9 in
            // the table, and level 10 since it must have none.
            const bool ranged = object == "oNuvens" && room.starts_with("room_level") && room != "room_level0" &&
                                room != "room_level10";
            if (ranged) {
                // Both ends are allowed: 26 clouds pass, and so do 37.
                EXPECT_GE(CountOf(room, object), 26);
                EXPECT_LE(CountOf(room, object), 37);
            } else {
                // A room absent from the object's list is expected to hold 0.
                EXPECT_EQ(CountOf(room, object), it == rooms.end() ? 0 : it->second) << object;
            }
        }
        // True for three of the level rooms: modeloQuintoMundo, room_level10 and modeloFaseChefe.
        // The number of areas is free, but there must be at least one there and none elsewhere.
        const bool lava = room == "modeloQuintoMundo" || IsBossRoom(room);
        EXPECT_EQ(CountOf(room, "oLava") > 0, lava);
        // Every area must be stretched along at least one axis; one left at scale 1 by 1 fails.
        for (const RoomInstanceRecord* area : AllOf(room, "oLava")) EXPECT_TRUE(area->xScale != 1 || area->yScale != 1);
    }
    // Scaled water areas in three of the templates.
    int withWater = 0;
    // Goes over all the rooms and not only the levels, so water placed in a menu or in the map is
    // caught by the name check.
    for (int i = 0; i < Room_Count(); ++i) {
        const std::string room = Room_GetName(i);
        if (CountOf(room, "oWater") == 0) continue;
        ++withWater;
        EXPECT_TRUE(room.starts_with("modelo")) << room;
        const auto areas = AllOf(room, "oWater");
        // Looser than for lava: one scaled area per room is enough, and others may keep their
        // size.
        EXPECT_TRUE(std::any_of(areas.begin(), areas.end(), [](const auto* a) { return a->xScale != 1 || a->yScale != 1; }))
            << room;
    }
    EXPECT_EQ(withWater, 3);
}

TEST_F(GivenRooms, BackgroundSlotsAsGiven) {
    struct Slot {
        int slot;
        const char* image;
        int x, y;
        bool tileX, tileY, front;
    };
    // Tile flags are across, then down, then whether the slot is drawn in front. The -1 positions
    // of room_tutorial are left unchecked, as in the placements above.
    const std::map<std::string, std::vector<Slot>> given = {
        {"room_idioma", {{0, "bIdioma", 0, 0, true, true, false}, {1, "bMemoryGameEffect", 0, 0, true, true, false}}},
        {"room_difficulty",
         {{0, "bDificuldade", 0, 0, true, true, false}, {1, "bMemoryGameEffect", 0, 0, true, true, false}}},
        {"room_title",
         {{0, "bCeu3", 0, 0, true, false, false}, {1, "bMontanhasVerdes", 0, 120, true, false, true},
          {2, "bMontanhasAmarelas", 0, 120, true, false, true}, {3, "bMoitasFrente2", 0, 420, true, false, true}}},
        {"room_memory", {{0, "bMemoryGame", 0, 0, true, true, false}, {1, "bMemoryGameEffect", 0, 0, true, true, false}}},
        {"room_tutorial", {{0, "bHowToPlay", -1, -1, true, true, false}, {1, "bMemoryGameEffect", -1, -1, true, true, false}}},
        {"room_map1", {{0, "bCeu3", 0, 0, true, true, false}}},
    };
    for (const auto& [room, slots] : given) {
        SCOPED_TRACE(room);
        const CRoom& r = RoomNamed(room);
        // Runs over the room's slots, not the given ones, so that a visible slot nobody stated
        // fails too.
        for (int s = 0; s < kRoomBackgroundCount; ++s) {
            const auto it = std::find_if(slots.begin(), slots.end(), [&](const Slot& g) { return g.slot == s; });
            const CRoomBackground& b = r.backgrounds[s];
            EXPECT_EQ(b.visible, it != slots.end()) << s;
            // A slot that isn't given only has to be invisible; it may still name an image.
            if (it == slots.end()) continue;
            EXPECT_STREQ(Background_GetName(b.index), it->image);
            if (it->x >= 0) { EXPECT_EQ(b.x, it->x); }
            if (it->y >= 0) { EXPECT_EQ(b.y, it->y); }
            EXPECT_EQ(b.tileX, it->tileX);
            EXPECT_EQ(b.tileY, it->tileY);
            EXPECT_EQ(b.foreground, it->front);
            // None of the given backgrounds scrolls by itself.
            EXPECT_EQ(b.hspeed, 0);
            EXPECT_EQ(b.vspeed, 0);
        }
    }
    // The levels: a sky behind, two layers of hills, the bushes in front at y 400, the castle columns
    // disabled; the boss rooms a castle wall and back columns. All tiled horizontally only.
    const std::set<std::string> skies = {"bCeu", "bCeu3", "bCeu4_neve", "bCeu6_Mar", "bCeu7", "bCeu8"};
    for (const std::string& room : LevelRooms()) {
        SCOPED_TRACE(room);
        const CRoom& r = RoomNamed(room);
        const CRoomBackground* slot = r.backgrounds;
        // Slots 0 and 2 are used in both kinds of level. Fatal, so that the names are only looked
        // up for slots in use.
        ASSERT_TRUE(slot[0].visible && slot[2].visible);
        if (IsBossRoom(room)) {
            EXPECT_STREQ(Background_GetName(slot[0].index), "bParedeCastelo");
            EXPECT_STREQ(Background_GetName(slot[2].index), "bColunasTrasCastelo");
        } else {
            // Any of the six skies will do; which level has which one is not fixed here.
            EXPECT_EQ(skies.count(Background_GetName(slot[0].index)), 1u);
            ASSERT_TRUE(slot[1].visible && slot[3].visible);
            EXPECT_TRUE(slot[3].foreground);
            EXPECT_EQ(slot[3].y, 400);
            EXPECT_FALSE(slot[0].foreground || slot[1].foreground || slot[2].foreground);
        }
        // The front columns are optional. Where slot 4 names an image it must be this one, and it
        // must be switched off.
        if (slot[4].index >= 0) {
            EXPECT_STREQ(Background_GetName(slot[4].index), "bColunasFrenteCastelo");
            EXPECT_FALSE(slot[4].visible);
        }
        // Slots without an image are passed over, as their flags say nothing. This also covers the
        // hidden columns in slot 4.
        for (int s = 0; s <= 4; ++s)
            if (slot[s].index >= 0) { EXPECT_TRUE(slot[s].tileX && !slot[s].tileY) << s; }
        for (int s = 5; s < kRoomBackgroundCount; ++s) EXPECT_FALSE(slot[s].visible) << s;
    }
}

TEST_F(GivenRooms, TheWorldMapsDecorationsAndTiles) {
    const std::string map = "room_map1";
    struct Decoration {
        const char* object;
        // The x range includes both ends and bounds the placements; it does not demand that one
        // stands at either end.
        int count, minX, maxX;
    };
    const std::vector<Decoration> decorations = {
        {"oTocha", 11, 6966, 8586},           {"oTileAnimadoFundoMapa", 876, 0, 9088},
        {"oTilesAnimadosMapa01", 7, 192, 1664}, {"oTilesAnimadosMapa02", 4, 278, 1418},
        {"oTilesAnimadosMapa03", 5, 1930, 3278}, {"oTilesAnimadosMapa04", 4, 5026, 6346},
        {"oTilesAnimadosMapa05", 4, 6986, 8208}, {"oNuvensMapa", 59, 64, 8896},
        {"oAguaTopoAnimadaMapa", 46, 0, 9100},  {"oAguaAnimadaMapa", 93, 0, 9100},
        {"oAguaAnimadaMapaSemTopo", 51, 0, 9100}};
    for (const Decoration& d : decorations) {
        SCOPED_TRACE(d.object);
        // Only the x range comes from the table; the y ranges of the background tiles and clouds
        // follow in loops of their own.
        const auto all = AllOf(map, d.object);
        EXPECT_EQ(static_cast<int>(all.size()), d.count);
        for (const RoomInstanceRecord* i : all) {
            EXPECT_GE(i->x, d.minX);
            EXPECT_LE(i->x, d.maxX);
            EXPECT_EQ(i->xScale, 1);
            EXPECT_EQ(i->yScale, 1);
        }
    }
    for (const RoomInstanceRecord* i : AllOf(map, "oTileAnimadoFundoMapa")) {
        // The lowest y given here is why the test for placements outside their room allows the map
        // 128 pixels above.
        EXPECT_GE(i->y, -128);
        EXPECT_LE(i->y, 576);
    }
    for (const RoomInstanceRecord* i : AllOf(map, "oNuvensMapa")) {
        EXPECT_GE(i->y, 0);
        EXPECT_LE(i->y, 448);
    }
    const std::vector<RoomTileRecord>& tiles = RoomNamed(map).Records()->tiles;
    // The total is that of the two tile sets counted below, 2194 + 241 = 2435.
    ASSERT_EQ(tiles.size(), 2435u);
    std::map<std::string, int> bySet;
    for (const RoomTileRecord& t : tiles) {
        ++bySet[Background_GetName(t.background)];
        // One layer lies at -4, the others in the narrow band of six depths from 999997 to
        // 1000002.
        EXPECT_TRUE(t.depth == -4 || (t.depth >= 999997 && t.depth <= 1000002)) << t.depth;
    }
    // Comparing whole maps also rejects tiles from a third set, which would add a key.
    EXPECT_EQ(bySet, (std::map<std::string, int>{{"bTilesMapa", 2194}, {"bTilesMapaElementos", 241}}));
}

TEST_F(GivenRooms, IdsAreUniqueOverTheGameInRoomAndPlacementOrder) {
    // Instances and tiles count separately, and neither starts again in a new room. If the first
    // room holds three placements they are 100001 to 100003, and the next room begins at 100004.
    // Adding a placement therefore shifts the ids of all that come after it.
    int32_t nextInstance = 100001, nextTile = 10000001;
    for (int i = 0; i < Room_Count(); ++i) {
        SCOPED_TRACE(Room_GetName(i));
        // Fatal, because after one wrong id the count would be off for the rest and bury the first
        // cause.
        for (const RoomInstanceRecord& r : Room_Get(i)->Records()->instances) ASSERT_EQ(r.id, nextInstance++);
        for (const RoomTileRecord& t : Room_Get(i)->Records()->tiles) ASSERT_EQ(t.id, nextTile++);
    }
    // The counters have already moved one past the last id handed out, hence the - 1. The game has
    // to remember that last id exactly.
    EXPECT_EQ(game_->Game().lastInstanceId, nextInstance - 1);
    EXPECT_EQ(game_->Game().lastTileId, nextTile - 1);
}

TEST_F(GivenRooms, NothingLiesOutsideItsRoom) {
    for (int i = 0; i < Room_Count(); ++i) {
        const CRoom& room = *Room_Get(i);
        SCOPED_TRACE(Room_GetName(i));
        // The map's animated background tiles reach 128 pixels above and 36 below the room, as given.
        const int above = std::string(Room_GetName(i)) == "room_map1" ? 128 : 0;
        for (const RoomInstanceRecord& r : room.Records()->instances) {
            // Only the placement's own point is tested, not the extent of its picture, and the far
            // edges count as inside: x equal to the room's width passes.
            EXPECT_GE(r.x, 0) << NameOf(r);
            EXPECT_LE(r.x, room.width) << NameOf(r);
            EXPECT_GE(r.y, -above) << NameOf(r);
            // The same allowance is used below the room, wider than the tiles need; their exact
            // lower limit, y 576, is held by the map's own test.
            EXPECT_LE(r.y, room.height + above) << NameOf(r);
        }
    }
}

TEST_F(GivenRooms, ObjectsThatNoRoomPlaces) {
    // Names are compared exactly as written here, so the spelling must stay that of the objects
    // themselves.
    std::set<std::string> unplaced = {"oInimidoBoss2", "oInimigoBoss3", "oTentaculoPolvo", "oShader", "oFaseFinal",
                                      "oAguaBaixoAnimadaMapa", "oPlataformaEspecial", "oPlataformaANTIGA"};
    // The numbers start after those the map places: it has oLevel1 to oLevel10, and oLevelMemory
    // and oLevelMemory2. With these 39 and the 8 memory levels the set grows from 8 names to 55.
    for (int level = 11; level <= 49; ++level) unplaced.insert("oLevel" + std::to_string(level));
    for (int memory = 3; memory <= 10; ++memory) unplaced.insert("oLevelMemory" + std::to_string(memory));
    // Looks at each placement of every room, so a failure names both the room and the object.
    for (int i = 0; i < Room_Count(); ++i)
        for (const RoomInstanceRecord& r : Room_Get(i)->Records()->instances)
            EXPECT_EQ(unplaced.count(NameOf(r)), 0u) << Room_GetName(i) << ": " << NameOf(r);
}
