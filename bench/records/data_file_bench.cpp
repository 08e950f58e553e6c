// Opening (Charge_qvr, then the record index the first page asks for) and saving
// (Enregistrer_fichiers: the data file and its backup copy) of generated data files, against
// floors in the same run: read() of the same bytes into a buffer the process already holds (its
// pages are there, so the floor is the copy alone, not the faults of a fresh buffer), and plain
// buffered writes of the same bytes with and without fdatasync. Every figure is the median of the
// rounds, the rounds interleaved so that the page cache and the machine's load treat both sides
// alike. The heap growth during a save is measured by counting every block the process
// allocates.
//
// data_file_bench [records ...]              default 10,000, 100,000 and 1,000,000
// valgrind --tool=callgrind --instr-atstart=no data_file_bench --callgrind [records ...]
//     counts the instructions of one load, one index build and one save of each size, each
//     dumped under its own name (callgrind_annotate gives the totals); the floor's copy happens
//     in the system, which callgrind does not see.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "language/language_texts.h"
#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "settings/core/settings_lines.h"
#include "support/callgrind.h"
#include "support/first_run.h"
#include "window/application.h"
#include "window/frm_merovandilstek.h"

// Every heap block of the process (Qt's containers call malloc directly, the C++ operators
// call it too) is counted here, so that the peak growth of the heap during a save can be
// measured. The blocks themselves come from the C library's allocator.
extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void __libc_free(void *p);
void *__libc_memalign(size_t alignment, size_t size);
}

namespace heap {
std::atomic<long long> live{0}, peak{0};
inline void added(void *p) {
    if (!p) return;
    const long long now = live.fetch_add(static_cast<long long>(malloc_usable_size(p))) +
                          static_cast<long long>(malloc_usable_size(p));
    long long seen = peak.load(std::memory_order_relaxed);
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
}
inline void removed(void *p) {
    if (p) live.fetch_sub(static_cast<long long>(malloc_usable_size(p)));
}
// The highest growth of the heap above its size at the start, while `f` runs.
long long peak_growth(const std::function<void()> &f) {
    const long long base = live.load();
    peak.store(base);
    f();
    return peak.load() - base;
}
} // namespace heap

extern "C" {
void *malloc(size_t size) {
    void *p = __libc_malloc(size);
    heap::added(p);
    return p;
}
void *calloc(size_t count, size_t size) {
    void *p = __libc_calloc(count, size);
    heap::added(p);
    return p;
}
void *realloc(void *p, size_t size) {
    const long long before = p ? static_cast<long long>(malloc_usable_size(p)) : 0;
    void *q = __libc_realloc(p, size);
    if (q || size == 0) heap::live.fetch_sub(before);
    heap::added(q);
    return q;
}
void free(void *p) {
    heap::removed(p);
    __libc_free(p);
}
void *memalign(size_t alignment, size_t size) {
    void *p = __libc_memalign(alignment, size);
    heap::added(p);
    return p;
}
void *aligned_alloc(size_t alignment, size_t size) {
    return memalign(alignment, size);
}
int posix_memalign(void **out, size_t alignment, size_t size) {
    void *p = memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    *out = p;
    return 0;
}
}

