// The geometry tests (0 none, 1 inside, 2 partly, as reals; comparisons on single-precision values,
// a point on the border inside), and the room-order, game end and restart, transition and sleep
// builtins.
#include <algorithm>
#include <cmath>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Motion/Motion_Geometry.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Support/Support_Timing.h"

namespace {
struct Point {
    float x, y;
};

// Spreads the points into the plain coordinates that the shared triangle test takes.
bool InTriangle(Point p, Point a, Point b, Point c) {
    return PointInTriangle(p.x, p.y, a.x, a.y, b.x, b.y, c.x, c.y);
}

// Sorted corners.
struct Box {
    float x1, y1, x2, y2;
    // Inclusive on all four sides, which relies on the corners being sorted.
    bool Contains(float x, float y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    // Two boxes meet when their ranges overlap on both axes, touching included: 0 to 10 and 10 to
    // 20 meet on x, since 0 <= 20 and 10 <= 10.
    bool Meets(const Box& o) const { return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2; }
};
// Accepts any two opposite corners from four arguments starting at first: 10, 10, 0, 0 becomes 0,
// 0, 10, 10.
Box ReadBox(const ScriptValue* args, int first) {
    const float x1 = GetArgFloat(args, first);
    const float y1 = GetArgFloat(args, first + 1);
    const float x2 = GetArgFloat(args, first + 2);
    const float y2 = GetArgFloat(args, first + 3);
    return Box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// Here first is the index of x, and y is the argument after it.
Point ReadPoint(const ScriptValue* args, int first) {
    const float x = GetArgFloat(args, first);
    return Point{x, GetArgFloat(args, first + 1)};
}

// 1 when all corners are in, 2 when some are, 0 when none is.
ScriptValue CornerCount(int inside) {
    // The count is out of four corners, so 1, 2 or 3 of them all give 2.
    return MakeReal(inside == 4 ? 1 : inside > 0 ? 2 : 0);
}
} // namespace

void F_PointInRectangle(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const Point p = ReadPoint(args, 0);
    const Point a = ReadPoint(args, 2);
    const Point b = ReadPoint(args, 4);
    // The corners are not sorted here: a must hold the smaller x and y, otherwise no point passes,
    // unlike with ReadBox.
    result = MakeReal(a.x <= p.x && p.x <= b.x && a.y <= p.y && p.y <= b.y ? 1 : 0);
}

void F_PointInTriangle(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const Point p = ReadPoint(args, 0);
    const Point a = ReadPoint(args, 2);
    const Point b = ReadPoint(args, 4);
    const Point c = ReadPoint(args, 6);
    result = MakeReal(InTriangle(p, a, b, c) ? 1 : 0);
}

void F_PointInCircle(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const Point p = ReadPoint(args, 0);
    const Point c = ReadPoint(args, 2);
    const float radius = GetArgFloat(args, 4);
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    // A point 3 across and 4 down from the centre lies at distance 5 and is inside for radius 5. A
    // negative radius holds no point, as the distance is never below 0.
    result = MakeReal(radius >= std::sqrt(dx * dx + dy * dy) ? 1 : 0);
}

void F_RectangleInRectangle(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const Box source = ReadBox(args, 0);
    const Box destination = ReadBox(args, 4);
    // Two opposite corners are enough, because both boxes are aligned to the axes. Containment has
    // to be tested first, as a contained box also meets the other: 0 to 10 against 5 to 20 is not
    // contained but meets, which gives 2.
    if (destination.Contains(source.x1, source.y1) && destination.Contains(source.x2, source.y2))
        result = MakeReal(1);
    else
        result = MakeReal(source.Meets(destination) ? 2 : 0);
}

void F_RectangleInTriangle(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const Point r1 = ReadPoint(args, 0);
    const Point r2 = ReadPoint(args, 2);
    const Point a = ReadPoint(args, 4);
    const Point b = ReadPoint(args, 6);
    const Point c = ReadPoint(args, 8);
    int inside = 0;
    // The other two corners are made by mixing coordinates, so either pair of opposite corners
    // gives the same four.
    for (const Point corner : {r1, Point{r2.x, r1.y}, r2, Point{r1.x, r2.y}})
        inside += InTriangle(corner, a, b, c) ? 1 : 0;
    result = CornerCount(inside);
}

// The rectangle as left, top, right, bottom, as given.
void F_RectangleInCircle(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const Point r1 = ReadPoint(args, 0);
    const Point r2 = ReadPoint(args, 2);
    const Point c = ReadPoint(args, 4);
    const float radius = GetArgFloat(args, 6);
    // Distances are compared squared, which spares the square root.
    const float r2max = radius * radius;
    const auto within = [&](float x, float y) {
        const float dx = x - c.x;
        const float dy = y - c.y;
        return dx * dx + dy * dy <= r2max;
    };
    // Clamping the centre to the rectangle gives its point nearest to the centre: for x from 0 to
    // 10 and a centre at 14, max gives 14 and min then 10. A centre within the rectangle stays
    // where it is.
    const float nearX = std::min(std::max(r1.x, c.x), r2.x);
    const float nearY = std::min(std::max(r1.y, c.y), r2.y);
    // If even the nearest point is out of the circle, the whole rectangle is, and no corner needs
    // a test.
    if (!within(nearX, nearY)) {
        result = MakeReal(0);
        return;
    }
    int inside = 0;
    for (const Point corner : {r1, Point{r2.x, r1.y}, r2, Point{r1.x, r2.y}})
        inside += within(corner.x, corner.y) ? 1 : 0;
    // The nearest point is known to be in, so 0 is no longer possible: a small circle in the
    // middle of a large rectangle reaches no corner and still gives 2.
    result = MakeReal(inside == 4 ? 1 : 2);
}

// -1 unless the room exists and has a room before it (after it) in the room order.
void F_RoomPrevious(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int room = GetArgInt32(args, 0);
    // The existence test comes first, so the order is consulted only for a real room; the first
    // room has none before it.
    result = MakeReal(Room_Exists(room) && room != Room_First() ? Room_Previous(room) : -1);
}

void F_RoomNext(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const int room = GetArgInt32(args, 0);
    // Mirrors F_RoomPrevious with the last room as the end of the order.
    result = MakeReal(Room_Exists(room) && room != Room_Last() ? Room_Next(room) : -1);
}

// The script builtin below calls this too, so a script and compiled code end the game in the same
// way.
void Game_End() {
    Command_GameEnd();
}

void F_GameEnd(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Game_End();
}

void F_GameRestart(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Command_GameRestart();
}

// transition_define and transition_exists: transitions are not drawn, so none is made or found.
void F_NoTransition(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(-1);
}

void F_Sleep(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // The argument is scaled by 1000 for the wait. Above 2147483 the product no longer fits a
    // signed 32-bit integer, where a plain multiplication would be undefined, so it goes through
    // WrapMul32.
    Timing_Wait(WrapMul32(GetArgInt32(args, 0), 1000));
}
