/*
 * Throws on each call, without reading arguments or setting a result.
 */
#include "Files/Javascript/JS_Unimplemented.h"

#include "Files/Javascript/JS_Exception.h"

JS_BUILTIN(JS_Unimplemented) {
    JS_ThrowReferenceError("unimplemented function");
}
