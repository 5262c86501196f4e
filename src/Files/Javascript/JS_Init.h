// The runtime's set-up for a game whose general-information flag 0x8000 is set: the standard
// objects in twelve steps, each relying on those before it; nothing is linked afterwards (what
// steps 1 and 2 make keeps no Object.prototype). Also the "resource" object, made once the assets
// are loaded, and the seams through which the rest of the runner reaches the runtime.
#pragma once

struct RunnerServices;

void JS_Init();
void JS_CreateResourceObjects();

// The twelve steps in order; those whose standard objects are not built yet do nothing.
void JS_InitFunction();
void JS_InitGlobal();
void JS_InitObject();
void JS_InitArray();
void JS_InitString();
void JS_InitMath();
void JS_InitBoolean();
// Step 8 is JS_InitErrors (JS_Exception.h).
void JS_InitNumber();
void JS_InitDate();
void JS_InitRegExp();
void JS_InitJSON();

// The loader's calls, the object layer's accessor and callable hooks, the interpreter's property
// access, throws and iterators, the collector's roots, and instances' accessors.
void JS_InstallServices(RunnerServices& services);
