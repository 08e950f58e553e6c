// Another program edits one of the program's files in place, keeping its size, and then sets its
// modification time back, as backup and synchronising tools do. The next save of that file by
// the user asks first, as for any file changed on disk since it was read or written, and an
// answer that keeps the file leaves the other program's edit in it. Each file is saved the way
// its user saves it: the records by Add and the save button, the controller measurements by the
// controller window's save button, the window settings files at the close of their window, the
// links file by the edit of a user link, the settings by a click on a list header.
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTreeView>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>

#include "analyses/analysis_fixtures.h"
#include "graphs/core/graph_settings.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "language/language_texts.h"
#include "online/dialog2.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/record_fixtures.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using prompts::Answer;

namespace {

const QString pond = QStringLiteral("Bassin nord");

enum class File {
    data,
    controller_data,
    controller_settings,
    analysis_graphs,
    controller_graphs,
    links,
    settings
};

// The next answer of a prompt: a button, or the file or text it takes.
void ask(Answer a, const QString &text = {}) {
    prompts::Queued q;
    q.answer = a;
    q.text = text;
    prompts::queue(q);
}

struct stat stat_of(const QString &path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) qFatal("no file %s", qUtf8Printable(path));
    return st;
}

qint64 ns(const timespec &t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Changes one letter or digit of `path`, in its second half, where it lies and sets the file's access and
// modification times back to what they were: its size and modification time stay as they were. The system
// counts change times in ticks of its clock, so the edit waits for the tick after the file's own
// change time first, as any later edit by another program falls. Gives the bytes the file then
// holds.
QByteArray edit_in_place(const QString &path) {
    const struct stat before = stat_of(path);
    QTemporaryFile tick;
    if (!tick.open()) qFatal("no scratch file");
    QElapsedTimer waited;
    waited.start();
    while (ns(stat_of(tick.fileName()).st_ctim) <= ns(before.st_ctim)) {
        if (waited.elapsed() > 60000) qFatal("the clock of change times did not move");
        tick.write("x");
        tick.flush();
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite)) qFatal("not opened for the edit");
    QByteArray b = f.readAll();
    qsizetype at = b.size() / 2;
    auto plain = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    while (at < b.size() && !plain(b[at]))
        ++at;
    if (at == b.size()) qFatal("no letter to change");
    b[at] = b[at] == 'z' ? 'a' : b[at] == 'Z' ? 'A' : b[at] == '9' ? '0' : char(b[at] + 1);
    f.seek(at);
    f.write(b.constData() + at, 1);
    f.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) != 0)
        qFatal("times not set back");
    const struct stat after = stat_of(path);
    if (after.st_size != before.st_size || ns(after.st_mtim) != ns(before.st_mtim) ||
        after.st_ino != before.st_ino)
        qFatal("the edit did not keep the size, the time and the node");
    return b;
}

// A controller export of four measurements.
QByteArray controller_file() {
    return "IKS Aquastar\r\nDatum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\r\n---\r\n"
           "05.11. 10:00:00\t25.1\t7.2\t350\t600\t8\t0\t0\t0\r\n"
           "20.12. 10:00:00\t31.5\t7.1\t360\t610\t8\t0\t0\t0\r\n"
           "03.01. 09:30:00\t24.0\t6.1\t370\t620\t8\t0\t0\t0\r\n"
           "28.02. 10:00:00\t25.0\t7.0\t380\t630\t8\t0\t0\t0\r\n";
}

