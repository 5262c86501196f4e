/*
 * Puts a recorder in place of the runner's map services: the constructor installs Create and
 * Destroy, and these static functions, having no this, find the live object through g_current.
 * Both write under the object's mutex, and the readers take the same lock and return copies. One
 * object may live at a time, since a second would take over g_current and the first to end would
 * clear it for both.
 */
#include "support/RecordingMaps.h"

#include <cstdio>

#include "Files/Support/Support_Data_Structures.h"

namespace tarn::test {
namespace {
RecordingMaps* g_current = nullptr;

std::string EntryText(const DsMapEntry& entry) {
    if (entry.text) return std::string(entry.key) + "=" + entry.text;
    char number[32];
    std::snprintf(number, sizeof number, "%g", entry.real);
    return std::string(entry.key) + "=" + number;
}
} // namespace

RecordingMaps::RecordingMaps() {
    g_current = this;
    DsMap_Services() = {Create, Destroy};
}

RecordingMaps::~RecordingMaps() {
    DsMap_Services() = {};
    g_current = nullptr;
}

int RecordingMaps::Create(const DsMapEntry* entries, int count) {
    std::vector<std::string> map;
    for (int i = 0; i < count; ++i)
        map.push_back(EntryText(entries[i]));
    const std::lock_guard lock(g_current->mutex_);
    g_current->made_.push_back(std::move(map));
    // Still under the lock, so the size belongs to this map: the first gives 1 - 1 + 10 = 10, the
    // second 11.
    return static_cast<int>(g_current->made_.size()) - 1 + kFirstIndex;
}

// Notes the index alone; the entries in made_ stay, so a destroyed map can still be read through
// Entries.
void RecordingMaps::Destroy(int index) {
    const std::lock_guard lock(g_current->mutex_);
    g_current->destroyed_.push_back(index);
}

std::vector<std::string> RecordingMaps::Entries(int index) const {
    const std::lock_guard lock(mutex_);
    const int at = index - kFirstIndex;
    return at >= 0 && at < static_cast<int>(made_.size()) ? made_[static_cast<size_t>(at)] : std::vector<std::string>{};
}

std::vector<std::vector<std::string>> RecordingMaps::Made() const {
    const std::lock_guard lock(mutex_);
    return made_;
}

std::vector<int> RecordingMaps::Destroyed() const {
    const std::lock_guard lock(mutex_);
    return destroyed_;
}

} // namespace tarn::test
