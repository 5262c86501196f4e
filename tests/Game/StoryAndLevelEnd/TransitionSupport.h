// What the transition tests share: a room change started as game code and a transition followed
// event by event.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Game/support/Play.h"

namespace tarn::test {

// ChangeRoom(room) as game code with the global object as self; whether it started a change.
bool StartChange(Play& play, const game::Value& room);

// A transition followed from its creation: the event (Draw GUI of the overlay, one a frame) whose
// frame made the room change, the event after which no overlay is left, and the draw_text calls of
// chosen events.
struct Course {
    int changeEvent = 0;
    int goneEvent = 0;
    std::map<int, std::vector<DrawRecord>> texts;
};
// Runs at most maxEvents frames, until no oTransicao is left; forgets the calls of each frame.
Course Follow(Play& play, int maxEvents, const std::set<int>& textEvents = {});

// A global of the game, read now.
template <typename Tag>
game::Value Global(Play& play, const Tag& tag) {
    game::Value value;
    play.As(game::Inst(), [&] { value = game::global[tag]; });
    return value;
}

} // namespace tarn::test
