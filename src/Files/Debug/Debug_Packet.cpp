// One debugger request: the frame checked, then dispatched by its command word.
#include "Files/Debug/Debug_Packet.h"

#include <vector>

#include "Files/Base/Console.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Debug/Debug_ReadCommands.h"
#include "Files/Debug/Debug_Reply.h"
#include "Files/Debug/Debug_Request.h"
#include "Files/Debug/Debug_Structure.h"
#include "Files/Networking/Networking_Wire.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Run/Run_Command.h"

namespace {
constexpr int kBreakpointEntrySize = 12; // u64 address, u32 set

// One decoded entry of the request, held until the whole list has been read. The address is just
// the received number cast to a pointer: this file compares it, prints it and hands it on, but
// does not read through it. An empty condition means the breakpoint has none.
struct BreakpointChange {
    uint8_t* address;
    bool set;
    std::vector<uint8_t> condition;
};

// The conditions the breakpoint table points at, owned here while their breakpoints live.
struct StoredCondition {
    uint8_t* address;
    std::vector<uint8_t> bytes;
};
// The breakpoint table keeps raw pointers into these byte vectors. When the outer vector grows or
// closes a gap, each inner vector is moved and keeps its heap block, so those pointers survive.
// Storing the bytes inline in the entry would break that.
std::vector<StoredCondition>& Conditions() {
    static std::vector<StoredCondition> conditions;
    return conditions;
}

// Frees the bytes, so the table must already have dropped its pointer: callers remove the
// breakpoint first, or come here after the table refused it. An address with no stored condition
// is left alone.
void ForgetCondition(uint8_t* address) {
    std::erase_if(Conditions(),
                  [address](const StoredCondition& stored) { return stored.address == address; });
}

void SetBreakpoint(BreakpointChange& change) {
    Debug_RemoveBreakpoint(change.address); // a new condition replaces the old
    ForgetCondition(change.address);
    const uint8_t* condition = nullptr;
    if (!change.condition.empty()) {
        Conditions().push_back({change.address, std::move(change.condition)});
        condition = Conditions().back().bytes.data();
    }
    // The length comes from the stored copy because the change's own vector was moved from above.
    // Without a condition the table gets length 0 and a null pointer.
    const auto length = static_cast<int32_t>(condition ? Conditions().back().bytes.size() : 0);
    if (Debug_AddBreakpoint(change.address, length, condition)) return;
    ForgetCondition(change.address);
    ErrorConsole->Output("Debugger: no instruction starts at %p, breakpoint not set\n",
                         static_cast<void*>(change.address));
}

// The whole list is read before the table changes: a request that runs past its end changes
// nothing. Addresses are checked by the interpreter's table (instruction starts of loaded code).
bool SetBreakpoints(DebugRequest& in) {
    const uint32_t count = in.U32();
    // A version two entry adds a u32 condition length, making 16 bytes instead of 12. Checking the
    // count against that minimum keeps the reserve below bounded by the request: with 160 bytes
    // left, at most 10 entries pass.
    const size_t entrySize = kBreakpointEntrySize + (Debug_VersionTwo() ? 4 : 0);
    if (!in.Fits(count, entrySize)) return false;
    std::vector<BreakpointChange> changes;
    changes.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        BreakpointChange change{reinterpret_cast<uint8_t*>(static_cast<uintptr_t>(in.U64())), false, {}};
        change.set = in.U32() != 0;
        if (Debug_VersionTwo()) {
            const uint32_t n = in.U32();
            if (const uint8_t* bytes = in.Bytes(n)) change.condition.assign(bytes, bytes + n);
        }
        changes.push_back(std::move(change));
    }
    // Reads past the end yield zeros, so the list may hold made-up entries by now; this test must
    // stay ahead of the first table change.
    if (!in.Ok()) return false;
    // Changes apply in request order, so when an address appears twice the later entry decides.
    for (BreakpointChange& change : changes) {
        if (change.set) {
            SetBreakpoint(change);
        } else {
            Debug_RemoveBreakpoint(change.address);
            ForgetCondition(change.address);
        }
    }
    return true;
}

