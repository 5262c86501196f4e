// The builtins of the asynchronous buffer saves and loads: single files, named groups and the
// group options.
#include <cstring>
#include <string>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_Builtins.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/IO/Win32/LoadSave.h"

namespace {
constexpr const char* kDefaultGroup = "default";

// The one group being gathered between "buffer_async_group_begin" and "buffer_async_group_end".
struct PendingGroup {
    // While set, new entries wait in the lists below; otherwise each one starts its own request.
    bool open = false;
    std::string name;
    // At most one of the two lists holds entries, because each builtin refuses its entry while the
    // other list is filled.
    AsyncSaveLoadEntries saves;
    AsyncSaveLoadEntries loads;
};

PendingGroup& Pending() {
    static PendingGroup group;
    return group;
}

// Kept for the run; on this platform only "temprloc" acts.
struct GroupOptions {
    std::string subtitle;
    std::string slotTitle;
    bool showDialog = false;
    int32_t savePadIndex = 0;
    int32_t saveSlotSize = 0;
    int32_t outOfSpaceMessage = 0;
};

GroupOptions& Options() {
    static GroupOptions options;
    return options;
}

// A single entry starts at once as the group "default"; inside a group it waits at the front of
// its list (-1).
int Queue(AsyncSaveLoadEntries& list, bool isSave, AsyncSaveLoadEntry entry) {
    // With an open group, entries a, b and c end up as c, b, a, the newest-first order that
    // AsyncSaveLoadEntries keeps. The request id is only known when the group ends, hence the -1.
    if (Pending().open) {
        list.insert(list.begin(), std::move(entry));
        return -1;
    }
    // An entry can be moved but not copied, so the list is filled with push_back and then moved
    // on.
    AsyncSaveLoadEntries single;
    single.push_back(std::move(entry));
    return AsyncSaveLoad_Start(isSave, std::move(single), kDefaultGroup, 0);
}

bool RefusedForMixing(const AsyncSaveLoadEntries& other) {
    // Entries gather only in an open group and both lists are emptied when it ends, so a save or
    // load outside a group is never refused here.
    if (other.empty()) return false;
    RaiseError("mixing async save and loads in the same group");
    return true;
}

std::string TextArgument(const ScriptValue* args, int n) {
    const ArgumentText text(args, n);
    // A null text becomes an empty one, since a std::string must not be built from a null pointer.
    return text.Get() ? text.Get() : "";
}

// "temprloc" opens a folder for writes: only one inside the save folder.
int32_t AllowWritesInto(const char* folder) {
    // Tested before the folder joins the write list, so a refused folder changes nothing and the
    // option answers 0.
    if (!PathInsideSaveFolder(folder)) {
        DebugConsole->Output("buffer_async_group_option: temprloc '%s' is not inside the save folder\n", folder);
        return 0;
    }
    UserFileList_Add(UserFileList_Write(), folder, true);
    return 1;
}
} // namespace

void F_BUFFER_Save_Async(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(-1);
    PendingGroup& group = Pending();
    if (RefusedForMixing(group.loads)) return;
    const IBuffer* buffer = Buffer_Argument(args, 0);
    if (!buffer) return;
    int32_t size = 0;
    // The bytes are taken now, so what game code writes to the buffer afterwards does not reach
    // the file. ExtractBytes also sets the size that the entry is given.
    MemBlock bytes = buffer->ExtractBytes(GetArgInt32(args, 2), GetArgInt32(args, 3), size);
    // The offset is 0 because the range was already cut out of the buffer above.
    result = MakeReal(Queue(group.saves, true,
                            AsyncSaveLoadEntry(TextArgument(args, 1), std::move(bytes), size, 0)));
}

void F_BUFFER_Load_Async(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(-1);
    PendingGroup& group = Pending();
    if (RefusedForMixing(group.saves)) return;
    // The index is kept, not the pointer, because the entry finds its buffer by index.
    const int32_t index = GetArgInt32(args, 0);
    if (!Buffer_Argument(args, 0)) return;
    // The entry takes the size before the offset, while game code passes the offset (argument 2)
    // before the size (argument 3).
    result = MakeReal(Queue(group.loads, false,
                            AsyncSaveLoadEntry(TextArgument(args, 1), index, GetArgInt32(args, 3),
                                               GetArgInt32(args, 2))));
}

void F_BUFFER_Async_Group_Begin(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    PendingGroup& group = Pending();
    if (group.open) {
        RaiseError("only one buffer group at a time");
        return;
    }
    std::string name = TextArgument(args, 0);
    // The name serves as a folder inside the save folder, so separators and whitespace are refused
    // before the group opens.
    if (name.find_first_of(" \t\r\n\\/") != std::string::npos) {
        RaiseError("Group name should not contain whitespace or slash characters.");
        return;
    }
    group.open = true;
    group.name = std::move(name);
}

void F_BUFFER_Async_Group_End(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(-1);
    PendingGroup& group = Pending();
    if (!group.open) {
        RaiseError("no matching buffer_group_begin");
        return;
    }
    // The move only copies the flag, so the group is reset explicitly; without that it would still
    // count as open. This comes before the start, so a new group can begin even when the request
    // fails or the group was empty.
    PendingGroup ended = std::move(group);
    group = PendingGroup{};
    AsyncSaveLoadEntries& loads = ended.loads;
    AsyncSaveLoadEntries& saves = ended.saves;
    const std::string& name = ended.name;
    if (!loads.empty())
        result = MakeReal(AsyncSaveLoad_Start(false, std::move(loads), name, 1));
    else if (!saves.empty())
        result = MakeReal(AsyncSaveLoad_Start(true, std::move(saves), name, 1));
    else
        RaiseError("no content in group to save");
}

void F_BUFFER_Async_Group_Option(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const std::string option = TextArgument(args, 0);
    const char* name = option.c_str();
    GroupOptions& options = Options();
    // Stays 1 for a known option; an unknown name, or a "temprloc" folder that is refused, turns
    // it into 0.
    int32_t answer = 1;
    if (std::strcmp(name, "subtitle") == 0) {
        options.subtitle = TextArgument(args, 1);
    } else if (std::strcmp(name, "slottitle") == 0) {
        options.slotTitle = TextArgument(args, 1);
    } else if (std::strcmp(name, "showdialog") == 0) {
        options.showDialog = GetArgBool(args, 1);
    } else if (std::strcmp(name, "temprloc") == 0) {
        // The temporary string lives until the whole statement ends, so the pointer is valid
        // throughout the call.
        answer = AllowWritesInto(TextArgument(args, 1).c_str());
    } else if (std::strcmp(name, "savepadindex") == 0) {
        options.savePadIndex = GetArgInt32(args, 1);
    } else if (std::strcmp(name, "saveslotsize") == 0) {
        options.saveSlotSize = GetArgInt32(args, 1);
    } else if (std::strcmp(name, "vita_outofspace_msg") == 0) {
        options.outOfSpaceMessage = GetArgInt32(args, 1);
    } else {
        DebugConsole->Output("unknown option %s passed to F_BUFFER_Async_Group_Option\n", name);
        answer = 0;
    }
    result = MakeReal(answer);
}
