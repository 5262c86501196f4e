// The workshop builtins against the fake library: answers with the library working and failing,
// the events of item creation, update, subscription, download, queries and item details, the item
// folders opened to the file functions, downloads kept inside the save area, and libraries without
// the UGC interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/IO/LoadSaveFOpen.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_DsList.h"
#include "SteamFixture.h"
#include "support/Containers.h"
#include "support/DsMapRead.h"
#include "support/GameFolders.h"
#include "support/PostedEvents.h"

namespace {
using tarn::test::CallNamed;
using tarn::test::Fake;
using tarn::test::HeldValue;
using tarn::test::MapEntries;
using Entries = std::vector<std::string>;

// The expected log lines spell this number out as 500, so changing the constant means changing
// those texts as well.
constexpr int64_t kHandle = 500; // the first query or update handle the fake hands out
// Tests that compare whole call lines set fake.nextCall back to this value before a send, because
// the expected lines end in a literal 100.
constexpr SteamAPICall kCall = 100; // the first call handle

// A plain number in an argument list reaches the builtin as a real. Item ids and handles go
// through here so that they arrive as 64-bit integers instead.
HeldValue Int64(int64_t value) {
    return HeldValue(MakeInt64(value));
}

// A one-row array of reals and texts.
HeldValue Array(std::initializer_list<tarn::test::BuiltinArgument> items) {
    // The texts are gathered in a pass of their own because values keeps raw pointers into them. A
    // push_back after the first c_str() could move the strings and leave those pointers dangling.
    std::vector<std::string> texts;
    std::vector<RealOrText> values;
    for (const auto& item : items)
        if (const auto* text = std::get_if<std::string>(&item)) texts.push_back(*text);
    size_t t = 0;
    // Here texts no longer grows, and t advances only on a text. {"a", 3.0, "b"} becomes {0, "a"},
    // {3, null}, {0, "b"}, where a null text marks a real.
    for (const auto& item : items) {
        if (std::holds_alternative<std::string>(item))
            values.push_back({0, texts[t++].c_str()});
        else
            values.push_back({std::get<double>(item), nullptr});
    }
    ScriptValue array = MakeUndefined();
    Array_FromRealsOrStrings(array, values.data(), static_cast<int32_t>(values.size()));
    // The local value is freed only after held has been built from it, and held is what the caller
    // gets.
    HeldValue held(array);
    FreeValue(array);
    return held;
}

// Puts the kind and the value into one text, so a single comparison catches a wrong type too: a
// real 500 gives "500", a 64-bit one "int64 500". %g keeps six significant digits, which is enough
// for the small answers compared here but would round a large real.
std::string Answer(const HeldValue& value) {
    char text[64];
    switch (value.Kind()) {
    case VALUE_REAL: std::snprintf(text, sizeof text, "%g", value.Real()); return text;
    case VALUE_INT64: return "int64 " + std::to_string(value->i64);
    case VALUE_UNDEFINED: return "undefined";
    default: return "kind " + std::to_string(value.Kind());
    }
}

// One list of "key=value" entries per event of subtype 69; a "results_list" is followed by the
// entries of the maps in it, each as "[i] key=value".
std::vector<Entries> Events() {
    // Events are taken from the queue, so a second call returns only what was posted since the
    // first. Tests rely on this to check one step at a time.
    std::vector<Entries> events;
    tarn::test::TakePostedEvents([&](const tarn::test::PostedEvent& event) {
        if (event.subtype != 69) return;
        events.push_back(event.entries);
        const double list = tarn::test::MapReal(event.map, "results_list");
        // list == list is false only for NaN, so an event whose lookup gives NaN skips the list.
        // Without the test, NaN would be cast to int, which is undefined.
        const CDS_List* results = list == list ? DS_Lists().Get(static_cast<int>(list)) : nullptr;
        // Each list element is a real that holds a map reference, and Ds_MarkedIndex turns it into
        // the index MapEntries takes. The items' entries go behind the event's own, so the event's
        // keys stay at the front, where the query test counts them.
        for (int i = 0; results && i < results->Size(); ++i)
            for (const std::string& entry : MapEntries(Ds_MarkedIndex(results->GetValue(i)->real)))
                events.back().push_back("[" + std::to_string(i) + "] " + entry);
    });
    return events;
}

// Builds a record with fixed contents; only the id, the result and the title vary. DetailEntries
// repeats the same values as text, so the two must change together. Members not set here stay
// zero, as banned=0 and tags_truncated=0 expect.
UGCDetailsRecord Details(PublishedFileId id, int32_t result, const char* title) {
    UGCDetailsRecord d{};
    d.publishedFileId = id;
    d.result = result;
    d.fileType = 0;
    d.creatorAppId = 480;
    d.consumerAppId = 480;
    std::snprintf(d.title, sizeof d.title, "%s", title);
    std::snprintf(d.description, sizeof d.description, "About %s", title);
    // The low 32 bits are 5, which is the account_id_owner that DetailEntries expects;
    // steam_id_owner carries the whole number.
    d.owner = 0x0110000100000005ull;
    d.timeCreated = 1000;
    d.timeUpdated = 2000;
    d.timeAddedToUserList = 3000;
    d.visibility = 1;
    d.acceptedForUse = 1;
    std::snprintf(d.tags, sizeof d.tags, "%s", "maps,hard");
    d.file = 41;
    d.previewFile = 42;
    std::snprintf(d.fileName, sizeof d.fileName, "%s", "level.dat");
    d.fileSize = 900;
    d.previewFileSize = 90;
    std::snprintf(d.url, sizeof d.url, "%s", "http://example.invalid/item");
    d.votesUp = 12;
    d.votesDown = 3;
    // A half is exact in binary floating point, so it prints as 0.5 with no rounding tail.
    d.score = 0.5f;
    d.numChildren = 2;
    return d;
}

// The item-details keys of Details(id, 1, title), each as "<prefix>key=value".
Entries DetailEntries(const std::string& prefix, PublishedFileId id, const std::string& title) {
    Entries entries = {"account_id_owner=5", "accepted_for_use=1", "banned=0", "consumer_app_id=480",
                       "creator_app_id=480", "description=About " + title, "file_size=900", "file_type=0",
                       "filename=level.dat", "handle_file=41", "handle_preview_file=42", "num_children=2",
                       "preview_file_size=90", "published_file_id=" + std::to_string(id), "result=1", "score=0.5",
                       "steam_id_owner=" + std::to_string(0x0110000100000005ll), "tags=maps,hard", "tags_truncated=0",
                       "time_added_to_user_list=3000", "time_created=1000", "time_updated=2000", "title=" + title,
                       "url=http://example.invalid/item", "visibility=1", "votes_down=3", "votes_up=12"};
    for (std::string& entry : entries)
        entry = prefix + entry;
    // MapEntries gives its entries in sorted order and the comparisons are by position. The list
    // above is not quite sorted: account_id_owner stands before accepted_for_use.
    std::sort(entries.begin(), entries.end());
    return entries;
}

// Joins the fake library's controls with temporary game folders. A test first sets on fake
// whatever the start should see, such as subscriptions, installed items or missing interfaces,
// then calls Begin, and only then calls builtins.
class SteamUGC : public tarn::test::SteamFixture {
protected:
    // The name must match the one Begin starts with, so that the controls belong to the library
    // the game loads.
    SteamUGC() : fake(Fake("complete")) {}
    // Starts as app 480. Expected lines and events depend on that number, and notifications for
    // another app id are ignored.
    void Begin() { Start(480, "complete"); }
    // Picks the library calls whose line begins with prefix, in the order they were made. rfind
    // with position 0 can match only at the start, so a name later in a line does not count.
    // "SendQuery" also finds "SendQueryUGCRequest 500 100".
    std::vector<std::string> Calls(const std::string& prefix) const {
        std::vector<std::string> calls;
        for (const std::string& line : fake.log)
            if (line.rfind(prefix, 0) == 0) calls.push_back(line);
        return calls;
    }
    // Counts whole lines in the game's own log, which is separate from fake.log, the record of
    // library calls.
    int Count(const std::string& line) const {
        const std::vector<std::string> lines = Log();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // A reference to the library's controls, not a copy, so a setting changed in the middle of a
    // test affects the next call.
    FakeSteamControl& fake;
    // Holds the save and program folders that file names given to the builtins are looked up in.
    tarn::test::GameFolders folders;
};

// Every builtin with arguments a game would give, for the libraries that fail or lack the interface.
std::vector<std::pair<const char*, std::vector<HeldValue>>> EveryCall() {
    // A real -1 in this table stands for "no map or list". The failing-library test replaces every
    // such value with a real map or list index, so do not use -1 for another purpose here.
    const HeldValue h = Int64(kHandle), file = Int64(77);
    return {{"steam_ugc_download", {Int64(900), "item.dat"}},
            {"steam_ugc_create_item", {480, 0}},
            {"steam_ugc_start_item_update", {480, file}},
            {"steam_ugc_set_item_title", {h, "T"}},
            {"steam_ugc_set_item_description", {h, "D"}},
            {"steam_ugc_set_item_visibility", {h, 1}},
            {"steam_ugc_set_item_tags", {h, Array({"a"})}},
            {"steam_ugc_set_item_content", {h, "content"}},
            {"steam_ugc_set_item_preview", {h, "preview.png"}},
            {"steam_ugc_submit_item_update", {h, "note"}},
            {"steam_ugc_get_item_update_progress", {h, -1}},
            {"steam_ugc_subscribe_item", {file}},
            {"steam_ugc_unsubscribe_item", {file}},
            {"steam_ugc_num_subscribed_items", {}},
            {"steam_ugc_get_subscribed_items", {-1}},
            {"steam_ugc_get_item_install_info", {file, -1}},
            {"steam_ugc_get_item_update_info", {file, -1}},
            {"steam_ugc_request_item_details", {file, 60}},
            {"steam_ugc_create_query_user", {0, 0, 0, 1}},
            {"steam_ugc_create_query_user_ex", {0, 0, 0, 1, 5, 480, 480}},
            {"steam_ugc_create_query_all", {0, 0, 1}},
            {"steam_ugc_create_query_all_ex", {0, 0, 1, 480, 480}},
            {"steam_ugc_query_set_cloud_filename_filter", {h, "f"}},
            {"steam_ugc_query_set_match_any_tag", {h, 1}},
            {"steam_ugc_query_set_search_text", {h, "s"}},
            {"steam_ugc_query_set_ranked_by_trend_days", {h, 7}},
            {"steam_ugc_query_add_required_tag", {h, "r"}},
            {"steam_ugc_query_add_excluded_tag", {h, "x"}},
            {"steam_ugc_query_set_return_long_description", {h, 1}},
            {"steam_ugc_query_set_return_total_only", {h, 1}},
            {"steam_ugc_query_set_allow_cached_response", {h, 60}},
            {"steam_ugc_send_query", {h}}};
}

// One builtin call with its expected outcome. The answers are in the form Answer gives, so they
// carry the kind as well as the value.
struct SyncRow {
    const char* name;
    std::vector<HeldValue> args;
    const char* answer;
    const char* call; // the library call it made, "" for none
    const char* failing; // the answer when the library fails every call
};

TEST_F(SteamUGC, TheSynchronousBuiltinsAnswerFromTheLibrary) {
    // Two ids, so steam_ugc_num_subscribed_items has to answer 2 while the library works.
    fake.subscribed = {11, 12};
    Begin();
    const HeldValue h = Int64(kHandle);
    // The account id is the low 32 bits of the user's 64-bit id; the cast cuts off the rest.
    const std::string account = std::to_string(static_cast<uint32_t>(fake.userId));
    // The plain builtin fills in what the script did not give: the user's own account, and 0 and
    // 480 where the _ex row shows its arguments 10 and 20. This string must outlive rows, which
    // keep only its c_str().
    const std::string user = "CreateQueryUserUGCRequest " + account + " 6 0 3 0 480 2 500";
    // Several rows pin down edge cases. A tag array of "a", 3 and "b" sends only the two texts,
    // while an array without texts, or a value that is no array, answers 0 without a library call.
    // A total-only flag of 2 reaches the library as 1. The update progress answers 1 even when the
    // library fails, so its 1 is no sign of success.
    const SyncRow rows[] = {
        {"steam_ugc_start_item_update", {480, Int64(9)}, "int64 500", "StartItemUpdate 480 9 500", "int64 0"},
        {"steam_ugc_set_item_title", {h, "Title"}, "1", "SetItemTitle 500 Title", "0"},
        {"steam_ugc_set_item_description", {h, "Text"}, "1", "SetItemDescription 500 Text", "0"},
        {"steam_ugc_set_item_visibility", {h, 2}, "1", "SetItemVisibility 500 2", "0"},
        {"steam_ugc_set_item_tags", {h, Array({"a", 3.0, "b"})}, "1", "SetItemTags 500 2 a,b", "0"},
        {"steam_ugc_set_item_tags", {h, Array({1.0, 2.0})}, "0", "", "0"},
        {"steam_ugc_set_item_tags", {h, 5}, "0", "", "0"},
        {"steam_ugc_num_subscribed_items", {}, "2", "", "0"},
        {"steam_ugc_get_item_update_progress", {h, -1}, "1", "GetItemUpdateProgress 500", "1"},
        {"steam_ugc_create_query_user", {6, 0, 3, 2}, "int64 500", user.c_str(), "int64 0"},
        {"steam_ugc_create_query_user_ex", {6, 0, 3, 2, 77, 10, 20}, "int64 500",
         "CreateQueryUserUGCRequest 77 6 0 3 10 20 2 500", "int64 0"},
        {"steam_ugc_create_query_all", {11, 0, 3}, "int64 500", "CreateQueryAllUGCRequest 11 0 0 480 3 500", "int64 0"},
        {"steam_ugc_create_query_all_ex", {11, 0, 3, 10, 20}, "int64 500", "CreateQueryAllUGCRequest 11 0 10 20 3 500",
         "int64 0"},
        {"steam_ugc_query_set_cloud_filename_filter", {h, "a.dat"}, "1", "SetCloudFileNameFilter 500 a.dat", "0"},
        {"steam_ugc_query_set_match_any_tag", {h, 1}, "1", "SetMatchAnyTag 500 1", "0"},
        {"steam_ugc_query_set_search_text", {h, "castle"}, "1", "SetSearchText 500 castle", "0"},
        {"steam_ugc_query_set_ranked_by_trend_days", {h, 7}, "1", "SetRankedByTrendDays 500 7", "0"},
        {"steam_ugc_query_add_required_tag", {h, "maps"}, "1", "AddRequiredTag 500 maps", "0"},
        {"steam_ugc_query_add_excluded_tag", {h, "easy"}, "1", "AddExcludedTag 500 easy", "0"},
        {"steam_ugc_query_set_return_long_description", {h, 0}, "1", "SetReturnLongDescription 500 0", "0"},
        {"steam_ugc_query_set_return_total_only", {h, 2}, "1", "SetReturnTotalOnly 500 1", "0"},
        {"steam_ugc_query_set_allow_cached_response", {h, 60}, "1", "SetAllowCachedResponse 500 60", "0"},
    };
    for (const bool failing : {false, true}) {
        // Failure is switched on after Begin, so the start itself succeeds and only the builtins
        // meet a failing library.
        fake.failing = failing;
        for (const SyncRow& row : rows) {
            // The log is compared whole below, so it may hold only this row's call.
            fake.log.clear();
            // Rows that create a handle would otherwise move on from 500, the number their answers
            // and call lines contain.
            fake.nextHandle = kHandle;
            EXPECT_EQ(Answer(CallNamed(row.name, row.args)), failing ? row.failing : row.answer) << row.name;
            // With the library failing, only the answer is checked, not which calls were tried.
            if (failing) continue;
            // An empty call text means that the builtin must answer without touching the library.
            EXPECT_EQ(fake.log, *row.call ? Entries{row.call} : Entries{}) << row.name;
        }
    }
}

TEST_F(SteamUGC, TheUpdateProgressMapNamesItsStatus) {
    Begin();
    const int map = DsMap_Create();
    const char* names[] = {"Invalid", "PreparingConfig", "PreparingContent", "UploadingContent",
                           "UploadingPreviewFile", "CommittingChanges", "unknown", "unknown"};
    // The last two codes lie outside the named range on either side. They must come out as
    // "unknown" with the raw number kept, and must not be used as an index into a name table.
    const int32_t codes[] = {0, 1, 2, 3, 4, 5, 6, -1};
    for (int i = 0; i < 8; ++i) {
        fake.updateStatus = codes[i];
        // The map is compared whole, so this leftover key makes the test fail unless the builtin
        // empties the map before filling it.
        DsMapAdd_String(map, "stale", "x");
        EXPECT_EQ(CallNamed("steam_ugc_get_item_update_progress", {Int64(kHandle), map}).Real(), 1);
        EXPECT_EQ(MapEntries(map), (Entries{"bytes_processed=300", "bytes_total=1000",
                                            "status_code=" + std::to_string(codes[i]),
                                            std::string("status_string=") + names[i]}));
    }
    DsMap_Destroy(map);
}

TEST_F(SteamUGC, ContentFoldersAndPreviewsAreLookedForInTheSaveAreaThenTheProgramFolder) {
    Begin();
    // Writing a file inside "mod" also creates the folder, which is what the content builtin looks
    // for.
    folders.save.Write("mod/a.txt", "a");
    folders.program.Write("art/b.txt", "b");
    folders.save.Write("shot.png", "s");
    // shot.png exists in both places with different contents, so the expected path shows that the
    // save area wins. only.png exists in the program folder alone and shows the fallback.
    folders.program.Write("shot.png", "p");
    folders.program.Write("only.png", "p");
    struct Case {
        const char* builtin;
        const char* name;
        std::string found; // the mapped path, "" when missing
        const char* call;  // the library call's name
        const char* foundLine;
        const char* missingLine;
    };
    const Case cases[] = {
        {"steam_ugc_set_item_content", "mod", folders.save.File("mod"), "SetItemContent", "Found content directory: ",
         ""},
        {"steam_ugc_set_item_content", "art", folders.program.File("art"), "SetItemContent",
         "Found content directory: ", ""},
        {"steam_ugc_set_item_content", "nope", "", "SetItemContent", "", "ERROR:failed to find content directory "},
        {"steam_ugc_set_item_preview", "shot.png", folders.save.File("shot.png"), "SetItemPreview",
         "found preview file: ", ""},
        {"steam_ugc_set_item_preview", "only.png", folders.program.File("only.png"), "SetItemPreview",
         "found preview file: ", ""},
        {"steam_ugc_set_item_preview", "none.png", "", "SetItemPreview", "", "ERROR:failed to find preview file "},
    };
    for (const Case& c : cases) {
        fake.log.clear();
        // This clears the game's log, while the line above clears the library's; both are compared
        // whole for each case.
        log.Clear();
        EXPECT_EQ(CallNamed(c.builtin, {Int64(kHandle), c.name}).Real(), c.found.empty() ? 0 : 1) << c.name;
        // A missing name must answer 0 before any library call, and the error line shows the name
        // as the script gave it, since there is no mapped path to show.
        if (c.found.empty()) {
            EXPECT_TRUE(fake.log.empty()) << c.name;
            EXPECT_EQ(Log(), Entries{c.missingLine + std::string(c.name)});
            continue;
        }
        // The library receives the full mapped path, not the short name from the script.
        EXPECT_EQ(fake.log, Entries{std::string(c.call) + " 500 " + c.found}) << c.name;
        EXPECT_EQ(Log(), (Entries{c.foundLine + c.found, std::string(c.call) + " result=1"})) << c.name;
    }
}

// One builtin whose outcome arrives later as an event. Each row runs twice, once with a real
// result and once with an I/O failure.
struct AsyncRow {
    const char* name;
    std::vector<HeldValue> args;
    const char* call;                                  // the call it made, its handle 100
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*answer)(FakeSteamControl& fake, bool ioFailure); // the library's result for call 100
    Entries entries;                                   // the event's, "id" aside
    Entries failed;                                    // the event's after an I/O failure
};

TEST_F(SteamUGC, ItemCallsAnswerARequestIdAndPostTheirResults) {
    Begin();
    DownloadUGCResultRecord download{1, 900, 480, 5, {}, 0};
    std::snprintf(download.fileName, sizeof download.fileName, "%s", "original.dat");
    // The download row's lambda needs this record but cannot capture a local. A static can be
    // named without a capture.
    static DownloadUGCResultRecord s_download;
    s_download = download;
    const std::string path = MapSavePath("mods/item.dat");
    // Asserted rather than expected, because the download row is built from this path and would
    // only repeat the error.
    ASSERT_EQ(path, folders.save.File("mods/item.dat"));
    // The row keeps a pointer into this string, so it has to live as long as rows.
    const std::string downloadCall = "UGCDownloadToLocation 900 " + path + " 0 100";
    // After an I/O failure the values from the library's record fall to 0 or empty text: an item
    // id of 77 becomes 0. What the request itself knew stays, so a failed download still names its
    // target file and handle 900. Result 2 in the update row shows that the library's code is
    // passed on unchanged.
    const AsyncRow rows[] = {
        {"steam_ugc_create_item", {480, 0}, "CreateItem 480 0 100",
         [](FakeSteamControl& f, bool io) { f.Answer(kCall, CreateItemResultRecord{1, 77, 1}, io); },
         {"event_type=ugc_create_item", "legal_agreement_required=1", "published_file_id=77", "result=1"},
         {"event_type=ugc_create_item", "legal_agreement_required=0", "published_file_id=0", "result=0"}},
        {"steam_ugc_submit_item_update", {Int64(kHandle), "notes"}, "SubmitItemUpdate 500 notes 100",
         [](FakeSteamControl& f, bool io) { f.Answer(kCall, SubmitItemUpdateResultRecord{2, 1}, io); },
         {"event_type=ugc_update_item", "legal_agreement_required=1", "result=2"},
         {"event_type=ugc_update_item", "legal_agreement_required=0", "result=0"}},
        {"steam_ugc_subscribe_item", {Int64(77)}, "SubscribeItem 77 100",
         [](FakeSteamControl& f, bool io) { f.Answer(kCall, SubscriptionResultRecord{1, 77}, io); },
         {"event_type=ugc_subscribe_item", "published_file_id=77", "result=1"},
         {"event_type=ugc_subscribe_item", "published_file_id=0", "result=0"}},
        {"steam_ugc_unsubscribe_item", {Int64(78)}, "UnsubscribeItem 78 100",
         [](FakeSteamControl& f, bool io) { f.Answer(kCall, SubscriptionResultRecord{1, 78}, io); },
         {"event_type=ugc_unsubscribe_item", "published_file_id=78", "result=1"},
         {"event_type=ugc_unsubscribe_item", "published_file_id=0", "result=0"}},
        {"steam_ugc_download", {Int64(900), "mods/item.dat"}, downloadCall.c_str(),
         [](FakeSteamControl& f, bool io) { f.Answer(kCall, s_download, io); },
         {"dest_filename=mods/item.dat", "event_type=ugc_download", "original_filename=original.dat", "result=1",
          "ugc_handle=900"},
         {"dest_filename=mods/item.dat", "event_type=ugc_download", "original_filename=", "result=0",
          "ugc_handle=900"}},
    };
    for (const bool io : {false, true}) {
        for (const AsyncRow& row : rows) {
            fake.log.clear();
            // Each row is answered on call 100, so the counter goes back before every send.
            fake.nextCall = kCall;
            // Reads the coming id without using it up, so the builtin called next must answer
            // exactly this number.
            const int32_t id = AsyncRequestNextId();
            EXPECT_EQ(CallNamed(row.name, row.args).Real(), id) << row.name;
            // Cuts the expected line at its first space to get the call's name: "CreateItem 480 0
            // 100" gives "CreateItem". Other lines, such as the registration for the result, are
            // filtered out this way.
            EXPECT_EQ(Calls(std::string(row.call).substr(0, std::string(row.call).find(' '))), Entries{row.call});
            // A tick without a result must post nothing and must leave the request waiting for the
            // next one.
            Steam_Tick();
            EXPECT_TRUE(Events().empty()) << "nothing before the result";
            // The answer is only stored here; the following tick delivers it.
            row.answer(fake, io);
            Steam_Tick();
            Entries expected = io ? row.failed : row.entries;
            // The id changes from row to row, so it is added here, and the sort then puts it in
            // its place among the keys.
            expected.push_back("id=" + std::to_string(id));
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(Events(), std::vector<Entries>{expected}) << row.name << (io ? " after an I/O failure" : "");
        }
    }

    // A zero call handle is not awaited: the id is answered, and no event follows.
    fake.zeroHandles = true;
    fake.log.clear();
    const int32_t id = AsyncRequestNextId();
    EXPECT_EQ(CallNamed("steam_ugc_create_item", {480, 0}).Real(), id);
    // The library gave no call to wait for, so no callback may be registered for it.
    EXPECT_TRUE(Calls("RegisterCallResult").empty());
    Steam_Tick();
    EXPECT_TRUE(Events().empty());
}

TEST_F(SteamUGC, NotificationsOfThisAppPostEventsAndOpenInstalledFolders) {
    const tarn::test::TempFolder item;
    fake.installs[7] = {10, item.Path().string()};
    Begin();
    // The foreign app goes first with the same four notifications. If the app id were not
    // compared, eight events would appear instead of four.
    for (const AppId app : {481u, 480u}) {
        fake.Queue(kItemSubscribed, ItemNotificationRecord{app, 5});
        fake.Queue(kItemUnsubscribed, ItemNotificationRecord{app, 6});
        // This id is 4294967303, which is 7 plus 2 to the 32nd. The event must carry all of it,
        // although its low 32 bits equal those of item 7.
        fake.Queue(kItemInstalled, ItemNotificationRecord{app, 0x100000007ull});
        fake.Queue(kItemInstalled, ItemNotificationRecord{app, 7});
    }
    Steam_Tick();
    EXPECT_EQ(Events(), (std::vector<Entries>{{"event_type=ugc_item_subscribed", "published_file_id=5"},
                                              {"event_type=ugc_item_unsubscribed", "published_file_id=6"},
                                              {"event_type=ugc_item_installed", "published_file_id=4294967303"},
                                              {"event_type=ugc_item_installed", "published_file_id=7"}}))
        << "another app's notifications post nothing";
    EXPECT_TRUE(Logged("Steam UGC - an item was subscribed (5)"));
    EXPECT_TRUE(Logged("Steam UGC - an item was unsubscribed (6)"));
    EXPECT_TRUE(Logged("SteamUGC - an item was installed (7)")) << "the low 32 bits in hexadecimal";
    // Nothing was subscribed at the start, so this one line comes from the notification and not
    // from Begin.
    EXPECT_EQ(Count("Adding Workshop Item to whitelist: " + item.Path().string()), 1);
    // The same item is reported again. Its folder is already open, so the count must stay at 1.
    fake.Queue(kItemInstalled, ItemNotificationRecord{480, 7});
    Steam_Tick();
    EXPECT_EQ(Count("Adding Workshop Item to whitelist: " + item.Path().string()), 1) << "added once";
}

TEST_F(SteamUGC, InstallInfoOpensTheItemFolderToTheFileFunctionsOnce) {
    const tarn::test::TempFolder item;
    const std::string level = item.Write("level.txt", "data");
    fake.installs[7] = {123, item.Path().string()};
    // Item 8 is a single file inside item 7's folder, so the folder derived from it is one that is
    // already open.
    fake.installs[8] = {5, item.File("legacy.bin")};
    fake.itemStates[8] = kItemStateLegacy | kItemStateInstalled;
    Begin();
    // Checked before the builtin runs; otherwise the readable path below would prove nothing about
    // what opened it.
    EXPECT_EQ(MapExistingPath(level.c_str()), "") << "outside the game's folders";
    // With -1 there is no map to fill, yet the folder must still be opened.
    EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(7), -1}).Real(), 1);
    EXPECT_EQ(MapExistingPath(level.c_str()), level) << "read where it is";
    const int map = DsMap_Create();
    EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(7), map}).Real(), 1);
    EXPECT_EQ(MapEntries(map), (Entries{"folder=" + item.Path().string(), "legacy_item=0", "size_on_disk=123"}));
    EXPECT_EQ(Count("Adding Workshop Item to whitelist: " + item.Path().string()), 1);

    // A legacy item names its file: the folder is that of the file, already covered.
    EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(8), map}).Real(), 1);
    EXPECT_EQ(MapEntries(map), (Entries{"folder=" + item.File("legacy.bin"), "legacy_item=1", "size_on_disk=5"}));
    EXPECT_EQ(Count("Adding Workshop Item to whitelist: " + item.Path().string()), 1);

    // Not installed: 0 and an empty map.
    EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(9), map}).Real(), 0);
    // The map still held item 8's keys, so it is emptied on failure too.
    EXPECT_TRUE(MapEntries(map).empty());

    // A folder text that fills its buffer is read within it.
    fake.unterminatedFolders = true;
    fake.installs[10] = {1, "/nowhere"};
    EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(10), map}).Real(), 1);
    // "/nowhere" has 8 characters, so 503 x's follow and the text is 511 long. Anything longer
    // would mean reading past the end of the buffer.
    EXPECT_EQ(tarn::test::MapText(map, "folder"), "/nowhere" + std::string(511 - 8, 'x'));
    DsMap_Destroy(map);
}

