// The shape builtins (points, lines, rectangles, round rectangles, triangles, circles, ellipses,
// arrows, buttons, health bars, paths, the circle precision) and the user-primitive builtins: thin
// readers over the shapes and the user primitive.
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_GraphicsBuiltins.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_Shapes.h"
#include "Files/Graphics/Graphics_UserPrimitive.h"
#include "Files/Path/Path_Class.h"
#include "Files/Path/Path_Main.h"

using namespace builtin_args;

namespace {
// The outline flag of draw_triangle and draw_roundrect_ext: set above 0, not above 0.5.
bool Positive(const ScriptValue* args, int n) {
    return GetArgFloat(args, n) > 0;
}
// Corner size, used for both directions, in the two round-rectangle builtins that take no corner
// arguments. The _ext forms read theirs from arguments 4 and 5, which moves the arguments after
// them up by two.
constexpr float kRoundCorner = 10;

GRAPHICS_BUILTIN(F_DrawPoint) {
    Draw_Point(F(args, 0), F(args, 1));
}
GRAPHICS_BUILTIN(F_DrawPointColour) {
    Draw_PointColour(F(args, 0), F(args, 1), C(args, 2));
}
GRAPHICS_BUILTIN(F_DrawLine) {
    Draw_Line(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
GRAPHICS_BUILTIN(F_DrawLineColour) {
    Draw_LineColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5));
}
GRAPHICS_BUILTIN(F_DrawLineWidth) {
    Draw_LineWidth(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
GRAPHICS_BUILTIN(F_DrawLineWidthColour) {
    Draw_LineWidthColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), C(args, 6));
}
GRAPHICS_BUILTIN(F_DrawRectangle) {
    Draw_Rectangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
GRAPHICS_BUILTIN(F_DrawRectangleColour) {
    // The four coordinates come first, then four colours, then the flag at index 8, which makes
    // the nine arguments of the table row.
    Draw_RectangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), C(args, 6),
                         C(args, 7), B(args, 8));
}
GRAPHICS_BUILTIN(F_DrawRoundRect) {
    Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), kRoundCorner, kRoundCorner, B(args, 4));
}
GRAPHICS_BUILTIN(F_DrawRoundRectExt) {
    // The flag goes through Positive here, while F_DrawRoundRectColourExt reads its own with B.
    // Making the two alike would change what scripts that pass a fraction such as 0.3 get to see.
    Draw_RoundRect(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Positive(args, 6));
}
GRAPHICS_BUILTIN(F_DrawRoundRectColour) {
    Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), kRoundCorner, kRoundCorner,
                         C(args, 4), C(args, 5), B(args, 6));
}
GRAPHICS_BUILTIN(F_DrawRoundRectColourExt) {
    Draw_RoundRectColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                         C(args, 7), B(args, 8));
}
GRAPHICS_BUILTIN(F_DrawTriangle) {
    // The same split as with the round rectangles: this form tests its flag with Positive, the
    // coloured triangle below with B.
    Draw_Triangle(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), Positive(args, 6));
}
GRAPHICS_BUILTIN(F_DrawTriangleColour) {
    Draw_TriangleColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), F(args, 5), C(args, 6),
                        C(args, 7), C(args, 8), B(args, 9));
}
GRAPHICS_BUILTIN(F_DrawCircle) {
    Draw_Circle(F(args, 0), F(args, 1), F(args, 2), B(args, 3));
}
GRAPHICS_BUILTIN(F_DrawCircleColour) {
    Draw_CircleColour(F(args, 0), F(args, 1), F(args, 2), C(args, 3), C(args, 4), B(args, 5));
}
GRAPHICS_BUILTIN(F_DrawEllipse) {
    Draw_Ellipse(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
GRAPHICS_BUILTIN(F_DrawEllipseColour) {
    Draw_EllipseColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), C(args, 5), B(args, 6));
}
GRAPHICS_BUILTIN(F_DrawArrow) {
    Draw_Arrow(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4));
}
GRAPHICS_BUILTIN(F_DrawButton) {
    Draw_Button(F(args, 0), F(args, 1), F(args, 2), F(args, 3), B(args, 4));
}
GRAPHICS_BUILTIN(F_DrawHealthbar) {
    // Both end colours are read up front because the script gives two while the drawer takes
    // three: the one in the middle is their halfway blend, made here with a factor of 0.5.
    const uint32_t minColour = C(args, 6), maxColour = C(args, 7);
    Draw_Healthbar(F(args, 0), F(args, 1), F(args, 2), F(args, 3), F(args, 4), C(args, 5), minColour,
                   Colour_Blend(minColour, maxColour, 0.5f), maxColour, GetArgInt32(args, 8), B(args, 9),
                   B(args, 10));
}
GRAPHICS_BUILTIN(F_DrawPath) {
    // The index is tested with Path_Exists before Path_Get is asked. An unknown index and a null
    // path both end up as a null pointer, so the one check below handles both.
    const CPath* path = Path_Exists(GetArgInt32(args, 0)) ? Path_Get(GetArgInt32(args, 0)) : nullptr;
    if (!path) {
        // Nothing is drawn after the error; the return keeps the null path from being dereferenced
        // below. The wording is what a game's author sees at run time.
        ShowRuntimeError("Trying to drawn non-existing path.", false);
        return;
    }
    // With the flag set, the path is drawn with an offset of 0, 0 and the script's x and y are
    // ignored. They still take up arguments 1 and 2, so the flag stays at index 3.
    if (B(args, 3))
        path->Draw(0, 0, true);
    else
        path->Draw(F(args, 1), F(args, 2), false);
}
GRAPHICS_BUILTIN(F_DrawSetCirclePrecision) {
    Draw_SetCirclePrecision(GetArgInt32(args, 0));
}

