// The recognisers: one chain per finger (unknown, then tap and double tap, or drag) and the
// two-finger pinch and rotation.
#include "Files/IO/Gesture_Class.h"

#include <cmath>
#include <string>

#include "Files/Graphics/Graphics_ViewMapping.h"
#include "Files/Graphics/Graphics_Window.h"
#include "Files/IO/IO_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Support/Support_Data_Structures.h"

namespace {
constexpr float kPi = 3.1415927f, kTwoPi = 6.2831855f;
// Angles are kept in radians and converted only when an event map is filled.
constexpr double kDegreesPerRadian = 57.2957763671875;

// Counts up with each recogniser made, so a drag that follows from a touch reports another
// "gesture" number than the recogniser before it.
int32_t g_nextRecogniser = 0;

double Seconds(int64_t microseconds) {
    return static_cast<double>(microseconds) / 1000000.0;
}

// A raw point in the room (through the view when there is one) and in the GUI.
struct Mapped {
    double roomX, roomY, guiX, guiY;
};
Mapped Map(float rawX, float rawY, int view) {
    // Fractions are cut off before mapping, so a centre at 100.5 maps as 100.
    const int x = static_cast<int>(rawX), y = static_cast<int>(rawY);
    int rx = x, ry = y; // kept when the mapping cannot be used
    if (view >= 0)
        GR_Window_ToViewCoords(view, x, y, rx, ry);
    else
        GR_Window_ToRoomCoords(x, y, rx, ry);
    float gx, gy;
    IO_WindowToGUI(static_cast<float>(x), static_cast<float>(y), gx, gy);
    return {static_cast<double>(rx), static_cast<double>(ry), gx, gy};
}

int MakeMap(const std::vector<DsMapGroup>& entries) {
    const DSLock lock;
    return DsMap_CreateWithValues(entries.data(), static_cast<int>(entries.size()));
}

// Directions lie between 0 and two pi, so a difference of two needs at most one turn of
// correction. From 6.2 to 0.1 the difference is -6.1, which becomes about 0.18: a small turn
// forward, not nearly a full one back.
float Wrap(float angle) {
    if (angle > kPi) return angle - kTwoPi;
    if (angle < -kPi) return angle + kTwoPi;
    return angle;
}
} // namespace

// Stores the position in inches and the velocity in inches per second next to the raw pixels: half
// an inch in 250000 microseconds is 2. The velocity stays 0 for the first sample, and when the
// time has not advanced, which would divide by zero.
void TouchRecord::AddSample(int64_t time, int rawX, int rawY) {
    TouchSample s{time, rawX, rawY, 0, 0, 0, 0};
    s.x = static_cast<float>(rawX / Display_GetDPIX());
    s.y = static_cast<float>(rawY / Display_GetDPIY());
    if (const TouchSample* before = Latest(); before && time > before->time) {
        const float dt = static_cast<float>(Seconds(time - before->time));
        s.vx = (s.x - before->x) / dt;
        s.vy = (s.y - before->y) / dt;
    }
    // The new sample goes in only after the velocity is worked out, since Latest() must still give
    // the one before it. In a full ring this write lands on the oldest sample, so read_ moves on
    // and the count stays.
    samples_[write_] = s;
    write_ = (write_ + 1) % kRing;
    if (count_ == kRing)
        read_ = (read_ + 1) % kRing; // the oldest is dropped
    else
        ++count_;
}

const TouchSample* TouchRecord::Back(int n) const {
    if (n < 0 || n >= count_) return nullptr;
    // Adding twice the ring size keeps the left side of % from going negative: with write_ at 0
    // and n at 0 the result is kRing - 1, the last slot.
    return &samples_[(write_ - 1 - n + 2 * kRing) % kRing];
}

const TouchSample* TouchRecord::Latest() const {
    return Back(0);
}

const TouchSample* TouchRecord::Previous() const {
    return Back(1);
}

CGesture::CGesture() : id(g_nextRecogniser++) {}

// Each axis uses its own DPI, so the distance settings mean the same physical length on any
// display. At 96 DPI, 48 pixels are 0.5 inch. Given pixels per second it returns inches per
// second.
float Gesture_Inches(float dx, float dy) {
    const float x = static_cast<float>(dx / Display_GetDPIX()),
                y = static_cast<float>(dy / Display_GetDPIY());
    return std::sqrt(x * x + y * y);
}