// The library's folder text opens only itself: one that climbs, names the root or is not absolute
// is refused (the answer and the map stay the library's), so nothing around it becomes readable.
TEST_F(SteamUGC, AnItemFolderThatIsNotItsOwnPlaceOpensNothing) {
    const tarn::test::TempFolder item;
    // This file lies next to sub, not in it. It becomes readable if a folder text is allowed to
    // climb out of sub.
    const std::string outside = item.Write("outside.txt", "data");
    const std::string inside = item.Write("sub/inside.txt", "data");
    const std::string sub = item.File("sub");
    // The third text resolves back to sub itself, yet it is refused for its ".." part, and a
    // backslash counts as a separator too. The legacy entry names a file: with x.bin cut off,
    // sub/.. remains and is refused like the first.
    const std::pair<std::string, uint32_t> refused[] = {
        {sub + "/..", 0},
        {sub + "/../..", 0},
        {sub + "/./../sub", 0},
        {sub + "\\..", 0},
        {sub + "/../x.bin", kItemStateLegacy},
        {"/", 0},
        {"/.", 0},
        {"sub", 0},
        {"./" + item.Path().filename().string(), 0},
    };
    // The nine texts take ids 20 to 28, and id ends at 29 for the one good folder. The loop below
    // uses i - 20 as the index into refused.
    PublishedFileId id = 20;
    for (const auto& [folder, state] : refused) {
        fake.installs[id] = {1, folder};
        fake.itemStates[id++] = state | kItemStateInstalled;
    }
    // The good folder is queried last. Opened any earlier, it would make inside.txt readable and
    // break the checks in the loop.
    fake.installs[id] = {1, sub};
    Begin();
    const int map = DsMap_Create();
    for (PublishedFileId i = 20; i < id; ++i) {
        const std::string& folder = refused[i - 20].first;
        // The refusal concerns file access only: the builtin still answers 1 and the map still
        // shows the library's text.
        EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(static_cast<int64_t>(i)), map}).Real(),
                  1);
        EXPECT_EQ(tarn::test::MapText(map, "folder"), folder);
        EXPECT_EQ(MapExistingPath(outside.c_str()), "") << folder;
        EXPECT_EQ(MapExistingPath(inside.c_str()), "") << folder;
    }
    // Checked before the good folder is queried, since that one may write such a line.
    for (const std::string& line : Log())
        EXPECT_NE(line.rfind("Adding Workshop Item", 0), 0u) << line;
    EXPECT_TRUE(Logged("Workshop Item folder refused: " + sub + "/..")) << "a legacy item's folder, cut";
    EXPECT_TRUE(Logged("Workshop Item folder refused: sub"));
    EXPECT_EQ(CallNamed("steam_ugc_get_item_install_info", {Int64(static_cast<int64_t>(id)), -1}).Real(), 1);
    EXPECT_EQ(MapExistingPath(inside.c_str()), inside);
    EXPECT_EQ(MapExistingPath(outside.c_str()), "") << "only the folder itself";
    DsMap_Destroy(map);
}

