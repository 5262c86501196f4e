// "SaveGame.sav", the one file that holds a player's progress, and the only code that spells its
// sections and keys. Every access is one Bracket inside one event or script:
//
//     {
//         const save::Bracket file;                      // ini_open("SaveGame.sav")
//         self[vidas] = file.Read(save::kHearts, global[lives]);
//         self[powerUpPlayer] = file.Read(save::kPowerUp);
//         file.Write(save::kHighScore, global[score]);
//     }                                                  // ini_close(): written only when set
//
// Encoding (the ini layer's): key="value" lines ending CR LF, names compared exactly. A real is
// written with "%f" (2 → "2.000000") and read as the leading number of its text (no number reads
// 0, "nan" and "inf" read as such: callers that take a real from the file into a builtin that needs
// a finite one check it). A text is stored unchanged. A flag is the text "true" or "false": on only
// for "true", and absent reads "false". Level values: 0 (or absent) locked, 1 open, 2 cleared, 3
// (bonus stages only) entered but not won. Readers never test whether the file exists: an absent
// file reads as every key's default.
#pragma once

#include <string>

#include "Game/Face/Face.h"

namespace game::save {

inline constexpr const char* kFileName = "SaveGame.sav";

// A real key and the default its readers pass (a reader with a default of its own says so).
struct RealKey {
    std::string section;
    std::string key;
    double fallback = 0;
};
// A text key and its readers' default.
struct TextKey {
    std::string section;
    std::string key;
    std::string fallback;
};
// A flag: the texts "true" and "false"; every reader passes "false".
struct FlagKey {
    std::string section;
    std::string key;
};
// A flag's text read from the file and kept: on only for "true".
bool IsOn(const Value& text);

// "preferencias": the player's settings.
inline const TextKey kIdioma{"preferencias", "idioma", "ingles"}; // "portugues"
inline const FlagKey kIdiomaSelecionado{"preferencias", "idiomaSelecionado"};
inline const TextKey kDificuldade{"preferencias", "dificuldade", "normal"}; // "hard"
inline const FlagKey kTempo{"preferencias", "tempo"};                       // day and night
inline const FlagKey kClima{"preferencias", "clima"};                       // weather
inline const RealKey kFiltros{"preferencias", "filtros", 1};                // the settings read it with FilterDefault
inline const RealKey kDetalhes{"preferencias", "detalhes", 1};
inline const RealKey kSons{"preferencias", "sons", 1};
inline const FlagKey kTutorial{"preferencias", "tutorial"}; // written "false" by the reset, read by nobody
inline const RealKey kPlayer{"preferencias", "player", 0};  // the character: 0, 1 or 2
inline const FlagKey kInventarioVisto{"preferencias", "inventario"};
inline const FlagKey kQualificacao{"preferencias", "qualificacao"};
inline const RealKey kVirtualKeys{"preferencias", "VirtualKeys", 1};

// "Levels": progress. Level keys "Level0" to "Level51" (the world map reads "Level0" with 2);
// the bonus stages "room_memory", "room_memory2" to "room_memory10".
RealKey LevelKey(int level);
RealKey BonusStageKey(int stage); // 1 → "room_memory", 2 to 10 → "room_memory<n>"
RealKey BonusStageKey(const Value& name); // by the key's name, as a screen keeps it
// A key of "Levels" by the name a caller holds (the world map's nodes keep theirs as text).
RealKey LevelsKey(const std::string& key);
inline const RealKey kLastPlayed{"Levels", "LastPlayed", -1};
inline constexpr double kLocked = 0, kOpen = 1, kCleared = 2, kEnteredNotWon = 3;

// "Pontuacao": score and statistics.
inline const RealKey kHighScore{"Pontuacao", "HighScore", 0};
inline const RealKey kTotalMoedas{"Pontuacao", "TotalMoedas", 0};
inline const RealKey kTotalMortes{"Pontuacao", "TotalMortes", 0};
inline const RealKey kInimigosEliminados{"Pontuacao", "InimigosEliminados", 0};

// "Tempo": the play time as a clock and in seconds, and each level room's best time in seconds
// under the room's name (0: none yet).
inline const RealKey kSegundos{"Tempo", "Segundos", 0};
inline const RealKey kMinutos{"Tempo", "Minutos", 0};
inline const RealKey kHoras{"Tempo", "Horas", 0};
inline const RealKey kTotal{"Tempo", "Total", 0};
RealKey BestTimeKey(const Value& room);

// "equipado": what the player carries from level to level. The player reads the hearts with the
// current `lives` as default, the menus with 0.
inline const RealKey kHearts{"equipado", "hearts", 0};
inline const TextKey kPowerUp{"equipado", "powerup", "power0"}; // "power1" to "power4"

// "desbloqueaveis": unlocks.
inline const RealKey kTotalMoedaEspecial{"desbloqueaveis", "TotalMoedaEspecial", 0};
inline const RealKey kMaximoCoracoes{"desbloqueaveis", "MaximoCoracoes", 0};
inline const RealKey kPuloDuplo{"desbloqueaveis", "PuloDuplo", 0};
inline const RealKey kMenina{"desbloqueaveis", "Menina", 0};

// "inventario": the item id of each cell, "slot0" to "slot29" (0 empty).
RealKey InventorySlotKey(int slot);
inline constexpr int kInventorySlots = 30;

// A section per level room, named by the room's name: its three special coins, 0 to 2 for
// "PrimeiraMoedaEspecial", "SegundaMoedaEspecial", "TerceiraMoedaEspecial" (1 once taken).
RealKey SpecialCoinKey(const Value& room, int coin);
// The same by the section's name, for rooms the game names that need not exist (the world map's
// nodes of the worlds to come).
RealKey SpecialCoinKey(const std::string& roomName, int coin);
inline constexpr int kSpecialCoins = 3;

// One access to the file: opened when made, closed (and written, when anything was set) when it
// ends, so no path leaves the file open. One at a time, inside one event or script.
class Bracket {
public:
    Bracket();
    ~Bracket();
    Bracket(const Bracket&) = delete;
    Bracket& operator=(const Bracket&) = delete;

