// What the builtin variables read and write of the input state.
#include <cstring>

#include "Files/IO/IO_Main.h"

namespace {
constexpr size_t kKeyboardStringLimit = 1024; // characters

bool StorableButton(int button, int device) {
    return button >= 1 && button <= 3 && device >= 0 && device <= 9;
}

// The byte length of the first `limit` UTF-8 characters of the text.
size_t PrefixOfCharacters(const char* text, size_t limit) {
    size_t bytes = 0;
    for (size_t characters = 0; text[bytes] && characters < limit; ++characters) {
        ++bytes;
        while ((static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
            ++bytes;
    }
    return bytes;
}
} // namespace

int IO_GetCurrentButton(int device) {
    return device == 0 ? IO_Pending().mouseButton : 0;
}

int IO_GetLastButton(int device) {
    return device == 0 ? IO_Pending().mouseLastButton : 0;
}

void IO_SetCurrentButton(int button, int device) {
    if (StorableButton(button, device) && device == 0) IO_Pending().mouseButton = button;
}

void IO_SetLastButton(int button, int device) {
    if (StorableButton(button, device) && device == 0) IO_Pending().mouseLastButton = button;
}

int IO_GetCurrentKey() {
    return IO_Pending().currentKey;
}

void IO_SetCurrentKey(int key) {
    if (key >= 0 && key < 256) IO_Pending().currentKey = key;
}

int IO_GetLastKey() {
    return IO_Pending().lastKey;
}

void IO_SetLastKey(int key) {
    IO_Pending().lastKey = key;
}

uint16_t IO_GetLastChar() {
    return IO_Pending().lastChar;
}

void IO_SetLastChar(uint16_t character) {
    IO_Pending().lastChar = character;
}

const char* IO_GetKeyboardString() {
    return IO_Pending().keyboardString.c_str();
}

void IO_SetKeyboardString(const char* text) {
    std::string& buffer = IO_Pending().keyboardString;
    if (!text) {
        buffer.clear();
        return;
    }
    buffer.assign(text, PrefixOfCharacters(text, kKeyboardStringLimit));
}
