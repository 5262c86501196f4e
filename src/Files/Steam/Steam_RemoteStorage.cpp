// Cloud files: written, read, deleted and shared by name; local files copied up from the save area
// or the program folder; a workshop item published after its file and preview are shared. Shares
// and publishes report only to the log.
#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Steam/Steam_Builtins.h"
#include "Files/Steam/Steam_Context.h"
#include "Platform/MemoryManager.h"

namespace {
// The publish under way.
struct PublishState {
    // Set when the shares begin and cleared when the publish ends or cannot start. While it is
    // set, the builtin refuses a second publish, which would overwrite the texts below.
    bool inProgress = false; // g_bWorkshopPublishInProgress
    // Remembers a failed share until the last one has answered; only then is it acted on.
    bool shareFailed = false;
    // Two with a preview, otherwise one. OnPublishShared counts it down.
    int32_t sharesAwaited = 0;
    // Copies, since the publish call is made in a later callback, when the builtin's arguments are
    // gone.
    std::string file, preview, title, description;
    MemPtr<SteamCallResult> publish;
};
PublishState g_publish;
// The shares awaiting their results; those delivered go at the next share.
std::vector<MemPtr<SteamCallResult>> g_shares;

// Null when the start did not get this interface. Each builtin tests it and answers -1, or an
// empty text for a read.
ISteamRemoteStorage* Storage() {
    return Steam_Context().remoteStorage;
}

ScriptValue Flag(bool b) {
    return MakeReal(b ? 1 : 0);
}

const char* Text(const ArgumentText& text) {
    // A null text becomes an empty one, so the callers can measure or compare it without a test.
    // The pointer comes from the argument object, which must outlive its use.
    return text.Get() ? text.Get() : "";
}

bool LoggedOn() {
    ISteamUser* user = Steam_Context().user;
    return user && user->BLoggedOn();
}

bool Write(ISteamRemoteStorage& storage, const char* name, const void* bytes, int32_t length) {
    storage.FileForget(name);
    // Only the write decides the answer; the results of the calls before and after it are not
    // looked at. The platforms are set once the file has been written.
    if (!storage.FileWrite(name, bytes, length)) return false;
    storage.SetSyncPlatforms(name, -1);
    return true;
}

void OnShared(void*, const void* record, bool ioFailure) {
    if (ioFailure)
        ErrorConsole->Output("File share failed : IO Failure\n");
    else if (const int32_t r = static_cast<const FileShareResultRecord*>(record)->result; r != 1)
        ErrorConsole->Output("File share failed with error: %d\n", r);
    else
        ErrorConsole->Output("File share success\n");
}

void OnPublished(void*, const void* record, bool ioFailure) {
    // On an IO failure there may be no record, so it is not read and the log shows code 0.
    const int32_t r = ioFailure ? 0 : static_cast<const PublishFileResultRecord*>(record)->result;
    if (ioFailure || r != 1)
        ErrorConsole->Output("Error publishing to workshop - error code %d\n", r);
    else
        ErrorConsole->Output("workshop publish success\n");
    // Cleared on success and failure alike, so the next publish can begin. The result object
    // itself stays until it is replaced or shut down, since this handler is running inside it.
    g_publish.inProgress = false;
}

void OnPublishShared(void*, const void* record, bool ioFailure) {
    if (ioFailure) {
        ErrorConsole->Output("File share failed: IO Failure\n");
        g_publish.shareFailed = true;
    } else if (const int32_t r = static_cast<const FileShareResultRecord*>(record)->result; r != 1) {
        ErrorConsole->Output("File share failed with error: %d\n", r);
        g_publish.shareFailed = true;
    } else {
        ErrorConsole->Output("File share success\n");
    }
    // Waits for the last share, whichever it is. With a preview the count goes from 2 to 1 and
    // returns, then from 1 to 0 and goes on; without one it goes straight to 0.
    if (--g_publish.sharesAwaited > 0) return;
    ISteamRemoteStorage* storage = Storage();
    ISteamUtils* utils = Steam_Context().utils;
    // One failed share is enough to give up, even if the other succeeded. The interfaces are
    // fetched anew, as this runs well after the builtin that began the publish.
    if (g_publish.shareFailed || !storage || !utils) {
        g_publish.inProgress = false;
        return;
    }
    const SteamAPICall call = storage->PublishWorkshopFile(g_publish.file.c_str(), g_publish.preview.c_str(),
                                                           utils->GetAppID(), g_publish.title.c_str(),
                                                           g_publish.description.c_str(), 0, nullptr, 0, 0);
    // A zero handle is never answered: the publish stays in progress, as the library leaves it.
    g_publish.publish = MakeMem<SteamCallResult>(call, nullptr, OnPublished);
}

// A share of the cloud file with the handler; false when Steam gave no handle to await.
void Share(ISteamRemoteStorage& storage, const char* name, SteamCallResult::Handler handler) {
    // Delivered shares are dropped here and not in their handlers, because a handler runs inside
    // the share that would be destroyed. The list holds pointers, so its growth does not move an
    // object whose address the library has.
    std::erase_if(g_shares, [](const MemPtr<SteamCallResult>& share) { return share->Done(); });
    g_shares.push_back(MakeMem<SteamCallResult>(storage.FileShare(name), nullptr, handler));
}
} // namespace

