// 3D models of the older 3D interface: recorded lists of primitive, vertex and shape commands, drawn
// by replaying them through the primitive builder once per texture and keeping what that produced,
// and saved as a small text ("100", the command count, one line per command). Ids name slots of one
// table; a destroyed model's slot is taken again first. Ids that name no model are ignored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Command kinds: 0 primitive begin, 1 primitive end, 2..9 the vertex forms (plain, colour, texture,
// texture and colour, normal, normal and colour, normal and texture, all three), 10 block, 11
// cylinder, 12 cone, 13 ellipsoid, 14 wall, 15 floor.
inline constexpr int kModelCommandKinds = 16;
union ModelValue {
    float f;
    int32_t i;
};
struct ModelCommand {
    int32_t kind = 0;
    ModelValue values[10] = {};
};
// The value slots of a kind that hold integers (colours, the closed flag, steps, the primitive kind).
bool Model3D_IsIntegerSlot(int kind, int slot);

int Model3D_Create();
void Model3D_Destroy(int id);
void Model3D_Clear(int id);
bool Model3D_Exists(int id);
int Model3D_CommandCount(int id);
// Appends a command; values past the kind's own are 0.
void Model3D_Add(int id, const ModelCommand& command);
void Model3D_Draw(int id, float x, float y, float z, int64_t texture);
// The commands of a model; null for no model.
const std::vector<ModelCommand>* Model3D_Commands(int id);
// Frees every model (shutdown).
void Model3D_FreeAll();

// The text of a model: file lines ("%d" then ten " %10.4f") or buffer lines ("%d %.4f ..."), each
// ending in "\n".
std::string Model3D_Text(int id, bool bufferForm);
// Replaces the commands by those of a text; a first line other than "100" leaves the model empty,
// and no more command lines are read than the text holds. False for no model, and for a damaged
// text (a kind or an integer slot beyond the 32-bit range), which leaves the model empty and says
// so on the error console.
bool Model3D_ReadText(int id, const char* text, size_t length);
// A mapped path: read whole (false for no model or no file) or written through a temporary file
// with its folders made (false, with an error-console line, when the write fails).
bool Model3D_Load(int id, const std::string& path);
bool Model3D_Save(int id, const std::string& path);
// The text from the buffer's start to its used size; written at its position, then sought to 0.
bool Model3D_LoadBuffer(int id, int buffer);
bool Model3D_SaveBuffer(int id, int buffer);
