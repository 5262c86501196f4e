/*
 * Builds two reply packets for a debugger: the game's structure and the raw debug symbols. The
 * structure packet is a run of tagged sections written one after another into the same buffer, so
 * a reader has to parse the fields in exactly this order. Where entries are filtered, a
 * DebugPatchedCount stands before the loop and gets its number after it; where the count is
 * written up front, the loop writes something for each index, even an empty one. Both packets
 * leave through Send, which ends the packet, logs its size and sends it.
 */
#include "Files/Debug/Debug_Structure.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Debug/Debug_Reply.h"
#include "Files/Debug/Debug_Request.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Code.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Class.h"
#include "Files/Script/Script_Main.h"
#include "Files/Support/Support_Various.h"
#include "Files/Timeline/Timeline_Class.h"
#include "Files/Timeline/Timeline_Main.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// The same bits as the index -1 that WriteCodeReference writes for a missing record.
constexpr uint32_t kNoCode = 0xFFFFFFFF;
// WriteVariableNames compares looked-up names with this text and leaves the matching ones out.
constexpr char kUnknownName[] = "<unknown variable>";
constexpr int32_t kLocalIdBase = 200000;

// Gives 0 both for a missing record and for a record without a code buffer, so callers need no
// check of their own.
uint64_t CodeAddress(const CCode* code) {
    return code && code->codeBuffer
               ? static_cast<uint64_t>(reinterpret_cast<uintptr_t>(code->codeBuffer->code))
               : 0;
}

// u32 index of the record, u64 its code address, its name.
void WriteCodeReference(IBuffer* out, const CCode* code) {
    // A null record still takes the full u32 and u64: index 0xFFFFFFFF, then address 0.
    Debug_WriteU32(out, static_cast<uint32_t>(code ? code->index : -1));
    Debug_WriteU64(out, CodeAddress(code));
}

// The count goes out before the loop, so an index that Code_FindEntry can't resolve still gets its
// place: the index, a null name and a u32 0. Without code in the game the section is just a count
// of 0.
void SendGameCode(IBuffer* out) {
    const uint32_t count = Runner_Game().codePresent ? Runner_Game().codeCount : 0;
    Debug_WriteU32(out, count);
    for (uint32_t i = 0; i < count; ++i) {
        CodeEntry entry;
        const bool found = Code_FindEntry(static_cast<int>(i), entry);
        Debug_WriteU32(out, i);
        Debug_WriteString(out, found ? entry.name : nullptr);
        // Bytecode goes out with the entry whose entryWord is 0, so bytecode shared by several
        // entries is not sent again for those inside it.
        if (found && entry.entryWord == 0)
            Debug_WriteBytes(out, Runner_Game().formStart + entry.bytecode, entry.length);
        else
            Debug_WriteU32(out, 0); // an entry inside another entry's bytecode
    }
    ErrorConsole->Output("%d code buffers added (%d)\n", static_cast<int>(count),
                         static_cast<int>(out->Position()));
}

// Writes one count per event type, even when it is 0, because the type itself isn't written and
// the reader has to derive it from the position.
void WriteObjectEvents(IBuffer* out, const CObject& object) {
    for (int type = 0; type < kEventTypeCount; ++type) {
        const DebugPatchedCount present(out);
        uint32_t count = 0;
        for (int subtype = 0; subtype < object.EventSlots(type); ++subtype) {
            const CEvent* event = object.events[type][static_cast<size_t>(subtype)].get();
            // Empty slots and events without code are skipped; the subtype written with the others
            // keeps them identifiable.
            if (!event || !event->Code()) continue;
            Debug_WriteU32(out, static_cast<uint32_t>(subtype));
            WriteCodeReference(out, event->Code());
            Debug_WriteString(out, event->Code()->codeName);
            ++count;
        }
        present.Patch(count);
    }
}

// Missing objects are skipped, so the entries can have gaps and each carries its own index. With
// objects 0 and 2 present, the count is patched to 2 and the indices read 0, 2.
void SendGameObjects(IBuffer* out) {
    const DebugPatchedCount objects(out);
    uint32_t count = 0;
    for (int i = 0; i < Object_Count(); ++i) {
        const CObject* object = Object_Get(i);
        if (!object) continue;
        Debug_WriteU32(out, static_cast<uint32_t>(i));
        Debug_WriteU32(out, object->flags);
        Debug_WriteU32(out, static_cast<uint32_t>(object->spriteIndex));
        Debug_WriteU32(out, static_cast<uint32_t>(object->maskIndex));
        Debug_WriteU32(out, static_cast<uint32_t>(object->depth));
        Debug_WriteU32(out, static_cast<uint32_t>(object->parentIndex));
        Debug_WriteString(out, object->GetName());
        WriteObjectEvents(out, *object);
        ++count;
    }
    objects.Patch(count);
}

