// Image files of every kind the runner reads, told apart by their first bytes: PNG, JPEG (FF D8 FF),
// GIF ("GIF8") and BMP ("BM"). This is the one decoding path of the program: the device layer's
// image loader is given these decoders at start.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ImageKind { None, PNG, JPEG, GIF, BMP };
ImageKind Image_Kind(const void* data, size_t size);
// 32-bit pixels (rows top first, bytes blue, green, red, alpha) from the memory manager that the
// caller frees, halved `halvings` times; null when the file cannot be decoded.
uint32_t* Image_Decode(const void* data, size_t size, int& width, int& height, int halvings = 0);
// The image files that sprites and backgrounds load at run time: JPEG, GIF or PNG by their first
// bytes (not BMP); as Image_Decode.
uint32_t* Image_DecodeAsset(const void* data, size_t size, int& width, int& height);
// The image's size from its header.
bool Image_GetSize(const void* data, size_t size, int& width, int& height);
// Hands the decoders to the device layer's image loader.
void Image_RegisterWithLoader();
