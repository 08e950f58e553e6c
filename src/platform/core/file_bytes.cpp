#include "platform/core/file_bytes.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "platform/core/large_pages.h"

namespace {

// Memory for at least `size` bytes; `room` receives how many it holds.
std::shared_ptr<char[]> memory_for(qsizetype size, qsizetype &room) {
    constexpr qsizetype page = qsizetype(large_pages::size);
    if (size < 2 * page) {
        room = size;
        return std::shared_ptr<char[]>(new char[size_t(size)]);
    }
    // Whole large pages, from the start of one: the last one is partly unused, which costs at most
    // 2 MiB against the hundreds of small faults its megabytes would take.
    room = (size + page - 1) / page * page;
    constexpr std::align_val_t on_pages{large_pages::size};
    char *bytes = static_cast<char *>(::operator new(size_t(room), on_pages));
    large_pages::prefer(bytes, size_t(room));
    return std::shared_ptr<char[]>(bytes, [](char *p) { ::operator delete(p, on_pages); });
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
    if (at + count > room_) {
        const qsizetype wanted = at + count;
        resize(std::max(wanted, at + at / 8));
        size_ = wanted;
    } else {
        size_ = at + count;
    }
    std::memcpy(bytes_.get() + at, bytes, size_t(count));
}
