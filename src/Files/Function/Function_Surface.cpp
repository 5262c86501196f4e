// The surface builtins: creation and release, targets, draws, saves, pixel reads and copies.
#include <cstdio>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_WritePNG.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Surface/Surface_Main.h"

using namespace builtin_args;

namespace {
// Blend colour for the draws that take none from the script; white leaves the surface's own
// colours as they are.
constexpr uint32_t kWhite = 0xFFFFFF;

// Scripts give angles in degrees, the surface draws take radians: 180 becomes about 3.1416.
float Radians(float degrees) {
    return static_cast<float>(degrees * kMatrixDegToRad);
}

// Every builtin that takes surfaces checks each first.
bool Exists(int id) {
    // Reports and answers false, so callers simply skip their work. Ids are checked at each use
    // because a script can keep the number of a surface that has since been freed.
    if (Surface_Exists(id)) return true;
    ShowRuntimeError("Trying to use non-existing surface.", false);
    return false;
}

// Formats a label for graphics debugging tools. A format may use fewer than three numbers, since
// printf ignores surplus arguments, and a label longer than 127 characters is cut, not overrun.
void Tag(const char* format, int a, int b = 0, int c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    Graphics_DebugTag(text);
}

// Run before either creator is called. One zero side is enough to refuse: 64 by 0 raises the error
// just as 0 by 0 does.
bool SizeGiven(int width, int height) {
    if (width != 0 && height != 0) return true;
    RaiseError("Can't create a surface with either a width or height of 0");
    return false;
}

// Shared end of both creators. A negative id means that creation failed; it gets no label but is
// still handed to the script, which can test for it.
void Created(ScriptValue& result, int width, int height, int id) {
    if (id >= 0) Tag("Create %ix%i surface (id %i)", width, height, id);
    result = MakeReal(id);
}

GRAPHICS_BUILTIN(F_SurfaceCreate) {
    const int width = I(args, 0), height = I(args, 1);
    // The surface is created while the arguments of Created are worked out, so nothing is made
    // when SizeGiven refuses.
    if (SizeGiven(width, height)) Created(result, width, height, Surface_Create(width, height, -1));
}

GRAPHICS_BUILTIN(F_SurfaceCreateSpecial) {
    const int width = I(args, 0), height = I(args, 1);
    // Like surface_create, with the third script argument passed on as an extra value for
    // Surface_CreateSpecial.
    if (SizeGiven(width, height))
        Created(result, width, height, Surface_CreateSpecial(width, height, -1, I(args, 2)));
}

// Kept as a known name that reports and answers -1, the same sign of failure a script sees from a
// negative id.
GRAPHICS_BUILTIN(F_SurfaceCreateExt) {
    ShowRuntimeError("surface_create_ext() not supported", false);
    result = MakeReal(-1);
}

GRAPHICS_BUILTIN(F_SurfaceResize) {
    const int id = I(args, 0), width = I(args, 1), height = I(args, 2);
    // Sides from 1 to kSurfaceMaxSide inclusive are accepted. The test comes before the
    // application surface is singled out, so its pending size obeys the same limits.
    if (width < 1 || width > kSurfaceMaxSide || height < 1 || height > kSurfaceMaxSide) {
        ShowRuntimeError("Invalid surface dimensions", false);
        return;
    }
    // The application surface is not resized here: the wanted size and a flag are stored for
    // later. The 1 means that the request was taken, and a width read straight afterwards need not
    // show the new size. A second request before then overwrites the first.
    if (id == Surface_Application().id) {
        ApplicationSurfaceRecord& a = Surface_Application();
        a.pendingWidth = width, a.pendingHeight = height, a.resizePending = true;
        result = MakeReal(1);
        return;
    }
    if (!Surface_Exists(id)) {
        ShowRuntimeError("Surface does not exist", false);
        return;
    }
    // When the resize fails there is no label and `result` is not written, so 1 is answered only
    // after success.
    if (!Surface_Resize(id, width, height)) return;
    Tag("Resize surface to %ix%i (id %i)", width, height, id);
    result = MakeReal(1);
}

GRAPHICS_BUILTIN(F_SurfaceExists) {
    result = MakeReal(Surface_Exists(I(args, 0)));
}

GRAPHICS_BUILTIN(F_SurfaceFree) {
    const int id = I(args, 0);
    // The label is set before the release, and without checking that the id exists.
    Tag("Free surface (id %i)", id);
    Surface_Free(id, false);
}

GRAPHICS_BUILTIN(F_SurfaceGetWidth) {
    result = MakeReal(Surface_GetWidth(I(args, 0)));
}

GRAPHICS_BUILTIN(F_SurfaceGetHeight) {
    result = MakeReal(Surface_GetHeight(I(args, 0)));
}

GRAPHICS_BUILTIN(F_SurfaceGetTexture) {
    // The texture is a number dressed as a pointer, which gives scripts a value of pointer kind.
    // Going through intptr_t widens the int to pointer size first. It must be turned back into an
    // id and never dereferenced.
    result = MakeKind(VALUE_PTR);
    result.ptr = reinterpret_cast<void*>(static_cast<intptr_t>(Surface_GetTexture(I(args, 0))));
}

// Passes 0 as the first value of Surface_PushTarget; the _ext form takes that value from the
// script, ahead of the surface id. The result is what the push answers.
GRAPHICS_BUILTIN(F_SurfaceSetTarget) {
    result = MakeReal(Surface_PushTarget(0, I(args, 0)));
}

GRAPHICS_BUILTIN(F_SurfaceSetTargetExt) {
    result = MakeReal(Surface_PushTarget(I(args, 0), I(args, 1)));
}

GRAPHICS_BUILTIN(F_SurfaceResetTarget) {
    result = MakeReal(Surface_ResetTarget());
}

GRAPHICS_BUILTIN(F_SurfaceDepthDisable) {
    // The state stores whether depth is on, while the builtin speaks of disabling it, so the value
    // is flipped on the way in and again on the way out. An argument of true stores depth = false
    // and passes true to the texture layer.
    Surface_State().depth = !GetArgBool(args, 0);
    GR_Texture_SetSurfaceDepthDisable(!Surface_State().depth);
}

GRAPHICS_BUILTIN(F_SurfaceGetDepthDisable) {
    result = MakeReal(!Surface_State().depth);
}

// The pattern of the draws below: check the id, then hand the arguments over in order. A missing
// surface is reported and nothing is drawn.
GRAPHICS_BUILTIN(F_DrawSurface) {
    if (Exists(I(args, 0))) Surface_Draw(I(args, 0), F(args, 1), F(args, 2));
}

GRAPHICS_BUILTIN(F_DrawSurfaceExt) {
    // Position, x and y scale, angle, colour and alpha all come from the script here; the current
    // draw alpha is not mixed in.
    if (Exists(I(args, 0)))
        Surface_DrawExt(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), Radians(F(args, 5)),
                        C(args, 6), F(args, 7));
}

