// The save-file module on the real game: the schema's encodings and names, and the reset that a new
// game and the game over share, which replaces the file whole or not at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Files/Base/Console.h"
#include "Files/Base/IniFile.h"
#include "Game/PlayerAndLevel/LevelPlay.h"
#include "Game/PlayerAndLevel/SaveFile.h"
#include "Game/support/FailingWrites.h"
#include "Game/support/ProgramFolder.h"
#include "support/CapturingConsole.h"

namespace tarn::test {
namespace {
using namespace game;

// The file as the ini layer reads it: section → key → value.
using Parsed = std::map<std::string, std::map<std::string, std::string>>;
// Goes through the game's own ini layer, so values come back without the quotes the raw file
// holds: tempo="true" parses to true. The maps sort sections and keys, so comparing two Parsed
// values says nothing about order in the file, and a section without keys leaves no entry.
Parsed Parse(const std::string& text) {
    IniFile ini;
    ini.LoadFromString(text);
    Parsed parsed;
    for (const IniSection& section : ini.Sections())
        for (const IniKey& key : section.keys)
            parsed[section.name][key.key] = key.value;
    return parsed;
}

// Seeds the file with flags and numbers in odd spellings, reads them through the schema's keys,
// writes a few, then reads those back through a second bracket. The raw text is checked last, once
// both brackets are gone.
TEST(SaveFile, RealsTextsAndFlagsAsTheFileHoldsThem) {
    Play play({.room = rm::room_level0,
               .saveFile = "[preferencias]\ntempo=\"true\"\nclima=\"TRUE\"\nqualificacao=\"yes\"\n"
                           "[Pontuacao]\nTotalMortes=\"abc\"\nTotalMoedas=\"12abc\"\n",
               .setUp = StartUpGlobals()});
    play.As(Inst(), [] {
        {
            // The inner block ends this bracket, and with it the open ini, before the next one
            // opens; the reads after it therefore come from a new ini_open and not from the
            // bracket that wrote.
            const save::Bracket file;
            EXPECT_TRUE(file.Read(save::kTempo));
            EXPECT_FALSE(file.Read(save::kClima)) << "only the exact text \"true\" is on";
            EXPECT_FALSE(file.Read(save::kQualificacao));
            EXPECT_FALSE(file.Read(save::kInventarioVisto)) << "absent is off";
            // ReadText gives an absent flag as text, the same "false" that a reset carries and
            // writes for a flag the old file lacks.
            EXPECT_EQ(file.ReadText(save::kInventarioVisto), "false");
            EXPECT_EQ(file.Read(save::kTotalMortes), 0) << "no number reads 0";
            EXPECT_EQ(file.Read(save::kTotalMoedas), 12) << "the leading number";
            EXPECT_EQ(file.Read(save::kFiltros), 1) << "absent: the key's default";
            // A second argument replaces the key's own default for this one read; the line before
            // gets 1 for the same absent key.
            EXPECT_EQ(file.Read(save::kFiltros, Value(0)), 0) << "or the reader's";
            EXPECT_EQ(file.Read(save::kLastPlayed), -1);
            EXPECT_EQ(file.Read(save::kIdioma), "ingles");
            EXPECT_EQ(file.Read(save::kPowerUp), "power0");
            file.Write(save::kMenina, 3);
            file.Write(save::kMaximoCoracoes, 1800);
            file.Write(save::kDificuldade, "hard");
            file.Write(save::kInventarioVisto, true);
        }
        const save::Bracket file;
        EXPECT_EQ(file.Read(save::kMenina), 3);
        EXPECT_EQ(file.Read(save::kDificuldade), "hard");
        EXPECT_TRUE(file.Read(save::kInventarioVisto));
    });
    // Ini returns the raw value with its quotes. Numbers are stored with six decimals, so 3
    // becomes "3.000000", while flags are stored as the words true and false.
    EXPECT_EQ(play.Ini("desbloqueaveis", "Menina"), "\"3.000000\"");
    EXPECT_EQ(play.Ini("desbloqueaveis", "MaximoCoracoes"), "\"1800.000000\"");
    // The flag's key in the file is plain inventario under preferencias, apart from the section
    // inventario that holds the slots.
    EXPECT_EQ(play.Ini("preferencias", "inventario"), "\"true\"");
    // The seeded text has bare line feeds only, so a CRLF found here comes from the file being
    // written again.
    EXPECT_NE(play.SaveText().find("\r\n"), std::string::npos);
    EXPECT_EQ(play.CallsOf("ini_open").size(), play.CallsOf("ini_close").size()) << "every bracket closes";
}

TEST(SaveFile, KeysBuiltFromNumbersAndRoomNames) {
    Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
    play.As(Inst(), [] {
        EXPECT_EQ(save::LevelKey(0).key, "Level0");
        EXPECT_EQ(save::LevelKey(51).key, "Level51");
        EXPECT_EQ(save::LevelKey(7).section, "Levels");
        // Stage 1 gets no number, as its room's name has none; stage 10 gives room_memory10.
        EXPECT_EQ(save::BonusStageKey(1).key, "room_memory");
        EXPECT_EQ(save::BonusStageKey(10).key, "room_memory10");
        EXPECT_EQ(save::InventorySlotKey(29).key, "slot29");
        EXPECT_EQ(save::InventorySlotKey(0).section, "inventario");
        // The coin index counts from 0: 0 gives PrimeiraMoedaEspecial and 2 gives
        // TerceiraMoedaEspecial, in the section named after the room.
        const save::RealKey third = save::SpecialCoinKey(rm::room_level3, 2);
        EXPECT_EQ(third.section, "room_level3");
        EXPECT_EQ(third.key, "TerceiraMoedaEspecial");
        const save::RealKey best = save::BestTimeKey(rm::room_level1);
        EXPECT_EQ(best.section, "Tempo");
        EXPECT_EQ(best.key, "room_level1");
        // room_level1 is a section of its own and a key of "Tempo" at once.
        {
            const save::Bracket file;
            file.Write(save::SpecialCoinKey(rm::room_level1, 0), 1);
            file.Write(save::BestTimeKey(rm::room_level1), 61);
        }
        const save::Bracket file;
        EXPECT_EQ(file.Read(save::SpecialCoinKey(rm::room_level1, 0)), 1);
        EXPECT_EQ(file.Read(save::BestTimeKey(rm::room_level1)), 61);
        // Coin 1 was never written, so it reads 0: neither coin 0 in the same section nor the best
        // time of 61 under the same room name spills into it.
        EXPECT_EQ(file.Read(save::SpecialCoinKey(rm::room_level1, 1)), 0);
    });
    EXPECT_EQ(play.Ini("room_level1", "PrimeiraMoedaEspecial"), "\"1.000000\"");
    EXPECT_EQ(play.Ini("Tempo", "room_level1"), "\"61.000000\"");
}

// A mid-game save with the day-and-night cycle on, progress in every section and a key no one knows.
const std::string kOldSave = kMidGameSave +
                             "[preferencias]\r\ntempo=\"true\"\r\nidioma=\"portugues\"\r\nsons=\"0.000000\"\r\n"
                             "dificuldade=\"hard\"\r\n"
                             "[Levels]\r\nLevel0=\"2.000000\"\r\nLevel1=\"1.000000\"\r\n"
                             "[room_level1]\r\nPrimeiraMoedaEspecial=\"1.000000\"\r\n"
                             "[inventario]\r\nslot3=\"7.000000\"\r\n[Outra]\r\nchave=\"x\"\r\n";

// What kOldSave must turn into: 8 + 2 + 1 + 4 = 15 keys. Levels, room_level1, inventario, Outra
// and dificuldade are gone. The times agree with each other: 1 h, 6 min and 40 s are 3600 + 360 +
// 40 = 4000 s, the Total.
const Parsed kAfterReset = {
    {"preferencias",
     {{"tempo", "true"},
      {"clima", "false"},
      {"idioma", "portugues"},
      {"idiomaSelecionado", "false"},
      {"filtros", "1.000000"},
      {"detalhes", "1.000000"},
      {"sons", "0.000000"},
      {"tutorial", "false"}}},
    {"Pontuacao", {{"TotalMoedas", "250.000000"}, {"HighScore", "0.000000"}}},
    {"desbloqueaveis", {{"Menina", "0.000000"}}},
    {"Tempo", {{"Segundos", "40.000000"}, {"Minutos", "6.000000"}, {"Horas", "1.000000"}, {"Total", "4000.000000"}}},
};

// The values Reset hands back for kOldSave, matching kAfterReset key by key except tutorial, which
// is checked in the file alone. It expects written to be true, so the test with failing writes
// makes its own checks.
void ExpectCarried(const save::Carried& c) {
    EXPECT_TRUE(c.written);
    EXPECT_EQ(c.tempo, "true");
    EXPECT_EQ(c.clima, "false");
    EXPECT_EQ(c.idioma, "portugues");
    EXPECT_EQ(c.idiomaSelecionado, "false");
    EXPECT_EQ(c.totalMoedas, 250);
    EXPECT_EQ(c.highScore, 0);
    EXPECT_EQ(c.menina, 0);
    EXPECT_EQ(c.segundos, 40);
    EXPECT_EQ(c.minutos, 6);
    EXPECT_EQ(c.horas, 1);
    EXPECT_EQ(c.total, 4000);
    EXPECT_EQ(c.filtros, 1);
    EXPECT_EQ(c.detalhes, 1);
    EXPECT_EQ(c.sons, 0);
}

TEST(SaveFile, TheResetKeepsExactlyTheFifteenKeysItCarries) {
    Play play({.room = rm::room_level0, .saveFile = kOldSave, .setUp = StartUpGlobals()});
    // Drops the calls made while the room started, so the lists below hold only what Reset calls.
    play.ForgetCalls();
    save::Carried carried;
    play.As(Inst(), [&] { carried = save::Reset(1); });
    ExpectCarried(carried);
    EXPECT_EQ(Parse(play.SaveText()), kAfterReset);
    EXPECT_TRUE(play.CallsOf("file_delete").empty()) << "never deleted first";
    std::vector<std::string> written;
    // args[1] is the key, after the section in args[0]. This pins the order of the writes, which
    // the comparison of parsed maps cannot see.
    for (const BuiltinCallRecord& call : play.Calls())
        if (call.name == "ini_write_real" || call.name == "ini_write_string") written.push_back(call.args[1].Text());
    EXPECT_EQ(written, (std::vector<std::string>{"tempo", "clima", "idioma", "idiomaSelecionado", "TotalMoedas",
                                                 "HighScore", "filtros", "detalhes", "sons", "tutorial", "Menina",
                                                 "Segundos", "Minutos", "Horas", "Total"}));
    // The next level starts from the reset file.
    play.Goto(rm::room_level0);
    // Entering the room reads the file again: power and difficulty fall back to their defaults,
    // where the old save had power3 and hard, while the 250 coins carry over.
    EXPECT_EQ(global[playerPoweredUp], "power0");
    EXPECT_EQ(global[modoDificuldade], "normal");
    EXPECT_EQ(global[moedas], 250);
}

// With no file each key takes its default. Reset's argument is the default for filtros alone:
// detalhes stays 1 in both rounds. A missing section or key makes at() throw, which fails the test
// too.
TEST(SaveFile, TheResetOfNoFileWritesTheDefaults) {
    for (const double filtros : {1.0, 0.0}) {
        Play play({.room = rm::room_level0, .setUp = StartUpGlobals()});
        play.As(Inst(), [&] { EXPECT_TRUE(save::Reset(filtros).written); });
        const Parsed file = Parse(play.SaveText());
        EXPECT_EQ(file.at("preferencias").size(), 8u);
        EXPECT_EQ(file.at("preferencias").at("idioma"), "ingles");
        EXPECT_EQ(file.at("preferencias").at("tempo"), "false");
        EXPECT_EQ(file.at("preferencias").at("filtros"), filtros == 1 ? "1.000000" : "0.000000")
            << "the caller's default";
        EXPECT_EQ(file.at("preferencias").at("detalhes"), "1.000000");
        EXPECT_EQ(file.at("Tempo").at("Total"), "0.000000");
    }
}

// Reads fall back to a copy in the program folder; the reset still writes the save folder's file,
// so the new game does not start on the copy's progress.
TEST(SaveFile, TheResetWritesTheSaveFolderWhateverTheProgramFolderHolds) {
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "a save-folder file and a copy" : "only a program-folder copy");
        // Declared before play, so it is destroyed after it and the folder outlasts the game that
        // runs from it.
        ProgramFolder program;
        program.Write("SaveGame.sav", kOldSave);
        Play play({.room = rm::room_level0,
                   .saveFile = saved ? std::optional<std::string>(kOldSave) : std::nullopt,
                   .setUp = StartUpGlobals(),
                   .gameFile = program.GameFile()});
        // Both places hold the same text, so power3 is expected either way; in the round without a
        // save-folder file it can only come from the copy.
        EXPECT_EQ(global[playerPoweredUp], "power3") << "read from " << (saved ? "the save folder" : "the copy");
        save::Carried carried;
        play.As(Inst(), [&] { carried = save::Reset(1); });
        ExpectCarried(carried);
        EXPECT_EQ(Parse(play.SaveText()), kAfterReset);
        EXPECT_EQ(program.Read("SaveGame.sav"), kOldSave) << "the copy is not the game's to change";
        // The copy still says power3, so power0 after this shows that the save folder's file wins
        // once it exists.
        play.Goto(rm::room_level0);
        EXPECT_EQ(global[playerPoweredUp], "power0");
    }
}

