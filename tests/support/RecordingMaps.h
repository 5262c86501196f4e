// A stand-in for the map table behind DsMap_CreateWithValues and DsMap_Destroy, for the life of a
// scope: every map made is remembered with its entries ("key=value", reals by "%g"), every destroy
// noted. Map indices start at 10. Safe to use from worker threads.
#pragma once

#include <mutex>
#include <string>
#include <vector>

struct DsMapEntry;

namespace tarn::test {

class RecordingMaps {
public:
    static constexpr int kFirstIndex = 10;

    RecordingMaps();
    ~RecordingMaps();
    RecordingMaps(const RecordingMaps&) = delete;
    RecordingMaps& operator=(const RecordingMaps&) = delete;

    // The entries of the map of that index (empty for none).
    std::vector<std::string> Entries(int index) const;
    // Every map made, in the order made (map index - kFirstIndex).
    std::vector<std::vector<std::string>> Made() const;
    std::vector<int> Destroyed() const;

private:
    static int Create(const DsMapEntry* entries, int count);
    static void Destroy(int index);

    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> made_;
    std::vector<int> destroyed_;
};

} // namespace tarn::test
