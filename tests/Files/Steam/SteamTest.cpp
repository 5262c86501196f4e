// The Steam glue against the fake client library (tests/Files/Steam/FakeSteam): the game's road with
// no app id, the start and its failures (failed starts in a child process: the latch lives for the
// process), old and failing libraries, stats and achievements, the overlay, screenshots and users.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Start.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Steam/Steam_Main.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
#include "support/PostedEvents.h"
#include "SteamFixture.h"

namespace {
using tarn::test::CallBuiltinNamed;
using tarn::test::CallNamed;
using tarn::test::EventGame;
using tarn::test::Fake;
using tarn::test::HeldValue;
using tarn::test::InChild;

using Steam = tarn::test::SteamFixture;

// The Steam-off answers of the 82 builtins, in registration order with their argument counts.
struct OffRow {
    const char* name;
    int count;
    const char* answer; // "-1", "0", "text" (empty), "int64" (-1), "undefined"
};
// The order is part of the check: row i is compared with the builtin registered at index i, so a
// new builtin needs its row at the same place. The last test walks the same rows again, using just
// the name and the argument count.
constexpr OffRow kRows[] = {
    {"steam_activate_overlay", 1, "-1"}, {"steam_is_overlay_enabled", 0, "-1"},
    {"steam_is_overlay_activated", 0, "-1"}, {"steam_get_persona_name", 0, "text"},
    {"steam_initialised", 0, "0"}, {"steam_is_cloud_enabled_for_app", 0, "-1"},
    {"steam_is_cloud_enabled_for_account", 0, "-1"}, {"steam_file_persisted", 1, "-1"},
    {"steam_get_quota_total", 0, "-1"}, {"steam_get_quota_free", 0, "-1"}, {"steam_file_write", 3, "-1"},
    {"steam_file_write_file", 2, "-1"}, {"steam_file_read", 1, "text"}, {"steam_file_delete", 1, "-1"},
    {"steam_file_exists", 1, "-1"}, {"steam_file_size", 1, "-1"}, {"steam_file_share", 1, "-1"},
    {"steam_publish_workshop_file", 4, "-1"}, {"steam_is_screenshot_requested", 0, "-1"},
    {"steam_send_screenshot", 3, "-1"}, {"steam_is_user_logged_on", 0, "-1"},
    {"steam_get_user_steam_id", 0, "int64"}, {"steam_current_game_language", 1, "text"},
    {"steam_available_languages", 1, "text"}, {"steam_activate_overlay_browser", 1, "0"},
    {"steam_activate_overlay_user", 2, "0"}, {"steam_activate_overlay_store", 1, "0"},
    {"steam_get_user_persona_name", 1, "0"}, {"steam_set_achievement", 1, "-1"},
    {"steam_get_achievement", 1, "-1"}, {"steam_clear_achievement", 1, "-1"}, {"steam_set_stat_int", 2, "-1"},
    {"steam_set_stat_float", 2, "-1"}, {"steam_set_stat_avg_rate", 3, "-1"}, {"steam_get_stat_int", 1, "-1"},
    {"steam_get_stat_float", 1, "-1"}, {"steam_get_stat_avg_rate", 1, "-1"},
    {"steam_reset_all_stats", 0, "undefined"}, {"steam_reset_all_stats_achievements", 0, "undefined"},
    {"steam_stats_ready", 0, "-1"}, {"steam_create_leaderboard", 3, "-1"}, {"steam_upload_score", 2, "-1"},
    {"steam_download_scores_around_user", 3, "-1"}, {"steam_download_scores", 3, "-1"},
    {"steam_download_friends_scores", 1, "-1"}, {"steam_upload_score_buffer", 3, "-1"},
    {"steam_upload_score_ext", 3, "-1"}, {"steam_upload_score_buffer_ext", 4, "-1"},
    {"steam_get_app_id", 0, "-1"}, {"steam_get_user_account_id", 0, "-1"}, {"steam_ugc_download", 2, "-1"},
    {"steam_ugc_create_item", 2, "-1"}, {"steam_ugc_start_item_update", 2, "undefined"},
    {"steam_ugc_set_item_title", 2, "-1"}, {"steam_ugc_set_item_description", 2, "-1"},
    {"steam_ugc_set_item_visibility", 2, "-1"}, {"steam_ugc_set_item_tags", 2, "-1"},
    {"steam_ugc_set_item_content", 2, "-1"}, {"steam_ugc_set_item_preview", 2, "-1"},
    {"steam_ugc_submit_item_update", 2, "-1"}, {"steam_ugc_get_item_update_progress", 2, "-1"},
    {"steam_ugc_subscribe_item", 1, "-1"}, {"steam_ugc_unsubscribe_item", 1, "-1"},
    {"steam_ugc_num_subscribed_items", 0, "-1"}, {"steam_ugc_get_subscribed_items", 1, "-1"},
    {"steam_ugc_get_item_install_info", 2, "-1"}, {"steam_ugc_get_item_update_info", 2, "-1"},
    {"steam_ugc_request_item_details", 2, "-1"}, {"steam_ugc_create_query_user", 4, "int64"},
    {"steam_ugc_create_query_user_ex", 7, "int64"}, {"steam_ugc_create_query_all", 3, "int64"},
    {"steam_ugc_create_query_all_ex", 5, "int64"}, {"steam_ugc_query_set_cloud_filename_filter", 2, "-1"},
    {"steam_ugc_query_set_match_any_tag", 2, "-1"}, {"steam_ugc_query_set_search_text", 2, "-1"},
    {"steam_ugc_query_set_ranked_by_trend_days", 2, "-1"}, {"steam_ugc_query_add_required_tag", 2, "-1"},
    {"steam_ugc_query_add_excluded_tag", 2, "-1"}, {"steam_ugc_query_set_return_long_description", 2, "-1"},
    {"steam_ugc_query_set_return_total_only", 2, "-1"}, {"steam_ugc_query_set_allow_cached_response", 2, "-1"},
    {"steam_ugc_send_query", 1, "-1"},
};

// Spells an answer the way the table does. A value the table has no word for keeps its own
// spelling, so a failed comparison shows what came back: the real 1 becomes "1.000000", a 64-bit 5
// becomes "5", and a string with characters in it is returned as it is.
std::string AnswerOf(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL: return value.real == -1 ? "-1" : value.real == 0 ? "0" : std::to_string(value.real);
    // A null string, a null text pointer and an empty text all count as the empty text.
    case VALUE_STRING: return value.str && value.str->text && *value.str->text ? value.str->text : "text";
    case VALUE_INT64: return value.i64 == -1 ? "int64" : std::to_string(value.i64);
    case VALUE_UNDEFINED: return "undefined";
    default: return "kind " + std::to_string(value.Kind());
    }
}

