/*
 * Moves an instance by testing candidate places with the collision queries and then writing the
 * outcome back through its setters. The contact, outside and bounce moves ask through
 * Motion_IsPlaceFree, while snapping and wrapping compute the new place without asking whether it
 * is free. Bounces change velocity through setters that keep speed, direction, hspeed and vspeed
 * in step, so values needed from before a change are read first. Code that reads the bounding box
 * refreshes it first, because a setter may only have marked it out of date.
 */
#include "Files/Motion/Motion_Move.h"

#include <cmath>

#include "Files/Base/Random.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {
constexpr float kMovePi = static_cast<float>(kMotionPi); // the unit steps are worked in single precision

// One step of length 1 and how often it may be taken; dy is negative for upward motion since y
// points down.
struct UnitStep {
    float dx;
    float dy;
    int count;
};

UnitStep StepsOf(float direction, float maxDistance) {
    const float d = direction * kMovePi / 180.0f;
    // A limit above 0 is rounded with ties to even, so 2.5 gives 2 steps and 0.4 gives none; only
    // 0 or less selects 1000.
    return UnitStep{std::cos(d), -std::sin(d), maxDistance <= 0 ? 1000 : RoundToInt32(maxDistance)};
}

// The place at distance self's speed in a direction.
bool FreeTowards(CInstance* self, double degrees, bool all) {
    const double a = DegToRad(degrees);
    return Motion_IsPlaceFree(self, static_cast<float>(self->x + self->speed * std::cos(a)),
                              static_cast<float>(self->y - self->speed * std::sin(a)), all);
}

// Probes directions from from by step (tens of degrees), at most 35 of them, for the first free one;
// a failed probe notes a collision. After 35 failures the answer is from + 35 steps.
double ProbeFree(CInstance* self, double from, double step, bool all, bool& collided, bool& found) {
    for (int i = 1; i <= 35; ++i) {
        const double angle = from + step * i;
        if (FreeTowards(self, angle, all)) {
            found = true;
            return angle;
        }
        collided = true;
    }
    found = false;
    return from + step * 35;
}

// Adds the nearest free directions on both sides and mirrors the motion about them. With d = 320
// and free directions at 180 and 360, the result is 360 + 180 + 180 - 320 = 400, which
// SetDirection brings to 40. If both probes run out, the offsets of -350 and +350 cancel and the
// motion reverses.
void BounceAdvanced(CInstance* self, bool all, bool collided) {
    // Probing works in tens of degrees from the nearest ten, ties to even: 45 starts at 40.
    const double d = RoundEven(self->direction / 10.0) * 10;
    bool found;
    const double g = ProbeFree(self, d, -10, all, collided, found);
    const double h = ProbeFree(self, d, 10, all, collided, found);
    if (found && !collided) return;
    self->SetDirection(static_cast<float>(h + g + 180 - d));
}

// All three places are tested before any velocity changes, since the setters alter the values the
// tests read. When each axis alone is free but the diagonal is not, self is meeting a corner and
// both components reverse.
void BounceSimple(CInstance* self, bool all) {
    const bool h = Motion_IsPlaceFree(self, self->x + self->hspeed, self->y, all);
    const bool v = Motion_IsPlaceFree(self, self->x, self->y + self->vspeed, all);
    const bool b = Motion_IsPlaceFree(self, self->x + self->hspeed, self->y + self->vspeed, all);
    if (!h) self->SetHSpeed(-self->hspeed);
    if (h && v && !b) {
        self->SetHSpeed(-self->hspeed);
        self->SetVSpeed(-self->vspeed);
    }
    if (!v) self->SetVSpeed(-self->vspeed);
}

// One coordinate wrapped around a room side of the given size, with a margin.
float WrapWithMargin(float at, float size, float margin) {
    // With size 640 and margin 10, -15 becomes 645 and 655 becomes -5. One span at most is added
    // or removed, so a coordinate much further out stays outside.
    if (at < -margin) at = size + at + 2 * margin;
    if (at > size + margin) at = at - size - 2 * margin;
    return at;
}

