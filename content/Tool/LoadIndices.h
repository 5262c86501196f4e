// Gives each asset of a kind its index: the fixed ones (index=) first, then the others fill the
// lowest free indices in manifest order. Names are unique within the kind, and no index is left
// without an asset.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Tool/Manifest.h"

// The records in index order (the position in the result is the index).
std::vector<const ManifestRecord*> Load_PlaceIndices(const std::vector<ManifestRecord>& records,
                                                     const std::string& kind);

// Names to indices of one kind, failing on an unknown name.
class NameIndex {
public:
    explicit NameIndex(std::string kind) : kind_(std::move(kind)) {}
    void Add(const std::string& name, int index) { indices_[name] = index; }
    int Find(const ManifestRecord& record, const std::string& name) const;
    bool Contains(const std::string& name) const { return indices_.count(name) != 0; }

private:
    std::string kind_;
    std::map<std::string, int> indices_;
};
