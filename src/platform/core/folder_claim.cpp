#include "platform/core/folder_claim.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

FolderClaim::FolderClaim(const QString &folder) : folder_(folder) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    // The lock belongs to this opening of the folder: another copy, or another window of this
    // process with its own claim, finds it taken.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    held_elsewhere_ = errno == EWOULDBLOCK;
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
