#include "Files/Runner/Runner_Link.h"

// The data file that a build embeds (see cmake/TarnEmbed.cmake); absent in a runner without one.
extern "C" {
extern uint8_t tarn_embedded_game_data[] __attribute__((weak));
extern uint8_t tarn_embedded_game_end[] __attribute__((weak));
}

void Link_Init(GameLinkRecord& record) {
    record = GameLinkRecord{};
    uint8_t* const start = tarn_embedded_game_data;
    uint8_t* const end = tarn_embedded_game_end;
    if (start && end > start) {
        record.data = start;
        record.size = static_cast<uint64_t>(end - start);
    }
    if (Game_LinkInit) Game_LinkInit(record);
}
