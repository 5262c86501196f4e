// The device services: their registry and constants, the neutral stubs, the achievement queue with
// its cache file over a fake back end, the cloud builtins and their completion, the pause event
// from a real focus loss, and script callbacks posted from other threads.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Builder/GameDataBuilder.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Function/Tarn_Backend.h"
#include "Files/Function/Tarn_Functions.h"
#include "Files/Function/Tarn_FunctionsAchievements.h"
#include "Files/Graphics_API/Graphics_Settings.h"
#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Run/Run_Step.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Files/Variable/Variable_Main.h"
#include "Shim/Win32/Win32Messages.h"
#include "Win32/PumpMessages.h"
#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"
#include "support/GameFolders.h"
#include "support/ScriptedInput.h"

namespace {
using tarn::test::CallBuiltinByName;
using tarn::test::CallNamed;
using tarn::test::EventGame;
using tarn::test::GameFolders;
using tarn::test::HeldValue;

// Lives in the save folder. Registering the device services reads it into the queue, so a test
// that needs certain entries writes it before calling Register.
const std::string kCacheFile = "playerachievementcache.dat";

// Builds one cache record: four bytes of kind, the id with its closing zero, four bytes of value,
// all in the machine's byte order. Record(1, "first", 7) is 4 + 6 + 4 = 14 bytes, and an empty id
// still has its zero, giving 9.
std::string Record(int32_t kind, const std::string& id, uint32_t value) {
    std::string bytes(reinterpret_cast<const char*>(&kind), 4);
    bytes += id;
    bytes += '\0';
    bytes.append(reinterpret_cast<const char*>(&value), 4);
    return bytes;
}

// Copies the bits as they are. A numeric conversion would turn 1.5 into 1, while the cache keeps a
// float's pattern in the same four bytes as an integer.
uint32_t FloatBits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// What the fake back end was handed.
struct Posted {
    int32_t kind;
    std::string id;
    // A double holds each int32_t and each float exactly, so one field serves both post
    // operations; asFloat tells which of them was called.
    double value;
    bool asFloat;
};
// At file scope because the back end's lambdas capture nothing and have no other way to hand over
// what they saw. The fixture's constructor empties it for each test.
std::vector<Posted> g_posted;

// Gives each test a game with one script, empty builtin tables and a back end with no operations.
// Registration is left to the test, because it reads the cache file and the back end as they are
// at that moment.
class DeviceServices : public ::testing::Test {
protected:
    DeviceServices() {
        g_posted.clear();
        // A back end without operations means the achievement service is not available; tests that
        // need it install the fake one before Register.
        Device_Backend() = DeviceBackend{};
        Function_Free();
        Variable_BuiltIn_Init();
        // The code is bound to this fixture object, so a run of the script ends up in OnCallback.
        // It is the game's only script and has index 0, the number the callback tests post.
        const int script = game.Code("tsl_Script_scrCallback", [this](CInstance*, CInstance*, ScriptValue&,
                                                                      int, ScriptValue**) { OnCallback(); });
        game.Load(
            GameDataBuilder().Header({}).Scripts({ScriptDef{.name = "scrCallback", .code = script}}).Build());
        Script_Prepare();
    }
    ~DeviceServices() override {
        // Shutdown writes the queue to its cache file, so it comes before the reset that empties
        // the queue.
        DeviceServices_Shutdown();
        AchievementQueue_Reset();
        Device_Backend() = DeviceBackend{};
        // The callback queue and the map filled by a cloud completion are script data structures
        // and are released here.
        DS_FreeAll();
        Function_Free();
        Variable_BuiltIn_Free();
    }
    // Empties the table first, so ids start from the beginning and a test may register more than
    // once. The order of the three calls fixes the ids that the order test checks. The cache file
    // is loaded here and added to what the queue already holds, which is why tests reset the queue
    // before registering again.
    void Register() {
        Function_Free();
        InitDeviceServiceFunctions();
        InitWin8Functions();
        InitPushFunctions();
    }
    // The fake back end: achievements available, both post operations recorded.
    static void InstallAvailableBackend() {
        // Must be in place before Register, as both tests that use it do. The post operations only
        // record; the test itself plays the service's answer through AchievementQueue_Report.
        Device_Backend().startAchievements = [] { return true; };
        Device_Backend().postQueuedInteger = [](int32_t kind, const char* id, int32_t value) {
            g_posted.push_back({kind, id, static_cast<double>(value), false});
        };
        Device_Backend().postQueuedFloat = [](int32_t kind, const char* id, float value) {
            g_posted.push_back({kind, id, value, true});
        };
    }
    // A missing file reads as "(none)", which keeps it apart from a file that exists but is empty.
    std::string CacheBytes() const {
        return GameFolders::Read((folders.save.Path() / kCacheFile).string()).value_or("(none)");
    }
    // Notes the script's arguments as one text, such as "42,7", and an empty text for a call
    // without arguments. The test's own hook runs last, so the call is on record even when the
    // hook raises an error.
    void OnCallback() {
        std::string seen;
        for (int i = 0; i < VMArgCount(); ++i)
            seen += (i ? "," : "") + tarn::test::Describe(*VMArgs()[i]);
        callbacks.push_back(seen);
        if (onCallback) onCallback();
    }

