// The asynchronous events that the runner has posted, taken off the request list the way the
// step's asynchronous phase takes them: each event's subtype and its map's entries as text, read
// while the event "runs"; then its map and its request go, and its clean-up runs (a buffer that
// came with the event is deleted).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tarn::test {

// The entries of a map as text: a string's own text, a real by std::to_string ("2.000000").
std::map<std::string, std::string> MapEntries(int map);

struct PostedEvent {
    int subtype;
    std::map<std::string, std::string> entries;
};

// `during` runs for each event before its clean-up.
std::vector<PostedEvent> TakePostedEvents(const std::function<void(const PostedEvent&)>& during = {});

} // namespace tarn::test
