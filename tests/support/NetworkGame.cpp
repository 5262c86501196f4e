/*
 * Runs a small game whose event code reports to the live NetworkGame. The two script callbacks
 * capture nothing, so they reach the test's hooks and event list through g_active, which the
 * constructor sets and the destructor clears; only one game can use it at a time. Tests call
 * builtins by name, then step the game until the events they wait for are in the list.
 */
#include "support/NetworkGame.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Builder/GameDataBuilder.h"
#include "Files/Buffer/Buffer_Manager.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Networking/Networking_Main.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepServices.h"
#include "Shim/Winsock/Winsock.h"
#include "support/DsMapRead.h"

namespace tarn::test {
namespace {
NetworkGame* g_active = nullptr;

int ResolveNothing(const char*, in_addr*) {
    return WSAHOST_NOT_FOUND;
}
} // namespace

std::string NetworkEvent::Text(const std::string& key) const {
    // The "=" is part of the prefix, so the key "id" does not match an entry "id2=5".
    const std::string prefix = key + "=";
    for (const std::string& entry : entries)
        if (entry.compare(0, prefix.size(), prefix) == 0) return entry.substr(prefix.size());
    return "";
}

double NetworkEvent::Real(const std::string& key) const {
    const std::string text = Text(key);
    // -999 stands for a missing or empty value; text that does not start with a number makes
    // std::stod throw.
    return text.empty() ? -999 : std::stod(text);
}

NetworkGame::NetworkGame() {
    g_active = this;
    const int step = game_.Code("step", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        if (g_active->stepCode) g_active->stepCode();
    });
    const int network = game_.Code("network", [](CInstance*, CInstance*, ScriptValue&, int, ScriptValue**) {
        NetworkEvent event;
        const int map = Async_LoadMap();
        event.entries = MapEntries(map);
        if (MapReal(map, "type") == 3) {
            event.buffer = static_cast<int>(MapReal(map, "buffer"));
            // The bytes are copied during the event, so a test can still compare them after later
            // steps without looking the buffer up again.
            if (const IBuffer* buffer = Buffer_Get(event.buffer))
                event.data.assign(reinterpret_cast<const char*>(buffer->Data()), static_cast<size_t>(buffer->Size()));
        }
        g_active->events.push_back(event);
        // The handler gets the local event, not the element in the list, so it may clear or grow
        // events without losing its argument.
        if (g_active->onEvent) g_active->onEvent(event);
    });
    game_.Load(GameDataBuilder()
                   .Header({.name = "NetworkGame"})
                   .Objects({ObjectDef{.name = "oNet",
                                       .events = {{kEventStep, kStepNormal, step},
                                                  {kEventOther, kOtherAsyncNetworking, network}}}})
                   .Build());
    Function_Free();
    InitBufferFunctions();
    InitNetworkFunctions();
    Step_Services().pollNetwork = Network_Poll;
    Network_Config() = NetworkConfig{};
    Winsock_SetResolver(ResolveNothing);
    // Spawned last, when the builtins, the poll hook and the resolver are already in place.
    instance_ = game_.World().Spawn(0);
}

NetworkGame::~NetworkGame() {
    Network_DestroyAll();
    Network_Config() = NetworkConfig{};
    Winsock_SetResolver(nullptr);
    Buffer_FreeAll();
    Function_Free();
    // Cleared last, so g_active still points here while the sockets and buffers are torn down.
    g_active = nullptr;
}

std::string NetworkGame::Call(const char* name, const std::vector<BuiltinArgument>& arguments) {
    return CallBuiltinByName(name, arguments);
}

double NetworkGame::Number(const char* name, const std::vector<BuiltinArgument>& arguments) {
    return std::stod(Call(name, arguments));
}

std::pair<std::string, std::string> NetworkGame::Raised(const char* name,
                                                        const std::vector<BuiltinArgument>& arguments) {
    // The error text is reset before and after the call, and the suppressed flag after it, so one
    // expected error does not carry over into the next call.
    Error_SetLastText(nullptr);
    const std::string result = Call(name, arguments);
    const std::string message = errors.LastMessage();
    Error_SetLastText(nullptr);
    Error_State().suppressed = false;
    return {message, result};
}

double NetworkGame::Buffer(const std::string& bytes) {
    // An empty text still makes a buffer of one byte, so its size is then 1 and not 0.
    const int index = Buffer_Create(static_cast<int32_t>(std::max<size_t>(bytes.size(), 1)), kBufferFixed, 1);
    std::copy(bytes.begin(), bytes.end(), Buffer_Get(index)->Data());
    return index;
}

void NetworkGame::Step() {
    DoStep();
}

bool NetworkGame::StepUntil(const std::function<bool()>& condition, int limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    // The condition is tested before the first step and again after each one, so a condition that
    // already holds costs no step, and one met by the last step still counts when the time has run
    // out.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool NetworkGame::StepUntilEvents(size_t count, int limitMs) {
    // One step can record several events, hence >=. The count includes those recorded before this
    // call.
    return StepUntil([this, count] { return events.size() >= count; }, limitMs);
}

std::vector<NetworkEvent> NetworkGame::EventsOfType(int type) const {
    std::vector<NetworkEvent> found;
    for (const NetworkEvent& event : events)
        if (event.Real("type") == type) found.push_back(event);
    return found;
}

} // namespace tarn::test
