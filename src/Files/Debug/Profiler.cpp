#include "Files/Debug/Profiler.h"

#include <cstring>

#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/IO/Win32/LoadSave.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Support/Support_Timing.h"

namespace {
constexpr const char* kPhaseNames[kProfilePhaseCount] = {
    "HandleCollision", "Collision_Instance", "Compute_BoundingBox", "PreciseCollision", "HandleStep",
    "HandleInstanceMovement", "PhysicsWorldUpdate", "UpdateActiveLists", "HandleAlarm", "HandleMouse",
    "HandleOther", "ParticleSystem_UpdateAll", "DrawRoom", "DrawTheRoom", "GraphicsFlush", "SpriteDraw",
    "SpriteDrawSimple", "SoundTick", "ProcessMessages", "Mainloop_Process", "RoomSpeedSync", "DoAStep",
    "RoundTrip", "ProfileCode", "TickDebugger", "Start_Frame", "End_Frame"};

uint32_t Key(int type, int id) {
    return static_cast<uint32_t>(type) << 28 | (static_cast<uint32_t>(id) & 0x0FFFFFFFu);
}
ProfilerNode Root() {
    return {0, 0, 0, 0, -1, -1, 0, 0};
}
void Write(IBuffer& buffer, int type, double value) {
    buffer.Write(type, MakeReal(value));
}
} // namespace

const char* Profiler_PhaseName(int id) {
    return id >= 0 && id < kProfilePhaseCount ? kPhaseNames[id] : nullptr;
}

CProfiler& Profiler() {
    static CProfiler profiler;
    return profiler;
}

void CProfiler::Init(const char* dumpFile, int dumpInterval) {
    *this = CProfiler{};
    dumping_ = dumpFile && *dumpFile;
    initialised_ = true;
    recording_ = !dumping_ && Runner_Game().header.majorVersion < 2;
    dumpInterval_ = dumpInterval;
    builtinCount_ = Function_Count();
    codeCount_ = static_cast<int32_t>(Runner_Game().codeCount);
    stack_.reserve(10);
    nodes_.reserve(128);
    nodes_.push_back(Root());
    profiler_detail::frameActive = false;
    if (recording_) records_.reserve(32768);
    if (dumping_) {
        enabled_ = true;
        dumpFile_ = std::strpbrk(dumpFile, "/\\") ? std::string(dumpFile) : MapSavePath(dumpFile);
    }
}

void CProfiler::UpdateActive() {
    if (!enabled_ || paused_) profiler_detail::frameActive = false;
}

// A parent's children are mostly entered again in the order of the last frame, or one child many
// times over: the walk tries the child found last and the one after it before the whole list.
int CProfiler::FindOrAddChild(uint32_t key) {
    ProfilerNode& parent = nodes_[currentNode_];
    if (const int hint = parent.lastChild; hint > 0) {
        if (nodes_[hint].key == key) return hint;
        if (const int next = nodes_[hint].nextSibling; next >= 0 && nodes_[next].key == key)
            return parent.lastChild = next;
    }
    int last = -1;
    for (int child = parent.firstChild; child >= 0; child = nodes_[child].nextSibling) {
        if (nodes_[child].key == key) return parent.lastChild = child;
        last = child;
    }
    const int added = static_cast<int>(nodes_.size());
    (last < 0 ? parent.firstChild : nodes_[last].nextSibling) = added;
    parent.lastChild = added;
    ProfilerNode node = Root();
    node.key = key;
    nodes_.push_back(node); // may move the nodes: `parent` is not used after this
    return added;
}

void CProfiler::Push(int type, int id) {
    const int64_t t0 = Timing_Time();
    const int node = FindOrAddChild(Key(type, id));
    currentNode_ = node;
    stack_.push_back({type, id, node, 0});
    const int64_t t1 = Timing_Time();
    overhead_ += t1 - t0;
    stack_.back().start = t1 - overhead_;
}

void CProfiler::Pop() {
    if (stack_.empty()) return;
    const int64_t t = Timing_Time();
    const StackEntry entry = stack_.back();
    stack_.pop_back();
    const int64_t elapsed = t - overhead_ - entry.start;
    ProfilerNode& node = nodes_[static_cast<size_t>(entry.node)];
    ++node.calls;
    node.total += static_cast<uint64_t>(elapsed);
    node.frameTime += static_cast<int32_t>(elapsed);
    currentNode_ = stack_.empty() ? 0 : static_cast<int32_t>(stack_.back().node);
}

