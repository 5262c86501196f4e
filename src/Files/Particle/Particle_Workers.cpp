// The workers wait for a new round of pieces, take pieces by an atomic counter while any are left,
// and report when they leave the round; the caller ends a round once no worker is inside it.
#include "Files/Particle/Particle_Workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

constexpr unsigned kMaxWorkers = 4;

class Workers {
public:
    Workers() {
        const unsigned cores = std::thread::hardware_concurrency();
        const unsigned count = std::min(kMaxWorkers, cores > 1 ? cores - 1 : 0u);
        try {
            for (unsigned i = 0; i < count; ++i)
                threads_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // fewer workers: the caller takes whatever pieces they leave
        }
    }

    ~Workers() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    void Run(size_t pieces, const std::function<void(size_t)>& work) {
        {
            const std::lock_guard lock(mutex_);
            work_ = &work;
            pieces_ = pieces;
            next_.store(0, std::memory_order_relaxed);
            ++round_;
        }
        wake_.notify_all();
        TakePieces(work, pieces);
        std::unique_lock lock(mutex_);
        left_.wait(lock, [this] { return inside_ == 0; });
        work_ = nullptr;
    }

private:
    void TakePieces(const std::function<void(size_t)>& work, size_t pieces) {
        for (size_t piece = next_.fetch_add(1); piece < pieces; piece = next_.fetch_add(1))
            work(piece);
    }

    void Serve() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || (round_ != seen && work_); });
            if (stop_) return;
            seen = round_;
            const std::function<void(size_t)>& work = *work_;
            const size_t pieces = pieces_;
            ++inside_;
            lock.unlock();
            TakePieces(work, pieces);
            lock.lock();
            if (--inside_ == 0) left_.notify_one();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, left_;
    std::vector<std::thread> threads_;
    const std::function<void(size_t)>* work_ = nullptr; // the round's, while it runs
    size_t pieces_ = 0;
    uint64_t round_ = 0;
    unsigned inside_ = 0; // workers taking pieces of the round
    bool stop_ = false;
    std::atomic<size_t> next_{0};
};

} // namespace

void ParticleWorkers_Run(size_t pieces, const std::function<void(size_t)>& work) {
    static Workers workers;
    workers.Run(pieces, work);
}
