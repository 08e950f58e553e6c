#include "platform/core/end_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The write end of the pipe, read by the handler; -1 while no watch is held.
volatile sig_atomic_t write_fd = -1;

// Ctrl+C in the terminal that started the program asks for the same end as the system's SIGTERM.
constexpr int watched[] = {SIGTERM, SIGHUP, SIGINT};

// A program started to outlive its terminal (nohup) or in the background of a script inherits the
// terminal's signals ignored: they are not its to end on.
bool kept_ignored(int signal) {
    return signal == SIGHUP || signal == SIGINT;
}

// What each watched signal did before the watch, given back when it goes.
struct sigaction before[std::size(watched)];

extern "C" void on_end_signal(int signal) {
    const int saved_errno = errno;
    const int fd = write_fd;
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        // A full pipe already holds requests enough to end the program.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved_errno;
}

} // namespace

EndSignals::Watch::Watch() {
    EndSignals &e = instance();
    if (e.watches_++ == 0) e.install();
}

EndSignals::Watch::~Watch() {
    EndSignals &e = instance();
    if (--e.watches_ == 0) e.uninstall();
}

EndSignals &EndSignals::instance() {
    // Never destroyed: a signal may come while the process's static objects are torn down.
    static EndSignals *one = new EndSignals;
    return *one;
}

EndSignals::EndSignals() = default;

void EndSignals::install() {
    if (fds_[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) {
            fds_[0] = fds_[1] = -1;
            return;
        }
        notifier_ = new QSocketNotifier(fds_[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &EndSignals::read_pipe);
    }
    write_fd = fds_[1];
    notifier_->setEnabled(true);
    struct sigaction action {};
    action.sa_handler = on_end_signal;
    sigemptyset(&action.sa_mask);
    // A system call the signal interrupts goes on as if nothing had come.
    action.sa_flags = SA_RESTART;
    for (std::size_t k = 0; k < std::size(watched); ++k) {
        ::sigaction(watched[k], nullptr, &before[k]);
        if (kept_ignored(watched[k]) && before[k].sa_handler == SIG_IGN) continue;
        ::sigaction(watched[k], &action, nullptr);
    }
}

void EndSignals::uninstall() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    // A signal the program inherited ignored stays so; the others take their default.
    for (std::size_t k = 0; k < std::size(watched); ++k)
        ::sigaction(watched[k], before[k].sa_handler == SIG_IGN ? &before[k] : &action, nullptr);
    write_fd = -1;
    if (notifier_) notifier_->setEnabled(false);
}

void EndSignals::read_pipe() {
    unsigned char bytes[16];
    for (;;) {
        const ssize_t got = ::read(fds_[0], bytes, sizeof bytes);
        if (got <= 0) {
            if (got < 0 && errno == EINTR) continue;
            return;
        }
        for (ssize_t k = 0; k < got; ++k)
            emit end_requested(bytes[k]);
    }
}
