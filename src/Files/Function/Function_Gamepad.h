// The gamepad group of builtins, and the translation of the gp_* constants into raw indices.
#pragma once

// Registers the builtins (flag 1), fills the mapping database (the built-in text, then
// "gamecontrollerdb.txt", then the line in SDL_GAMECONTROLLERCONFIG) and starts the controllers.
void Gamepad_InitFunctions();

// A code up to 0x7FFF is a raw index. gp_face1 to gp_padr: the standard layout's button on slots 0
// to 3 (0 for other codes), 0 to 15 on other slots (other codes unchanged).
int Gamepad_ButtonCode(int slot, int code);
// gp_axislh to gp_axisrv: on slots 0 to 3 axes 0 to 3 with the y axes inverted (0 for other
// codes); 0 to 3 on other slots.
int Gamepad_AxisCode(int slot, int code);
