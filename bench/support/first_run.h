#pragma once

// What a user gets the first time a step runs in a new process: the step run in a child process
// of the benchmark's own (the benchmark started again with other arguments), against floors timed
// in children of their own in the same rounds. A new process holds none of the memory an earlier
// run freed, so each fresh page is paid for, as at the user's first load after the start.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace first_run {

// The page faults of this process so far (minor ones: the file is in the page cache).
inline long faults() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt + u.ru_majflt;
}

// The processor time of every thread of this process so far, in the program and in the system,
// in ms: on a busy machine it leaves out the waits for a processor that the wall time counts.
inline double cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

inline QString load_average() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2);
}

// This program's own file, to be started again.
inline QByteArray own_program() {
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) std::exit(1);
    return QByteArray(path, qsizetype(n));
}

// Runs `program` (this program when empty) with `arguments` and returns the numbers its standard
// output gives, in order; the benchmark stops when the child fails.
inline std::vector<double> child(const QStringList &arguments, QByteArray program = {}) {
    if (program.isEmpty()) program = own_program();
    QByteArray command = "'" + program + "'";
    for (const QString &a : arguments)
        command += " '" + a.toLocal8Bit() + "'";
    std::FILE *out = ::popen(command.constData(), "r");
    if (!out) std::exit(1);
    std::vector<double> numbers;
    double v = 0;
    while (std::fscanf(out, "%lf", &v) == 1)
        numbers.push_back(v);
    if (::pclose(out) != 0 || numbers.empty()) {
        std::fprintf(stderr, "child %s failed\n", command.constData());
        std::exit(1);
    }
    return numbers;
}

// New memory of `size` bytes obtained the fastest way this machine allows: mapped on its own,
// large pages asked for and every page given at once (or on `threads` threads, a part each; none
// for memory whose size is only a bound, given its pages as it is written).
inline char *fresh_memory(std::size_t size, int threads = 1) {
    constexpr std::size_t large = std::size_t(2) << 20;
    const std::size_t mapped = (size + large - 1) / large * large + large;
    char *p = static_cast<char *>(
        ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    if (p == MAP_FAILED) std::exit(1);
    p = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(p) + large - 1) & ~(large - 1));
    const std::size_t whole = (size + large - 1) / large * large;
    ::madvise(p, whole, MADV_HUGEPAGE);
    if (threads == 0) return p;
#if defined(MADV_POPULATE_WRITE)
    if (threads == 1) {
        ::madvise(p, whole, MADV_POPULATE_WRITE);
        return p;
    }
    std::vector<std::thread> all;
    const std::size_t part = (whole / large + threads - 1) / threads * large;
    for (std::size_t at = 0; at < whole; at += part)
        all.emplace_back([=] { ::madvise(p + at, std::min(part, whole - at), MADV_POPULATE_WRITE); });
    for (std::thread &t : all)
        t.join();
#endif
    return p;
}

inline double now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The floor of a first load: the file read() into new memory, the fastest of three ways (one
// thread, its memory given at once; the memory given on four threads, then one read(); four
// threads each giving and reading a quarter). Gives the three times in ms, the fastest first, then
// the processor time of the one-thread way.
// `bytes` receives where the file now lies.
inline std::vector<double> fresh_read(const char *path, char **bytes = nullptr, std::size_t *size = nullptr) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) std::exit(1);
    const std::size_t n = std::size_t(st.st_size);
    auto read_all = [&](char *p, std::size_t from, std::size_t to) {
        while (from < to) {
            const ssize_t got = ::pread(fd, p + from, to - from, off_t(from));
            if (got <= 0) std::exit(1);
            from += std::size_t(got);
        }
    };
    std::vector<double> t;
    char *p = nullptr;
    double start = now_ms();
    const double cpu_start = cpu_ms();
    p = fresh_memory(n, 1);
    read_all(p, 0, n);
    t.push_back(now_ms() - start);
    // The one-thread way's processor time, last in the answer.
    const double cpu = cpu_ms() - cpu_start;
    start = now_ms();
    p = fresh_memory(n, 4);
    read_all(p, 0, n);
    t.push_back(now_ms() - start);
    start = now_ms();
    {
        constexpr std::size_t large = std::size_t(2) << 20;
        const std::size_t mapped = (n + large - 1) / large * large + large;
        p = static_cast<char *>(
            ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        p = reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(p) + large - 1) & ~(large - 1));
        ::madvise(p, n, MADV_HUGEPAGE);
        const std::size_t part = ((n + 3) / 4 + large - 1) / large * large;
        std::vector<std::thread> all;
        for (std::size_t at = 0; at < n; at += part)
            all.emplace_back([&, at] {
                const std::size_t to = std::min(n, at + part);
#if defined(MADV_POPULATE_WRITE)
                ::madvise(p + at, (to - at + 4095) / 4096 * 4096, MADV_POPULATE_WRITE);
#endif
                read_all(p, at, to);
            });
        for (std::thread &th : all)
            th.join();
    }
    t.push_back(now_ms() - start);
    ::close(fd);
    std::sort(t.begin(), t.end());
    t.push_back(cpu);
    if (bytes) *bytes = p;
    if (size) *size = n;
    return t;
}

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// "median (lowest–highest)" of `v`.
inline QByteArray spread(const std::vector<double> &v, int decimals = 1) {
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return QByteArray::number(median(v), 'f', decimals) + " (" + QByteArray::number(*lo, 'f', decimals) +
           "–" + QByteArray::number(*hi, 'f', decimals) + ")";
}

} // namespace first_run
