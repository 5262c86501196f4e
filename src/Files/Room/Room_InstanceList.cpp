/*
 * Threads instances into a doubly linked list through their own roomPrev and roomNext, so linking
 * allocates nothing. Entry goes through LinkAfter and exit through Unlink, which keep the ends,
 * the count and the mark hook in step. With one pair of links, an instance must leave its list
 * before it enters another.
 */
#include "Files/Room/Room_InstanceList.h"

#include "Files/Code/Code_Instance.h"
#include "Platform/MemoryManager.h"

// Links the instance after `before`, or at the head when before is null.
void InstanceList::LinkAfter(CInstance* instance, CInstance* before) {
    CInstance* after = before ? before->roomNext : head_;
    instance->roomPrev = before;
    instance->roomNext = after;
    (before ? before->roomNext : head_) = instance;
    (after ? after->roomPrev : tail_) = instance;
    ++count_;
    // From here a mark set on the instance raises this list's flag; one set earlier is caught by
    // the next line.
    instance->marked.listMarked_ = &mayHoldMarked_;
    if (instance->marked) mayHoldMarked_ = true;
}

void InstanceList::AddByDepth(CInstance* instance) {
    CInstance* before = tail_;
    // Equal depths stop the walk: 10 entering 5, 10, 20 lands after the existing 10.
    while (before && before->sortDepth > instance->depth)
        before = before->roomPrev;
    LinkAfter(instance, before);
    instance->sortDepth = instance->depth;
}

void InstanceList::Append(CInstance* instance) {
    LinkAfter(instance, tail_);
}

bool InstanceList::Contains(const CInstance* instance) const {
    if (!instance) return false;
    if (instance == head_) return true;
    // A linked instance other than the head has a previous one; walk back to see it is this list.
    const CInstance* at = instance;
    while (at->roomPrev)
        at = at->roomPrev;
    return at == head_;
}

// The instance must be in this list, since a null link is taken to mean an end of it.
bool InstanceList::Unlink(CInstance* instance) {
    (instance->roomPrev ? instance->roomPrev->roomNext : head_) = instance->roomNext;
    (instance->roomNext ? instance->roomNext->roomPrev : tail_) = instance->roomPrev;
    instance->roomNext = nullptr;
    instance->roomPrev = nullptr;
    instance->marked.listMarked_ = nullptr;
    --count_;
    return true;
}

bool InstanceList::Remove(CInstance* instance, RemoveMode mode) {
    // Comes first because it reads the instance's links.
    Unlink(instance);
    if (mode == kDelete) {
        MemDelete(instance);
    } else if (mode == kFree) {
        MemFree(instance);
    }
    return true;
}
