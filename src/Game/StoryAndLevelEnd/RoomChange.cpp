#include "Game/StoryAndLevelEnd/RoomChange.h"

namespace game {

bool RoomChangePending() {
    // An overlay has made its room change once it lightens (fadeState -1).
    for (Inst overlay : With(obj::oTransicao))
        if (overlay[fadeState] != -1) return true;
    return false;
}

bool ChangeRoom(const Value& room) {
    return ChangeRoomByOverlay(room) != noone;
}

Value ChangeRoomByOverlay(const Value& room) {
    if (RoomChangePending()) return Value(noone);
    global[targetRoom] = room;
    const Value overlay = fn::instance_create(0, 0, obj::oTransicao);
    Of(overlay)[targetRoom] = room;
    return overlay;
}

} // namespace game
