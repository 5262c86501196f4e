/*
 * Answers the read commands by running one set of reader functions twice over copies of the same
 * request, first with a null output and then with the reply buffer. The first run finds out
 * whether every field is present; the second carries out side effects and writes. Both runs must
 * therefore consume the same bytes in the same order, and whatever changes state or writes has to
 * sit behind the test for an output. A batch strings several commands together in one packet, each
 * starting where the one before stopped reading, so a reader that leaves a field unread would
 * shift all that follow.
 */
#include "Files/Debug/Debug_ReadCommands.h"

#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Object.h"
#include "Files/Debug/Debug_Evaluate.h"
#include "Files/Debug/Debug_Graphics.h"
#include "Files/Debug/Debug_Handles.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_Packet.h"
#include "Files/Debug/Profiler.h"
#include "Files/Debug/Debug_Reply.h"
#include "Files/Debug/Debug_Request.h"
#include "Files/Debug/Debug_Snapshot.h"
#include "Files/Debug/Debug_Value.h"
#include "Files/Run/Run_Frame.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr int64_t kBufferPage = 1024;
constexpr uint32_t kStringValueType = 1;
constexpr int32_t kProfilerOnFlag = 1;
constexpr int32_t kPacingOffFlag = 2;
constexpr int32_t kArrayRowsShown = 10;

// Each reader takes its fields from the request; with a reply buffer it also acts and answers,
// without one it only reads (the check before anything is written).
using Out = IBuffer*;

uint32_t Paused() {
    return Debug_IsPaused() ? 1 : 0;
}

void WriteMemory(Out out) {
    // The figure is held between 0 and the largest u32 before narrowing, because a bare cast would
    // wrap: 5 GiB would be reported as 1 GiB.
    const int64_t memory = std::max<int64_t>(0, MemoryManager_Total() - Debug_OwnBufferBytes(out));
    Debug_WriteU32(out, static_cast<uint32_t>(std::min<int64_t>(memory, UINT32_MAX)));
    Debug_WriteU64(out, 0);
}

void WriteFrameRates(Out out) {
    // Version two gets the single samples and the loop's current rate, other versions one mean,
    // truncated to an integer: a total of 179 over 3 frames gives 59. Each branch clears what it
    // has just sent, so a status covers the time since the previous one, and asking twice in a row
    // gives no samples or a mean of 0.
    DebugFrameRates& rates = Debug_FrameRates();
    if (Debug_VersionTwo()) {
        Debug_WriteU32(out, static_cast<uint32_t>(rates.sampleCount));
        for (int i = 0; i < rates.sampleCount; ++i)
            Debug_Write(out, rates.samples[i]);
        Debug_Write(out, static_cast<int32_t>(Run_FrameLoop().fps));
        rates.sampleCount = 0;
        return;
    }
    Debug_Write(out,
                rates.count > 0 ? static_cast<int32_t>(rates.total / static_cast<float>(rates.count)) : 0);
    rates.total = 0;
    rates.count = 0;
}

void WriteTags(Out out) {
    // Other versions get no tag section at all, not even a zero count, and their tags stay
    // uncleared here.
    if (!Debug_VersionTwo()) return;
    int count = 0;
    const DebugTag* tags = Debug_Tags(count);
    Debug_Write(out, static_cast<uint16_t>(count));
    for (int i = 0; i < count; ++i) {
        Debug_Write(out, tags[i].kind);
        Debug_WriteString(out, tags[i].text);
    }
    Debug_ClearTags();
}

// Besides reporting, a status sets the profiler and the frame pacing from its second word: 3 turns
// the profiler on and the timing wait off, 0 does the reverse. The first word is only echoed. The
// settings are applied on every status, so a debugger has to repeat them each time.
void Status(DebugRequest& in, Out out) {
    const uint32_t flags = in.U32();
    const int32_t profilerFlags = in.S32();
    if (!out || !in.Ok()) return;
    Debug_WriteU32(out, Paused());
    Debug_WriteU32(out, flags);
    WriteFrameRates(out);
    WriteMemory(out);
    WriteTags(out);
    Debug_WriteLogText(out);
    // The switch is set before the profiler writes its part, so that part is already written under
    // the new setting.
    Profiler().SetEnabled((profilerFlags & kProfilerOnFlag) != 0);
    Run_State().timingWait = (profilerFlags & kPacingOffFlag) == 0;
    Profiler().WriteToBuffer(*out);
}

