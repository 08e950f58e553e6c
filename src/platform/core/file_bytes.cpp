#include "platform/core/file_bytes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/core/large_pages.h"

namespace {

// Memory for at least `size` bytes; `room` receives how many it holds.
std::shared_ptr<char[]> memory_for(qsizetype size, qsizetype &room) {
    const std::size_t bytes = std::size_t(size);
    room = qsizetype(large_pages::room_for(bytes));
    return std::shared_ptr<char[]>(static_cast<char *>(large_pages::allocate(bytes)),
                                   [bytes](char *p) { large_pages::release(p, bytes); });
}

} // namespace

FileBytes::FileBytes(QByteArrayView bytes) {
    resize(bytes.size());
    if (!bytes.isEmpty()) std::memcpy(data(), bytes.data(), size_t(bytes.size()));
}

void FileBytes::resize(qsizetype size) {
    size = std::max<qsizetype>(size, 0);
    if (size <= room_ && bytes_) {
        size_ = size;
        return;
    }
    qsizetype room = 0;
    std::shared_ptr<char[]> bigger = memory_for(size, room);
    if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_t(size_));
    bytes_ = std::move(bigger);
    room_ = room;
    size_ = size;
}

void FileBytes::append(const char *bytes, qsizetype count) {
    if (count <= 0) return;
    const qsizetype at = size_;
    // A file that grew while it was read grows a few kilobytes at a time: room for more than
    // that step each time the room runs out.
    if (at + count > room_) resize(std::max(at + count, at + at / 8));
    size_ = at + count;
    std::memcpy(bytes_.get() + at, bytes, size_t(count));
}
