// Function.prototype's toString, call, apply and bind.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_Function_toString);
JS_BUILTIN(F_Function_call);
JS_BUILTIN(F_Function_apply);
JS_BUILTIN(F_Function_bind);
