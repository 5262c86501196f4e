/*
 * Sends the text to the runner's showMessage callback, looked up on each call, or else to
 * ErrorConsole.
 */
#include "Files/Code/Code_Message.h"

#include "Files/Base/Console.h"
#include "Files/Runner/Runner_Game.h"

void Code_MessageBox(const char* text) {
    const RunnerServices& services = Runner_Game().services;
    if (services.showMessage) {
        services.showMessage(text);
        return;
    }
    ErrorConsole->Output("%s\n", text);
}