    GameFolders folders;
    EventGame game;
    tarn::test::ErrorCapture errors;
    std::vector<std::string> callbacks;
    std::function<void()> onCallback;
};

TEST_F(DeviceServices, TheConstantsComeInOrderWithOsPspOnTheFirstStart) {
    Code_Constant_Free();
    Code_Constant_Init();
    // The count without the device constants; subtracting it below leaves just those that
    // InitDeviceServiceConstants adds. The table is emptied before the second start so that both
    // counts begin from nothing.
    const int builtins = Code_Constant_Count();
    Code_Constant_Free();
    Code_Constant_Init(InitDeviceServiceConstants);
    const ScriptValue* psp = Code_Constant_Find("os_psp");
    ASSERT_NE(psp, nullptr);
    EXPECT_EQ(psp->real, 2);
    EXPECT_EQ(Code_Constant_Find("os_llvm_winphone")->real, 65543);
    EXPECT_EQ(Code_Constant_Find("device_tablet")->real, 2);
    EXPECT_EQ(Code_Constant_Find("fb_login_forcing_safari")->real, 5);
    EXPECT_EQ(Code_Constant_Count() - builtins, 93);
    Code_Constant_Free();
}

TEST_F(DeviceServices, TheFamiliesRegisterInOrderWithAliasesFirstAndTheConsoleNamesLast) {
    Register();
    // An argument count of -1 stands for a variable number, as in winphone_tile_cycle_images; such
    // a builtin has to check the count itself.
    struct Row {
        const char* name;
        int arguments;
        int flag;
    };
    const Row rows[] = {
        {"Tarn_LoginAchievements", 0, 0},
        {"achievement_post", 2, 0},
        {"cloud_file_save", 2, 1},
        {"cloud_synchronise", 0, 1},
        {"Tarn_EnableAds", 5, 0},
        {"Tarn_DisableAds", 0, 0},
        {"ads_move", 3, 0},
        {"facebook_post_message", 7, 0},
        {"os_is_paused", 0, 0},
        {"winphone_tile_cycle_images", -1, 0},
        {"ps4_share_screenshot_enable", 1, 1},
        {"xboxone_fire_event", -1, 1},
        {"video_set_volume", 1, 1},
        {"win8_livetile_notification_end", 0, 0},
        {"push_local_notification", 4, 0},
        {"tsl_release_mode", 1, 1},
        {"application_surface_is_enabled", 0, 1},
        {"application_get_position", 0, 0},
        {"analytics_event_ext", -1, 0},
        {"display_set_gui_maximise", 2, 0},
        {"tng_player_run", 4, 0},
    };
    for (const Row& row : rows) {
        int id = -1;
        ASSERT_TRUE(Function_Find(row.name, &id)) << row.name;
        EXPECT_EQ(Function_Get(id)->argumentCount, row.arguments) << row.name;
        EXPECT_EQ(Function_Get(id)->flag, row.flag) << row.name;
    }
    // The first row of each family, in the families' order.
    int previous = -1;
    // Ids are handed out in order of registration, so each family's first name must have a higher
    // id than the one before. Moving a family, or registering it twice, shows up here.
    for (const char* first :
         {"Tarn_AddVirtualKey", "Tarn_LoginAchievements", "cloud_file_save", "Tarn_OpenURL", "Tarn_EnableAds",
          "Tarn_GetTimer", "Tarn_OF_AddLeaderboard", "Tarn_MouseCheckButton", "facebook_init",
          "Tarn_OSPauseEvent", "base64_encode", "os_is_network_connected", "analytics_event",
          "winphone_tile_title", "tsl_release_mode", "tng_player_run", "Tarn_GetSessionKey",
          "ps4_share_screenshot_enable"}) {
        int id = -1;
        ASSERT_TRUE(Function_Find(first, &id)) << first;
        EXPECT_GT(id, previous) << first;
        previous = id;
    }
    int alias = -1, plain = -1, console = -1;
    Function_Find("Tarn_PostAchievement", &alias);
    Function_Find("achievement_post", &plain);
    Function_Find("ps4_share_screenshot_enable", &console);
    EXPECT_LT(alias, plain);
    // The console names are one run of 183 entries, offsets 0 to 182 from the first, and offset
    // 183 already belongs to the next group. Adding a name to the run means changing each of the
    // numbers below.
    EXPECT_STREQ(Function_Get(console + 182)->name, "video_set_volume");
    EXPECT_STREQ(Function_Get(console + 183)->name, "$PRINT")
        << "the console names end the families; the script-object runtime's 26 builtins end the registrar";
    EXPECT_STREQ(Function_Get(console + 183 + 26)->name, "win8_livetile_tile_notification");
    for (int i = console; i < console + 183; ++i)
        EXPECT_EQ(Function_Get(i)->flag, 1) << Function_Get(i)->name;
    // What follows the 26 script-object entries is what Register adds after the device services:
    // 33 entries beginning with the win8 family, and 4 for push.
    EXPECT_EQ(Function_Count() - (console + 183 + 26), 33 + 4);
}

TEST_F(DeviceServices, TheStubsAnswerTheirNeutralValues) {
    Register();
    tarn::test::CapturedConsoles consoles;
    EXPECT_EQ(CallBuiltinByName("facebook_status"), "IDLE");
    EXPECT_EQ(CallBuiltinByName("facebook_user_id"), "");
    EXPECT_EQ(CallBuiltinByName("xboxlive_get_user_count"), "-1");
    EXPECT_EQ(CallBuiltinByName("video_open", {"a.mp4"}), "-1");
    // The third argument is the slot. 4 is still accepted and 5 is refused with an error, so the
    // empty message is checked between the two calls.
    EXPECT_EQ(CallBuiltinByName("ads_move", {1.0, 2.0, 4.0}), "undefined");
    EXPECT_EQ(errors.LastMessage(), "");
    CallBuiltinByName("ads_move", {1.0, 2.0, 5.0});
    EXPECT_EQ(errors.LastMessage(), "Illegal advertising slot number");
    EXPECT_EQ(CallBuiltinByName("Tarn_DisableAds"), "undefined") << "no slot passed: nothing read";
    // A number where the title should be is reported as a wrong argument, while the text in the
    // next call is accepted; both return 0.
    EXPECT_EQ(CallBuiltinByName("winphone_tile_title", {5.0}), "0");
    EXPECT_EQ(CallBuiltinByName("winphone_tile_title", {"t"}), "0");
    EXPECT_EQ(CallBuiltinByName("winphone_tile_count", {1.0}), "undefined");
    EXPECT_EQ(CallBuiltinByName("push_local_notification", {1.0, 2.0, "t", "m"}), "0");
    EXPECT_EQ(CallBuiltinByName("push_get_first_local_notification", {1.0}), "-1");
    EXPECT_EQ(CallBuiltinByName("win8_search_disable"), "0");
    EXPECT_EQ(CallBuiltinByName("os_lock_orientation", {0.0}), "0");
    EXPECT_EQ(CallBuiltinByName("extension_stubfunc_string"), "");
    // The whole list is compared, so a stub that starts to print, stops printing or prints twice
    // fails here. The ads, video and orientation calls leave no line in it.
    EXPECT_EQ(consoles.error.Lines(),
              (std::vector<std::string>{"incorrect arguments to winphone_tile_title( title )\n",
                                        "Windows Phone functionality not supported on this platform\n",
                                        "Windows Phone functionality not supported on this platform\n",
                                        "Push notification functionality not supported on this platform\n",
                                        "Windows8 functionality not supported\n"}));
    // The table accepts any number of arguments for this name, so the limit is the builtin's own;
    // ten are too many, and it answers 0 with an error.
    std::vector<HeldValue> ten(10, HeldValue("image.png"));
    EXPECT_EQ(CallNamed("winphone_tile_cycle_images", ten).Real(), 0);
    EXPECT_EQ(errors.LastMessage(), "Illegal argument count");
}

TEST_F(DeviceServices, TheOsVariablesReadTheirValuesAndRefuseAssignment) {
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, double>>{{"os_type", 0}, {"os_browser", -1}, {"os_device", -1}}) {
        const int id = Variable_BuiltIn_Find(name);
        // Find answers with a variable id, not a table index; these ids begin at
        // FirstGlobalVariableId, so anything lower would not be a built-in variable.
        ASSERT_GE(id, FirstGlobalVariableId()) << name;
        ScriptValue read = MakeUndefined();
        EXPECT_TRUE(Variable_GetValue(nullptr, id, kNoIndex, &read));
        EXPECT_EQ(read.real, value) << name;
        ScriptValue written = MakeReal(5);
        // The assignment is refused through the return value.
        EXPECT_FALSE(Variable_SetValue(nullptr, id, kNoIndex, &written)) << name;
    }
    EXPECT_FALSE(Variable_BuiltIn_Get(Variable_BuiltIn_Find("browser_width"))->settable);
}

