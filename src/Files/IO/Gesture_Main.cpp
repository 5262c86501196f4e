// The gesture layer's step: touches from the held buttons, the recognisers, the start of new ones,
// and the queued events posted to the instances under them and to the global handlers.
#include <cmath>
#include <vector>

#include "Files/Code/Code_Instance.h"
#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/Gesture_Class.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_State.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_StepWalk.h"
#include "Files/Run/Run_Values.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Data_Structures.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr float kDegToRad = 3.1415927f / 180.0f;

struct QueuedEvent {
    int kind;
    int map;
    std::vector<int32_t> instances;
};

// The state that lasts between steps. Recognisers name touches by id and not by pointer, so a
// touch can be erased without leaving them a dangling reference. Each queued event owns its map
// until ClearEvents destroys it.
struct GestureLayer {
    std::vector<MemPtr<TouchRecord>> touches;
    std::vector<MemPtr<CGesture>> recognisers;
    std::vector<QueuedEvent> events;
    int32_t nextTouch = 0;
} g_layer;

bool Held(int device) {
    return IO_ButtonDown(1, device);
}

// Runs at the start of the next update rather than straight after posting, so the maps outlive the
// handlers that read them.
void ClearEvents() {
    const DSLock lock;
    for (const QueuedEvent& e : g_layer.events)
        DsMap_Destroy(e.map);
    g_layer.events.clear();
}

void CollectTouches(int64_t now) {
    // A released touch stays listed for the rest of the step that noticed the release, so
    // recognisers can still find it and see the flag; it goes one update later.
    std::erase_if(g_layer.touches, [](const MemPtr<TouchRecord>& t) { return t->released; });
    for (MemPtr<TouchRecord>& t : g_layer.touches) {
        if (Held(t->device)) {
            t->AddSample(now, IO_GetMouseX(t->device), IO_GetMouseY(t->device));
        } else {
            t->released = true;
            t->releaseTime = now;
        }
    }
    for (int device = 0; device < kMouseDevices; ++device) {
        if (!Held(device)) continue;
        bool known = false;
        for (const MemPtr<TouchRecord>& t : g_layer.touches)
            known = known || t->device == device;
        if (known) continue;
        auto touch = MakeMem<TouchRecord>(device, g_layer.nextTouch++);
        touch->AddSample(now, IO_GetMouseX(device), IO_GetMouseY(device));
        // Copied out of the sample history, so the starting point survives once the 64-entry ring
        // has wrapped.
        touch->start = *touch->Latest();
        g_layer.touches.push_back(std::move(touch));
    }
}

// Gives a held device a new unclassified recogniser only when no recogniser, one-finger or
// two-finger, already claims it.
void StartSingleFingers(int64_t now) {
    for (int device = 0; device < kMouseDevices; ++device) {
        if (!Held(device)) continue;
        bool owned = false;
        for (const MemPtr<CGesture>& g : g_layer.recognisers)
            owned = owned || g->MatchesTouch(device);
        if (owned) continue;
        auto unknown = MakeMem<CGestureUnknown>();
        unknown->device = device;
        unknown->state = 0;
        unknown->startTime = unknown->lastUpdateTime = now;
        unknown->startX = unknown->currentX = IO_GetMouseX(device);
        unknown->startY = unknown->currentY = IO_GetMouseY(device);
        g_layer.recognisers.push_back(std::move(unknown));
    }
}

// Whether a pair of touches is free for a new recogniser of the kind: none of that kind uses both,
// and no two-touch recogniser uses exactly one.
bool PairFree(const TouchRecord& a, const TouchRecord& b, int kind) {
    // With a pinch on touches 0 and 1, the pair 0 and 2 is refused because it shares one finger,
    // while 0 and 1 can still start a rotation. One-finger recognisers report no touch ids and so
    // never block a pair.
    for (const MemPtr<CGesture>& g : g_layer.recognisers) {
        const bool ua = g->UsesTouch(a.id), ub = g->UsesTouch(b.id);
        if (g->kind == kind && ua && ub) return false;
        if (g->GetTouchCount() == 2 && ua != ub) return false;
    }
    return true;
}

template <typename Visit>
void ForEachPair(int kind, Visit&& visit) {
    const size_t count = g_layer.touches.size();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j) {
            const TouchRecord& a = *g_layer.touches[i];
            const TouchRecord& b = *g_layer.touches[j];
            // Checked pair by pair during the walk, so a recogniser started for an earlier pair
            // already blocks the later ones that share a finger.
            if (!a.released && !b.released && PairFree(a, b, kind)) visit(a, b);
        }
}

