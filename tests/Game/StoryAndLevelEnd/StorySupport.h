// What the story-screen tests share: the page a screen shows, its picture's state, and a room
// change started by it followed to its end.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Game/StoryAndLevelEnd/StoryScreen.h"
#include "Game/support/Play.h"

namespace tarn::test {

// The open box's page among a screen's pages in one language: its number; -1 with no box open,
// -2 with more than one, -3 for a text that is none of them.
int PageShown(const Play& play, const game::story::Pages& pages, const std::string& language);

// A story screen's picture and page as a step leaves them.
struct StoryState {
    int sprite = -1;
    float speed = 0; // as the runner keeps image_speed
    int page = -1;
    friend bool operator==(const StoryState&, const StoryState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const StoryState& s) {
        return out << "{sprite " << s.sprite << ", speed " << s.speed << ", page " << s.page << "}";
    }
};
StoryState StateOf(const Play& play, game::ObjectId screen, const game::story::Pages& pages,
                   const std::string& language);

// Each change of a screen's state over the next `frames` frames, from the state before them, with
// the frame (counted from there) that made it; frames in which the screen is gone are left out.
std::vector<std::pair<int, StoryState>> StoryCourse(Play& play, game::ObjectId screen, const game::story::Pages& pages,
                                               int frames, const std::string& language = "ingles");

// The ways out of a story screen: the skip keys, a left click, and Space with a click in one step.
enum class Skip { Space, Enter, PadFace1, PadStart, Click, SpaceAndClick };
const char* NameOf(Skip skip);
// Runs the next frame with the press in it (a pad's on the pad plugged in as `pad`); the key or
// button is up again from the frame after.
void Press(Play& play, Skip skip, int pad = -1);

// After a press that leaves: one overlay is under way to `room` (and options is 0). Then the
// frames until the overlay has changed the room: the room reached.
void ExpectLeavingOnceTo(Play& play, game::RoomId room);
int RoomAfterTheChange(Play& play);

} // namespace tarn::test