// The angle is measured from the positive y axis: (0, 1) gives 0, (1, 0) a quarter turn and (0,
// -1) half a turn. acos covers only half a circle, so a negative dx is mirrored: (-1, 0) gives
// three quarters. The arguments must not both be 0, since the length divides.
float Gesture_Direction(float dx, float dy) {
    const float length = std::sqrt(dx * dx + dy * dy);
    const float a = std::acos(dy / length);
    return dx >= 0 ? a : kTwoPi - a;
}

// One finger.

bool CSingleFingerGesture::Held() const {
    return IO_ButtonDown(1, device);
}

// Looks at the movement of the last update alone, whereas Close measures from the start point.
bool CSingleFingerGesture::Moved() const {
    return Gesture_Inches(static_cast<float>(moveX), static_cast<float>(moveY)) >
           Gesture_Settings().dragDistance;
}

bool CSingleFingerGesture::Long(int64_t now) const {
    return now - startTime > Gesture_Settings().dragTime;
}

bool CSingleFingerGesture::Close() const {
    return Gesture_Inches(static_cast<float>(currentX - startX), static_cast<float>(currentY - startY)) <
           Gesture_Settings().doubleTapDistance;
}

// With the finger up nothing changes, so the positions and the last movement stay those of the
// last update with the finger down. Tap positions and the flick speed at release depend on that.
void CSingleFingerGesture::UpdatePosition(int64_t now) {
    if (!Held()) return;
    previousX = currentX;
    previousY = currentY;
    currentX = IO_GetMouseX(device);
    currentY = IO_GetMouseY(device);
    moveX = currentX - previousX;
    moveY = currentY - previousY;
    if (now > lastUpdateTime)
        speed = static_cast<float>(Gesture_Inches(static_cast<float>(moveX), static_cast<float>(moveY)) /
                                   Seconds(now - lastUpdateTime));
    // Looked up only until a view is found. After that the gesture keeps its view, even when the
    // finger leaves it.
    if (view == -1) view = GR_Window_ViewAtPoint(currentX, currentY);
}

// Passes the touch on to the next recogniser with fresh times. From the start, the next one begins
// where the finger went down, as a drag needs; otherwise it begins at the current position. The
// id, view and instance list are not passed on.
void CSingleFingerGesture::HandOver(CSingleFingerGesture& next, int64_t now, bool fromStart) const {
    next.device = device;
    next.state = 0;
    next.startTime = next.lastUpdateTime = now;
    next.currentX = fromStart ? startX : currentX;
    next.currentY = fromStart ? startY : currentY;
    next.startX = fromStart ? startX : currentX;
    next.startY = fromStart ? startY : currentY;
}

int CSingleFingerGesture::FillEventMap(int x, int y, int px, int py, const char* extra,
                                       double extraValue) const {
    // All three points go through the same view, and the diff values are taken after mapping, so
    // diffX is in room units while rawdiffX is in pixels. The "viewstartpos" entries hold the
    // mapped start point too.
    const Mapped now = Map(static_cast<float>(x), static_cast<float>(y), view);
    const Mapped before = Map(static_cast<float>(px), static_cast<float>(py), view);
    const Mapped start = Map(static_cast<float>(startX), static_cast<float>(startY), view);
    std::vector<DsMapGroup> e = {
        {"gesture", double(id), nullptr},
        {"touch", double(device), nullptr},
        {"posX", now.roomX, nullptr},
        {"posY", now.roomY, nullptr},
        {"rawposX", double(x), nullptr},
        {"rawposY", double(y), nullptr},
        {"guiposX", now.guiX, nullptr},
        {"guiposY", now.guiY, nullptr},
        {"diffX", now.roomX - before.roomX, nullptr},
        {"diffY", now.roomY - before.roomY, nullptr},
        {"rawdiffX", double(x - px), nullptr},
        {"rawdiffY", double(y - py), nullptr},
        {"guidiffX", now.guiX - before.guiX, nullptr},
        {"guidiffY", now.guiY - before.guiY, nullptr},
        {"rawstartposX", double(startX), nullptr},
        {"rawstartposY", double(startY), nullptr},
        {"guistartposX", start.guiX, nullptr},
        {"guistartposY", start.guiY, nullptr},
        {"viewstartposX", start.roomX, nullptr},
        {"viewstartposY", start.roomY, nullptr},
    };
    if (extra) e.push_back({extra, extraValue, nullptr});
    return MakeMap(e);
}

void CSingleFingerGesture::QueueTap(int tapCount, int x, int y) {
    Gesture_Collect(instances, kGestureTap, static_cast<float>(x), static_cast<float>(y), true);
    Gesture_Queue(kGestureTap, FillEventMap(x, y, previousX, previousY, "tapcount", tapCount), instances);
}

