/*
 * Arranges a manifest's records by index in a single array of pointers, and looks names up with an
 * error that points at the record asking.
 */
#include "Tool/LoadIndices.h"

#include <set>

std::vector<const ManifestRecord*> Load_PlaceIndices(const std::vector<ManifestRecord>& records,
                                                     const std::string& kind) {
    std::set<std::string> names;
    for (const ManifestRecord& record : records)
        if (!names.insert(record.Name()).second) record.Fail("a second " + kind + " of this name");
    std::vector<const ManifestRecord*> placed(records.size(), nullptr);
    for (const ManifestRecord& record : records) {
        if (!record.Has("index")) continue;
        const int index = record.Int("index");
        if (index < 0 || static_cast<size_t>(index) >= records.size())
            record.Fail("index " + std::to_string(index) + " lies outside 0-" + std::to_string(records.size() - 1));
        if (placed[index]) record.Fail("index " + std::to_string(index) + " is taken by " + placed[index]->Name());
        placed[index] = &record;
    }
    // For records a, b (index=0) and c, slot 0 already holds b, so a gets 1 and c gets 2. The scan
    // needs no bounds test: each fixed record took one distinct slot, so a free one remains for
    // each record still to place.
    size_t next = 0;
    for (const ManifestRecord& record : records) {
        if (record.Has("index")) continue;
        while (placed[next]) ++next;
        placed[next] = &record;
    }
    // These point into the caller's vector, which must outlive them and not reallocate.
    return placed;
}

int NameIndex::Find(const ManifestRecord& record, const std::string& name) const {
    const auto it = indices_.find(name);
    if (it == indices_.end()) record.Fail("no " + kind_ + " is named \"" + name + "\"");
    return it->second;
}