TEST_F(DeviceServices, PostBuiltinsCheckTheirArgumentsAndDoNothingWithoutTheService) {
    Register();
    EXPECT_EQ(CallBuiltinByName("achievement_available"), "0");
    // The first argument must be a text. Both refusals return 0, so only the message tells a wrong
    // type from a wrong count.
    EXPECT_EQ(CallNamed("achievement_post", {5, "a"}).Real(), 0);
    EXPECT_EQ(errors.LastMessage(), "Illegal argument type");
    EXPECT_EQ(CallNamed("achievement_post", {"a"}).Real(), 0);
    EXPECT_EQ(errors.LastMessage(), "Illegal argument count");
    tarn::test::CapturedConsoles consoles;
    EXPECT_EQ(CallBuiltinByName("achievement_event", {"x"}), "0");
    EXPECT_TRUE(consoles.output.Contains("Calling F_Tarn_AchievementEvent\n"));
    // With no service the ticks must not create a cache file either.
    for (int i = 0; i < 3; ++i)
        AchievementQueueTick();
    EXPECT_EQ(CacheBytes(), "(none)") << "the tick leaves everything alone";
}

TEST_F(DeviceServices, TheCacheLoadsInFileOrderAndIsWrittenBackByteForByte) {
    // Three records of 14, 15 and 9 bytes. The last has an empty id, which must not be taken for
    // the end of the file.
    const std::string cache = Record(1, "first", 7) + Record(2, "second", FloatBits(1.5f)) + Record(3, "", 9);
    folders.save.Write(kCacheFile, cache);
    Register();
    EXPECT_EQ(AchievementQueue_Count(), 3);
    // The file is removed after loading, so what is read below can only have been written by the
    // shutdown.
    std::filesystem::remove(folders.save.Path() / kCacheFile);
    DeviceServices_Shutdown();
    EXPECT_EQ(CacheBytes(), cache);
}