// Decides what a new touch becomes: a tap when the finger lifts before the time or movement limit,
// else a drag. State -1 marks a recogniser as finished, here and in the others.
void CGestureUnknown::Process(int64_t now) {
    UpdatePosition(now);
    if (!Held()) {
        auto tap = MakeMem<CGestureTap>();
        HandOver(*tap, now, false);
        // HandOver set the start to the current point. The original press point is put back
        // because Close() compares the second press with it.
        tap->startX = startX;
        tap->startY = startY;
        Gesture_Append(std::move(tap));
        state = -1;
    } else if (Long(now) || Moved()) {
        auto drag = MakeMem<CGestureDrag>();
        HandOver(*drag, now, true);
        Gesture_Append(std::move(drag));
        state = -1;
    }
}

void CGestureTap::Process(int64_t now) {
    UpdatePosition(now);
    const GestureSettings& settings = Gesture_Settings();
    // Times the wait from the last release. Exactly doubleTapTime still counts as within.
    const bool within = now - startTime <= settings.doubleTapTime;
    const auto doubleTap = [this, now] {
        auto next = MakeMem<CGestureDoubleTap>();
        HandOver(*next, now, false);
        Gesture_Append(std::move(next));
    };
    // Without tap counting the tap is held back until it cannot become a double tap. A second
    // press that is near and in time passes the touch to CGestureDoubleTap with no tap event from
    // here; otherwise one tap is queued, at the latest when the time runs out.
    if (!settings.tapCounting) {
        if (within && !Held()) return;
        if (within && Close()) {
            doubleTap();
        } else {
            QueueTap(1, currentX, currentY);
        }
        state = -1;
        return;
    }
    // With tap counting each tap is reported at once. State 0 reports the first, state 1 waits for
    // another press and state 2 waits for its release, so three quick taps give tap counts 1, 2
    // and 3.
    switch (state) {
    case 0:
        tapCount = 1;
        QueueTap(1, currentX, currentY);
        startTime = now;
        state = 1;
        return;
    case 1:
        if (within && !Held()) return;
        if (within && Close()) {
            // Restarted so that Long() in state 2 times this press and not the wait before it.
            startTime = now;
            state = 2;
            // Only the second press starts a double tap, so a longer series still yields just one.
            // This recogniser goes on counting beside it.
            if (tapCount == 1) doubleTap();
            return;
        }
        state = -1;
        return;
    default:
        if (Held()) {
            // A press that lasts or moves ends the series: it becomes a drag and is not counted as
            // a tap.
            if (Long(now) || Moved()) {
                auto drag = MakeMem<CGestureDrag>();
                HandOver(*drag, now, true);
                Gesture_Append(std::move(drag));
                state = -1;
            }
            return;
        }
        ++tapCount;
        QueueTap(tapCount, currentX, currentY);
        // The wait for the next press runs from this release.
        startTime = now;
        state = 1;
    }
}

void CGestureDoubleTap::Process(int64_t now) {
    UpdatePosition(now);
    if (!Held()) {
        Gesture_Collect(instances, kGestureDoubleTap, static_cast<float>(currentX),
                        static_cast<float>(currentY), true);
        Gesture_Queue(kGestureDoubleTap, FillEventMap(currentX, currentY, previousX, previousY, nullptr, 0),
                      instances);
        state = -1;
    } else if (Long(now) || Moved()) {
        // Without tap counting, CGestureTap held back the first tap and ended, so the second press
        // becoming a drag means starting the drag here and reporting that tap now. With counting,
        // CGestureTap has already reported the tap and starts the drag itself.
        if (!Gesture_Settings().tapCounting) {
            auto drag = MakeMem<CGestureDrag>();
            HandOver(*drag, now, true);
            Gesture_Append(std::move(drag));
            Gesture_Collect(instances, kGestureTap, static_cast<float>(startX), static_cast<float>(startY),
                            true);
            Gesture_Queue(kGestureTap, FillEventMap(startX, startY, previousX, previousY, "tapcount", 1),
                          instances);
        }
        state = -1;
    }
}

