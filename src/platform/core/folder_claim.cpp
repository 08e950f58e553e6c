#include "platform/core/folder_claim.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

FolderClaim::FolderClaim(const QString &folder) : folder_(folder) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // The locks belong to this opening of the folder, so another copy, or another window of this
    // process with its own claim, counts as another holder. A copy alone gets the whole lock and
    // turns it into a share at once; a copy that finds shares takes one beside them. Another copy
    // may hold the whole lock only in the moment between those two steps of its own start, so a
    // few more tries always find it a share (a copy of an older version, which kept the whole
    // lock, never leaves one: this copy then holds nothing and has been told). The system gives
    // the whole lock up before it grants the share, so two copies started in the same instant
    // may both find themselves alone; started so close together, neither has written anything.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
            break;
        }
        if (errno != EWOULDBLOCK) break;
        held_elsewhere_ = true;
        if (::flock(fd_, LOCK_SH | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK) break;
        ::sched_yield();
    }
    ::close(fd_);
    fd_ = -1;
}

FolderClaim::~FolderClaim() {
    let_go();
}

FolderClaim::FolderClaim(FolderClaim &&other) noexcept
    : folder_(std::move(other.folder_)), fd_(std::exchange(other.fd_, -1)),
      held_elsewhere_(other.held_elsewhere_) {}

FolderClaim &FolderClaim::operator=(FolderClaim &&other) noexcept {
    if (this != &other) {
        let_go();
        folder_ = std::move(other.folder_);
        fd_ = std::exchange(other.fd_, -1);
        held_elsewhere_ = other.held_elsewhere_;
    }
    return *this;
}

void FolderClaim::let_go() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}