// A pond, two fish and two analyses of this year.
QStringList records() {
    const int year = QDate::currentDate().year();
    auto on = [year](int d) { return QDate(year, 1, d).toString(QStringLiteral("dd/MM/yyyy")); };
    QStringList r;
    r << analysis_fixtures::analysis(on(2), QStringLiteral("08:00:00"), QStringLiteral("Skimmer"), pond,
                                     {{1, QStringLiteral("18")}, {2, QStringLiteral("7")}});
    r << analysis_fixtures::analysis(on(3), QStringLiteral("08:00:00"), QStringLiteral("Skimmer"), pond,
                                     {{1, QStringLiteral("20")}, {2, QStringLiteral("8")}});
    r << fixtures::record(
        record_layout::pond,
        {{1, pond}, {10, QStringLiteral("Bretagne")}, {18, fixtures::header()}, {19, pond}});
    r << fixtures::record(record_layout::fish,
                          {{1, QStringLiteral("Koi")}, {18, fixtures::header()}, {19, pond}});
    r << fixtures::record(record_layout::fish,
                          {{1, QStringLiteral("Shubunkin")}, {18, fixtures::header()}, {19, pond}});
    return r;
}

struct Session {
    StartedProgram program{records()};
    frm_merovandilstek &w = program.window();

    QString in_folder(const QString &name) { return program.folder().file(name); }
    frm_iks *iks() const { return w.iks().window(); }
    // The controller window opened, with its settings naming `da1` where one is given, and with
    // `measurements` imported from a controller file and accepted.
    void open_controller_window(const QString &da1 = {}, bool measurements = true) {
        if (!da1.isEmpty()) {
            QByteArray ini = da1.toUtf8() + "\r\n";
            for (int n = 2; n <= 50; ++n)
                ini += QByteArray(n <= 33 ? (n % 4 == 2   ? "1000"
                                             : n % 4 == 3 ? "-1000"
                                                          : "0")
                                          : "Status") +
                       "\r\n";
            write_file(in_folder(QStringLiteral("iks.ini")), ini);
        }
        w.menu(QStringLiteral("mnu_iks"))->trigger();
        if (!iks() || !iks()->isVisible()) qFatal("the controller window did not open");
        if (!measurements) return;
        const QString log = in_folder(QStringLiteral("log.iks"));
        write_file(log, controller_file());
        ask(Answer::ok, log);
        ask(Answer::ok, QStringLiteral("2005"));
        // Added to the set the window opened with, else a new set.
        iks()->menu(da1.isEmpty() ? QStringLiteral("mnu_nouveau") : QStringLiteral("mnu_ajouter"))->trigger();
        control<QPushButton>(*iks(), "cmd_accepter")->click();
        if (iks()->saved()) qFatal("no measurements were imported");
    }
    // A series chosen and a bound typed in the graphs: their settings have changed.
    void change_graphs() {
        frm_graph2 *g = w.graphs().window();
        if (!g || !g->isVisible()) qFatal("the graphs did not open");
        control<QComboBox>(*g, "cbo_g1_a2")->setCurrentIndex(2);
        QTest::keyClicks(control<QLineEdit>(*g, "txt_g1_max"), QStringLiteral("5"));
    }
};

} // namespace

class TestEditsKeepingSize : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void edit_keeping_size_and_time_asks_data();
    void edit_keeping_size_and_time_asks();
};

void TestEditsKeepingSize::edit_keeping_size_and_time_asks_data() {
    QTest::addColumn<File>("file");
    QTest::newRow("data file") << File::data;
    QTest::newRow("controller data file") << File::controller_data;
    QTest::newRow("controller window settings") << File::controller_settings;
    QTest::newRow("graph settings of the analyses") << File::analysis_graphs;
    QTest::newRow("graph settings of the controller") << File::controller_graphs;
    QTest::newRow("links file") << File::links;
    QTest::newRow("settings file") << File::settings;
}

