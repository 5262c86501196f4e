// Leaderboards: a table of the names looked up, requests queued until their leaderboard's handle is
// known and sent then, and every result reported as an event of subtype 69.
#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_Context.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr size_t kNameBytes = 128;
constexpr int32_t kMaxEntries = 100;
constexpr int32_t kMaxDetails = 64;
// The same limit as kMaxDetails, in bytes: 64 words of 4.
constexpr int32_t kDetailBytes = 256;
constexpr size_t kTableGrowth = 64;

// A name as the table keeps it: at most 128 bytes, with its length.
std::string BoundedName(const char* name) {
    // strnlen stops at the terminator or at 128 bytes. Names are cut before both lookup and
    // storage, so two names that differ only after byte 128 share one entry.
    return std::string(name, strnlen(name, kNameBytes));
}

struct TableEntry {
    // Meaningful only once found is set; until then requests for the name wait in the pending
    // list.
    LeaderboardHandle handle = 0;
    std::string name;
    bool found = false;
    bool create = false; // a find-or-create was sent
};

// One find or find-or-create in flight. Its call result keeps the handler's address as owner, so
// handlers are held by MemPtr and stay put when the list grows. The arguments are kept so that a
// retry can repeat the call.
struct FindHandler {
    std::string name;
    bool create;
    int32_t sort, display;
    bool retry = false; // an I/O failure: sent again at the next tick
    MemPtr<SteamCallResult> result;
};

struct UploadHandler {
    int32_t postId;
    MemPtr<SteamCallResult> result;
};

struct DownloadHandler {
    // An id instead of a pointer: the request may be gone when the result comes, and RequestWithId
    // then finds nothing.
    int32_t requestId;
    MemPtr<SteamCallResult> result;
};

// A request waiting for its leaderboard's handle.
struct PendingRequest {
    std::string name;
    // Chooses which fields count: an upload uses score, postId, method and details; a download
    // uses request, kind, start and end.
    bool upload;
    int32_t score = 0, postId = 0, method = 1;
    std::vector<int32_t> details;
    HTTP_REQ_CONTEXT* request = nullptr;
    int32_t kind = 0, start = 0, end = 0;
};

// The result of one download, kept by its asynchronous request until its event.
struct DownloadRecord {
    int32_t status = 0; // 1 done, -1 failed
    LeaderboardHandle handle = 0;
    std::string name;
    // Runs in parallel with details: index i in both is the same score, so the two must grow
    // together.
    std::vector<LeaderboardEntryRecord> entries;
    std::vector<std::vector<int32_t>> details;
};

struct Leaderboards {
    std::vector<TableEntry> table;
    std::deque<PendingRequest> pending; // newest first
    int32_t nextPostId = 1;             // LeaderboardNextPostId
    std::vector<MemPtr<FindHandler>> finds;
    std::vector<MemPtr<UploadHandler>> uploads;
    std::vector<MemPtr<DownloadHandler>> downloads;
};
MemPtr<Leaderboards> g_boards;

// Null unless this module is started and the stats interface was acquired; the script entry points
// test it before touching g_boards.
ISteamUserStats* Stats() {
    return g_boards ? Steam_Context().userStats : nullptr;
}

bool LoggedOn() {
    ISteamUser* user = Steam_Context().user;
    return user && user->BLoggedOn();
}

const char* NameOf(LeaderboardHandle handle) {
    const char* name = Steam_Context().userStats->GetLeaderboardName(handle);
    return name ? name : "";
}

// Compares whole names, so callers pass one already cut by BoundedName. The pointer holds only
// until the table grows or an entry is removed.
TableEntry* Find(const std::string& name) {
    for (TableEntry& entry : g_boards->table)
        if (entry.name == name) return &entry;
    return nullptr;
}

TableEntry& Append(const std::string& name, bool create) {
    std::vector<TableEntry>& table = g_boards->table;
    // Grows in steps of 64: a full table of 64 gets room for 128. Growth moves the entries, so
    // pointers from an earlier Find must not be used after an append.
    if (table.size() == table.capacity()) table.reserve(table.capacity() + kTableGrowth);
    table.push_back({0, name, false, create});
    return table.back();
}

