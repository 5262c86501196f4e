// Whole-node steps of the R-tree for 32-bit integer rectangles, in vector lanes where SSE2 is there.
// A rectangle that meets many nodes (an insertion on its way down, a search) is made ready once, as an
// RTreeLanesQuery; each step then reads up to 8 (the enlargement choice) or 32 (the overlap mask)
// entries of a node, stride bytes apart from the first.
//
// The least-enlargement choice: the spans, areas and order of choice of the one-entry-at-a-time path,
// computed four lanes at a time. It answers only where every rectangle involved is well formed
// (min <= max) and every span, the unions' included, fits in 31 bits: there the lanes' int32 spans
// equal the 64-bit ones and convert to the same floats, and every area and enlargement is a float
// >= +0, whose bits order as its value does. Elsewhere it declines, and the caller takes the
// one-at-a-time path.
//
// The overlap test of a search against every entry of a node, as a mask of the entries met.
//
// Without SSE2 there are no lanes (kRTreeLanesOn is false) and the tree takes its general paths.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline constexpr int kRTreeLanes = 8;

#if defined(__SSE2__)
inline constexpr bool kRTreeLanesOn = true;

namespace rtree_lanes {
// Four rectangles, each edge in its own register, lane i for rectangle i.
struct Edges {
    __m128i minX, minY, maxX, maxY;
};

inline __m128i Min(__m128i a, __m128i b) {
    const __m128i aAbove = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aAbove, b), _mm_andnot_si128(aAbove, a));
}

inline __m128i Max(__m128i a, __m128i b) {
    const __m128i aAbove = _mm_cmpgt_epi32(a, b);
    return _mm_or_si128(_mm_and_si128(aAbove, a), _mm_andnot_si128(aAbove, b));
}

inline __m128 Product(__m128i a, __m128i b) {
    return _mm_mul_ps(_mm_cvtepi32_ps(a), _mm_cvtepi32_ps(b));
}

// Entries base to base + 3; those from count on read as entry 0 (they repeat an earlier entry, so
// they change neither a choice that goes to the first of equals nor whether the lanes decline).
inline Edges Load(const unsigned char* first, size_t stride, int base, int count) {
    const auto at = [&](int i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + stride * (i < count ? i : 0)));
    };
    const __m128i r0 = at(base), r1 = at(base + 1), r2 = at(base + 2), r3 = at(base + 3);
    const __m128i lo01 = _mm_unpacklo_epi32(r0, r1), lo23 = _mm_unpacklo_epi32(r2, r3);
    const __m128i hi01 = _mm_unpackhi_epi32(r0, r1), hi23 = _mm_unpackhi_epi32(r2, r3);
    return {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23), _mm_unpacklo_epi64(hi01, hi23),
            _mm_unpackhi_epi64(hi01, hi23)};
}

// The areas and enlargements of four entries; decline marks the lanes that the lanes cannot answer.
struct Growth {
    __m128 area, increase;
    int decline;
};

inline Growth Grow(const Edges& e, const Edges& query) {
    const __m128i w = _mm_sub_epi32(e.maxX, e.minX), h = _mm_sub_epi32(e.maxY, e.minY);
    const __m128i unionW = _mm_sub_epi32(Max(e.maxX, query.maxX), Min(e.minX, query.minX));
    const __m128i unionH = _mm_sub_epi32(Max(e.maxY, query.maxY), Min(e.minY, query.minY));
    // Of well-formed rectangles, a span that comes out negative is one past 31 bits.
    const __m128i malformed = _mm_or_si128(_mm_cmpgt_epi32(e.minX, e.maxX), _mm_cmpgt_epi32(e.minY, e.maxY));
    const __m128i spans = _mm_or_si128(_mm_or_si128(w, h), _mm_or_si128(unionW, unionH));
    const __m128 own = Product(w, h);
    return {own, _mm_sub_ps(Product(unionW, unionH), own),
            _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(malformed, spans)))};
}

// The first of the least (increase, area) keys among count entries of the two groups.
inline int FirstLeast(const Growth& low, const Growth& high, int count) {
    uint32_t area[kRTreeLanes], increase[kRTreeLanes];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(area), _mm_castps_si128(low.area));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(increase), _mm_castps_si128(low.increase));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(area + 4), _mm_castps_si128(high.area));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(increase + 4), _mm_castps_si128(high.increase));
    int best = 0;
    uint64_t bestKey = uint64_t{increase[0]} << 32 | area[0];
    for (int i = 1; i < count; ++i) {
        const uint64_t key = uint64_t{increase[i]} << 32 | area[i];
        const bool better = key < bestKey;
        best = better ? i : best;
        bestKey = better ? key : bestKey;
    }
    return best;
}
} // namespace rtree_lanes

// A rectangle {minX, minY, maxX, maxY} made ready for the lanes: each edge in every lane, and for the
// overlap test its max edges above the range's top and its min edges below the range's bottom.
struct RTreeLanesQuery {
    explicit RTreeLanesQuery(const int32_t* edges)
        : wellFormed(edges[0] <= edges[2] && edges[1] <= edges[3]) {
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(edges));
        each = {_mm_shuffle_epi32(q, 0x00), _mm_shuffle_epi32(q, 0x55), _mm_shuffle_epi32(q, 0xAA),
                _mm_shuffle_epi32(q, 0xFF)};
        highs = _mm_unpackhi_epi64(q, _mm_set1_epi32(INT32_MAX));
        lows = _mm_unpacklo_epi64(_mm_set1_epi32(INT32_MIN), q);
    }
    rtree_lanes::Edges each;
    __m128i highs, lows;
    bool wellFormed;
};

// The index of the entry of least enlargement to cover the query, then of least area, then the first,
// among count (1 to 8) entries; -1 when the lanes decline (above).
[[gnu::always_inline]] inline int RTreeLanes_LeastEnlargement(const unsigned char* first, size_t stride,
                                                               int count, const RTreeLanesQuery& query) {
    using namespace rtree_lanes;
    if (!query.wellFormed) return -1;
    const Growth low = Grow(Load(first, stride, 0, count), query.each);
    const Growth high = count > 4 ? Grow(Load(first, stride, 4, count), query.each) : low;
    if (low.decline | high.decline) return -1;
    return FirstLeast(low, high, count);
}

// Bit i set when entry i of count (1 to 32) overlaps the query, touching included. Each rectangle is
// tested whole: lanes 0 and 1 ask whether its min edges lie past the query's max edges, lanes 2 and 3
// whether its max edges lie before the query's min edges (the other halves compare against the ends
// of the range, which never answer yes); any yes is a miss.
inline uint32_t RTreeLanes_Overlaps(const unsigned char* first, size_t stride, int count,
                                    const RTreeLanesQuery& query) {
    uint32_t hits = 0;
    for (int i = 0; i < count; ++i) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + stride * i));
        const __m128i misses = _mm_or_si128(_mm_cmpgt_epi32(r, query.highs), _mm_cmpgt_epi32(query.lows, r));
        hits |= uint32_t{_mm_movemask_ps(_mm_castsi128_ps(misses)) == 0} << i;
    }
    return hits;
}
#else
inline constexpr bool kRTreeLanesOn = false;
struct RTreeLanesQuery {};
#endif
