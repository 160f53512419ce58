#include "WideBacklogServer.h"

#include <sys/socket.h>

namespace tess::scores {

bool WideBacklogServer::WidenBacklog() {
  const socket_t sock = svr_sock_;
  // Listening again on a listening socket only changes its backlog.
  return sock != INVALID_SOCKET && ::listen(sock, SOMAXCONN) == 0;
}

}  // namespace tess::scores