void SendGameScripts(IBuffer* out) {
    const DebugPatchedCount scripts(out);
    uint32_t count = 0;
    for (int i = 0; i < Script_Count(); ++i) {
        const CScript* script = Script_Get(i);
        if (!script) continue;
        const CCode* code = script->GetCode();
        const int32_t codeIndex = code ? code->index : -1;
        Debug_Write(out, codeIndex);
        // The two addresses follow only for an index of 0 or more; after a negative index the name
        // comes at once, so the reader must test the index first.
        if (codeIndex >= 0) {
            Debug_WriteU64(out, CodeAddress(code));
            // The second address is where this script starts inside its buffer: a buffer at 0x1000
            // with start 0x40 gives 0x1000 and 0x1040.
            Debug_WriteU64(out, CodeAddress(code) + (code->codeBuffer ? code->codeBuffer->start : 0));
        }
        Debug_WriteString(out, script->name);
        ++count;
    }
    scripts.Patch(count);
}

// Names of one scope that the name tables know, with their ids.
void WriteVariableNames(IBuffer* out, int scope, int count, int32_t idBase) {
    const DebugPatchedCount names(out);
    uint32_t written = 0;
    for (int i = 0; i < count; ++i) {
        // The lookup always uses kVariableIdBase + i, while the id sent is idBase + i. The global
        // at position 3 is looked up as kVariableIdBase + 3 but sent as 3; an instance variable is
        // sent under the id it was looked up with.
        const char* name = Variable_GetNameForError(nullptr, scope, kVariableIdBase + i);
        if (!name || std::strcmp(name, kUnknownName) == 0) continue;
        Debug_Write(out, idBase + i);
        Debug_WriteString(out, name);
        ++written;
    }
    names.Patch(written);
}

// The builtin variables registered before the global ones: the instance variables.
void WriteBuiltinInstanceNames(IBuffer* out) {
    const int count = std::min(FirstGlobalVariableId(), Variable_BuiltIn_Count());
    // A negative count would turn into a huge unsigned number here, so it is raised to 0; the
    // signed loop below then runs zero times and matches.
    Debug_WriteU32(out, static_cast<uint32_t>(std::max(count, 0)));
    for (int id = 0; id < count; ++id)
        Debug_WriteString(out, Variable_BuiltIn_Name(id));
}

// Each script's local names, with their ids (position + 200,000).
void WriteLocalTables(IBuffer* out) {
    std::vector<std::vector<const char*>> names;
    const std::vector<VariableLocalsEntry> tables = Variable_LocalTables(names);
    Debug_WriteU32(out, static_cast<uint32_t>(tables.size()));
    for (const VariableLocalsEntry& table : tables) {
        Debug_WriteString(out, table.scriptName);
        Debug_WriteU32(out, static_cast<uint32_t>(table.count));
        for (int i = 0; i < table.count; ++i) {
            // The third local of a script (i = 2) is sent as 200002. Ids start again at the base
            // for each script, so they are unique only within one table.
            Debug_Write(out, kLocalIdBase + i);
            Debug_WriteString(out, table.names[i]);
        }
    }
}

// The game data's string table: its address, its count and each text ("<null>" for a string the
// table gives no text for).
void WriteStringTable(IBuffer* out) {
    const RunnerGame& game = Runner_Game();
    Debug_WriteU64(out, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(game.formStart + game.stringList)));
    Debug_WriteU32(out, game.stringCount);
    for (uint32_t i = 0; i < game.stringCount; ++i) {
        const char* text = nullptr;
        uint32_t length = 0;
        // The text is passed with its length, so it is not cut at a zero byte inside it.
        if (VM_GameStringText(i, text, length))
            Debug_WriteString(out, std::string_view(text, length));
        else
            Debug_WriteString(out, static_cast<const char*>(nullptr));
    }
}

// Writes function names, builtin instance names, global names, instance names, local tables and
// the string table, in that order. For a version two debugger the builtin names and the string
// table are left out without any marker, so both ends must agree on the version beforehand.
void SendGameNames(IBuffer* out) {
    Debug_WriteU32(out, static_cast<uint32_t>(Function_Count()));
    for (int i = 0; i < Function_Count(); ++i) {
        const BuiltinFunction* function = Function_Get(i);
        // A missing function still writes a null name, since the names carry no index and a
        // function's number is its position.
        Debug_WriteString(out, function ? function->name : nullptr);
    }
    const bool versionTwo = Debug_VersionTwo();
    if (!versionTwo) WriteBuiltinInstanceNames(out);
    WriteVariableNames(out, kScopeGlobal, Variable_GlobalVariableCount(), 0);
    WriteVariableNames(out, kScopeInstance, Variable_InstanceVariableCount(), kVariableIdBase);
    WriteLocalTables(out);
    if (!versionTwo) WriteStringTable(out);
}