namespace {

using namespace record_codecs;

// `count` records of every kind, numbered from `from`, with remarks of several lines, web links and
// one to three photos on every record but the analyses.
void generate_batch(int from, int count, QByteArray &bytes) {
    static const QString kinds[] = {record_layout::fish,     record_layout::plant,   record_layout::equipment,
                                    record_layout::analysis, record_layout::logbook, record_layout::disease};
    RecordTable t;
    t.dimension(qsizetype(count) * 20);
    for (int r = from; r < from + count; ++r) {
        const qsizetype first = qsizetype(r - from) * 20 + 1;
        const QString kind = r % 40 == 0 ? record_layout::pond : kinds[r % 6];
        t.set(first, kind);
        const QString pond = QStringLiteral("Bassin %1").arg(r / 40 + 1);
        t.set(first + 1, kind == record_layout::pond ? pond : QStringLiteral("Koi Kohaku %1").arg(r));
        t.set(first + 2, QStringLiteral("%1").arg(1000 + r % 977));
        t.set(first + 3, QStringLiteral("Nom de la fiche numéro %1").arg(r));
        t.set(first + 4, QStringLiteral("%1/%2/20%3")
                             .arg(1 + r % 28, 2, 10, QChar('0'))
                             .arg(1 + r % 12, 2, 10, QChar('0'))
                             .arg(10 + r % 14));
        t.set(first + 5, QStringLiteral("%1.5").arg(r % 300));
        t.set(first + 6, QStringLiteral("Jardinerie du Lac"));
        if (kind != record_layout::analysis) {
            QVector<PhotoEntry> photos;
            for (int p = 0; p <= r % 3; ++p)
                photos.append(
                    PhotoEntry{QStringLiteral("C:\\Documents\\Photos\\Bassin\\photo_%1_%2.jpg").arg(r).arg(p),
                               QStringLiteral("Vue du bassin, été %1").arg(2000 + p), guid::create(), no_flag,
                               p == 1 ? QStringLiteral("01") : no_flag});
            t.set(first + 7, photo_list::format(photos));
        } else {
            t.set(first + 7, QStringLiteral("0.4"));
            t.set(first + 14, QStringLiteral("08:15:00"));
        }
        t.set(first + 10, QStringLiteral("Bretagne"));
        t.set(first + 12,
              join_link(QStringLiteral("http://www.example.org/fiche/%1").arg(r), QStringLiteral("Fiche")));
        t.set(first + 18,
              make_header({guid::create(), no_flag, no_flag}) +
                  remarks_to_stored(QStringLiteral("Eau claire après le nettoyage du filtre.\n"
                                                   "Poissons en forme, 250 € de matériel neuf.")));
        t.set(first + 19, pond);
    }
    if (!t.write_lines(bytes, 1, qsizetype(count) * 20, false)) qFatal("generated text not storable");
}

// A data file of `records` records, built a batch at a time, so that a million records never stand in memory
// as separate values.
void generate(const QString &path, int records) {
    constexpr int batch = 10000;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) qFatal("cannot create %s", qPrintable(path));
    out.write("<torvalemnistro>\r\n" + QByteArray::number(records) + "\r\n");
    for (int from = 0; from < records; from += batch) {
        const int count = std::min(batch, records - from);
        QByteArray bytes;
        generate_batch(from, count, bytes);
        if (out.write(bytes) != bytes.size()) qFatal("cannot write %s", qPrintable(path));
    }
}

double ms(const std::function<void()> &f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::vector<char> plain_read(const QString &path) {
    std::vector<char> bytes(static_cast<size_t>(QFileInfo(path).size()));
    std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "rb");
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (got != bytes.size()) qFatal("short read");
    return bytes;
}

// The floor of a load: the file's bytes read() into `held`, a buffer whose pages the process
// already has.
void read_into(const QString &path, std::vector<char> &held) {
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) qFatal("cannot open %s", qPrintable(path));
    size_t got = 0;
    while (got < held.size()) {
        const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (got != held.size()) qFatal("short read");
}

void plain_write(const QString &path, const std::vector<char> &bytes, bool sync) {
    std::FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    if (sync) fdatasync(fileno(f));
    std::fclose(f);
}