// A random place in [low, high), snapped down to the grid; low itself, without a draw, for an empty
// range.
float RandomPlace(int32_t low, int32_t high, int snap) {
    double at = high == low ? low : WrapAdd32(low, Random_Int(WrapSub32(high, low)));
    // Floor rather than truncation, so negative places also snap downwards: -5 with a snap of 16
    // gives -16.
    if (snap > 0) at = snap * std::floor(at / snap);
    return static_cast<float>(at);
}

bool HasCollisionSprite(const CInstance& self) {
    return Sprite_Exists(self.spriteIndex) || Sprite_Exists(self.maskIndex);
}
} // namespace

bool Motion_IsPlaceFree(CInstance* self, float x, float y, bool all) {
    return all ? Command_PlaceEmpty(self, x, y) : Command_PlaceFree(self, x, y);
}

void Command_MoveContact(CInstance* self, float direction, float maxDistance, bool all) {
    const UnitStep step = StepsOf(direction, maxDistance);
    if (!Motion_IsPlaceFree(self, self->x, self->y, all)) return;
    for (int i = 0; i < step.count; ++i) {
        const float nx = self->x + step.dx;
        const float ny = self->y + step.dy;
        if (!Motion_IsPlaceFree(self, nx, ny, all)) return;
        self->SetPosition(nx, ny);
    }
}

bool Command_MoveOutside(CInstance* self, float direction, float maxDistance, bool all) {
    const UnitStep step = StepsOf(direction, maxDistance);
    for (int i = 0; i < step.count && !Motion_IsPlaceFree(self, self->x, self->y, all); ++i)
        self->SetPosition(self->x + step.dx, self->y + step.dy);
    // Asked again because the loop can also end by using up its steps, with the last place reached
    // still untested.
    return Motion_IsPlaceFree(self, self->x, self->y, all);
}

void Command_MoveBounce(CInstance* self, bool advanced, bool all) {
    bool collided = false;
    if (!Motion_IsPlaceFree(self, self->x, self->y, all)) {
        // Backs out of the overlap so the bounce is judged from the previous position. The
        // collided flag then makes the advanced bounce turn even if its first probes on both sides
        // are free.
        self->SetPosition(self->xPrevious, self->yPrevious);
        collided = true;
    }
    if (advanced)
        BounceAdvanced(self, all, collided);
    else
        BounceSimple(self, all);
}

void Command_MoveSnap(CInstance* self, float hsnap, float vsnap) {
    float x = self->x;
    float y = self->y;
    // Ties go to the even multiple: with a snap of 16, 24 becomes 32 but 8 becomes 0.
    if (hsnap > 0) x = static_cast<float>(RoundEven(x / hsnap) * hsnap);
    if (vsnap > 0) y = static_cast<float>(RoundEven(y / vsnap) * vsnap);
    self->SetPosition(x, y);
}

void Command_MoveWrap(CInstance* self, bool horizontal, bool vertical) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    const CSprite* sprite = Sprite_Get(self->spriteIndex);
    const float w = sprite ? sprite->width * self->imageXScale : 0.0f;
    const float h = sprite ? sprite->height * self->imageYScale : 0.0f;
    const float width = static_cast<float>(room->width);
    const float height = static_cast<float>(room->height);
    float x = self->x;
    float y = self->y;
    if (horizontal) {
        // In a 640 wide room with a 32 wide sprite, -5 becomes 667 and 640 becomes -32. Testing
        // the direction of motion keeps an instance just placed beyond one side from being wrapped
        // straight back.
        if (self->hspeed < 0 && x < 0) x = width + x + w;
        if (self->hspeed > 0 && x >= width) x = x - width - w;
    }
    if (vertical) {
        if (self->vspeed < 0 && y < 0) y = height + y + h;
        if (self->vspeed > 0 && y >= height) y = y - height - h;
    }
    self->SetPosition(x, y);
}

