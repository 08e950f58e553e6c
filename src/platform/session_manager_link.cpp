#include "platform/session_manager_link.h"

#include <X11/ICE/ICElib.h>
#include <fcntl.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

void connection_lost(IceConn connection) {
    // The library marks the connection dead once this returns and reads nothing more from it, but
    // Qt's watch on the socket would find it readable (at its end) at every turn of the event
    // loop. An empty event counter takes the socket's number: never readable, and written to by
    // no one, as nothing is written on a dead connection.
    const int socket = IceConnectionNumber(connection);
    const int quiet = ::eventfd(0, EFD_CLOEXEC);
    if (socket < 0 || quiet < 0) return;
    ::dup3(quiet, socket, O_CLOEXEC);
    ::close(quiet);
}

} // namespace

namespace session_manager_link {

void outlive_the_manager() {
    IceSetIOErrorHandler(connection_lost);
}

} // namespace session_manager_link