TEST_F(DeviceServices, ACacheRecordCutShortEndsTheLoad) {
    const std::string whole = Record(1, "kept", 1);
    // The second text gives its length of 9 because it contains zeros: four bytes of kind, "ab"
    // and its zero, and then only two of the value's four bytes.
    for (const std::string& cut :
         {whole + "\x02\0\0\0no-zero", whole + std::string("\x02\0\0\0ab\0\x01", 9)}) {
        // Without this the record kept from the first pass would still be in the queue and the
        // count would be 2.
        AchievementQueue_Reset();
        folders.save.Write(kCacheFile, cut);
        Register();
        EXPECT_EQ(AchievementQueue_Count(), 1);
        // No shutdown has run yet, so it is the load that writes the file back without the broken
        // end.
        EXPECT_EQ(CacheBytes(), whole) << "only the whole record stays";
    }
    AchievementQueue_Reset();
    // Two bytes do not even make up a kind. Nothing is loaded, and unlike a queue that has been
    // emptied, this one leaves its file untouched.
    folders.save.Write(kCacheFile, std::string("\x01\0", 2));
    Register();
    EXPECT_EQ(AchievementQueue_Count(), 0);
    DeviceServices_Shutdown();
    EXPECT_EQ(CacheBytes(), std::string("\x01\0", 2)) << "a queue that never held an entry leaves the file";
}

