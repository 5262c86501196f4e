// The texture table: texture ids index records that hold a texture object and the image's size as
// its creator gave it. Free records are reused and ids never move.
#pragma once

#include <cstddef>
#include <cstdint>

struct TextureObject;

struct TextureRecord {
    TextureObject* object = nullptr;
    int width = 0, height = 0;
    float texelWidth = 1.0f, texelHeight = 1.0f; // 1 / the device texture's size
    bool valid = false;
};

// 32-bit pixels (width x height x 4 bytes) become a texture; other data (image files) are not read
// yet and give -1.
int GR_Texture_CreateFromPixels(int width, int height, const void* data, size_t size);
bool GR_Texture_Exists(int id);
TextureObject* GR_Texture_Get(int id);
TextureRecord* GR_Texture_Record(int id);
void GR_Texture_Free(int id);
// Forgets every record without touching the objects (device start).
void GR_Texture_FreeAll();
