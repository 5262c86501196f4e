// Puts back, at the end of its scope, the run-wide state that a whole-runner test changes: the run
// and step services, the run state, the command line, the graphics settings, the window state, the
// runtime-error hooks and the input queue (which it also empties at the start).
#pragma once

#include "Files/Code/Code_Error.h"

namespace tarn::test {

class RunnerStateScope {
public:
    RunnerStateScope();
    ~RunnerStateScope();
    RunnerStateScope(const RunnerStateScope&) = delete;
    RunnerStateScope& operator=(const RunnerStateScope&) = delete;

private:
    RuntimeErrorHooks savedHooks_;
};

} // namespace tarn::test
