// What the story screens share (the opening story, the four boss screens, the two final screens and
// the old text screen): the skip test, the leave step, a page opened and closed in the typewriter
// box, the Step that places the picture and asks whether to leave, and the request to leave that
// the timer and a click make. Each runs on the current self.
#pragma once

#include "GameStory.h"
#include "Game/Face/Face.h"

namespace game::story {

// The last frame of the 60-frame pictures.
inline constexpr double kLastFrame = 59;

// Space, the pad's face 1 or Start, or Enter was pressed in this step (tried in that order,
// stopping at the first).
bool AdvancePressed();
// key_inicio := 1 when AdvancePressed, else 0.
void SkipTest();
// options := 0 and the room change to `next` (once: a change already under way is not repeated).
void LeaveTo(const Value& next);
// A page in the box under the picture: typed at 1 a frame from 70 % of the view's height, its
// lines centred across the view.
void OpenPage(const Value& page);
// Every open box is destroyed.
void CloseText();
// The screen's pages in the language of idioma; English for any other value.
const char* const* PagesOf(const Pages& pages);
// The first page in the language of idioma; none (null) for any other value.
const char* OnlyPageOf(const Pages& pages);
// texto[0..] := the screen's pages (PagesOf).
void SetPages(const Pages& pages);

// The Step of every story screen: the room's first background drifts up and left, the picture
// stands centred in the upper part of the view, the skip test runs; true when the screen is to be
// left now (a skip key, or clica set by the timer or a click).
bool StepAsksToLeave();
// Alarm 0 and a click anywhere: clica := 1, which the Step of the same step acts on.
void AskToLeave();
// A picture that has played to its end stands still on its last frame (59); alarm `which` ends
// that state after `seconds`.
void StandOnLastFrame(int which, int seconds);

} // namespace game::story

// The events by which a story screen is asked to leave: its timer (Alarm 0) and a click anywhere.
#define STORY_SCREEN_LEAVE_REQUESTS(object) \
    GAME_EVENT(object, Alarm_0) {           \
        ::game::story::AskToLeave();        \
    }                                       \
    GAME_EVENT(object, Mouse_53) {          \
        ::game::story::AskToLeave();        \
    }
