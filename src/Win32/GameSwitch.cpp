/*
 * Turns what the finished game left behind into the argument vector of the next pass. A switch
 * request waiting in the run state comes first; only without one is the game kept from "-exit" run
 * again. Either path clears the request it serves, so that request starts one pass and no more.
 */
#include "Win32/GameSwitch.h"

#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Run/Run_State.h"
#include "Files/Runner/Runner_Game.h"
#include "Win32/CommandLine.h"
#include "Win32/SavePrePend.h"

namespace {
// To the target the game asked for; the calling game becomes the return target.
void SwitchToTarget(std::vector<std::string>& arguments) {
    RunState& state = Run_State();
    CommandLineOptions& options = CommandLine();
    arguments = {"-game", state.switchTarget};
    if (!state.switchReturnTarget.empty()) {
        arguments.insert(arguments.end(), {"-exit", state.switchReturnTarget});
        options.returnGameRun = true;
    }
    std::printf("%s\n", GameSwitch_Describe(arguments).c_str());
    Win32_SetSavePrePend(state.switchSavePrefix);
    state.switchPending = false;
    state.switchTarget.clear();
    state.switchReturnTarget.clear();
    state.switchSavePrefix.clear();
}

// Back to the game named by "-exit"; the save prefix and the game name are found again.
void ReturnToCaller(std::vector<std::string>& arguments) {
    CommandLineOptions& options = CommandLine();
    Error_State().suppressed = false;
    arguments = {"-game", options.returnGame};
    options.returnGameRun = false;
    options.returnGame.clear();
    Win32_SetSavePrePend("");
    // With the prefix and the name both empty, GetSavePrePend returns an empty prefix until the
    // next game's header supplies a name.
    Runner_Game().header.gameName.clear();
}
} // namespace

std::string GameSwitch_Describe(const std::vector<std::string>& arguments) {
    std::string text;
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i) text += ' ';
        // Options and values alternate, so the odd places are the quoted ones: -game "b.win" -exit
        // "a.win".
        const bool value = i % 2 == 1;
        text += value ? "\"" + arguments[i] + "\"" : arguments[i];
    }
    return text;
}

bool GameSwitch(std::vector<std::string>& arguments) {
    if (Run_State().switchPending) {
        SwitchToTarget(arguments);
        return true;
    }
    if (!CommandLine().returnGame.empty()) {
        ReturnToCaller(arguments);
        return true;
    }
    return false;
}
