// The ways out on generated data: a search over 100,000 records in 20 ponds, the sheet of a pond
// whose history holds 10,000 logbook entries, and the export of 10,000 records with 20,000 photo
// files against a plain copy of the same files and a plain write of the same bytes.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "output/core/export_run.h"
#include "output/core/search_rows.h"
#include "output/core/sheet_text.h"
#include "records/core/photo_list.h"
#include "records/core/record_table.h"
#include "records/core/sort_keys.h"
#include "support/generated_file.h"
#include "support/generated_records.h"
#include "support/timing.h"

namespace {

RecordTable generated_table(int records, int ponds, const std::function<void(QStringList &, int)> &fill) {
    QByteArray bytes = generated_records::file_head(records);
    for (int r = 0; r < records; ++r) {
        QStringList l(20);
        if (r < ponds)
            generated_records::fill_pond(l, r);
        else
            fill(l, r);
        generated_records::append(bytes, l, r, r % ponds);
    }
    return open_generated(bytes).table;
}

void logbook_entry(QStringList &l, int r) {
    l[0] = QStringLiteral("LOGBOOK");
    l[1] = QStringLiteral("%1/%2/20%3")
               .arg(1 + r % 28, 2, 10, QChar('0'))
               .arg(1 + r % 12, 2, 10, QChar('0'))
               .arg(16 + r % 8);
    l[2] = QStringLiteral("t118");
    l[3] = QStringLiteral("Nettoyage %1").arg(r % 50);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 21;
    // The export copies 20,000 files a run: its runs can be fewer.
    const int export_runs = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : runs;
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    {
        const RecordTable t = generated_table(100000, 20, generated_records::fill_fish);
        // A text found in a few records and one found in every fish: the list then sorts every
        // hit by its date, as the search list is first shown.
        for (const QString &text : {QStringLiteral("koi 42"), QStringLiteral("robe")}) {
            search_rows::Filter f;
            f.text = text;
            f.all_ponds = true;
            int hits = 0;
            const double ms = median_ms(runs, [&] {
                const QVector<qsizetype> h = search_rows::hits(t, 100000 * 20, 20, f);
                std::vector<sort_keys::Key> keys;
                keys.reserve(size_t(h.size()));
                for (qsizetype first : h)
                    keys.push_back(sort_keys::text_key(search_rows::date_cell(t, first)));
                hits = int(sort_keys::sorted(h, std::move(keys), sort_keys::Type::text, true).size());
            });
            std::printf("search of 100,000 records for \"%s\" (%d hits, sorted by date): %.1f ms\n",
                        qPrintable(text), hits, ms);
        }
    }
    {
        const RecordTable t = generated_table(10001, 1, logbook_entry);
        sheet_text::Input in;
        in.kind = RecordKind::pond;
        for (int k = 0; k < 20; ++k)
            in.lines.append(t.text(1 + k));
        in.lines[5] = QStringLiteral("01/01/2000");
        in.text = [](int n) { return QStringLiteral("t") + QString::number(n); };
        in.today = QDate(2024, 1, 1);
        in.table = &t;
        in.end = 10001 * 20;
        qsizetype size = 0;
        const double ms = median_ms(runs, [&] { size = sheet_text::compose(in).text.size(); });
        std::printf("pond sheet with 10,000 history entries (%lld characters): %.1f ms\n", (long long)size,
                    ms);
    }
    // 0 export runs leave the export out (for a run under callgrind).
    if (export_runs > 0) {
        QTemporaryDir photos;
        QByteArray picture(2048, 'x');
        QByteArray bytes = generated_records::file_head(10000);
        QStringList sources;
        for (int r = 0; r < 10000; ++r) {
            QStringList l(20);
            if (r < 20) {
                generated_records::fill_pond(l, r);
            } else {
                generated_records::fill_fish(l, r);
                l[9] = QStringLiteral("0");
            }
            QVector<PhotoEntry> entries;
            for (int k = 0; k < 2; ++k) {
                const QString path = photos.path() + QStringLiteral("/p%1_%2.jpg").arg(r).arg(k);
                QFile f(path);
                f.open(QIODevice::WriteOnly);
                f.write(picture);
                sources.append(path);
                entries.append(PhotoEntry{path, QStringLiteral("Photo"), QStringLiteral("G"),
                                          QStringLiteral("00"), QStringLiteral("00")});
            }
            l[7] = photo_list::format(entries);
            generated_records::append(bytes, l, r, r % 20);
        }
        const RecordTable t = open_generated(bytes).table;
        QTemporaryDir out;
        export_run::Result last;
        // Runs interleaved, each folder removed after its run and outside its time, so the disk
        // holds one export at a time.
        std::vector<double> export_times, plain_times;
        for (int k = 0; k < export_runs; ++k) {
            QElapsedTimer timer;
            timer.start();
            last = export_run::run(t, 10000 * 20, 20, export_run::Request{}, out.path(), QStringLiteral("e"));
            export_times.push_back(double(timer.nsecsElapsed()) / 1e6);
            QDir(out.path() + QStringLiteral("/e")).removeRecursively();
            const QString folder = out.path() + QStringLiteral("/plain");
            timer.restart();
            QDir().mkpath(folder + QStringLiteral("/photo"));
            for (const QString &s : sources)
                QFile::copy(s, folder + QStringLiteral("/photo/") + s.mid(s.lastIndexOf(QChar('/')) + 1));
            QFile f(folder + QStringLiteral("/plain.exp"));
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            f.close();
            plain_times.push_back(double(timer.nsecsElapsed()) / 1e6);
            QDir(folder).removeRecursively();
        }
        std::sort(export_times.begin(), export_times.end());
        std::sort(plain_times.begin(), plain_times.end());
        const double export_ms = export_times[export_times.size() / 2],
                     plain_ms = plain_times[plain_times.size() / 2];
        std::printf(
            "export of 10,000 records with %d photos: %.1f ms; plain copy and write: %.1f ms; ratio %.2f%s\n",
            last.copies, export_ms, plain_ms, export_ms / plain_ms, last.ok ? "" : " (export failed)");
    }
    return 0;
}
