// DoStep: the order of the phases, the sweep after each of them and the stop on a room change.
#include "Files/Run/Run_Step.h"

#include "Files/Graphics_API/Win32/Graphics_WindowM.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_RoomState.h"
#include "Files/Run/Run_State.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"

namespace {
bool FrozenWhileInactive() {
    return Option_Game().Has(kOptionFreezeWhenInactive) && !GR_Window_State().focus;
}

// Runs a phase, sweeps, and says whether the step goes on.
template <typename Run>
bool Phase(Run&& run) {
    run();
    // The sweep runs even when a room change is pending, so a stopped step has still applied the
    // changes its last phase queued.
    UpdateActiveLists();
    return !Run_RoomChangePending();
}

// The phases from the Begin Step events to the End Step events; false when a room change stopped
// the step.
bool RunUpdatePhases() {
    const StepServices& services = Step_Services();
    const StepTimingBar bar(0xFF0000FF, "Update");
    // Taken before any event runs, so when no instance has a time line yet, one started in Begin
    // Step is first advanced in the next step.
    const StepSummary summary = Step_PrepareInstances();
    CRoom* room = Run_CurrentRoom();
    if (room && Runner_Game().header.layerMode) room->UpdateLayers();
    bool physicsMoved = false;
    // The && chain fixes the order and stops at the first phase that returns false, so no later
    // phase runs once a room change is pending.
    const bool completed = Phase([] { HandleStep(kStepBegin); }) && Phase([&services] {
                               Step_Call(services.pollNetwork);
                               Step_Call(services.tickSteam);
                           }) &&
                           Phase([&summary] {
                               if (summary.anyTimeline) TimeLine_StepInstances();
                           }) &&
                           Phase(HandleAlarm) && Phase([&services] { Step_Call(services.keyboardEvents); }) &&
                           Phase([&services] { Step_Call(services.gamepadEvents); }) &&
                           Phase([&services] { Step_Call(services.mouseEvents); }) &&
                           Phase([] { HandleStep(kStepNormal); }) &&
                           Phase([&] { physicsMoved = HandleInstanceMovement(summary.anyOnPath); }) &&
                           Phase(HandleOther) && Phase(Event_ProcessAsyncQueue) && Phase([&] {
                               // A physics world step takes the place of the collision pass; the
                               // flag was set by the movement phase above.
                               if (!physicsMoved) Step_Call(services.handleCollision);
                           }) &&
                           Phase([] { HandleStep(kStepEnd); });
    // Particles move only in a step that ran all its phases.
    if (completed) Step_Call(services.updateParticles);
    return completed;
}
} // namespace

StepState& Step_State() {
    static StepState state;
    return state;
}

void DoStep() {
    StepState& state = Step_State();
    const StepServices& services = Step_Services();
    // Read ahead of the frozen check, so inactive time does not pile up into one large delta.
    // Starts at 1,000,000 and 1,016,667 give 16,667.
    const int64_t now = Timing_Time();
    state.deltaTime = now - state.lastStepTime;
    state.lastStepTime = now;
    {
        const StepTimingBar bar(0xFF808080, "Garbage Collector");
        Step_Call(services.collectGarbage);
    }
    Step_Call(services.invalidateRenderStates);
    Step_Call(services.applyQueuedLoad);
    {
        const StepTimingBar bar(0xFF00FF00, "IO&Tarn");
        Step_Call(services.updateInput);
        Step_Call(services.tickDeviceServices);
    }
    // A frozen step has still collected garbage and updated input, but a frozen or stopped step
    // neither draws, scrolls nor counts.
    if (FrozenWhileInactive() || !RunUpdatePhases()) return;
    {
        const StepTimingBar bar(0xFF00FFFF, "Draw");
        Run_SweepCurrentRoom();
        if (Run_Values().drawEvents) {
            Step_Call(services.drawRoom);
            // Drawing can queue list changes too, so they are swept before scrolling.
            UpdateActiveLists();
        }
    }
    const StepTimingBar bar(0xFF008080, "Scroll");
    if (CRoom* room = Run_CurrentRoom()) room->ScrollBackgrounds();
    UpdateActiveLists();
    ++Run_Values().stepCounter;
}

void UpdateActiveLists() {
    if (Run_PendingListsEmpty()) return;
    const StepEnginePhase phase(kPhaseSweep);
    PtrArray<CInstance>& activation = Run_ActivationChangedList();
    // Activation goes first because the depth pass reads the deactivated flag, which must be
    // current by then. Without a current room the entries are dropped.
    if (activation.Count() != 0) {
        if (CRoom* room = Run_CurrentRoom()) room->ApplyActivationChanges();
        activation.Clear();
    }
    if (Run_ChangedObjectList().Count() != 0) Step_RelinkChangedInstances();
    if (Run_DepthChangedList().Count() != 0) Step_ResortByDepth();
}

void Step_RelinkChangedInstances() {
    PtrArray<CInstance>& list = Run_ChangedObjectList();
    for (CInstance* instance : list)
        if (instance) instance->Relink();
    list.Clear();
}

void Step_ResortByDepth() {
    PtrArray<CInstance>& list = Run_DepthChangedList();
    CRoom* room = Run_CurrentRoom();
    if (room) {
        InstanceList& active = room->active;
        // Only instances that stand in the active list move; a deactivated one keeps its place.
        const auto listed = [&active](const CInstance* instance) {
            // The head has no roomPrev, so it is compared separately; an instance with neither is
            // not in the active list.
            return instance && !instance->deactivated && (instance->roomPrev || active.Head() == instance);
        };
        // All are unlinked before any is inserted, so AddByDepth does not compare against a queued
        // neighbour whose own place is out of date. Skipped slots become null for the second loop.
        for (CInstance*& instance : list)
            if (listed(instance))
                active.Unlink(instance);
            else
                instance = nullptr;
        for (CInstance* instance : list)
            if (instance) active.AddByDepth(instance);
    }
    list.Clear();
}
