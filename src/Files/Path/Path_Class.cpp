/*
 * Turns control points into a polyline and answers questions about position, speed and length from
 * it. The editing methods change the control points or settings and then call Compute, which
 * rebuilds the polyline, straight or smooth, and then measures it. GetPosition looks up a fraction
 * of the length in the measured distances, and GetX, GetY, GetSpeed and DrawVertices rest on it.
 * Because each edit rebuilds everything, the cost of building a path point by point grows with the
 * points already there.
 */
#include "Files/Path/Path_Class.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr double kPi = 3.1415927410125732; // the single-precision pi, held in double
constexpr double kHandleNear = 16;         // a handle within 4 pixels of an end adds no inner points
constexpr int kMaxDrawVertices = 1001;

PathPoint Midpoint(const PathPoint& a, const PathPoint& b) {
    return {static_cast<float>((double{a.x} + b.x) / 2), static_cast<float>((double{a.y} + b.y) / 2),
            static_cast<float>((double{a.speed} + b.speed) / 2)};
}

double SquaredDistance(const PathPoint& a, const PathPoint& b) {
    const double dx = double{a.x} - b.x;
    const double dy = double{a.y} - b.y;
    return dx * dx + dy * dy;
}
} // namespace

// Kind and precision skip the checks of SetKind and SetPrecision, so the getters return what the
// record held. Compute copes with both: a kind other than kSmooth is drawn straight, and the depth
// is limited in ComputeSmooth.
void CPath::Load(const DataRecord& record) {
    kind_ = record.I32(4);
    closed_ = record.U32(8) != 0;
    precision_ = record.I32(12);
    const uint32_t count = record.U32(16);
    // Widened to 64 bits before multiplying, so a large count cannot wrap to a small byte size.
    const uint8_t* data = record.Bytes(20, uint64_t{count} * sizeof(PathPoint));
    points_.resize(count);
    if (count) std::memcpy(points_.data(), data, uint64_t{count} * sizeof(PathPoint));
    Compute();
}

void CPath::Assign(const CPath& other) {
    if (&other == this) return;
    kind_ = other.kind_;
    closed_ = other.closed_;
    precision_ = other.precision_;
    points_ = other.points_;
    points_.shrink_to_fit();
    Compute();
}

// Swapping with empty temporaries gives the memory back, which clear() would not do. Kind, closed
// flag and precision stay.
void CPath::Free() {
    MemVector<PathPoint>().swap(points_);
    MemVector<PathComputedPoint>().swap(computed_);
    length_ = 0;
    time_ = 0;
}

int CPath::AddPoint(float x, float y, float speed) {
    const int index = GetNumber();
    InsertPoint(index, x, y, speed);
    return index;
}

void CPath::InsertPoint(int index, float x, float y, float speed) {
    // An index equal to the count is allowed and appends, which AddPoint relies on.
    if (index < 0 || index > GetNumber()) return;
    points_.insert(points_.begin() + index, PathPoint{x, y, speed});
    Compute();
}

void CPath::ChangePoint(int index, float x, float y, float speed) {
    if (index < 0 || index >= GetNumber()) return;
    points_[index] = PathPoint{x, y, speed};
    Compute();
}

void CPath::DeletePoint(int index) {
    if (index < 0 || index >= GetNumber()) return;
    points_.erase(points_.begin() + index);
    Compute();
}

const PathPoint& CPath::GetPoint(int index) const {
    static const PathPoint kNoPoint{0, 0, 1};
    return index >= 0 && index < GetNumber() ? points_[index] : kNoPoint;
}

void CPath::SetKind(int kind) {
    kind_ = (kind == kStraight || kind == kSmooth) ? kind : kStraight;
    Compute();
}

void CPath::SetClosed(bool closed) {
    closed_ = closed;
    Compute();
}

// At precision 0 a smooth path has no inner points: an open one keeps just its two ends, a closed
// one computes nothing, and GetPosition then gives its fallback.
void CPath::SetPrecision(int precision) {
    precision_ = std::clamp(precision, 0, kMaxPrecision);
    Compute();
}

void CPath::Compute() {
    computed_.clear();
    if (kind_ == kSmooth) {
        ComputeSmooth();
    } else {
        ComputeStraight();
    }
    ComputeLength();
}

