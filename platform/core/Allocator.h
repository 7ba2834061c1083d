#pragma once

#include <cstddef>
#include <future>

namespace Platform {

// Lets the C library keep large buffers it got back for the next ones instead of returning them
// to the system: a screen's pictures pass through several buffers of a few megabytes (decoded,
// scaled, uploaded), and memory fresh from the system costs a page fault per 4 KB. Called once,
// first thing in main. Nothing where the C library has no such setting.
void KeepLargeBuffers();

// Maps `bytes` of the main heap on the worker threads, then gives them back to the heap, which
// keeps them (KeepLargeBuffers): what the main thread allocates next, the first screen's textures,
// lands in memory already mapped instead of faulting its pages in one by one while the screen
// waits. Returns at once, with what is ready once the memory is back in the heap; nothing is done
// (and the future is not valid) where the buffers are not kept or there are no workers.
std::shared_future<void> WarmHeap(std::size_t bytes);

// Waits for the last WarmHeap to give its memory back (at once if there is none). Called before a
// large allocation the main thread cannot do without, the window's pixels: made while the warm
// memory is still held, it would fault in fresh pages of its own.
void AwaitWarmHeap();

}  // namespace Platform