template <typename Recogniser>
void Start(const TouchRecord& a, const TouchRecord& b, int64_t now) {
    auto g = MakeMem<Recogniser>();
    g->touch1 = a.id;
    g->touch2 = b.id;
    g->state = 0;
    g->startTime = g->lastUpdateTime = now;
    g_layer.recognisers.push_back(std::move(g));
}

void DetectPinches(int64_t now) {
    const GestureSettings& s = Gesture_Settings();
    ForEachPair(CGesture::kPinch, [&](const TouchRecord& a, const TouchRecord& b) {
        const TouchSample &la = *a.Latest(), &lb = *b.Latest();
        const float d1x = la.x - a.start.x, d1y = la.y - a.start.y, d2x = lb.x - b.start.x,
                    d2y = lb.y - b.start.y;
        const float m1 = std::sqrt(d1x * d1x + d1y * d1y), m2 = std::sqrt(d2x * d2x + d2y * d2y);
        // At least one finger must have travelled more than the pinch distance from where it went
        // down.
        if (!(m1 > s.pinchDistance || m2 > s.pinchDistance)) return;
        // Unit vector from a to b. When the fingers coincide it stays zero, both alignments below
        // become 0, and with the default angles no pinch starts.
        float ux = lb.x - la.x, uy = lb.y - la.y;
        const float ul = std::sqrt(ux * ux + uy * uy);
        ux = ul > 0 ? ux / ul : 0;
        uy = ul > 0 ? uy / ul : 0;
        // Cosine of the angle between a finger's travel and the line to the other finger: 1 is
        // straight towards it, -1 straight away. The second is negated because the vector points
        // from a to b.
        const float a1 = m1 > 0 ? (d1x / m1) * ux + (d1y / m1) * uy : 0;
        const float a2 = m2 > 0 ? -((d2x / m2) * ux + (d2y / m2) * uy) : 0;
        // At the default 45 degrees these are 0.707, -0.707 and -0.707, so travel must lie within
        // 45 degrees of the line between the fingers, and two moving fingers must head more than
        // 135 degrees apart.
        const float cT = std::cos(s.pinchTowardsAngle * kDegToRad),
                    nA = -std::cos(s.pinchAwayAngle * kDegToRad),
                    nO = -std::cos(s.pinchOppositionAngle * kDegToRad);
        const auto pinching = [cT, nA](float v) { return v > cT || v < nA; };
        bool create;
        // A finger that has moved less than a thousandth of an inch has no usable direction, so
        // the other finger decides alone.
        if (m1 < 0.001f)
            create = pinching(a2);
        else if (m2 < 0.001f)
            create = pinching(a1);
        else
            create =
                ((d1x / m1) * (d2x / m2) + (d1y / m1) * (d2y / m2)) < nO && (pinching(a1) || pinching(a2));
        if (create) Start<CGesturePinch>(a, b, now);
    });
}

// Walks both histories back from the newest samples, summing how far the line between the fingers
// has turned. Going backwards flips the sign of the sum, which is harmless as only its size is
// tested.
void DetectRotations(int64_t now) {
    const GestureSettings& s = Gesture_Settings();
    const int64_t cutoff = now - s.rotateTime;
    ForEachPair(CGesture::kRotate, [&](const TouchRecord& a, const TouchRecord& b) {
        int ia = 0, ib = 0;
        bool haveReference = false;
        float previous = 0, sum = 0;
        int64_t oldest = now;
        while (const TouchSample* s1 = a.Back(ia)) {
            const TouchSample* s2 = b.Back(ib);
            if (!s2) break;
            oldest = std::min(s1->time, s2->time);
            if (s1->time < cutoff && s2->time < cutoff) break;
            const float dx = s2->x - s1->x, dy = s2->y - s1->y;
            if (dx != 0 || dy != 0) {
                const float direction = Gesture_Direction(dx, dy);
                if (haveReference) {
                    float delta = direction - previous;
                    // Takes the short way round at the 0 to 2 pi seam: from 6.2 to 0.1 gives -6.1,
                    // which becomes about 0.18.
                    if (delta > 3.1415927f) delta -= 6.2831855f;
                    if (delta < -3.1415927f) delta += 6.2831855f;
                    const float next = sum + delta;
                    // Stops when the total would cross zero: a sum of 0.05 with a step of -0.08
                    // ends the walk and keeps 0.05.
                    if (sum != 0 && (next > 0) != (sum > 0)) break;
                    sum = next;
                }
                previous = direction;
                haveReference = true;
            }
            // Steps back whichever sample is newer, or both when their times match, which keeps
            // the two histories aligned in time.
            if (s1->time >= s2->time) ++ia;
            if (s2->time >= s1->time) ++ib;
        }
        // The walk must have reached back the whole rotate time, so a turn cut short by a reversal
        // or a recent touch does not count. By default that means over 5 degrees, about 0.087
        // radians, across 0.16 seconds.
        if (oldest <= cutoff && std::fabs(sum) > s.rotateAngle * kDegToRad) Start<CGestureRotate>(a, b, now);
    });
}

