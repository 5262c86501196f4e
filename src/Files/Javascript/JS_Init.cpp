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
static_assert(std::size(kSteps) == 12);
} // namespace

void JS_Init() {
    JS_ResetRuntime();
    for (void (*step)() : kSteps)
        step();
}
