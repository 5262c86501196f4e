// Touch gestures (layer mode only): the held state of button 1 of the mouse devices becomes touch
// tracks, and recognisers turn them into taps, double taps, drags, flicks, pinches and rotations,
// each a gesture event (type 13) with a data map for the instances under it and, in its global
// form (64 + kind), for every instance that handles that. Times are microseconds of the runner's
// clock, distances inches (window pixels over the screen's DPI). Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/MemoryManager.h"

enum GestureKind : int32_t {
    kGestureTap = 0,
    kGestureDoubleTap = 1,
    kGestureDragStart = 2,
    kGestureDragging = 3,
    kGestureDragEnd = 4,
    kGestureFlick = 5,
    kGesturePinchStart = 6,
    kGesturePinchIn = 7,
    kGesturePinchOut = 8,
    kGesturePinchEnd = 9,
    kGestureRotateStart = 10,
    kGestureRotating = 11,
    kGestureRotateEnd = 12,
    kGestureGlobal = 64, // + kind
};

struct GestureSettings {
    int64_t dragTime = 160000;
    float dragDistance = 0.1f;
    float flickSpeed = 2.0f;
    int64_t doubleTapTime = 100000;
    float doubleTapDistance = 0.1f;
    float pinchDistance = 0.1f;
    float pinchTowardsAngle = 45;
    float pinchAwayAngle = 45;
    float pinchOppositionAngle = 45;
    int64_t rotateTime = 160000;
    float rotateAngle = 5;
    bool tapCounting = true;
};
GestureSettings& Gesture_Settings();

struct TouchSample {
    int64_t time = 0;
    int32_t rawX = 0, rawY = 0;
    float x = 0, y = 0;   // inches
    float vx = 0, vy = 0; // inches per second
};

class TouchRecord {
public:
    static constexpr int kRing = 64;
    TouchRecord(int device, int id) : device(device), id(id) {}
    void AddSample(int64_t time, int rawX, int rawY);
    // The latest sample, and the one before it; null when there is none.
    const TouchSample* Latest() const;
    const TouchSample* Previous() const;
    // Sample n back from the latest (0 the latest); null past the history.
    const TouchSample* Back(int n) const;

    int32_t device;
    int32_t id;
    TouchSample start;
    bool released = false;
    int64_t releaseTime = 0;

private:
    TouchSample samples_[kRing];
    int32_t write_ = 0, read_ = 0;
    int32_t count_ = 0;
};

class CGesture {
public:
    enum Kind : int32_t { kUnclassified = 0, kTap = 1, kDoubleTap = 2, kDrag = 3, kPinch = 4, kRotate = 5 };
    CGesture();
    virtual ~CGesture() = default;
    virtual void Process(int64_t now) = 0;
    virtual bool MatchesTouch(int device) const = 0;
    virtual bool UsesTouch(int touchId) const = 0;
    virtual int GetTouchCount() const = 0;

    int32_t id;
    int32_t kind = -1;
    std::vector<int32_t> instances;
    int32_t state = -2; // 0 new, 1 and 2 in progress, -1 finished
    int64_t startTime = 0;
    int64_t lastUpdateTime = 0;
};

class CSingleFingerGesture : public CGesture {
public:
    bool MatchesTouch(int d) const override { return d == device; }
    bool UsesTouch(int) const override { return false; }
    int GetTouchCount() const override { return 1; }
    void UpdatePosition(int64_t now);
    // The 20-entry map of a one-finger event (and "tapcount" or "isflick" when extra names one).
    int FillEventMap(int x, int y, int previousX, int previousY, const char* extra, double extraValue) const;
    // Starts the next link of the chain from this one.
    void HandOver(CSingleFingerGesture& next, int64_t now, bool fromStart) const;

    int32_t device = -1;
    int32_t view = -1;
    int32_t currentX = 0, currentY = 0, previousX = 0, previousY = 0, startX = 0, startY = 0;
    int32_t moveX = 0, moveY = 0;
    float speed = 0;

protected:
    bool Held() const;
    bool Moved() const;
    bool Long(int64_t now) const;
    bool Close() const;
    // A tap event (tapcount) at the current position, its instances collected fresh.
    void QueueTap(int tapCount, int x, int y);
};

class CGestureUnknown final : public CSingleFingerGesture {
public:
    CGestureUnknown() { kind = kUnclassified; }
    void Process(int64_t now) override;
};

class CGestureTap : public CSingleFingerGesture {
public:
    CGestureTap() { kind = kTap; }
    void Process(int64_t now) override;
    int32_t tapCount = 0;
};

class CGestureDoubleTap final : public CGestureTap {
public:
    CGestureDoubleTap() { kind = kDoubleTap; }
    void Process(int64_t now) override;
};

class CGestureDrag final : public CSingleFingerGesture {
public:
    CGestureDrag() { kind = kDrag; }
    void Process(int64_t now) override;
};

// The two-touch recognisers share their touches, their fixed centre and the view at it.
class CTwoFingerGesture : public CGesture {
public:
    bool MatchesTouch(int device) const override;
    bool UsesTouch(int touchId) const override { return touchId == touch1 || touchId == touch2; }
    int GetTouchCount() const override { return 2; }

    int32_t touch1 = -1, touch2 = -1;
    float centreX = 0, centreY = 0; // raw
    int32_t view = -1;

protected:
    struct Points {
        const TouchRecord* a;
        const TouchRecord* b;
        float x1, y1, x2, y2; // raw
        bool ended;
    };
    Points Read() const;
    // The 23-entry map: the two points, the centre under its key, and the two values.
    int FillEventMap(const Points& p, const char* centreKey, const char* firstKey, double first,
                     const char* secondKey, double second) const;
};

class CGesturePinch final : public CTwoFingerGesture {
public:
    CGesturePinch() { kind = kPinch; }
    void Process(int64_t now) override;
    float startDistance = 0, previousDistance = 0;
};

class CGestureRotate final : public CTwoFingerGesture {
public:
    CGestureRotate() { kind = kRotate; }
    void Process(int64_t now) override;
    float startAngle = 0, previousAngle = 0, accumulated = 0;
};

// The run's touches and recognisers, and what the recognisers need of the layer.
const TouchRecord* Gesture_FindTouch(int touchId);
void Gesture_Append(MemPtr<CGesture> recogniser);
// Queues an event of that kind with its map and instances.
void Gesture_Queue(int kind, int map, const std::vector<int32_t>& instances);
// Collects the instances under a raw point whose objects handle (13, subtype); fresh empties first.
void Gesture_Collect(std::vector<int32_t>& instances, int subtype, float rawX, float rawY, bool fresh);
// Inches between two raw points; the direction of a vector in inches (0 to 2 pi, from +y).
float Gesture_Inches(float dx, float dy);
float Gesture_Direction(float dx, float dy);

// The per-step pass, at the start of the mouse events (nothing outside layer mode).
void Gesture_Update();
// Deletes every touch, recogniser and queued event (with its map).
void Gesture_Shutdown();