// The debug symbols' instance table: u32 count, then per placed instance with creation code its
// code's name as u32 length (with the NUL), the text and its NUL. Read in order, each name once.
class InstanceCodeNames {
public:
    InstanceCodeNames()
        : in_(Runner_Game().debug.instances,
              Runner_Game().debug.instances ? Runner_Game().debug.instancesSize : 0),
          left_(in_.U32()) {}
    // The next name; "<null>" past the table's end or in a malformed table.
    std::string_view Next() {
        // Once the table is used up or a read has failed, later calls keep returning the
        // placeholder, so a short table never stops the room section.
        if (left_ == 0 || !in_.Ok()) return "<null>";
        --left_;
        const std::string_view name = in_.String();
        return in_.Ok() ? name : std::string_view("<null>");
    }

private:
    // Must stay declared before left_: members are initialised in declaration order, and left_
    // takes its value from the first read of in_.
    DebugRequest in_;
    uint32_t left_;
};

void SendGameRooms(IBuffer* out) {
    Debug_WriteU32(out, static_cast<uint32_t>(Room_Count()));
    // One reader serves all rooms, because the table runs on from room to room; creating it inside
    // the loop would start again at the first name.
    InstanceCodeNames names;
    for (int i = 0; i < Room_Count(); ++i) {
        const CRoom* room = Room_Get(i);
        Debug_WriteString(out, room ? room->name.get() : nullptr);
        if (room && room->creationCode)
            WriteCodeReference(out, room->creationCode);
        else
            Debug_WriteU32(out, kNoCode);
        const DebugPatchedCount codes(out);
        uint32_t count = 0;
        const RoomRecords* records = room ? room->Records() : nullptr;
        // Both arms of the conditional give a temporary vector, so the records are copied, and the
        // range-for keeps that copy alive for the whole loop.
        for (const RoomInstanceRecord& record :
             records ? records->instances : std::vector<RoomInstanceRecord>{}) {
            if (record.id < 0 || !record.creationCode) continue;
            WriteCodeReference(out, record.creationCode);
            // Takes the next name only for a record that is written. Changing the filter above
            // shifts every later name onto the wrong instance.
            Debug_WriteString(out, names.Next());
            Debug_WriteU32(out, static_cast<uint32_t>(record.id));
            ++count;
        }
        codes.Patch(count);
    }
}

void SendGameTimeLines(IBuffer* out) {
    Debug_WriteU32(out, static_cast<uint32_t>(TimeLine_Count()));
    for (int i = 0; i < TimeLine_Count(); ++i) {
        const CTimeLine* line = TimeLine_Get(i);
        Debug_WriteString(out, TimeLine_GetName(i));
        const int moments = line ? line->GetMomentCount() : 0;
        Debug_WriteU32(out, static_cast<uint32_t>(moments));
        for (int m = 0; m < moments; ++m) {
            Debug_WriteU32(out, static_cast<uint32_t>(line->GetMomentTime(m)));
            const CTimeLine::Moment content = line->GetMomentEvent(m);
            // A moment that is empty or holds a script has no event, and its reference goes out as
            // index 0xFFFFFFFF with address 0; the moment's time is written in either case.
            const CEvent* event =
                content && !CTimeLine::IsScript(content) ? CTimeLine::EventOf(content) : nullptr;
            WriteCodeReference(out, event ? event->Code() : nullptr);
        }
    }
}

// line is a format string with a single %d for the size. The packet is ended first, so that the
// logged position is that of the finished packet.
void Send(tnSocket* client, IBuffer* out, const char* line) {
    Debug_EndPacket(out);
    ErrorConsole->Output(line, static_cast<int>(out->Position()));
    Debug_SendReply(client, out);
}
} // namespace

void Debug_SendGameStructure(tnSocket* client, IBuffer* out) {
    Debug_BeginPacket(out, kDebugGameStructure);
    Debug_WriteU32(out, kDebugTagVersion);
    Debug_WriteU32(out, kDebugStructureVersion);
    Debug_WriteU32(out, static_cast<uint32_t>(OS_GetType()));
    Debug_WriteU32(out, kDebugTagCode);
    SendGameCode(out);
    Debug_WriteU32(out, kDebugTagObjects);
    SendGameObjects(out);
    Debug_WriteU32(out, kDebugTagScripts);
    SendGameScripts(out);
    Debug_WriteU32(out, kDebugTagNames);
    SendGameNames(out);
    Debug_WriteU32(out, kDebugTagRooms);
    SendGameRooms(out);
    Debug_WriteU32(out, kDebugTagTimeLines);
    SendGameTimeLines(out);
    Send(client, out, "Debug_SendGameStructure: packet size %d\n");
}

void Debug_SendTNDebug(tnSocket* client, IBuffer* out) {
    Debug_BeginPacket(out, -1);
    const DebugSymbols& symbols = Runner_Game().debug;
    // The symbols are copied unchanged, with no length in front of them.
    if (symbols.data && symbols.size > 0)
        out->WriteBytes(symbols.data.get(), 1, static_cast<size_t>(symbols.size));
    else
        Debug_WriteU32(out, 0);
    Send(client, out, "Debug_SendTNDebug: packet size %d\n");
}
