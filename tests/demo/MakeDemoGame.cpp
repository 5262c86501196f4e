// Writes the small demonstration game that scripts/run plays until the game itself exists: one room
// at 30 frames per second in a 640 x 360 window.
#include <cstdio>

#include "Builder/GameDataBuilder.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::vector<uint8_t> data =
        GameDataBuilder()
            .Header({.name = "TarnDemo",
                     .windowWidth = 640,
                     .windowHeight = 360,
                     .displayName = std::string("Tarn demo"),
                     .roomOrder = {0}})
            .Options({.flags = 0x10 | 0x200, .windowColour = 0x402010})
            .Rooms(
                {RoomDef{.name = "rDemo", .caption = "Tarn demo", .width = 640, .height = 360, .speed = 30}})
            .Build();
    FILE* file = std::fopen(argv[1], "wb");
    if (!file) return 1;
    const bool written = std::fwrite(data.data(), 1, data.size(), file) == data.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
