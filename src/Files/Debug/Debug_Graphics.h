// What the debugger sees of the graphics: the render-state and surface sections of the state
// snapshot, the pixels of surfaces and textures, and the error text that the error dialog leaves.
#pragma once

#include <cstdint>

class IBuffer;

// u32 0 when not requested; else u32 38, the 35 render states, the drawing colour, the drawing
// alpha and the 3D flag.
void Debug_WriteRenderStates(IBuffer* buffer, bool requested);
// u32 0 when not requested; else s32 the number of textures and, when there is one, s32 the surface
// counter, u32 n and the n ids of the live surfaces.
void Debug_WriteSurfaceList(IBuffer* buffer, bool requested);
// One item of the surfaces command: a texture by id (texture set), else a surface's texture:
// s32 texture id, s32 surface id (-1 for a texture), u32 width, u32 height, u32 bytes, the pixels;
// s32 -1 when missing or unreadable, or when the pixels would not fit the reply.
void Debug_WriteSurfacePixels(IBuffer* buffer, int32_t id, bool texture);
// The error dialog's text for the debugger, kept until the next state snapshot takes it.
void Debug_SetErrorText(const char* text);
// The text as a string, then cleared ("" when none).
void Debug_WriteErrorText(IBuffer* buffer);
