/*
 * Tests for an event handler and draws an instance's sprite through the runtime; a null instance
 * or object has no handler.
 */
#include "Game/Face/InstanceDraw.h"

#include "Files/Graphics/Graphics_RoomDraw.h"
#include "Files/Object/Object_Class.h"

namespace game {

bool HasEvent(Inst instance, int type, int subtype) {
    const CInstance* raw = instance.Raw();
    return raw && raw->object && raw->object->HasEvent(type, subtype);
}

void DrawDefault(Inst instance) {
    if (instance) Room_DrawInstanceSprite(instance.Raw());
}

} // namespace game
