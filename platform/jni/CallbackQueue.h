// Callbacks from the Java side reach the native side on the engine thread: whatever thread
// produces them posts here, and the engine drains the queue at the start of every frame.
#pragma once

#include <cstddef>
#include <functional>

namespace jni {

void postToEngineThread(std::function<void()> callback);
// Runs every callback queued before the call, in order; ones they post wait for the next drain.
size_t drainEngineThreadQueue();
size_t pendingEngineThreadCallbacks();
// Drops what is queued without running it (test teardown).
void clearEngineThreadQueue();

}  // namespace jni
