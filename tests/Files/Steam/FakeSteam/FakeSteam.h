// The tests' stand-in for the Steam client library: it implements the glue's declarations
// (Shim/Steam/SteamApi.h) and is driven through FakeSteam_Control, which the tests look up and the
// glue never does. It is built in three variants, each as libsteam_api.so in a folder of its own:
// complete; without SteamAPI_GetHSteamPipe and SteamAPI_UnregisterCallResult; without the marker.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Shim/Steam/SteamApi.h"

struct FakeSteamControl {
    // Answers.
    bool initSafe = true;
    bool loggedOn = true;
    AppId appId = 480;
    SteamId userId = 76561197960287930ull;
    int interfaces = 20;  // how many interfaces the client hands out before answering null
    bool failing = false; // every answer false, 0 or null
    bool storeAnswer = true;
    bool overlayEnabled = true;
    bool nameAtHand = true;
    bool nullTexts = false;
    std::string personaName = "Player";
    std::string friendName = "Friend";
    uint32_t screenshotHandle = 7;
    std::map<std::string, bool> achievements;
    std::map<std::string, int32_t> statsInt;
    std::map<std::string, float> statsFloat;
    std::map<std::string, std::string> files; // the cloud
    bool zeroHandles = false;                 // every asynchronous call answers the handle 0
    SteamAPICall nextCall = 100;

    // Notifications queued for the next SteamAPI_RunCallbacks: record id and record bytes.
    struct Queued {
        int32_t recordId;
        std::vector<uint8_t> record;
    };
    std::vector<Queued> queued;
    template <typename Record>
    void Queue(int32_t recordId, const Record& record) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        queued.push_back({recordId, std::vector<uint8_t>(bytes, bytes + sizeof record)});
    }
    // Call results queued for the next SteamAPI_RunCallbacks, delivered to whatever awaits the call.
    struct QueuedResult {
        SteamAPICall call;
        std::vector<uint8_t> record;
        bool ioFailure;
    };
    std::vector<QueuedResult> results;
    template <typename Record>
    void Answer(SteamAPICall call, const Record& record, bool ioFailure = false) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
        results.push_back({call, std::vector<uint8_t>(bytes, bytes + sizeof record), ioFailure});
    }
    std::map<SteamAPICall, TarnSteamCallback*> awaited;

    // Leaderboards: the handle of each name the library knows (a find of another name is not found),
    // the entries every download gets, the persona names by user id (friendName otherwise).
    std::map<std::string, LeaderboardHandle> boards;
    struct BoardEntry {
        SteamId user;
        int32_t rank, score;
        std::vector<int32_t> details;
    };
    std::vector<BoardEntry> boardEntries;
    int32_t reportedEntries = -1; // the count a download reports; -1: the entries' own count
    std::map<SteamId, std::string> personaNames;
    // Workshop items: the subscribed ids (and the counts the library reports and writes, -1 for
    // theirs), each item's state bits, install information and download progress, the update
    // status, the query results by index (a result code other than 1 cannot be read), and the
    // handles handed out for queries and updates.
    std::vector<PublishedFileId> subscribed;
    int64_t reportedSubscribed = -1;
    int64_t writtenSubscribed = -1;
    std::map<PublishedFileId, uint32_t> itemStates;
    struct Install {
        uint64_t size;
        std::string folder;
    };
    std::map<PublishedFileId, Install> installs;
    bool unterminatedFolders = false; // the folder fills the whole buffer without a terminator
    std::map<PublishedFileId, std::pair<uint64_t, uint64_t>> itemDownloads;
    int32_t updateStatus = 3;
    std::vector<UGCDetailsRecord> queryItems;
    UGCQueryHandle nextHandle = 500;

    // What the calls sent: "Find name call", "FindOrCreate name sort display call",
    // "Upload handle method score words... call", "Download handle kind start end call".

    // What the glue did: one line per call, the name and its arguments.
    std::vector<std::string> log;
    int callbackRuns = 0; // SteamAPI_RunCallbacks calls (counted, not logged: it runs every step)
    std::vector<TarnSteamCallback*> callbacks;
    void (*warningHook)(int32_t, const char*) = nullptr;

    void Reset() { *this = FakeSteamControl{}; }
};

extern "C" FakeSteamControl* FakeSteam_Control();
