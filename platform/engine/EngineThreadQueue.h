// Work handed to the engine thread: any thread (the Java side's callbacks on a device run on
// Java's own threads) queues a function here, and the director runs everything queued at the
// start of the next frame, in order, on the engine thread.
#pragma once

#include <cstddef>
#include <functional>

namespace engine {

void performOnEngineThread(std::function<void()> work);
// Runs every function queued before the call, in order; ones they queue wait for the next drain.
size_t drainEngineThreadQueue();
size_t pendingEngineThreadWork();
// Drops what is queued without running it (test teardown).
void clearEngineThreadQueue();

}  // namespace engine
