// The misc group of builtins: events performed by hand, external functions, variables by name,
// alarms, the game speed, debug messages, dates, and the platform builtins (priority, caption,
// clipboard, window and device handles).
#pragma once

struct ScriptValue;

// Registers the group into the builtin registry in its fixed order; the external-function builtins
// only while the external-call restriction is off.
void InitMiscFunctions();

// show_debug_message for compiled code: the value as text on the output console, in pieces of
// 1,023 bytes above 1,024.
void Misc_ShowDebugMessage(const ScriptValue& value);

// set_program_priority's nice value for the calling thread.
int Misc_PriorityNice(int priority);

// Whether the game window has the keyboard focus.
bool Window_HasFocus();
