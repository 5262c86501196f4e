/*
 * Builds the section and key pairs of the save file and ties the open ini to a scope. A Bracket's
 * constructor opens the ini, its reads and writes act on whichever ini is open then, and its
 * destructor closes it. The object holds only a flag and not the file, so two Brackets must not
 * overlap.
 */
#include "Game/PlayerAndLevel/SaveFile.h"

#include <string>

namespace game::save {
namespace {
constexpr const char* kOn = "true";
constexpr const char* kOff = "false";

// A name that is no text becomes an empty string, since a std::string can't be built from a null
// pointer.
std::string RoomName(const Value& room) {
    const Value name = fn::room_get_name(room);
    return name.Text() ? name.Text() : "";
}
} // namespace

RealKey LevelKey(int level) {
    return LevelsKey("Level" + std::to_string(level));
}

RealKey LevelsKey(const std::string& key) {
    return {"Levels", key, kLocked};
}

RealKey BonusStageKey(int stage) {
    // The first stage carries no number: 1 or less gives "room_memory", 2 gives "room_memory2".
    return LevelsKey(stage <= 1 ? std::string("room_memory") : "room_memory" + std::to_string(stage));
}

RealKey BonusStageKey(const Value& name) {
    return LevelsKey(name.Text() ? name.Text() : "");
}

RealKey BestTimeKey(const Value& room) {
    return {"Tempo", RoomName(room), 0};
}

RealKey InventorySlotKey(int slot) {
    return {"inventario", "slot" + std::to_string(slot), 0};
}

RealKey SpecialCoinKey(const Value& room, int coin) {
    return SpecialCoinKey(RoomName(room), coin);
}

RealKey SpecialCoinKey(const std::string& roomName, int coin) {
    static const char* const kCoinKeys[kSpecialCoins] = {"PrimeiraMoedaEspecial", "SegundaMoedaEspecial",
                                                         "TerceiraMoedaEspecial"};
    // The index is used unchecked, so coin must be 0 to 2.
    return {roomName, kCoinKeys[coin], 0};
}

Bracket::Bracket() {
    fn::ini_open(kFileName);
}

Bracket::Bracket(Unnamed) {
    fn::ini_open_from_string("");
}

Bracket::~Bracket() {
    // After Close() the flag is false, and a second ini_close could end an ini opened since.
    if (open_) fn::ini_close();
}

Value Bracket::Close() {
    open_ = false;
    return fn::ini_close();
}

Real Bracket::Read(const RealKey& key) const {
    return fn::ini_read_real(key.section, key.key, key.fallback).AsReal();
}

Real Bracket::Read(const RealKey& key, const Value& fallback) const {
    // The key's own default is ignored: kHearts with a fallback of 3 reads 3 when absent, not 0.
    return fn::ini_read_real(key.section, key.key, fallback).AsReal();
}

Value Bracket::Read(const TextKey& key) const {
    return fn::ini_read_string(key.section, key.key, key.fallback);
}

bool IsOn(const Value& text) {
    return text == kOn;
}

bool Bracket::Read(const FlagKey& key) const {
    return IsOn(ReadText(key));
}

Value Bracket::ReadText(const FlagKey& key) const {
    return fn::ini_read_string(key.section, key.key, kOff);
}

void Bracket::Write(const RealKey& key, const Value& value) const {
    fn::ini_write_real(key.section, key.key, value);
}

void Bracket::Write(const TextKey& key, const Value& text) const {
    fn::ini_write_string(key.section, key.key, text);
}

void Bracket::Write(const FlagKey& key, bool on) const {
    fn::ini_write_string(key.section, key.key, on ? kOn : kOff);
}

void Bracket::WriteText(const FlagKey& key, const Value& text) const {
    // Stored without normalising, so a text other than "true" survives and still reads as off.
    fn::ini_write_string(key.section, key.key, text);
}

} // namespace game::save