// This overload and the two below let Sweep treat the three handler types alike; only a find can
// ask to be kept after its result came.
bool WaitsForRetry(const FindHandler& h) {
    return h.retry;
}
bool WaitsForRetry(const UploadHandler&) {
    return false;
}
bool WaitsForRetry(const DownloadHandler&) {
    return false;
}

// Handlers whose result was delivered go (a find that waits for its retry stays).
template <typename Handler>
void Sweep(std::vector<MemPtr<Handler>>& handlers) {
    // Erasing frees the handler together with its call result. OnFound reaches sweeps of the
    // upload and download lists, but not of the finds list that holds its own handler.
    std::erase_if(handlers, [](const MemPtr<Handler>& h) { return h->result && h->result->Done() && !WaitsForRetry(*h); });
}

void OnFound(void* owner, const void* record, bool ioFailure);

// Serves both the first attempt and a retry. On a retry, the assignment to result destroys the
// finished call result and puts the new one in its place.
void SendFind(FindHandler& h) {
    ISteamUserStats& stats = *Steam_Context().userStats;
    const SteamAPICall call = h.create ? stats.FindOrCreateLeaderboard(h.name.c_str(), h.sort, h.display)
                                       : stats.FindLeaderboard(h.name.c_str());
    h.retry = false;
    h.result = MakeMem<SteamCallResult>(call, &h, OnFound);
}

void StartFind(const std::string& name, bool create, int32_t sort, int32_t display) {
    Sweep(g_boards->finds);
    // The handler is put in the list before it is sent, because SendFind registers its address.
    g_boards->finds.push_back(MakeMem<FindHandler>(FindHandler{name, create, sort, display, false, nullptr}));
    SendFind(*g_boards->finds.back());
}

// The table entry to use for a request: found (its handle at hand), or not yet (the request
// waits); an absent name is appended and looked up.
TableEntry* Use(const std::string& name) {
    // An entry whose find is still running is returned too, with found false, so callers must test
    // found; no second find is started for it.
    if (TableEntry* entry = Find(name)) return entry;
    // Appended before the find goes out, since OnFound looks the entry up by name and gives up
    // without one.
    Append(name, false);
    StartFind(name, false, 0, 0);
    return nullptr;
}

// Reports an upload in every outcome, so a script that kept the post id gets an event for a
// failure as well.
void OnUploaded(void* owner, const void* record, bool ioFailure) {
    const auto& h = *static_cast<const UploadHandler*>(owner);
    const auto* r = static_cast<const LeaderboardScoreUploadedRecord*>(record);
    // Without a record the event carries an empty name and score 0; post_id still identifies the
    // upload.
    const std::string name = r ? NameOf(r->leaderboard) : "";
    const int32_t score = r ? r->score : 0;
    // Two separate facts: an upload that does not beat the kept best score succeeds with updated
    // at 0.
    bool success = false, updated = false;
    if (ioFailure) {
        ErrorConsole->Output("IO Error uploading score %d to \"%s\"\n", score, name.c_str());
    } else if (r->success) {
        success = true;
        updated = r->scoreChanged != 0;
        ErrorConsole->Output("uploaded score %d to lb %s - score was %s\n", score, name.c_str(),
                             updated ? "updated" : "not updated");
    } else {
        ErrorConsole->Output("Failed to upload score %d to \"%s\"\n", score, name.c_str());
    }
    const int map = DsMap_Create();
    DsMapAdd_String(map, "event_type", "leaderboard_upload");
    DsMapAdd_String(map, "lb_name", name.c_str());
    DsMapAdd_Double(map, "success", success ? 1 : 0);
    DsMapAdd_Double(map, "updated", updated ? 1 : 0);
    DsMapAdd_Double(map, "post_id", h.postId);
    DsMapAdd_Double(map, "score", score);
    Steam_PostEvent(map);
}

