// A for-in iterator value: freed at the loop's end or when a throw unwinds past it.
#pragma once

#include "Files/Code/Code_Value.h"

void JS_FreeIteratorValue(ScriptValue& value);
