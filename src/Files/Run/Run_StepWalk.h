// The walks of the step's event passes, shared by its phases.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Run/Run_StepServices.h"

// Visits, for each object that handles the event (in list order), each instance of the object's
// own list that is live for the pass. The list is looked up again for every object (an event may
// rebuild the lists); the walk over an object's instances stops when a record left the table.
template <typename Visit>
void Step_ForEachListedInstance(int type, int subtype, uint64_t stamp, Visit&& visit) {
    for (size_t i = 0;; ++i) {
        const std::span<const int32_t> list = Object_EventList(type, subtype);
        if (i >= list.size()) return;
        const int32_t index = list[i];
        const CObject* object = Object_Get(index);
        if (!object) continue;
        const uint32_t generation = Object_TableGeneration();
        for (auto* node = object->instances.First(); node;) {
            auto* next = node->next;
            CInstance* instance = node->item;
            if (instance->IsLiveForPass(stamp)) {
                visit(instance);
                if (Object_TableGeneration() != generation) break;
            }
            node = next;
        }
    }
}

// Visits every instance of the current room's active list, destroyed ones too.
template <typename Visit>
void Step_ForEachActive(Visit&& visit) {
    if (const CRoom* room = Run_CurrentRoom()) room->active.ForEach(visit);
}