void SendUpload(LeaderboardHandle handle, int32_t method, int32_t score, const std::vector<int32_t>& details,
                int32_t postId) {
    // With no details the library gets a null pointer and a count of 0.
    const SteamAPICall call = Steam_Context().userStats->UploadLeaderboardScore(
        handle, method, score, details.empty() ? nullptr : details.data(), static_cast<int32_t>(details.size()));
    Sweep(g_boards->uploads);
    // Stored first with a null result, then given its call result, because the owner address must
    // be the handler's final one.
    g_boards->uploads.push_back(MakeMem<UploadHandler>(UploadHandler{postId, nullptr}));
    UploadHandler& h = *g_boards->uploads.back();
    h.result = MakeMem<SteamCallResult>(call, &h, OnUploaded);
}

HTTP_REQ_CONTEXT* RequestWithId(int32_t id) {
    // The lock covers the walk, so the list cannot change under it.
    const DSLock lock;
    for (HTTP_REQ_CONTEXT* r = AsyncRequestList(); r; r = r->next)
        if (r->id == id) return r;
    return nullptr;
}

void Finish(HTTP_REQ_CONTEXT& request, int32_t status) {
    // Written before the state, so a request marked finished already carries its outcome.
    static_cast<DownloadRecord*>(request.userData)->status = status;
    request.state = kAsyncStateFinished;
}

// Copies the scores out of the library into the request's DownloadRecord; ProcessDownload later
// turns that record into the script's event.
void OnDownloaded(void* owner, const void* record, bool ioFailure) {
    const auto& h = *static_cast<const DownloadHandler*>(owner);
    HTTP_REQ_CONTEXT* request = RequestWithId(h.requestId);
    if (!request) {
        ErrorConsole->Output("ERROR: failed to identify context for leaderboard download result\n");
        return;
    }
    if (ioFailure) {
        ErrorConsole->Output("Download leaderboard scores: IO Failure\n");
        Finish(*request, -1);
        return;
    }
    const auto& r = *static_cast<const LeaderboardScoresDownloadedRecord*>(record);
    auto& d = *static_cast<DownloadRecord*>(request->userData);
    // Bounds the count before the loop: 250 becomes 100, and a negative count becomes 0.
    const int32_t count = std::clamp(r.entryCount, 0, kMaxEntries);
    d.handle = r.leaderboard;
    d.name = NameOf(r.leaderboard);
    ErrorConsole->Output("got scores for lb:%s %d entries\n", d.name.c_str(), count);
    ISteamUserStats& stats = *Steam_Context().userStats;
    for (int32_t i = 0; i < count; ++i) {
        LeaderboardEntryRecord entry{};
        int32_t words[kMaxDetails] = {};
        // An entry that cannot be read is kept as zeros, so the number of scores still matches the
        // count; its detail count of 0 yields no words.
        if (!stats.GetDownloadedLeaderboardEntry(r.entries, i, &entry, words, kMaxDetails)) entry = {};
        // Limits the count to the words array, as it bounds the copy below and the text buffer in
        // Leaderboard_EntriesText.
        const int32_t n = std::clamp(entry.detailCount, 0, kMaxDetails);
        entry.detailCount = n;
        d.entries.push_back(entry);
        d.details.emplace_back(words, words + n);
    }
    Finish(*request, 1);
}

void SendDownload(LeaderboardHandle handle, int32_t kind, int32_t start, int32_t end, int32_t requestId) {
    const SteamAPICall call = Steam_Context().userStats->DownloadLeaderboardEntries(handle, kind, start, end);
    // Finished downloads are freed here, when the next one is sent.
    Sweep(g_boards->downloads);
    g_boards->downloads.push_back(MakeMem<DownloadHandler>(DownloadHandler{requestId, nullptr}));
    DownloadHandler& h = *g_boards->downloads.back();
    h.result = MakeMem<SteamCallResult>(call, &h, OnDownloaded);
}

