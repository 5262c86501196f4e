/*
 * Finds the music that belongs to a room name. The rows are written grouped by music, with small
 * helpers that spell out runs and lists of numbered rooms, and are then turned round into a map
 * from room name to sound, which is what each lookup searches. A name without a row gives an empty
 * optional, which the caller has to test.
 */
#include "Game/Menus/RoomMusic.h"

#include <unordered_map>
#include <vector>

namespace game {
namespace {
// Both ends are included: "room_map" with 2 and 10 gives room_map2 to room_map10, nine names. A
// first above last gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n) names.push_back(prefix + std::to_string(n));
    return names;
}

std::vector<std::string> Levels(std::initializer_list<int> numbers) {
    std::vector<std::string> names;
    for (const int n : numbers) names.push_back("room_level" + std::to_string(n));
    return names;
}

std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> names;
    for (const auto& part : parts) names.insert(names.end(), part.begin(), part.end());
    return names;
}

struct Row {
    SoundId music;
    std::vector<std::string> rooms;
};

const std::unordered_map<std::string, SoundId>& Table() {
    // Built on the first call and kept for the rest of the run, so the rows are expanded once.
    static const std::unordered_map<std::string, SoundId> table = [] {
        const Row rows[] = {
            {snd::xMusic, Joined({{"room_title", "room_difficulty"}, Numbered("room_map", 2, 10)})},
            {snd::xMap, {"room_story", "room_story_final_special", "room_map1"}},
            {snd::xFase, Numbered("room_level", 0, 8)},
            {snd::xFase2, Numbered("room_level", 11, 18)},
            {snd::xFase3, Numbered("room_level", 21, 28)},
            {snd::xFase4, Joined({{"room_credits", "room_story_final"}, Numbered("room_level", 31, 38)})},
            {snd::xFase5, Levels({42, 44, 46, 47})},
            {snd::xFase5a, Levels({9, 19, 29, 39, 41, 43, 45, 48, 49})},
            {snd::xFase6, Joined({Levels({10, 20, 30, 40}), {"room_level_final"}})},
            {snd::xMemoria,
             Joined({Numbered("room_story_boss", 1, 4), {"room_inventory", "room_tutorial", "room_memory"}})},
        };
        std::unordered_map<std::string, SoundId> byName;
        // emplace keeps an entry that is already there, so a room listed in two rows would take
        // the music of the earlier one.
        for (const Row& row : rows)
            for (const std::string& room : row.rooms) byName.emplace(room, row.music);
        return byName;
    }();
    return table;
}
} // namespace

std::optional<SoundId> RoomMusic(const std::string& roomName) {
    const auto found = Table().find(roomName);
    if (found == Table().end()) return std::nullopt;
    return found->second;
}

} // namespace game