void run(const QString &folder, int records, int rounds, int save_rounds, bool callgrind) {
    const QString path = folder + QStringLiteral("/bench_%1.qvr").arg(records);
    const QString plain = folder + QStringLiteral("/plain_%1.qvr").arg(records);
    generate(path, records);
    const qint64 size = QFileInfo(path).size();

    frm_merovandilstek w;
    w.records().set_chemin_qvr(path);
    if (!w.data_file_commands().Charge_qvr() || w.records().nb_fiches() != records)
        qFatal("the generated file did not load");
    w.records().set_data_sauvegardé(false);
    w.data_file_commands().Enregistrer_fichiers(SaveStart::user);

    if (callgrind) {
        const QByteArray name = QByteArray::number(records);
        auto counted = [&](const QByteArray &step, const std::function<void()> &f) {
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            f();
            CALLGRIND_DUMP_STATS_AT((step + ' ' + name).constData());
            CALLGRIND_STOP_INSTRUMENTATION;
        };
        counted("load", [&] { w.data_file_commands().Charge_qvr(); });
        counted("index", [&] { w.records().index(); });
        counted("save", [&] {
            w.records().set_data_sauvegardé(false);
            w.data_file_commands().Enregistrer_fichiers(SaveStart::user);
        });
        return;
    }

    const std::vector<char> data = plain_read(path);
    const std::vector<char> backup = plain_read(data_file::backup_path(path));
    std::vector<char> held(data.size());
    std::memset(held.data(), 1, held.size());

    std::vector<double> t_read, t_load, t_index, t_write, t_write_sync, t_save, t_save_edited;
    long long grown = 0, grown_edited = 0;
    for (int r = 0; r < rounds; ++r) {
        t_read.push_back(ms([&] { read_into(path, held); }));
        t_load.push_back(ms([&] { w.data_file_commands().Charge_qvr(); }));
        t_index.push_back(ms([&] { w.records().index(); }));
        if (r >= save_rounds) continue;
        t_write.push_back(ms([&] {
            plain_write(plain, data, false);
            plain_write(plain + QStringLiteral(".bak"), backup, false);
        }));
        t_write_sync.push_back(ms([&] {
            plain_write(plain, data, true);
            plain_write(plain + QStringLiteral(".bak"), backup, true);
        }));
        grown = std::max(grown, heap::peak_growth([&] {
                             t_save.push_back(ms([&] {
                                 w.records().set_data_sauvegardé(false);
                                 w.data_file_commands().Enregistrer_fichiers(SaveStart::user);
                             }));
                         }));
    }
    // One line of every record changed, as after an edit of the whole file; apart from the
    // rounds above, so that their loads do not pay for freeing the edited entries.
    for (int r = 0; r < save_rounds; ++r) {
        w.data_file_commands().Charge_qvr();
        for (int k = 0; k < records; ++k)
            w.records().set_line(qsizetype(k) * 20 + 1 + 6, QStringLiteral("Jardinerie %1").arg(k));
        grown_edited = std::max(grown_edited, heap::peak_growth([&] {
                                    t_save_edited.push_back(ms([&] {
                                        w.records().set_data_sauvegardé(false);
                                        w.data_file_commands().Enregistrer_fichiers(SaveStart::user);
                                    }));
                                }));
    }
    const double read = median(t_read), load = median(t_load), index = median(t_index),
                 write = median(t_write), write_sync = median(t_write_sync), save = median(t_save),
                 save_edited = median(t_save_edited);
    std::printf("%7d records, %6.1f MB, median of %d rounds (saves: %d):\n", records, size / 1e6, rounds,
                save_rounds);
    std::printf("  read() into a held buffer %8.2f ms   load (Charge_qvr)   %8.2f ms   ratio %.2f\n", read,
                load, load / read);
    std::printf(
        "                                           then the record index %8.2f ms   ratio with it %.2f\n",
        index, (load + index) / read);
    std::printf("  plain write x2    %8.2f ms   save (Enregistrer_fichiers) %8.2f ms   ratio %.2f\n", write,
                save, save / write);
    std::printf("                                 save, every record edited   %8.2f ms   ratio %.2f\n",
                save_edited, save_edited / write);
    std::printf(
        "  plain write x2 with fdatasync %8.2f ms (the atomic save syncs both files): save ratio %.2f, "
        "edited %.2f\n",
        write_sync, save / write_sync, save_edited / write_sync);
    std::printf(
        "  heap growth during the save: %.1f KB, every record edited %.1f KB (largest of the rounds)\n",
        grown / 1024.0, grown_edited / 1024.0);
}

