#pragma once

namespace Platform {

// Lets the C library keep large buffers it got back for the next ones instead of returning them
// to the system: a screen's pictures pass through several buffers of a few megabytes (decoded,
// scaled, uploaded), and memory fresh from the system costs a page fault per 4 KB. Called once,
// first thing in main. Returns whether they are kept: not where the C library (or a sanitizer's
// allocator) has no such setting.
bool KeepLargeBuffers();

}  // namespace Platform