// Every pending request whose leaderboard is found is sent and leaves the list, newest first.
void SendPending() {
    std::deque<PendingRequest>& pending = g_boards->pending;
    for (auto it = pending.begin(); it != pending.end();) {
        // Looked up for every request, so one pass sends all those whose boards are known, not
        // just those for the board that was just found.
        const TableEntry* entry = Find(it->name);
        if (!entry || !entry->found) {
            ++it;
            continue;
        }
        // Moved out before the erase, which destroys the list's element; erase also returns the
        // position to go on from.
        const PendingRequest p = std::move(*it);
        it = pending.erase(it);
        if (p.upload) {
            ErrorConsole->Output("Sending queued LB post: %s, %d \n", NameOf(entry->handle), p.score);
            SendUpload(entry->handle, p.method, p.score, p.details, p.postId);
        } else {
            ErrorConsole->Output("Sending queued LB get: %s, %d, %d, %d, %d \n", NameOf(entry->handle), p.request->id,
                                 p.kind, p.start, p.end);
            SendDownload(entry->handle, p.kind, p.start, p.end, p.request->id);
        }
    }
}

// A leaderboard Steam does not have: its queued downloads fail, its queued uploads end silently.
void DropPending(const std::string& name) {
    std::erase_if(g_boards->pending, [&](const PendingRequest& p) {
        if (p.name != name) return false;
        // Finishing with -1 makes ProcessDownload deliver a failure event, so the id the script
        // holds does not wait forever.
        if (!p.upload) Finish(*p.request, -1);
        return true;
    });
}

void OnFound(void* owner, const void* record, bool ioFailure) {
    auto& h = *static_cast<FindHandler*>(owner);
    // Found by name because the entry may have moved since the find was sent.
    TableEntry* entry = Find(h.name);
    if (!entry) {
        ErrorConsole->Output("ERROR: failed to find entry for leaderboard: %s\n", h.name.c_str());
        return;
    }
    if (ioFailure) {
        // Sent again from the next tick, not from inside the library's dispatch.
        ErrorConsole->Output("IO Error finding leaderboard \"%s\" - retrying\n", h.name.c_str());
        // Keeps the finished handler through Sweep until Steam_Leaderboards_Tick sends it again;
        // requests for the name stay queued meanwhile.
        h.retry = true;
        return;
    }
    const auto& r = *static_cast<const LeaderboardFindResultRecord*>(record);
    if (r.found) {
        ErrorConsole->Output("found leaderboard: %s\n", h.name.c_str());
        // Both fields must be set before SendPending, which looks the entry up again and sends
        // with its handle.
        entry->found = true;
        entry->handle = r.leaderboard;
        SendPending();
        return;
    }
    ErrorConsole->Output("Failed to find leaderboard \"%s\"\n", h.name.c_str());
    DropPending(h.name);
    // The table has no order, so the last entry fills the gap: removing A from A, B, C leaves C,
    // B. A later request for the name appends it afresh and asks Steam again.
    std::vector<TableEntry>& table = g_boards->table;
    *entry = std::move(table.back());
    table.pop_back();
}

// The detail words of the buffer's first bytes up to its position (at most 256).
std::vector<int32_t> Details(int32_t bufferIndex) {
    // The upload forms without a buffer pass -1 and so send no details.
    if (bufferIndex < 0) return {};
    const IBuffer* buffer = Buffer_Get(bufferIndex);
    if (!buffer) {
        ErrorConsole->Output("buffer index %d does not exist - no data will be uploaded\n", bufferIndex);
        return {};
    }
    // The position, not the size, sets how much is sent: a buffer rewound to its start yields no
    // details.
    int32_t n = buffer->Position();
    if (n < 1) return {};
    if (n > kDetailBytes) {
        ErrorConsole->Output("steam_upload_score_buffer: requested upload of %d bytes was truncated to max of %d bytes\n",
                             n, kDetailBytes);
        n = kDetailBytes;
    }
    int32_t block[kDetailBytes / 4] = {};
    // Copies no more than the buffer holds; any bytes up to n beyond that stay zero.
    std::memcpy(block, buffer->Data(), static_cast<size_t>(std::min(n, buffer->Size())));
    // Rounds up to whole words: 10 bytes give (10 + 3) / 4 = 3 words, the last padded with two
    // zero bytes.
    return std::vector<int32_t>(block, block + (n + 3) / 4);
}

