/*
 * Keeps the game's fixture templates in a table by id and fills in their shapes. A shape setter
 * picks the kind and resets the points, after which AddPoint extends a polygon or chain, checking
 * a polygon's convexity as it grows. Finalise is the last check, for a polygon left with too few
 * points.
 */
#include "Files/Physics/PhysicsFixture_Class.h"

#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Platform/Hash.h"

namespace {
constexpr uint32_t kFixtureBuckets = 1024;
constexpr float kConcaveTolerance = -0.00001f;

struct FixtureTable {
    Hash<CPhysicsFixture> map{kFixtureBuckets};
    int32_t lastId = 0;
};

// Never torn down by a static destructor: PhysicsFixture_FreeAll empties it at exit.
FixtureTable& Table() {
    static FixtureTable* const table = MemNew<FixtureTable>();
    return *table;
}
} // namespace

CPhysicsFixture* PhysicsFixture_Create() {
    FixtureTable& table = Table();
    // Ids start at 1 and are not reused after a deletion, so an old id cannot reach a newer
    // fixture.
    CPhysicsFixture* fixture = MemNew<CPhysicsFixture>(++table.lastId);
    table.map.Insert(fixture->id, fixture);
    return fixture;
}

CPhysicsFixture* PhysicsFixture_Find(int id) {
    return Table().map.Find(id);
}

bool PhysicsFixture_Delete(int id) {
    return Table().map.Delete(id, HashClear::Delete);
}

void PhysicsFixture_FreeAll() {
    Table().map.Clear(HashClear::Delete);
}

void CPhysicsFixture::SetCircleShape(float value) {
    shape = Shape::kCircle;
    radius = value;
    box = false;
    // Swapping with an empty vector also releases the memory, which clear() would keep.
    std::vector<PhysicsPoint>().swap(points);
}

void CPhysicsFixture::SetBoxShape(float width, float height) {
    shape = Shape::kPolygon;
    box = true;
    halfWidth = width;
    halfHeight = height;
    std::vector<PhysicsPoint>().swap(points);
}

void CPhysicsFixture::SetEdgeShape(float x1, float y1, float x2, float y2) {
    shape = Shape::kEdge;
    box = false;
    points = {{x1, y1}, {x2, y2}};
}

void CPhysicsFixture::SetPolygonShape() {
    shape = Shape::kPolygon;
    box = false;
    points.clear();
    // Eight is the polygon's limit; for a chain the same reserve is only a starting capacity.
    points.reserve(kMaxPolygonPoints);
}

void CPhysicsFixture::SetChainShape(bool closed) {
    shape = Shape::kChain;
    box = false;
    loop = closed;
    points.clear();
    points.reserve(kMaxPolygonPoints);
}

bool CPhysicsFixture::AddPoint(float px, float py) {
    if (shape == Shape::kChain) {
        points.push_back({px, py});
        return true;
    }
    if (shape != Shape::kPolygon || points.size() >= kMaxPolygonPoints) return false;
    // The point stays in the list even when the convexity check then fails.
    points.push_back({px, py});
    return CheckConvex();
}

bool CPhysicsFixture::CheckConvex() const {
    const size_t n = points.size();
    // One or two points have no third to test against an edge.
    if (n <= 2) return true;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const PhysicsPoint& a = points[i];
        const PhysicsPoint& b = points[j];
        for (size_t k = 0; k < n; ++k) {
            if (k == i || k == j) continue;
            const PhysicsPoint& p = points[k];
            // The cross product is positive when p lies on the inner side of edge a-b. With y
            // pointing down, edge (0,0)-(1,0) and point (1,1) give 1 and pass; edge (0,0)-(0,1)
            // and the same point give -1 and fail.
            const float c = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
            // The small tolerance lets points in line with an edge through, where c is 0 or a
            // rounding error below it.
            if (c <= kConcaveTolerance) {
                RaiseError("ERROR: The polygon shape for fixture %d is concave or ordered anti-clockwise", id);
                return false;
            }
        }
    }
    return true;
}

bool CPhysicsFixture::Finalise(const CInstance* instance) const {
    // An empty list has to pass, because a box is a polygon without points.
    if (shape != Shape::kPolygon || points.empty() || points.size() >= 3) return true;
    char message[1024];
    std::snprintf(message, sizeof message, "Too few vertices in polygon shape fixture for %s",
                  Object_GetName(instance->objectIndex));
    ShowRuntimeError(message, true);
    return false;
}