void Steam_RemoteStorage_Init() {
    g_publish = PublishState{};
}

void Steam_RemoteStorage_Shutdown() {
    // Destroying a share still awaited unregisters it, and resetting the state does the same for a
    // pending publish. Both need the entry points, so this must run before the library is
    // unloaded.
    g_shares.clear();
    g_publish = PublishState{};
}

STEAM_BUILTIN(F_SteamIsCloudEnabledForApp) {
    ISteamRemoteStorage* storage = Storage();
    result = storage ? Flag(storage->IsCloudEnabledForApp()) : MakeReal(-1);
}

STEAM_BUILTIN(F_SteamIsCloudEnabledForAccount) {
    ISteamRemoteStorage* storage = Storage();
    result = storage ? Flag(storage->IsCloudEnabledForAccount()) : MakeReal(-1);
}

STEAM_BUILTIN(F_SteamGetQuotaTotal) {
    ISteamRemoteStorage* storage = Storage();
    int32_t total = 0, available = 0;
    // Three outcomes: the figure when the query succeeds, 0 when it fails, and -1 without the
    // storage interface. The free quota below answers in the same way.
    result = storage && storage->GetQuota(&total, &available) ? MakeReal(total) : MakeReal(storage ? 0 : -1);
}

STEAM_BUILTIN(F_SteamGetQuotaFree) {
    ISteamRemoteStorage* storage = Storage();
    int32_t total = 0, available = 0;
    result = storage && storage->GetQuota(&total, &available) ? MakeReal(available) : MakeReal(storage ? 0 : -1);
}

STEAM_BUILTIN(F_SteamFilePersisted) {
    const ArgumentText name(args, 0);
    ISteamRemoteStorage* storage = Storage();
    result = storage ? Flag(storage->FilePersisted(Text(name))) : MakeReal(-1);
}

STEAM_BUILTIN(F_SteamFileExists) {
    const ArgumentText name(args, 0);
    ISteamRemoteStorage* storage = Storage();
    result = storage ? Flag(storage->FileExists(Text(name))) : MakeReal(-1);
}

STEAM_BUILTIN(F_SteamFileSize) {
    const ArgumentText name(args, 0);
    ISteamRemoteStorage* storage = Storage();
    result = MakeReal(storage ? storage->GetFileSize(Text(name)) : -1);
}

STEAM_BUILTIN(F_SteamFileDelete) {
    const ArgumentText name(args, 0);
    ISteamRemoteStorage* storage = Storage();
    result = storage ? Flag(storage->FileDelete(Text(name))) : MakeReal(-1);
}

// The first `length` bytes of the text: never more than the text holds; a negative length writes
// nothing and answers 0.
STEAM_BUILTIN(F_SteamFileWrite) {
    const ArgumentText name(args, 0);
    const ArgumentText text(args, 1);
    const int32_t length = GetArgInt32(args, 2);
    ISteamRemoteStorage* storage = Storage();
    if (!storage) {
        result = MakeReal(-1);
        return;
    }
    const char* bytes = Text(text);
    const size_t held = std::strlen(bytes);
    // The sign is tested before the cast, as a negative length would turn into a huge size and
    // write the whole text. For "hello", length 3 writes 3 bytes, length 10 writes 5, and length
    // -2 gives -1 and so no write.
    const int32_t written = length < 0 ? -1 : static_cast<int32_t>(std::min<size_t>(held, static_cast<size_t>(length)));
    result = Flag(written >= 0 && Write(*storage, Text(name), bytes, written));
}

