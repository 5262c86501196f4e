// Feeds arbitrary requests to the debugger link's dispatcher with a logged-in client in a small
// bytecode game: the first byte picks the command, the rest is the request's body, framed with its
// true size. Every request must be answered or refused without touching memory outside what the
// runner owns; the game's state is put back after each one.
#include <sys/socket.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "BytecodeFuzzGame.h"
#include "Files/Base/Console.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Debug/Debug_Link.h"
#include "Files/Networking/Winsock/tnServerM.h"
#include "Files/Networking/Winsock/tnSocketM.h"
#include "Files/Run/Run_State.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Platform/MemoryManager.h"
#include "Shim/Win32/Win32Messages.h"

namespace {
DummyConsole g_quiet;

struct DebuggerFuzz {
    tarn::test::BytecodeWorld world;
    tnSocket* client = nullptr;
    int peer = -1;
    Buffer_Standard reply{tnServer::kReplyBufferSize, kBufferGrow, 1};
};

DebuggerFuzz& Fuzz() {
    static DebuggerFuzz* fuzz = [] {
        auto* made = new DebuggerFuzz();
        static const tarn::test::BytecodeProgram program = tarn::fuzz::FuzzProgram();
        if (!tarn::fuzz::LoadFuzzGame(made->world, program)) __builtin_trap();
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, ends) != 0) __builtin_trap();
        made->client = MemNew<tnSocket>(ends[0], kSocketTcp, true);
        made->client->debug = true;
        made->peer = ends[1];
        // Containers and a buffer for the read commands to find.
        DS_NewGrid(4, 3);
        DS_NewStack();
        Buffer_Create(3000, kBufferGrow, 1);
        ErrorConsole = &g_quiet;
        OutputConsole = &g_quiet;
        return made;
    }();
    return *fuzz;
}

void Drain(int peer) {
    uint8_t bytes[65536];
    while (recv(peer, bytes, sizeof bytes, 0) > 0) {
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DebuggerFuzz& fuzz = Fuzz();
    if (size < 1 || size > 1 << 16) return 0;
    std::vector<uint8_t> request(16 + size - 1);
    const uint32_t words[4] = {0xBE11C0DE, 44, static_cast<uint32_t>(request.size()), data[0]};
    std::memcpy(request.data(), words, sizeof words);
    std::memcpy(request.data() + 16, data + 1, size - 1);
    fuzz.reply.Seek(0, 0);
    ProcessDebugPacket(fuzz.client, &fuzz.reply, request.data(), static_cast<int>(request.size()));
    Drain(fuzz.peer);
    Debug_ClearBreakpoints();
    Run_State().heldByDebugger = false;
    Run_State().timingWait = true;
    Run_State().pendingRoom = kPendingNone;
    VM_StepState() = VMStepState{};
    Win32_ResetInput(); // the quit a quit request posts
    return 0;
}
