// A few worker threads that share the motion of a large system's particles with the main thread.
// The work is split into numbered pieces; the calling thread takes pieces too, so a worker that is
// slow to wake only leaves more of them to the others. Pieces must not depend on one another.
#pragma once

#include <cstddef>
#include <functional>

// Runs work(0) .. work(pieces - 1), each once, on the calling thread and the workers (started on the
// first call), and returns when all have run.
void ParticleWorkers_Run(size_t pieces, const std::function<void(size_t)>& work);
