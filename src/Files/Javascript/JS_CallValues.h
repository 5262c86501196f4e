// The values one call hands on (a bound function's arguments ahead of the call's own, the elements
// of an apply list, the undefined of a declared argument the call leaves out): a few live on the
// stack, a longer run on the heap, so the common call allocates nothing.
#pragma once

#include <cstddef>
#include <memory>

#include "Files/Code/Code_Value.h"

class JSCallValues {
public:
    // count values, undefined until written.
    explicit JSCallValues(size_t count)
        : heap_(count > kOnStack ? std::make_unique<ScriptValue[]>(count) : nullptr),
          values_(heap_ ? heap_.get() : local_), count_(count) {
        for (size_t i = 0; i < count; ++i)
            values_[i] = MakeUndefined();
    }
    JSCallValues(const JSCallValues&) = delete;
    JSCallValues& operator=(const JSCallValues&) = delete;

    ScriptValue* Data() { return values_; }
    int Count() const { return static_cast<int>(count_); }
    ScriptValue& operator[](size_t i) { return values_[i]; }

private:
    static constexpr size_t kOnStack = 16;
    ScriptValue local_[kOnStack];
    std::unique_ptr<ScriptValue[]> heap_;
    ScriptValue* values_;
    size_t count_;
};
