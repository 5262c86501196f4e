// The run values that engine initialisation gives and FreeGlobalStrings frees: the captions, the
// score, lives and health display, the step counter, the draw-event switch, the game id, and the
// run-wide values that builtin variables read (the event-data map).
#pragma once

#include <cstdint>

struct RefString;

struct RunValues {
    RefString* healthCaption = nullptr; // "Health: " from engine initialisation on
    RefString* scoreCaption = nullptr;  // none until the game sets one
    RefString* livesCaption = nullptr;
    int32_t score = 0;
    int32_t lives = -1;
    double health = 100;
    bool showScore = true;
    bool showLives = false;
    bool showHealth = false;
    bool captionDisplaySet = false; // the game has set show_score
    int32_t transitionKind = 0;
    int32_t currentView = 0;
    int32_t cursorSprite = -1;
    int64_t stepCounter = 0; // advanced by every game step
    bool drawEvents = true;  // the room draw runs; the frame presents only while it is on
    int32_t gameId = 0;
    int32_t eventDataMap = -1; // the map of the gesture or animation event that runs
};
RunValues& Run_Values();

// Engine initialisation: the values above, and the run state, the held-by-debugger and
// quit-received flags cleared.
void Run_InitValues();
// Frees the three captions; the game id goes back to 0.
void Run_FreeValues();
