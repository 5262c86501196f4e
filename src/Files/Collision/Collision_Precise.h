// What the collision tests ask of the sprite subsystem beyond the bounding box: the per-pixel mask
// tests of a sprite frame placed at an instance (the sprites' own tests unless replaced), and the
// tests of a skeleton pose (the skeleton sprites' own unless replaced). A mask entry left null answers
// as a sprite without masks does (every precise test holds), and without a pose hook no instance has
// a pose.
#pragma once

#include "Files/Animation/Animation_SkeletonCollide.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Sprite/Sprite_Collision.h"

class CSprite;
class CSkeletonInstance;

// A frame of a collision sprite placed at an instance: the frame (image_index truncated), the
// instance's box, its position in whole numbers, its scales and its angle.
struct CollisionMask {
    const CSprite* sprite;
    int frame;
    InstanceBBox box;
    int x;
    int y;
    float xScale;
    float yScale;
    float angle;
};

struct CollisionServices {
    // A set pixel of both masks inside the intersection of the two boxes.
    bool (*preciseCollision)(const CollisionMask& a, const CollisionMask& b) = PreciseCollision;
    // The point's mask pixel.
    bool (*precisePoint)(const CollisionMask& mask, int px, int py) = Sprite_CollisionPoint;
    // A set pixel inside the box and the rectangle (or the ellipse inscribed in it).
    bool (*preciseRectangle)(const CollisionMask& mask, const InstanceBBox& rect) = Sprite_CollisionRectangle;
    bool (*preciseEllipse)(const CollisionMask& mask, const InstanceBBox& rect) = Sprite_CollisionEllipse;
    bool (*preciseLine)(const CollisionMask& mask, int x1, int y1, int x2, int y2) = Sprite_CollisionLine;

    // The instance's pose when its sprite is a skeleton sprite (made on first need), else null.
    CSkeletonInstance* (*skeleton)(CInstance* instance) = Skeleton_InstancePose;
    // The pose's box for the instance's frame, position, scales and angle; false when it has none.
    bool (*skeletonBox)(CSkeletonInstance* pose, CInstance* instance, InstanceBBox& box) = Skeleton_InstanceBox;
    bool (*skeletonPoint)(CSkeletonInstance* pose, CInstance* instance, float px, float py) = Skeleton_InstancePoint;
    bool (*skeletonRectangle)(CSkeletonInstance* pose, CInstance* instance, float x1, float y1, float x2,
                              float y2) = Skeleton_InstanceRectangle;
    // The ellipse inscribed in the rectangle, with the instance's position rounded.
    bool (*skeletonEllipse)(CSkeletonInstance* pose, CInstance* instance, int x, int y,
                            const InstanceBBox& rect) = Skeleton_InstanceEllipse;
    bool (*skeletonLine)(CSkeletonInstance* pose, CInstance* instance, float x1, float y1, float x2,
                         float y2) = Skeleton_InstanceLine;
    bool (*skeletonSkeleton)(CSkeletonInstance* a, CInstance* instanceA, CSkeletonInstance* b,
                             CInstance* instanceB) = Skeleton_InstanceSkeleton;
    bool (*skeletonSprite)(CSkeletonInstance* pose, CInstance* instance,
                           const CollisionMask& mask) = Skeleton_InstanceSprite;
};
CollisionServices& Collision_Services();
