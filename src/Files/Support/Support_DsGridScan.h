// The grid's scans over rectangles and disks, for its own source files.
#pragma once

#include <algorithm>
#include <cmath>

#include "Files/Support/Support_DsGrid.h"

inline CDS_Grid::Span CDS_Grid::Rectangle(int x1, int y1, int x2, int y2) const {
    return {std::max(0, std::min(x1, x2)), std::min(width_ - 1, std::max(x1, x2)),
            std::max(0, std::min(y1, y2)), std::min(height_ - 1, std::max(y1, y2))};
}

// A bound computed in doubles, kept within [lo, hi] before it is truncated (NaN gives lo).
inline int GridBound(double v, int lo, int hi) {
    return v >= lo ? (v <= hi ? static_cast<int>(v) : hi) : lo;
}

inline CDS_Grid::Span CDS_Grid::DiskBounds(double xm, double ym, double r) const {
    return {GridBound(std::floor(xm - r), 0, width_), GridBound(std::ceil(xm + r), -1, width_ - 1),
            GridBound(std::floor(ym - r), 0, height_), GridBound(std::ceil(ym + r), -1, height_ - 1)};
}

template <typename Visit>
void CDS_Grid::ForRectangle(int x1, int y1, int x2, int y2, Visit visit) const {
    const Span span = Rectangle(x1, y1, x2, y2);
    if (span.loY > span.hiY) return; // no rows: a column walk would find nothing
    for (int x = span.loX; x <= span.hiX; ++x)
        for (int y = span.loY; y <= span.hiY; ++y)
            if (visit(x, y)) return;
}

template <typename Visit>
void CDS_Grid::ForDisk(double xm, double ym, double r, Visit visit) const {
    const Span span = DiskBounds(xm, ym, r);
    if (span.loY > span.hiY) return;
    for (int x = span.loX; x <= span.hiX; ++x)
        for (int y = span.loY; y <= span.hiY; ++y) {
            const double dx = x - xm;
            const double dy = y - ym;
            if (dx * dx + dy * dy <= r * r && visit(x, y)) return;
        }
}