void Instances(DebugRequest& in, Out out) {
    const uint32_t n = in.U32();
    if (!in.Fits(n, 4)) return;
    if (out) Debug_WriteU32(out, n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t id = in.U32();
        // The id is read before this skip so that the checking run ends at the same position as
        // the writing run. An id that finds no instance is answered by the id and a 0, with no
        // fields after it.
        if (!out) continue;
        Debug_WriteU32(out, id);
        CInstance* instance = Instance_Find(static_cast<int32_t>(id));
        Debug_WriteU32(out, instance ? 1 : 0);
        if (instance) Debug_WriteInstance(out, instance);
    }
}

void State(DebugRequest& in, Out out) {
    const int32_t flags = in.S32();
    if (!out || !in.Ok()) return;
    Debug_WriteU32(out, Paused());
    // The leading paused word tells the reader which layout follows: a running game sends only
    // globals, container counts and the instance list, while a paused one adds memory and the VM's
    // state.
    if (!Debug_IsPaused()) return Debug_WriteGlobalsState(out, flags);
    WriteMemory(out);
    Debug_WriteVMState(out, flags);
}

// An object's variables by name: the instance names' table gives them.
void WriteObjectProperties(Out out, const TNObjectBase& object) {
    // The number of variables is known only after the walk, so a placeholder is written first and
    // overwritten at the end.
    const DebugPatchedCount count(out);
    uint32_t written = 0;
    Debug_ForEachVariable(&object, [&](int32_t slot, const ScriptValue& value) {
        Debug_WriteString(out, Variable_GetNameForError(nullptr, kScopeInstance, kVariableIdBase + slot));
        Debug_SerialiseValue(value, out);
        ++written;
    });
    count.Patch(written);
}

void Objects(DebugRequest& in, Out out) {
    const uint32_t n = in.U32();
    if (!in.Fits(n, 8)) return;
    if (out) Debug_WriteU32(out, n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t handle = in.U64();
        if (!out) continue;
        Debug_WriteU64(out, handle);
        const TNObjectBase* object = Debug_FindObject(handle);
        // The handle is looked up, not cast to a pointer. An object whose kind lies outside this
        // range is answered with 0, the same as a handle that finds nothing.
        const bool shown = object && object->objectKind >= TNObjectBase::kKindPlain &&
                           object->objectKind <= TNObjectBase::kKindCallable;
        Debug_WriteU32(out, shown ? 1 : 0);
        if (shown) WriteObjectProperties(out, *object);
    }
}

// The rows of an array from a first row: below 0 all of them unless there are 11 or more, else at
// most 10.
void WriteArrayRows(Out out, const RefArray* array, int32_t first) {
    const int32_t rows = array ? array->rowCount : 0;
    int32_t sent = 0;
    if (first < 0) {
        first = 0;
        sent = rows > kArrayRowsShown ? 0 : rows;
    } else {
        sent = std::clamp(rows - first, 0, kArrayRowsShown);
    }
    Debug_WriteU32(out, static_cast<uint32_t>(rows));
    Debug_WriteU32(out, static_cast<uint32_t>(first));
    Debug_WriteU32(out, static_cast<uint32_t>(sent));
    for (int32_t r = first; r < first + sent; ++r) {
        const ArrayRow& row = array->rows[r];
        Debug_WriteU32(out, static_cast<uint32_t>(row.length));
        for (int32_t i = 0; i < row.length; ++i)
            Debug_SerialiseValue(row.items[i], out);
    }
}

