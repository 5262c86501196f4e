// Object: the constructor (called and constructed), Object.prototype's six methods and the
// constructor's thirteen functions (ES5 15.2). Object.prototype ends every prototype chain the
// runtime builds.
#pragma once

#include "Files/Javascript/JS_Builtins.h"

JS_BUILTIN(F_Object_call);
JS_BUILTIN(F_Object_construct);

JS_BUILTIN(F_ObjectProto_toString);
JS_BUILTIN(F_ObjectProto_toLocaleString);
JS_BUILTIN(F_ObjectProto_valueOf);
JS_BUILTIN(F_ObjectProto_hasOwnProperty);
JS_BUILTIN(F_ObjectProto_isPrototypeOf);
JS_BUILTIN(F_ObjectProto_propertyIsEnumerable);

// The functions take the object as argument 0; all but create refuse anything else.
JS_BUILTIN(F_Object_getPrototypeOf);
JS_BUILTIN(F_Object_getOwnPropertyDescriptor);
JS_BUILTIN(F_Object_getOwnPropertyNames);
JS_BUILTIN(F_Object_create);
JS_BUILTIN(F_Object_defineProperty);
JS_BUILTIN(F_Object_defineProperties);
JS_BUILTIN(F_Object_seal);
JS_BUILTIN(F_Object_freeze);
JS_BUILTIN(F_Object_preventExtensions);
JS_BUILTIN(F_Object_isSealed);
JS_BUILTIN(F_Object_isFrozen);
JS_BUILTIN(F_Object_isExtensible);
JS_BUILTIN(F_Object_keys);
