// The collision module's tests of instances posed by their skeleton sprites: each poses the
// instance's own pose at its image index, position, scales and angle, without events.
#pragma once

class CInstance;
class CSkeletonInstance;
struct CollisionMask;
struct InstanceBBox;

// The instance's pose (made on first use), null when its sprite is not a skeleton sprite.
CSkeletonInstance* Skeleton_InstancePose(CInstance* instance);
// The bounding polygons' box; false without polygons.
bool Skeleton_InstanceBox(CSkeletonInstance* pose, CInstance* instance, InstanceBBox& box);
bool Skeleton_InstancePoint(CSkeletonInstance* pose, CInstance* instance, float px, float py);
bool Skeleton_InstanceRectangle(CSkeletonInstance* pose, CInstance* instance, float x1, float y1, float x2, float y2);
// The ellipse inscribed in the rectangle (the polygons are in room coordinates: the rounded
// position is not needed).
bool Skeleton_InstanceEllipse(CSkeletonInstance* pose, CInstance* instance, int x, int y, const InstanceBBox& rect);
bool Skeleton_InstanceLine(CSkeletonInstance* pose, CInstance* instance, float x1, float y1, float x2, float y2);
bool Skeleton_InstanceSkeleton(CSkeletonInstance* a, CInstance* instanceA, CSkeletonInstance* b, CInstance* instanceB);
bool Skeleton_InstanceSprite(CSkeletonInstance* pose, CInstance* instance, const CollisionMask& mask);