TEST_F(Steam, The82BuiltinsAreRegisteredInOrderAndAnswerForSteamOff) {
    // Ties the literal 82 used below to the table's length: a row added or removed stops the build
    // instead of letting the loop read past the rows or skip one.
    static_assert(std::size(kRows) == 82);
    Start(0, nullptr);
    // An assertion rather than an expectation, since the loop goes on to dereference the entry of
    // each index.
    ASSERT_EQ(Function_Count(), 82);
    for (int i = 0; i < 82; ++i) {
        const BuiltinFunction* entry = Function_Get(i);
        EXPECT_STREQ(entry->name, kRows[i].name);
        EXPECT_EQ(entry->argumentCount, kRows[i].count) << kRows[i].name;
        EXPECT_EQ(entry->flag, 0) << kRows[i].name;
        // Each argument is the number 0, even where a script would pass a text or a buffer: with
        // Steam off the answer must not depend on what was passed.
        std::vector<HeldValue> arguments(static_cast<size_t>(kRows[i].count), HeldValue(0));
        const HeldValue answer = CallNamed(kRows[i].name, arguments);
        EXPECT_EQ(AnswerOf(*answer), kRows[i].answer) << kRows[i].name;
    }
    EXPECT_TRUE(log.Lines().empty()) << "no app id: nothing is written, loaded or logged";
}

// Runs the builtins from a create event of a loaded game instead of through Start, so the app id
// comes from the game's header and the registration from the game's load.
TEST_F(Steam, TheGamesRoadWithoutAnAppIdAnswersMinusOne) {
    EventGame game;
    // Has to be set before Load: the fixture has emptied the builtin table, and this test
    // registers nothing itself.
    game.Game().Services().initTslFunctions = InitTSLFunctions;
    std::vector<double> answers;
    // Stands in for the compiled create code. It just collects the answers, which are compared
    // once the event has been performed.
    const int create = game.Code("create", [&](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        answers.push_back(WithText("steam_set_achievement", "ACH_FIRST"));
        answers.push_back(WithText("steam_get_achievement", "ACH_FIRST"));
        answers.push_back(Real("steam_initialised"));
    });
    ASSERT_TRUE(game.Load(GameDataBuilder().Header({}).Objects({ObjectDef{.name = "o", .events = {{0, 0, create}}}}).Build()));
    // The default header carries the app id 0, and the load has put it where the glue reads it.
    EXPECT_EQ(Runner_Game().header.steamAppId, 0);
    CInstance* instance = game.World().Spawn(0);
    PerformEventOwnObject(instance, instance, kEventCreate, 0);
    EXPECT_EQ(answers, (std::vector<double>{-1, -1, 0}));
    EXPECT_FALSE(std::filesystem::exists(folder.File("steam_appid.txt")));
    EXPECT_FALSE(Logged("Steam_Init")) << "the loader is never called";
}

