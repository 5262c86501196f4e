// The native installed for every standard function the runtime does not implement (the locale
// case mappings, the URI functions, most Date methods): calling it throws the ReferenceError
// "unimplemented function".
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(JS_Unimplemented);
