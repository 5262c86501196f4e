/*
 * Covers the marked cells of a grid with rectangles that don't overlap. Rects_Merge repeatedly
 * takes the largest one from Largest and clears its cells, which is greedy and need not give the
 * fewest rectangles. Ties go by reading order, so the same marks give the same list.
 */
#include "Tool/RoomRects.h"

#include <algorithm>

namespace {
// The largest all-marked rectangle (histogram of heights above each row, a stack per row).
CellRect Largest(const std::vector<uint8_t>& marked, int columns, int rows) {
    CellRect best{0, 0, 0, 0};
    long bestArea = 0;
    // The extra column stays at height 0, which empties the stack at the end of each row.
    std::vector<int> height(static_cast<size_t>(columns) + 1, 0);
    std::vector<int> stack;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) height[c] = marked[static_cast<size_t>(r) * columns + c] ? height[c] + 1 : 0;
        stack.clear();
        for (int c = 0; c <= columns; ++c) {
            const int h = c < columns ? height[c] : 0;
            // Heights 2, 2, 1: the second 2 pops the first with area 2, but the later pop of the
            // second reaches back to column 0 and gives 2 * 2 = 4.
            while (!stack.empty() && height[stack.back()] >= h) {
                const int top = height[stack.back()];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const long area = static_cast<long>(top) * (c - left);
                const CellRect candidate{left, r - top + 1, c - left, top};
                // Larger first; among equals the one whose top-left comes first in reading order.
                if (area > bestArea ||
                    (area == bestArea && area > 0 &&
                     (candidate.row < best.row || (candidate.row == best.row && candidate.column < best.column)))) {
                    bestArea = area;
                    best = candidate;
                }
            }
            stack.push_back(c);
        }
    }
    return best;
}
} // namespace

std::vector<CellRect> Rects_Merge(const std::vector<uint8_t>& marked, int columns, int rows) {
    std::vector<uint8_t> left = marked;
    std::vector<CellRect> rects;
    for (;;) {
        const CellRect r = Largest(left, columns, rows);
        // No marked cell is left. Each earlier pass clears at least one, so the loop ends.
        if (r.columns == 0) break;
        for (int y = r.row; y < r.row + r.rows; ++y)
            std::fill_n(left.begin() + static_cast<long>(y) * columns + r.column, r.columns, 0);
        rects.push_back(r);
    }
    return rects;
}
