// The global object (ES5 15.1): its value properties, isNaN, isFinite, parseInt, parseFloat and
// the URI functions, "global" naming itself, and "cv", the object through which script code
// reaches every builtin function, named constant and global builtin variable of the runner.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_isNaN);
JS_BUILTIN(F_isFinite);
JS_BUILTIN(F_parseInt);
JS_BUILTIN(F_parseFloat);
