// The builtins through which compiled code reaches the script-object runtime: object and array
// literals, new, delete, typeof, instanceof, for-in, try, catch and finally, this, other, null and
// the global scope, and the test helpers. They are registered in every run (InitJSFunctions), with
// the runtime on or off.
#pragma once

#include "Files/Function/Function_Builtin.h"

void InitJSFunctions();

#define JS_BUILTIN(name)                                                                                     \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

JS_BUILTIN(F_$PRINT);
JS_BUILTIN(F_$FAIL);
JS_BUILTIN(F_New);
JS_BUILTIN(F_Delete);
JS_BUILTIN(F_TryHook);
JS_BUILTIN(F_TryUnhook);
JS_BUILTIN(F_Throw);
JS_BUILTIN(F_FinishCatch);
JS_BUILTIN(F_FinishFinally);
JS_BUILTIN(F_ScriptRef);
JS_BUILTIN(F_Instanceof);
JS_BUILTIN(F_This);
JS_BUILTIN(F_Null);
JS_BUILTIN(F_Other);
JS_BUILTIN(F_GlobalScope);
JS_BUILTIN(F_NewTSLArray);
JS_BUILTIN(F_NewArray);
JS_BUILTIN(F_NewObject);
JS_BUILTIN(F_NewProperty);
JS_BUILTIN(F_ForInIterator);
JS_BUILTIN(F_ForInIteratorGetNext);
JS_BUILTIN(F_ForInIteratorDelete);
