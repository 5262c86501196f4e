#include "Files/Sprite/Sprite_Frame.h"

SpriteFrameServices& Sprite_FrameServices() {
    static SpriteFrameServices services;
    return services;
}

bool Sprite_GetFrame(int sprite, int subimage, SpriteFrame& out) {
    const SpriteFrameServices& services = Sprite_FrameServices();
    return services.frame && services.frame(sprite, subimage, out);
}
