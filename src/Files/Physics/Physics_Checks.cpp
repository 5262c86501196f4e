/*
 * Repeats in advance the arithmetic by which Box2D accepts polygons, chains and masses, so that
 * bad input is refused with a message before the library sees it. Polygon points pass through
 * finiteness, welding, hull and area in that order, each stage relying on the one before. The mass
 * checks for fixtures gather a body's parts into one list and sum them. Physics_PolygonIsSound
 * only answers, leaving the report to its caller, and nothing here changes a body.
 */
#include "Files/Physics/Physics_Checks.h"

#include <vector>

#include "Files/Physics/Physics_Main.h"

namespace {
bool AllFinite(const b2Vec2* points, int count) {
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return false;
    return true;
}

// The library's welding: a point closer than half the linear slop to one already kept is dropped.
int Weld(const b2Vec2* points, int count, b2Vec2* kept) {
    // Squared, because it is compared with squared distances.
    constexpr float kWeld = (0.5f * b2_linearSlop) * (0.5f * b2_linearSlop);
    int n = 0;
    for (int i = 0; i < count; ++i) {
        bool unique = true;
        for (int j = 0; j < n && unique; ++j)
            unique = b2DistanceSquared(points[i], kept[j]) >= kWeld;
        if (unique) kept[n++] = points[i];
    }
    return n;
}

// The library's gift wrapping from the right-most point; 0 when it would pass the vertex limit.
int Hull(const b2Vec2* ps, int n, b2Vec2* hull) {
    int i0 = 0;
    float x0 = ps[0].x;
    for (int i = 1; i < n; ++i)
        if (ps[i].x > x0 || (ps[i].x == x0 && ps[i].y < ps[i0].y)) {
            i0 = i;
            x0 = ps[i].x;
        }
    int m = 0;
    int ih = i0;
    for (;;) {
        // Stops before the write below could pass the end of hull.
        if (m >= b2_maxPolygonVertices) return 0;
        hull[m] = ps[ih];
        int ie = 0;
        for (int j = 1; j < n; ++j) {
            // A candidate equal to the current point would make r zero and the cross product
            // meaningless, so the next point replaces it.
            if (ie == ih) {
                ie = j;
                continue;
            }
            const b2Vec2 r = ps[ie] - hull[m];
            const b2Vec2 v = ps[j] - hull[m];
            const float c = b2Cross(r, v);
            // A negative cross product puts j outside the edge tried so far. On a straight line
            // the farther point wins: from (2, 0), with (1, 0) held and (0, 0) tried, c is 0 and
            // the length 2 beats 1, so (1, 0) stays off the hull.
            if (c < 0.0f || (c == 0.0f && v.LengthSquared() > r.LengthSquared())) ie = j;
        }
        ++m;
        ih = ie;
        if (ie == i0) return m;
    }
}

// Twice the triangles' sum of the library's centroid, from the first vertex.
float Area(const b2Vec2* vs, int count) {
    // Counter-clockwise points give a positive sum: (0, 0), (2, 0), (0, 2) adds 0, 2 and 0.
    const b2Vec2 s = vs[0];
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 e1 = vs[i] - s;
        const b2Vec2 e2 = (i + 1 < count ? vs[i + 1] : vs[0]) - s;
        area += 0.5f * b2Cross(e1, e2);
    }
    return area;
}
} // namespace

bool Physics_CheckFinite(std::initializer_list<float> values, const wchar_t* what) {
    for (const float value : values)
        if (!std::isfinite(value)) return Physics_Check(false, what);
    return true;
}

bool Physics_CheckNotNegative(float value, const wchar_t* what) {
    return Physics_Check(std::isfinite(value) && value >= 0.0f, what);
}

bool Physics_PolygonIsSound(const b2Vec2* points, int count) {
    // The count is tested first, since it bounds both the reads and the fixed arrays below.
    if (count < 3 || count > b2_maxPolygonVertices || !AllFinite(points, count)) return false;
    b2Vec2 welded[b2_maxPolygonVertices];
    const int n = Weld(points, count, welded);
    if (n < 3) return false;
    b2Vec2 hull[b2_maxPolygonVertices];
    const int m = Hull(welded, n, hull);
    return m >= 3 && Area(hull, m) > b2_epsilon;
}

bool Physics_CheckChain(const b2Vec2* points, int count, bool loop) {
    bool sound = count >= (loop ? 3 : 2) && AllFinite(points, count);
    for (int i = 1; i < count && sound; ++i)
        sound = b2DistanceSquared(points[i - 1], points[i]) > b2_linearSlop * b2_linearSlop;
    return Physics_Check(sound, L"Chain shapes need 2 points or more (3 for a loop), each further than the "
                                L"linear slop from the next");
}

bool Physics_CheckMassParts(const PhysicsMassPart* parts, int count, bool fixedRotation) {
    float mass = 0.0f;
    float inertia = 0.0f;
    b2Vec2 centre(0.0f, 0.0f);
    for (int i = 0; i < count; ++i) {
        if (parts[i].density == 0.0f) continue;
        b2MassData data;
        parts[i].shape->ComputeMass(&data, parts[i].density);
        mass += data.mass;
        // Weighted by mass here and divided by the total afterwards, which gives the common
        // centre.
        centre += data.mass * data.center;
        inertia += data.I;
    }
    if (mass > 0.0f) centre *= 1.0f / mass;
    if (inertia <= 0.0f || fixedRotation) return true;
    // Moves the inertia from the body's origin to its centre of mass. Mass 2 centred at (3, 0)
    // takes off 2 * 9 = 18, so an inertia of 20 passes with 2 left and one of 18 fails.
    return Physics_Check(inertia - mass * b2Dot(centre, centre) > 0.0f,
                         L"The body's rotational inertia about its centre of mass must be positive");
}

bool Physics_CheckBodyMass(const b2Body* body, const PhysicsMassPart* extra, const b2Fixture* skip,
                           const b2Fixture* changed, float density, bool fixedRotation) {
    if (body->GetType() != b2_dynamicBody) return true;
    std::vector<PhysicsMassPart> parts;
    if (extra) parts.push_back(*extra);
    // The list order is kept because float sums can differ with the order of their terms.
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f != skip) parts.push_back({f->GetShape(), f == changed ? density : f->GetDensity()});
    return Physics_CheckMassParts(parts.data(), static_cast<int>(parts.size()), fixedRotation);
}

bool Physics_CheckMassData(const b2Body* body, const b2MassData& data) {
    if (!Physics_CheckFinite({data.mass, data.center.x, data.center.y, data.I}, L"Mass data must be finite"))
        return false;
    if (body->GetType() != b2_dynamicBody || data.I <= 0.0f || body->IsFixedRotation()) return true;
    // With mass 0, centre (2, 0) and inertia 3, the mass counts as 1 and 3 - 4 = -1 is refused.
    const float mass = data.mass <= 0.0f ? 1.0f : data.mass;
    return Physics_Check(data.I - mass * b2Dot(data.center, data.center) > 0.0f,
                         L"The body's rotational inertia about its centre of mass must be positive");
}