    // ini_read_real with the key's default, or with the reader's own.
    Real Read(const RealKey& key) const;
    Real Read(const RealKey& key, const Value& fallback) const;
    // ini_read_string with the key's default: a text value.
    Value Read(const TextKey& key) const;
    // A flag: on only for the text "true".
    bool Read(const FlagKey& key) const;
    // A flag's stored text as it stands ("false" when absent).
    Value ReadText(const FlagKey& key) const;

    void Write(const RealKey& key, const Value& value) const;      // ini_write_real
    void Write(const TextKey& key, const Value& text) const;       // ini_write_string
    void Write(const FlagKey& key, bool on) const;                 // "true" or "false"
    void WriteText(const FlagKey& key, const Value& text) const;  // a flag's text carried as it was

protected:
    struct Unnamed {};
    // An ini of no file, made from the empty text: what is written makes a text, never a file.
    explicit Bracket(Unnamed);
    // Closes it now: the ini's text.
    Value Close();

private:
    bool open_ = true;
};

// What the reset carries from the old file into the new one, as it read them.
struct Carried {
    Value tempo, clima, idioma, idiomaSelecionado; // texts
    Real totalMoedas, highScore, menina;
    Real segundos, minutos, horas, total;
    Real filtros, detalhes, sons;
    // The new file replaced the old one. When false the old file is untouched, byte for byte, and
    // one line on the error console said so.
    bool written = false;
};

// The reset of a new game and of the game over: reads what carries over (the settings, the coin
// total and the best score, the second character's unlock, the play time; "filtros" with the
// caller's default, "detalhes" and "sons" with 1), then replaces the file with exactly those fifteen
// keys in one write (a temporary file renamed over it: never deleted first, so a crash leaves the
// old file or the new one). Returns what it read.
Carried Reset(double filtrosFallback);

} // namespace game::save
