// The precise tests of sprite frames placed at instances, on whole room pixels: frame against frame,
// and a frame against a point, a rectangle, the ellipse inscribed in a rectangle and a line (end
// points with x1 <= x2). A sprite whose masks are not ready counts as solid over its whole frame.
// They are the collision module's default mask services.
#pragma once

struct CollisionMask;
struct InstanceBBox;

bool PreciseCollision(const CollisionMask& a, const CollisionMask& b);
bool Sprite_CollisionPoint(const CollisionMask& mask, int px, int py);
bool Sprite_CollisionRectangle(const CollisionMask& mask, const InstanceBBox& rect);
bool Sprite_CollisionEllipse(const CollisionMask& mask, const InstanceBBox& rect);
bool Sprite_CollisionLine(const CollisionMask& mask, int x1, int y1, int x2, int y2);
