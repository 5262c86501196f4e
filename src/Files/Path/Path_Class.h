// A path: control points with a position and a speed factor (a percentage of the path speed),
// shown as straight segments or as a smooth curve, open or closed. Every change of the points,
// the kind, the closed flag or the precision recomputes the polyline of computed points, its
// length and its time before it returns.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Runner/Runner_Form.h"
#include "Platform/MemoryManager.h"

struct PathPoint {
    float x;
    float y;
    float speed;
};

static_assert(sizeof(PathPoint) == 12, "a PATH record stores its points as three f32");

struct PathComputedPoint {
    float x;
    float y;
    float speed;
    float distance; // along the polyline from the first computed point
};

class CPath {
public:
    static constexpr int kStraight = 0;
    static constexpr int kSmooth = 1;
    static constexpr int kMaxPrecision = 8;

    // Fills the path from a PATH record: kind, closed, precision and points, stored as read.
    void Load(const DataRecord& record);
    // Copies kind, closed, precision and the points.
    void Assign(const CPath& other);
    // Frees both arrays; every count, the length and the time become 0.
    void Free();

    int AddPoint(float x, float y, float speed);
    void InsertPoint(int index, float x, float y, float speed);
    void ChangePoint(int index, float x, float y, float speed);
    void DeletePoint(int index);
    // Outside 0..count-1 a shared point {0, 0, 1}.
    const PathPoint& GetPoint(int index) const;

    void SetKind(int kind);
    void SetClosed(bool closed);
    void SetPrecision(int precision);

    float GetLength() const { return length_; }
    float GetTime() const { return time_; }
    int GetNumber() const { return static_cast<int>(points_.size()); }
    int GetKind() const { return kind_; }
    bool GetClosed() const { return closed_; }
    int GetPrecision() const { return precision_; }
    int GetComputedCount() const { return static_cast<int>(computed_.size()); }
    const PathComputedPoint& GetComputedPoint(int index) const { return computed_.at(index); }

    // The point at fraction t of the length.
    void GetPosition(float t, float& x, float& y, float& speed) const;
    float GetX(float t) const;
    float GetY(float t) const;
    float GetSpeed(float t) const;
    // The centre of the control points' extent.
    void GetBounds(float& cx, float& cy) const;

    void Reverse();
    void Shift(float dx, float dy);
    void Append(const CPath* other);
    void Mirror();
    void Flip();
    void Rotate(float degrees);
    void Rescale(float sx, float sy);

    // The vertices of the path's line strip: round(length / 4) segments at t = i / n, placed so
    // that the start lies at (x, y) (absolute false) or where the path is (absolute true).
    std::vector<PathPoint> DrawVertices(float x, float y, bool absolute) const;
    // Those vertices as an untextured line strip of the user primitive, in the drawing colour.
    void Draw(float x, float y, bool absolute) const;

private:
    template <typename T>
    using MemVector = std::vector<T, MemAllocator<T>>;

    void Compute();
    void ComputeStraight();
    void ComputeSmooth();
    void SubdivideCurve(int depth, const PathPoint& a, const PathPoint& c, const PathPoint& b);
    void ComputeLength();
    void AppendComputed(const PathPoint& point);
    template <typename Change>
    void AboutCentre(Change&& change);

    MemVector<PathPoint> points_;
    MemVector<PathComputedPoint> computed_;
    int kind_ = kStraight;
    bool closed_ = true;
    int precision_ = 4;
    float length_ = 0;
    float time_ = 0;
};
