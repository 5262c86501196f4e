// The frame profiler: per frame, the time spent in each engine phase, compiled code record and
// builtin, as a tree of nodes (one per call path), with the profiler's own time measured and left
// out of every figure. The remote debugger switches it on and fetches each frame's figures;
// "-profiledump <file> <seconds>" writes a table every so many seconds and at exit. Instrumented
// sites test the one frame-active flag inline and call nothing while it is clear. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IBuffer;

// Node types (the key is type << 28 | id).
inline constexpr int kProfileBuiltin = 0, kProfileCode = 1, kProfileEngine = 6;
inline constexpr int kProfilePhaseCount = 27;
// The engine phases that the frame loop names.
inline constexpr int kPhaseRoomSpeedSync = 20, kPhaseDoAStep = 21, kPhaseTickDebugger = 24, kPhaseStartFrame = 25,
                     kPhaseEndFrame = 26, kPhaseGraphicsFlush = 14, kPhaseSoundTick = 17,
                     kPhaseProcessMessages = 18;
// "HandleCollision", ... "End_Frame"; null outside 0..26.
const char* Profiler_PhaseName(int id);

struct ProfilerNode {
    uint32_t key;
    uint32_t reserved;
    uint64_t calls;
    uint64_t total; // microseconds since the last reset, the profiler's own time excluded
    int32_t firstChild;
    int32_t nextSibling;
    int32_t frameTime; // this frame; cleared when the frame is recorded
    int32_t lastChild; // the child found last, where the next walk starts looking (0: none)
};
static_assert(sizeof(ProfilerNode) == 40);

class CProfiler {
public:
    // At the first room start when the game data's debug byte is 0; dumping when a file is given.
    void Init(const char* dumpFile, int dumpInterval);
    void BeginFrame();
    void EndFrame();
    void BeginStep();
    void EndStep();
    void Push(int type, int id);
    // Pops the top entry; nothing on an empty stack.
    void Pop();
    void SetPaused(bool paused);
    void SetEnabled(bool enabled);
    // The figures since the last reset (a single s32 0 in a frame or with no frame counted), then
    // the reset.
    void WriteToBuffer(IBuffer& buffer);
    void DumpToFile();
    // At the engine stop: the dump a "-profiledump" asked for.
    void DumpIfRequested();
    void Shutdown();

    bool Initialised() const { return initialised_; }
    bool Enabled() const { return enabled_; }
    bool Recording() const { return recording_; }
    int Frames() const { return frames_; }
    const std::vector<ProfilerNode>& Nodes() const { return nodes_; }
    const std::string& DumpFile() const { return dumpFile_; }

private:
    struct StackEntry {
        int32_t type, id;
        int64_t node;
        int64_t start; // the clock at entry, minus the overhead so far
    };
    int FindOrAddChild(uint32_t key);
    void ResetFigures();
    void UpdateActive();
    // A node's name in the dump: "[phase]", a code record's or a builtin's name, "<?>".
    std::string NodeName(uint32_t key) const;

    int64_t overhead_ = 0;
    std::vector<StackEntry> stack_;
    std::vector<ProfilerNode> nodes_;
    bool initialised_ = false, enabled_ = false, paused_ = false, inFrame_ = false, recording_ = false,
         dumping_ = false;
    std::string dumpFile_;
    std::vector<std::string> codeNames_;
    bool codeNamesBuilt_ = false;
    int64_t lastDump_ = 0;
    int32_t dumpInterval_ = 0;
    int32_t frames_ = 0;
    int32_t builtinCount_ = 0, codeCount_ = 0;
    int64_t frameStart_ = 0, frameTotal_ = 0, periodTotal_ = 0;
    int64_t stepStart_ = 0, stepTotal_ = 0, lastStepTime_ = 0;
    int32_t currentNode_ = 0;
    std::vector<uint32_t> records_;
};

CProfiler& Profiler();

namespace profiler_detail {
inline bool frameActive = false;
inline int64_t previousOverhead = 0;
} // namespace profiler_detail

// Between BeginFrame and EndFrame of an enabled, unpaused profiler.
inline bool Profiler_FrameActive() {
    return profiler_detail::frameActive;
}
// The profiler's own time in the frame before, for the frame loop's elapsed time.
inline int64_t Profiler_PreviousOverhead() {
    return profiler_detail::previousOverhead;
}

// Brackets a measured routine; pops only what it pushed.
class ProfilerScope {
public:
    ProfilerScope(int type, int id) : pushed_(Profiler_FrameActive()) {
        if (pushed_) Profiler().Push(type, id);
    }
    ~ProfilerScope() {
        if (pushed_) Profiler().Pop();
    }
    ProfilerScope(const ProfilerScope&) = delete;
    ProfilerScope& operator=(const ProfilerScope&) = delete;

private:
    bool pushed_;
};
