/*
 * Chooses between the caller's two texts by the current idioma, returning the pointer itself,
 * uncopied.
 */
#include "Game/Common/Language.h"

#include "Game/Face/Face.h"

namespace game {

const char* InLanguage(const char* english, const char* portuguese) {
    if (global[idioma] == "ingles") return english;
    if (global[idioma] == "portugues") return portuguese;
    return nullptr;
}

} // namespace game
