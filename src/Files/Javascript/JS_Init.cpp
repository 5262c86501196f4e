/*
 * Resets the script runtime and then builds its standard objects by running a fixed table of
 * steps, which hand their prototypes to one another through the shared runtime record.
 */
#include "Files/Javascript/JS_Init.h"

#include <iterator>

#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Global.h"

namespace {
constexpr void (*kSteps[])() = {JS_InitFunction, JS_InitGlobal, JS_InitObject,  JS_InitArray,
                                JS_InitString,   JS_InitMath,   JS_InitBoolean, JS_InitErrors,
                                JS_InitNumber,   JS_InitDate,   JS_InitRegExp,  JS_InitJSON};
// Catches a step added or dropped by accident, but not a changed order.
static_assert(std::size(kSteps) == 12);
} // namespace

void JS_Init() {
    // Comes first because the steps store their prototypes in the runtime.
    JS_ResetRuntime();
    for (void (*step)() : kSteps)
        step();
}

// The global object becomes an ordinary object; Object.prototype does not exist yet, so it has no
// prototype.
void JS_InitGlobal() {
    if (TNObjectBase* global = Variable_GlobalObject()) JS_MakeStandard(global, "Object");
}

void JS_InitObject() {
    ScriptValue value;
    TNObjectBase* prototype = JS_NewStandardObject(value);
    prototype->className = "[[Object]]";
    // Property lookup along the prototype chain ends at this object.
    prototype->prototype = nullptr;
    JS_Runtime().objectPrototype = prototype;
    // Step one made Function.prototype before this object existed, so its link is set here.
    if (TNObjectBase* function = JS_Runtime().functionPrototype) function->prototype = prototype;
}