// The null variant leaves the library folder at the fixture's empty temporary folder, so the load
// finds nothing. The app id 480 is what makes the glue try at all; with 0 it would stay silent.
TEST_F(Steam, WithoutALibraryTheStartFailsOnceAndForAll) {
    InChild([&] {
        Start(480, nullptr);
        // Read in binary and compared as a whole, so a line end or a terminator after the three
        // digits would fail the test.
        std::ifstream file(folder.File("steam_appid.txt"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes, "480");
        // The whole log is compared, which fixes the order too: the app id file is reported first,
        // then the start, then the loader's error and the two texts that pass it on.
        EXPECT_EQ(Log(), (std::vector<std::string>{"steamfile:" + folder.File("steam_appid.txt"), "Steam_Init",
                                                   "ERROR: Failed to load steam_api.dll error 126",
                                                   "Failed LoadSteamLib() call: Error loading steam_api.dll",
                                                   "SteamInit failed: Error loading steam_api.dll"}));
        log.Clear();
        // A second start after a failed one does not try again. It logs a single line, and
        // although that line says "already initialised", steam_initialised still answers 0.
        Steam_Init();
        EXPECT_EQ(Log(), std::vector<std::string>{"Steam already initialised"});
        EXPECT_EQ(Real("steam_initialised"), 0);
    });
}

TEST_F(Steam, ALibraryMissingEntryPointsNamesEachBeforeFailing) {
    InChild([&] {
        FakeSteamControl& fake = Fake("missing");
        Start(480, "missing");
        const std::vector<std::string> lines = Log();
        // Gives the index of a line, or the number of lines when it is absent. The three
        // comparisons therefore work as a chain: the last proves that the final text is present,
        // and each earlier one that its line stands before a present one. With 6 lines a missing
        // text gives 6, and 6 < 6 fails.
        const auto at = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) - lines.begin(); };
        EXPECT_LT(at("ERROR: Failed to find function SteamAPI_GetHSteamPipe error 127"),
                  at("ERROR: Failed to find function SteamAPI_UnregisterCallResult error 127"));
        EXPECT_LT(at("ERROR: Failed to find function SteamAPI_UnregisterCallResult error 127"),
                  at("SteamInit failed: Failed to find steam api functions"));
        EXPECT_LT(at("SteamInit failed: Failed to find steam api functions"), static_cast<long>(lines.size()));
        // The control block is shared with the glue's load of the same file, so a call made
        // through any entry point that was found would show up in this log.
        EXPECT_TRUE(fake.log.empty()) << "nothing of the library was called";
    });
}

// The marker is looked up like the other entry points, so its absence is logged with the same text
// and ends the start the same way. What matters here is the empty log: the library is left alone
// before its own initialisation.
TEST_F(Steam, ALibraryWithoutTheMarkerIsNeverCalled) {
    InChild([&] {
        FakeSteamControl& fake = Fake("nomarker");
        Start(480, "nomarker");
        EXPECT_TRUE(Logged("ERROR: Failed to find function TarnSteam_InterfaceVersion error 127"));
        EXPECT_TRUE(Logged("SteamInit failed: Failed to find steam api functions"));
        EXPECT_TRUE(fake.log.empty()) << "SteamAPI_InitSafe was not called";
    });
}

TEST_F(Steam, SteamNotRunningGivesItsTwoTexts) {
    InChild([&] {
        FakeSteamControl& fake = Fake("complete");
        // Set after Fake, which resets the block, and before Start, which reads the answer.
        fake.initSafe = false;
        Start(480, "complete");
        // The first text is the glue's own line for the failed call; the second is the reason
        // handed up to the start, which puts "SteamInit failed: " before it.
        EXPECT_TRUE(Logged("SteamAPI_InitSafe() failed"));
        EXPECT_TRUE(Logged("SteamInit failed: Steam must be running to play this game (SteamAPI_InitSafe() failed)"));
        EXPECT_EQ(Real("steam_initialised"), 0);
    });
}

TEST_F(Steam, AStartAsksForTheInterfacesInOrderTicksAndShutsDown) {
    FakeSteamControl& fake = Fake("complete");
    Start(480, "complete");
    ASSERT_EQ(Real("steam_initialised"), 1);
    const std::vector<std::string> lines = Log();
    // Guards the subtraction below: end() - 3 on a shorter list would be undefined.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
              (std::vector<std::string>{"g_bSteamInitialised being set to true", "Steam_Init",
                                        "LoadSteamLib and _steamInit both ok"}));
    // The trailing space in the search text picks out both request forms, the one with user and
    // pipe and the one with the pipe alone, and keeps their order. The control block hands out 20
    // interfaces by default, so none of these requests is answered with null.
    std::vector<std::string> asked;
    for (const std::string& line : fake.log)
        if (line.find("Interface ") != std::string::npos) asked.push_back(line);
    ASSERT_EQ(asked.size(), 20u);
    EXPECT_EQ(asked[0], "GetUserInterface 1 2 SteamUser018");
    EXPECT_EQ(asked[2], "GetPipeInterface 2 SteamUtils007") << "utils: the pipe alone";
    EXPECT_EQ(asked[5], "GetUserInterface 1 2 STEAMUSERSTATS_INTERFACE_VERSION011");
    EXPECT_EQ(asked[19], "GetUserInterface 1 2 STEAMVIDEO_INTERFACE_V001");
    EXPECT_NE(std::find(fake.log.begin(), fake.log.end(), "RequestCurrentStats"), fake.log.end());
    // The glue installed this pointer during the start; it is null after a reset. The text is
    // searched for with its line end, which Logged would have stripped.
    fake.warningHook(0, "careful\n");
    EXPECT_TRUE(log.Contains("careful\n")) << "warnings reach the error console as they stand";
    // Counted from here, because the start may have run callbacks of its own. Two ticks must add
    // exactly two runs.
    const int runs = fake.callbackRuns;
    Steam_Tick();
    Steam_Tick();
    EXPECT_EQ(fake.callbackRuns, runs + 2);
    // Emptied so that the counts below cover the shutdown alone.
    fake.log.clear();
    Steam_Shutdown();
    // The library's own shutdown comes last, after the bindings have been unregistered; the other
    // way round they would call into a client that is already closed.
    EXPECT_EQ(fake.log.back(), "SteamAPI_Shutdown");
    EXPECT_EQ(std::count_if(fake.log.begin(), fake.log.end(),
                            [](const std::string& l) { return l.rfind("UnregisterCallback", 0) == 0; }),
              8) << "every binding unregisters when its module shuts down";
    EXPECT_EQ(Real("steam_initialised"), 0);
    EXPECT_TRUE(fake.callbacks.empty());
}

