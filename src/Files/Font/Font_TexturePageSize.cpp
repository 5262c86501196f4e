/*
 * Holds one shared size, 1024 until the setter replaces it with a value taken as given.
 */
#include "Files/Font/Font_Main.h"

namespace {
int32_t& DynamicTextureSize() {
    static int32_t size = 1024;
    return size;
}
} // namespace

void F_FontSetDynamicTextureSize(int32_t size) {
    DynamicTextureSize() = size;
}

int32_t F_FontGetDynamicTextureSize() {
    return DynamicTextureSize();
}