void PostEvents() {
    RunValues& values = Run_Values();
    for (const QueuedEvent& e : g_layer.events) {
        const uint64_t stamp = Instance_TakePassStamp();
        values.eventDataMap = e.map;
        for (const int32_t id : e.instances) {
            // Looked up by id and checked again at delivery, since an earlier handler may have
            // changed or removed the instance after it was collected.
            CInstance* instance = Instance_Find(id);
            if (instance && instance->IsLiveForPass(stamp) && instance->object &&
                instance->object->HasEvent(kEventGesture, e.kind))
                PerformEventOwnObject(instance, instance, kEventGesture, e.kind);
        }
        Step_ForEachListedInstance(kEventGesture, kGestureGlobal + e.kind, stamp, [&e](CInstance* instance) {
            PerformEventOwnObject(instance, instance, kEventGesture, kGestureGlobal + e.kind);
        });
        values.eventDataMap = -1;
    }
}
} // namespace

GestureSettings& Gesture_Settings() {
    static GestureSettings settings;
    return settings;
}

const TouchRecord* Gesture_FindTouch(int touchId) {
    for (const MemPtr<TouchRecord>& t : g_layer.touches)
        if (t->id == touchId) return t.get();
    return nullptr;
}

void Gesture_Append(MemPtr<CGesture> recogniser) {
    g_layer.recognisers.push_back(std::move(recogniser));
}

// Takes over the map, which ClearEvents later destroys, but copies the instance list, so the
// recogniser may go on changing its own.
void Gesture_Queue(int kind, int map, const std::vector<int32_t>& instances) {
    g_layer.events.push_back({kind, map, instances});
}

void Gesture_Collect(std::vector<int32_t>& instances, int subtype, float rawX, float rawY, bool fresh) {
    if (fresh) instances.clear();
    int x = static_cast<int>(rawX), y = static_cast<int>(rawY); // kept when nothing maps
    GR_Window_ToRoomCoords(x, y, x, y);
    const uint64_t stamp = Instance_TakePassStamp();
    Step_ForEachListedInstance(kEventGesture, subtype, stamp, [&](CInstance* instance) {
        if (!instance->CollisionPoint(static_cast<float>(x), static_cast<float>(y), true)) return;
        // When adding to an existing list, instances already in it are skipped: 5 and 7 under the
        // point turn a list holding 5 into 5, 7.
        if (!fresh && std::find(instances.begin(), instances.end(), instance->id) != instances.end()) return;
        instances.push_back(instance->id);
    });
}

void Gesture_Update() {
    if (!Runner_Game().header.layerMode) return;
    ClearEvents();
    const int64_t now = Timing_Time();
    CollectTouches(now);
    // Finished recognisers are only noted during the walk and erased after posting, so the vector
    // never shrinks while it is being indexed.
    std::vector<CGesture*> finished;
    for (size_t i = 0; i < g_layer.recognisers.size(); ++i) { // appended ones are walked too
        CGesture* g = g_layer.recognisers[i].get();
        g->Process(now);
        // Set after Process, which therefore still sees the time of the previous update.
        g->lastUpdateTime = now;
        if (g->state == -1) finished.push_back(g);
    }
    PostEvents();
    std::erase_if(g_layer.recognisers, [&finished](const MemPtr<CGesture>& g) {
        return std::find(finished.begin(), finished.end(), g.get()) != finished.end();
    });
    // New recognisers start after the finished ones are gone, so a device just freed can be
    // claimed at once. Their first Process comes in the next update.
    StartSingleFingers(now);
    DetectPinches(now);
    DetectRotations(now);
}

void Gesture_Shutdown() {
    ClearEvents();
    g_layer.recognisers.clear();
    g_layer.touches.clear();
}
