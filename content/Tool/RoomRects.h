// Cells of a grid merged into few rectangles: each step takes the largest rectangle of cells still
// uncovered (the first in reading order among equals), until every marked cell is covered. The
// rectangles partition the marked cells.
#pragma once

#include <cstdint>
#include <vector>

struct CellRect {
    int column, row, columns, rows;
};

// `marked` holds columns x rows flags, row by row.
std::vector<CellRect> Rects_Merge(const std::vector<uint8_t>& marked, int columns, int rows);
