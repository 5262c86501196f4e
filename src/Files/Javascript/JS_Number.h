// Number: the constructor (a conversion when called, a wrapper object when constructed; ToObject
// of a number makes the wrapper through it), its constants, and Number.prototype's methods.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_Number_call);
JS_BUILTIN(F_Number_construct);
JS_BUILTIN(F_NumberProto_toString);
JS_BUILTIN(F_NumberProto_toLocaleString);
JS_BUILTIN(F_NumberProto_valueOf);
JS_BUILTIN(F_NumberProto_toFixed);
JS_BUILTIN(F_NumberProto_toExponential);
JS_BUILTIN(F_NumberProto_toPrecision);
