#pragma once

#include <QString>
#include <QTemporaryDir>
#include <functional>

// A folder on a file system with no room left, for saves that must fail as they fail on a full
// disk. Where the tests may mount (as root) it is a small tmpfs of its own, filled before the
// action; elsewhere the action runs in a child process whose file-size limit lies below the
// files' sizes, SIGXFSZ ignored, so every write past that size fails.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString file(const QString &name) const { return dir_.path() + QChar('/') + name; }

    // Runs `action` with room for about `room` more bytes (the tmpfs: that many bytes rounded
    // up to whole pages, free beside the files already there; the child: no file may grow past
    // `room` bytes, at least one) and returns what it returns.
    QString run(const std::function<QString()> &action, qint64 room = 0);

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