void CPath::AppendComputed(const PathPoint& point) {
    computed_.push_back(PathComputedPoint{point.x, point.y, point.speed, 0});
}

void CPath::ComputeStraight() {
    for (const PathPoint& point : points_)
        AppendComputed(point);
    // Repeating the first point makes the closing edge a segment like the others, counted in
    // length and time.
    if (closed_ && !points_.empty()) AppendComputed(points_.front());
}

// Each curve piece runs from the midpoint of one edge to the midpoint of the next with the
// control point between them as its handle. A precision above the largest settable one is kept
// as read but subdivides no deeper: the work doubles with every level.
void CPath::ComputeSmooth() {
    const int n = GetNumber();
    if (n == 0) return;
    const int depth = std::min(precision_, kMaxPrecision);
    if (!closed_) AppendComputed(points_.front());
    // An open path has no piece around its first and last points, so two points give a plain line.
    // A closed one wraps by the modulo: with 4 points, i = 4 uses points 3, 0 and 1.
    const int last = closed_ ? n : n - 2;
    for (int i = 1; i <= last; ++i) {
        const PathPoint& a = points_[(i - 1) % n];
        const PathPoint& c = points_[i % n];
        const PathPoint& b = points_[(i + 1) % n];
        SubdivideCurve(depth, Midpoint(a, c), c, Midpoint(c, b));
    }
    if (!closed_) {
        AppendComputed(points_.back());
    } else if (!computed_.empty()) { // a closed curve that computed nothing has no closing point
        const PathComputedPoint first = computed_.front();
        AppendComputed(PathPoint{first.x, first.y, first.speed});
    }
}

// Splits a quadratic Bezier curve with handle c at its middle: a (0, 0), c (50, 0) and b (50, 50)
// give (37.5, 12.5). First half, middle, second half is the order in which the points must be
// appended, since ComputeLength measures between neighbours. The ends a and b are not appended; a
// depth of 4 adds at most 15 points.
void CPath::SubdivideCurve(int depth, const PathPoint& a, const PathPoint& c, const PathPoint& b) {
    if (depth <= 0) return;
    const PathPoint middle{static_cast<float>((double{a.x} + 2.0 * c.x + b.x) / 4),
                           static_cast<float>((double{a.y} + 2.0 * c.y + b.y) / 4),
                           static_cast<float>((double{a.speed} + 2.0 * c.speed + b.speed) / 4)};
    // Each half is tested on its own, so a curve may be finer on one side than on the other.
    if (SquaredDistance(c, a) > kHandleNear) SubdivideCurve(depth - 1, a, Midpoint(a, c), middle);
    AppendComputed(middle);
    if (SquaredDistance(c, b) > kHandleNear) SubdivideCurve(depth - 1, middle, Midpoint(c, b), b);
}

void CPath::ComputeLength() {
    length_ = 0;
    time_ = 0;
    if (computed_.empty()) return;
    computed_[0].distance = 0;
    for (size_t i = 1; i < computed_.size(); ++i) {
        const PathComputedPoint& previous = computed_[i - 1];
        PathComputedPoint& point = computed_[i];
        const float dx = point.x - previous.x;
        const float dy = point.y - previous.y;
        const float squared = dx * dx + dy * dy;
        const auto d = static_cast<float>(std::sqrt(double{squared}));
        // The running sum is also the stored distance, so the last point's distance equals length_
        // exactly.
        length_ += d;
        point.distance = length_;
        // Speed is a percentage, averaged over the segment: 150 pixels between speeds 100 and 50
        // take 150 / 0.75 = 200.
        time_ = static_cast<float>(time_ + d / ((double{previous.speed} + point.speed) * 0.5 / 100));
    }
}

