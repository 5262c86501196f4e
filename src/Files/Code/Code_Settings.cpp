/*
 * Hands every caller the same settings object through one reference.
 */
#include "Files/Code/Code_Settings.h"

CodeSettings& Code_Settings() {
    static CodeSettings settings;
    return settings;
}