// Stats arrive once this game's notification is delivered.
class SteamStats : public Steam {
protected:
    // The order matters: Fake resets the control block in the initialiser, and Start runs in the
    // body. A reset after the start would wipe the callbacks and the log that the start has just
    // put there.
    SteamStats() : fake(Fake("complete")) { Start(480, "complete"); }
    // Queues the notification and ticks once, which is when the fake delivers it. The result 1
    // stands for success; a test passes another game id or result to see it turned down.
    void Deliver(uint64_t gameId, int32_t result = 1) {
        fake.Queue(kUserStatsReceived, UserStatsReceivedRecord{gameId, result});
        Steam_Tick();
    }
    // Counts since the control block was reset or its log last emptied, so the tests compare
    // running totals rather than the stores of one tick.
    int Stores() const { return static_cast<int>(std::count(fake.log.begin(), fake.log.end(), "StoreStats")); }
    FakeSteamControl& fake;
};

TEST_F(SteamStats, NothingIsSetOrStoredBeforeTheStatsArrive) {
    EXPECT_EQ(WithText("steam_set_achievement", "ACH"), 0);
    EXPECT_EQ(WithText("steam_get_achievement", "ACH"), 0);
    EXPECT_EQ(Real("steam_stats_ready"), 0);
    // Neither attempt above may have marked the stats as changed, or this tick would send a store.
    Steam_Tick();
    EXPECT_EQ(Stores(), 0) << "not dirty";
    Deliver(481);
    EXPECT_EQ(Real("steam_stats_ready"), 0) << "another game's stats";
    // The right game but a result other than 1: the failure is logged with its number and the
    // stats stay unready.
    Deliver(480, 2);
    EXPECT_EQ(Real("steam_stats_ready"), 0);
    EXPECT_TRUE(Logged("RequestStats - failed: 2"));
}

TEST_F(SteamStats, ChangesInOneStepAreStoredOnceAndARefusedStoreIsRepeated) {
    Deliver(480);
    ASSERT_EQ(Real("steam_stats_ready"), 1);
    EXPECT_TRUE(Logged("Received stats and achievements from Steam"));
    // Two changes before the next tick, an achievement and a stat, must end in one store. Both can
    // be read back at once, without waiting for it.
    EXPECT_EQ(WithText("steam_set_achievement", "ACH_A"), 1);
    EXPECT_EQ(CallNamed("steam_set_stat_int", {"kills", 7}).Real(), 1);
    EXPECT_EQ(WithText("steam_get_achievement", "ACH_A"), 1);
    EXPECT_EQ(WithText("steam_get_stat_int", "kills"), 7);
    Steam_Tick();
    EXPECT_EQ(Stores(), 1);
    Steam_Tick();
    EXPECT_EQ(Stores(), 1) << "clean again";
    // The refusal is set before the change. Each of the two ticks then tries again, which takes
    // the total from 1 to 3.
    fake.storeAnswer = false;
    WithText("steam_clear_achievement", "ACH_A");
    Steam_Tick();
    Steam_Tick();
    EXPECT_EQ(Stores(), 3) << "a refused store stays dirty";
    // The first tick stores and clears the mark, the second finds nothing to do: 3 becomes 4, not
    // 5.
    fake.storeAnswer = true;
    Steam_Tick();
    Steam_Tick();
    EXPECT_EQ(Stores(), 4);
    EXPECT_EQ(CallNamed("steam_reset_all_stats", {}).Kind(), VALUE_UNDEFINED);
    Steam_Tick();
    EXPECT_EQ(Stores(), 5) << "a reset is a change";
    // Answers a store with a result other than 1, which is reported in the log.
    fake.Queue(kUserStatsStored, UserStatsStoredRecord{480, 8});
    Steam_Tick();
    EXPECT_TRUE(Logged("StoreStats - some failed to validate"));
}

