// The object and array handles that replies gave the debugger (their addresses) and that it sends
// back: never followed on trust. An object handle must be an entry of the object table; an array
// handle must be an array that the debugger can have been shown: one held, directly or nested, by
// a variable of a live object (instances, globals, locals) or by an argument of a running context.
#pragma once

#include <cstdint>

class TNObjectBase;
struct RefArray;

TNObjectBase* Debug_FindObject(uint64_t handle);
RefArray* Debug_FindArray(uint64_t handle);
