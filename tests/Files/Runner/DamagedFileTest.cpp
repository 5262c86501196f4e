// Damaged copies of a game that holds every chunk: each is either read or refused with a message,
// never a crash or a read outside the file (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <random>

#include "Files/Extension/Extension_Main.h"
#include "support/LoadedGame.h"
#include "support/SampleGames.h"

TEST(DamagedFile, IsReadOrRefusedWithAMessage) {
    std::mt19937 random(20240601);
    int refused = 0;
    for (const auto& [version, major] : {std::pair{16, 1}, std::pair{16, 2}, std::pair{9, 1}}) {
        const std::vector<uint8_t> good = EveryChunkGame(version, major);
        for (int i = 0; i < 700; ++i) {
            LoadedGame game(DamagedCopy(good, random));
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
