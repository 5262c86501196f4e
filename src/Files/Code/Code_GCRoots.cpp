#include "Files/Code/Code_GCRoots.h"

#include <vector>

#include "Files/Runner/Runner_Game.h"

namespace {
struct CollectorState {
    uint32_t collectionCount = 0;
    bool disposeEnabled = true;
    std::vector<TNObjectBase*> roots;
};

// Made before main (no guard on every root pushed): the calls push and pop roots all the time.
constinit CollectorState g_state;

CollectorState& State() {
    return g_state;
}

// The game's switch, found once: the game record stays where it is for the whole run.
constinit const bool* g_scriptObjects = nullptr;
} // namespace

bool GC_IsEnabled() {
    if (!g_scriptObjects) [[unlikely]]
        g_scriptObjects = &Runner_Game().header.scriptObjects;
    return *g_scriptObjects;
}

uint32_t& GC_CollectionCount() {
    return State().collectionCount;
}

bool& GC_DisposeEnabled() {
    return State().disposeEnabled;
}

void GC_PushRoot(TNObjectBase* object) {
    if (GC_IsEnabled()) State().roots.push_back(object);
}

void GC_PopRoot() {
    std::vector<TNObjectBase*>& roots = State().roots;
    if (!roots.empty()) roots.pop_back();
}

TNObjectBase* GC_TopRoot() {
    const std::vector<TNObjectBase*>& roots = State().roots;
    return roots.empty() ? nullptr : roots.back();
}

int GC_RootCount() {
    return static_cast<int>(State().roots.size());
}

TNObjectBase* GC_RootAt(int i) {
    const std::vector<TNObjectBase*>& roots = State().roots;
    return i >= 0 && static_cast<size_t>(i) < roots.size() ? roots[static_cast<size_t>(i)] : nullptr;
}
