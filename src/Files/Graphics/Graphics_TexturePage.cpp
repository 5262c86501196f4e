/*
 * Keeps two sets of entry addresses, one filled at run time and one from the loaded game data, and
 * turns a texture argument into an id, an object and perhaps an entry. Membership is tested by
 * address alone, before the entry is read, so an entry must be unregistered before its memory goes
 * away.
 */
#include "Files/Graphics/Graphics_TexturePage.h"

#include <unordered_set>

#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics_API/Win32/TexturesM.h"

namespace {

struct KnownEntries {
    std::unordered_set<const void*> loaded, registered;
};

KnownEntries& Known() {
    static KnownEntries known;
    return known;
}

} // namespace

void TexturePageEntry_Register(const TexturePageEntry* entry) {
    if (entry) Known().registered.insert(entry);
}

void TexturePageEntry_Unregister(const TexturePageEntry* entry) {
    Known().registered.erase(entry);
}

void TexturePageEntry_RegisterLoaded(const TexturePageEntry* entry) {
    if (entry) Known().loaded.insert(entry);
}

void TexturePageEntry_ForgetLoaded() {
    // Entries registered at run time stay known, since they sit in the other set.
    Known().loaded.clear();
}

bool TexturePageEntry_IsKnown(const void* address) {
    const KnownEntries& known = Known();
    return address && (known.loaded.count(address) != 0 || known.registered.count(address) != 0);
}

TextureRef GR_Texture_Resolve(int64_t value) {
    TextureRef ref;
    // A live id wins over an address. The range check keeps the cast from turning 4294967297 into
    // id 1.
    if (value >= 0 && value <= INT32_MAX && GR_Texture_Exists(static_cast<int>(value))) {
        ref.id = static_cast<int>(value);
        ref.object = GR_Texture_Get(ref.id);
        return ref;
    }
    const auto* address = reinterpret_cast<const void*>(static_cast<intptr_t>(value));
    if (!TexturePageEntry_IsKnown(address)) return ref;
    ref.entry = static_cast<const TexturePageEntry*>(address);
    ref.id = ref.entry->page;
    ref.object = GR_Texture_Get(ref.id);
    return ref;
}

void GR_Texture_EntryPageSize(const TextureRef& ref, float& width, float& height) {
    const bool sized = ref.entry && ref.object;
    width = sized ? static_cast<float>(ref.object->width) : 1;
    height = sized ? static_cast<float>(ref.object->height) : 1;
}