TEST_F(DeviceServices, TheQueueFeedsTheBackEndAndPausesAfterAFailure) {
    InstallAvailableBackend();
    // -5 is stored as its unsigned bit pattern and must come back as -5. Kind 1 goes to the
    // integer operation and kind 2 to the float one; 7 is a kind the queue does not know.
    folders.save.Write(kCacheFile, Record(1, "int", static_cast<uint32_t>(-5)) +
                                       Record(2, "float", FloatBits(2.5f)) + Record(7, "odd", 0) +
                                       Record(3, "last", FloatBits(-1.0f)));
    Register();
    EXPECT_EQ(CallBuiltinByName("achievement_available"), "1");
    AchievementQueueTick();
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].value, -5);
    EXPECT_FALSE(g_posted[0].asFloat);
    // Plays the back end's answer for the entry just posted. The tick that follows acts on it.
    AchievementQueue_Report(true);
    AchievementQueueTick(); // dropped
    EXPECT_EQ(AchievementQueue_Count(), 3);
    // The file now begins with the kind of the new head, 2, with its low byte first.
    EXPECT_EQ(CacheBytes().substr(0, 4), std::string("\x02\0\0\0", 4)) << "rewritten without it";
    AchievementQueueTick();
    ASSERT_EQ(g_posted.size(), 2u);
    EXPECT_EQ(g_posted[1].value, 2.5);
    EXPECT_TRUE(g_posted[1].asFloat);
    // A failed entry is kept: it moves behind "odd" and "last", so the count stays at 3 and the
    // unknown kind comes to the head.
    AchievementQueue_Report(false);
    AchievementQueueTick(); // to the tail, pausing
    EXPECT_EQ(AchievementQueue_State(), 4);
    // State 4 is the pause. It lasts through 600 ticks, and the next one only returns to state 0
    // without posting.
    for (int tick = 0; tick < 600; ++tick)
        AchievementQueueTick();
    EXPECT_EQ(AchievementQueue_State(), 4);
    AchievementQueueTick();
    EXPECT_EQ(AchievementQueue_State(), 0) << "state 0 again on the 601st tick";
    // The count falls from 3 to 2 and the back end is not called, so a record of an unknown kind
    // cannot block the entries behind it.
    AchievementQueueTick(); // kind 7 at the head: dropped, pausing again
    EXPECT_EQ(AchievementQueue_Count(), 2);
    EXPECT_EQ(AchievementQueue_State(), 4);
    EXPECT_EQ(g_posted.size(), 2u);
}

