#pragma once
// The limit on open descriptors (ulimit -n, RLIMIT_NOFILE). With too few the
// game's own files, the X connection and the drivers' files fail to open one
// after another, and SDL may go on with no window at all; so the game takes
// the room it needs up front, or ends saying why.

#include <sys/resource.h>

namespace tarn {

// The most descriptors the game needs at once, with room to spare: a run
// under Xvfb holds about ten (the standard streams, the X connections, a
// content file while it is read); a graphics or sound driver may add a few
// dozen.
inline constexpr rlim_t kDescriptorsNeeded = 64;

// The soft limit the game raises a lower one to, as far as the hard limit
// lets it: the usual default. Not beyond: a library that waits with
// select() fails on descriptors numbered 1024 or more.
inline constexpr rlim_t kDescriptorsWanted = 1024;

// Raises the soft limit on open descriptors to kDescriptorsWanted where it
// is lower, within the hard limit, and returns the soft limit then in force
// (RLIM_INFINITY when there is none).
rlim_t RaiseDescriptorLimit();

// Raises the limit (RaiseDescriptorLimit) and, when it stays below
// kDescriptorsNeeded, says so in one line on standard error and ends the
// program with status 1. Call first thing in main, after the standard
// streams are made safe and before SDL opens anything.
void EnsureDescriptorsOrExit();

}  // namespace tarn
