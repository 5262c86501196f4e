// Whole-node steps of the R-tree for 32-bit integer rectangles, in vector lanes where SSE2 is there.
//
// The least-enlargement choice over all the entries of a node at once, for float areas: the spans,
// areas and order of choice of the one-entry-at-a-time path, computed four lanes at a time. It
// answers only where every rectangle involved is well formed (min <= max) and every span, the unions'
// included, fits in 31 bits: there the lanes' int32 spans equal the 64-bit ones and convert to the
// same floats, and every area and enlargement is a float >= +0, whose bits order as its value does.
// Elsewhere (and without SSE2) it declines, and the caller takes the one-at-a-time path.
//
// The overlap test of a search against every entry of a node, as a mask of the entries met.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

inline constexpr int kRTreeLanes = 8;

#if defined(__SSE2__)
namespace rtree_lanes {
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

// Four rectangles {minX, minY, maxX, maxY} become four lanes of each edge.
struct Edges {
    __m128i minX, minY, maxX, maxY;
};

inline Edges Transpose(__m128i r0, __m128i r1, __m128i r2, __m128i r3) {
    const __m128i lo01 = _mm_unpacklo_epi32(r0, r1), lo23 = _mm_unpacklo_epi32(r2, r3);
    const __m128i hi01 = _mm_unpackhi_epi32(r0, r1), hi23 = _mm_unpackhi_epi32(r2, r3);
    return {_mm_unpacklo_epi64(lo01, lo23), _mm_unpackhi_epi64(lo01, lo23), _mm_unpacklo_epi64(hi01, hi23),
            _mm_unpackhi_epi64(hi01, hi23)};
}

// The bits of four entries' areas and enlargements into the arrays; the result's bits mark the lanes
// that decline.
inline int FourLanes(const Edges& e, const Edges& query, uint32_t* area, uint32_t* increase) {
    const __m128i w = _mm_sub_epi32(e.maxX, e.minX), h = _mm_sub_epi32(e.maxY, e.minY);
    const __m128i unionW = _mm_sub_epi32(Max(e.maxX, query.maxX), Min(e.minX, query.minX));
    const __m128i unionH = _mm_sub_epi32(Max(e.maxY, query.maxY), Min(e.minY, query.minY));
    // Of well-formed rectangles, a span that comes out negative is one past 31 bits.
    const __m128i malformed = _mm_or_si128(_mm_cmpgt_epi32(e.minX, e.maxX), _mm_cmpgt_epi32(e.minY, e.maxY));
    const __m128i spans = _mm_or_si128(_mm_or_si128(w, h), _mm_or_si128(unionW, unionH));
    const __m128 own = Product(w, h);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(area), _mm_castps_si128(own));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(increase),
                     _mm_castps_si128(_mm_sub_ps(Product(unionW, unionH), own)));
    return _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(malformed, spans)));
}
} // namespace rtree_lanes
#endif

// The index of the entry of least enlargement to cover query (minX, minY, maxX, maxY), then of least
// area, then the first, among count (1 to 8) rectangles of four int32 each, stride bytes apart from
// first; -1 when the lanes decline (above).
inline int RTreeLanes_LeastEnlargement(const unsigned char* first, size_t stride, int count,
                                       const int32_t* query) {
#if defined(__SSE2__)
    using namespace rtree_lanes;
    if (query[0] > query[2] || query[1] > query[3]) return -1;
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(query));
    const Edges edges{_mm_shuffle_epi32(q, 0x00), _mm_shuffle_epi32(q, 0x55), _mm_shuffle_epi32(q, 0xAA),
                      _mm_shuffle_epi32(q, 0xFF)};
    const auto rect = [&](int i) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + stride * (i < count ? i : 0)));
    };
    uint32_t areaBits[kRTreeLanes];
    uint32_t increaseBits[kRTreeLanes];
    int declined = 0;
    for (int base = 0; base < count; base += 4)
        declined |= FourLanes(Transpose(rect(base), rect(base + 1), rect(base + 2), rect(base + 3)), edges,
                              areaBits + base, increaseBits + base);
    if (declined) return -1;
    int best = 0;
    uint64_t bestKey = uint64_t{increaseBits[0]} << 32 | areaBits[0];
    for (int i = 1; i < count; ++i) {
        const uint64_t key = uint64_t{increaseBits[i]} << 32 | areaBits[i];
        const bool better = key < bestKey;
        best = better ? i : best;
        bestKey = better ? key : bestKey;
    }
    return best;
#else
    (void)first, (void)stride, (void)count, (void)query;
    return -1;
#endif
}

// Bit i set when rectangle i of count (1 to 32), stride bytes apart from first, overlaps query
// (minX, minY, maxX, maxY), touching included. Each rectangle is tested whole: lanes 0 and 1 ask
// whether its min edges lie past the query's max edges, lanes 2 and 3 whether its max edges lie
// before the query's min edges (the other halves compare against the ends of the range, which never
// answer yes); any yes is a miss.
inline uint32_t RTreeLanes_Overlaps(const unsigned char* first, size_t stride, int count, const int32_t* query) {
    uint32_t hits = 0;
#if defined(__SSE2__)
    const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(query));
    const __m128i highs = _mm_unpackhi_epi64(q, _mm_set1_epi32(INT32_MAX));
    const __m128i lows = _mm_unpacklo_epi64(_mm_set1_epi32(INT32_MIN), q);
    for (int i = 0; i < count; ++i) {
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + stride * i));
        const __m128i misses = _mm_or_si128(_mm_cmpgt_epi32(r, highs), _mm_cmpgt_epi32(lows, r));
        hits |= uint32_t{_mm_movemask_ps(_mm_castsi128_ps(misses)) == 0} << i;
    }
#else
    for (int i = 0; i < count; ++i) {
        int32_t r[4];
        std::memcpy(r, first + stride * i, sizeof r);
        hits |= uint32_t{r[2] >= query[0] && query[2] >= r[0] && r[3] >= query[1] && query[3] >= r[1]} << i;
    }
#endif
    return hits;
}
