// Boolean: the constructor (a conversion when called, a wrapper object when constructed; ToObject
// of a boolean makes the wrapper through it) and Boolean.prototype's methods.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_Boolean_call);
JS_BUILTIN(F_Boolean_construct);
JS_BUILTIN(F_BooleanProto_toString);
JS_BUILTIN(F_BooleanProto_valueOf);
