#pragma once

#include <httplib.h>

namespace tess::scores {

// httplib listens with a backlog of 5, so a burst of new connections overflows it and the kernel
// drops SYNs (clients then wait a second or more to retry). This widens the queue once bound.
class WideBacklogServer final : public httplib::Server {
 public:
  // Call after binding; false when the socket refused.
  bool WidenBacklog();
};

}  // namespace tess::scores