void Arrays(DebugRequest& in, Out out) {
    const uint32_t n = in.U32();
    // Twelve bytes are a u64 handle and an s32 first row. The answer does not repeat the count, so
    // the asker has to know how many arrays it requested.
    if (!in.Fits(n, 12)) return;
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t handle = in.U64();
        const int32_t first = in.S32();
        if (!out) continue;
        Debug_WriteU64(out, handle);
        WriteArrayRows(out, Debug_FindArray(handle), first);
    }
}

void Watches(DebugRequest& in, Out out) {
    constexpr size_t kSmallestWatch = 28; // id and six counts or lengths
    const uint32_t n = in.U32();
    if (!in.Fits(n, kSmallestWatch)) return;
    if (out) Debug_WriteU32(out, n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t id = in.U32();
        ScriptValue value = MakeUndefined();
        // Runs in the checking pass too, because a watch has no fixed length and its fields must
        // be consumed to reach the next one; the flag tells it which pass this is. The value
        // starts as undefined so that there is something valid to free in either case.
        Debug_EvaluateWatch(in, out != nullptr, value);
        if (out) {
            Debug_WriteU32(out, id);
            Debug_SerialiseValue(value, out);
        }
        FreeValue(value);
    }
}

void DataStructures(DebugRequest& in, Out out) {
    const uint32_t n = in.U32();
    if (!in.Fits(n, 12)) return;
    if (out) Debug_WriteU32(out, n);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t kind = in.U32();
        const auto index = static_cast<int32_t>(in.U32());
        const int32_t start = in.S32();
        if (!out) continue;
        Debug_WriteU32(out, kind);
        Debug_WriteU32(out, static_cast<uint32_t>(index));
        // The echoed start is raised to 0, while the writer below receives the number as it was
        // sent.
        Debug_WriteU32(out, static_cast<uint32_t>(std::max(start, 0)));
        Debug_WriteDataStructure(out, kind, index, start);
    }
}

void WriteBufferPage(Out out, const IBuffer& buffer, uint32_t page) {
    const int64_t size = buffer.Size();
    // Widened first, since a large u32 page times 1024 does not fit in 32 bits.
    int64_t offset = int64_t{page} * kBufferPage;
    // A page past the end falls back to the last one that holds data. For 2500 bytes, page 5 would
    // begin at 5120, so the offset becomes 2499 / 1024 * 1024 = 2048 and 452 bytes follow.
    // Subtracting 1 matters at exact multiples: 1024 bytes give offset 0, not an empty page at
    // 1024. An empty buffer gives offset 0 and count 0.
    if (offset >= size) offset = size > 0 ? (size - 1) / kBufferPage * kBufferPage : 0;
    const int64_t count = std::clamp<int64_t>(size - offset, 0, kBufferPage);
    Debug_WriteU32(out, static_cast<uint32_t>(size));
    Debug_WriteU32(out, static_cast<uint32_t>(buffer.Kind()));
    Debug_WriteU32(out, static_cast<uint32_t>(buffer.Alignment()));
    Debug_WriteU32(out, static_cast<uint32_t>(buffer.Position()));
    Debug_WriteU32(out, static_cast<uint32_t>(offset));
    Debug_WriteU32(out, static_cast<uint32_t>(count));
    if (count > 0) out->WriteBytes(buffer.Data() + offset, 1, static_cast<size_t>(count));
}

void Buffers(DebugRequest& in, Out out) {
    const uint32_t n = in.U32();
    if (!in.Fits(n, 8)) return;
    if (out) Debug_WriteU32(out, n);
    for (uint32_t i = 0; i < n; ++i) {
        const int32_t id = in.S32();
        const uint32_t page = in.U32();
        if (!out) continue;
        Debug_WriteU32(out, static_cast<uint32_t>(id));
        const IBuffer* buffer = Buffer_Get(id);
        // The reply buffer is answered as absent: copying it into itself would read from storage
        // that the same write can grow and move.
        if (buffer && buffer != out)
            WriteBufferPage(out, *buffer, page);
        else
            Debug_WriteU32(out, kDebugAbsent);
    }
}