TEST_F(SteamUGC, UpdateInfoGivesTheStateBitsAndDownloadCounts) {
    fake.itemDownloads[7] = {30, 100};
    // Downloading and installed can both be set, as when an installed item is being updated, so
    // each bit has to reach its own key.
    fake.itemStates[7] = kItemStateNeedsUpdate | kItemStateDownloading | kItemStateInstalled;
    fake.itemDownloads[8] = {0, 0};
    // Counts of 0 and 0 are still an answer, so the builtin returns 1 and fills the map. The
    // subscribed bit has no key of its own.
    fake.itemStates[8] = kItemStateLegacy | kItemStateDownloadPending | kItemStateSubscribed;
    Begin();
    const int map = DsMap_Create();
    EXPECT_EQ(CallNamed("steam_ugc_get_item_update_info", {Int64(7), map}).Real(), 1);
    EXPECT_EQ(MapEntries(map), (Entries{"bytes_downloaded=30", "bytes_total=100", "is_download_pending=0",
                                        "is_downloading=1", "is_installed=1", "is_legacy=0", "needs_update=1"}));
    EXPECT_EQ(CallNamed("steam_ugc_get_item_update_info", {Int64(8), map}).Real(), 1);
    EXPECT_EQ(MapEntries(map), (Entries{"bytes_downloaded=0", "bytes_total=0", "is_download_pending=1",
                                        "is_downloading=0", "is_installed=0", "is_legacy=1", "needs_update=0"}));
    // The library knows no download for item 9, so the answer is 0 and the keys of item 8 are
    // cleared from the map.
    EXPECT_EQ(CallNamed("steam_ugc_get_item_update_info", {Int64(9), map}).Real(), 0);
    EXPECT_TRUE(MapEntries(map).empty());
    DsMap_Destroy(map);
}

