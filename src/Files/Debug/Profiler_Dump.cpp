// The profile table that "-profiledump" writes: the run so far, one line per node key (call paths
// merged), largest total first.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Record.h"
#include "Files/Debug/Profiler.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Various.h"
#include "Files/Support/Win32/Support_FileM.h"

namespace {
constexpr const char* kPlatformNames[] = {
    "Win32", "MacOSX", "PSP", "iOS", "Android", "Symbian", "Linux", "WindowsPhone", "Tizen", "Windows8Native",
    "WiiU", "3DS", "PSVita", "BB10", "PS4", "XboxOne", "PS3", "Xbox360", "Windows UWP"};

const char* PlatformName(int code) {
    return code >= 0 && code < static_cast<int>(std::size(kPlatformNames)) ? kPlatformNames[code] : "?";
}

struct Merged {
    uint32_t key;
    uint64_t calls, total;
};

const char* CodeName(const CCode& code) {
    if (code.native && code.native->name) return code.native->name;
    if (code.codeName && *code.codeName) return code.codeName;
    return code.debugName ? code.debugName : "";
}

// Frames as a divisor: no frame counted divides by nothing and prints 0.
double PerFrame(double value, int frames) {
    return frames > 0 ? value / frames : 0.0;
}
} // namespace

std::string CProfiler::NodeName(uint32_t key) const {
    const int type = static_cast<int>(key >> 28), id = static_cast<int>(key & 0x0FFFFFFFu);
    if (type == kProfileEngine && Profiler_PhaseName(id)) return std::string("[") + Profiler_PhaseName(id) + "]";
    if (type == kProfileCode && id < codeCount_ && id < static_cast<int>(codeNames_.size()) && !codeNames_[id].empty())
        return codeNames_[id];
    if (type == kProfileBuiltin && id < Function_Count())
        if (const BuiltinFunction* entry = Function_Get(id)) return entry->name;
    return "<?>";
}

void CProfiler::DumpToFile() {
    ErrorConsole->Output("Dumping profile data to %s\n", dumpFile_.c_str());
    File_CreateDirectoryFor(dumpFile_.c_str()); // the save folder of a first run
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(dumpFile_.c_str(), "w"), std::fclose);
    if (!file) {
        ErrorConsole->Output("...FAILED to open file\n");
        return;
    }
    if (!codeNamesBuilt_) {
        codeNames_.assign(static_cast<size_t>(std::max(codeCount_, 0)), std::string());
        for (const CCode* code = CCode_ListHead(); code; code = code->next)
            if (code->index < codeCount_) codeNames_[code->index] = CodeName(*code);
        codeNamesBuilt_ = true;
    }
    std::vector<Merged> merged;
    for (size_t i = 1; i < nodes_.size(); ++i) {
        const ProfilerNode& node = nodes_[i];
        auto same = std::find_if(merged.begin(), merged.end(), [&](const Merged& m) { return m.key == node.key; });
        if (same == merged.end())
            merged.push_back({node.key, node.calls, node.total});
        else
            same->calls += node.calls, same->total += node.total;
    }
    std::stable_sort(merged.begin(), merged.end(), [](const Merged& a, const Merged& b) { return a.total > b.total; });
    std::FILE* f = file.get();
    const double frameMs = static_cast<double>(frameTotal_) / 1000.0;
    const RunnerGame& game = Runner_Game();
    std::fprintf(f, "%s (%s)\n\n", game.fileName.c_str(), PlatformName(OS_GetType()));
    std::fprintf(f, "%-30s %d\n", "Frame Count:", frames_);
    std::fprintf(f, "%-30s %d\n", "Frame total ms:", static_cast<int>(frameMs));
    std::fprintf(f, "%-30s %.2f\n", "Average frame time(ms):", PerFrame(frameMs, frames_));
    std::fprintf(f, "%-30s %.2f\n", "Average step time(ms):", PerFrame(static_cast<double>(stepTotal_) / 1000.0, frames_));
    std::fprintf(f, "\n");
    std::fprintf(f, "%-50s %-12s %-12s %s\n", "CALL", "MS/CALL", "MS/FRAME", "CALLS/FRAME");
    for (const Merged& m : merged) {
        const double ms = static_cast<double>(m.total) / 1000.0;
        std::fprintf(f, "%-50s %-12.3f %-12.3f %.3f\n", NodeName(m.key).c_str(),
                     m.calls ? ms / static_cast<double>(m.calls) : 0.0, PerFrame(ms, frames_),
                     PerFrame(static_cast<double>(m.calls), frames_));
    }
}
