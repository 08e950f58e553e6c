#pragma once

#include <QString>

// A copy of the program's hold on its folder for as long as the object lives: a lock on the
// folder itself, so no file is added to it. A second copy started on the same folder finds it
// held and can tell its user; the system lets the hold go when the holder ends, however it ends
// (a crash, a kill), so a folder is never left claimed by a program that is gone.
class FolderClaim {
public:
    FolderClaim() = default;
    // Claims `folder`, unless another copy holds it.
    explicit FolderClaim(const QString &folder);
    ~FolderClaim();
    FolderClaim(FolderClaim &&other) noexcept;
    FolderClaim &operator=(FolderClaim &&other) noexcept;
    FolderClaim(const FolderClaim &) = delete;
    FolderClaim &operator=(const FolderClaim &) = delete;

    const QString &folder() const { return folder_; }
    // Another running copy held the folder when it was claimed. A folder whose file system keeps
    // no locks tells nothing, and counts as free.
    bool held_elsewhere() const { return held_elsewhere_; }

private:
    void let_go();

    QString folder_;
    int fd_ = -1;
    bool held_elsewhere_ = false;
};
