// What the object layer needs of the garbage collector: whether it runs, its collection count, the
// dispose switch, and the root stack that protects an object while native code writes into it. The
// collector itself (mark and sweep over the object table) builds on these.
#pragma once

#include <cstdint>

class TNObjectBase;

// The collector runs together with the script-object runtime (general-information flag 0x8000).
bool GC_IsEnabled();
// +1 at the start of every collection; objects record it when they are made or recycled.
uint32_t& GC_CollectionCount();
// While true (the default), a plain object being freed is offered its "dispose" hook.
bool& GC_DisposeEnabled();

// The root stack: native code pushes the object it writes into and pops it afterwards. Push does
// nothing while the collector is off; pop lowers the count unless it is 0.
void GC_PushRoot(TNObjectBase* object);
void GC_PopRoot();
TNObjectBase* GC_TopRoot();
int GC_RootCount();
// Entry i of the root stack, from the bottom (the collector marks them all).
TNObjectBase* GC_RootAt(int i);

class GCRootScope {
public:
    explicit GCRootScope(TNObjectBase* object) : pushed_(GC_IsEnabled()) {
        if (pushed_) GC_PushRoot(object);
    }
    ~GCRootScope() {
        if (pushed_) GC_PopRoot();
    }
    GCRootScope(const GCRootScope&) = delete;
    GCRootScope& operator=(const GCRootScope&) = delete;

private:
    bool pushed_;
};

// Roots added one by one (objects native code reads in turn and keeps until a call), all popped
// together at the end of the scope.
class GCRootList {
public:
    GCRootList() = default;
    ~GCRootList() {
        for (int i = 0; i < count_; ++i)
            GC_PopRoot();
    }
    GCRootList(const GCRootList&) = delete;
    GCRootList& operator=(const GCRootList&) = delete;

    void Add(TNObjectBase* object) {
        if (!object || !GC_IsEnabled()) return;
        GC_PushRoot(object);
        ++count_;
    }

private:
    int count_ = 0;
};
