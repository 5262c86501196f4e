// Switches of the code runtime that the command line sets.
#pragma once

struct CodeSettings {
    bool execution = true; // off with "-oldexec": code records run nothing
    bool vmTrace = false;  // "-vmtrace": every new object keeps the traces of its creation
};
// Inline: code execution tests it on every run of a record.
inline CodeSettings& Code_Settings() {
    static constinit CodeSettings settings;
    return settings;
}