void CGestureDrag::Process(int64_t now) {
    const int64_t lastUpdate = lastUpdateTime;
    UpdatePosition(now);
    // The first pass only reports the start, at the press point. Movement is reported from the
    // next pass on.
    if (state == 0) {
        const float x = static_cast<float>(startX), y = static_cast<float>(startY);
        Gesture_Collect(instances, kGestureDragStart, x, y, true);
        // The instances for the later events are collected here too, at the start point, so
        // dragging and drag end go to what lay under the press, wherever the finger is by then.
        for (const int subtype : {kGestureDragging, kGestureDragEnd, kGestureFlick})
            Gesture_Collect(instances, subtype, x, y, false);
        Gesture_Queue(kGestureDragStart, FillEventMap(startX, startY, startX, startY, nullptr, 0), instances);
        state = 1;
        return;
    }
    if (Held()) {
        // A finger that rests sends no dragging events.
        if (currentX != previousX || currentY != previousY)
            Gesture_Queue(kGestureDragging,
                          FillEventMap(currentX, currentY, previousX, previousY, nullptr, 0), instances);
        return;
    }
    // The speed at release is the last movement over the time since the last update: 48 pixels in
    // 0.25 seconds are 192 pixels per second, or 2 inches per second at 96 DPI, the unit
    // flickSpeed is compared in. Without elapsed time it is 0 and no division happens.
    const double dt = Seconds(now - lastUpdate);
    const int vx = dt > 0 ? static_cast<int>((currentX - previousX) / dt) : 0;
    const int vy = dt > 0 ? static_cast<int>((currentY - previousY) / dt) : 0;
    const bool flick =
        Gesture_Inches(static_cast<float>(vx), static_cast<float>(vy)) > Gesture_Settings().flickSpeed;
    Gesture_Queue(kGestureDragEnd, FillEventMap(currentX, currentY, previousX, previousY, "isflick", flick),
                  instances);
    if (flick) {
        // A copy, so that instances under the release point can be added for the flick while the
        // drag's own list stays as it was.
        std::vector<int32_t> flicked = instances;
        Gesture_Collect(flicked, kGestureFlick, static_cast<float>(currentX), static_cast<float>(currentY),
                        false);
        Gesture_Queue(kGestureFlick, FillEventMap(currentX, currentY, previousX, previousY, nullptr, 0),
                      flicked);
    }
    state = -1;
}

// Two fingers.

bool CTwoFingerGesture::MatchesTouch(int device) const {
    for (const int touch : {touch1, touch2})
        if (const TouchRecord* t = Gesture_FindTouch(touch); t && t->device == device) return true;
    return false;
}

// A touch without a record or sample leaves its coordinates at 0. When ended is false both records
// exist, which the pinch relies on before it reads their samples.
CTwoFingerGesture::Points CTwoFingerGesture::Read() const {
    Points p{Gesture_FindTouch(touch1), Gesture_FindTouch(touch2), 0, 0, 0, 0, false};
    if (const TouchSample* s = p.a ? p.a->Latest() : nullptr) p.x1 = float(s->rawX), p.y1 = float(s->rawY);
    if (const TouchSample* s = p.b ? p.b->Latest() : nullptr) p.x2 = float(s->rawX), p.y2 = float(s->rawY);
    p.ended = !p.a || !p.b || p.a->released || p.b->released;
    return p;
}

int CTwoFingerGesture::FillEventMap(const Points& p, const char* centreKey, const char* firstKey,
                                    double first, const char* secondKey, double second) const {
    const Mapped a = Map(p.x1, p.y1, view), b = Map(p.x2, p.y2, view), c = Map(centreX, centreY, view);
    const std::string key = centreKey;
    // The entries below point into these strings, so they must live until MakeMap returns.
    // "midpoint" gives "midpointX", "rawmidpointX" and "guimidpointX", and the same for Y.
    const std::string keys[6] = {key + "X",         key + "Y",         "raw" + key + "X",
                                 "raw" + key + "Y", "gui" + key + "X", "gui" + key + "Y"};
    const std::vector<DsMapGroup> e = {
        {"gesture", double(id), nullptr},
        {"touch1", double(p.a ? p.a->device : -1), nullptr},
        {"touch2", double(p.b ? p.b->device : -1), nullptr},
        {"posX1", a.roomX, nullptr},
        {"posY1", a.roomY, nullptr},
        {"rawposX1", p.x1, nullptr},
        {"rawposY1", p.y1, nullptr},
        {"guiposX1", a.guiX, nullptr},
        {"guiposY1", a.guiY, nullptr},
        {"posX2", b.roomX, nullptr},
        {"posY2", b.roomY, nullptr},
        {"rawposX2", p.x2, nullptr},
        {"rawposY2", p.y2, nullptr},
        {"guiposX2", b.guiX, nullptr},
        {"guiposY2", b.guiY, nullptr},
        {keys[0].c_str(), c.roomX, nullptr},
        {keys[1].c_str(), c.roomY, nullptr},
        {keys[2].c_str(), centreX, nullptr},
        {keys[3].c_str(), centreY, nullptr},
        {keys[4].c_str(), c.guiX, nullptr},
        {keys[5].c_str(), c.guiY, nullptr},
        {firstKey, first, nullptr},
        {secondKey, second, nullptr},
    };
    return MakeMap(e);
}