void CProfiler::BeginFrame() {
    if (!enabled_ || paused_) {
        profiler_detail::frameActive = false;
        frameStart_ = 0;
        return;
    }
    profiler_detail::frameActive = true;
    inFrame_ = true;
    profiler_detail::previousOverhead = overhead_;
    overhead_ = 0;
    stack_.clear();
    currentNode_ = 0;
    const int64_t t = Timing_Time();
    if (frameStart_ != 0) periodTotal_ += t - frameStart_;
    frameStart_ = t;
}

void CProfiler::BeginStep() {
    stepStart_ = Timing_Time() - overhead_;
    lastStepTime_ = 0;
    Push(kProfileEngine, kPhaseDoAStep);
}

void CProfiler::EndStep() {
    Pop();
    lastStepTime_ = Timing_Time() - overhead_ - stepStart_;
    stepTotal_ += lastStepTime_;
}

void CProfiler::EndFrame() {
    inFrame_ = false;
    if (!profiler_detail::frameActive) return;
    ++frames_;
    const int64_t now = Timing_Time();
    const int64_t frameTime = now - overhead_ - frameStart_;
    frameTotal_ += frameTime;
    if (recording_) {
        records_.push_back(static_cast<uint32_t>(frameTime));
        records_.push_back(static_cast<uint32_t>(lastStepTime_));
        records_.push_back(static_cast<uint32_t>(nodes_.size()));
        if (nodes_.size() > 1)
            for (ProfilerNode& node : nodes_) {
                records_.push_back((node.key >> 28) * 100000 + (node.key & 0x0FFFFFFFu));
                records_.push_back(static_cast<uint32_t>(node.frameTime));
                node.frameTime = 0;
                records_.push_back(static_cast<uint32_t>(node.nextSibling) << 16 |
                                   (static_cast<uint32_t>(node.firstChild) & 0xFFFFu));
            }
    }
    if (dumping_ && dumpInterval_ > 0) {
        if (lastDump_ == 0) lastDump_ = now;
        if (now - lastDump_ > int64_t{dumpInterval_} * 1000000) {
            DumpToFile();
            lastDump_ = now;
        }
    }
}

void CProfiler::SetPaused(bool paused) {
    paused_ = paused;
    UpdateActive();
}

void CProfiler::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateActive();
}

void CProfiler::ResetFigures() {
    frames_ = 0;
    frameTotal_ = stepTotal_ = periodTotal_ = 0;
    nodes_.clear();
    nodes_.push_back(Root());
    currentNode_ = 0;
    stack_.clear();
}

void CProfiler::WriteToBuffer(IBuffer& buffer) {
    if (inFrame_ || frames_ == 0) return Write(buffer, kBufferS32, 0);
    Write(buffer, kBufferS32, frames_);
    Write(buffer, kBufferF32, static_cast<double>(frameTotal_) / 1000.0);
    Write(buffer, kBufferF32, static_cast<double>(stepTotal_) / 1000.0);
    Write(buffer, kBufferF32, static_cast<double>(periodTotal_) / 1000.0);
    Write(buffer, kBufferS32, static_cast<double>(nodes_.size()));
    if (nodes_.size() > 1)
        for (const ProfilerNode& node : nodes_) {
            Write(buffer, kBufferU32, (node.key >> 28) * 100000.0 + (node.key & 0x0FFFFFFFu));
            Write(buffer, kBufferU32, static_cast<double>(static_cast<uint32_t>(node.calls)));
            Write(buffer, kBufferU32, static_cast<double>(static_cast<uint32_t>(node.total)));
            Write(buffer, kBufferS32, node.firstChild);
            Write(buffer, kBufferS32, node.nextSibling);
        }
    if (recording_) {
        Write(buffer, kBufferU32, 1);
        if (!records_.empty()) buffer.WriteBytes(records_.data(), sizeof(uint32_t), records_.size());
        records_.clear();
    } else {
        Write(buffer, kBufferU32, 0);
    }
    ResetFigures();
}

void CProfiler::DumpIfRequested() {
    if (initialised_ && dumping_ && !dumpFile_.empty()) DumpToFile();
}

void CProfiler::Shutdown() {
    if (!initialised_) return;
    *this = CProfiler{};
    profiler_detail::frameActive = false;
    profiler_detail::previousOverhead = 0;
}
