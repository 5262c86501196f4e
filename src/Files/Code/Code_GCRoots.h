// What the object layer needs of the garbage collector: whether it runs, its collection count, the
// dispose switch, and the root stack that protects an object while native code writes into it. The
// collector itself (mark and sweep over the object table) builds on these.
#pragma once

#include <cstdint>
#include <vector>

class TNObjectBase;

// The root stack and the game's collector switch, read inline: every native call of the runtime
// pushes and pops roots. Only the functions below touch them.
namespace gc_roots {
extern constinit std::vector<TNObjectBase*> g_roots;
extern constinit const bool* g_scriptObjects; // the game's switch, found on first use
bool FindSwitch();
} // namespace gc_roots

// The collector runs together with the script-object runtime (general-information flag 0x8000).
inline bool GC_IsEnabled() {
    if (!gc_roots::g_scriptObjects) [[unlikely]]
        return gc_roots::FindSwitch();
    return *gc_roots::g_scriptObjects;
}
// +1 at the start of every collection; objects record it when they are made or recycled.
uint32_t& GC_CollectionCount();
// While true (the default), a plain object being freed is offered its "dispose" hook.
bool& GC_DisposeEnabled();

// The root stack: native code pushes the object it writes into and pops it afterwards. Push does
// nothing while the collector is off; pop lowers the count unless it is 0.
inline void GC_PushRoot(TNObjectBase* object) {
    if (GC_IsEnabled()) gc_roots::g_roots.push_back(object);
}
inline void GC_PopRoot() {
    if (!gc_roots::g_roots.empty()) gc_roots::g_roots.pop_back();
}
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
