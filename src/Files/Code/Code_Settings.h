// Switches of the code runtime that the command line sets.
#pragma once

struct CodeSettings {
    bool execution = true; // off with "-oldexec": code records run nothing
    bool vmTrace = false;  // "-vmtrace": every new object keeps the traces of its creation
};
CodeSettings& Code_Settings();
