#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <memory>

// A file's bytes read whole, in memory of their own. Copies share the bytes: they are written only
// by the reading that fills them, before any copy is made, and never changed after.
//
// From 1 MiB on, the memory lies on whole large pages and the system is asked to back
// it with them: a buffer filled a 4 KiB page at a time costs a page fault for each, which on a
// virtual machine takes about ten microseconds, longer than reading the page's bytes; a large
// page costs one fault for 512 of them. A buffer that only starts somewhere inside a large page
// would still take its first and last megabytes a small page at a time.
class FileBytes {
public:
    FileBytes() = default;
    // A copy of `bytes`.
    explicit FileBytes(QByteArrayView bytes);

    // Room for `size` bytes: the bytes there stay, the ones added are not set. Throws
    // std::bad_alloc when the memory cannot be had, leaving the bytes as they were.
    void resize(qsizetype size);
    void truncate(qsizetype size) {
        if (size < size_) size_ = size;
    }
    void append(const char *bytes, qsizetype count);
    void clear() { *this = FileBytes(); }

    char *data() { return bytes_.get(); }
    const char *constData() const { return bytes_.get(); }
    qsizetype size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    QByteArrayView view() const { return QByteArrayView(bytes_.get(), size_); }

private:
    std::shared_ptr<char[]> bytes_;
    qsizetype size_ = 0;
    qsizetype room_ = 0;
};
