// Writes the small game that the embedded-data test program carries inside itself.
#include <cstdio>

#include "Builder/GameDataBuilder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // The single path and the single texture page are what the embedded tests look for, as
    // pCarried at index 0 and a texture count of 1.
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "Embedded", .roomOrder = {0}})
            .Paths({PathDef{.name = "pCarried", .points = {{0, 0, 100}, {8, 0, 100}}}})
            .TexturePageEntries({TexturePageEntryDef{.page = 0}})
            .TexturePages({TexturePageDef{.image = TinyPng()}})
            .Build();
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    // fclose stands first so that the file is closed even after a short write, and its own
    // failure, such as a failed flush, also gives exit code 1.
    return std::fclose(file) == 0 && written ? 0 : 1;
}