// The kilobytes of the process's memory that large pages back now.
// Where the wall time of a load goes: the same bytes read into a held buffer and into a fresh one,
// the line cut alone, the reader (read and line cut), the release of a loaded table, the whole
// Charge_qvr and the record index. The steps are interleaved round after round.
void phases(const QString &folder, int records, int rounds) {
    const QString path = folder + QStringLiteral("/phases_%1.qvr").arg(records);
    generate(path, records);
    const size_t size = size_t(QFileInfo(path).size());
    frm_merovandilstek w;
    w.records().set_chemin_qvr(path);
    if (!w.data_file_commands().Charge_qvr() || w.records().nb_fiches() != records)
        qFatal("the generated file did not load");
    std::vector<char> held(size);
    std::memset(held.data(), 1, held.size());
    auto read_pieces = [&](char *p) {
        const int fd = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
        size_t got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, p + got, std::min<size_t>(size - got, 256 * 1024));
            if (n <= 0) break;
            got += size_t(n);
        }
        ::close(fd);
        if (got != size) qFatal("short read");
    };
    auto fresh_read = [&] {
        char *p = static_cast<char *>(std::malloc(size));
        read_pieces(p);
        std::free(p);
    };
    const FileBytes bytes(QByteArrayView(plain_read(path).data(), qsizetype(size)));
    std::vector<double> t_pieces, t_cut, t_held, t_fresh, t_reader, t_release, t_load, t_index;
    for (int r = 0; r < rounds; ++r) {
        t_held.push_back(ms([&] { read_into(path, held); }));
        t_fresh.push_back(ms([&] { fresh_read(); }));
        t_pieces.push_back(ms([&] { read_pieces(held.data()); }));
        t_cut.push_back(ms([&] {
            if (data_file::parse(bytes, path, record_layout::lines_per_record).nb_fiches != records)
                qFatal("the parse failed");
        }));
        {
            data_file::Contents c;
            t_reader.push_back(ms([&] { c = data_file::read(path, record_layout::lines_per_record); }));
            if (c.status != data_file::Status::ok) qFatal("the reader failed");
            t_release.push_back(ms([&] { c = data_file::Contents(); }));
        }
        t_load.push_back(ms([&] { w.data_file_commands().Charge_qvr(); }));
        t_index.push_back(ms([&] { w.records().index(); }));
    }
    const double floor = median(t_held);
    std::printf("%7d records, %6.1f MB, median of %d rounds\n", records, double(size) / 1e6, rounds);
    auto line = [&](const char *what, const std::vector<double> &t) {
        std::printf("  %-58s %8.2f ms  %5.2f x\n", what, median(t), median(t) / floor);
    };
    line("read() into a held buffer", t_held);
    line("read() into a fresh malloc()ed buffer, 256 KiB at a time", t_fresh);
    line("read() into a held buffer, 256 KiB at a time", t_pieces);
    line("data_file::parse of the bytes in memory (the line cut alone)", t_cut);
    line("data_file::read (read and line cut)", t_reader);
    line("its table released", t_release);
    line("Charge_qvr", t_load);
    line("the record index", t_index);
}

// The anonymous memory the process holds (its resident heap and mappings of no file), in bytes.
long long anonymous_bytes() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("RssAnon:")) return line.mid(8).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// The floor of a first load, in a child process of its own: the file read() into memory from
// malloc(), a plain read of the whole file. Prints its ms and its processor time.
int floor_child(const char *path) {
    const double c0 = first_run::cpu_ms();
    const double t0 = first_run::now_ms();
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return 1;
    const size_t size = size_t(st.st_size);
    char *p = static_cast<char *>(std::malloc(size));
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, p + got, size - got);
        if (n <= 0) return 1;
        got += size_t(n);
    }
    ::close(fd);
    const double t = first_run::now_ms() - t0;
    std::printf("%.3f %.3f\n", t, first_run::cpu_ms() - c0);
    std::free(p);
    return 0;
}

// In a child process of its own, started for this alone: the first load of the data file at
// `path` (Charge_qvr, in the window the program starts with, set up as the program sets itself
// up, the language file read as the start reads it before the load), then the record index the
// first page asks for, then `warm` loads more. Prints the first load's ms and page faults, the
// index's ms and page faults, the median ms and page faults of the later loads, the first load's
// processor time (every thread's, in ms) and the anonymous memory the first load added (bytes).
int first_load_child(const QString &path, int warm) {
    set_up_application();
    frm_merovandilstek w;
    w.records().set_chemin_qvr(path);
    w.texts().set_chemin_lng(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES "/English.lng"));
    if (w.texts().charge_lng()) return 1;
    const long long m0 = anonymous_bytes();
    long f0 = first_run::faults();
    const double c0 = first_run::cpu_ms();
    double t0 = first_run::now_ms();
    if (!w.data_file_commands().Charge_qvr()) return 1;
    const double load = first_run::now_ms() - t0;
    const double load_cpu = first_run::cpu_ms() - c0;
    const long load_faults = first_run::faults() - f0;
    const long long added = anonymous_bytes() - m0;
    f0 = first_run::faults();
    t0 = first_run::now_ms();
    w.records().index();
    const double index = first_run::now_ms() - t0;
    const long index_faults = first_run::faults() - f0;
    std::vector<double> again, again_faults;
    for (int k = 0; k < warm; ++k) {
        f0 = first_run::faults();
        t0 = first_run::now_ms();
        w.data_file_commands().Charge_qvr();
        again.push_back(first_run::now_ms() - t0);
        again_faults.push_back(double(first_run::faults() - f0));
    }
    std::printf("%.3f %ld %.3f %ld %.3f %.0f %.3f %lld\n", load, load_faults, index, index_faults,
                first_run::median(again), first_run::median(again_faults), load_cpu, added);
    return 0;
}