TEST_F(SteamUGC, SubscribedItemsFillTheListAndTheirFoldersOpenAtTheStart) {
    const tarn::test::TempFolder item;
    // Item 8 is subscribed but has no install entry. The start must ask about it, get nothing and
    // carry on.
    fake.subscribed = {7, 8};
    fake.installs[7] = {1, item.Path().string()};
    Begin();
    EXPECT_TRUE(Logged("Found 2 subscribed items"));
    EXPECT_TRUE(Logged("Adding Workshop Item to whitelist: " + item.Path().string()));
    EXPECT_EQ(Calls("GetItemInstallInfo"), (Entries{"GetItemInstallInfo 7 1024", "GetItemInstallInfo 8 1024"}));

    const int list = DsList_Create();
    // This leftover entry must be gone afterwards; otherwise the size would be 3 instead of 2.
    DsList_AddInt64(list, 99);
    EXPECT_EQ(CallNamed("steam_ugc_get_subscribed_items", {list}).Real(), 2);
    // A reference to the list itself, so the later size checks see what each further call does to
    // it.
    const CDS_List& ids = *DS_Lists().Get(list);
    ASSERT_EQ(ids.Size(), 2);
    EXPECT_EQ(ids.GetValue(0)->Kind(), VALUE_INT64);
    EXPECT_EQ(ids.GetValue(0)->i64, 7);
    EXPECT_EQ(ids.GetValue(1)->i64, 8);
    // Without a valid list there is nowhere to put the ids, so the answer is 0 even with two items
    // subscribed.
    EXPECT_EQ(CallNamed("steam_ugc_get_subscribed_items", {-1}).Real(), 0);

    // The library's counts are kept to the room given.
    fake.log.clear();
    // The library reports one item and then claims to have written five. Only one place was
    // offered, so one entry is all that may be read.
    fake.reportedSubscribed = 1;
    fake.writtenSubscribed = 5;
    EXPECT_EQ(CallNamed("steam_ugc_get_subscribed_items", {list}).Real(), 1);
    EXPECT_EQ(ids.Size(), 1);
    // The opposite case: a huge reported count must not decide how much room is made. The request
    // is held to 65536, and the two ids that were written are the ones returned.
    fake.reportedSubscribed = UINT32_MAX;
    fake.writtenSubscribed = -1;
    EXPECT_EQ(CallNamed("steam_ugc_get_subscribed_items", {list}).Real(), 2);
    EXPECT_EQ(Calls("GetSubscribedItems"), (Entries{"GetSubscribedItems 1", "GetSubscribedItems 65536"}));
    fake.reportedSubscribed = 0;
    EXPECT_EQ(CallNamed("steam_ugc_get_subscribed_items", {list}).Real(), 0);
    EXPECT_EQ(ids.Size(), 0) << "cleared";
}

