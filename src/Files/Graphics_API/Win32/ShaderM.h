// Game shaders: the "SHDR" chunk's records, compiled at load from their GLSL pair, the shader that
// game code requests and the one the device draws with, and the uniforms of both the game and the
// runner. Main thread only.
//
// The dialect the game's shaders are written to:
// - A source whose "#version" is 330 or later compiles as written. An older one (no version line,
//   100, 110 or 120) gets a preamble that maps `attribute`, `varying`, `texture2D` (and
//   `texture2DProj`, `texture2DLod`, `textureCube`) and `gl_FragColor` to their 3.3 forms, and the
//   render states' alpha test runs after its fragment stage (330 sources do their own).
// - Vertex attributes, by name: cv_Position 0, cv_Colour 1, cv_TexCoord (= cv_TexCoord0) 2,
//   cv_Normal 3, cv_TexCoord1..cv_TexCoord7 4..10, cv_Colour1 11, cv_BlendWeight 12,
//   cv_BlendIndices 13, cv_Tangent 14, cv_Binormal 15. Point size, tessellation factor,
//   transformed position, fog, depth and sample usages reach no attribute.
// - The runner's uniforms: cv_Matrices[5] (view, projection, world, world x view, world x view x
//   projection), cv_BaseTexture (the sampler each batch's texture is bound to; unit 0, other
//   samplers 1, 2, ... in the uniform list's order), cv_Lights_Direction[8], cv_Lights_PosRange[8],
//   cv_Lights_Colour[8], cv_AmbientColour, cv_LightingEnabled.
// - Matrices arrive as the runner holds them: `m * v` in GLSL is the runner's `v x M`.
// - The device wraps the vertex stage: after its `main`, gl_Position gets what the fixed-function
//   pipeline applies (row 0 on top in render targets, Direct3D pixel centres, 0..1 depth).
// - Names beginning "cv_Device" are the device's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

class IDirect3DProgram9;

struct ShaderRecord {
    int index = 0;
    const char* name = nullptr;
    int type = 0;
    // GLSL ES, GLSL, HLSL and the fourth target, vertex then fragment; the GLSL pair is compiled.
    const char* sources[8] = {};
    const uint8_t* blobs[6] = {};
    uint32_t blobSizes[4] = {};
    std::string error; // empty while usable
    int failedStage = 0; // 0 vertex, 1 fragment (or link)
    std::vector<const char*> attributes;
    IDirect3DProgram9* program = nullptr;
    // The runner's uniforms (-1 when the shader lacks one); the base texture as its sampler unit.
    int baseTexture = -1, matrices = -1, lightsDirection = -1, lightsPosRange = -1, lightsColour = -1,
        ambientColour = -1, lightingEnabled = -1;

    ShaderRecord() = default;
    ~ShaderRecord(); // releases the program
    ShaderRecord(const ShaderRecord&) = delete;
    ShaderRecord& operator=(const ShaderRecord&) = delete;
    const char* VertexSource() const { return sources[2]; }
    const char* FragmentSource() const { return sources[3]; }
};

// Replaces the table with the chunk's shaders, compiled; a record that points outside the file
// refuses it (DataFileError naming "SHDR").
bool Shader_LoadAll(const GameChunk& chunk);
ShaderRecord* Shader_Get(int index);
bool Shader_Exists(int index);
int Shader_Count();
// The first shader of exactly that name, -1 for none.
int Shader_Find(const char* name);
bool Shader_Compile(ShaderRecord& record);
// Releases every program (before the device goes) and empties the table.
void Shader_FreeAll();

// The shader game code asked for, and the one drawn with.
void Shader_Request(ShaderRecord* record);
ShaderRecord* Shader_Requested();
ShaderRecord* Shader_Active();
bool Shader_Dirty();
void Shader_Prepare();
// Sets the record's program on the device; a record with an error raises the fatal shader report.
void Shader_Bind(ShaderRecord* record);
// The runner's matrices to the active shader's cv_Matrices (after every transform change).
void Shader_RefreshMatrices();

// Uniforms of a record: "_" + name first, then the name; -1 for none.
int Shader_FindUniform(const ShaderRecord& record, const char* name);
int Shader_FindSampler(const ShaderRecord& record, const char* name);
// On the active shader; each does nothing for an index outside its uniforms.
bool Shader_SetUniformF(int index, int count, const float values[4]);
bool Shader_SetUniformI(int index, int count, const int values[4]);
bool Shader_SetUniformB(int index, bool value);
bool Shader_SetUniformFArray(int index, int count, const float* values);
bool Shader_SetUniformIArray(int index, int count, const int* values);
bool Shader_SetUniformMatrixArray(int index, int matrices, const float* values);

// The shader builtins; their registration installs the lookup of asset names and the transform hook.
void Shader_InitFunctions();
