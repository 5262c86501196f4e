// Routes found by the planners and the grid search are written into a path as open straight
// segments at full speed.
#pragma once

#include "Files/Path/Path_Class.h"

// Empties the path for a route and records its first point.
inline void Motion_BeginRoute(CPath& path, float x, float y) {
    path.Free();
    path.SetKind(CPath::kStraight);
    path.SetClosed(false);
    path.AddPoint(x, y, 100);
}