TEST_F(SteamUGC, AQueryResultCarriesTheItemsItCouldRead) {
    // The middle item has result 2, which makes it unreadable to the builtin.
    fake.queryItems = {Details(31, 1, "Castle"), Details(32, 2, "Unreadable"), Details(33, 1, "Cave")};
    Begin();
    struct Case {
        const char* what;
        // The values are the handle, the result, the number of items, the total matching and the
        // cached flag, in the order the expected entries show.
        UGCQueryCompletedRecord record;
        bool ioFailure;
        Entries expected; // "id" aside
    };
    Entries withItems = {"cached_data=1", "event_type=ugc_query", "num_results=3", "result=1", "total_matching=40",
                         "ugc_query_handle=500"};
    // On an I/O failure the record is ignored, although its fields look good: everything reads 0
    // except the query handle, which the request kept itself. A failed query with a delivered
    // record keeps its counts of 3 and 40.
    const Case cases[] = {
        {"items", {kHandle, 1, 3, 40, 1}, false, withItems},
        {"no items", {kHandle, 1, 0, 0, 0}, false,
         {"cached_data=0", "event_type=ugc_query", "num_results=0", "result=1", "total_matching=0",
          "ugc_query_handle=500"}},
        {"a failed query", {kHandle, 2, 3, 40, 0}, false,
         {"cached_data=0", "event_type=ugc_query", "num_results=3", "result=2", "total_matching=40",
          "ugc_query_handle=500"}},
        {"an I/O failure", {kHandle, 1, 3, 40, 1}, true,
         {"cached_data=0", "event_type=ugc_query", "num_results=0", "result=0", "total_matching=0",
          "ugc_query_handle=500"}},
    };
    for (const Case& c : cases) {
        fake.log.clear();
        fake.nextCall = kCall;
        const int32_t id = AsyncRequestNextId();
        EXPECT_EQ(CallNamed("steam_ugc_send_query", {Int64(kHandle)}).Real(), id);
        EXPECT_EQ(Calls("SendQuery"), Entries{"SendQueryUGCRequest 500 100"});
        fake.Answer(kCall, c.record, c.ioFailure);
        Steam_Tick();
        const std::vector<Entries> events = Events();
        ASSERT_EQ(events.size(), 1u) << c.what;
        Entries entries = events[0];
        // The id and the list reference differ between runs, and the items' entries are checked
        // separately below, so all of them are removed before the comparison.
        std::erase_if(entries, [&](const std::string& e) {
            return e == "id=" + std::to_string(id) || e.rfind("results_list=", 0) == 0 || e[0] == '[';
        });
        EXPECT_EQ(entries, c.expected) << c.what;
        const bool listed = std::any_of(events[0].begin(), events[0].end(),
                                        [](const std::string& e) { return e.rfind("results_list=", 0) == 0; });
        // Compares addresses to recognise the first case, so the case with items must stay first
        // in the table.
        EXPECT_EQ(listed, &c == &cases[0]) << c.what << ": a list only for result 1 with items";
        // One release in every case, failures included; otherwise the library would keep the
        // query.
        EXPECT_EQ(Calls("ReleaseQueryUGCRequest"), Entries{"ReleaseQueryUGCRequest 500"}) << c.what;
        // Releasing has to be the last call, because the items are read through the same query
        // handle.
        EXPECT_EQ(fake.log.back(), "ReleaseQueryUGCRequest 500") << "after the results are read";
        if (&c != &cases[0]) continue;
        Entries items = DetailEntries("[0] ", 31, "Castle");
        const Entries second = DetailEntries("[1] ", 33, "Cave");
        items.insert(items.end(), second.begin(), second.end());
        // The event has 8 keys of its own: the six in withItems, the id and results_list. Behind
        // them, item 33 stands at index 1 although the library had it third, while num_results
        // stays at 3.
        EXPECT_EQ(Entries(events[0].begin() + 8, events[0].end()), items) << "the unreadable item is left out";
    }
}

