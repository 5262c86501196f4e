#include "Files/Run/Run_Values.h"

#include "Files/Code/Code_Value.h"
#include "Files/Run/Run_State.h"

RunValues& Run_Values() {
    static RunValues values;
    return values;
}

void Run_FreeValues() {
    RunValues& values = Run_Values();
    for (RefString** caption : {&values.healthCaption, &values.scoreCaption, &values.livesCaption}) {
        ReleaseStringRef(*caption);
        *caption = nullptr;
    }
    values.gameId = 0;
}

void Run_InitValues() {
    Run_FreeValues();
    RunValues& values = Run_Values();
    values = RunValues{};
    values.healthCaption = RefString_New("Health: ");
    RunState& state = Run_State();
    state.running = 0;
    state.heldByDebugger = false;
    state.quitReceived = false;
}