// The common path of the four upload builtins: it sends at once when the handle is known and
// otherwise queues the score. The post id is returned in both cases.
void Upload(ScriptValue& result, const ScriptValue* args, int32_t bufferIndex, bool force) {
    const ArgumentText name(args, 0);
    const int32_t score = GetArgInt32(args, 1);
    ISteamUserStats* stats = Stats();
    if (!stats) {
        result = MakeReal(-1);
        return;
    }
    if (!LoggedOn()) {
        ErrorConsole->Output("Upload score failed: must be logged on\n");
        result = MakeReal(-1);
        return;
    }
    std::vector<int32_t> details = Details(bufferIndex);
    // Steam's upload methods: 1 keeps the better score, 2 replaces it regardless.
    const int32_t method = force ? 2 : 1;
    // Taken after the checks, so a refused upload uses up no id.
    const int32_t postId = g_boards->nextPostId++;
    const std::string board = BoundedName(name.Get() ? name.Get() : "");
    const TableEntry* entry = Use(board);
    if (entry && entry->found)
        SendUpload(entry->handle, method, score, details, postId);
    else
        g_boards->pending.push_front({board, true, score, postId, method, std::move(details), nullptr, 0, 0, 0});
    result = MakeReal(postId);
}

// Builds the event map for a finished download and reports its subtype. The record's status 1
// becomes 0 in the map, while a failure stays -1.
int ProcessDownload(HTTP_REQ_CONTEXT* request, void* data, int* mapIndex) {
    const auto& d = *static_cast<const DownloadRecord*>(data);
    const int map = DsMap_Create();
    DsMapAdd_Double(map, "id", request->id);
    DsMapAdd_String(map, "event_type", "leaderboard_download");
    if (d.status < 0) {
        DsMapAdd_Double(map, "status", -1);
        // On failure "lb_name" and "entries" are the number 0, not texts, so a script should test
        // "status" first.
        DsMapAdd_Double(map, "lb_name", 0);
        DsMapAdd_Double(map, "num_entries", 0);
        DsMapAdd_Double(map, "entries", 0);
    } else {
        std::vector<LeaderboardScore> scores;
        ISteamFriends* friends = Steam_Context().friends;
        for (size_t i = 0; i < d.entries.size(); ++i) {
            // Names are asked for when the event is built, not when the scores arrive; an unknown
            // one becomes an empty text.
            const char* persona = friends ? friends->GetFriendPersonaName(d.entries[i].user) : nullptr;
            scores.push_back({persona ? persona : "", d.entries[i].score, d.entries[i].globalRank, d.details[i]});
        }
        DsMapAdd_Double(map, "status", 0);
        DsMapAdd_String(map, "lb_name", d.name.c_str());
        DsMapAdd_Double(map, "num_entries", static_cast<double>(d.entries.size()));
        DsMapAdd_String(map, "entries", Leaderboard_EntriesText(scores).c_str());
    }
    *mapIndex = map;
    return kSteamEventSubtype;
}

// Frees the record that Download allocated and clears the pointer to it.
void CleanupDownload(HTTP_REQ_CONTEXT* request) {
    MemDelete(static_cast<DownloadRecord*>(request->userData));
    request->userData = nullptr;
}

// The common path of the three download builtins; kind selects which scores Steam returns.
void Download(ScriptValue& result, const char* name, int32_t kind, int32_t start, int32_t end) {
    ISteamUserStats* stats = Stats();
    if (!stats) {
        result = MakeReal(-1);
        return;
    }
    if (!LoggedOn()) {
        ErrorConsole->Output("Download scores failed: must be logged on\n");
        result = MakeReal(-1);
        return;
    }
    // Made after the checks, so a refused download leaves no request behind, and before the
    // lookup, because a queued request needs it as well.
    auto* request = MemNew<HTTP_REQ_CONTEXT>(nullptr, 0, ProcessDownload, CleanupDownload, MemNew<DownloadRecord>(), true);
    const std::string board = BoundedName(name ? name : "");
    const TableEntry* entry = Use(board);
    if (entry && entry->found)
        SendDownload(entry->handle, kind, start, end, request->id);
    else
        g_boards->pending.push_front({board, false, 0, 0, 1, {}, request, kind, start, end});
    result = MakeReal(request->id);
}
} // namespace

