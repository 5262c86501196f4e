// The sprite and background draw builtins, and the vector-sprite shape builtins. Every draw reads an
// image (a sprite frame, or a background; in layer mode frame 0 of the sprite a background index
// names) and hands it to the drawer of its shape. Tiled draws cover the current room.
#include <cstdio>

#include "Files/Background/Background_Class.h"
#include "Files/Background/Background_Main.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_SpriteEntries.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

using namespace builtin_args;

namespace {
// kWhite leaves the top byte at zero and goes to drawers that take alpha as a parameter of its
// own. kOpaqueWhite also fills the top byte and is used by draw_sprite_pos alone.
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kOpaqueWhite = 0xFFFFFFFF;

// What a draw builtin draws, and where its own arguments start.
struct Image {
    // At most one of sprite and background is set. The drawers below test sprite first and
    // otherwise dereference background unchecked, so an empty image must never reach them.
    const CSprite* sprite = nullptr;
    // Stays 0 for a background, also in layer mode, where the background index names a sprite and
    // its first frame is drawn.
    int frame = 0;
    const CBackground* background = nullptr;
    // Index of the first argument after those that name the image: 2 for a sprite and its
    // subimage, 1 for a background. It lets one handler read both layouts; x of draw_sprite_ext is
    // argument 2 and x of draw_background_ext argument 1.
    int first = 0;
    // An empty image means the lookup failed and its source has already shown the error, so
    // handlers just return without reporting again.
    explicit operator bool() const { return sprite || background; }
};

// Shows the error itself and returns null, so a caller only has to skip its drawing.
const CSprite* ExistingSprite(int index) {
    const CSprite* sprite = Sprite_Get(index);
    if (!sprite) ShowRuntimeError("Trying to draw non-existing sprite.", false);
    return sprite;
}

// Sprite and subimage (below 0: the caller's image_index).
Image SpriteFrame(const ScriptValue* args, CInstance* self) {
    const CSprite* sprite = ExistingSprite(GetArgInt32(args, 0));
    if (!sprite) return {};
    // The fields are filled by position, so reordering the members of Image would break this line.
    // The 2 skips the sprite and subimage arguments.
    return {sprite, Draw_Subimage(GetArgInt32(args, 1), self), nullptr, 2};
}

// The forms that draw bitmap frames only refuse vector and skeleton sprites by name.
bool Refused(const CSprite& sprite, const char* name) {
    // True means the sprite was turned down and the error is already shown. Bitmap sprites pass
    // without a message.
    if (sprite.kind == CSprite::kKindBitmap) return false;
    // The longest text built here, draw_sprite_part_ext with a skeleton sprite, takes 62
    // characters and the terminator. A longer name would be cut off by snprintf, not written past
    // the end.
    char message[96];
    // Any kind that is neither bitmap nor vector is reported as a skeleton sprite, so a new kind
    // would need its own wording here.
    std::snprintf(message, sizeof message, "%s: not supported for %s", name,
                  sprite.kind == CSprite::kKindVector ? "vector sprites" : "skeleton based sprites");
    ShowRuntimeError(message, false);
    return true;
}
// The name is a template parameter so that BitmapFrame keeps the signature of ImageSource and can
// be handed to the handlers just like SpriteFrame.
template <const char* kName>
Image BitmapFrame(const ScriptValue* args, CInstance* self) {
    const Image image = SpriteFrame(args, self);
    // The test for an empty image has to come first, since Refused takes the sprite by reference.
    // A refused sprite turns into an empty image, which the handlers treat like a missing one.
    return image && Refused(*image.sprite, kName) ? Image{} : image;
}
// Named arrays because a string literal cannot be a template argument. The texts repeat the names
// in kSpriteRows and have to be kept in step with them, as they appear in the error message.
constexpr char kPart[] = "draw_sprite_part", kPartExt[] = "draw_sprite_part_ext",
               kGeneral[] = "draw_sprite_general", kPos[] = "draw_sprite_pos";

Image BackgroundImage(const ScriptValue* args, CInstance*) {
    const int index = GetArgInt32(args, 0);
    Image image;
    image.first = 1;
    // In layer mode the index is looked up among the sprites and the background stays null, so the
    // drawers take their sprite branch. Otherwise the index must pass Background_Exists before the
    // background is fetched.
    if (Runner_Game().header.layerMode)
        image.sprite = Sprite_Get(index);
    else
        image.background = Background_Exists(index) ? Background_Get(index) : nullptr;
    if (!image) ShowRuntimeError("Trying to draw non-existing background.", false);
    return image;
}

using ImageSource = Image (*)(const ScriptValue* args, CInstance* self);

void DrawPlain(const Image& image, float x, float y) {
    if (image.sprite)
        SpriteDrawSimple(*image.sprite, image.frame, x, y);
    else
        image.background->Draw(x, y);
}
void DrawExt(const Image& image, float x, float y, float xScale, float yScale, float angle, uint32_t colour,
             float alpha) {
    if (image.sprite)
        SpriteDraw(*image.sprite, image.frame, x, y, xScale, yScale, angle, colour, alpha);
    else
        image.background->DrawExt(x, y, xScale, yScale, angle, colour, alpha);
}
// Reads six arguments from image.first on, the source rectangle and the position. Scale, colour
// and alpha come from the caller, because only the _ext form has arguments for them.
void DrawPart(const Image& image, const ScriptValue* args, float xScale, float yScale, uint32_t colour,
              float alpha) {
    const int k = image.first;
    if (image.sprite)
        image.sprite->DrawPart(image.frame, F(args, k), F(args, k + 1), F(args, k + 2), F(args, k + 3),
                               F(args, k + 4), F(args, k + 5), xScale, yScale, colour, alpha);
    else
        image.background->DrawPart(F(args, k), F(args, k + 1), F(args, k + 2), F(args, k + 3), F(args, k + 4),
                                   F(args, k + 5), xScale, yScale, colour, alpha);
}
// Takes position and size from the four arguments at image.first; colour and alpha are the
// caller's, as in DrawPart.
void DrawStretched(const Image& image, const ScriptValue* args, uint32_t colour, float alpha) {
    const int k = image.first;
    if (image.sprite)
        image.sprite->DrawStretched(image.frame, F(args, k), F(args, k + 1), F(args, k + 2), F(args, k + 3),
                                    colour, alpha);
    else
        image.background->DrawStretched(F(args, k), F(args, k + 1), F(args, k + 2), F(args, k + 3), colour,
                                        alpha);
}
void DrawTiled(const Image& image, float x, float y, float xScale, float yScale, uint32_t colour,
               float alpha) {
    // Without a current room the area to cover is 0 by 0, so the missing room is never
    // dereferenced.
    const CRoom* room = Run_CurrentRoom();
    const float width = room ? static_cast<float>(room->width) : 0;
    const float height = room ? static_cast<float>(room->height) : 0;
    if (image.sprite)
        image.sprite->DrawTiled(image.frame, x, y, xScale, yScale, true, true, 0, 0, width, height, colour,
                                alpha);
    else
        image.background->DrawTiled(x, y, xScale, yScale, true, true, 0, 0, width, height, colour, alpha);
}

GRAPHICS_BUILTIN(F_DrawSelf) {
    Draw_Self(self);
}

// The source is a compile-time parameter, so one handler body per shape serves sprites and
// backgrounds alike. Each handler asks the source for the image, stops if it is empty, and reads
// its remaining arguments relative to image.first.
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImage) {
    if (const Image image = kSource(args, self))
        DrawPlain(image, F(args, image.first), F(args, image.first + 1));
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImageExt) {
    const Image image = kSource(args, self);
    if (!image) return;
    // Seven arguments follow the image: 2 to 8 for a sprite, 1 to 7 for a background, which gives
    // the counts 9 and 8 in the tables.
    const int k = image.first;
    DrawExt(image, F(args, k), F(args, k + 1), F(args, k + 2), F(args, k + 3), F(args, k + 4), C(args, k + 5),
            F(args, k + 6));
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImagePart) {
    // The short forms have no colour or alpha arguments: they draw in plain white with the current
    // drawing alpha and ignore the current drawing colour.
    if (const Image image = kSource(args, self)) DrawPart(image, args, 1, 1, kWhite, Draw_GetAlpha());
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImagePartExt) {
    const Image image = kSource(args, self);
    if (!image) return;
    // Skips the six arguments DrawPart reads by itself. For a sprite this gives 2 + 6 = 8, so the
    // scales are arguments 8 and 9, the colour 10 and the alpha 11.
    const int k = image.first + 6;
    DrawPart(image, args, F(args, k), F(args, k + 1), C(args, k + 2), F(args, k + 3));
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImageGeneral) {
    const Image image = kSource(args, self);
    if (!image) return;
    float f[11];
    for (int i = 0; i < 11; ++i)
        f[i] = F(args, image.first + i);
    const int c = image.first + 11;
    const float alpha = F(args, c + 4);
    if (image.sprite)
        image.sprite->DrawGeneral(image.frame, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8],
                                  C(args, c), C(args, c + 1), C(args, c + 2), C(args, c + 3), alpha);
    else
        image.background->DrawGeneral(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], C(args, c),
                                      C(args, c + 1), C(args, c + 2), C(args, c + 3), alpha);
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImageStretched) {
    if (const Image image = kSource(args, self)) DrawStretched(image, args, kWhite, Draw_GetAlpha());
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImageStretchedExt) {
    // Colour and alpha come right after the four arguments DrawStretched reads, at 6 and 7 for a
    // sprite and at 5 and 6 for a background.
    if (const Image image = kSource(args, self))
        DrawStretched(image, args, C(args, image.first + 4), F(args, image.first + 5));
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImageTiled) {
    // Scale 1 in both directions; x and y shift the tiling, while the covered area still starts at
    // 0, 0.
    if (const Image image = kSource(args, self))
        DrawTiled(image, F(args, image.first), F(args, image.first + 1), 1, 1, kWhite, Draw_GetAlpha());
}
template <ImageSource kSource>
GRAPHICS_BUILTIN(F_DrawImageTiledExt) {
    const Image image = kSource(args, self);
    if (!image) return;
    const int k = image.first;
    DrawTiled(image, F(args, k), F(args, k + 1), F(args, k + 2), F(args, k + 3), C(args, k + 4),
              F(args, k + 5));
}