TEST_F(SteamUGC, QueryCountsAreKeptToAPageAndUnansweredQueriesReleased) {
    Begin();
    // Nothing readable: an empty list.
    CallNamed("steam_ugc_send_query", {Int64(kHandle)});
    // A send takes the current call handle and moves the counter on, so nextCall - 1 is the call
    // just made. The record promises two items, but queryItems is empty, so none can be read.
    fake.Answer(fake.nextCall - 1, UGCQueryCompletedRecord{kHandle, 1, 2, 2, 0});
    Steam_Tick();
    std::vector<Entries> events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::count_if(events[0].begin(), events[0].end(),
                            [](const std::string& e) { return e.rfind("results_list=", 0) == 0; }),
              1);
    // Eight entries are the event's own keys, so no item entry follows them.
    EXPECT_EQ(events[0].size(), 8u) << "an empty list";

    // A count beyond a page reads one page.
    fake.log.clear();
    CallNamed("steam_ugc_send_query", {Int64(kHandle)});
    // An unchecked count would send the reading loop through four billion indexes. It is held to
    // 50, both in the event and in the calls made.
    fake.Answer(fake.nextCall - 1, UGCQueryCompletedRecord{kHandle, 1, UINT32_MAX, UINT32_MAX, 0});
    Steam_Tick();
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(std::find(events[0].begin(), events[0].end(), "num_results=50"), events[0].end());
    EXPECT_EQ(Calls("GetQueryUGCResult").size(), 50u);

    // A send without a call handle is never answered: the query is released at once.
    fake.log.clear();
    fake.zeroHandles = true;
    CallNamed("steam_ugc_send_query", {Int64(kHandle)});
    // Checked before the tick: with no result to wait for, the release must happen inside the
    // builtin.
    EXPECT_EQ(Calls("ReleaseQueryUGCRequest"), Entries{"ReleaseQueryUGCRequest 500"});
    Steam_Tick();
    EXPECT_TRUE(Events().empty());
}

