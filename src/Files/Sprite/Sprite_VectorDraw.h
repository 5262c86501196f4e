// What the frame draw and the shape builtins share: a shape item drawn as batched triangles with
// its colour transform and optional smoothing fringe, the saved render states of a draw, and the
// stencil steps of clipping layers.
#pragma once

#include <cstdint>

#include "Files/Graphics_API/Graphics_Matrix.h"
#include "Files/Sprite/Sprite_Vector.h"

class CSprite;
struct TextureObject;
struct VectorItem;

// Channels blue, green, red, alpha.
struct VectorChannels {
    int32_t c[4];
};

struct VectorShapeDraw {
    Matrix4 matrix;  // item twentieths to room pixels
    Matrix4 texture; // gradient square to texture coordinates
    float fringe = 1; // fringe offsets are multiplied by this
    bool antiAlias = false;
    // Solid fills sample one known texel while a shader is active.
    TextureObject* solidTexture = nullptr;
    float solidU = 0, solidV = 0;
    VectorChannels fillTint{}, fringeTint{};
    const int32_t* multiply = nullptr;
    const int32_t* add = nullptr;
    const int32_t* fringeAdd = nullptr;
};

inline Matrix4 Vector_Times(const Matrix4& a, const Matrix4& b) {
    Matrix4 out;
    Matrix_Multiply(out, a, b);
    return out;
}
// A point through a row-vector matrix's 2D part.
inline VectorPoint Vector_Apply(const Matrix4& m, VectorPoint p) {
    return {m.m[0][0] * p.x + m.m[1][0] * p.y + m.m[3][0], m.m[0][1] * p.x + m.m[1][1] * p.y + m.m[3][1]};
}

// The vertices written.
int Vector_DrawShape(const CSprite& sprite, const VectorItem& item, const VectorShapeDraw& draw);

// The fill and fringe tints of a colour and alpha.
void Vector_Tints(uint32_t colour, float alpha, VectorShapeDraw& draw);
// Scale 1/32768 then translation (0.5, 0.5).
Matrix4 Vector_TextureMatrix();
// Scale, rotation by degrees, translation, for row vectors.
Matrix4 Vector_Placement(float xScale, float yScale, float angle, float x, float y);
// The factor that keeps a fringe offset of one unit about one screen pixel wide under the matrix.
float Vector_FringeFactor(const Matrix4& matrix);
// The solid-texture settings (a texel of the sprite's first frame entry while a shader is active).
void Vector_SolidTexture(const CSprite& sprite, VectorShapeDraw& draw);

// The stage-0 addressing and the six render states a vector draw changes.
struct VectorSavedStates {
    int addressU, addressV;
    int stencilRef, stencilEnable, stencilFunc, stencilPass, colourWrite, zWrite;
};
VectorSavedStates Vector_SaveStates();
void Vector_RestoreStates(const VectorSavedStates& saved);
void Vector_RestoreAddressing(const VectorSavedStates& saved);
// Drawing into the stencil only: function always, pass increment or decrement, no colour or depth.
void Vector_StencilWrite(bool increment);
// Drawing where the stencil equals the level, with colour and depth writes as saved.
void Vector_StencilTest(int level, const VectorSavedStates& saved);
void Vector_StencilOff();

// Is a game shader in use: none until shaders are built.
struct VectorShaderHooks {
    bool (*active)() = nullptr;
};
VectorShaderHooks& Vector_ShaderHooks();