// The first load in a new process against the floor (the file read() into malloc()ed memory in a
// new process), each in a child process of its own, interleaved round after round. With `other`
// (another build of this benchmark), its first load is timed in the same rounds too, started
// before this build's in even rounds and after it in odd ones.
void first_loads(const QString &folder, int records, int rounds, const QByteArray &other) {
    const QString path = folder + QStringLiteral("/first_%1.qvr").arg(records);
    generate(path, records);
    const double file = double(QFileInfo(path).size());
    const QString before = first_run::load_average();
    std::vector<double> floor, load, index, warm, ratio, ratio_index, load_faults, warm_faults, memory;
    std::vector<double> other_load, other_ratio, other_warm, other_memory;
    std::vector<double> floor_cpu, load_cpu;
    for (int r = 0; r < rounds; ++r) {
        const std::vector<double> f = first_run::child({QStringLiteral("--child-floor"), path});
        auto other_child = [&] {
            const std::vector<double> o = first_run::child({QStringLiteral("--child-load"), path}, other);
            other_load.push_back(o[0]);
            other_ratio.push_back(o[0] / f[0]);
            other_warm.push_back(o[4]);
            if (o.size() > 7) other_memory.push_back(o[7] / file);
        };
        if (!other.isEmpty() && r % 2 == 0) other_child();
        const std::vector<double> l = first_run::child({QStringLiteral("--child-load"), path});
        if (!other.isEmpty() && r % 2 == 1) other_child();
        floor.push_back(f[0]);
        floor_cpu.push_back(f[1]);
        load.push_back(l[0]);
        load_faults.push_back(l[1]);
        index.push_back(l[2]);
        warm.push_back(l[4]);
        warm_faults.push_back(l[5]);
        load_cpu.push_back(l[6]);
        memory.push_back(l[7] / file);
        ratio.push_back(l[0] / f[0]);
        ratio_index.push_back((l[0] + l[2]) / f[0]);
    }
    std::printf("%7d records, %6.1f MB, %d rounds, each side a new process; load average %s / %s\n", records,
                file / 1e6, rounds, qPrintable(before), qPrintable(first_run::load_average()));
    std::printf("  floor: read() into malloc()ed memory           %s ms (processor %s ms)\n",
                first_run::spread(floor, 2).constData(), first_run::spread(floor_cpu, 2).constData());
    std::printf("  first load (Charge_qvr)                       %s ms, %s page faults, processor %s ms\n",
                first_run::spread(load, 2).constData(), first_run::spread(load_faults, 0).constData(),
                first_run::spread(load_cpu, 2).constData());
    std::printf("    ratio to the floor of its round             %s (goal at 1,000,000 records: <= 2)\n",
                first_run::spread(ratio, 2).constData());
    std::printf("    memory added / the file's size              %s (goal from 24 MB on: <= 1.2)\n",
                first_run::spread(memory, 2).constData());
    std::printf("  then the record index                         %s ms; load and index / floor %s\n",
                first_run::spread(index, 2).constData(), first_run::spread(ratio_index, 2).constData());
    std::printf("  warm: later loads in the same process         %s ms, %s page faults\n",
                first_run::spread(warm, 2).constData(), first_run::spread(warm_faults, 0).constData());
    if (other.isEmpty()) return;
    std::printf(
        "  the other build's first load                  %s ms; / floor %s; warm %s ms; memory / file %s\n",
        first_run::spread(other_load, 2).constData(), first_run::spread(other_ratio, 2).constData(),
        first_run::spread(other_warm, 2).constData(),
        other_memory.empty() ? "not given" : first_run::spread(other_memory, 2).constData());
}

// One start of the program up to its first paint (bench_shown_window, as main() starts it), with
// the settings in `home`, in ms; the benchmark stops when it fails.
double start_ms(const QString &program, const QString &home) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MEROVANDILSTEK_HOME"), home);
    env.insert(QStringLiteral("MEROVANDILSTEK_RESOURCES"), QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES));
    env.insert(QStringLiteral("MEROVANDILSTEK_SERVER"), QStringLiteral("http://127.0.0.1:9"));
    p.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    p.start(program, {});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAllStandardError().constData());
    return double(clock.nsecsElapsed()) / 1e6;
}