void Command_MoveTowardsPoint(CInstance* self, float x, float y, float speed) {
    // The offset serves as a temporary velocity that fixes the direction, so the speed must be set
    // last: an offset of (30, 40) gives speed 50, and setting 5 scales it to about (3, 4).
    self->SetHSpeed(x - self->x);
    self->SetVSpeed(y - self->y);
    self->SetSpeed(speed);
}

void Motion_MoveRandom(CInstance* self, int hsnap, int vsnap, int tries, bool emptyRangeAtStart) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    int32_t xmin = 0, xmax = room->width, ymin = 0, ymax = room->height;
    if (HasCollisionSprite(*self)) {
        self->RefreshBoundingBox();
        // The limits are for the origin, not the box. With x = 100, a box from 84 to 115 and a
        // room 640 wide, x ranges from 16 to 625.
        xmin = RoundToInt32(double{self->x} - self->bbox.left);
        xmax = RoundToInt32(static_cast<double>(room->width) + self->x - self->bbox.right);
        ymin = RoundToInt32(double{self->y} - self->bbox.top);
        ymax = RoundToInt32(static_cast<double>(room->height) + self->y - self->bbox.bottom);
    }
    if (!emptyRangeAtStart && (xmax == xmin || ymax == ymin)) return;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const float nx = RandomPlace(xmin, xmax, hsnap);
        const float ny = RandomPlace(ymin, ymax, vsnap);
        if (Command_PlaceFree(self, nx, ny)) {
            self->SetPosition(nx, ny);
            return;
        }
    }
}

void Motion_MoveWrapMargin(CInstance* self, bool horizontal, bool vertical, float margin) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    const float x = horizontal ? WrapWithMargin(self->x, static_cast<float>(room->width), margin) : self->x;
    const float y = vertical ? WrapWithMargin(self->y, static_cast<float>(room->height), margin) : self->y;
    self->SetPosition(x, y);
}

// A coordinate counts as snapped when less than 0.001 from a multiple; a snap of 0 or less accepts
// everything.
bool Motion_PlaceSnapped(const CInstance& self, double hsnap, double vsnap) {
    const auto off = [](double at, double snap) {
        return snap > 0 && std::fabs(at - RoundEven(at / snap) * snap) >= 0.001;
    };
    return !off(self.x, hsnap) && !off(self.y, vsnap);
}

double Motion_DistanceToPoint(CInstance* self, double x, double y) {
    self->RefreshBoundingBox();
    // The gap is signed but gets squared. A point 6 to the right of the box and 8 below it is 10
    // away.
    const auto gap = [](double at, double low, double high) {
        return at < low ? at - low : at > high ? at - high : 0.0;
    };
    const double dx = gap(x, self->bbox.left, self->bbox.right);
    const double dy = gap(y, self->bbox.top, self->bbox.bottom);
    return std::sqrt(dx * dx + dy * dy);
}

float Instance_BoxDistance(CInstance* b, CInstance* a) {
    // b may be null and is tested before use; a must be valid whenever b is a live instance.
    if (!b || b == a || b->marked || b->deactivated) return kFarDistance;
    b->RefreshBoundingBox();
    a->RefreshBoundingBox();
    // Differences are taken in 64 bits so that far apart edges cannot overflow. A right edge at 31
    // and a left edge at 32 give 1, shared pixels give 0.
    const auto gap = [](int64_t bLow, int64_t bHigh, int64_t aLow, int64_t aHigh) -> int64_t {
        if (bHigh < aLow) return bHigh - aLow;
        if (aHigh < bLow) return bLow - aHigh;
        return 0;
    };
    const double dx = static_cast<double>(gap(b->bbox.left, b->bbox.right, a->bbox.left, a->bbox.right));
    const double dy = static_cast<double>(gap(b->bbox.top, b->bbox.bottom, a->bbox.top, a->bbox.bottom));
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}