void CGesturePinch::Process(int64_t) {
    const Points p = Read();
    const auto queue = [this, &p](int kind, double relative, double absolute) {
        Gesture_Queue(kind, FillEventMap(p, "midpoint", "relativescale", relative, "absolutescale", absolute),
                      instances);
    };
    if (state == 0) {
        // The centre is set in this first pass and not moved by later ones, so the events report
        // the midpoint where the pinch began.
        centreX = (p.x1 + p.x2) * 0.5f;
        centreY = (p.y1 + p.y2) * 0.5f;
        Gesture_Collect(instances, kGesturePinchIn, centreX, centreY, true);
        for (const int subtype : {kGesturePinchOut, kGesturePinchStart, kGesturePinchEnd})
            Gesture_Collect(instances, subtype, centreX, centreY, false);
        startDistance = previousDistance = Gesture_Inches(p.x2 - p.x1, p.y2 - p.y1);
        view = GR_Window_ViewAtPoint(static_cast<int>(centreX), static_cast<int>(centreY));
        queue(kGesturePinchStart, 1, 1);
        state = 1;
        return;
    }
    if (p.ended) {
        queue(kGesturePinchEnd, 1, 1);
        state = -1;
        return;
    }
    // Compares the last two samples of a finger. With fewer than two it has not moved.
    const auto moved = [](const TouchRecord* t) {
        const TouchSample *s = t->Latest(), *before = t->Previous();
        return s && before && (s->rawX != before->rawX || s->rawY != before->rawY);
    };
    if (!moved(p.a) && !moved(p.b)) return;
    // The absolute scale is measured against the start and the relative one against the last
    // distance: starting 2 inches apart, then 3, then 4 gives 2 and about 1.33. Above 1 is a pinch
    // out, below 1 a pinch in, and exactly 1 sends nothing.
    const float d = Gesture_Inches(p.x2 - p.x1, p.y2 - p.y1);
    const float absolute = startDistance != 0 ? d / startDistance : 1;
    if (previousDistance == 0) return;
    const float relative = d / previousDistance;
    previousDistance = d;
    if (relative > 1) queue(kGesturePinchOut, relative, absolute);
    if (relative < 1) queue(kGesturePinchIn, relative, absolute);
}

void CGestureRotate::Process(int64_t) {
    const Points p = Read();
    const auto queue = [this, &p](int kind, double relative, double absolute) {
        Gesture_Queue(kind,
                      FillEventMap(p, "pivot", "relativeangle", relative * kDegreesPerRadian, "absoluteangle",
                                   absolute * kDegreesPerRadian),
                      instances);
    };
    // Converted to inches first, so the angle is the one on the screen even when the two axes
    // differ in DPI.
    const float dx = static_cast<float>((p.x2 - p.x1) / Display_GetDPIX());
    const float dy = static_cast<float>((p.y2 - p.y1) / Display_GetDPIY());
    // Fingers on the same point have no direction, and Gesture_Direction would divide by a length
    // of 0.
    const bool coincide = dx == 0 && dy == 0;
    if (state == 0) {
        centreX = (p.x1 + p.x2) * 0.5f;
        centreY = (p.y1 + p.y2) * 0.5f;
        Gesture_Collect(instances, kGestureRotating, centreX, centreY, true);
        for (const int subtype : {kGestureRotateStart, kGestureRotateEnd})
            Gesture_Collect(instances, subtype, centreX, centreY, false);
        if (!coincide) startAngle = previousAngle = Gesture_Direction(dx, dy);
        accumulated = 0;
        view = GR_Window_ViewAtPoint(static_cast<int>(centreX), static_cast<int>(centreY));
        queue(kGestureRotateStart, 0, 0);
        state = 1;
        return;
    }
    // Tested before the check for coinciding fingers, so the end is reported even when the
    // positions are equal. It carries the whole turn as the absolute angle.
    if (p.ended) {
        queue(kGestureRotateEnd, 0, accumulated);
        state = -1;
        return;
    }
    if (coincide) return;
    const float direction = Gesture_Direction(dx, dy);
    if (direction == previousAngle) return;
    const float delta = Wrap(direction - previousAngle);
    // The sum is not wrapped, so it can pass a full turn: five quarter turns one way report about
    // 450 degrees.
    accumulated += delta;
    previousAngle = direction;
    queue(kGestureRotating, delta, accumulated);
}
