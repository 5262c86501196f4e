// The player's language, as the global idioma names it: "ingles" or "portugues"; any other value
// shows no text.
#pragma once

namespace game {

// The text in the player's language; null in another.
const char* InLanguage(const char* english, const char* portuguese);

} // namespace game
