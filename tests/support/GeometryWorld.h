// A running room for tests of geometry, motion and collision: an InstanceWorld with sprites (box,
// origin, frames, precise flag), paths, the collision settings chosen by the test, and instances
// placed at a position. The sprite, path, grid and spatial-index state and the settings go back to
// their start at the end of the fixture.
#pragma once

#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_Settings.h"
#include "support/InstanceWorld.h"

class CPath;
class CSprite;

namespace tarn::test {

struct SpriteShape {
    int left = 0;
    int top = 0;
    int right = 15;
    int bottom = 15;
    int xOrigin = 0;
    int yOrigin = 0;
    int frames = 1;
    bool precise = false;
};

// Gives a sprite the box (width and height from it), origin, frames and precise flag.
void SetSpriteShape(CSprite& sprite, const SpriteShape& shape);

class GeometryWorld {
public:
    explicit GeometryWorld(bool spatialIndex = false, bool keepNearestRounding = false);
    ~GeometryWorld();
    GeometryWorld(const GeometryWorld&) = delete;
    GeometryWorld& operator=(const GeometryWorld&) = delete;

    // A sprite of that box (width and height from it); returns its index.
    int AddSprite(const SpriteShape& shape = {});
    // An object (sprite -1 for none; solid as given) under index.
    CObject& AddObject(int index, int sprite = -1, bool solid = false, int parent = -1);
    // A new instance of the object at (x, y), xprevious and yprevious there too.
    CInstance* Place(int objectIndex, float x, float y);
    // A new path of straight segments through the points (speed 100 each), open.
    int AddPath(std::initializer_list<std::pair<float, float>> points, bool closed = false);
    CPath* Path(int index);

    InstanceWorld& World() { return world_; }
    CRoom& Room() { return world_.Room(); }

private:
    CollisionSettings savedSettings_;
    InstanceWorld world_;
};

} // namespace tarn::test