// Compares raw text, not parsed maps, so even a rewrite with equal values but other spacing or
// order would fail.
TEST(SaveFile, AResetWhoseWriteFailsLeavesTheOldFileByteForByte) {
    Play play({.room = rm::room_level0, .saveFile = kOldSave, .setUp = StartUpGlobals()});
    CapturingConsole errors;
    const ScopedConsole capture(ErrorConsole, errors);
    save::Carried carried;
    {
        // Writes fail only within this block; the checks after it run with writing back to normal.
        const FailingWrites failing;
        play.As(Inst(), [&] { carried = save::Reset(1); });
    }
    EXPECT_FALSE(carried.written);
    EXPECT_EQ(carried.total, 4000) << "what it read all the same";
    EXPECT_EQ(play.SaveText(), kOldSave);
    ASSERT_EQ(errors.Lines().size(), 1u) << errors.Text();
    EXPECT_NE(errors.Lines()[0].find("SaveGame.sav"), std::string::npos) << errors.Lines()[0];
    // The replacement must not leave a second file beside the save, even when it fails halfway.
    for (const auto& entry : std::filesystem::directory_iterator(play.SaveFolder()))
        EXPECT_EQ(entry.path().filename(), "SaveGame.sav") << "no temporary left";
    // The failure is reported as the one console line above and not as a game error. The message
    // after << is evaluated only when the expectation fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(play.Errors().empty()) << play.Errors().front();
}

} // namespace
} // namespace tarn::test
