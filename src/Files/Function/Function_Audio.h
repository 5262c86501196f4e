// The audio builtin group: the sound_*, audio_*, cd_* and "MCI_command" builtins.
#pragma once

// Registers all 135 in their fixed order (a builtin's id is its place in the registry).
void InitAudioFunctions();
