// The rooms' creation codes: room_intro applies the display and sound preferences of the save file
// (a value other than exactly 1 counts as off), room_credits reports every visit, the inventory and
// the bonus stages start paused, and every room but room_intro flushes the textures when asked to.
#include <gtest/gtest.h>

#include <string>

#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Win32/Graphics_DisplayM.h"
#include "Game/ScreenAndAmbience/Screen.h"
#include "Game/support/CodeWatch.h"
#include "Game/support/StartUp.h"

namespace {
using namespace game;
using tarn::test::CodeWatch;
using tarn::test::EvalAs;
using tarn::test::Play;
using tarn::test::StartUpGlobals;

struct Preferences {
    int antialiasing;
    bool vsync, filtering;
    double detalhesNow, tocaSomNow, clicaSomNow;
};

// The display state a run starts from: the opposite of what the preferences ask for, so that what
// room_intro leaves is its own doing.
void DisplayStateOpposite(bool on) {
    GR_D3D_SetAntiAlias(on ? 0 : 4);
    GR_D3D_SetVSync(!on);
    GR_D3D_SetInterpolation(!on);
}

Preferences Applied(Play& play) {
    Preferences p{GR_D3D_State().multisampleLevel, GR_D3D_State().vsync, GR_D3D_GetInterpolation(), 0, 0, 0};
    play.As(Inst(), [&] {
        p.detalhesNow = global[detalhes].AsReal().raw();
        p.tocaSomNow = global[tocaSom].AsReal().raw();
        p.clicaSomNow = global[clicaSom].AsReal().raw();
    });
    return p;
}

TEST(RoomIntro, ThePreferencesOfTheSaveFileTakeEffect) {
    struct Case {
        const char* name;
        int osType;
        const char* save; // "preferencias" keys, or none
        Preferences applied;
    };
    const Case cases[] = {
        {"a first run", 0, nullptr, {2, true, true, 1, 1, 0}},
        {"a first run off Windows", 4, nullptr, {0, false, false, 1, 1, 0}},
        {"sound off", 0, "sons=\"0.000000\"", {2, true, true, 1, 0, 1}},
        {"a stored 2", 0, "filtros=\"2.000000\"\r\ndetalhes=\"2.000000\"\r\nsons=\"2.000000\"", {0, false, false, 0, 0, 1}},
        {"a stored 0.5", 0, "filtros=\"0.500000\"\r\ndetalhes=\"0.500000\"", {0, false, false, 0, 1, 0}},
        {"all on, saved", 4, "filtros=\"1.000000\"\r\ndetalhes=\"1.000000\"\r\nsons=\"1.000000\"", {2, true, true, 1, 1, 0}},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> save =
            c.save ? std::optional<std::string>(std::string("[preferencias]\r\n") + c.save + "\r\n") : std::nullopt;
        const bool on = c.applied.filtering;
        Play play({.saveFile = save, .osType = c.osType, .setUp = [on] { DisplayStateOpposite(on); }});
        const Preferences p = Applied(play);
        EXPECT_EQ(p.antialiasing, c.applied.antialiasing) << c.name;
        EXPECT_EQ(p.vsync, c.applied.vsync) << c.name;
        EXPECT_EQ(p.filtering, c.applied.filtering) << c.name;
        EXPECT_EQ(p.detalhesNow, c.applied.detalhesNow) << c.name;
        EXPECT_EQ(p.tocaSomNow, c.applied.tocaSomNow) << c.name;
        EXPECT_EQ(p.clicaSomNow, c.applied.clicaSomNow) << c.name;
        EXPECT_EQ(play.SaveText(), save.value_or("")) << c.name << ": only read";
    }
}

// The code's own values live on the room's temporary instance, which goes once the code has run:
// no instance of the room and no global holds them afterwards.
TEST(RoomIntro, ItsLocalsGoWithTheTemporaryInstance) {
    CInstance* codeSelf = nullptr;
    const CodeWatch watch({"tsl_Room_room_intro_Create"}, [&](const char*, CInstance* self) { codeSelf = self; });
    Play play;
    ASSERT_NE(codeSelf, nullptr);
    std::vector<Inst> instances;
    for (const ObjectId object : {obj::oInit, obj::oLogo}) {
        const std::vector<Inst> all = play.All(object);
        instances.insert(instances.end(), all.begin(), all.end());
    }
    ASSERT_FALSE(instances.empty());
    for (const Inst i : instances) {
        EXPECT_NE(i.Raw(), codeSelf) << "the code ran on an instance of the room";
        EXPECT_EQ(EvalAs(play, i, [&] { return Value(i[qualidade]); }).Kind(), VALUE_UNSET);
    }
    EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[limpaTextura]); }), 0);
}

