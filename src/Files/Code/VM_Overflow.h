// The guard around the interpreter's loops for an overflow of the processor's stack (native code
// that a run calls, calling back into the interpreter without end). Only that fault is caught: the
// process reports the running code's name and ends with exit code 1; any other fault goes on to
// the handler that was installed before.
#pragma once

struct VMExecContext;

class VMOverflowGuard {
public:
    explicit VMOverflowGuard(const VMExecContext* ctx);
    ~VMOverflowGuard();
    VMOverflowGuard(const VMOverflowGuard&) = delete;
    VMOverflowGuard& operator=(const VMOverflowGuard&) = delete;

private:
    const VMExecContext* saved_;
};