TEST_F(SteamStats, OverlayScreenshotsAndUsers) {
    // Tries both ends of the index: 6 and -1 lie just outside and answer 0, while 5 is still
    // accepted.
    EXPECT_EQ(Real("steam_activate_overlay", {6}), 0);
    EXPECT_EQ(Real("steam_activate_overlay", {-1}), 0);
    EXPECT_EQ(Real("steam_activate_overlay", {5}), 1);
    EXPECT_EQ(fake.log.back(), "ActivateGameOverlay Achievements");
    // Both notifications wait in the queue and are delivered by the one tick that follows.
    fake.Queue(kGameOverlayActivated, GameOverlayActivatedRecord{1});
    fake.Queue(kScreenshotRequested, uint8_t{0});
    Steam_Tick();
    EXPECT_EQ(Real("steam_is_overlay_activated"), 1);
    EXPECT_TRUE(Logged("Steam overlay now active"));
    EXPECT_EQ(Real("steam_is_screenshot_requested"), 1);
    EXPECT_EQ(Real("steam_is_screenshot_requested"), 0) << "the first query clears the flag";
    EXPECT_EQ(CallNamed("steam_send_screenshot", {"missing.png", 640, 480}).Real(), -1);
    EXPECT_TRUE(Logged("steam_send_screenshot: failed to find file missing.png"));

    // Looks at the next request id without taking it. The builtin must answer this very id, put it
    // in its event and leave the counter one higher.
    const int before = AsyncRequestNextId();
    const double id = CallNamed("steam_get_user_persona_name", {HeldValue(MakeInt64(42))}).Real();
    EXPECT_EQ(id, before);
    std::vector<std::string> entries;
    // Other kinds of event may have been posted as well; just those of subtype 69 are looked at.
    for (const auto& event : tarn::test::TakePostedEvents())
        if (event.subtype == 69) entries = event.entries;
    // Needed before begin() + 3 and entries[3] are used. The entries come in the alphabetical
    // order of their keys, which is why steamid is the last.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + 3),
              (std::vector<std::string>{"event_type=user_persona_name", "id=" + std::to_string(before),
                                        "persona_name=Friend"}));
    EXPECT_EQ(entries[3].rfind("steamid=", 0), 0u) << "a 64-bit integer";
    EXPECT_EQ(AsyncRequestNextId(), before + 1);

    // An app id with its top bit set shows a wrong sign at once: read as a signed number it would
    // be -2147483647.
    fake.appId = 0x80000001u;
    EXPECT_EQ(Real("steam_get_app_id"), 2147483649.0);
    // The account id is the low 32 bits of the user id, here 22202.
    EXPECT_EQ(Real("steam_get_user_account_id"), static_cast<double>(static_cast<uint32_t>(fake.userId)));
    // Compared as a 64-bit integer because a real cannot hold this id: above 2 to the 56th,
    // doubles lie 16 apart, and 76561197960287930 would become 76561197960287936.
    EXPECT_EQ(CallNamed("steam_get_user_steam_id", {})->i64, static_cast<int64_t>(fake.userId));
    EXPECT_EQ(CallNamed("steam_get_persona_name", {}).Text(), "Player");
    fake.nullTexts = true;
    EXPECT_EQ(CallNamed("steam_get_persona_name", {}).Text(), "") << "a null text reads as empty";
}

TEST_F(SteamStats, CloudFilesWriteReadAndCopyUpLocalFiles) {
    EXPECT_EQ(CallNamed("steam_file_write", {"save.txt", "hello", 5}).Real(), 1);
    EXPECT_EQ(CallNamed("steam_file_read", {"save.txt"}).Text(), "hello");
    EXPECT_NE(std::find(fake.log.begin(), fake.log.end(), "SetSyncPlatforms save.txt -1"), fake.log.end());
    EXPECT_EQ(CallNamed("steam_file_write", {"long.txt", "abc", 99}).Real(), 1);
    EXPECT_EQ(fake.files["long.txt"], "abc") << "a length past the text writes the text's bytes only";
    // A negative length is refused outright, without leaving an empty file behind, whereas one
    // that is too long is cut to the text.
    EXPECT_EQ(CallNamed("steam_file_write", {"neg.txt", "abc", -1}).Real(), 0);
    EXPECT_EQ(fake.files.count("neg.txt"), 0u);
    // The length is given explicitly, since a string built from the literal alone would end at the
    // zero byte and have nothing to cut.
    fake.files["zero.txt"] = std::string("ab\0cd", 5);
    EXPECT_EQ(CallNamed("steam_file_read", {"zero.txt"}).Text(), "ab") << "cut at a zero byte";
    EXPECT_EQ(CallNamed("steam_file_read", {"none.txt"}).Text(), "");
    EXPECT_TRUE(Logged("File read failed: file does not exist"));
    EXPECT_EQ(Real("steam_get_quota_free"), 600);
    EXPECT_EQ(WithText("steam_file_size", "save.txt"), 5);

    // The save area is looked at before the program folder.
    const tarn::test::GameFolders folders;
    // The same local name is uploaded three ways: present in the program folder alone, then in
    // both folders, where the save area wins, and last a name found in neither.
    folders.program.Write("local.txt", "from the program folder");
    EXPECT_EQ(CallNamed("steam_file_write_file", {"up.txt", "local.txt"}).Real(), 1);
    EXPECT_EQ(fake.files["up.txt"], "from the program folder");
    folders.save.Write("local.txt", "from the save folder");
    EXPECT_EQ(CallNamed("steam_file_write_file", {"up.txt", "local.txt"}).Real(), 1);
    EXPECT_EQ(fake.files["up.txt"], "from the save folder");
    EXPECT_EQ(CallNamed("steam_file_write_file", {"up.txt", "nowhere.txt"}).Real(), 0);
    EXPECT_TRUE(Logged("Failed to find local file nowhere.txt"));
}

