#include "Files/Code/Code_GCRoots.h"

#include <vector>

#include "Files/Runner/Runner_Game.h"

namespace gc_roots {
// Made before main (no guard on every root pushed): the calls push and pop roots all the time.
constinit std::vector<TNObjectBase*> g_roots;
// The game's switch, found once: the game record stays where it is for the whole run.
constinit const bool* g_scriptObjects = nullptr;

bool FindSwitch() {
    g_scriptObjects = &Runner_Game().header.scriptObjects;
    return *g_scriptObjects;
}
} // namespace gc_roots

namespace {
struct CollectorState {
    uint32_t collectionCount = 0;
    bool disposeEnabled = true;
};

constinit CollectorState g_state;

CollectorState& State() {
    return g_state;
}
} // namespace

uint32_t& GC_CollectionCount() {
    return State().collectionCount;
}

bool& GC_DisposeEnabled() {
    return State().disposeEnabled;
}

TNObjectBase* GC_TopRoot() {
    const std::vector<TNObjectBase*>& roots = gc_roots::g_roots;
    return roots.empty() ? nullptr : roots.back();
}

int GC_RootCount() {
    return static_cast<int>(gc_roots::g_roots.size());
}

TNObjectBase* GC_RootAt(int i) {
    const std::vector<TNObjectBase*>& roots = gc_roots::g_roots;
    return i >= 0 && static_cast<size_t>(i) < roots.size() ? roots[static_cast<size_t>(i)] : nullptr;
}
