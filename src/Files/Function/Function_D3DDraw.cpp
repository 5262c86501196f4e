// The 3D drawing builtins: the legacy mode and state switches, primitives, shapes and projections,
// the lights (d3d_ names in legacy mode, draw_ names in layer mode) and the batch flushes.
#include <cmath>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_Light.h"
#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Graphics_API/Graphics_Primitive.h"
#include "Files/Graphics_API/Graphics_RenderState.h"
#include "Files/Graphics_API/Graphics_Transform.h"

using namespace builtin_args;

namespace {
// Switches the 3D mode on and answers a constant 1, so the result tells a script nothing about the
// mode before the call. F_D3DEnd does the same with false.
GRAPHICS_BUILTIN(F_D3DStart) {
    GR_D3D_Set3DMode(true);
    result = MakeReal(1);
}
GRAPHICS_BUILTIN(F_D3DEnd) {
    GR_D3D_Set3DMode(false);
    result = MakeReal(1);
}

// One body serves the builtins that hand a single bool to a setter. The setter is a template
// argument, so each use in kLegacy becomes its own function, and a further switch needs only a new
// row. The result is left untouched.
template <void (*set)(bool)>
GRAPHICS_BUILTIN(F_Switch) {
    set(B(args, 0));
}

GRAPHICS_BUILTIN(F_SetDepth) {
    GR_D3D_SetDepth(F(args, 0));
}

GRAPHICS_BUILTIN(F_SetFog) {
    GR_D3D_SetFog(B(args, 0), static_cast<int>(std::lround(GetArgReal(args, 1))), I(args, 2), I(args, 3));
}

// Two names in kLegacy lead to this body, so both change the same render state in the same way.
GRAPHICS_BUILTIN(F_EnableAlphaBlend) {
    GR_RenderStates().SetRenderState(12, I(args, 0));
}

GRAPHICS_BUILTIN(F_DrawFlush) {
    GraphicsFlush();
    result = MakeReal(0);
}

// The batch is flushed before the textures, because primitives still waiting in it may refer to
// them. With the order reversed, that geometry would be drawn after its textures had been flushed.
GRAPHICS_BUILTIN(F_DrawTextureFlush) {
    GraphicsFlush();
    GR_Texture_FlushAll();
    Graphics_DebugTag("Flushed all textures");
    result = MakeReal(0);
}

// Opens a primitive without a texture, which is passed on as -1. Scripts then send vertices one
// call at a time and close with F_PrimitiveEnd; the vertices carry no reference to the primitive,
// so the order of the calls is what ties them together.
GRAPHICS_BUILTIN(F_PrimitiveBegin) {
    GR_Prim_Begin(I(args, 0), -1);
}
// The texture is read with GetArgPtrOrNumber because it may arrive either as a pointer or as a
// plain number, so an ordinary integer read would not do.
GRAPHICS_BUILTIN(F_PrimitiveBeginTexture) {
    GR_Prim_Begin(I(args, 0), GetArgPtrOrNumber(args, 1));
}
GRAPHICS_BUILTIN(F_PrimitiveEnd) {
    GR_Prim_End();
}
GRAPHICS_BUILTIN(F_Vertex) {
    GR_Prim_Vertex(F(args, 0), F(args, 1), F(args, 2));
}
// The vertex builtins share one argument order: position, then normal, then texture coordinates,
// then colour and alpha, with the absent parts left out. Here the colour therefore follows the
// position directly, at index 3, with alpha at 4.
GRAPHICS_BUILTIN(F_VertexColour) {
    GR_Prim_VertexColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), F(args, 4));
}
GRAPHICS_BUILTIN(F_VertexTexture) {
    GR_Prim_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
GRAPHICS_BUILTIN(F_VertexTextureColour) {
    GR_Prim_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5),
                                F(args, 6));
}
GRAPHICS_BUILTIN(F_VertexNormal) {
    GR_Prim_VertexNormal(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5));
}
GRAPHICS_BUILTIN(F_VertexNormalColour) {
    GR_Prim_VertexNormalColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                               C(args, 6), F(args, 7));
}
GRAPHICS_BUILTIN(F_VertexNormalTexture) {
    GR_Prim_VertexNormalTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                F(args, 6), F(args, 7));
}
// The fullest vertex form: position at 0 to 2, normal at 3 to 5, texture coordinates at 6 and 7,
// colour at 8 and alpha at 9, which makes the 10 arguments given in its row.
GRAPHICS_BUILTIN(F_VertexNormalTextureColour) {
    GR_Prim_VertexNormalTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                                      F(args, 6), F(args, 7), C(args, 8), F(args, 9));
}