TEST_F(SteamStats, APublishSharesItsFilesThenPublishesOnce) {
    // The file has to be in the cloud already. This refusal sends no asynchronous call, so the
    // handles below still start at 100.
    EXPECT_EQ(CallNamed("steam_publish_workshop_file", {"item.dat", "", "Title", "Text"}).Real(), 0);
    EXPECT_TRUE(Logged("Write file \"item.dat\" to remote storage first"));
    fake.files["item.dat"] = "data";
    fake.files["preview.png"] = "png";
    EXPECT_EQ(CallNamed("steam_publish_workshop_file", {"item.dat", "", "Title", "Text"}).Real(), 1);
    EXPECT_EQ(std::count_if(fake.log.begin(), fake.log.end(), [](const std::string& l) { return l.rfind("FileShare", 0) == 0; }),
              1) << "an empty preview shares one file";
    // One publish runs at a time: the share sent above has not been answered yet, so a second
    // request is turned down.
    EXPECT_EQ(CallNamed("steam_publish_workshop_file", {"item.dat", "", "Title", "Text"}).Real(), 0);
    EXPECT_TRUE(Logged("Workshop publish already in progress..."));
    // Call 100 is the file share. Its success makes the glue send the publish within the same
    // tick, and that takes the handle 101.
    fake.Answer(100, FileShareResultRecord{1});
    Steam_Tick();
    EXPECT_EQ(fake.log.back().rfind("RegisterCallResult 101", 0), 0u);
    // The two spaces after item.dat surround the empty preview name.
    EXPECT_NE(std::find(fake.log.begin(), fake.log.end(), "PublishWorkshopFile item.dat  480 Title 0 0 101"), fake.log.end());
    fake.Answer(101, PublishFileResultRecord{1, 9});
    Steam_Tick();
    EXPECT_TRUE(Logged("workshop publish success"));

    // A failed preview share ends the publish without publishing.
    fake.log.clear();
    EXPECT_EQ(CallNamed("steam_publish_workshop_file", {"item.dat", "preview.png", "T", "D"}).Real(), 1);
    // Two shares are in flight, 102 for the file and 103 for the preview. The file's share
    // succeeds and the preview's fails in the same tick, so the success alone must not start the
    // publish.
    fake.Answer(102, FileShareResultRecord{1});
    fake.Answer(103, FileShareResultRecord{1}, true);
    Steam_Tick();
    EXPECT_TRUE(Logged("File share failed: IO Failure"));
    EXPECT_EQ(std::count_if(fake.log.begin(), fake.log.end(),
                            [](const std::string& l) { return l.rfind("PublishWorkshopFile", 0) == 0; }),
              0);
    EXPECT_EQ(CallNamed("steam_publish_workshop_file", {"item.dat", "", "T", "D"}).Real(), 1) << "idle again";

    EXPECT_EQ(WithText("steam_file_share", "item.dat"), 1);
    // The publish above has taken a handle too, so the share's own is read back from the counter.
    // nextCall is the handle to be given next, and one less is the latest given out.
    fake.Answer(fake.nextCall - 1, FileShareResultRecord{1}, true);
    Steam_Tick();
    // The blank before the colon sets this text apart from the publish's "File share failed: IO
    // Failure", which is already in the same log.
    EXPECT_TRUE(Logged("File share failed : IO Failure")) << "the share builtin's own text";
}

// Leaderboards: finds answered by hand, uploads and downloads by their call handles (100 onwards).
class SteamBoards : public SteamStats {
protected:
    // Right only while the call meant is the latest one sent. An upload or download that joins a
    // find already under way sends nothing, so the find remains the last call.
    SteamAPICall LastCall() const { return fake.nextCall - 1; }
    // Picks the lines that start with the prefix, in sending order. The callers end it with a
    // space so that "Find " does not match "FindOrCreate".
    std::vector<std::string> Sent(const char* prefix) const {
        std::vector<std::string> sent;
        for (const std::string& line : fake.log)
            if (line.rfind(prefix, 0) == 0) sent.push_back(line);
        return sent;
    }
    // The entries of the events of subtype 69 posted so far, one "key=value" list per event.
    static std::vector<std::vector<std::string>> Events() {
        // Taking the events empties the list, so each call returns just what was posted since the
        // one before.
        std::vector<std::vector<std::string>> events;
        for (const auto& event : tarn::test::TakePostedEvents())
            if (event.subtype == 69) events.push_back(event.entries);
        return events;
    }
    // A buffer of that many bytes 1, 2, 3, ... with its position at the end.
    static int Buffer(int bytes) {
        const int index = Buffer_Create(bytes, 0, 1);
        IBuffer* buffer = Buffer_Get(index);
        for (int i = 0; i < bytes; ++i)
            buffer->Data()[i] = static_cast<uint8_t>(i + 1);
        // The upload sends the bytes before the position; left at 0, the buffer would contribute
        // none.
        buffer->Seek(0, bytes);
        return index;
    }
};

