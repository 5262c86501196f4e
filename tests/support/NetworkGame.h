// A builder-made game for the network tests: one object, "oNet", with a Step event that runs the
// test's step code and other event 68, which records every network event (its map as sorted
// "key=value" texts, the bytes of its buffer while the event runs) and then runs the test's
// handler. One instance of it is spawned. The network and buffer builtins are registered, the step
// polls the network, and names resolve through a stand-in resolver that knows no host, so no test
// reaches a name server. Everything network is destroyed again at the end.
//
//     NetworkGame net;
//     const int server = net.Number("network_create_server", {0.0, port, 4.0});
//     ...
//     net.Step();   // net.events[0].Real("type") == 1
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/BuiltinCall.h"
#include "support/CapturingConsole.h"
#include "support/Containers.h"
#include "support/ErrorCapture.h"
#include "support/EventGame.h"

class CInstance;

namespace tarn::test {

struct NetworkEvent {
    std::vector<std::string> entries; // "key=value", sorted
    int buffer = -1;                  // its "buffer", for type 3
    std::string data;                 // that buffer's bytes during the event

    // The value of a key as text, "" when missing.
    std::string Text(const std::string& key) const;
    double Real(const std::string& key) const;
};

class NetworkGame {
public:
    NetworkGame();
    ~NetworkGame();
    NetworkGame(const NetworkGame&) = delete;
    NetworkGame& operator=(const NetworkGame&) = delete;

    // A builtin as compiled code calls it: its result as text, or as a number.
    static std::string Call(const char* name, const std::vector<BuiltinArgument>& arguments = {});
    static double Number(const char* name, const std::vector<BuiltinArgument>& arguments = {});
    // The message of the runtime error the call raised ("" for none) and the call's result.
    std::pair<std::string, std::string> Raised(const char* name, const std::vector<BuiltinArgument>& arguments);

    // A fixed buffer holding the bytes; its index.
    static double Buffer(const std::string& bytes);

    // One game step (the network poll among its phases).
    void Step();
    // Steps, sleeping a millisecond between them, until the condition holds (true) or the real
    // time limit passes (false).
    bool StepUntil(const std::function<bool()>& condition, int limitMs = 3000);
    // Steps until there are that many events.
    bool StepUntilEvents(size_t count, int limitMs = 3000);
    // The recorded events of one type.
    std::vector<NetworkEvent> EventsOfType(int type) const;

    EventGame& Game() { return game_; }
    CInstance* Instance() const { return instance_; }
    // What the runner wrote to its error console (the loaded game captures the consoles).
    CapturingConsole& ErrorLog() { return game_.Game().console.error; }

    std::vector<NetworkEvent> events;
    // Runs in the event after it was recorded.
    std::function<void(const NetworkEvent&)> onEvent;
    // Runs in the Step event.
    std::function<void()> stepCode;
    ErrorCapture errors;

private:
    FreshContainers containers_;
    EventGame game_;
    CInstance* instance_ = nullptr;
};

} // namespace tarn::test