// Shapes: corners, texture, repeats, then the closed flag and the steps where the shape has them.
using Box = void (*)(float, float, float, float, float, float, int64_t, float, float);
// Adapts the shapes that have neither a closed flag nor steps. Six corner values, the texture and
// two repeats add up to the 9 arguments in the rows for block, wall and floor.
template <Box draw>
GRAPHICS_BUILTIN(F_Shape) {
    draw(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), GetArgPtrOrNumber(args, 6),
         F(args, 7), F(args, 8));
}
using Round = void (*)(float, float, float, float, float, float, int64_t, float, float, bool, int);
// The first nine arguments are laid out as in F_Shape; the closed flag at 9 and the steps at 10
// bring the count to 11.
template <Round draw>
GRAPHICS_BUILTIN(F_RoundShape) {
    draw(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), GetArgPtrOrNumber(args, 6),
         F(args, 7), F(args, 8), B(args, 9), I(args, 10));
}
// An ellipsoid has steps but no closed flag, so its steps sit at index 9 rather than 10. That
// signature does not match Round, which is why it has a function of its own.
GRAPHICS_BUILTIN(F_DrawEllipsoid) {
    GR_Prim_DrawEllipsoid(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5),
                          GetArgPtrOrNumber(args, 6), F(args, 7), F(args, 8), I(args, 9));
}