TEST(RoomCreation, TheCreditsAreReportedAtEveryVisit) {
    Play play({.room = rm::room_credits, .setUp = StartUpGlobals()});
    play.Goto(rm::room_title);
    play.Goto(rm::room_credits);
    const std::vector<tarn::test::BuiltinCallRecord> sent = play.CallsOf("GoogleAnalytics_SendEventExt");
    ASSERT_EQ(sent.size(), 2u);
    for (const tarn::test::BuiltinCallRecord& call : sent) {
        EXPECT_EQ(call.args, (std::vector<Value>{"ui_action", "assistiu_creditos", "extended", 1}));
        EXPECT_EQ(call.result, 0) << "the extension has no library here";
    }
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

TEST(RoomCreation, TheInventoryAndTheBonusStagesStartPaused) {
    Play play({.room = rm::room_title, .setUp = StartUpGlobals()});
    for (const RoomId room : {rm::room_inventory, rm::room_memory, rm::room_casino, rm::room_title}) {
        play.As(Inst(), [] { global[paused] = 0; });
        play.Goto(room);
        EXPECT_EQ(EvalAs(play, Inst(), [] { return Value(global[paused]); }), room == rm::room_title ? 0 : 1)
            << room.index;
    }
}

// Every room by index.
std::vector<RoomId> AllRooms() {
    std::vector<RoomId> rooms;
    for (int i = rm::room_intro.index; i <= rm::room_level10.index; ++i) rooms.push_back(RoomId{i});
    return rooms;
}

TEST(RoomCreation, TheTexturesAreFlushedAtEveryRoomStartButTheFirstRoomsWhileAsked) {
    Play play({.room = rm::room_title, .setUp = StartUpGlobals({.then = [] { global[limpaTextura] = 1; }})});
    std::vector<int> flushedIn;
    for (const RoomId room : AllRooms()) {
        if (room == rm::room_intro) continue;
        play.ForgetCalls();
        play.Goto(room);
        if (!play.CallsOf("draw_texture_flush").empty()) flushedIn.push_back(room.index);
    }
    EXPECT_EQ(flushedIn.size(), AllRooms().size() - 1) << "every room but room_intro";
    play.ForgetCalls();
    play.Goto(rm::room_intro);
    play.Goto(rm::room_title);
    play.Goto(rm::room_level1);
    EXPECT_TRUE(play.CallsOf("draw_texture_flush").empty()) << "room_intro turned the switch off";
}

// A room's creation code runs after the Create events of the instances it places and before their
// Room Start events.
TEST(RoomCreation, TheCodeRunsBetweenTheCreateEventsAndRoomStart) {
    std::vector<std::string> order;
    const CodeWatch watch({"tsl_Object_oScreenResize_Create_0", "tsl_Object_oPlayer_Create_0",
                           "tsl_Room_room_level1_Create", "tsl_Object_oScreenResize_Other_4"},
                          [&](const char* name, CInstance*) { order.emplace_back(name); });
    Play play({.room = rm::room_level1, .setUp = StartUpGlobals()});
    EXPECT_EQ(order, (std::vector<std::string>{"tsl_Object_oScreenResize_Create_0", "tsl_Object_oPlayer_Create_0",
                                               "tsl_Room_room_level1_Create", "tsl_Object_oScreenResize_Other_4"}));
}

} // namespace
