// Tests of instances against each other and against shapes. Each goes from cheap to costly and
// stops at the first decisive layer: the integer box (inclusive edges, so exclusive limits are
// right + 1 and bottom + 1), then the collision sprite, then its mask or the instance's pose.
#pragma once

#include "Files/Code/Code_Instance.h"

// Whether two instances overlap. Never an instance with itself or with one marked deleted; the
// deactivated flags are the caller's to check.
bool Collision_Instance(CInstance* a, CInstance* b, bool precise);

// Whether a point lies inside the ellipse inscribed in an integer box (halvings truncated; a zero
// half size gives no hit).
bool Collision_PointInEllipseBox(const InstanceBBox& box, int px, int py);

// Before any test: the pose gives the box of an instance that has one; else a dirty box is
// recomputed.
void Collision_PrepareBox(CInstance* instance);

// Back to the previous position and path position (the solid rule).
void Collision_MoveBack(CInstance* instance);