TEST_F(SteamBoards, UploadsWaitForTheFindAndGoNewestFirst) {
    fake.boards["Board"] = 7;
    // The answers 1 and 2 are post ids, a count separate from the call handles, and they come back
    // in the events as post_id.
    EXPECT_EQ(CallNamed("steam_upload_score", {"Board", 10}).Real(), 1);
    EXPECT_EQ(CallNamed("steam_upload_score_ext", {"Board", 20, 1}).Real(), 2);
    EXPECT_EQ(Sent("Find "), std::vector<std::string>{"Find Board 100"}) << "one find for both";
    // Gives the board's handle and the found flag. Both waiting uploads go out in this tick, the
    // later first: post 2 gets call 101 and post 1 gets call 102.
    fake.Answer(100, LeaderboardFindResultRecord{7, 1});
    Steam_Tick();
    EXPECT_EQ(Sent("Upload "), (std::vector<std::string>{"Upload 7 2 20 101", "Upload 7 1 10 102"}))
        << "the later first, the forced one with method 2";
    EXPECT_TRUE(Logged("Sending queued LB post: Board, 20 "));
    // Call 101 belongs to the second post, so the event must name post_id 2 and score 20. Call 102
    // stays unanswered and posts nothing.
    fake.Answer(101, LeaderboardScoreUploadedRecord{1, 7, 20, 1});
    Steam_Tick();
    EXPECT_EQ(Events(), (std::vector<std::vector<std::string>>{
                            {"event_type=leaderboard_upload", "lb_name=Board", "post_id=2", "score=20", "success=1",
                             "updated=1"}}));
    EXPECT_EQ(CallNamed("steam_upload_score", {"Board", 30}).Real(), 3);
    EXPECT_EQ(Sent("Upload ").back(), "Upload 7 1 30 103") << "a found board is used at once";
}

TEST_F(SteamBoards, BufferDetailsAreWordsOfTheBytesUpToThePosition) {
    fake.boards["B"] = 3;
    // This upload is here to get the board found, so that the later ones are sent at once. It uses
    // the calls 100 and 101, which makes the large buffer's upload 102 and the small one's 103.
    CallNamed("steam_upload_score", {"B", 0});
    fake.Answer(100, LeaderboardFindResultRecord{3, 1});
    Steam_Tick();
    const int large = Buffer(300), small = Buffer(5);
    CallNamed("steam_upload_score_buffer", {"B", 1, large});
    EXPECT_TRUE(Logged("steam_upload_score_buffer: requested upload of 300 bytes was truncated to max of 256 bytes"));
    const std::string sent = Sent("Upload ").back();
    // A line without details has four spaces, as in "Upload 3 1 1 102", and each word adds one.
    // The 256 bytes kept from 300 make 64 words.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), ' '), 4 + 64) << sent;
    CallNamed("steam_upload_score_buffer", {"B", 2, small});
    // Words are read with the low byte first: the bytes 1, 2, 3, 4 give 0x04030201, and the fifth
    // byte with three zero bytes after it gives 5.
    EXPECT_EQ(Sent("Upload ").back(), "Upload 3 1 2 " + std::to_string(0x04030201) + " 5 103")
        << "two words, the second padded with zero bytes";
    CallNamed("steam_upload_score_buffer", {"B", 3, 99});
    EXPECT_TRUE(Logged("buffer index 99 does not exist - no data will be uploaded"));
    // Freed by hand: the fixture's end does not touch the buffers.
    Buffer_Free(large);
    Buffer_Free(small);
}

TEST_F(SteamBoards, DownloadsReportTheirEntriesText) {
    fake.boards["Board"] = 7;
    // The name holds a quote and a backslash, the two characters that must be escaped in the
    // entries text.
    fake.personaNames[1] = "A\"b\\c";
    fake.personaNames[2] = "Z";
    // The fields are user, rank, score and details. The first entry has no details and must come
    // out without a "data" key; the second has the words 1 and 2.
    fake.boardEntries = {{1, 1, 5, {}}, {2, 2, 3, {1, 2}}};
    const double id = CallNamed("steam_download_scores", {"Board", 1, 10}).Real();
    fake.Answer(100, LeaderboardFindResultRecord{7, 1});
    Steam_Tick();
    EXPECT_EQ(Sent("Download "), std::vector<std::string>{"Download 7 0 1 10 101"});
    fake.Answer(101, LeaderboardScoresDownloadedRecord{7, 55, 2});
    Steam_Tick();
    // The details are the words' bytes, low byte first, in base64: 1 and 2 are the eight bytes 01
    // 00 00 00 02 00 00 00, which give AQAAAAIAAAA=.
    const std::string text = "{\n\"entries\": [\n{ \"name\":\"A\\\"b\\\\c\" , \"score\":5 , \"rank\":1 },\n"
                             "{ \"name\":\"Z\" , \"score\":3 , \"rank\":2, \"data\":\"AQAAAAIAAAA=\" }\n]}";
    EXPECT_EQ(Events(), (std::vector<std::vector<std::string>>{
                            {"entries=" + text, "event_type=leaderboard_download",
                             "id=" + std::to_string(static_cast<int>(id)), "lb_name=Board", "num_entries=2",
                             "status=0"}}));

    // 250 entries report 100; 70 details report 64 words.
    fake.boardEntries.assign(250, {2, 1, 1, {}});
    // Details on the first entry alone, so that the search below meets their text first. Uncut, 70
    // words would be 280 bytes and 376 characters.
    fake.boardEntries[0].details.assign(70, 1);
    CallNamed("steam_download_scores_around_user", {"Board", -5, 5});
    // The board is known by now, so the download is sent without a find and is itself the last
    // call.
    fake.Answer(LastCall(), LeaderboardScoresDownloadedRecord{7, 56, 250});
    Steam_Tick();
    const std::vector<std::vector<std::string>> events = Events();
    ASSERT_EQ(events.size(), 1u);
    // Index 4 rests on the alphabetical order of the keys: entries, event_type, id, lb_name,
    // num_entries, status.
    EXPECT_EQ(events[0][4], "num_entries=100");
    const std::string first = events[0][0].substr(0, events[0][0].find("},"));
    // 8 is the length of the searched text "data":" with its three quotes, so what remains begins
    // at the first base64 character.
    const std::string data = first.substr(first.find("\"data\":\"") + 8);
    EXPECT_EQ(data.find('"'), 344u) << "64 words: 256 bytes, 344 characters of base64";
}

