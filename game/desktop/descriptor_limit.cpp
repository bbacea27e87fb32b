/*
 * Raises the open-descriptor soft limit toward kDescriptorsWanted within the hard limit, and
 * EnsureDescriptorsOrExit ends the program when the result is still below kDescriptorsNeeded.
 */
#include "game/desktop/descriptor_limit.h"

#include <cstdlib>

#include "library/standard_streams.h"

namespace tarn {

rlim_t RaiseDescriptorLimit() {
  struct rlimit limit {};
  // When the limit cannot be read, RLIM_INFINITY comes back, so the caller goes on.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return RLIM_INFINITY;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < kDescriptorsWanted) {
    struct rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > kDescriptorsWanted
                          ? kDescriptorsWanted
                          : limit.rlim_max;
    // Only a real rise is tried; a failed setrlimit leaves the old soft limit to be returned.
    if (raised.rlim_cur > limit.rlim_cur && setrlimit(RLIMIT_NOFILE, &raised) == 0) {
      limit = raised;
    }
  }
  return limit.rlim_cur;
}

void EnsureDescriptorsOrExit() {
  const rlim_t limit = RaiseDescriptorLimit();
  if (limit == RLIM_INFINITY || limit >= kDescriptorsNeeded) return;
  qor::SayLine("tarn: cannot start: at most %llu files may be open (ulimit -n), the game needs %llu\n",
               static_cast<unsigned long long>(limit),
               static_cast<unsigned long long>(kDescriptorsNeeded));
  std::exit(1);
}

}  // namespace tarn
