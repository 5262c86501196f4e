// The two view set-ups that the 2D view and the older 3D projections share: a look-at from in front
// of the rectangle's centre, up turned by the angle, with an orthographic or a perspective projection.
#pragma once

#include "Files/Graphics_API/Graphics_Matrix.h"

// The up vector of a view turned by angle degrees: (sin a, cos a, 0) with a = -angle in radians.
Vec3 Transform_UpVector(float angle);

// Looking from (centre, -16000); projection orthographic over width and height (-height when y
// points down), depth 1..32000.
void Transform_SetOrthoView(float x, float y, float width, float height, float angle, bool yDown);
// Looking from (centre, -width); projection perspective of 1 by height / width, depth 1..32000.
void Transform_SetPerspectiveView(float x, float y, float width, float height, float angle);
