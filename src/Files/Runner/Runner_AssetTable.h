// The shape that every asset manager shares: assets and their names in slots indexed by asset
// index. An index never changes: deleting leaves an empty slot, adding appends under a generated
// name ("__newsprite%d" and the like). Every bad index is answered with null, false, -1 or
// "<undefined>" and nothing is reported. Names are found through an index of the filled slots'
// names, kept with every change of the slots. Every change also moves the table's generation on, so
// that whoever keeps an asset it found may keep it until the generation moves.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Text.h"
#include "Platform/MemoryManager.h"

inline constexpr const char* kUndefinedAssetName = "<undefined>";

// The least record an asset table holds until the asset's owner fills its record in: where in the
// game data the asset's record lies (0 for an asset made at run time).
class AssetRecordRef {
public:
    void Load(const DataRecord& record) { record_ = record.Start(); }
    void Assign(const AssetRecordRef& other) { record_ = other.record_; }
    uint32_t Record() const { return record_; }

private:
    uint32_t record_ = 0;
};

// T has a default constructor, Load(const DataRecord&), which fills it from its chunk record, and
// Assign(const T&), which makes it a copy of another asset.
template <typename T>
class AssetTable {
public:
    // An add that finds the table full grows its capacity by `growth` slots.
    explicit AssetTable(const char* generatedNameFormat, int growth = 1)
        : generatedNameFormat_(generatedNameFormat), growth_(growth) {}

    int Count() const { return static_cast<int>(slots_.size()); }
    int Capacity() const { return capacity_; }
    // Moves on with every change of the slots (and with MarkChanged); never 0.
    uint64_t Generation() const { return generation_; }
    // For the owner of the assets: one of them changed in place.
    void MarkChanged() { ++generation_; }
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    bool Exists(int index) const { return Get(index) != nullptr; }
    T* Get(int index) const { return InRange(index) ? slots_[index].asset.get() : nullptr; }
    const char* GetName(int index) const {
        return Exists(index) && slots_[index].name ? slots_[index].name.get() : kUndefinedAssetName;
    }
    // The first filled slot whose name equals the text exactly; -1 when none.
    int Find(const char* name) const {
        const NamedSlots* found = Named(name);
        return found ? found->first : -1;
    }
    // The last such slot.
    int FindLast(const char* name) const {
        const NamedSlots* found = Named(name);
        return found ? found->last : -1;
    }

    // Appends a slot with the asset under its generated name; returns the new index.
    int Append(MemPtr<T> asset) {
        const int index = Count();
        if (index >= capacity_) capacity_ = index + growth_;
        slots_.push_back({std::move(asset), GeneratedName(index)});
        IndexName(index);
        MarkChanged();
        return index;
    }
    // Fills an empty slot in range with an asset under its generated name.
    void Refill(int index, MemPtr<T> asset) {
        slots_.at(index) = Slot{std::move(asset), GeneratedName(index)};
        Reindex();
        MarkChanged();
    }
    bool Delete(int index) {
        if (!Exists(index)) return false;
        slots_[index] = Slot{};
        Reindex();
        MarkChanged();
        return true;
    }
    // Removes a filled slot: every later asset moves down one index (time lines renumber so).
    bool Erase(int index) {
        if (!Exists(index)) return false;
        slots_.erase(slots_.begin() + index);
        Reindex();
        MarkChanged();
        return true;
    }
    // -1 for a bad source; else a copy appended under a generated name.
    int Duplicate(int index) {
        if (!Exists(index)) return -1;
        MemPtr<T> copy = MakeMem<T>();
        copy->Assign(*slots_[index].asset);
        return Append(std::move(copy));
    }
    // False unless the source is filled and the destination in range; an empty destination gets
    // a new asset first.
    bool Assign(int destination, int source) {
        if (!Exists(source) || !InRange(destination)) return false;
        if (!slots_[destination].asset) {
            slots_[destination].asset = MakeMem<T>();
            IndexName(destination);
        }
        slots_[destination].asset->Assign(*slots_[source].asset);
        MarkChanged();
        return true;
    }

    void Clear() {
        slots_.clear();
        names_.clear();
        capacity_ = 0;
        MarkChanged();
    }
    void Resize(int count) {
        slots_.resize(count > 0 ? count : 0);
        capacity_ = Count();
        Reindex();
        MarkChanged();
    }
    // Fills a slot; a name already in it is freed first.
    void Set(int index, MemPtr<T> asset, const char* name) {
        Place(index, std::move(asset), name);
        Reindex();
        MarkChanged();
    }

    // The chunk loader: the table takes the list's count; each record that is there gives a new
    // asset filled from it and the name in the record's first field.
    void Load(const GameChunk& chunk) {
        const uint32_t count = chunk.ListCount(0);
        Clear();
        Resize(static_cast<int>(count));
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t offset = chunk.ListEntry(0, i);
            if (offset == 0) continue;
            const DataRecord record = chunk.At(offset);
            MemPtr<T> asset = MakeMem<T>();
            asset->Load(record);
            Place(static_cast<int>(i), std::move(asset), record.Text(0));
        }
        Reindex();
        MarkChanged();
    }

private:
    struct NamedSlots {
        int first;
        int last;
    };
    const NamedSlots* Named(const char* name) const {
        if (!name) return nullptr;
        const auto found = names_.find(std::string_view(name));
        return found == names_.end() ? nullptr : &found->second;
    }
    void Place(int index, MemPtr<T> asset, const char* name) {
        slots_.at(index) = Slot{std::move(asset), Text_Copy(name)};
    }
    // The keys are views of the names the slots hold.
    void IndexName(int index) {
        const Slot& slot = slots_[static_cast<size_t>(index)];
        if (!slot.asset || !slot.name) return;
        const auto [entry, added] = names_.try_emplace(std::string_view(slot.name.get()), NamedSlots{index, index});
        if (added) return;
        entry->second.first = std::min(entry->second.first, index);
        entry->second.last = std::max(entry->second.last, index);
    }
    void Reindex() {
        names_.clear();
        for (int i = 0; i < Count(); ++i)
            IndexName(i);
    }

    MemText GeneratedName(int index) const {
        char name[64];
        std::snprintf(name, sizeof name, generatedNameFormat_, index);
        return Text_Copy(name);
    }
    struct Slot {
        MemPtr<T> asset;
        MemText name;
    };
    const char* generatedNameFormat_;
    int growth_;
    int capacity_ = 0;
    uint64_t generation_ = 1;
    std::vector<Slot> slots_;
    std::unordered_map<std::string_view, NamedSlots> names_;
};