GRAPHICS_BUILTIN(F_DrawSurfacePart) {
    // Arguments 1 to 4 are the part of the surface, 5 and 6 the place to draw it. Scale is fixed
    // at 1, colour at white, and alpha follows the current draw setting.
    if (Exists(I(args, 0)))
        Surface_DrawPart(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                         1, 1, kWhite, Draw_GetAlpha());
}

GRAPHICS_BUILTIN(F_DrawSurfacePartExt) {
    if (Exists(I(args, 0)))
        Surface_DrawPart(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), F(args, 6),
                         F(args, 7), F(args, 8), C(args, 9), F(args, 10));
}

GRAPHICS_BUILTIN(F_DrawSurfaceGeneral) {
    // Arguments 10 to 13 are four separate corner colours, with one alpha for the whole; the angle
    // is argument 9.
    if (Exists(I(args, 0)))
        Surface_DrawGeneral(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                            F(args, 6), F(args, 7), F(args, 8), Radians(F(args, 9)), C(args, 10), C(args, 11),
                            C(args, 12), C(args, 13), F(args, 14));
}

GRAPHICS_BUILTIN(F_DrawSurfaceStretched) {
    // Arguments 3 and 4 are the target width and height in place of scales, so the size of the
    // surface does not change the size drawn.
    if (Exists(I(args, 0)))
        Surface_DrawStretched(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), kWhite,
                              Draw_GetAlpha());
}

GRAPHICS_BUILTIN(F_DrawSurfaceStretchedExt) {
    if (Exists(I(args, 0)))
        Surface_DrawStretched(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5),
                              F(args, 6));
}

GRAPHICS_BUILTIN(F_DrawSurfaceTiled) {
    // Tiles at scale 1; the _ext form below takes both scales, colour and alpha from the script.
    if (Exists(I(args, 0)))
        Surface_DrawTiled(I(args, 0), F(args, 1), F(args, 2), 1, 1, kWhite, Draw_GetAlpha());
}

GRAPHICS_BUILTIN(F_DrawSurfaceTiledExt) {
    if (Exists(I(args, 0)))
        Surface_DrawTiled(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), F(args, 6));
}

// The rectangle as a PNG file, alpha kept.
void Save(int id, const char* name, int x, int y, int width, int height) {
    // The MemPtr owns the pixels and releases them on return. When they cannot be read it is empty
    // and no file is written.
    const MemPtr<uint32_t> pixels = Surface_ReadPixels(id, x, y, width, height);
    if (pixels) write_png_device_pixels(name, pixels.get(), width, height, false);
}

GRAPHICS_BUILTIN(F_SurfaceSave) {
    const int id = I(args, 0);
    // The whole surface is the part that starts at 0, 0. Its size is asked for only after Exists
    // has passed.
    if (Exists(id)) Save(id, GetArgString(args, 1), 0, 0, Surface_GetWidth(id), Surface_GetHeight(id));
}

GRAPHICS_BUILTIN(F_SurfaceSavePart) {
    const int id = I(args, 0);
    if (Exists(id)) Save(id, GetArgString(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5));
}

