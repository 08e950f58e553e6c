#pragma once

#include <QString>
#include <QtGlobal>

struct stat;

// What tells that a file on disk is still the one the program read or wrote: the same node
// (device and inode), the same size, the same modification time and the same change time.
// Another program that saves the file anew, edits it in place or puts another file in its place
// changes one of them; one that edits it in place keeping its size and then sets its modification
// time back (as backup and synchronising tools do) still moves its change time, which no program
// can set.
struct FileStamp {
    bool exists = false;  // something (a file, a folder, a pipe, a device) is there
    bool regular = false; // and it is a regular file, the only kind a stamp is taken of
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = -1;
    qint64 modified_ns = 0;
    qint64 changed_ns = 0; // the node's change time: a rename moves it too

    // Whether both stamps name the same regular file, unchanged.
    bool same_file(const FileStamp &other) const {
        return regular && other.regular && device == other.device && inode == other.inode &&
               size == other.size && modified_ns == other.modified_ns && changed_ns == other.changed_ns;
    }

    static FileStamp from(const struct stat &st);
    // The file `path` names, following symbolic links. A path that cannot be looked at for any
    // reason but its absence counts as existing, so nothing is written over it unasked.
    static FileStamp of(const QString &path);
};

// The file a program's data were last read from or written to, as it was then: what decides
// whether a later save may write over the file at a path. Every file the program reads and then
// writes back whole (the data files, the settings files of its windows, the links file) keeps
// one, so nothing another program saved there in the meantime, and nothing the program refused
// to read, is written over unasked.
class KnownFile {
public:
    enum class Over {
        nothing_there, // no file at the path: a save loses nothing
        unchanged,     // the file read or written last, unchanged since
        not_read,      // a file the program did not read (refused, or another path)
        changed,       // the file read or written last, changed on disk since
    };
    // The file at `path` as it was read or written.
    void note(const QString &path, const FileStamp &stamp) {
        path_ = path;
        stamp_ = stamp;
    }
    // The file at `path` was refused: nothing of it is held.
    void refused(const QString &path) { note(path, FileStamp{}); }
    // What a save to `path` would write over now.
    Over over(const QString &path) const;
    const QString &path() const { return path_; }

private:
    QString path_;
    FileStamp stamp_;
};

// A copy made of a file about to be written over (text_file::keep_copy), and that file, as both
// were then.
struct KeptCopy {
    QString path;
    FileStamp copy, source;
    // The copy still holds the bytes lying at `source_path`: a later save over it needs no other.
    bool holds(const QString &source_path) const;
};