// The vertex builtins below carry no handle, so begin, vertices and end are tied together only by
// state kept behind the Draw_ calls. A script has to call them in that order.
GRAPHICS_BUILTIN(F_DrawPrimitiveBegin) {
    // The -1 fills the slot where draw_primitive_begin_texture passes its texture, so the plain
    // form starts a primitive without one.
    Draw_PrimitiveBegin(GetArgInt32(args, 0), -1);
}
GRAPHICS_BUILTIN(F_DrawPrimitiveBeginTexture) {
    // A texture may reach a script as a pointer or as a plain number, so the argument is read in a
    // way that takes either.
    Draw_PrimitiveBegin(GetArgInt32(args, 0), GetArgPtrOrNumber(args, 1));
}
GRAPHICS_BUILTIN(F_DrawPrimitiveEnd) {
    Draw_PrimitiveEnd();
}
GRAPHICS_BUILTIN(F_DrawVertex) {
    Draw_Vertex(F(args, 0), F(args, 1));
}
GRAPHICS_BUILTIN(F_DrawVertexColour) {
    Draw_VertexColour(F(args, 0), F(args, 1), C(args, 2), F(args, 3));
}
GRAPHICS_BUILTIN(F_DrawVertexTexture) {
    Draw_VertexTexture(F(args, 0), F(args, 1), F(args, 2), F(args, 3));
}
// The four vertex forms keep one order of arguments: position, texture coordinates, colour, alpha.
// Colour therefore sits at index 2 in draw_vertex_colour but at index 4 here.
GRAPHICS_BUILTIN(F_DrawVertexTextureColour) {
    Draw_VertexTextureColour(F(args, 0), F(args, 1), F(args, 2), F(args, 3), C(args, 4), F(args, 5));
}

// Each count is one more than the highest index its handler reads: draw_healthbar reads up to
// index 10 and is listed with 11. A handler that gains an argument needs its count raised in the
// same change, and a new row belongs where it does not disturb the ids after it.
constexpr BuiltinRow kShapeRows[] = {
    {"draw_point", F_DrawPoint, 2, false},
    {"draw_point_colour", F_DrawPointColour, 3, true},
    {"draw_line", F_DrawLine, 4, false},
    {"draw_line_colour", F_DrawLineColour, 6, true},
    {"draw_line_width", F_DrawLineWidth, 5, false},
    {"draw_line_width_colour", F_DrawLineWidthColour, 7, true},
    {"draw_rectangle", F_DrawRectangle, 5, false},
    {"draw_rectangle_colour", F_DrawRectangleColour, 9, true},
    {"draw_roundrect", F_DrawRoundRect, 5, false},
    {"draw_roundrect_ext", F_DrawRoundRectExt, 7, false},
    {"draw_roundrect_colour", F_DrawRoundRectColour, 7, true},
    {"draw_roundrect_colour_ext", F_DrawRoundRectColourExt, 9, true},
    {"draw_triangle", F_DrawTriangle, 7, false},
    {"draw_triangle_colour", F_DrawTriangleColour, 10, true},
    {"draw_circle", F_DrawCircle, 4, false},
    {"draw_circle_colour", F_DrawCircleColour, 6, true},
    {"draw_ellipse", F_DrawEllipse, 5, false},
    {"draw_ellipse_colour", F_DrawEllipseColour, 7, true},
    {"draw_arrow", F_DrawArrow, 5, false},
    {"draw_button", F_DrawButton, 5, false},
    {"draw_healthbar", F_DrawHealthbar, 11, false},
    {"draw_path", F_DrawPath, 4, false},
    {"draw_set_circle_precision", F_DrawSetCirclePrecision, 1, true},
};
// Kept apart from the shapes because the group registers primitives as a part of their own,
// straight after the shapes. Moving rows between the two tables would change function ids even
// though the names stay the same.
constexpr BuiltinRow kPrimitiveRows[] = {
    {"draw_primitive_begin", F_DrawPrimitiveBegin, 1, true},
    {"draw_primitive_begin_texture", F_DrawPrimitiveBeginTexture, 2, true},
    {"draw_primitive_end", F_DrawPrimitiveEnd, 0, true},
    {"draw_vertex", F_DrawVertex, 2, true},
    {"draw_vertex_colour", F_DrawVertexColour, 4, true},
    {"draw_vertex_texture", F_DrawVertexTexture, 4, true},
    {"draw_vertex_texture_colour", F_DrawVertexTextureColour, 6, true},
};
} // namespace

// Names are listed with "colour" only, so this table must go through the call that handles both
// spellings; the plain one would leave the other spelling unregistered.
void Graphics_AddShapeFunctions() {
    Function_AddRowsBothSpellings(kShapeRows);
}
void Graphics_AddPrimitiveFunctions() {
    Function_AddRowsBothSpellings(kPrimitiveRows);
}