void TestEditsKeepingSize::edit_keeping_size_and_time_asks() {
    QFETCH(File, file);
    Session s;
    frm_merovandilstek &w = s.w;
    QString path;
    // The question names the file; over the data files it offers to save elsewhere, and Cancel
    // writes nothing, over the others No leaves the file as it is.
    int question = own_messages::file_changed_replace;
    Answer keep = Answer::no;
    std::function<void()> save;
    switch (file) {
    case File::data: {
        path = s.program.data_path();
        question = own_messages::data_file_changed;
        keep = Answer::cancel;
        // The keeper adds a pond on the pond page, then presses the save button.
        control<QPushButton>(w, "cmd_étang")->click();
        control<QPushButton>(w, "cmd_ajouter")->click();
        QComboBox *name = control<QComboBox>(w, "cbo_nom");
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), QStringLiteral("Bassin Neuf"));
        control<QComboBox>(w, "cbo_tab2_2")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
        control<QPushButton>(w, "cmd_accepter")->click();
        QVERIFY(!w.records().data_sauvegardé());
        save = [&] { control<QPushButton>(w, "cmd_sortir_sauver")->click(); };
        break;
    }
    case File::controller_data:
        path = s.in_folder(QStringLiteral("set.da1"));
        write_file(path, " 1 \r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n"
                         "2005/10/01\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n");
        question = own_messages::data_file_changed;
        keep = Answer::cancel;
        s.open_controller_window(path);
        save = [&] { control<QPushButton>(*s.iks(), "cmd_sauver")->click(); };
        break;
    case File::controller_settings: {
        path = s.in_folder(QStringLiteral("iks.ini"));
        s.open_controller_window({}, false);
        QLineEdit *bound = control<QLineEdit>(*s.iks(), "txt_iks1_max");
        bound->selectAll();
        QTest::keyClicks(bound, QStringLiteral("42"));
        save = [&] { s.iks()->close(); };
        break;
    }
    case File::analysis_graphs: {
        path = s.in_folder(graph_settings::analyses_file);
        QComboBox *ponds = control<QComboBox>(w, "cbo_nom");
        ponds->setCurrentIndex(ponds->findText(pond));
        emit ponds->activated(ponds->currentIndex());
        control<QPushButton>(w, "cmd_analyse")->click();
        // The analysis page's chart opens the graphs.
        QTest::mouseClick(control<QWidget>(w, "MSChart1"), Qt::LeftButton);
        s.change_graphs();
        save = [&] { w.graphs().window()->close(); };
        break;
    }
    case File::controller_graphs:
        path = s.in_folder(graph_settings::iks_file);
        s.open_controller_window();
        s.iks()->Timer1_Timer();
        QTest::mouseClick(control<QPushButton>(*s.iks(), "cmd_graph"), Qt::LeftButton);
        s.change_graphs();
        save = [&] { w.graphs().window()->close(); };
        break;
    case File::links:
        path = s.in_folder(QStringLiteral("internet.dat"));
        save = [&] {
            when_modal<Dialog2>(
                [](Dialog2 *d) {
                    control<QLineEdit>(*d, "txt_nom")->setText(QStringLiteral("Club"));
                    control<QLineEdit>(*d, "txt_link")->setText(QStringLiteral("http://127.0.0.1:9/club"));
                    QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
                },
                &w);
            w.menu(QStringLiteral("mnu_edit1"))->trigger();
        };
        break;
    case File::settings: {
        path = s.program.folder().settings_path();
        // A click on a header of the fish list sorts it and keeps its order in the settings.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        control<QPushButton>(w, "cmd_poisson")->click();
        save = [&] {
            QHeaderView *h = control<QTreeView>(w, "ListView1")->header();
            const QPoint at(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
        };
        break;
    }
    }
    if (QTest::currentTestFailed()) return;
    QVERIFY2(QFile::exists(path), qPrintable(path));

    const QByteArray edited = edit_in_place(path);
    prompts::record().clear();
    ask(keep);
    // A save-as dialog, where one follows, is cancelled.
    ask(Answer::cancel);
    save();
    if (QTest::currentTestFailed()) return;

    QStringList questions;
    for (const prompts::Shown &p : prompts::record())
        if (p.kind == QStringLiteral("question")) questions << p.text;
    const QString named = file == File::data ? QDir::toNativeSeparators(path) : path;
    QCOMPARE(questions, QStringList{w.texts().own({question, {named}})});
    QCOMPARE(file_bytes(path), edited);
}

QTEST_MAIN(TestEditsKeepingSize)
#include "tst_edits_keeping_size.moc"
