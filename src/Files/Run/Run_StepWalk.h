// The walks of the step's event passes, shared by its phases.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Run/Run_Instances.h"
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

// Brackets a timing bar of the debug overlay.
class StepTimingBar {
public:
    StepTimingBar(uint32_t colour, const char* name) {
        Step_Call(Step_Services().timingMarkerPush, colour, name);
    }
    ~StepTimingBar() { Step_Call(Step_Services().timingMarkerPop); }
    StepTimingBar(const StepTimingBar&) = delete;
    StepTimingBar& operator=(const StepTimingBar&) = delete;
};

// Brackets one of the profiler's engine phases.
class StepEnginePhase {
public:
    explicit StepEnginePhase(int phase) { Step_Call(Step_Services().enginePhasePush, phase); }
    ~StepEnginePhase() { Step_Call(Step_Services().enginePhasePop); }
    StepEnginePhase(const StepEnginePhase&) = delete;
    StepEnginePhase& operator=(const StepEnginePhase&) = delete;
};

// The profiler's engine phases of the step.
inline constexpr int kPhaseStepEvents = 4;
inline constexpr int kPhaseMotion = 5;
inline constexpr int kPhaseSweep = 7;
inline constexpr int kPhaseAlarms = 8;
inline constexpr int kPhaseHandleMouse = 9;
inline constexpr int kPhaseOther = 10;
