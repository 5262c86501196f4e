// Damaged copies of a game that holds every chunk: each is either read or refused with a message,
// never a crash or a read outside the file (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "Files/Extension/Extension_Main.h"
#include "support/LoadedGame.h"
#include "support/SampleGames.h"

namespace {
void FixFormSize(std::vector<uint8_t>& file) {
    const auto size = static_cast<uint32_t>(file.size() - 8);
    std::memcpy(file.data() + 4, &size, 4);
}

// One damage: a byte flipped, a word overwritten with a telling value, or the file cut short.
std::vector<uint8_t> Damage(const std::vector<uint8_t>& good, std::mt19937& random) {
    std::vector<uint8_t> file = good;
    const auto at = [&](size_t room) { return 8 + random() % (file.size() - 8 - room); };
    switch (random() % 3) {
    case 0:
        file[at(1)] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
    case 1: {
        const uint32_t values[] = {0,
                                   1,
                                   3,
                                   0x7FFFFFFF,
                                   0xFFFFFFFF,
                                   0x80000000,
                                   static_cast<uint32_t>(good.size()),
                                   static_cast<uint32_t>(good.size() - 4),
                                   static_cast<uint32_t>(random() % good.size())};
        const uint32_t value = values[random() % std::size(values)];
        std::memcpy(file.data() + at(4), &value, 4);
        break;
    }
    default:
        file.resize(at(0));
        FixFormSize(file);
        break;
    }
    return file;
}
} // namespace

TEST(DamagedFile, IsReadOrRefusedWithAMessage) {
    std::mt19937 random(20240601);
    int refused = 0;
    for (const auto& [version, major] : {std::pair{16, 1}, std::pair{16, 2}, std::pair{9, 1}}) {
        const std::vector<uint8_t> good = EveryChunkGame(version, major);
        for (int i = 0; i < 700; ++i) {
            LoadedGame game(Damage(good, random));
            if (game.FirstPass() && game.FullPass()) Extension_Prepare();
            if (LoadedGame::ExitCode() == 1) {
                ++refused;
                EXPECT_NE(game.console.error.Text().find("Bad game data in chunk \""), std::string::npos)
                    << game.console.error.Text();
            }
            Extension_Free();
        }
    }
    EXPECT_GT(refused, 100) << "the damage reaches the checks";
    EXPECT_LT(refused, 2100) << "and some damaged files are still read";
}
