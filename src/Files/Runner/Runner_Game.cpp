/*
 * Holds the one shared game record and the ways a load ends early. The refusals report their
 * reason first and then go through the same abandon step, which may return, so those declared not
 * to return throw to stop the walk.
 */
#include "Files/Runner/Runner_Game.h"

#include <cstdio>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Platform/ProcessExit.h"

RunnerGame& Runner_Game() {
    static RunnerGame game;
    return game;
}

bool GameData_Contains(const void* address) {
    const RunnerGame& game = Runner_Game();
    const auto a = reinterpret_cast<uintptr_t>(address), start = reinterpret_cast<uintptr_t>(game.data);
    // Subtracting instead of adding the size to the start cannot overflow. The end address itself
    // is outside.
    return game.data && a >= start && a - start < game.size;
}

void Runner_AbandonLoad() {
    const RunnerGame& game = Runner_Game();
    // With a return game the process is kept alive, even when no endGame service is set.
    if (game.settings.returnGame) {
        if (game.services.endGame) game.services.endGame();
        return;
    }
    if (game.services.exitProcess) {
        game.services.exitProcess(1);
        return;
    }
    Process_FastExit(1);
}

void Runner_RefuseData(const DataFileError& error) {
    ErrorConsole->Output("%s\n", error.what());
    Runner_AbandonLoad();
}

void Runner_RefuseCompiledElsewhere() {
    ErrorConsole->Output(
        "This game's code is not in its data file: it was compiled into the program made for the "
        "game (tarn), which carries the file too. Play it with that program.\n");
    Runner_AbandonLoad();
    throw LoadAbandoned{};
}

void Runner_FailLink(const char* kind, const char* name, bool raise) {
    char message[1024];
    // A long name is cut so that the message fits in 1023 characters.
    std::snprintf(message, sizeof message, "Error on load\nUnable to find %s %s\n", kind, name);
    if (raise)
        RaiseError("%s", message);
    else
        ShowError(message, true);
    Runner_AbandonLoad();
    throw LoadAbandoned{};
}