// At shutdown a sent query still waiting for its result is released; an answered one was
// released when its results were read, and is not released again.
TEST_F(SteamUGC, QueriesStillPendingAtShutdownAreReleased) {
    Begin();
    CallNamed("steam_ugc_send_query", {Int64(kHandle)});
    // The first query gets its result and is released on the tick below, leaving only the second
    // one pending.
    fake.Answer(fake.nextCall - 1, UGCQueryCompletedRecord{kHandle, 1, 0, 0, 0});
    Steam_Tick();
    CallNamed("steam_ugc_send_query", {Int64(kHandle + 1)});
    CallNamed("steam_ugc_request_item_details", {Int64(31), 60}); // no query: nothing to release
    // Removes the first query's release from the log, so any release found after the shutdown was
    // made by it.
    fake.log.clear();
    Steam_Shutdown();
    EXPECT_EQ(Calls("ReleaseQueryUGCRequest"), Entries{"ReleaseQueryUGCRequest " + std::to_string(kHandle + 1)});
}

TEST_F(SteamUGC, ItemDetailsCarryTheDetailsKeysOnlyForResultOne) {
    Begin();
    // Result 1 has to bring the full details and 9 just the four basic keys, although the record
    // is equally complete both times.
    for (const int32_t code : {1, 9}) {
        fake.log.clear();
        fake.nextCall = kCall;
        const int32_t id = AsyncRequestNextId();
        EXPECT_EQ(CallNamed("steam_ugc_request_item_details", {Int64(31), 60}).Real(), id);
        EXPECT_EQ(Calls("RequestUGCDetails"), Entries{"RequestUGCDetails 31 60 100"});
        fake.Answer(kCall, RequestUGCDetailsResultRecord{Details(31, code, "Castle"), 1});
        Steam_Tick();
        Entries expected = {"cached_data=1", "event_type=ugc_item_details", "id=" + std::to_string(id),
                            "result=" + std::to_string(code)};
        if (code == 1) {
            const Entries details = DetailEntries("", 31, "Castle");
            expected.insert(expected.end(), details.begin(), details.end());
            // The basic keys and the details both contain this entry, and std::erase removes every
            // copy. Adding one back leaves a single result key, as a map can hold only one.
            std::erase(expected, "result=1"); // one key, the details' own code
            expected.push_back("result=1");
            std::sort(expected.begin(), expected.end());
        }
        EXPECT_EQ(Events(), std::vector<Entries>{expected}) << "result " << code;
    }
}