TEST_F(DeviceServices, TheQueueRefusesAddsPastItsLimitAndAnEmptiedQueueDeletesItsFile) {
    Register();
    // The queue takes 2,049 entries, i from 0 to 2048, and refuses the next. The assertion stops
    // at the first failure, since the counts below rest on all of them being added.
    for (int i = 0; i < 2049; ++i)
        ASSERT_TRUE(AchievementQueue_Add(1, "a", 0)) << i;
    EXPECT_FALSE(AchievementQueue_Add(1, "a", 0)) << "the 2,050th";
    EXPECT_NE(CacheBytes(), "(none)");
    // Only the queue in memory is emptied. The file written while adding stays, and the Register
    // below loads it, which shows that a full queue survives a restart.
    AchievementQueue_Reset();
    InstallAvailableBackend();
    Register();
    EXPECT_EQ(AchievementQueue_Count(), 2049);
    // Each entry takes a tick to post, a report and a tick to remove. When the last has gone, the
    // file is deleted instead of being left with old entries.
    for (int i = 0; i < 2049; ++i) {
        AchievementQueueTick();
        AchievementQueue_Report(true);
        AchievementQueueTick();
    }
    EXPECT_EQ(AchievementQueue_Count(), 0);
    EXPECT_EQ(CacheBytes(), "(none)") << "posted entries are not posted again next run";
}

TEST_F(DeviceServices, CloudBuiltinsCheckReadTheCounterAndCompleteWithFiveKeys) {
    Register();
    tarn::test::CapturedConsoles consoles;
    EXPECT_EQ(CallNamed("cloud_string_save", {1, 2}).Real(), 0);
    EXPECT_EQ(errors.LastMessage(), "Illegal argument type");
    // The builtins return the id the next request would get without using it up, so the three
    // successful or refused calls below can all be compared with this one value.
    const int32_t next = AsyncRequestNextId();
    EXPECT_EQ(CallNamed("cloud_string_save", {"a", 5}).Real(), next);
    EXPECT_EQ(AsyncRequestNextId(), next) << "read, not moved";
    // 0 means that nothing was started. The file is looked for at the call itself, so the error is
    // printed at once and does not arrive through a completion.
    EXPECT_EQ(CallNamed("cloud_file_save", {"missing.txt", "d"}).Real(), 0);
    EXPECT_TRUE(consoles.error.Contains("ERROR!!! :: Failed to open file: missing.txt\n"));
    folders.save.Write("there.txt", "contents");
    EXPECT_EQ(CallNamed("cloud_file_save", {"there.txt", "d"}).Real(), next) << consoles.error.Text();

    HTTP_REQ_CONTEXT* request = MemNew<HTTP_REQ_CONTEXT>(nullptr, 9, nullptr, nullptr, nullptr, false);
    // The result holds two texts one after the other, each with its zero: 4 + 1 + 3 + 1 = 9 bytes,
    // exactly the size the request was created with. Copying the literal's own closing zero as
    // well would run past it.
    std::memcpy(request->resultBuffer, "desc\0res\0", 9);
    request->httpStatus = 0;
    int map = -1;
    // The completion returns the event number and leaves the new map's id in map. MapValue shows
    // texts in quotes, which is how the keys below tell a text from a number.
    EXPECT_EQ(Cloud_Completion()(request, nullptr, &map), 67);
    EXPECT_EQ(tarn::test::MapValue(map, "id"), std::to_string(request->id));
    EXPECT_EQ(tarn::test::MapValue(map, "description"), "'desc'");
    EXPECT_EQ(tarn::test::MapValue(map, "resultString"), "'res'");
    EXPECT_EQ(tarn::test::MapValue(map, "status"), "0");
    EXPECT_EQ(tarn::test::MapValue(map, "errorString"), "0") << "no text: the real 0";
    AsyncRequestList_Delete(request);
}

TEST_F(DeviceServices, AFocusLossPausesForExactlyOneStep) {
    Register();
    GR_Settings() = GraphicsSettings{};
    // The window code reports a focus loss through this hook; without it the loss would not reach
    // the pause event.
    GR_Settings().registerPauseEvent = RegisterPauseEvent;
    GR_Window_State() = WindowState{};
    CreateMainWindow(64, 48);
    Win32_RecordMainThread();
    tarn::test::ScriptedInput input;
    tarn::test::CapturedConsoles consoles;
    // Two losses before one pump, so both are waiting when the step begins.
    input.Focus(0, false).Focus(0, false);
    input.Push(0);
    PumpMessages();
    // The pump only registers the pause; this step makes it visible to os_is_paused, and the next
    // step takes it back.
    DoStep();
    EXPECT_EQ(CallBuiltinByName("os_is_paused"), "1");
    EXPECT_EQ(CallBuiltinByName("Tarn_OSPauseEvent"), "1");
    DoStep();
    EXPECT_EQ(CallBuiltinByName("os_is_paused"), "0") << "two losses in one step: one paused step";
    DoStep();
    // One line for each change: the second loss registers nothing more, and the third step has
    // nothing left to undo.
    EXPECT_EQ(consoles.error.Lines(),
              (std::vector<std::string>{"Pause event has been registered for this frame\n",
                                        "Pause event has been unregistered\n"}));
    GR_Window_Destroy(GR_Window_State().window);
    // Handles what destroying the window left in the message queue, so that it does not reach the
    // next test.
    Win32_PumpMessages();
    Win32_ResetInput();
}