STEAM_BUILTIN(F_SteamFileWriteFile) {
    const ArgumentText name(args, 0);
    const ArgumentText local(args, 1);
    ISteamRemoteStorage* storage = Storage();
    if (!storage) {
        result = MakeReal(-1);
        return;
    }
    const std::string path = MapExistingPath(Text(local)); // the save area first
    if (path.empty()) {
        ErrorConsole->Output("Failed to find local file %s\n", Text(local));
        result = MakeReal(0);
        return;
    }
    size_t length = 0;
    const MemBlock bytes = ReadWholeFile(path, length);
    // The storage call takes a 32-bit signed length, so a larger file is refused here rather than
    // cut by the cast below.
    if (!bytes || length > INT32_MAX) {
        ErrorConsole->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        result = MakeReal(0);
        return;
    }
    result = Flag(Write(*storage, Text(name), bytes.get(), static_cast<int32_t>(length)));
}

STEAM_BUILTIN(F_SteamFileRead) {
    const ArgumentText name(args, 0);
    ISteamRemoteStorage* storage = Storage();
    // Set first, so that each early return below already leaves a valid empty text.
    result = MakeString("");
    if (!storage) return;
    if (!storage->FileExists(Text(name))) {
        ErrorConsole->Output("File read failed: file does not exist\n");
        return;
    }
    const int32_t size = storage->GetFileSize(Text(name));
    if (size <= 0 || size == INT32_MAX) return;
    // One byte more than the file, kept at zero, so that MakeString finds an end even when the
    // file has no zero byte.
    std::vector<char> block(static_cast<size_t>(size) + 1, '\0');
    // A read of any other length counts as failed, and the script gets the empty text, not a part
    // of the file.
    if (storage->FileRead(Text(name), block.data(), size) != size) return;
    // The empty text set at the start is released before the new one takes its place.
    FreeValue(result);
    result = MakeString(block.data()); // ends at the first zero byte
}

STEAM_BUILTIN(F_SteamFileShare) {
    const ArgumentText name(args, 0);
    ISteamRemoteStorage* storage = Storage();
    if (!storage) {
        result = MakeReal(-1);
        return;
    }
    if (!LoggedOn()) {
        ErrorConsole->Output("File share failed: must be logged on\n");
        result = MakeReal(0);
        return;
    }
    if (!storage->FileExists(Text(name))) {
        ErrorConsole->Output("File share failed: \"%s\" does not exist, must write first\n", Text(name));
        result = MakeReal(0);
        return;
    }
    ErrorConsole->Output("Uploading %s to cloud...\n", Text(name));
    Share(*storage, Text(name), OnShared);
    // Says only that the share was asked for. Its outcome comes later, through OnShared, once the
    // callbacks run.
    result = MakeReal(1);
}

STEAM_BUILTIN(F_SteamPublishWorkshopFile) {
    const ArgumentText file(args, 0), preview(args, 1), title(args, 2), description(args, 3);
    ISteamRemoteStorage* storage = Storage();
    if (!storage) {
        result = MakeReal(-1);
        return;
    }
    result = MakeReal(0);
    // Tested before anything is stored, so the publish under way keeps its texts and its count.
    if (g_publish.inProgress) {
        ErrorConsole->Output("Workshop publish already in progress...\n");
        return;
    }
    const bool withPreview = *Text(preview) != '\0';
    // The null stands for an absent preview and is skipped. Both files are checked before either
    // is shared, so a missing preview does not leave a lone upload behind.
    for (const char* name : {Text(file), withPreview ? Text(preview) : nullptr}) {
        if (name && !storage->FileExists(name)) {
            ErrorConsole->Output("Write file \"%s\" to remote storage first\n", name);
            return;
        }
    }
    if (!LoggedOn()) {
        ErrorConsole->Output("Workshop publish error - user must be logged on\n");
        return;
    }
    ErrorConsole->Output("workshop publish - uploading to cloud...\n");
    g_publish.inProgress = true;
    g_publish.shareFailed = false;
    // The full count is set before the first share, so that the first answer cannot be taken for
    // the last.
    g_publish.sharesAwaited = withPreview ? 2 : 1;
    g_publish.file = Text(file);
    g_publish.preview = Text(preview);
    g_publish.title = Text(title);
    g_publish.description = Text(description);
    Share(*storage, Text(file), OnPublishShared);
    if (withPreview) Share(*storage, Text(preview), OnPublishShared);
    result = MakeReal(1);
}