TEST_F(SteamUGC, ADownloadOutsideTheSaveAreaIsRefused) {
    Begin();
    // The names climb out at once, climb out after first going down (a, back, then one above), or
    // name an absolute place elsewhere.
    for (const char* name : {"../escape.dat", "a/../../b.dat", "/etc/x.dat"}) {
        fake.log.clear();
        const int32_t id = AsyncRequestNextId();
        EXPECT_EQ(CallNamed("steam_ugc_download", {Int64(900), name}).Real(), -1) << name;
        EXPECT_TRUE(Calls("UGCDownloadToLocation").empty()) << name;
        // A refused download must not use up an id, so the next id is still the one read before
        // the call.
        EXPECT_EQ(AsyncRequestNextId(), id) << "no request id taken";
    }
    // An absolute path is not refused as such: one that lies inside the save area is accepted and
    // passed on unchanged.
    const std::string inside = folders.save.File("got.dat");
    EXPECT_GE(CallNamed("steam_ugc_download", {Int64(900), inside.c_str()}).Real(), 0);
    // Only the start of the line is compared, because the call handle at its end is not reset in
    // this test.
    EXPECT_EQ(Calls("UGCDownloadToLocation").back().rfind("UGCDownloadToLocation 900 " + inside + " 0 ", 0), 0u);
}

TEST_F(SteamUGC, WithoutTheUGCInterfaceEveryBuiltinAnswersAsForSteamOff) {
    fake.interfaces = 13; // null from the UGC interface on
    Begin();
    EXPECT_TRUE(Logged("SteamUGC is NULL, stopping init"));
    fake.log.clear();
    for (const auto& [name, args] : EveryCall()) {
        // The fallback answer depends on the kind of builtin: undefined for starting an update, a
        // 64-bit -1 for the four that create queries, and a real -1 for the rest.
        const std::string expected = std::string(name) == "steam_ugc_start_item_update" ? "undefined"
                                     : std::strstr(name, "create_query")                  ? "int64 -1"
                                                                                          : "-1";
        if (std::string(name) == "steam_ugc_download") continue; // remote storage is there
        EXPECT_EQ(Answer(CallNamed(name, args)), expected) << name;
    }
    EXPECT_TRUE(fake.log.empty()) << "nothing was called";
    // The event is posted from the notification alone, so it does not need the interface that is
    // missing.
    fake.Queue(kItemInstalled, ItemNotificationRecord{480, 7});
    Steam_Tick();
    EXPECT_EQ(Events(), (std::vector<Entries>{{"event_type=ugc_item_installed", "published_file_id=7"}}))
        << "notifications still arrive";
}

TEST_F(SteamUGC, AFailingLibrarySurvivesEveryBuiltinAndItsResults) {
    fake.subscribed = {7};
    Begin();
    // Set after Begin, so the game has started properly and the builtins run with every library
    // call failing.
    fake.failing = true;
    const int map = DsMap_Create(), list = DsList_Create();
    // Taken by value, because the arguments are changed inside the loop.
    for (auto [name, args] : EveryCall()) {
        for (HeldValue& a : args)
            if (a.Kind() == VALUE_REAL && a.Real() == -1) a = HeldValue(std::strstr(name, "subscribed") ? list : map);
        CallNamed(name, args);
    }
    // Checked once after all the builtins, so it tells what the last one given the map left in it.
    EXPECT_TRUE(MapEntries(map).empty());
    fake.Queue(kItemInstalled, ItemNotificationRecord{480, 7});
    // Offers an I/O failure with huge counts on call handles 1 to 199, which includes the range
    // from 100 up that real calls would use. If a builtin had wrongly kept a call waiting, this
    // would reach it.
    for (SteamAPICall call = 1; call < 200; ++call)
        fake.Answer(call, UGCQueryCompletedRecord{kHandle, 1, UINT32_MAX, UINT32_MAX, 1}, true);
    // Many ticks rather than one, so that answers spread over several ticks would still show up as
    // events.
    for (int tick = 0; tick < 100; ++tick)
        Steam_Tick();
    EXPECT_TRUE(Events().empty()) << "no call was awaited, and the failing library's app id is not this game's";
    DsMap_Destroy(map);
}

} // namespace
