// The profiler's engine phases and the debug overlay's timing bars, as scopes; a phase costs one
// flag test while the profiler is off, a bar one while the overlay hides the bars.
#pragma once

#include <cstdint>

#include "Files/Debug/DebugOverlay_Markers.h"
#include "Files/Debug/Profiler.h"

// Brackets a timing bar of the debug overlay; it pops only a marker it took, and only in the table
// it took it in: a frame ended and begun inside the scope (a sleep that redraws, leaving full
// screen) reset the table, and a pop then would close the new frame's "Total".
class StepTimingBar {
public:
    StepTimingBar(uint32_t colour, const char* name)
        : pushed_(TimingMarkerPush(colour, name)), scene_(pushed_ ? TimingMarker_State().scene : 0) {}
    ~StepTimingBar() {
        if (pushed_ && TimingMarker_State().scene == scene_) TimingMarkerPop();
    }
    StepTimingBar(const StepTimingBar&) = delete;
    StepTimingBar& operator=(const StepTimingBar&) = delete;

private:
    bool pushed_;
    uint32_t scene_;
};

// Brackets one of the profiler's engine phases.
class StepEnginePhase : public ProfilerScope {
public:
    explicit StepEnginePhase(int phase) : ProfilerScope(kProfileEngine, phase) {}
};

// The profiler's engine phases of the step.
inline constexpr int kPhaseHandleCollision = 0;
inline constexpr int kPhaseCollisionInstance = 1;
inline constexpr int kPhaseComputeBoundingBox = 2;
inline constexpr int kPhasePreciseCollision = 3;
inline constexpr int kPhaseStepEvents = 4;
inline constexpr int kPhaseMotion = 5;
inline constexpr int kPhaseSweep = 7;
inline constexpr int kPhaseAlarms = 8;
inline constexpr int kPhaseHandleMouse = 9;
inline constexpr int kPhaseOther = 10;
inline constexpr int kPhaseParticleUpdate = 11;
inline constexpr int kPhaseDrawRoom = 12;
inline constexpr int kPhaseDrawTheRoom = 13;
inline constexpr int kPhaseSpriteDraw = 15;
inline constexpr int kPhaseSpriteDrawSimple = 16;