// A device pixel (A, R, G, B from high to low) as A << 24 | B << 16 | G << 8 | R.
uint32_t PixelAt(int id, int x, int y) {
    // Reads a 1 by 1 rectangle per call, so a loop over many pixels pays for one read each time.
    const MemPtr<uint32_t> pixel = Surface_ReadPixels(id, x, y, 1, 1);
    // A pixel that cannot be read gives 0, the same value as fully transparent black.
    if (!pixel) return 0;
    const uint32_t p = *pixel;
    // Alpha and green stay in place while red and blue trade places: 0xFF102030 keeps 0xFF002000,
    // moves 0x30 up and 0x10 down, and gives 0xFF302010.
    return (p & 0xFF00FF00u) | (p & 0xFF) << 16 | (p >> 16 & 0xFF);
}

GRAPHICS_BUILTIN(F_SurfaceGetPixelExt) {
    result = MakeReal(0);
    // With alpha in the top byte, values from 0x80000000 up are normal, hence the unsigned
    // conversion; they must not turn negative.
    if (Exists(I(args, 0))) result = MakeReal(UnsignedReal(PixelAt(I(args, 0), I(args, 1), I(args, 2))));
}

GRAPHICS_BUILTIN(F_SurfaceGetPixel) {
    result = MakeReal(0);
    // Drops alpha, so 0xFF302010 is answered as 0x302010. The 0 set beforehand is the answer for a
    // missing surface.
    if (Exists(I(args, 0))) result = MakeReal(PixelAt(I(args, 0), I(args, 1), I(args, 2)) & 0xFFFFFF);
}

GRAPHICS_BUILTIN(F_SurfaceCopy) {
    const int destination = I(args, 0), source = I(args, 3);
    // The destination is tested first, so if both are missing just that one is reported. The
    // source rectangle is the whole source surface.
    if (Exists(destination) && Exists(source))
        Surface_Copy(destination, I(args, 1), I(args, 2), source, 0, 0, Surface_GetWidth(source),
                     Surface_GetHeight(source));
}

GRAPHICS_BUILTIN(F_SurfaceCopyPart) {
    const int destination = I(args, 0), source = I(args, 3);
    // Arguments 4 to 7 are the source rectangle: x, y, width, height.
    if (Exists(destination) && Exists(source))
        Surface_Copy(destination, I(args, 1), I(args, 2), source, I(args, 4), I(args, 5), I(args, 6),
                     I(args, 7));
}

// The count in a row must cover the highest argument its function reads; draw_surface_general
// reads up to index 14 and so has 15.
constexpr BuiltinRow kSurfaces[] = {
    {"surface_create", F_SurfaceCreate, 2, true},
    {"surface_create_special", F_SurfaceCreateSpecial, 3, true},
    {"surface_create_ext", F_SurfaceCreateExt, 3, true},
    {"surface_resize", F_SurfaceResize, 3, true},
    {"surface_exists", F_SurfaceExists, 1, true},
    {"surface_free", F_SurfaceFree, 1, true},
    {"surface_get_width", F_SurfaceGetWidth, 1, true},
    {"surface_get_height", F_SurfaceGetHeight, 1, true},
    {"surface_get_texture", F_SurfaceGetTexture, 1, true},
    {"surface_set_target", F_SurfaceSetTarget, 1, true},
    {"surface_set_target_ext", F_SurfaceSetTargetExt, 2, true},
    {"surface_reset_target", F_SurfaceResetTarget, 0, true},
    {"surface_depth_disable", F_SurfaceDepthDisable, 1, true},
    {"surface_get_depth_disable", F_SurfaceGetDepthDisable, 0, true},
    {"draw_surface", F_DrawSurface, 3, true},
    {"draw_surface_ext", F_DrawSurfaceExt, 8, true},
    {"draw_surface_part", F_DrawSurfacePart, 7, true},
    {"draw_surface_part_ext", F_DrawSurfacePartExt, 11, true},
    {"draw_surface_general", F_DrawSurfaceGeneral, 15, true},
    {"draw_surface_stretched", F_DrawSurfaceStretched, 5, true},
    {"draw_surface_stretched_ext", F_DrawSurfaceStretchedExt, 7, true},
    {"draw_surface_tiled", F_DrawSurfaceTiled, 3, true},
    {"draw_surface_tiled_ext", F_DrawSurfaceTiledExt, 7, true},
    {"surface_save", F_SurfaceSave, 2, true},
    {"surface_save_part", F_SurfaceSavePart, 6, true},
    {"surface_getpixel_ext", F_SurfaceGetPixelExt, 3, true},
    {"surface_getpixel", F_SurfaceGetPixel, 3, true},
    {"surface_copy", F_SurfaceCopy, 4, true},
    {"surface_copy_part", F_SurfaceCopyPart, 8, true},
};
} // namespace

// The functions above are local to this file and are reached through the table, so they cannot be
// called by scripts until this has run.
void Graphics_AddSurfaceFunctions() {
    Function_AddRows(kSurfaces);
}
