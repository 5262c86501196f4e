// A room's list of instances {head, tail, count}, linked through each instance's room-list links.
// The active list is kept in ascending depth from head to tail; the deactivated list in the order
// of entry. The list does not own its instances (Remove says what happens to one).
#pragma once

#include <type_traits>

#include "Files/Code/Code_Instance.h"

class InstanceList {
public:
    enum RemoveMode { kKeep = 0, kDelete = 1, kFree = 2 };

    InstanceList() = default;
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;

    // Walks from the tail towards the head and links the instance in right after the first one
    // whose sort depth is at most its depth (at the head when none is); its sort depth becomes its
    // depth.
    void AddByDepth(CInstance* instance);
    // Links the instance in at the tail.
    void Append(CInstance* instance);
    // Joins the instance's neighbours; the instance stays alive with both links null.
    bool Unlink(CInstance* instance);
    // Unlinks, then kDelete deletes the instance, kFree only frees its memory, kKeep keeps it.
    bool Remove(CInstance* instance, RemoveMode mode);
    // True when the instance is linked into this list.
    bool Contains(const CInstance* instance) const;

    // Visits every instance from head to tail, taking the next link before each visit (so a visit
    // may unlink the instance it is given); a visit that returns false stops the walk.
    template <typename Visit>
    void ForEach(Visit&& visit) const {
        for (CInstance* instance = head_; instance;) {
            CInstance* next = instance->roomNext;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit&, CInstance*>, bool>) {
                if (!visit(instance)) return;
            } else {
                visit(instance);
            }
            instance = next;
        }
    }

    CInstance* Head() const { return head_; }
    CInstance* Tail() const { return tail_; }
    int Count() const { return count_; }

    // Whether the list may hold an instance marked destroyed, and from now on it may not: an
    // instance linked in marked, and every mark stored into the flag of an instance in the list,
    // make it true again. A walk that frees the marked instances it finds begins with this call.
    bool TakeMayHoldMarked() {
        const bool mayHold = mayHoldMarked_;
        mayHoldMarked_ = false;
        return mayHold;
    }

private:
    void LinkAfter(CInstance* instance, CInstance* before);

    CInstance* head_ = nullptr;
    CInstance* tail_ = nullptr;
    int count_ = 0;
    bool mayHoldMarked_ = false;
};