void CPath::GetPosition(float t, float& x, float& y, float& speed) const {
    if (computed_.empty()) {
        x = 0;
        y = 0;
        speed = 100;
        return;
    }
    const PathComputedPoint* point = &computed_.front();
    // A t of 0 or less, a single point or a zero length gives the first computed point; a t of 1
    // or more gives the last.
    if (computed_.size() > 1 && length_ != 0 && t > 0) {
        point = &computed_.back();
        if (t < 1) {
            const float d = length_ * t;
            size_t i = 0;
            // Stops at the last segment at the latest, so i + 1 stays valid. With distances 0, 100
            // and 300, t = 0.5 gives d = 150, segment 1 and f = 0.25.
            while (i + 2 < computed_.size() && d >= computed_[i + 1].distance)
                ++i;
            const PathComputedPoint& from = computed_[i];
            const PathComputedPoint& to = computed_[i + 1];
            point = &from;
            // Points that coincide have equal distances; this keeps the division below from being
            // by zero.
            if (from.distance != to.distance) {
                const float f = (d - from.distance) / (to.distance - from.distance);
                x = from.x + (to.x - from.x) * f;
                y = from.y + (to.y - from.y) * f;
                speed = from.speed + (to.speed - from.speed) * f;
                return;
            }
        }
    }
    x = point->x;
    y = point->y;
    speed = point->speed;
}

float CPath::GetX(float t) const {
    float x, y, speed;
    GetPosition(t, x, y, speed);
    return x;
}

float CPath::GetY(float t) const {
    float x, y, speed;
    GetPosition(t, x, y, speed);
    return y;
}

float CPath::GetSpeed(float t) const {
    float x, y, speed;
    GetPosition(t, x, y, speed);
    return speed;
}

void CPath::GetBounds(float& cx, float& cy) const {
    // The reversed limits cancel out when there are no points, so the centre is then (0, 0).
    float left = 1e8f, top = 1e8f, right = -1e8f, bottom = -1e8f;
    for (const PathPoint& point : points_) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    cx = (left + right) / 2;
    cy = (top + bottom) / 2;
}

void CPath::Reverse() {
    std::reverse(points_.begin(), points_.end());
    Compute();
}

void CPath::Shift(float dx, float dy) {
    for (PathPoint& point : points_) {
        point.x += dx;
        point.y += dy;
    }
    Compute();
}

void CPath::Append(const CPath* other) {
    if (!other || other->points_.empty()) return;
    const MemVector<PathPoint> added = other->points_; // the other path may be this one
    points_.insert(points_.end(), added.begin(), added.end());
    Compute();
}

template <typename Change>
void CPath::AboutCentre(Change&& change) {
    float cx, cy;
    GetBounds(cx, cy);
    for (PathPoint& point : points_) {
        float x = point.x - cx;
        float y = point.y - cy;
        change(x, y);
        point.x = x + cx;
        point.y = y + cy;
    }
    Compute();
}

void CPath::Mirror() {
    AboutCentre([](float& x, float&) { x = -x; });
}

void CPath::Flip() {
    AboutCentre([](float&, float& y) { y = -y; });
}

void CPath::Rotate(float degrees) {
    const double a = degrees * kPi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // Both results are worked out before either is stored, as each needs the old x and y. At 90
    // degrees the offset (10, 0) becomes about (0, -10), which is counter-clockwise where y grows
    // downwards.
    AboutCentre([c, s](float& x, float& y) {
        const double rx = c * x + s * y;
        const double ry = c * y - s * x;
        x = static_cast<float>(rx);
        y = static_cast<float>(ry);
    });
}

void CPath::Rescale(float sx, float sy) {
    AboutCentre([sx, sy](float& x, float& y) {
        x *= sx;
        y *= sy;
    });
}

std::vector<PathPoint> CPath::DrawVertices(float x, float y, bool absolute) const {
    std::vector<PathPoint> vertices;
    const double n = std::nearbyint(double{length_} / 4); // ties to even
    // Written as a negation so that a NaN length is turned away too. Lengths up to 2 round to 0
    // and give no vertices.
    if (!(n >= 1)) return vertices;
    // Subtracting the start puts the first vertex at (x, y). With absolute, x and y are still
    // added below, as a plain offset to the path's own position.
    if (!absolute) {
        float startX, startY, speed;
        GetPosition(0, startX, startY, speed);
        x -= startX;
        y -= startY;
    }
    // Compared as doubles before the cast, so a huge length cannot overflow the int.
    const int count = n + 1 < kMaxDrawVertices ? static_cast<int>(n) + 1 : kMaxDrawVertices;
    for (int i = 0; i < count; ++i) {
        PathPoint vertex;
        GetPosition(static_cast<float>(i / n), vertex.x, vertex.y, vertex.speed);
        vertex.x += x;
        vertex.y += y;
        vertices.push_back(vertex);
    }
    return vertices;
}
