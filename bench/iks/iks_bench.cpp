// The controller import at the size of ten years of a controller's log: a million measurement
// lines, every channel with a parameter, limits that mark about one value in ten, and 500
// accepted rows spread over the file's dates. Against the shared line reader splitting and
// decoding the same bytes, the core import (read, split into rows, checked, sorted), the same
// import through the window until its list is painted, one keystroke in a limit box; and the
// data file of the same rows loaded and saved against plain reading and writing (with
// fdatasync, as every save syncs). The sides run interleaved, each figure the median of the runs.
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <unistd.h>
#include <vector>

#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/core/iks_ini.h"
#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "iks/iks_list_model.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "window/frm_merovandilstek.h"

namespace {

QByteArray generate(int lines) {
    QByteArray b = "IKS Aquastar\r\nDatum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tKH\tCa\tMg\r\n---\r\n";
    b.reserve(qsizetype(lines) * 62);
    QDateTime t(QDate(2010, 1, 1), QTime(0, 0));
    char line[128];
    for (int i = 0; i < lines; ++i) {
        const QDate d = t.date();
        const QTime h = t.time();
        int n = std::snprintf(line, sizeof line, "%02d.%02d. %02d:%02d:00", d.day(), d.month(), h.hour(),
                              h.minute());
        for (int k = 0; k < 8; ++k) {
            const int v = (i * 7 + k * 13) % 100;
            n += std::snprintf(line + n, sizeof line - n, "\t%d,%d", v / 10, v % 10);
        }
        b.append(line, n);
        b.append("\r\n");
        t = t.addSecs(300);
    }
    return b;
}

iks_file::Channels channels() {
    iks_file::Channels c{};
    for (iks_file::Channel &ch : c)
        ch = {true, 9.4, 0.5};
    return c;
}

std::vector<iks_rows::Row> accepted_rows(const iks_file::Lines &lines) {
    const iks_file::Imported all = iks_file::import(lines, 2010, {}, {}, QStringLiteral("log.iks"));
    std::vector<iks_rows::Row> a;
    const std::size_t step = std::max<std::size_t>(1, all.rows.size() / 500);
    for (std::size_t i = 0; i < all.rows.size() && a.size() < 500; i += step)
        a.push_back(all.rows[i]);
    iks_rows::sort(a);
    return a;
}

void write_file(const QString &path, const QByteArray &b) {
    FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fwrite(b.constData(), 1, size_t(b.size()), f);
    std::fclose(f);
}

std::vector<char> plain_read(const QString &path) {
    std::vector<char> v;
    FILE *f = std::fopen(path.toLocal8Bit().constData(), "rb");
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        v.insert(v.end(), buf, buf + n);
    std::fclose(f);
    return v;
}

void plain_write(const QString &path, const std::vector<char> &bytes) {
    FILE *f = std::fopen(path.toLocal8Bit().constData(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fflush(f);
    fdatasync(fileno(f));
    std::fclose(f);
}

double ms(const std::function<void()> &f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Window {
    frm_merovandilstek w;
    QString iks_path;
    explicit Window(const QString &home, const QString &path) : iks_path(path) {
        w.texts().textes_lng = language_file::read(QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) +
                                                   QStringLiteral("/Français.lng"))
                                   .texts;
        w.iks().mnu_iks_Click();
        for (int k = 0; k < 8; ++k)
            w.iks().window()->cbo_iks[k]->setCurrentIndex(k + 1);
        for (int k = 0; k < 8; ++k) {
            w.iks().window()->txt_iks_max[k]->setText(QStringLiteral("9.4"));
            w.iks().window()->txt_iks_min[k]->setText(QStringLiteral("0.5"));
        }
        Q_UNUSED(home);
    }
    void import(const std::vector<iks_rows::Row> &accepted) {
        frm_iks *f = w.iks().window();
        f->accepted_list->set_rows(accepted);
        f->data_iks_sauvegardé = true;
        prompts::Queued file, year;
        file.text = iks_path;
        year.text = QStringLiteral("2010");
        prompts::queue(file);
        prompts::queue(year);
        f->mnu_ajouter_Click();
        f->ListView1->viewport()->repaint();
    }
    // The data file opened through the window's command until its list is painted.
    void load(const QString &da1) {
        frm_iks *f = w.iks().window();
        f->data_iks_sauvegardé = true;
        prompts::Queued file;
        file.text = da1;
        prompts::queue(file);
        f->mnu_charger_Click();
        f->ListView2->viewport()->repaint();
    }
    void keystroke(int k) {
        frm_iks *f = w.iks().window();
        f->txt_iks_max[0]->setText(k % 2 ? QStringLiteral("9.4") : QStringLiteral("9.45"));
        f->ListView1->viewport()->repaint();
    }
};

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    int arg = 1;
    if (argc > arg && std::strcmp(argv[arg], "--warm-allocator") == 0) {
        // Freed memory stays in the process and is handed out again, already mapped: on a virtual
        // machine whose first touch of a page is slow, the figures otherwise mostly tell which
        // side happened to get fresh pages.
        mallopt(M_MMAP_THRESHOLD, 1 << 30);
        mallopt(M_TRIM_THRESHOLD, 1 << 30);
        ++arg;
    }
    QString once;
    if (argc > arg + 1 && std::strcmp(argv[arg], "--once") == 0) {
        once = QString::fromLatin1(argv[arg + 1]);
        arg += 2;
    }
    const int lines = argc > arg ? std::max(4, atoi(argv[arg])) : 1000000;
    const int runs = argc > arg + 1 ? std::max(1, atoi(argv[arg + 1])) : 21;

    const QString path = home.filePath(QStringLiteral("log.iks"));
    write_file(path, generate(lines));
    const iks_file::ReadResult first = iks_file::read(path);
    const std::vector<iks_rows::Row> accepted = accepted_rows(first.lines);
    const iks_file::Channels ch = channels();
    auto core_import = [&] {
        iks_file::ReadResult r = iks_file::read(path);
        iks_file::Imported im = iks_file::import(r.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
        const std::vector<std::size_t> order = iks_rows::sorted_order(im.rows);
        iks_rows::apply_order(im.rows, order);
        iks_rows::apply_order(im.marks, order);
        return im.nb_cochées;
    };
    auto line_reader = [&] { return text_file::read_lines(path, iks_file::max_bytes).lines.size(); };

    const iks_file::Imported all =
        iks_file::import(first.lines, 2010, ch, accepted, QStringLiteral("log.iks"));
    const iks_data_file::Titles titles = {"Datum", "Zeit", "Temp", "pH", "Redox",  "Leitw",
                                          "O2",    "KH",   "Ca",   "Mg", "Fichier"};
    const QString da1 = home.filePath(QStringLiteral("set.da1"));
    const QString plain = home.filePath(QStringLiteral("plain.da1"));
    iks_data_file::write(da1, titles, all.rows, nullptr);
    const std::vector<char> da1_bytes = plain_read(da1);

    if (!once.isEmpty()) {
        if (once == QStringLiteral("reader"))
            std::printf("%lld\n", (long long)line_reader());
        else if (once == QStringLiteral("core"))
            std::printf("%lld\n", (long long)core_import());
        else if (once == QStringLiteral("window")) {
            Window win(home.path(), path);
            win.import(accepted);
        } else if (once == QStringLiteral("load"))
            std::printf("%zu\n", iks_data_file::read(da1).contents.rows.size());
        else if (once == QStringLiteral("plain_read"))
            std::printf("%zu\n", plain_read(da1).size());
        else if (once == QStringLiteral("save"))
            iks_data_file::write(da1, titles, all.rows, nullptr);
        else if (once == QStringLiteral("plain_write"))
            plain_write(plain, da1_bytes);
        else if (once == QStringLiteral("window_load")) {
            Window win(home.path(), path);
            win.load(da1);
        } else if (once == QStringLiteral("keystroke")) {
            Window win(home.path(), path);
            win.import(accepted);
            win.keystroke(0);
        }
        // "none": the set-up alone, whose instructions the other steps' counts include.
        return 0;
    }

    Window win(home.path(), path);
    std::vector<double> t_reader, t_core, t_window, t_key, t_read, t_load, t_wload, t_write, t_save;
    qsizetype marked = 0;
    for (int k = 0; k < runs; ++k) {
        t_reader.push_back(ms([&] { line_reader(); }));
        t_core.push_back(ms([&] { marked = core_import(); }));
        t_window.push_back(ms([&] { win.import(accepted); }));
        t_key.push_back(ms([&] { win.keystroke(k); }));
        t_read.push_back(ms([&] { plain_read(da1); }));
        t_load.push_back(ms([&] { iks_data_file::read(da1); }));
        t_wload.push_back(ms([&] { win.load(da1); }));
        t_write.push_back(ms([&] { plain_write(plain, da1_bytes); }));
        t_save.push_back(ms([&] { iks_data_file::write(da1, titles, all.rows, nullptr); }));
    }
    std::printf("controller import of %d measurement lines (%lld rows ticked), median of %d runs\n", lines,
                (long long)marked, runs);
    const double reader = median(t_reader), core = median(t_core), window = median(t_window);
    std::printf("  shared line reader  %8.1f ms   core import   %8.1f ms   ratio %.2f\n", reader, core,
                core / reader);
    std::printf("  window import until the list is painted %8.1f ms   ratio %.2f\n", window, window / reader);
    std::printf("  one limit keystroke (the list rebuilt)   %8.1f ms\n", median(t_key));
    std::printf("data file of %zu rows\n", all.rows.size());
    std::printf("  plain read          %8.1f ms   load          %8.1f ms   ratio %.2f\n", median(t_read),
                median(t_load), median(t_load) / median(t_read));
    std::printf("  load through the window until its list is painted %8.1f ms   ratio %.2f\n", median(t_wload),
                median(t_wload) / median(t_read));
    std::printf("  plain write+sync    %8.1f ms   save          %8.1f ms   ratio %.2f\n", median(t_write),
                median(t_save), median(t_save) / median(t_write));
    win.w.iks().window()->data_iks_sauvegardé = true;
    return 0;
}
