#pragma once

#include <QString>

// A copy of the program's share in its folder for as long as the object lives: a lock on the
// folder itself, so no file is added to it. Every running copy holds a share, so a copy started on
// the same folder finds it in use for as long as any other copy runs, whichever of them started
// first; the system lets a share go when its holder ends, however it ends (a crash, a kill), so a
// folder is never left claimed by a program that is gone.
class FolderClaim {
public:
    FolderClaim() = default;
    // Takes a share in `folder`, noting whether another copy holds one.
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
    // Whether this object holds a share now.
    bool holds() const { return fd_ >= 0; }
    // Gives the share back before the object goes: nothing more will be written to the folder.
    void let_go();

private:
    QString folder_;
    int fd_ = -1;
    bool held_elsewhere_ = false;
};