void SendFrameInfo(tnSocket* client, IBuffer* reply) {
    Debug_BeginPacket(reply, kDebugFrameInfo);
    Debug_WriteU32(reply, static_cast<uint32_t>(Debug_PickedInstance()));
    Debug_EndPacket(reply);
    Debug_SendReply(client, reply);
}

// The two ranges rely on the enum's numbering: 10 to 12 are watches, state and arrays, 16 to 19
// are buffers to batch. A new command numbered inside a range would be passed on as a read
// command. Frame info (15) is absent because the dispatcher answers it before asking here.
bool IsReadCommand(uint32_t command) {
    return command == kDebugStatus || command == kDebugInstances || command == kDebugObjects ||
           (command >= kDebugWatches && command <= kDebugArrays) || command == kDebugDataStructures ||
           (command >= kDebugBuffers && command <= kDebugBatch);
}

// False for a request refused whole.
bool Dispatch(tnSocket* client, IBuffer* reply, uint32_t command, DebugRequest& in) {
    switch (command) {
    case kDebugGameStructure:
        Debug_SendGameStructure(client, reply);
        return true;
    case kDebugPause:
        Debug_SetPaused(true);
        return true;
    case kDebugRun:
        Debug_SetPaused(false);
        return true;
    case kDebugStep: {
        const uint32_t kind = in.U32();
        // A missing kind reads as 0, which would otherwise be carried out as a step of kind 0.
        if (!in.Ok()) return false;
        Debug_Step(static_cast<int32_t>(kind));
        return true;
    }
    case kDebugBreakpoints:
        return SetBreakpoints(in);
    case kDebugRestart:
        Command_GameRestart();
        return true;
    case kDebugFrameInfo:
        SendFrameInfo(client, reply);
        return true;
    case kDebugQuit:
        Debug_RequestQuit();
        return true;
    case kDebugSymbols:
        Debug_SendTNDebug(client, reply);
        return true;
    default:
        break;
    }
    if (!IsReadCommand(command)) {
        OutputConsole->Output("ProcessDebugPacket called with unknown command %d\n",
                              static_cast<int>(command));
        // An unknown command has its own console line, so true keeps the caller from also
        // reporting it as overrun.
        return true;
    }
    if (!Debug_ReplyReadCommands(reply, command, in)) return false;
    Debug_SendReply(client, reply);
    return true;
}
} // namespace

void Debug_ClearWatches() {
    // The table goes first, since its entries point into the conditions freed on the next line.
    Debug_ClearBreakpoints();
    Conditions().clear();
}

void Debug_SendReply(tnSocket* client, IBuffer* reply) {
    // The write position doubles as the packet's length, which is why ending a packet puts it back
    // at the end after patching the size.
    if (client && reply) client->Write(reply->Data(), reply->Position());
}

void Debug_RefuseRequest(const char* why, int size) {
    ErrorConsole->Output("Debugger: request of %d bytes refused: %s\n", size, why);
}

void ProcessDebugPacket(tnSocket* client, IBuffer* reply, const uint8_t* data, int size) {
    if (!client || !reply || !data) return;
    if (size < kDebugRequestHeader) return Debug_RefuseRequest("shorter than its header", size);
    DebugRequest header(data, static_cast<size_t>(size));
    const uint32_t magic = header.U32();
    const uint32_t headerSize = header.U32();
    const uint32_t total = header.U32();
    const uint32_t command = header.U32();
    if (magic != kDebugMagic || headerSize != kDebugHeaderSize)
        return Debug_RefuseRequest("not a request", size);
    if (total != static_cast<uint32_t>(size)) return Debug_RefuseRequest("its size word differs", size);
    // The body gets its own bounds, starting after the 16 header bytes. A 28-byte instances
    // request leaves 12: a count of 2 and two u32 ids.
    DebugRequest body(data + kDebugRequestHeader, static_cast<size_t>(size - kDebugRequestHeader));
    if (!Dispatch(client, reply, command, body)) Debug_RefuseRequest("it runs past its end", size);
}