// The sprite as given (a subimage of -1 is its last frame), in opaque white.
GRAPHICS_BUILTIN(F_DrawSpritePos) {
    const CSprite* sprite = ExistingSprite(GetArgInt32(args, 0));
    // The null test guards the dereference in Refused. This builtin calls Refused directly because
    // it does not go through an Image.
    if (!sprite || Refused(*sprite, kPos)) return;
    // The subimage is passed on without Draw_Subimage, so a value below 0 does not select the
    // caller's image_index as it does in SpriteFrame. Arguments 2 to 9 are the four corners and
    // argument 10 is the alpha.
    sprite->DrawPos(GetArgInt32(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                    F(args, 7), F(args, 8), F(args, 9), kOpaqueWhite, F(args, 10));
}

// A vector sprite's shape items, through the sprite's own back ends.
GRAPHICS_BUILTIN(F_CollisionShape) {
    const CSprite* sprite = ExistingSprite(GetArgInt32(args, 0));
    // A missing sprite shows its error and answers false; the && keeps the remaining arguments
    // from being read and the null pointer from being used.
    result = MakeBool(sprite && sprite->CollisionShape(GetArgInt32(args, 1), F(args, 2), F(args, 3), F(args, 4),
                                                       F(args, 5), F(args, 6), F(args, 7), F(args, 8)));
}
GRAPHICS_BUILTIN(F_DrawShape) {
    if (const CSprite* sprite = ExistingSprite(GetArgInt32(args, 0)))
        sprite->DrawShape(GetArgInt32(args, 1), GetArgInt32(args, 2), GetArgInt32(args, 3), F(args, 4), F(args, 5),
                          F(args, 6), F(args, 7), F(args, 8), C(args, 9), C(args, 10), F(args, 11));
}
GRAPHICS_BUILTIN(F_DrawShapeString) {
    if (const CSprite* sprite = ExistingSprite(GetArgInt32(args, 0))) sprite->DrawShapeString(nullptr);
}

// The two part forms and the general form use BitmapFrame, each with its own name, and so refuse
// vector and skeleton sprites. The other F_DrawImage rows use SpriteFrame and leave the sprite's
// kind to the drawer. Row order fixes the function ids.
constexpr BuiltinRow kSpriteRows[] = {
    {"draw_self", F_DrawSelf, 0, false},
    {"draw_sprite", F_DrawImage<SpriteFrame>, 4, false},
    {"draw_sprite_ext", F_DrawImageExt<SpriteFrame>, 9, true},
    {"draw_sprite_pos", F_DrawSpritePos, 11, false},
    {"draw_sprite_part", F_DrawImagePart<BitmapFrame<kPart>>, 8, false},
    {"draw_sprite_part_ext", F_DrawImagePartExt<BitmapFrame<kPartExt>>, 12, true},
    {"draw_sprite_general", F_DrawImageGeneral<BitmapFrame<kGeneral>>, 16, true},
    {"draw_sprite_stretched", F_DrawImageStretched<SpriteFrame>, 6, false},
    {"draw_sprite_stretched_ext", F_DrawImageStretchedExt<SpriteFrame>, 8, true},
    {"draw_sprite_tiled", F_DrawImageTiled<SpriteFrame>, 4, false},
    {"draw_sprite_tiled_ext", F_DrawImageTiledExt<SpriteFrame>, 8, true},
    {"collision_shape", F_CollisionShape, 9, true},
    {"draw_shape", F_DrawShape, 12, true},
    {"draw_shape_string", F_DrawShapeString, 11, true},
};
// The same handlers as the sprite table with another source. Each count is one below that of its
// sprite counterpart, because a background has no subimage argument.
constexpr BuiltinRow kBackgroundRows[] = {
    {"draw_background", F_DrawImage<BackgroundImage>, 3, false},
    {"draw_background_ext", F_DrawImageExt<BackgroundImage>, 8, true},
    {"draw_background_part", F_DrawImagePart<BackgroundImage>, 7, false},
    {"draw_background_part_ext", F_DrawImagePartExt<BackgroundImage>, 11, true},
    {"draw_background_general", F_DrawImageGeneral<BackgroundImage>, 15, true},
    {"draw_background_stretched", F_DrawImageStretched<BackgroundImage>, 5, false},
    {"draw_background_stretched_ext", F_DrawImageStretchedExt<BackgroundImage>, 7, true},
    {"draw_background_tiled", F_DrawImageTiled<BackgroundImage>, 3, false},
    {"draw_background_tiled_ext", F_DrawImageTiledExt<BackgroundImage>, 7, true},
};
} // namespace

void Graphics_AddSpriteFunctions() {
    Function_AddRows(kSpriteRows);
}
// Registered straight after the sprites. No name in either table contains "colour", so both use
// the plain registration.
void Graphics_AddBackgroundFunctions() {
    Function_AddRows(kBackgroundRows);
}