TEST_F(DeviceServices, CallbacksPostedFromAWorkerRunInTheStepsAsynchronousPhase) {
    std::thread worker([] {
        // The values live on the worker's stack and are gone when it ends, yet the step after the
        // join still reads 42 and 7: posting has to copy them.
        const ScriptValue values[] = {MakeReal(42), MakeReal(7)};
        DeviceServices_PostScriptCallback(0, values, 2);
    });
    worker.join();
    // Posting only queues the call; the script runs on the thread that does the step.
    EXPECT_TRUE(callbacks.empty());
    DoStep();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"42,7"}));
    // The second step finds the queue empty, so a posted call runs once.
    DoStep();
    EXPECT_EQ(callbacks.size(), 1u);
}

TEST_F(DeviceServices, TheDrainSkipsStrayValuesShowsErrorsAndRunsSelfPostsNextStep) {
    // There is no queue until the first post, and draining without one is allowed.
    EXPECT_EQ(DeviceServices_CallbackQueue(), -1);
    ProcessScriptCallbacks(); // no queue: nothing to do
    // This post creates the queue, and the drain then empties it, so the entries below start from
    // a known state.
    DeviceServices_PostScriptCallback(0, nullptr, 0);
    ProcessScriptCallbacks();
    callbacks.clear();
    // ["x", -3, 0, 1, 42]: two values passed over, then the script with 42.
    const int queue = DeviceServices_CallbackQueue();
    ASSERT_GE(queue, 0);
    // An entry is the script's index, the number of values, and the values. The drain passes over
    // "x", which is no number, and -3, which is no index, and then reads script 0 with one value,
    // 42.
    for (const HeldValue& value : {HeldValue("x"), HeldValue(-3), HeldValue(0), HeldValue(1), HeldValue(42)})
        DsQueue_Enqueue(queue, *value);
    onCallback = [] { ShowRuntimeError("callback failed", false); };
    const ScriptValue one[] = {MakeReal(7)};
    // Queued as 5, 1, 7. The game's only script is 0, so none of the three can be taken for the
    // start of a valid entry, and the following post still runs with 7.
    DeviceServices_PostScriptCallback(5, one, 1); // names no script: skipped
    DeviceServices_PostScriptCallback(0, one, 1);
    // 0, 3, 1 announces three values but only one follows. The drain must neither run the script
    // with too few nor leave the rest behind, hence the size of 0 below.
    DsQueue_Enqueue(queue, MakeReal(0)); // an entry cut short by the end: dropped
    DsQueue_Enqueue(queue, MakeReal(3));
    DsQueue_Enqueue(queue, MakeReal(1));
    ProcessScriptCallbacks();
    EXPECT_EQ(callbacks, (std::vector<std::string>{"42", "7"}));
    EXPECT_EQ(errors.LastMessage(), "callback failed") << "shown, and the drain went on";
    EXPECT_EQ(DsQueue_Size(queue), 0);

    callbacks.clear();
    // The callback posts itself again each time. If a drain also ran what was added while it was
    // working, it would never end; it has to stop at what was queued when it began.
    onCallback = [] { DeviceServices_PostScriptCallback(0, nullptr, 0); };
    DeviceServices_PostScriptCallback(0, nullptr, 0);
    ProcessScriptCallbacks();
    EXPECT_EQ(callbacks.size(), 1u) << "what a callback posts waits for the next drain";
    ProcessScriptCallbacks();
    EXPECT_EQ(callbacks.size(), 2u);
}

} // namespace
