#include "Files/Sprite/Sprite_Frame.h"

#include "Files/Graphics/Graphics_TexturePage.h"
#include "Files/Sprite/Sprite_Main.h"

SpriteFrameServices& Sprite_FrameServices() {
    static SpriteFrameServices services;
    return services;
}

// A page frame's texture is its page's; a frame made at run time has a texture of its own.
bool Sprite_GetFrame(int sprite, int subimage, SpriteFrame& out) {
    const SpriteFrameServices& services = Sprite_FrameServices();
    if (services.frame) return services.frame(sprite, subimage, out);
    const CSprite* record = Sprite_Exists(sprite) ? Sprite_Get(sprite) : nullptr;
    if (!record || record->frameCount <= 0) return false;
    TexturePageEntry* entry = record->FrameEntry(subimage);
    const TextureRef texture = GR_Texture_Resolve(record->GetTexture(subimage));
    if (!entry || !texture.object) return false;
    out = {entry, texture.object, static_cast<float>(record->xOrigin), static_cast<float>(record->yOrigin)};
    return true;
}
