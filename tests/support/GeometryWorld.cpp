/*
 * Builds sprites, objects, instances and paths through the runner's own global tables and takes
 * them down again. The constructor swaps in the test's collision settings, the helpers fill the
 * tables, and the destructor empties them in turn. Because the tables belong to the process, one
 * fixture has to end before the next begins.
 */
#include "support/GeometryWorld.h"

#include "Files/Collision/Collision_Pass.h"
#include "Files/Collision/Collision_Precise.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Motion/Motion_Grid.h"
#include "Files/Motion/Motion_Planner.h"
#include "Files/Path/Path_Main.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Support/Support_Data_Structures.h"

namespace tarn::test {

GeometryWorld::GeometryWorld(bool spatialIndex, bool keepNearestRounding)
    : savedSettings_(Collision_Settings()) {
    Collision_Settings() = CollisionSettings{spatialIndex, keepNearestRounding};
}

GeometryWorld::~GeometryWorld() {
    // Taking the head until there is none relies on Delete unlinking the instance from its list.
    // Instances go while the sprite, path and index state still exists.
    for (InstanceList* list : {&world_.Room().active, &world_.Room().deactivated})
        while (CInstance* instance = list->Head())
            world_.Delete(instance);
    SpatialIndex_Free();
    Collision_FreePassState();
    Collision_Services() = CollisionServices{};
    MotionGrid_FreeAll();
    DS_FreeAll();
    Motion_PotentialSettings(30, 10, 3, true);
    Sprite_Reset();
    Path_Reset();
    Collision_Settings() = savedSettings_;
}

void SetSpriteShape(CSprite& sprite, const SpriteShape& shape) {
    sprite.bboxLeft = shape.left;
    sprite.bboxTop = shape.top;
    sprite.bboxRight = shape.right;
    sprite.bboxBottom = shape.bottom;
    // The right and bottom edges are inclusive and the left edge plays no part: a box from 4 to 15
    // still gives a width of 16.
    sprite.width = shape.right + 1;
    sprite.height = shape.bottom + 1;
    sprite.xOrigin = shape.xOrigin;
    sprite.yOrigin = shape.yOrigin;
    sprite.frameCount = shape.frames;
    sprite.preciseCollision = shape.precise;
}

int GeometryWorld::AddSprite(const SpriteShape& shape) {
    const int index = Sprite_New();
    SetSpriteShape(*Sprite_Get(index), shape);
    return index;
}

CObject& GeometryWorld::AddObject(int index, int sprite, bool solid, int parent) {
    CObject& object = world_.AddObject(index, "object", parent);
    object.spriteIndex = sprite;
    if (solid) object.flags |= CObject::kFlagSolid;
    return object;
}

CInstance* GeometryWorld::Place(int objectIndex, float x, float y) {
    CInstance* instance = world_.Spawn(objectIndex);
    instance->SetPosition(x, y);
    // Without these the instance would seem to have moved here from wherever Spawn put it.
    instance->xPrevious = instance->xStart = x;
    instance->yPrevious = instance->yStart = y;
    return instance;
}

int GeometryWorld::AddPath(std::initializer_list<std::pair<float, float>> points, bool closed) {
    const int index = Path_Add();
    CPath* path = Path_Get(index);
    path->SetKind(CPath::kStraight);
    path->SetClosed(closed);
    for (const auto& [x, y] : points)
        path->AddPoint(x, y, 100);
    return index;
}

CPath* GeometryWorld::Path(int index) {
    return Path_Get(index);
}

} // namespace tarn::test
