// The asynchronous events that the runner has posted, taken off the request list the way the
// step's asynchronous phase takes them: each event's subtype and its map's entries (MapEntries),
// read while the event "runs"; then its map and its request go, and its clean-up runs (a buffer
// that came with the event is deleted).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tarn::test {

struct PostedEvent {
    int subtype;
    std::vector<std::string> entries; // as MapEntries gives them: "key=value", sorted
    int map = -1;                     // the event's map: alive only while `during` runs
};

// `during` runs for each event before its clean-up.
std::vector<PostedEvent> TakePostedEvents(const std::function<void(const PostedEvent&)>& during = {});

} // namespace tarn::test
