// The game step: one tick of the world, called once per frame by the frame loop between the
// device's begin-frame and end-frame. Its event phases run in a fixed order; after each one the
// pending activation, object and depth changes are applied (the sweep) and the step stops at once
// when a room change is pending. Every event pass takes a stamp from the pass counter and skips the
// instances made after it began.
#pragma once

#include <cstdint>

class CInstance;

// One step (its phases in order).
void DoStep();

// The sweep: activation changes, then object changes, then depth changes; nothing when the three
// pending lists are empty.
void UpdateActiveLists();
// Relinks every instance of the changed-object list into its new object's lists, then empties it.
void Step_RelinkChangedInstances();
// Takes every depth-changed instance that is not deactivated out of the active list and inserts it
// again by depth, in list order; then empties the list.
void Step_ResortByDepth();

// The step events (3, kind) on the own instances of every object that handles them.
void HandleStep(int kind);
// Alarms 0 to 11 under one pass stamp: each instance of an object that handles alarm a counts it
// down when it is not negative and runs the alarm when it reaches 0. Every alarm-0 event of the
// step runs before any alarm-1 event.
void HandleAlarm();
// Advances every instance with a running time line and runs the moments its position passes.
void TimeLine_StepInstances();
// The motion pass: with a physics world, one world step (true); otherwise friction and gravity,
// the path (with End Of Path) and position += speed for every active instance (false).
bool HandleInstanceMovement(bool anyOnPath);
// The other events: outside room, intersect boundary, outside view and view boundary.
void HandleOther();
// The asynchronous phase: callbacks from other threads, HTTP reaping, then the events of the
// requests that are ready, run after DsMutex is released.
void Event_ProcessAsyncQueue();
// The asynchronous event (7, subtype) on every live instance of every object that handles it;
// only subtypes 60 to 64, 67 and 69 to 75 are run.
void Event_RunAsync(int subtype);
// Builds the progress map of an HTTP request {id, status 1, url, contentLength, sizeDownloaded};
// its index goes to *mapIndex. Returns 62.
int Async_MakeHttpProgressMap(int32_t id, const char* url, int32_t contentLength, int32_t bytesReceived,
                              int* mapIndex);
// Advances the animation; a wrap of image_index runs Animation End (7, 7).
void Instance_UpdateAnimation(CInstance* instance);

// The first pass of the step over the active list: previous positions and paths, the animation,
// and what the later phases need to know of the instances.
struct StepSummary {
    bool anyTimeline = false; // some instance runs a time line
    bool anyOnPath = false;   // some instance follows a path
};
StepSummary Step_PrepareInstances();

// The step's run-wide values.
struct StepState {
    int64_t lastStepTime = 0; // microseconds
    int64_t deltaTime = 0;    // delta_time: microseconds between the starts of two steps
};
StepState& Step_State();