// A program folder whose settings name `data` (none when empty), as on every day after the first.
void settings_naming(const QString &home, const QString &data) {
    QStringList lines = settings_lines::new_file();
    lines[1] = QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES "/Français.lng");
    lines[3] = data;
    lines[8] = QStringLiteral("France");
    lines[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    lines[28] = QStringLiteral("73");
    lines[29] = QStringLiteral("1");
    if (!text_file::write_lines(home + QStringLiteral("/") + settings_lines::file_name, lines))
        qFatal("cannot write the settings in %s", qPrintable(home));
}

// The whole start-up to the first paint with a data file of `records` records against the same
// start-up without a data file, each a new process, alternating.
void start_ups(const QString &folder, int records, int rounds) {
    const QString program = QStringLiteral(MEROVANDILSTEK_BENCH_BIN "/bench_shown_window");
    const QString with = folder + QStringLiteral("/with"), without = folder + QStringLiteral("/without");
    QDir().mkpath(with);
    QDir().mkpath(without);
    const QString data = with + QStringLiteral("/start_%1.qvr").arg(records);
    generate(data, records);
    settings_naming(with, data);
    settings_naming(without, QString());
    const QString before = first_run::load_average();
    for (int k = 0; k < 3; ++k) {
        start_ms(program, without);
        start_ms(program, with);
    }
    std::vector<double> t_with, t_without, ratio;
    for (int r = 0; r < rounds; ++r) {
        t_without.push_back(start_ms(program, without));
        t_with.push_back(start_ms(program, with));
        ratio.push_back(t_with.back() / t_without.back());
    }
    std::printf("start-up to the first paint on %s, %d rounds alternating; load average %s / %s\n",
                qgetenv("QT_QPA_PLATFORM").constData(), rounds, qPrintable(before),
                qPrintable(first_run::load_average()));
    std::printf("  without a data file                           %s ms\n",
                first_run::spread(t_without, 1).constData());
    std::printf("  with %7d records (%5.1f MB)                %s ms\n", records,
                double(QFileInfo(data).size()) / 1e6, first_run::spread(t_with, 1).constData());
    std::printf("  ratio, round by round                         %s (goal at 100,000 records on a display: "
                "<= 1.15)\n",
                first_run::spread(ratio, 2).constData());
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--child-floor") == 0) return floor_child(argv[2]);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    if (argc == 3 && std::strcmp(argv[1], "--child-reader") == 0) {
        // The reader alone (read and line cut), first in this process, then again.
        for (int k = 0; k < 3; ++k) {
            const long f0 = first_run::faults();
            const double t0 = first_run::now_ms();
            const data_file::Contents c =
                data_file::read(QString::fromLocal8Bit(argv[2]), record_layout::lines_per_record);
            std::printf("%.3f %ld ", first_run::now_ms() - t0, first_run::faults() - f0);
        }
        std::printf("\n");
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--child-load") == 0)
        return first_load_child(QString::fromLocal8Bit(argv[2]), argc > 3 ? std::atoi(argv[3]) : 5);

    std::vector<int> sizes;
    bool callgrind = false, split = false, first = false, start_up = false;
    QByteArray other;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--against") == 0 && i + 1 < argc)
            other = argv[++i];
        else if (std::strcmp(argv[i], "--callgrind") == 0)
            callgrind = true;
        else if (std::strcmp(argv[i], "--phases") == 0)
            split = true;
        else if (std::strcmp(argv[i], "--first") == 0)
            first = true;
        else if (std::strcmp(argv[i], "--start-up") == 0)
            start_up = true;
        else
            sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (sizes.empty())
        sizes = first      ? std::vector<int>{45000, 100000, 1000000}
                : start_up ? std::vector<int>{100000, 1000000}
                           : std::vector<int>{10000, 100000, 1000000};
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTemporaryDir dir;
    if (first) {
        for (int records : sizes)
            first_loads(dir.path(), records, records > 500000 ? 7 : 11, other);
        return 0;
    }
    if (start_up) {
        for (int records : sizes)
            start_ups(dir.path(), records, 21);
        return 0;
    }
    // A save of a million records writes and syncs a gigabyte: fewer rounds of it.
    for (int records : sizes) {
        if (split) {
            phases(dir.path(), records, 21);
            continue;
        }
        run(dir.path(), records, 21, records > 500000 ? 5 : 21, callgrind);
    }
    return 0;
}