TEST_F(SteamBoards, CreatesFailuresAndTheLoggedOffUser) {
    EXPECT_EQ(CallNamed("steam_create_leaderboard", {"New", 2, 1}).Real(), 1);
    // Asking again for a name whose find is still open answers 1 as well but sends no second call.
    EXPECT_EQ(CallNamed("steam_create_leaderboard", {"New", 2, 1}).Real(), 1);
    EXPECT_EQ(Sent("FindOrCreate "), std::vector<std::string>{"FindOrCreate New 2 1 100"});

    // The download and the upload wait for the same find, which is why LastCall below still names
    // it after both requests.
    const double id = CallNamed("steam_download_friends_scores", {"Gone"}).Real();
    CallNamed("steam_upload_score", {"Gone", 4});
    fake.Answer(LastCall(), LeaderboardFindResultRecord{0, 0});
    Steam_Tick();
    EXPECT_TRUE(Logged("Failed to find leaderboard \"Gone\""));
    EXPECT_TRUE(Sent("Upload ").empty()) << "the queued upload ends without an event";
    // Unlike the upload, the failed download does post an event, with the status -1 and no
    // entries, so a script waiting for its id gets an answer.
    EXPECT_EQ(Events(), (std::vector<std::vector<std::string>>{
                            {"entries=0", "event_type=leaderboard_download", "id=" + std::to_string(static_cast<int>(id)),
                             "lb_name=0", "num_entries=0", "status=-1"}}));

    // An I/O failure of a find is sent again from the next tick.
    CallNamed("steam_upload_score", {"Flaky", 1});
    // The record is the same as for a board that was not found; the failure flag alone decides
    // that the find is repeated rather than given up.
    fake.Answer(LastCall(), LeaderboardFindResultRecord{0, 0}, true);
    Steam_Tick();
    EXPECT_TRUE(Logged("IO Error finding leaderboard \"Flaky\" - retrying"));
    EXPECT_EQ(Sent("Find Flaky").size(), 2u);

    // With the user logged off the refusals differ by builtin: creating answers 0, uploading and
    // downloading answer -1, and each logs its own text.
    fake.loggedOn = false;
    EXPECT_EQ(CallNamed("steam_create_leaderboard", {"X", 0, 0}).Real(), 0);
    EXPECT_TRUE(Logged("Create leaderboard failed: must be logged on"));
    EXPECT_EQ(CallNamed("steam_upload_score", {"X", 1}).Real(), -1);
    EXPECT_TRUE(Logged("Upload score failed: must be logged on"));
    EXPECT_EQ(CallNamed("steam_download_scores", {"X", 0, 1}).Real(), -1);
    EXPECT_TRUE(Logged("Download scores failed: must be logged on"));
}

// Calls each builtin of the table against a library that lacks most interfaces, then against one
// that also fails its calls. The answers are not compared; the point is that a null interface or a
// failed call is not followed into a crash.
TEST_F(Steam, AnOldLibraryAndAFailingOneSurviveEveryBuiltin) {
    for (const bool failing : {false, true}) {
        FakeSteamControl& fake = Fake("complete");
        // Interfaces 0 to 4 are handed out and the sixth request, for the user stats, gets null.
        // Both settings have to stand before Start, which fetches the interfaces.
        fake.interfaces = 5; // null from the user-stats interface on
        fake.failing = failing;
        Start(480, "complete");
        ASSERT_EQ(Real("steam_initialised"), 1) << "a failing library starts with no interfaces at all";
        for (const OffRow& row : kRows) {
            std::vector<HeldValue> arguments(static_cast<size_t>(row.count), HeldValue(0));
            CallNamed(row.name, arguments);
        }
        // The stats are reported as received although there is no interface to read them with, and
        // the ticks that follow give pending work and retries a chance to run.
        fake.Queue(kUserStatsReceived, UserStatsReceivedRecord{480, 1});
        for (int tick = 0; tick < 100; ++tick)
            Steam_Tick();
        EXPECT_EQ(WithText("steam_set_achievement", "ACH"), 0) << "no user-stats interface";
        // Unlike a failed start, a successful one can be followed by another in the same process.
        // The next round needs the glue shut down and the builtin table empty before Start
        // registers again.
        Steam_Shutdown();
        Function_Free();
        if (failing) break;
    }
}

} // namespace
