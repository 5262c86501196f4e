// Runs the HTTP side of the step's asynchronous phase for tests: ended workers reaped, finished
// requests completed into their event maps (kept until the end of the scope), progress reports
// turned into their maps' entries. The file builtins are registered and the transport's settings
// and the debug console are fresh for the scope; at its end every transfer stops and every request
// goes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/CapturingConsole.h"
#include "support/Containers.h"

namespace tarn::test {

struct HttpEvent {
    int subtype;
    int map;
};

class HttpEvents {
public:
    HttpEvents();
    ~HttpEvents();
    HttpEvents(const HttpEvents&) = delete;
    HttpEvents& operator=(const HttpEvents&) = delete;

    // One phase: reaping, then one walk of the request list.
    void Phase();
    // Phases until `count` events in all have come (at most 20 s, a millisecond apart).
    const std::vector<HttpEvent>& WaitForEvents(size_t count);
    const std::vector<HttpEvent>& Events() const { return events_; }
    // The entries (MapEntries) of every progress map so far.
    const std::vector<std::vector<std::string>>& Progress() const { return progress_; }
    // The keys of an event's map in walking order.
    static std::vector<std::string> Keys(int map);
    // The keys of a map made with these keys in this order, in walking order.
    static std::vector<std::string> KeysMadeInOrder(const std::vector<std::string>& keys);

    CapturingConsole debug;

private:
    FreshContainers fresh_;
    ScopedConsole debugSlot_;
    std::vector<HttpEvent> events_;
    std::vector<std::vector<std::string>> progress_;
};

} // namespace tarn::test
