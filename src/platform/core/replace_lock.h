#pragma once

#include <QString>
#include <functional>

// Held while a save decides whether it may replace a file and replaces it, so that another copy of
// the program saving the same file at that moment waits until this one is done, and then finds the
// file changed. The lock is on the file itself (at the end of its chain of links), which a rename
// puts out of place but does not change: a file replaced while the lock was waited for is locked
// anew. Nothing is held where no file lies (a save then writes only where nothing comes
// meanwhile), nor on a file system without locks.
class ReplaceLock {
public:
    // `wait` is called each time another program is found holding the lock: it lets some time
    // pass and says whether to try again; false gives the save up (`given_up`). None: given up at
    // once.
    explicit ReplaceLock(const QString &path, const std::function<bool()> &wait = {});
    ~ReplaceLock();
    ReplaceLock(const ReplaceLock &) = delete;
    ReplaceLock &operator=(const ReplaceLock &) = delete;

    bool held() const { return fd_ >= 0; }
    // Another program held the lock for longer than `wait` would wait: nothing may be replaced.
    bool given_up() const { return given_up_; }

private:
    int fd_ = -1;
    bool given_up_ = false;
};