void Steam_Leaderboards_Init() {
    g_boards = MakeMem<Leaderboards>();
    // Room for the first 64 names, so that the table is not moved until the 65th.
    g_boards->table.reserve(kTableGrowth);
}

void Steam_Leaderboards_Tick() {
    if (!g_boards || !Steam_Context().userStats) return;
    // SendFind changes a handler in place and leaves the list alone, so the loop can go on over
    // it.
    for (const MemPtr<FindHandler>& h : g_boards->finds)
        if (h->retry) SendFind(*h);
}

void Steam_Leaderboards_Shutdown() {
    if (!g_boards) return;
    // Queued downloads were never sent, so no result will finish their requests; they are deleted
    // here. Queued uploads hold nothing outside the list.
    for (const PendingRequest& p : g_boards->pending)
        if (!p.upload) AsyncRequestList_Delete(p.request);
    // Destroys the handlers too, which unregisters the calls still awaited.
    g_boards.reset();
}

// Answers 1 when the request is accepted, not when the board exists; 0 means not logged on and -1
// no stats interface. Uploads and downloads for the name may follow at once, as they queue until
// the handle is known.
STEAM_BUILTIN(F_SteamCreateLeaderboard) {
    const ArgumentText name(args, 0);
    const int32_t sort = GetArgInt32(args, 1), display = GetArgInt32(args, 2);
    if (!Stats()) {
        result = MakeReal(-1);
        return;
    }
    if (!LoggedOn()) {
        ErrorConsole->Output("Create leaderboard failed: must be logged on\n");
        result = MakeReal(0);
        return;
    }
    const std::string board = BoundedName(name.Get() ? name.Get() : "");
    TableEntry* entry = Find(board);
    if (!entry) entry = &Append(board, false);
    // A name that so far had only a plain find still gets its find-or-create; the create flag
    // keeps repeated calls from sending another.
    if (!entry->found && !entry->create) {
        entry->create = true;
        StartFind(board, true, sort, display);
    }
    result = MakeReal(1);
}

STEAM_BUILTIN(F_SteamUploadScore) {
    Upload(result, args, -1, false);
}

STEAM_BUILTIN(F_SteamUploadScoreExt) {
    // Argument 2 is the force flag, and no buffer is involved.
    Upload(result, args, -1, GetArgBool(args, 2));
}

STEAM_BUILTIN(F_SteamUploadScoreBuffer) {
    Upload(result, args, GetArgInt32(args, 2), false);
}

STEAM_BUILTIN(F_SteamUploadScoreBufferExt) {
    Upload(result, args, GetArgInt32(args, 2), GetArgBool(args, 3));
}

STEAM_BUILTIN(F_SteamDownloadScores) {
    // This object must outlive the Download call, which reads the text through the pointer from
    // Get.
    const ArgumentText name(args, 0);
    Download(result, name.Get(), 0, GetArgInt32(args, 1), GetArgInt32(args, 2));
}

STEAM_BUILTIN(F_SteamDownloadScoresAroundUser) {
    const ArgumentText name(args, 0);
    // Kind 1 is Steam's around-user request, whose range counts from the user's own place, so a
    // negative start is meaningful.
    Download(result, name.Get(), 1, GetArgInt32(args, 1), GetArgInt32(args, 2));
}

STEAM_BUILTIN(F_SteamDownloadFriendsScores) {
    const ArgumentText name(args, 0);
    // Kind 2 asks for the scores of friends, for which Steam uses no range, hence the two zeros.
    Download(result, name.Get(), 2, 0, 0);
}
