// The numbering of events: an event is a (type, subtype) pair. Every object's event table has one
// entry per type, indexed by subtype.
#pragma once

#include <cstdint>

enum EventType : int32_t {
    kEventCreate = 0,
    kEventDestroy = 1,
    kEventAlarm = 2,     // subtype: the alarm, 0 to 11
    kEventStep = 3,      // subtype: EventStepKind
    kEventCollision = 4, // subtype: the other object's index
    kEventKeyboard = 5,  // subtype: the key code
    kEventMouse = 6,
    kEventOther = 7, // subtype: EventOtherKind
    kEventDraw = 8,  // subtype: EventDrawKind
    kEventKeyPress = 9,
    kEventKeyRelease = 10,
    kEventTrigger = 11,
    kEventCleanUp = 12,
    kEventGesture = 13,
    kEventPreCreate = 14,
};
inline constexpr int kEventTypeCount = 15;

// The event type of a running time-line moment (its subtype is the moment's time).
inline constexpr int32_t kEventTypeTimeLine = 100000;

inline constexpr int kAlarmEventCount = 12;

enum EventStepKind : int32_t {
    kStepNormal = 0,
    kStepBegin = 1,
    kStepEnd = 2,
};

enum EventOtherKind : int32_t {
    kOtherOutsideRoom = 0,
    kOtherIntersectBoundary = 1,
    kOtherGameStart = 2,
    kOtherGameEnd = 3,
    kOtherRoomStart = 4,
    kOtherRoomEnd = 5,
    kOtherNoMoreLives = 6,
    kOtherAnimationEnd = 7,
    kOtherEndOfPath = 8,
    kOtherNoMoreHealth = 9,
    kOtherUser0 = 10, // user events 0 to 15 are 10 to 25
    kOtherCloseButton = 30,
    kOtherOutsideView0 = 40,  // + view
    kOtherBoundaryView0 = 50, // + view
    kOtherAnimationUpdate = 58, // a skeleton posed, before its world transform
    kOtherAnimationEvent = 59,  // a skeleton animation's event key, its values in event_data
    kOtherAsyncFirst = 60,    // asynchronous events 60 to 75
    kOtherAsyncHttp = 62,
    kOtherAsyncNetworking = 68,     // raised by the network poll itself, never through the request list
    kOtherAsyncSaveLoad = 72,       // buffer groups and audio groups
    kOtherAsyncAudioRecording = 73, // recorded samples
    kOtherAsyncAudioPlayback = 74,  // a played block of a play queue
    kOtherSystemEvent = 75,         // gamepad connections and other system news
    kOtherAsyncLast = 75,
};

enum EventDrawKind : int32_t {
    kDrawNormal = 0,
    kDrawGui = 64,
    kDrawResize = 65,
    kDrawBegin = 72,
    kDrawEnd = 73,
    kDrawGuiBegin = 74,
    kDrawGuiEnd = 75,
    kDrawPre = 76,
    kDrawPost = 77,
};

// Keyboard, key-press and key-release subtypes besides the key codes 8 to 255.
enum EventKeyKind : int32_t {
    kKeyNone = 0, // nothing happened to any key
    kKeyAny = 1,  // something happened to some key
};

// Mouse subtypes; the button forms run left, right, middle from the first.
enum EventMouseKind : int32_t {
    kMouseButton = 0, // held or pressed, over the instance
    kMouseNoButton = 3,
    kMousePress = 4,
    kMouseRelease = 7,
    kMouseEnter = 10,
    kMouseLeave = 11,
    kMouseGlobalPress = 12, // any button, to all
    kMouseGlobalRelease = 13,
    kMouseJoystick1Left = 16,    // then right, up, down
    kMouseJoystick1Button1 = 21, // to button 8
    kMouseJoystick2Left = 31,
    kMouseJoystick2Button1 = 36,
    kMouseGlobalButton = 50, // to all
    kMouseGlobalPressOf = 53,
    kMouseGlobalReleaseOf = 56,
    kMouseWheelUp = 60,
    kMouseWheelDown = 61,
};
