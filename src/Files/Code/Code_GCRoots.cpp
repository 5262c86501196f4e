#include "Files/Code/Code_GCRoots.h"

#include <vector>

#include "Files/Runner/Runner_Game.h"

namespace {
struct CollectorState {
    uint32_t collectionCount = 0;
    bool disposeEnabled = true;
    std::vector<TNObjectBase*> roots;
};

CollectorState& State() {
    static CollectorState state;
    return state;
}
} // namespace

bool GC_IsEnabled() {
    return Runner_Game().header.scriptObjects;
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