void Surfaces(DebugRequest& in, Out out) {
    const uint32_t n = in.U32();
    if (!in.Fits(n, 8)) return;
    if (out) Debug_WriteU32(out, n);
    for (uint32_t i = 0; i < n; ++i) {
        const auto id = static_cast<int32_t>(in.U32());
        const bool texture = in.U32() != 0;
        if (out) Debug_WriteSurfacePixels(out, id, texture);
    }
}

void SetElement(DebugRequest& in, Out out) {
    const uint32_t kind = in.U32();
    const auto index = static_cast<int32_t>(in.U32());
    const auto a = static_cast<int32_t>(in.U32());
    const auto b = static_cast<int32_t>(in.U32());
    const uint32_t type = in.U32();
    // A numeric placeholder, so the value can be freed on every path, including the checking pass
    // where no string is made.
    ScriptValue value = MakeReal(0);
    if (type == kStringValueType) {
        const std::string_view text = in.String();
        // The text is a view into the request with no guaranteed NUL at its end, so it goes
        // through a std::string to get one.
        if (out && in.Ok()) value = MakeString(std::string(text).c_str());
    } else {
        value = MakeReal(in.F64());
    }
    // This changes the live structure, so it must stay behind both tests; the checking pass only
    // consumes the fields.
    if (out && in.Ok()) Debug_WriteU32(out, Debug_SetDataStructureElement(kind, index, a, b, value) ? 1 : 0);
    FreeValue(value);
}

void ReadCommand(uint32_t command, DebugRequest& in, Out out) {
    switch (command) {
    case kDebugStatus:
        return Status(in, out);
    case kDebugInstances:
        return Instances(in, out);
    case kDebugState:
        return State(in, out);
    case kDebugObjects:
        return Objects(in, out);
    case kDebugWatches:
        return Watches(in, out);
    case kDebugArrays:
        return Arrays(in, out);
    case kDebugDataStructures:
        return DataStructures(in, out);
    case kDebugFrameInfo:
        if (out) Debug_WriteU32(out, static_cast<uint32_t>(Debug_PickedInstance()));
        return;
    case kDebugBuffers:
        return Buffers(in, out);
    case kDebugSetElement:
        return SetElement(in, out);
    case kDebugSurfaces:
        return Surfaces(in, out);
    default:
        // Logged only in the writing pass, otherwise each unknown command would be reported twice.
        if (out) ErrorConsole->Output("Debug_ReadCommand: unknown command %d\n", static_cast<int>(command));
        return;
    }
}

void Batch(DebugRequest& in, Out out) {
    const int32_t n = in.S32();
    // Every command takes at least its own 4-byte word, which bounds the count. A negative count
    // is refused explicitly, and that makes the whole request fail the check.
    if (n < 0 || !in.Fits(static_cast<uint32_t>(n), 4)) {
        in.Refuse();
        return;
    }
    if (out) Debug_WriteU32(out, static_cast<uint32_t>(n));
    // Commands take effect in order within one packet, so a data structure read after a
    // set-element command shows the new value. The loop ends at the first overrun, since later
    // command words would read as zeros.
    for (int32_t i = 0; i < n && in.Ok(); ++i) {
        const uint32_t command = in.U32();
        if (out) Debug_WriteU32(out, command);
        ReadCommand(command, in, out); // a batch inside a batch is unknown there
    }
}

void Reply(uint32_t command, DebugRequest& in, Out out) {
    if (command == kDebugBatch)
        Batch(in, out);
    else
        ReadCommand(command, in, out);
}
} // namespace

bool Debug_ReplyReadCommands(IBuffer* reply, uint32_t command, const DebugRequest& request) {
    // Copying a request copies its position and overrun flag but not its bytes, so each pass
    // starts from the same place and leaves the caller's request untouched.
    DebugRequest check = request;
    Reply(command, check, nullptr);
    if (!check.Ok()) return false;
    DebugRequest in = request;
    // Beginning the packet rewinds the buffer and overwrites the previous reply, so it waits until
    // the check has passed.
    Debug_BeginPacket(reply, static_cast<int32_t>(command));
    Reply(command, in, reply);
    Debug_EndPacket(reply);
    return true;
}