// V takes the index where a vector begins, so 0, 3 and 6 pick three vectors out of the nine
// arguments.
GRAPHICS_BUILTIN(F_SetProjection) {
    GR_3D_SetProjection(V(args, 0), V(args, 3), V(args, 6));
    // The view bounds follow from the projection, so they are invalidated once the new one is set.
    // Each projection builtin here ends this way; a new one that left it out would keep working
    // with the old bounds.
    GR_D3D_InvalidateViewBounds();
}
GRAPHICS_BUILTIN(F_SetProjectionExt) {
    GR_3D_SetProjectionExt(V(args, 0), V(args, 3), V(args, 6), F(args, 9), F(args, 10), F(args, 11),
                           F(args, 12));
    GR_D3D_InvalidateViewBounds();
}
// Covers the orthographic and perspective variants, which take the same five floats and differ
// only in the setter.
template <void (*set)(float, float, float, float, float)>
GRAPHICS_BUILTIN(F_SetProjectionArea) {
    set(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
    GR_D3D_InvalidateViewBounds();
}

// Light indices 0..7.
bool LightIndex(int index) {
    // Both ends are included: 0 and 7 pass, -1 and 8 are reported. Callers test the answer before
    // touching a light, so a bad index changes nothing.
    if (index >= 0 && index <= 7) return true;
    ShowRuntimeError("Light index out of range - must be between 0 and 7 (inclusive)", false);
    return false;
}

GRAPHICS_BUILTIN(F_LightDefineAmbient) {
    Light_SetAmbient(C(args, 0));
}
GRAPHICS_BUILTIN(F_LightDefineDirection) {
    if (LightIndex(I(args, 0)))
        Light_SetDirection(I(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4));
}
GRAPHICS_BUILTIN(F_LightDefinePoint) {
    if (LightIndex(I(args, 0)))
        Light_SetPoint(I(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5));
}
GRAPHICS_BUILTIN(F_LightEnable) {
    if (LightIndex(I(args, 0))) Light_SetEnabled(I(args, 0), B(args, 1));
}
GRAPHICS_BUILTIN(F_SetLighting) {
    Light_SetLighting(B(args, 0));
}

GRAPHICS_BUILTIN(F_LightGetAmbient) {
    result = MakeReal(UnsignedReal(Light_Table().ambient));
}
GRAPHICS_BUILTIN(F_GetLighting) {
    result = MakeReal(Light_Table().lighting);
}

// [enabled, kind, the direction (directional) or position (point), colour as ABGR bytes].
GRAPHICS_BUILTIN(F_LightGet) {
    if (argc != 1) {
        ShowRuntimeError("draw_light_get() - wrong number of arguments - should take light index", false);
        return;
    }
    const int index = I(args, 0);
    if (index < 0 || index > 7) {
        ShowRuntimeError("draw_light_get() - light index out of range", false);
        return;
    }
    // The index has been checked by now, so the reference stays within the eight lights. It is a
    // view of the shared table, not a copy.
    const LightRecord& r = Light_Table().lights[index];
    // Kind 0 reports its direction and any other kind its position. All four components are read
    // below, so both arrays need at least four floats.
    const float* vector = r.kind == 0 ? r.direction : r.position;
    // Packs channel 0 into the lowest byte and channel 3 into the highest, cutting fractions off.
    // Channels 1.0, 0.5, 0.0 and 1.0 become 255, 127, 0 and 255, which gives 0xFF007FFF.
    uint32_t colour = 0;
    for (int channel = 0; channel < 4; ++channel)
        colour |= (static_cast<uint32_t>(r.colour[channel] * 255.0f) & 0xFF) << (8 * channel);
    const double values[7] = {r.enabled, static_cast<double>(r.kind), vector[0], vector[1], vector[2],
                              vector[3], UnsignedReal(colour)};
    Array_FromReals(result, values, 7);
}

// Each row holds the script name, the function and the argument count. The color and colour
// spellings share one function. The table has internal linkage, so it does not clash with the
// kLegacy of the matrix builtins.
constexpr BuiltinRow kLegacy[] = {
    {"d3d_start", F_D3DStart, 0, true},
    {"d3d_end", F_D3DEnd, 0, true},
    {"d3d_set_perspective", F_Switch<GR_D3D_SetPerspective>, 1, true},
    {"d3d_set_hidden", F_Switch<GR_D3D_SetHidden>, 1, true},
    {"d3d_set_depth", F_SetDepth, 1, true},
    {"d3d_set_lighting", F_SetLighting, 1, true},
    {"d3d_set_shading", F_Switch<GR_D3D_SetShading>, 1, true},
    {"d3d_set_fog", F_SetFog, 4, true},
    {"d3d_set_culling", F_Switch<GR_D3D_SetCulling>, 1, true},
    {"d3d_set_zwriteenable", F_Switch<GR_D3D_SetZWriteEnable>, 1, true},
    {"draw_enable_alphablend", F_EnableAlphaBlend, 1, false},
    {"Tarn_EnableAlphaBlend", F_EnableAlphaBlend, 1, false},
    {"d3d_primitive_begin", F_PrimitiveBegin, 1, true},
    {"d3d_primitive_begin_texture", F_PrimitiveBeginTexture, 2, true},
    {"d3d_primitive_end", F_PrimitiveEnd, 0, true},
    {"d3d_vertex", F_Vertex, 3, true},
    {"d3d_vertex_color", F_VertexColour, 5, true},
    {"d3d_vertex_colour", F_VertexColour, 5, true},
    {"d3d_vertex_texture", F_VertexTexture, 5, true},
    {"d3d_vertex_texture_color", F_VertexTextureColour, 7, true},
    {"d3d_vertex_texture_colour", F_VertexTextureColour, 7, true},
    {"d3d_vertex_normal", F_VertexNormal, 6, true},
    {"d3d_vertex_normal_color", F_VertexNormalColour, 8, true},
    {"d3d_vertex_normal_colour", F_VertexNormalColour, 8, true},
    {"d3d_vertex_normal_texture", F_VertexNormalTexture, 8, true},
    {"d3d_vertex_normal_texture_color", F_VertexNormalTextureColour, 10, true},
    {"d3d_vertex_normal_texture_colour", F_VertexNormalTextureColour, 10, true},
    {"d3d_draw_block", F_Shape<GR_Prim_DrawBlock>, 9, true},
    {"d3d_draw_cylinder", F_RoundShape<GR_Prim_DrawCylinder>, 11, true},
    {"d3d_draw_cone", F_RoundShape<GR_Prim_DrawCone>, 11, true},
    {"d3d_draw_ellipsoid", F_DrawEllipsoid, 10, true},
    {"d3d_draw_wall", F_Shape<GR_Prim_DrawWall>, 9, true},
    {"d3d_draw_floor", F_Shape<GR_Prim_DrawFloor>, 9, true},
    {"d3d_set_projection", F_SetProjection, 9, true},
    {"d3d_set_projection_ext", F_SetProjectionExt, 13, true},
    {"d3d_set_projection_ortho", F_SetProjectionArea<GR_3D_SetProjectionOrtho>, 5, true},
    {"d3d_set_projection_perspective", F_SetProjectionArea<GR_3D_SetProjectionPerspective>, 5, true},
    {"d3d_light_define_ambient", F_LightDefineAmbient, 1, true},
    {"d3d_light_define_direction", F_LightDefineDirection, 5, true},
    {"d3d_light_define_point", F_LightDefinePoint, 6, true},
    {"d3d_light_enable", F_LightEnable, 2, true},
};

constexpr BuiltinRow kFlushes[] = {
    {"draw_flush", F_DrawFlush, 0, false},
    {"draw_texture_flush", F_DrawTextureFlush, 0, false},
};

constexpr BuiltinRow kLayerLights[] = {
    {"draw_light_define_ambient", F_LightDefineAmbient, 1, true},
    {"draw_light_define_direction", F_LightDefineDirection, 5, true},
    {"draw_light_define_point", F_LightDefinePoint, 6, true},
    {"draw_light_enable", F_LightEnable, 2, true},
    {"draw_set_lighting", F_SetLighting, 1, true},
    {"draw_light_get_ambient", F_LightGetAmbient, 0, true},
    {"draw_light_get", F_LightGet, 1, true},
    {"draw_get_lighting", F_GetLighting, 0, true},
};
} // namespace

void D3D_AddDrawFunctions(bool layerMode) {
    // The light functions are shared by both modes under different names, while the three getters
    // are registered in layer mode only. The flushes go in last in either mode.
    if (layerMode)
        Function_AddRows(kLayerLights);
    else
        Function_AddRows(kLegacy);
    Function_AddRows(kFlushes);
}
