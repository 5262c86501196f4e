// The step's own passes: step events, alarms, time lines, animation and motion.
#include <cmath>

#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_GameClock.h"
#include "Files/Run/Run_Step.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Timeline/Timeline_Main.h"

namespace {
// The moments that one step of the instance's time line passes, run in order.
void RunPassedMoments(CInstance* instance, const CTimeLine& line, float position, float speed) {
    const int index = instance->timelineIndex;
    if (speed > 0) {
        const int end = line.FindMomentAtOrAfter(position + speed);
        for (int i = line.FindMomentAtOrAfter(position); i < end; ++i)
            TimeLine_PerformMoment(instance, instance, index, i);
    } else if (speed < 0) {
        const int end = line.FindMomentAtOrAfter(position + speed);
        for (int i = line.FindMomentAtOrBefore(position); i > end; --i)
            TimeLine_PerformMoment(instance, instance, index, i);
    } else {
        // A position the game set directly passes the moments between it and the previous one.
        const int end = line.FindMomentAtOrAfter(position);
        for (int i = line.FindMomentAtOrAfter(instance->timelinePrevPosition); i < end; ++i)
            TimeLine_PerformMoment(instance, instance, index, i);
    }
}

void StepTimeLine(CInstance* instance, const CTimeLine& line) {
    const float speed = instance->timelineSpeed;
    const float position = instance->timelinePosition;
    const float lastTime = static_cast<float>(line.GetMomentTime(line.GetMomentCount() - 1));
    RunPassedMoments(instance, line, position, speed);
    if (instance->timelinePosition == position) instance->timelinePosition = position + speed;
    instance->timelinePrevPosition = position;
    if (!instance->timelineLoop) return;
    if (speed >= 0 && instance->timelinePosition > lastTime) instance->timelinePosition = 0;
    if (speed < 0 && instance->timelinePosition < 0) instance->timelinePosition = lastTime;
}

// How far the animation advances in one step.
[[gnu::always_inline]] inline float AnimationStep(const CInstance& instance, const CSprite* sprite) {
    if (!sprite || !Runner_Game().header.layerMode) return instance.imageSpeed;
    if (sprite->playbackSpeedType == CSprite::kPlaybackPerFrame)
        return instance.imageSpeed * sprite->playbackSpeed;
    const double fps = Run_GameClock().GetFps();
    if (fps == 0) return 0;
    return static_cast<float>(sprite->playbackSpeed / fps) * instance.imageSpeed;
}

// Instance_UpdateAnimation, inline in the step's pass over the instances.
[[gnu::always_inline]] inline void UpdateAnimation(CInstance* instance) {
    const CSprite* sprite = instance->spriteIndex >= 0 ? Sprite_Get(instance->spriteIndex) : nullptr;
    instance->imageIndex += AnimationStep(*instance, sprite);
    // Without frames there is nothing to wrap: a sprite-less instance gets no Animation End.
    const int frames = sprite ? instance->GetImageNumber() : 0;
    if (frames <= 0) return;
    const float count = static_cast<float>(frames);
    if (std::trunc(instance->imageIndex) >= count) {
        instance->imageIndex -= count;
    } else if (instance->imageIndex < 0) {
        instance->imageIndex += count;
    } else {
        return;
    }
    PerformEventOwnObject(instance, instance, kEventOther, kOtherAnimationEnd);
}

// The friction, gravity and path steps of one instance; true when it reached an end of its path.
// The real steps do nothing for an instance without friction, gravity or a path: one test skips
// both, and they are called straight.
[[gnu::always_inline]] inline bool StepFrictionGravityPath(const StepServices& services, bool realSteps,
                                                           CInstance* instance) {
    if (realSteps) {
        if (instance->friction == 0 && instance->gravity == 0 && instance->pathIndex < 0) return false;
        Step_ApplyFrictionGravity(instance);
        return Step_StepPath(instance);
    }
    Step_Call(services.applyFrictionGravity, instance);
    return services.stepPath && services.stepPath(instance);
}

// The motion by hspeed and vspeed.
[[gnu::always_inline]] inline void MoveBySpeed(CInstance* instance) {
    instance->SetPosition(static_cast<float>(double{instance->x} + double{instance->hspeed}),
                          static_cast<float>(double{instance->y} + double{instance->vspeed}));
}
} // namespace

StepServices& Step_Services() {
    static StepServices services;
    return services;
}

void HandleStep(int kind) {
    const StepEnginePhase phase(kPhaseStepEvents);
    const uint64_t stamp = Instance_TakePassStamp();
    Step_DeliverToListed(kEventStep, kind, stamp, [](CInstance*) { return true; });
}

void HandleAlarm() {
    const StepEnginePhase phase(kPhaseAlarms);
    const uint64_t stamp = Instance_TakePassStamp();
    for (int alarm = 0; alarm < kAlarmEventCount; ++alarm) {
        Step_DeliverToListed(kEventAlarm, alarm, stamp, [alarm](CInstance* instance) {
            int32_t& count = instance->alarms[alarm];
            if (count >= 0) --count;
            return count == 0;
        });
    }
}

void TimeLine_StepInstances() {
    const uint64_t stamp = Instance_TakePassStamp();
    Step_ForEachActive([stamp](CInstance* instance) {
        if (!instance->IsLiveForPass(stamp) || !instance->timelineRunning || instance->timelineIndex < 0)
            return;
        const CTimeLine* line = TimeLine_Get(instance->timelineIndex);
        if (line && line->GetMomentCount() > 0) StepTimeLine(instance, *line);
    });
}

void Instance_UpdateAnimation(CInstance* instance) {
    UpdateAnimation(instance);
}

StepSummary Step_PrepareInstances() {
    StepSummary summary;
    Step_ForEachActive([&summary](CInstance* instance) {
        instance->xPrevious = instance->x;
        instance->yPrevious = instance->y;
        instance->pathPositionPrevious = instance->pathPosition;
        UpdateAnimation(instance);
        summary.anyTimeline |= instance->timelineRunning;
        summary.anyOnPath |= instance->pathIndex >= 0;
    });
    return summary;
}

double Step_GameSpeed() {
    if (Runner_Game().header.layerMode) return Run_GameClock().GetFps();
    const CRoom* room = Run_CurrentRoom();
    return room ? static_cast<double>(room->speed) : 0.0;
}

bool HandleInstanceMovement(bool anyOnPath) {
    const StepEnginePhase phase(kPhaseMotion);
    const StepServices& services = Step_Services();
    CRoom* room = Run_CurrentRoom();
    if (room && room->physicsWorld) {
        Step_Call(services.physicsWorldUpdate, room->physicsWorld.get(), Step_GameSpeed(), anyOnPath);
        return true;
    }
    const uint64_t stamp = Instance_TakePassStamp();
    // The real friction, gravity and path steps, or the ones put in their place.
    const bool realSteps =
        services.applyFrictionGravity == Step_ApplyFrictionGravity && services.stepPath == Step_StepPath;
    Step_ForEachActive([&services, stamp, realSteps](CInstance* instance) {
        const bool pathEnded = StepFrictionGravityPath(services, realSteps, instance);
        if (pathEnded && instance->creationStamp <= stamp && !instance->marked)
            PerformEventOwnObject(instance, instance, kEventOther, kOtherEndOfPath);
        MoveBySpeed(instance);
    });
    return false;
}
