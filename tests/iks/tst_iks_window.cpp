// The controller import window driven as the user drives it: the IKS menu entry of the main
// window, the window's own menu entries and buttons, the channel lists and limit boxes typed
// into, the dialogs answered through the prompts hook; checked on what the lists show and what
// the files hold.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "../analyses/analysis_fixtures.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "iks/core/iks_data_file.h"
#include "iks/core/iks_file.h"
#include "iks/core/iks_rows.h"
#include "iks/frm_iks.h"
#include "iks/iks.h"
#include "iks/iks_list_model.h"
#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "support/address_sanitizer.h"
#include "support/files.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/short_memory.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"
#include "window/program_end.h"

using prompts::Answer;

namespace {

// The session manager's "die", as Qt's link to the manager hands it to the program: the
// application's quit event, sent on the spot.
void die() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

const QString pond = QStringLiteral("Bac récifal");

// The next answer of a dialog.
void ask(Answer a, const QString &text = {}) {
    prompts::Queued q;
    q.answer = a;
    q.text = text;
    prompts::queue(q);
}

// A controller export of four measurements: the header names Temp, pH, Redox, Leitw, O2 and
// three unused channels.
QByteArray controller_file(const QByteArray &header = "Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8",
                           const QList<QByteArray> &lines = {}) {
    QByteArray b = "IKS Aquastar\r\n" + header + "\r\n---\r\n";
    const QList<QByteArray> m = lines.isEmpty()
                                    ? QList<QByteArray>{"05.11. 10:00:00\t25,1\t7.2\t350\t600\t8\t0\t0\t0",
                                                        "20.12. 10:00:00\t31.5\t7.1\t360\t610\t8\t0\t0\t0",
                                                        "03.01. 09:30:00\t24.0\t6.1\t370\t620\t8\t0\t0\t0",
                                                        "28.02. 10:00:00\t25.0\t7.0\t380\t630\t8\t0\t0\t0"}
                                    : lines;
    for (const QByteArray &l : m)
        b += l + "\r\n";
    return b;
}

struct Session {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    explicit Session(bool with_records = false) {
        QMap<int, QString> settings;
        if (with_records) {
            const QString path = folder.file(QStringLiteral("etang.qvr"));
            QStringList records = analysis_fixtures::analysis(
                QStringLiteral("20/12/2005"), QStringLiteral("10:00:00"), QStringLiteral("Skimmer"), pond);
            records +=
                fixtures::record(record_layout::pond, {{1, pond}, {18, fixtures::header()}, {19, pond}});
            fixtures::write_file(path, fixtures::data_file_bytes(records));
            settings[4] = path;
        }
        folder.write_settings(settings);
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("start-up failed");
        prompts::record().clear();
    }
    QString text(int n) const { return w->texts().at(n); }
    QString ini() const { return folder.file(QStringLiteral("iks.ini")); }
    frm_iks *iks() const { return w->iks().window(); }
    void open() { w->menu(QStringLiteral("mnu_iks"))->trigger(); }
    void trigger(const char *name) { iks()->menu(QString::fromUtf8(name))->trigger(); }
    // An import of `bytes` with `year` entered.
    void import(const QByteArray &bytes, const QString &year = QStringLiteral("2005"),
                const char *entry = "mnu_nouveau", const QString &name = QStringLiteral("log.iks")) {
        const QString path = folder.file(name);
        write_file(path, bytes);
        ask(Answer::ok, path);
        ask(Answer::ok, year);
        trigger(entry);
    }
    // The window opened, an import accepted and saved as "kept.da1", which the window then names,
    // and a second import added, waiting to be accepted; gives the data file's path.
    QString kept_and_imported_again() {
        open();
        import(controller_file());
        control<QPushButton>(*iks(), "cmd_accepter")->click();
        const QString da1 = folder.file(QStringLiteral("kept.da1"));
        ask(Answer::ok, da1);
        trigger("mnu_sauver_sous");
        import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
        return da1;
    }
    // The lists' rows, from the models the lists show.
    IksListModel &imported() const {
        return *qobject_cast<IksListModel *>(control<QTreeView>(*iks(), "ListView1")->model());
    }
    IksListModel &accepted() const {
        return *qobject_cast<IksListModel *>(control<QTreeView>(*iks(), "ListView2")->model());
    }
    QString cell(QTreeView *v, int row, int column) const {
        return v->model()->index(row, column).data().toString();
    }
    QStringList dates(QTreeView *v) const {
        QStringList l;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            l << cell(v, r, 0) + u' ' + cell(v, r, 1);
        return l;
    }
    QColor colour(int row, int column) const {
        return control<QTreeView>(*iks(), "ListView1")
            ->model()
            ->index(row, column)
            .data(Qt::ForegroundRole)
            .value<QBrush>()
            .color();
    }
    bool bold(int row, int column) const {
        return control<QTreeView>(*iks(), "ListView1")
            ->model()
            ->index(row, column)
            .data(Qt::FontRole)
            .value<QFont>()
            .bold();
    }
    bool ticked(int row) const {
        return control<QTreeView>(*iks(), "ListView1")
                   ->model()
                   ->index(row, 0)
                   .data(Qt::CheckStateRole)
                   .toInt() == Qt::Checked;
    }
    void tick(int row, bool on) {
        control<QTreeView>(*iks(), "ListView1")
            ->model()
            ->setData(control<QTreeView>(*iks(), "ListView1")->model()->index(row, 0),
                      on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    void choose(int channel, int parameter) {
        control<QComboBox>(*iks(), QStringLiteral("cbo_iks%1").arg((channel - 1) + 1))
            ->setCurrentIndex(parameter);
    }
    void type_limit(int channel, bool upper, const QString &keys) {
        QLineEdit *box =
            upper ? control<QLineEdit>(*iks(), QStringLiteral("txt_iks%1_max").arg((channel - 1) + 1))
                  : control<QLineEdit>(*iks(), QStringLiteral("txt_iks%1_min").arg((channel - 1) + 1));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, keys);
    }
};

const QRgb red = qRgb(255, 0, 0);
const QRgb green = qRgb(0, 255, 0);

} // namespace

class TestIksWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        prompts::set_test_mode(true);
        prompts::record().clear();
    }
    void open_and_close_at_once_data();
    void open_and_close_at_once();
    void import_marks_limits_and_duplicates();
    void status_captions();
    void delete_and_reset();
    void accept_save_reload_csv();
    void channel_clash_beeps();
    void limit_keystroke_rebuilds_data();
    void limit_keystroke_rebuilds();
    void add_with_other_channel_names();
    void year_box_refusals();
    void refused_file_changes_nothing();
    void cancelled_dialog_changes_nothing();
    void unstorable_name_refused();
    void missing_data_file_at_opening();
    void closing_asks_only_when_unsaved();
    void closing_stays_open_when_save_cancelled();
    void escape_closes_as_the_close_box_data();
    void escape_closes_as_the_close_box();
    void main_window_unload_closes_iks();
    void refused_data_file_keeps_the_set();
    void save_falls_back_to_save_as_for_a_folder();
    void data_file_not_written_over_data();
    void data_file_not_written_over();
    void ini_not_written_over_data();
    void ini_not_written_over();
    void cut_last_line_imported_and_named();
    void count_below_the_rows_data();
    void count_below_the_rows();
    void partly_read_file_kept_in_a_copy_data();
    void partly_read_file_kept_in_a_copy();
    void long_header_data();
    void long_header();
    void graph_button_rule();
    void export_as_analysis();
    void export_refusals();
    void system_end_keeps_the_measurements_data();
    void system_end_keeps_the_measurements();
    void measurements_kept_beside_their_file_named_at_next_start();
    void memory_short_changes_nothing_data();
    void memory_short_changes_nothing();
    void screenshots();
    // Last: its questions open real windows, whose leftovers in the process would give the
    // children of memory_short_changes_nothing() room they do not have on their own.
    void partly_read_file_changed_while_asked_data();
    void partly_read_file_changed_while_asked();
    void end_at_an_open_question_data();
    void end_at_an_open_question();
    void session_question_covers_the_measurements_data();
    void session_question_covers_the_measurements();
};

void TestIksWindow::open_and_close_at_once_data() {
    QTest::addColumn<bool>("timer_running");
    QTest::newRow("idle timer running") << true;
    QTest::newRow("idle timer stopped") << false;
}

void TestIksWindow::open_and_close_at_once() {
    QFETCH(bool, timer_running);
    Session s;
    if (timer_running) {
        s.w->settings().set_keeping_saved_state(SettingsLine::idle_delay, QStringLiteral("1"));
        s.w->idle_countdown().restart();
    } else {
        s.w->idle_countdown().stop();
    }
    QCOMPARE(s.w->idle_countdown().running(), timer_running);
    QVERIFY(!s.iks()); // made on first use only
    s.open();
    QVERIFY(s.iks() && s.iks()->isVisible());
    QVERIFY(!s.w->isEnabled());
    QVERIFY(!s.w->idle_countdown().running());
    QCOMPARE(s.iks()->windowTitle(), QStringLiteral("MeroVandilStek IKS"));
    // A new iks.ini: every channel without a parameter, limits 1000 and -1000.
    for (int k = 0; k < 8; ++k) {
        QCOMPARE(control<QComboBox>(*s.iks(), QStringLiteral("cbo_iks%1").arg((k) + 1))->currentIndex(), 0);
        QCOMPARE(control<QComboBox>(*s.iks(), QStringLiteral("cbo_iks%1").arg((k) + 1))->currentText(),
                 s.text(277));
        QCOMPARE(control<QComboBox>(*s.iks(), QStringLiteral("cbo_iks%1").arg((k) + 1))->count(), 13);
        QCOMPARE(control<QLineEdit>(*s.iks(), QStringLiteral("txt_iks%1_max").arg((k) + 1))->text(),
                 QStringLiteral("1000"));
        QCOMPARE(control<QLineEdit>(*s.iks(), QStringLiteral("txt_iks%1_min").arg((k) + 1))->text(),
                 QStringLiteral("-1000"));
    }
    QCOMPARE(control<QComboBox>(*s.iks(), QStringLiteral("cbo_iks%1").arg((0) + 1))->itemText(2),
             QStringLiteral("ph"));
    QCOMPARE(control<QPushButton>(*s.iks(), "cmd_accepter")->text(), s.text(42));
    QCOMPARE(s.iks()->menu(QStringLiteral("mnu_csv"))->text(), s.text(280));
    QVERIFY(!s.iks()->menu(QStringLiteral("mnu_sauver"))->isEnabled());
    QVERIFY(s.iks()->menu(QStringLiteral("mnu_charger"))->isEnabled());
    QFile::remove(s.ini());
    s.iks()->close();
    QVERIFY(!s.iks()->isVisible());
    QVERIFY(s.w->isEnabled());
    QCOMPARE(s.w->idle_countdown().running(), timer_running);
    QCOMPARE(prompts::count(QStringLiteral("question")), 0);
    QCOMPARE(file_bytes(s.ini()).count("\r\n"), 50);
    // The closing steps ran once: the frame's shutdown does not ask or write again.
    QFile::remove(s.ini());
    s.w->close();
    QVERIFY(!QFile::exists(s.ini()));
}

void TestIksWindow::import_marks_limits_and_duplicates() {
    Session s;
    s.open();
    s.choose(1, 1); // Temp -> t°
    s.type_limit(1, true, QStringLiteral("30"));
    s.type_limit(1, false, QStringLiteral("20"));
    s.import(controller_file());
    QCOMPARE(s.dates(control<QTreeView>(*s.iks(), "ListView1")),
             (QStringList{"2005/11/05 10:00:00", "2005/12/20 10:00:00", "2006/01/03 09:30:00",
                          "2006/02/28 10:00:00"}));
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 0, 2), QStringLiteral("25.1"));
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 0, 10), QStringLiteral("log.iks"));
    QCOMPARE(control<QTreeView>(*s.iks(), "ListView1")->model()->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Temp"));
    QCOMPARE(control<QTreeView>(*s.iks(), "ListView1")->model()->headerData(10, Qt::Horizontal).toString(),
             s.text(276));
    QCOMPARE(control<QLabel>(*s.iks(), QStringLiteral("lbl_iks%1").arg((2) + 1))->text(),
             QStringLiteral("Redox"));
    // 31.5 is above 30: red, bold, ticked; the others not.
    QCOMPARE(s.colour(1, 2).rgb(), red);
    QVERIFY(s.bold(1, 2));
    QVERIFY(s.ticked(1));
    QVERIFY(!s.ticked(0) && !s.ticked(2) && !s.ticked(3));
    QVERIFY(!s.bold(1, 0));
    QCOMPARE(s.imported().ticked_count(), qsizetype(1));
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_effacer")->isEnabled());
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_ajouter")->isEnabled());
    QCOMPARE(s.iks()->settings()[0], QString());

    // Accept, then import the same file again: every row is a duplicate.
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    QCOMPARE(s.imported().size(), qsizetype(4));
    for (int r = 0; r < 4; ++r) {
        QVERIFY(s.ticked(r));
        QCOMPARE(s.colour(r, 0).rgb(), red);
        QCOMPARE(s.colour(r, 1).rgb(), red);
        QVERIFY(s.bold(r, 0) && s.bold(r, 1));
    }
    QVERIFY(!s.bold(0, 3));
    QCOMPARE(s.imported().ticked_count(), qsizetype(4));
}

void TestIksWindow::status_captions() {
    Session s;
    s.open();
    QList<QByteArray> lines;
    for (int d = 1; d <= 12; ++d)
        lines << QByteArray::number(d).rightJustified(2, '0') + ".03. 10:00\t1\t1\t1\t1\t1\t1\t1\t1";
    s.import(controller_file("Datum Zeit\tA\tB\tC\tD\tE\tF\tG\tH", lines));
    s.iks()->Timer1_Timer();
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview1")->text(),
             s.text(290) + QStringLiteral(" 12") + s.text(283));
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview1")->palette().color(QPalette::WindowText).rgb(),
             qRgb(255, 255, 0));
    for (int r : {0, 3, 7})
        s.tick(r, true);
    QCOMPARE(s.imported().ticked_count(), qsizetype(3));
    s.iks()->Timer1_Timer();
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview1")->text(),
             s.text(290) + QStringLiteral(" 12") + s.text(283) + QStringLiteral("  3") + s.text(291));
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_effacer")->isEnabled() &&
            control<QPushButton>(*s.iks(), "cmd_raz")->isEnabled());
    for (int r : {0, 3, 7})
        s.tick(r, false);
    s.iks()->Timer1_Timer();
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_effacer")->isEnabled() &&
            !control<QPushButton>(*s.iks(), "cmd_raz")->isEnabled());
}

void TestIksWindow::delete_and_reset() {
    Session s;
    s.open();
    s.choose(2, 2);
    s.type_limit(2, false, QStringLiteral("7"));
    s.import(controller_file());
    // Row 3 (2006/01/03) has pH 6.1 < 7: ticked, its pH cell red.
    QVERIFY(s.ticked(2));
    QCOMPARE(s.colour(2, 3).rgb(), red);
    // Cancel in the question changes nothing.
    ask(Answer::cancel);
    control<QPushButton>(*s.iks(), "cmd_raz")->click();
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 2, 3), QStringLiteral("6.1"));
    ask(Answer::ok);
    control<QPushButton>(*s.iks(), "cmd_raz")->click();
    QCOMPARE(prompts::record().last().text, s.text(287));
    QCOMPARE(prompts::record().last().title, s.text(285));
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 2, 3), QStringLiteral("xxxx"));
    QCOMPARE(s.colour(2, 3).rgb(), green);
    QVERIFY(!s.bold(2, 3));
    QVERIFY(!s.ticked(2));
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 2, 4), QStringLiteral("370"));
    QCOMPARE(s.imported().ticked_count(), qsizetype(0));

    // Delete the ticked rows 2 and 3 of four.
    s.tick(1, true);
    s.tick(2, true);
    ask(Answer::ok);
    s.iks()->cmd_effacer_Click();
    QCOMPARE(prompts::record().last().text, s.text(284));
    QCOMPARE(s.dates(control<QTreeView>(*s.iks(), "ListView1")),
             (QStringList{"2005/11/05 10:00:00", "2006/02/28 10:00:00"}));
    QCOMPARE(s.imported().ticked_count(), qsizetype(0));
}

void TestIksWindow::accept_save_reload_csv() {
    Session s;
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QCOMPARE(s.imported().size(), qsizetype(0));
    QCOMPARE(control<QTreeView>(*s.iks(), "ListView1")->model()->headerData(2, Qt::Horizontal).toString(),
             QString());
    QCOMPARE(s.accepted().size(), qsizetype(4));
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview1")->text(), s.text(281));
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview2")->text(),
             s.text(282) + QStringLiteral(" 4") + s.text(283));
    QVERIFY(!s.iks()->saved());
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_sauver")->isEnabled());
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());

    // Save with no current file asks for one, starting in the documents folder.
    const QString da1 = s.folder.file(QStringLiteral("bac.da1"));
    ask(Answer::ok, da1);
    control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    QCOMPARE(prompts::record().last().kind, QStringLiteral("save"));
    QCOMPARE(prompts::record().last().title, s.text(18));
    QVERIFY(s.iks()->saved());
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_sauver")->isEnabled());
    QCOMPARE(s.iks()->settings()[0], da1);
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview2")->text(),
             s.text(282) + QStringLiteral(" \"bac \" 4") + s.text(283));
    const QByteArray expected = " 4 \r\n"
                                "Datum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\t" +
                                s.text(276).toLatin1() +
                                "\t\r\n"
                                "2005/11/05\t10:00:00\t25.1\t7.2\t350\t600\t8\t0\t0\t0\tlog.iks\t\r\n"
                                "2005/12/20\t10:00:00\t31.5\t7.1\t360\t610\t8\t0\t0\t0\tlog.iks\t\r\n"
                                "2006/01/03\t09:30:00\t24.0\t6.1\t370\t620\t8\t0\t0\t0\tlog.iks\t\r\n"
                                "2006/02/28\t10:00:00\t25.0\t7.0\t380\t630\t8\t0\t0\t0\tlog.iks\t\r\n";
    QCOMPARE(file_bytes(da1), expected);

    // CSV: the dialog starts in the data file's folder.
    const QString csv = s.folder.file(QStringLiteral("bac.csv"));
    ask(Answer::ok, csv);
    s.trigger("mnu_csv");
    QCOMPARE(prompts::record().last().text, s.folder.path());
    const QList<QByteArray> lines = file_bytes(csv).split('\n');
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines[1], QByteArray("2005/11/05;10:00:00;25,1;7,2;350;600;8;0;0;0;\"log.iks\"\r"));

    // Close and open again: the same rows come back, named in the caption.
    s.iks()->close();
    QCOMPARE(prompts::count(QStringLiteral("question")), 0);
    s.open();
    QCOMPARE(s.accepted().size(), qsizetype(4));
    QCOMPARE(s.dates(control<QTreeView>(*s.iks(), "ListView2")).first(),
             QStringLiteral("2005/11/05 10:00:00"));
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview2")->text(),
             s.text(282) + QStringLiteral(" \"bac \" 4") + s.text(283));
    QCOMPARE(control<QLabel>(*s.iks(), QStringLiteral("lbl_iks%1").arg((1) + 1))->text(),
             QStringLiteral("pH"));

    // Load through the menu: a file of three rows in another order comes back sorted.
    const QString other = s.folder.file(QStringLiteral("autre.da1"));
    write_file(other, " 3 \r\nD\tT\tA\tB\tC\tD\tE\tF\tG\tH\tS\t\r\n"
                      "2006/03/02\t14:00\t1\t1\t1\t1\t1\t1\t1\t1\ta.iks\t\r\n"
                      "2006/03/01\t18:00\t1,5\t1\t1\t1\t1\t1\t1\t1\ta.iks\t\r\n"
                      "2006/03/02\t8:00\t1\t1\t1\t1\t1\t1\t1\t1\ta.iks\t\r\n");
    ask(Answer::ok, other);
    s.trigger("mnu_charger");
    QCOMPARE(s.dates(control<QTreeView>(*s.iks(), "ListView2")),
             (QStringList{"2006/03/01 18:00", "2006/03/02 8:00", "2006/03/02 14:00"}));
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView2"), 0, 2), QStringLiteral("1.5"));
    QCOMPARE(s.iks()->settings()[0], other);
}

void TestIksWindow::channel_clash_beeps() {
    Session s;
    s.open();
    s.choose(5, 3);
    QCOMPARE(s.iks()->settings()[19], QStringLiteral(" 3 "));
    s.choose(2, 4);
    QCOMPARE(s.iks()->settings()[7], QStringLiteral(" 4 "));
    prompts::record().clear();
    s.choose(2, 3);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    QCOMPARE(control<QComboBox>(*s.iks(), QStringLiteral("cbo_iks%1").arg((1) + 1))->currentIndex(), 4);
    QCOMPARE(s.iks()->settings()[7], QStringLiteral(" 4 "));
    // Several channels may have no parameter.
    s.choose(2, 0);
    s.choose(5, 0);
    QCOMPARE(s.iks()->settings()[7], QStringLiteral(" 0 "));
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    s.iks()->close();
    const QList<QByteArray> ini = file_bytes(s.ini()).split('\n');
    QCOMPARE(ini[7], QByteArray(" 0 \r"));
    QCOMPARE(ini[3], QByteArray("0\r")); // never chosen: written back as read
}

void TestIksWindow::limit_keystroke_rebuilds_data() {
    QTest::addColumn<bool>("has_parameter");
    QTest::newRow("channel with a parameter") << true;
    QTest::newRow("channel without a parameter") << false;
}

void TestIksWindow::limit_keystroke_rebuilds() {
    QFETCH(bool, has_parameter);
    Session s;
    s.open();
    if (has_parameter) s.choose(3, 5);
    s.import(controller_file());
    // The user deletes the first row: a rebuild brings it back, a re-sort does not.
    s.tick(0, true);
    ask(Answer::ok);
    s.iks()->cmd_effacer_Click();
    QCOMPARE(s.imported().size(), qsizetype(3));
    QTest::keyClicks(control<QLineEdit>(*s.iks(), QStringLiteral("txt_iks%1_max").arg((2) + 1)),
                     QStringLiteral("x"));
    s.type_limit(3, true, QStringLiteral("365"));
    QCOMPARE(s.iks()->settings()[9], QStringLiteral("365"));
    if (has_parameter) {
        QCOMPARE(s.dates(control<QTreeView>(*s.iks(), "ListView1")),
                 (QStringList{"2005/11/05 10:00:00", "2005/12/20 10:00:00", "2006/01/03 09:30:00",
                              "2006/02/28 10:00:00"}));
        QVERIFY(s.ticked(2) && s.ticked(3));
        QCOMPARE(s.colour(3, 4).rgb(), red);
        QCOMPARE(s.imported().ticked_count(), qsizetype(2));
    } else {
        QCOMPARE(s.imported().size(), qsizetype(3));
        QCOMPARE(s.dates(control<QTreeView>(*s.iks(), "ListView1")).first(),
                 QStringLiteral("2005/12/20 10:00:00"));
    }
}

void TestIksWindow::add_with_other_channel_names() {
    Session s;
    s.open();
    s.import(controller_file("Datum Zeit\tTemp\tpH\t--\tLeitw\tO2\tK6\tK7\tK8"));
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    // Channel 3 titled "--" matches any name; "PH" differs from "pH".
    s.import(controller_file("Datum Zeit\tTemp\tPH\tRedox\tLeitw\tO2\tK6\tK7\tK8",
                             {"01.03. 10:00\t1\t1\t1\t1\t1\t1\t1\t1"}),
             QStringLiteral("2006"), "mnu_ajouter");
    QCOMPARE(control<QLabel>(*s.iks(), QStringLiteral("lbl_iks%1").arg((1) + 1))->text(),
             QStringLiteral("!!PH!!"));
    QCOMPARE(control<QLabel>(*s.iks(), QStringLiteral("lbl_iks%1").arg((2) + 1))->text(),
             QStringLiteral("Redox"));
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview2")->text(),
             s.text(289) + QStringLiteral(" 4") + s.text(283));
    QCOMPARE(s.accepted().size(), qsizetype(4));
    s.iks()->Timer1_Timer();
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview1")->text(), s.text(292));
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_ajouter")->isEnabled());
    // A matching file is accepted and names the "--" channel.
    s.import(controller_file("Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8",
                             {"01.03. 10:00\t1\t1\t1\t1\t1\t1\t1\t1"}),
             QStringLiteral("2006"), "mnu_ajouter");
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QCOMPARE(control<QTreeView>(*s.iks(), "ListView2")->model()->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Redox"));
    QCOMPARE(s.accepted().size(), qsizetype(5));
}

void TestIksWindow::year_box_refusals() {
    Session s;
    s.open();
    const QString path = s.folder.file(QStringLiteral("log.iks"));
    write_file(path, controller_file());
    ask(Answer::ok, path);
    ask(Answer::ok, QStringLiteral("1999"));
    ask(Answer::ok, QStringLiteral("abc"));
    ask(Answer::ok, QString());
    ask(Answer::cancel);
    ask(Answer::ok, QString::number(QDate::currentDate().year() + 1));
    ask(Answer::ok, QStringLiteral("2005"));
    s.trigger("mnu_nouveau");
    QStringList defaults;
    for (const prompts::Shown &p : prompts::record())
        if (p.kind == QStringLiteral("input")) defaults << p.initial;
    const int proposed =
        QDate::currentDate().month() < 11 ? QDate::currentDate().year() - 1 : QDate::currentDate().year();
    QCOMPARE(defaults, (QStringList{QString::number(proposed), "1999", "0", "0", "0",
                                    QString::number(QDate::currentDate().year() + 1)}));
    QCOMPARE(prompts::count(QStringLiteral("beep")), 5);
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 0, 0), QStringLiteral("2005/11/05"));
}

void TestIksWindow::refused_file_changes_nothing() {
    Session s;
    const QString da1 = s.kept_and_imported_again();
    QCOMPARE(s.iks()->settings()[0], da1);
    const QString bad = s.folder.file(QStringLiteral("bad.iks"));
    write_file(bad,
               controller_file("Datum Zeit\tA\tB\tC\tD\tE\tF\tG\tH", {"01.03. 10:00\t1\t1\t1\t1\t1\t1\t1"}));
    ask(Answer::ok, bad);
    s.trigger("mnu_nouveau");
    QCOMPARE(prompts::record().last().kind, QStringLiteral("message"));
    QVERIFY(prompts::record().last().text.contains(bad));
    QCOMPARE(s.accepted().size(), qsizetype(4));
    QCOMPARE(s.imported().size(), qsizetype(4));
    QCOMPARE(s.iks()->settings()[0], da1);
}

void TestIksWindow::cancelled_dialog_changes_nothing() {
    Session s;
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    ask(Answer::cancel);
    s.trigger("mnu_ajouter");
    QCOMPARE(s.accepted().size(), qsizetype(4));
    // The next import is a new import again: it asks about saving.
    prompts::record().clear();
    ask(Answer::no);
    ask(Answer::cancel);
    s.trigger("mnu_nouveau");
    QCOMPARE(prompts::record().first().kind, QStringLiteral("question"));
    QCOMPARE(prompts::record().first().text, s.text(288));
    QCOMPARE(s.accepted().size(), qsizetype(4));
}

void TestIksWindow::unstorable_name_refused() {
    Session s;
    s.open();
    s.import(controller_file());
    const QString path = s.folder.file(QStringLiteral("journal-\u4e00.iks"));
    write_file(path, controller_file());
    ask(Answer::ok, path);
    s.trigger("mnu_nouveau");
    QCOMPARE(prompts::record().last().text, s.w->texts().own({own_messages::name_not_storable, {path}}));
    QCOMPARE(s.imported().size(), qsizetype(4));
    QCOMPARE(s.cell(control<QTreeView>(*s.iks(), "ListView1"), 0, 10), QStringLiteral("log.iks"));
}

void TestIksWindow::missing_data_file_at_opening() {
    Session s;
    const QString gone = s.folder.file(QStringLiteral("gone.da1"));
    QByteArray ini = gone.toLatin1() + "\r\n";
    for (int n = 2; n <= 50; ++n)
        ini += "0\r\n";
    write_file(s.ini(), ini);
    s.open();
    QCOMPARE(control<QLabel>(*s.iks(), "lbl_listview1")->text(), s.text(13));
    QCOMPARE(s.iks()->settings()[0], QString());
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(s.accepted().size(), qsizetype(0));
    // A parameter line "0" selects the no-parameter entry; the limits come as they were read.
    QCOMPARE(control<QComboBox>(*s.iks(), QStringLiteral("cbo_iks%1").arg((0) + 1))->currentIndex(), 0);
    QCOMPARE(control<QLineEdit>(*s.iks(), QStringLiteral("txt_iks%1_max").arg((0) + 1))->text(),
             QStringLiteral("0"));
    s.iks()->close();
    QVERIFY(file_bytes(s.ini()).startsWith("\r\n0\r\n"));
}

void TestIksWindow::closing_asks_only_when_unsaved() {
    Session s;
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    ask(Answer::no);
    s.iks()->close();
    QVERIFY(!s.iks()->isVisible());
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(prompts::record().last().text, s.text(288));
    QVERIFY(s.w->isEnabled());
    QCOMPARE(file_bytes(s.ini()).count("\r\n"), 50);
    // Opened again with no data file: the lists start empty.
    s.open();
    QCOMPARE(s.accepted().size(), qsizetype(0));
    QCOMPARE(s.imported().size(), qsizetype(0));
    QVERIFY(s.iks()->saved());
    s.iks()->Timer1_Timer();
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_graph")->isEnabled());
}

void TestIksWindow::closing_stays_open_when_save_cancelled() {
    Session s;
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    ask(Answer::yes);
    ask(Answer::cancel); // the save-as dialog
    s.iks()->close();
    QVERIFY(s.iks()->isVisible());
    QVERIFY(!s.w->isEnabled());
    QCOMPARE(s.accepted().size(), qsizetype(4));
    // Yes and a file: saved, then closed.
    const QString da1 = s.folder.file(QStringLiteral("x.da1"));
    ask(Answer::yes);
    ask(Answer::ok, da1);
    s.iks()->close();
    QVERIFY(!s.iks()->isVisible());
    QVERIFY(QFile::exists(da1));
    QVERIFY(file_bytes(s.ini()).startsWith(da1.toLatin1() + "\r\n"));
}

void TestIksWindow::escape_closes_as_the_close_box_data() {
    QTest::addColumn<bool>("accepted");      // measurements accepted and not saved
    QTest::addColumn<QList<int>>("answers"); // to the save question and the save-as dialog
    QTest::addColumn<bool>("closed");
    QTest::newRow("nothing unsaved") << false << QList<int>() << true;
    QTest::newRow("unsaved, not kept") << true << QList<int>{int(Answer::no)} << true;
    QTest::newRow("unsaved, kept but no file named")
        << true << QList<int>{int(Answer::yes), int(Answer::cancel)} << false;
}

// Escape where the keyboard is in the window closes it as its close box does, with the same
// question about unsaved measurements, and stays open where the close box would.
void TestIksWindow::escape_closes_as_the_close_box() {
    QFETCH(bool, accepted);
    QFETCH(QList<int>, answers);
    QFETCH(bool, closed);
    Session s;
    s.open();
    if (accepted) {
        s.import(controller_file());
        control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    }
    // The keyboard on the list of accepted measurements, which leaves Escape to the window.
    QWidget *keys = control<QTreeView>(*s.iks(), "ListView2");
    for (int a : answers)
        ask(Answer(a));
    prompts::record().clear();
    QTest::keyClick(keys, Qt::Key_Escape);
    QCOMPARE(s.iks()->isVisible(), !closed);
    QCOMPARE(s.w->isEnabled(), closed);
    QCOMPARE(prompts::count(QStringLiteral("question")), accepted ? 1 : 0);
    if (accepted) QCOMPARE(prompts::record().first().text, s.text(288));
    if (closed) {
        QCOMPARE(file_bytes(s.ini()).count("\r\n"), 50);
    } else {
        ask(Answer::yes);
        ask(Answer::ok, s.folder.file(QStringLiteral("x.da1")));
        s.iks()->close();
    }
}

void TestIksWindow::main_window_unload_closes_iks() {
    Session s;
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    ask(Answer::yes);
    ask(Answer::cancel);
    s.w->Form_Unload();
    QVERIFY(!s.w->unloaded());
    QVERIFY(s.iks()->isVisible());
    ask(Answer::no);
    s.w->Form_Unload();
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.iks()->isVisible());
    QVERIFY(QFile::exists(s.ini()));
}

void TestIksWindow::refused_data_file_keeps_the_set() {
    Session s;
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    const QString da1 = s.folder.file(QStringLiteral("a.da1"));
    ask(Answer::ok, da1);
    control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    const QString bad = s.folder.file(QStringLiteral("bad.da1"));
    write_file(bad, " 1 \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n2006/01/01\t10:00\t1\t2\r\n");
    ask(Answer::ok, bad);
    s.trigger("mnu_charger");
    QCOMPARE(prompts::record().last().kind, QStringLiteral("message"));
    QVERIFY(prompts::record().last().text.contains(bad));
    QCOMPARE(s.accepted().size(), qsizetype(4));
    QCOMPARE(s.iks()->settings()[0], da1);
    // A count above the rows loads the rows there are, and says so.
    write_file(
        bad,
        " 9 \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n2006/01/01\t10:00\t1\t2\t3\t4\t5\t6\t7\t8\tf\t\r\n");
    ask(Answer::ok, bad);
    s.trigger("mnu_charger");
    QCOMPARE(s.accepted().size(), qsizetype(1));
    QVERIFY(prompts::record().last().text.contains(QStringLiteral("9")));
}

void TestIksWindow::save_falls_back_to_save_as_for_a_folder() {
    Session s;
    s.open();
    // A data file loaded, then more measurements accepted into its set.
    const QString da1 = s.folder.file(QStringLiteral("set.da1"));
    write_file(da1, " 1 \r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n"
                    "2005/10/01\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n");
    ask(Answer::ok, da1);
    s.trigger("mnu_charger");
    s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QCOMPARE(s.iks()->settings()[0], da1);
    // Meanwhile a folder took the data file's place.
    QVERIFY(QFile::remove(da1));
    QVERIFY(QDir().mkdir(da1));
    ask(Answer::cancel);
    QVERIFY(!s.iks()->cmd_sauver_Click());
    QCOMPARE(prompts::record().last().kind, QStringLiteral("save"));
    QVERIFY(!s.iks()->saved());
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_sauver")->isEnabled());
}

// "iks.ini" naming `da1` in line 1, every other line as a new file has it.
void write_ini(const Session &s, const QString &da1) {
    QByteArray ini = da1.toLatin1() + "\r\n";
    for (int n = 2; n <= 50; ++n)
        ini += QByteArray(n <= 33 ? (n % 4 == 2   ? "1000"
                                     : n % 4 == 3 ? "-1000"
                                                  : "0")
                                  : "R\xe9serv\xe9 Status") +
               "\r\n";
    write_file(s.ini(), ini);
}

// A data file of one row whose channel titles are those of `controller_file()`.
const QByteArray one_row_da1 = " 1 \r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n"
                               "2005/10/01\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n";

// The data file the window opened with is not written over when it refused it, or when another
// program changed it since: Add, Accept, then Save (or the close answered Yes) ask first.
void TestIksWindow::data_file_not_written_over_data() {
    QTest::addColumn<bool>("refused");  // the file was refused at the opening, else changed since
    QTest::addColumn<bool>("by_close"); // the save of the close question, else the save button
    QTest::addColumn<int>("answer");    // to the question on the changed file
    QTest::addColumn<bool>("written");
    QTest::newRow("changed, save, Cancel") << false << false << int(Answer::cancel) << false;
    QTest::newRow("changed, save, No, save as cancelled") << false << false << int(Answer::no) << false;
    QTest::newRow("changed, close Yes, Cancel") << false << true << int(Answer::cancel) << false;
    QTest::newRow("changed, save, Yes") << false << false << int(Answer::yes) << true;
    QTest::newRow("refused, save") << true << false << 0 << false;
    QTest::newRow("refused, close Yes") << true << true << 0 << false;
}

void TestIksWindow::data_file_not_written_over() {
    QFETCH(bool, refused);
    QFETCH(bool, by_close);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Session s;
    const QString da1 = s.folder.file(QStringLiteral("set.da1"));
    // A row with fewer than ten TABs: the window refuses the file.
    QByteArray bytes = one_row_da1;
    if (refused) bytes.replace(" 1 ", " 2 ").append("2005/10/02\t10:00:00\t1\t2\r\n");
    write_file(da1, bytes);
    write_ini(s, da1);
    s.open();
    if (refused) {
        QVERIFY(!prompts::record().isEmpty());
        QCOMPARE(prompts::record().last().kind, QStringLiteral("message"));
        QVERIFY(prompts::record().last().text.contains(da1));
        QCOMPARE(s.accepted().size(), qsizetype(0));
        QCOMPARE(s.iks()->settings()[0], da1);
        // The add command, as its button runs it: the window never enabled it here.
        ask(Answer::ok, s.folder.file(QStringLiteral("log.iks")));
        write_file(s.folder.file(QStringLiteral("log.iks")), controller_file());
        ask(Answer::ok, QStringLiteral("2005"));
        s.iks()->cmd_ajouter_Click();
    } else {
        QCOMPARE(s.accepted().size(), qsizetype(1));
        // Another program adds a measurement after the window read the file.
        QFile f(da1);
        QVERIFY(f.open(QIODevice::Append));
        f.write("2005/10/02\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tother.iks\t\r\n");
        f.close();
        QVERIFY(control<QPushButton>(*s.iks(), "cmd_ajouter")->isEnabled());
        s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
        QCOMPARE(s.iks()->settings()[0], da1);
    }
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    const QByteArray before = file_bytes(da1);
    const qsizetype accepted = s.accepted().size();
    QVERIFY(accepted >= 4);
    prompts::record().clear();
    if (by_close) ask(Answer::yes); // the close's save question
    if (!refused) ask(Answer(answer));
    ask(Answer::cancel); // the save-as dialog, where one comes
    if (by_close)
        s.iks()->close();
    else
        control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    const QList<prompts::Shown> shown = prompts::record();
    const int named = by_close ? 1 : 0;
    QVERIFY(shown.size() > named);
    // The first thing said after the choice to save names the file.
    QVERIFY(shown[named].text.contains(da1));
    QCOMPARE(shown[named].kind, refused ? QStringLiteral("message") : QStringLiteral("question"));
    if (written) {
        QVERIFY(file_bytes(da1).startsWith(" " + QByteArray::number(accepted) + " \r\n"));
        QVERIFY(s.iks()->saved());
        return;
    }
    QCOMPARE(file_bytes(da1), before);
    QVERIFY(!s.iks()->saved());
    // No went on to the save-as dialog, as the refused file does.
    if (refused || answer == int(Answer::no)) QCOMPARE(shown.last().kind, QStringLiteral("save"));
    // The close waits while the measurements the user chose to keep are not written.
    if (by_close) QVERIFY(s.iks()->isVisible());
}

// "iks.ini" is written back at the close only over the file the window read, unchanged, or with
// the user's leave; one it could not read stays as it is.
void TestIksWindow::ini_not_written_over_data() {
    QTest::addColumn<bool>("refused");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("written");
    QTest::newRow("changed, No") << false << int(Answer::no) << false;
    QTest::newRow("changed, Yes") << false << int(Answer::yes) << true;
    QTest::newRow("too large to be read") << true << 0 << false;
}

void TestIksWindow::ini_not_written_over() {
    QFETCH(bool, refused);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Session s;
    write_ini(s, QString());
    if (refused) write_file(s.ini(), file_bytes(s.ini()) + QByteArray(1024 * 1024, 'x') + "\r\n");
    s.open();
    s.type_limit(1, true, QStringLiteral("42"));
    if (!refused) {
        // Another program (another copy of this one) writes the file meanwhile.
        write_file(s.ini(), file_bytes(s.ini()).replace("Status", "Other"));
        ask(Answer(answer));
    }
    const QByteArray before = file_bytes(s.ini());
    prompts::record().clear();
    s.iks()->close();
    QVERIFY(!s.iks()->isVisible());
    QCOMPARE(prompts::record().size(), 1);
    QVERIFY(prompts::record().first().text.contains(s.ini()));
    QCOMPARE(prompts::record().first().kind,
             refused ? QStringLiteral("message") : QStringLiteral("question"));
    if (written) {
        QVERIFY(file_bytes(s.ini()).startsWith("\r\n42\r\n"));
    } else {
        QCOMPARE(file_bytes(s.ini()), before);
    }
}

// A controller file whose last line was cut off: the whole lines come in, and one message names
// the line left out.
void TestIksWindow::cut_last_line_imported_and_named() {
    Session s;
    s.open();
    QByteArray cut = controller_file();
    cut += "01.03. 10:00:00\t25.0\t7";
    s.import(cut);
    QCOMPARE(s.imported().size(), qsizetype(4));
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    const prompts::Shown last = prompts::record().last();
    QCOMPARE(last.kind, QStringLiteral("message"));
    QCOMPARE(last.text, s.w->texts().own({own_messages::iks_last_line_cut,
                                          {s.folder.file(QStringLiteral("log.iks")), QStringLiteral("8")}}));
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());
}

void TestIksWindow::count_below_the_rows_data() {
    QTest::addColumn<QByteArray>("count"); // line 1 of a data file of twenty rows
    QTest::addColumn<int>("loaded");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<int>("answer"); // to the question before the save, where one comes
    QTest::addColumn<bool>("written");
    QTest::newRow("5, Cancel") << QByteArray(" 5 ") << 5 << true << int(Answer::cancel) << false;
    QTest::newRow("5, No, save as cancelled") << QByteArray(" 5 ") << 5 << true << int(Answer::no) << false;
    QTest::newRow("no number, Cancel") << QByteArray(" xx ") << 0 << true << int(Answer::cancel) << false;
    QTest::newRow("5, Yes") << QByteArray(" 5 ") << 5 << true << int(Answer::yes) << true;
    // Empty lines after the rows hold nothing the window left out.
    QTest::newRow("20, empty lines after") << QByteArray(" 20 ") << 20 << false << 0 << true;
}

// A data file whose count is below the rows it holds: the window says so when it opens the file,
// and Add, Accept and Save do not write the rows it did not load out of the file unasked.
void TestIksWindow::count_below_the_rows() {
    QFETCH(QByteArray, count);
    QFETCH(int, loaded);
    QFETCH(bool, warned);
    QFETCH(int, answer);
    QFETCH(bool, written);
    Session s;
    const QString da1 = s.folder.file(QStringLiteral("twenty.da1"));
    QByteArray bytes = count + "\r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n";
    for (int day = 1; day <= 20; ++day)
        bytes += QByteArray("2005/10/") + QByteArray::number(day).rightJustified(2, '0') +
                 "\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n";
    if (!warned) bytes += "\r\n\r\n";
    write_file(da1, bytes);
    write_ini(s, da1);
    s.open();
    QCOMPARE(s.accepted().size(), qsizetype(loaded));
    QCOMPARE(prompts::count(QStringLiteral("message")), warned ? 1 : 0);
    if (warned) {
        QCOMPARE(prompts::record().last().text,
                 s.w->texts().own({own_messages::iks_data_count_below, {da1, QString::number(loaded)}}));
        QVERIFY(prompts::record().last().text.contains(da1));
    }
    s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_accepter")->isEnabled());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    const qsizetype accepted = s.accepted().size();
    QCOMPARE(accepted, qsizetype(loaded + 4));
    prompts::record().clear();
    if (warned) {
        ask(Answer(answer));
        ask(Answer::cancel); // the save-as dialog, where one comes
    }
    control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    // The question names the file and the copy its bytes go into at a Yes.
    const QString copy = s.folder.file(QStringLiteral("twenty_as_read.da1"));
    if (warned) {
        QVERIFY(!prompts::record().isEmpty());
        QCOMPARE(prompts::record().first().kind, QStringLiteral("question"));
        QCOMPARE(prompts::record().first().text,
                 s.w->texts().own({own_messages::iks_partly_read_copy, {da1, copy}}));
    } else {
        QVERIFY(prompts::record().isEmpty());
    }
    if (written) {
        QVERIFY(file_bytes(da1).startsWith(" " + QByteArray::number(accepted) + " \r\n"));
        QVERIFY(s.iks()->saved());
        if (warned)
            QCOMPARE(file_bytes(copy), bytes);
        else
            QVERIFY(!QFile::exists(copy));
        return;
    }
    // The file keeps its twenty rows, and no copy was needed.
    QCOMPARE(file_bytes(da1), bytes);
    QVERIFY(!QFile::exists(copy));
    QVERIFY(!s.iks()->saved());
    if (answer == int(Answer::no)) QCOMPARE(prompts::record().last().kind, QStringLiteral("save"));
}

void TestIksWindow::partly_read_file_kept_in_a_copy_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("its time changed since, the save button") << "touched";
    QTest::newRow("the copy's name taken, the save button") << "taken";
    QTest::newRow("closing the window, Yes") << "closing";
    QTest::newRow("the copy cannot be made, then can") << "unmade";
}

// A data file of twenty rows whose count announces five: whichever way the user saves over it,
// the bytes lying there are kept in a copy beside it before it is written, and the question says
// so in the words of measurements.
void TestIksWindow::partly_read_file_kept_in_a_copy() {
    QFETCH(QString, how);
    Session s;
    const QString folder = s.folder.file(QStringLiteral("mesures"));
    QVERIFY(QDir().mkdir(folder));
    const QString da1 = folder + QStringLiteral("/twenty.da1"),
                  first_copy = folder + QStringLiteral("/twenty_as_read.da1"),
                  copy = how == QStringLiteral("taken") ? folder + QStringLiteral("/twenty_as_read_2.da1")
                                                        : first_copy;
    QByteArray bytes = " 5 \r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n";
    for (int day = 1; day <= 20; ++day)
        bytes += QByteArray("2005/10/") + QByteArray::number(day).rightJustified(2, '0') +
                 "\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n";
    write_file(da1, bytes);
    const QByteArray other = "another file\r\n";
    if (how == QStringLiteral("taken")) write_file(first_copy, other);
    write_ini(s, da1);
    s.open();
    QCOMPARE(s.accepted().size(), qsizetype(5));
    s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QCOMPARE(s.accepted().size(), qsizetype(9));
    if (how == QStringLiteral("touched")) {
        const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(da1).constData(), times, 0), 0);
    }
    const QByteArray native_folder = QFile::encodeName(folder);
    if (how == QStringLiteral("unmade")) QCOMPARE(::chmod(native_folder.constData(), 0555), 0);
    prompts::record().clear();
    if (how == QStringLiteral("closing")) {
        ask(Answer::yes); // the closing question: save the measurements
        ask(Answer::yes);
        s.iks()->close();
    } else {
        ask(Answer::yes);
        if (how == QStringLiteral("unmade")) ask(Answer::ok); // the message that no copy was made
        control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    }
    const int question = how == QStringLiteral("touched") ? own_messages::iks_changed_partly_read_copy
                                                          : own_messages::iks_partly_read_copy;
    const QString asked = s.w->texts().own({question, {da1, copy}});
    int questions = 0;
    for (const prompts::Shown &p : prompts::record())
        questions += p.kind == QStringLiteral("question") && p.text == asked;
    QCOMPARE(questions, 1);
    if (how == QStringLiteral("unmade")) {
        QCOMPARE(::chmod(native_folder.constData(), 0755), 0);
        QCOMPARE(prompts::record().last().kind, QStringLiteral("message"));
        QVERIFY(prompts::record().last().text.contains(
            s.w->texts().own({own_messages::iks_copy_not_made, {da1, copy}})));
        QCOMPARE(file_bytes(da1), bytes);
        QVERIFY(!QFile::exists(copy));
        QVERIFY(!s.iks()->saved());
        // Once the folder takes files again, the next save asks again and keeps the bytes.
        prompts::record().clear();
        ask(Answer::yes);
        control<QPushButton>(*s.iks(), "cmd_sauver")->click();
        QCOMPARE(prompts::count(QStringLiteral("question")), 1);
        QCOMPARE(prompts::record().first().text, asked);
    }
    QCOMPARE(file_bytes(copy), bytes);
    QVERIFY(file_bytes(da1).startsWith(" 9 \r\n"));
    if (how == QStringLiteral("taken")) QCOMPARE(file_bytes(first_copy), other);
    if (how == QStringLiteral("closing")) {
        QVERIFY(!s.iks()->isVisible());
        return;
    }
    QVERIFY(s.iks()->saved());
    // The file now holds what the window holds: the next save asks nothing and keeps the copy.
    s.import(controller_file("Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8",
                             {"01.11. 10:00:00\t25,1\t7.2\t350\t600\t8\t0\t0\t0",
                              "02.11. 10:00:00\t25,2\t7.2\t350\t600\t8\t0\t0\t0"}),
             QStringLiteral("2005"), "mnu_ajouter");
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    prompts::record().clear();
    control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    QCOMPARE(prompts::count(QStringLiteral("question")), 0);
    QVERIFY(file_bytes(da1).startsWith(" 11 \r\n"));
    QCOMPARE(file_bytes(copy), bytes);
}

void TestIksWindow::system_end_keeps_the_measurements_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("kept"); // the file the measurements are in afterwards, in the program folder
    QTest::addColumn<int>("rows");     // how many rows it holds
    QTest::newRow("the data file saved before") << "saved"
                                                << "kept.da1" << 8;
    QTest::newRow("a data file read otherwise than it announces") << "partly read"
                                                                  << "twenty_kept.da1" << 9;
    QTest::newRow("no data file yet") << "none"
                                      << "merovandilstek_kept.da1" << 4;
    QTest::newRow("New after a data file was loaded") << "new"
                                                      << "merovandilstek_kept.da1" << 4;
    QTest::newRow("a read-only data file") << "read-only"
                                           << "kept_kept.da1" << 8;
    QTest::newRow("a data file in a read-only folder") << "read-only folder"
                                                       << "set_kept.da1" << 8;
}

// The system ends the program (SIGTERM) while the window holds accepted measurements not yet
// saved: they go into the data file the window holds where that needs no question; nothing is
// asked, and a file that may be written over only on the user's word, or cannot be written,
// keeps its bytes: the measurements then go into a new file, which the next start names.
void TestIksWindow::system_end_keeps_the_measurements() {
    QFETCH(QString, file);
    QFETCH(QString, kept);
    QFETCH(int, rows);
    Session s;
    QString da1;
    if (file == QStringLiteral("saved") || file == QStringLiteral("read-only")) {
        da1 = s.kept_and_imported_again();
    } else if (file == QStringLiteral("partly read")) {
        da1 = s.folder.file(QStringLiteral("twenty.da1"));
        QByteArray bytes = " 5 \r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n";
        for (int day = 1; day <= 20; ++day)
            bytes += QByteArray("2005/10/") + QByteArray::number(day).rightJustified(2, '0') +
                     "\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n";
        write_file(da1, bytes);
        write_ini(s, da1);
        s.open();
        s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    } else if (file == QStringLiteral("read-only folder")) {
        QVERIFY(QDir().mkdir(s.folder.file(QStringLiteral("mesures"))));
        da1 = s.folder.file(QStringLiteral("mesures/set.da1"));
        s.open();
        s.import(controller_file());
        control<QPushButton>(*s.iks(), "cmd_accepter")->click();
        ask(Answer::ok, da1);
        s.trigger("mnu_sauver_sous");
        s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    } else if (file == QStringLiteral("new")) {
        da1 = s.folder.file(QStringLiteral("loaded.da1"));
        write_file(da1, one_row_da1);
        write_ini(s, da1);
        s.open();
        QCOMPARE(s.accepted().size(), qsizetype(1));
        s.import(controller_file());
    } else {
        s.open();
        s.import(controller_file());
    }
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QVERIFY(!s.iks()->saved());
    const QString da1_folder = QFileInfo(da1).absolutePath();
    if (file == QStringLiteral("read-only")) QVERIFY(QFile::setPermissions(da1, QFile::ReadOwner));
    if (file == QStringLiteral("read-only folder"))
        QVERIFY(QFile::setPermissions(da1_folder, QFile::ReadOwner | QFile::ExeOwner));
    const QByteArray before = da1.isEmpty() ? QByteArray() : file_bytes(da1);
    const QStringList files_before = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    prompts::record().clear();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(s.w->end().exit_status(), 0);
    if (!da1.isEmpty()) {
        QFile::setPermissions(da1, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(da1_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // What a save would have asked went unanswered, no window opened for it.
    for (const prompts::Shown &p : prompts::record())
        QVERIFY2(p.kind.startsWith(QStringLiteral("unanswered")), qPrintable(p.kind));
    const QString kept_path = s.folder.file(kept);
    const iks_data_file::ReadResult read = iks_data_file::read(kept_path);
    QCOMPARE(read.status, iks_data_file::Status::ok);
    QCOMPARE(qsizetype(read.contents.rows.size()), qsizetype(rows));
    if (file == QStringLiteral("saved")) {
        QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files, QDir::Name), files_before);
        return;
    }
    // The data file keeps its bytes; the one new file beside it is the kept one.
    if (!da1.isEmpty()) QCOMPARE(file_bytes(da1), before);
    QStringList files = files_before;
    files << kept;
    files.sort();
    QStringList after = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    // The program's own lists of what it keeps are not the user's files.
    after.removeAll(QStringLiteral("kept_records.txt"));
    QCOMPARE(after, files);

    // The next start says where they are, and leaves the file there.
    s.w.reset();
    s.w = std::make_unique<frm_merovandilstek>();
    QVERIFY(s.w->Form_Load());
    const QStringList told = told_at(prompts::record());
    QVERIFY2(told.contains(s.w->texts().own({own_messages::measurements_kept_at_end, {kept_path}})),
             qPrintable(told.join(QChar('\n'))));
    QVERIFY(QFileInfo::exists(kept_path));
}

// The data file the window was last closed with lies in a folder of its own and may not be written
// over, and the program folder takes nothing: SIGTERM keeps the accepted measurements beside that
// file, where the program folder's list cannot note them, and the next start names them all the
// same.
void TestIksWindow::measurements_kept_beside_their_file_named_at_next_start() {
    Session s;
    const QString folder = s.folder.file(QStringLiteral("mesures"));
    QVERIFY(QDir().mkdir(folder));
    const QString da1 = folder + QStringLiteral("/set.da1");
    s.open();
    s.import(controller_file());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    ask(Answer::ok, da1);
    s.trigger("mnu_sauver_sous");
    QVERIFY(s.iks()->saved());
    QVERIFY(s.iks()->close());
    // Another day: the window opens on that file, and more measurements are accepted.
    s.open();
    QCOMPARE(s.accepted().size(), qsizetype(4));
    s.import(controller_file("Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8",
                             {"01.11. 10:00:00\t25,1\t7.2\t350\t600\t8\t0\t0\t0",
                              "02.11. 10:00:00\t25,2\t7.2\t350\t600\t8\t0\t0\t0"}),
             QStringLiteral("2005"), "mnu_ajouter");
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QVERIFY(!s.iks()->saved());
    const QByteArray before = file_bytes(da1);
    QVERIFY(QFile::setPermissions(da1, QFile::ReadOwner));
    QVERIFY(QFile::setPermissions(s.folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    const QStringList program_files = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    const bool done = QTest::qWaitFor([&ended] { return ended.count() == 1; }, 10000);
    QFile::setPermissions(s.folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(da1, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(done);
    QCOMPARE(file_bytes(da1), before);
    QCOMPARE(QDir(s.folder.path()).entryList(QDir::Files, QDir::Name), program_files);
    const QString kept = folder + QStringLiteral("/set_kept.da1");
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("set.da1"), QStringLiteral("set_kept.da1")}));
    QCOMPARE(qsizetype(iks_data_file::read(kept).contents.rows.size()), qsizetype(6));

    prompts::record().clear();
    s.w.reset();
    s.w = std::make_unique<frm_merovandilstek>();
    QVERIFY(s.w->Form_Load());
    const QStringList told = told_at(prompts::record());
    QVERIFY2(told.contains(s.w->texts().own({own_messages::measurements_kept_at_end, {kept}})),
             qPrintable(told.join(QChar('\n'))));
    QVERIFY(QFileInfo::exists(kept));
}

void TestIksWindow::session_question_covers_the_measurements_data() {
    QTest::addColumn<bool>("da1");           // a data file chosen before
    QTest::addColumn<bool>("question_open"); // the window's own save question open at the request
    QTest::addColumn<QString>("button");     // the session question's answer
    QTest::newRow("no data file, save") << false << false << "OKButton";
    QTest::newRow("no data file, do not save") << false << false << "CancelButton";
    QTest::newRow("data file, its own question open, do not save") << true << true << "CancelButton";
    QTest::newRow("data file, its own question open, save") << true << true << "OKButton";
}

// The session manager asks for a save before a shutdown, questions allowed, while the window
// holds accepted measurements not yet saved (the records themselves saved): the session question
// names them, and its answer means the same whatever the window shows: "save" saves them (into a
// file the keeper names where none was chosen), "do not save" keeps nothing, at the "die" too.
void TestIksWindow::session_question_covers_the_measurements() {
    QFETCH(bool, da1);
    QFETCH(bool, question_open);
    QFETCH(QString, button);
    Session s;
    QString path;
    qsizetype saved_rows = 4;
    if (da1) {
        path = s.kept_and_imported_again();
        saved_rows = 8;
    } else {
        s.open();
        s.import(controller_file());
    }
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QVERIFY(!s.iks()->saved());
    QVERIFY(s.w->records().data_sauvegardé());
    const QByteArray before = path.isEmpty() ? QByteArray() : file_bytes(path);
    const QStringList files_before = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    const bool save = button == QStringLiteral("OKButton");
    const QString chosen = s.folder.file(QStringLiteral("chosen.da1"));
    if (save && !da1) ask(Answer::ok, chosen);
    QString said;
    bool kept = false;
    const auto request = [&] {
        when_modal<Dialog>([&said, button](Dialog *d) {
            said = control<QPlainTextEdit>(*d, "txt_texte")->toPlainText();
            QTest::mouseClick(control<QPushButton>(*d, button), Qt::LeftButton);
        });
        kept = s.w->end().session_save_request(true);
    };
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    if (question_open) {
        prompts::set_test_mode(false);
        when_modal<QMessageBox>(
            [&](QMessageBox *) {
                request();
                die();
            },
            s.iks());
        s.iks()->close();
    } else {
        request();
        die();
    }
    const bool done = QTest::qWaitFor([&ended] { return ended.count() == 1; }, 10000);
    prompts::set_test_mode(true);
    QVERIFY(done);
    QVERIFY(kept);
    // The measurements are named as the window names its data set.
    QVERIFY2(said.contains(s.text(282)) && said.contains(QString::number(saved_rows) + s.text(283)),
             qPrintable(said));
    if (save) {
        const iks_data_file::ReadResult read = iks_data_file::read(da1 ? path : chosen);
        QCOMPARE(qsizetype(read.contents.rows.size()), saved_rows);
        return;
    }
    if (da1) QCOMPARE(file_bytes(path), before);
    QStringList after = QDir(s.folder.path()).entryList(QDir::Files, QDir::Name);
    after.removeAll(QStringLiteral("iks.ini"));
    QStringList expected = files_before;
    expected.removeAll(QStringLiteral("iks.ini"));
    QCOMPARE(after, expected);
}

void TestIksWindow::partly_read_file_changed_while_asked_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("written"); // the measurements written over the file at the Yes
    QTest::newRow("written anew") << "anew" << true;
    QTest::newRow("the copy's name taken") << "taken" << false;
    QTest::newRow("written anew after an earlier copy") << "after a copy" << false;
}

// The question over a data file the window did not read whole stays open in its own window as
// long as the keeper takes; another program writes beside it meanwhile. The Yes keeps the bytes
// lying there when it is given, and never writes over a copy or a file the question named.
void TestIksWindow::partly_read_file_changed_while_asked() {
    QFETCH(QString, change);
    QFETCH(bool, written);
    Session s;
    const QString folder = s.folder.file(QStringLiteral("mesures"));
    QVERIFY(QDir().mkdir(folder));
    const QString da1 = folder + QStringLiteral("/twenty.da1"),
                  copy = folder + QStringLiteral("/twenty_as_read.da1");
    QByteArray bytes = " 5 \r\nDatum\tZeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\tFichier\t\r\n";
    for (int day = 1; day <= 20; ++day)
        bytes += QByteArray("2005/10/") + QByteArray::number(day).rightJustified(2, '0') +
                 "\t10:00:00\t1\t2\t3\t4\t5\t6\t7\t8\tlog.iks\t\r\n";
    const QByteArray other = "written by another program\r\n";
    write_file(da1, bytes);
    write_ini(s, da1);
    s.open();
    s.import(controller_file(), QStringLiteral("2005"), "mnu_ajouter");
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QCOMPARE(s.accepted().size(), qsizetype(9));
    const QByteArray native = QFile::encodeName(da1);
    if (change == QStringLiteral("after a copy")) {
        // A first Yes keeps the bytes in the copy, but the file may not be written (read-only).
        QCOMPARE(::chmod(native.constData(), 0444), 0);
        ask(Answer::yes);
        ask(Answer::ok);
        control<QPushButton>(*s.iks(), "cmd_sauver")->click();
        QCOMPARE(file_bytes(copy), bytes);
        QCOMPARE(file_bytes(da1), bytes);
        QVERIFY(!s.iks()->saved());
    }
    QString asked;
    bool answered = false;
    prompts::set_test_mode(false);
    when_modal<QMessageBox>(
        [&](QMessageBox *box) {
            asked = box->text();
            if (change == QStringLiteral("taken")) {
                write_file(copy, other);
            } else {
                if (change == QStringLiteral("after a copy")) QCOMPARE(::chmod(native.constData(), 0644), 0);
                write_file(da1, other);
            }
            // Told that the copy could not be made: OK.
            if (!written)
                when_modal<QMessageBox>(
                    [](QMessageBox *told) {
                        QTest::mouseClick(told->button(QMessageBox::Ok), Qt::LeftButton);
                    },
                    s.iks());
            answered = true;
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        },
        s.iks());
    control<QPushButton>(*s.iks(), "cmd_sauver")->click();
    prompts::set_test_mode(true);
    QVERIFY(answered);
    const int question = change == QStringLiteral("after a copy") ? own_messages::iks_changed_partly_read_copy
                                                                  : own_messages::iks_partly_read_copy;
    QCOMPARE(asked, s.w->texts().own({question, {da1, copy}}));
    QCOMPARE(s.iks()->saved(), written);
    if (written) {
        QCOMPARE(file_bytes(copy), other);
        QVERIFY(file_bytes(da1).startsWith(" 9 \r\n"));
        return;
    }
    QCOMPARE(file_bytes(da1), change == QStringLiteral("taken") ? bytes : other);
    QCOMPARE(file_bytes(copy), change == QStringLiteral("taken") ? other : bytes);
}

void TestIksWindow::end_at_an_open_question_data() {
    QTest::addColumn<QString>("question");
    QTest::newRow("the year of a file added") << "year";
    QTest::newRow("the save question of closing") << "save";
}

// The system ends the program (SIGTERM) while the window asks something, with accepted
// measurements not yet saved: the program ends within seconds, and the measurements are in the
// data file, whatever the closed question's answer would have dropped.
void TestIksWindow::end_at_an_open_question() {
    QFETCH(QString, question);
    Session s;
    const QString da1 = s.kept_and_imported_again();
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QVERIFY(!s.iks()->saved());
    const QString added = s.folder.file(QStringLiteral("more.iks"));
    write_file(added, controller_file());
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    bool asked = false;
    const auto end = [&asked](QWidget *) {
        asked = true;
        ::kill(::getpid(), SIGTERM);
    };
    prompts::set_test_mode(false);
    if (question == QStringLiteral("year")) {
        when_modal<QFileDialog>(
            [&added](QFileDialog *d) {
                // The whole path put in the name field, as a keeper types it: selectFile()
                // leaves the field as it is once the field has the focus, and on a loaded
                // machine the dialog may already have given it the focus.
                d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(added);
                QPushButton *open = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Open);
                // A dialog that never takes the file is cancelled: the year is then never
                // asked, which the test reports.
                if (QTest::qWaitFor([open] { return open->isEnabled(); }, 5000))
                    open->click();
                else
                    d->reject();
            },
            s.iks());
        when_modal<QInputDialog>(end, s.iks());
        s.trigger("mnu_ajouter");
    } else {
        when_modal<QMessageBox>(end, s.iks());
        s.iks()->close();
    }
    const bool done = QTest::qWaitFor([&ended] { return ended.count() == 1; }, 10000);
    prompts::set_test_mode(true);
    QVERIFY(asked);
    QVERIFY(done);
    // The four rows saved before and the four accepted since.
    QVERIFY2(file_bytes(da1).startsWith(" 8 \r\n"), file_bytes(da1).left(40).constData());
}

void TestIksWindow::long_header_data() {
    const QByteArray names = "Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\t";
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("eighth"); // the eighth channel's title, when taken
    QByteArray further = names + "K8";
    for (int k = 0; k < 200000; ++k)
        further += "\tX";
    QTest::newRow("two hundred thousand titles after the eighth") << further << true << QString();
    // The eighth name is the rest of the line, TABs included, as far as a title holds.
    QTest::newRow("one title after the eighth") << names + "K8\tK9" << false << QStringLiteral("K8\tK9");
    QByteArray most_titles = "K8";
    while (most_titles.size() + 2 <= iks_file::max_title)
        most_titles += "\tX";
    most_titles += QByteArray(iks_file::max_title - most_titles.size(), 'Y');
    QTest::newRow("titles after the eighth, as many characters as a title holds")
        << names + most_titles << false << QString::fromLatin1(most_titles);
    QTest::newRow("titles after the eighth, one character more")
        << names + most_titles + "Z" << true << QString();
    QTest::newRow("a long eighth title")
        << names + QByteArray(300000, 'N') << false << QString(int(iks_file::max_title), u'N');
    QTest::newRow("a title of the most characters")
        << names + QByteArray(iks_file::max_title, 'N') << false << QString(int(iks_file::max_title), u'N');
    QTest::newRow("blanks and a TAB after the eighth") << names + "K8\t  " << false << QStringLiteral("K8\t");
}

// A header line is read as the file's eight channels: one naming more than a title holds after
// the eighth channel is refused with a message, and a title keeps at most the characters a title
// holds.
void TestIksWindow::long_header() {
    QFETCH(QByteArray, header);
    QFETCH(bool, refused);
    QFETCH(QString, eighth);
    Session s;
    s.open();
    s.import(controller_file(header));
    const QString path = s.folder.file(QStringLiteral("log.iks"));
    QLabel *eighth_label = control<QLabel>(*s.iks(), QStringLiteral("lbl_iks8"));
    if (refused) {
        QCOMPARE(prompts::count(QStringLiteral("message")), 1);
        QCOMPARE(prompts::record().last().text,
                 s.w->texts().own({own_messages::iks_header_too_long, {path, QStringLiteral("8")}}));
        // No year was asked, and nothing of the file came in.
        QCOMPARE(prompts::count(QStringLiteral("input")), 0);
        prompts::record().clear();
        QCOMPARE(s.imported().size(), qsizetype(0));
        for (int c = 0; c < iks_rows::field_count; ++c)
            QVERIFY(s.imported().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().isEmpty());
        QVERIFY(eighth_label->text().isEmpty());
        return;
    }
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(s.imported().size(), qsizetype(4));
    QCOMPARE(s.imported().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Datum"));
    QCOMPARE(s.imported().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Zeit"));
    QCOMPARE(s.imported().headerData(iks_rows::first_value_field, Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("Temp"));
    QCOMPARE(
        s.imported().headerData(iks_rows::first_value_field + 7, Qt::Horizontal, Qt::DisplayRole).toString(),
        eighth);
    QCOMPARE(eighth_label->text(), eighth);
}

void TestIksWindow::graph_button_rule() {
    Session s;
    s.open();
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_graph")->isHidden());
    QCOMPARE(control<QPushButton>(*s.iks(), "cmd_graph")->text(), s.text(304));
    s.iks()->Timer1_Timer();
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_graph")->isEnabled());
    s.import(controller_file());
    s.iks()->Timer1_Timer();
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_graph")->isEnabled());
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    s.iks()->Timer1_Timer();
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_graph")->isEnabled());

    // The graphs open over the accepted set; this window and the main window wait for them.
    QTest::mouseClick(control<QPushButton>(*s.iks(), "cmd_graph"), Qt::LeftButton);
    QPointer<frm_graph2> g = s.w->graphs().window();
    QVERIFY(g && g->isVisible());
    // They chart the accepted measurements, their series named by the channels.
    QCOMPARE(g->windowTitle(), s.text(295));
    QCOMPARE(g->findChild<QComboBox *>(QStringLiteral("cbo_g1_a1"))->itemText(1), s.accepted().titles()[2]);
    QVERIFY(!s.iks()->isEnabled());
    QVERIFY(!s.w->isEnabled());
    // A close of this window by the window manager is refused while the graphs are open.
    s.iks()->close();
    QVERIFY(s.iks()->isVisible());
    // Closing the graphs gives the control back to this window; the main window stays locked.
    g->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!g);
    QVERIFY(!s.w->graphs().window());
    QVERIFY(s.iks()->isEnabled());
    QVERIFY(!s.w->isEnabled());
}

void TestIksWindow::export_as_analysis() {
    Session s(true);
    QComboBox *sel = control<QComboBox>(*s.w, "cbo_nom");
    sel->setCurrentIndex(sel->findText(pond));
    emit sel->activated(sel->currentIndex());
    s.open();
    s.choose(1, 1);  // Temp -> t°
    s.choose(2, 2);  // pH -> ph
    s.choose(3, 12); // Redox -> CO2 box
    const QString long_name = QStringLiteral("aquarium-controller-log.iks");
    s.import(controller_file("Datum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8",
                             {"20.12. 10:00:00\t25.1\t7,25\t350\t1\t1\t1\t1\t1",
                              "21.12. 11:30:00\t24.0\t7.0\txxxx\t1\t1\t1\t1\t1"}),
             QStringLiteral("2005"), "mnu_nouveau", long_name);
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    const int before = s.w->records().nb_fiches();
    // The first row has the date and time of the listed analysis: refused with text 286.
    s.iks()->ListView2_ItemClick(0);
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_exporter")->isEnabled());
    control<QPushButton>(*s.iks(), "cmd_exporter")->click();
    QCOMPARE(prompts::record().last().text, s.text(286));
    QCOMPARE(s.w->records().nb_fiches(), before);
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_exporter")->isEnabled());
    QVERIFY(!s.w->idle_countdown().running());
    // The second row becomes an analysis.
    QTest::mouseClick(control<QTreeView>(*s.iks(), "ListView2")->viewport(), Qt::LeftButton, {},
                      control<QTreeView>(*s.iks(), "ListView2")
                          ->visualRect(control<QTreeView>(*s.iks(), "ListView2")->model()->index(1, 0))
                          .center());
    QVERIFY(control<QPushButton>(*s.iks(), "cmd_exporter")->isEnabled());
    control<QPushButton>(*s.iks(), "cmd_exporter")->click();
    QCOMPARE(s.w->records().nb_fiches(), before + 1);
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_exporter")->isEnabled());
    QVERIFY(!s.w->idle_countdown().running());
    QVERIFY(!s.w->shown().ajout_en_cours());
    const qsizetype first = qsizetype(before) * 20 + 1;
    QCOMPARE(s.w->records().text(first), QStringLiteral("ANALYSE"));
    QCOMPARE(s.w->records().text(first + 1), QStringLiteral("24.0"));
    QCOMPARE(s.w->records().text(first + 2), QStringLiteral("7.0"));
    QCOMPARE(s.w->records().text(first + 3), QStringLiteral("-"));
    QCOMPARE(s.w->records().text(first + 13), QStringLiteral("-")); // "xxxx" on the CO2 box
    QCOMPARE(s.w->records().text(first + 14), QStringLiteral("11:30:00"));
    QCOMPARE(s.w->records().text(first + 15), QStringLiteral("21/12/2005"));
    QCOMPARE(s.w->records().text(first + 16), long_name.left(20));
    QCOMPARE(s.w->records().text(first + 17), QStringLiteral("IKS"));
    QCOMPARE(s.w->records().text(first + 19), pond);
    // The same row again: the analysis list now shows it.
    s.iks()->ListView2_ItemClick(1);
    control<QPushButton>(*s.iks(), "cmd_exporter")->click();
    QCOMPARE(prompts::record().last().text, s.text(286));
    QCOMPARE(s.w->records().nb_fiches(), before + 1);
    // The accepted set is untouched, and still saved as it was.
    QCOMPARE(s.accepted().size(), qsizetype(2));
}

void TestIksWindow::export_refusals() {
    Session s(true);
    s.open();
    s.import(
        controller_file("Datum Zeit\tA\tB\tC\tD\tE\tF\tG\tH", {"2006-01-01 10:00\t1\t1\t1\t1\t1\t1\t1\t1",
                                                               "01.01. 10:00\t1\t1\t1\t1\t1\t1\t1\t1"}));
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    const int before = s.w->records().nb_fiches();
    // The pond selector shows all ponds.
    QComboBox *sel = control<QComboBox>(*s.w, "cbo_nom");
    sel->setCurrentIndex(sel->findText(s.text(26)));
    emit sel->activated(sel->currentIndex());
    QVERIFY(s.w->pond_selector().tous_les_étangs());
    s.iks()->ListView2_ItemClick(0);
    control<QPushButton>(*s.iks(), "cmd_exporter")->click();
    QCOMPARE(prompts::record().last().text, s.w->texts().own(own_messages::iks_export_all_ponds));
    sel->setCurrentIndex(sel->findText(pond));
    emit sel->activated(sel->currentIndex());
    // A date without its year form cannot be read.
    const int row =
        s.cell(control<QTreeView>(*s.iks(), "ListView2"), 0, 0) == QStringLiteral("2006-01-01") ? 0 : 1;
    s.iks()->ListView2_ItemClick(row);
    control<QPushButton>(*s.iks(), "cmd_exporter")->click();
    QCOMPARE(prompts::record().last().text,
             s.w->texts().own({own_messages::iks_export_unreadable, {"2006-01-01", "10:00"}}));
    // A change of the list forgets the chosen row.
    s.import(controller_file("Datum Zeit\tA\tB\tC\tD\tE\tF\tG\tH", {"02.01. 10:00\t1\t1\t1\t1\t1\t1\t1\t1"}),
             "2006", "mnu_ajouter");
    control<QPushButton>(*s.iks(), "cmd_accepter")->click();
    QVERIFY(!control<QPushButton>(*s.iks(), "cmd_exporter")->isEnabled());
    s.iks()->cmd_exporter_Click();
    QCOMPARE(prompts::record().last().text, s.w->texts().own(own_messages::iks_export_no_row));
    QCOMPARE(s.w->records().nb_fiches(), before);
}

void TestIksWindow::memory_short_changes_nothing_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<bool>("accepted_form");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("room");
    QTest::addColumn<qsizetype>("imported_after");
    QTest::addColumn<qsizetype>("accepted_after");
    constexpr qint64 mb = 1024 * 1024;
    // The file's bytes find no room: it is refused before either list changes.
    QTest::newRow("export larger than the room")
        << QByteArray("mnu_nouveau") << false << 48 * mb << 16 * mb << qsizetype(4) << qsizetype(4);
    // The file is read, its rows find no room: they alone take more than the room (a row about
    // two and a half times its line), however few threads the reading has, one included. Nothing
    // of it is imported. A new import has set the accepted measurements aside before, as it
    // always does; their file stays as it was.
    QTest::newRow("rows larger than the room")
        << QByteArray("mnu_nouveau") << false << 40 * mb << 100 * mb << qsizetype(0) << qsizetype(0);
    QTest::newRow("data file larger than the room")
        << QByteArray("mnu_charger") << true << 48 * mb << 16 * mb << qsizetype(4) << qsizetype(4);
}

void TestIksWindow::memory_short_changes_nothing() {
    SKIP_UNDER_ADDRESS_SANITIZER();
    QFETCH(QByteArray, entry);
    QFETCH(bool, accepted_form);
    QFETCH(qint64, size);
    QFETCH(qint64, room);
    QFETCH(qsizetype, imported_after);
    QFETCH(qsizetype, accepted_after);
    Session s;
    const QString da1 = s.kept_and_imported_again();
    QCOMPARE(s.imported().size(), qsizetype(4));
    const QByteArray ini_before = file_bytes(s.ini()), da1_before = file_bytes(da1);
    QVERIFY(!da1_before.isEmpty());

    const QString big =
        s.folder.file(accepted_form ? QStringLiteral("large.da1") : QStringLiteral("large.iks"));
    const QByteArray measurement =
        accepted_form ? "2005/11/05\t10:00:00\t25.1\t7.1\t350\t600\t8\t0\t0\t0\tlog.iks\t\r\n"
                      : "05.11. 10:00:00\t25.1\t7.1\t350\t600\t8\t0\t0\t0\r\n";
    const qint64 lines = size / measurement.size();
    write_large_file(
        big,
        accepted_form
            ? " " + QByteArray::number(lines) + " \r\nD\tT\t1\t2\t3\t4\t5\t6\t7\t8\tS\t\r\n"
            : QByteArray("IKS Aquastar\r\nDatum Zeit\tTemp\tpH\tRedox\tLeitw\tO2\tK6\tK7\tK8\r\n---\r\n"),
        measurement, lines);
    const QString seen = with_memory_short(
        [&] {
            prompts::record().clear();
            ask(Answer::ok, big);
            // Only a file read asks for its year.
            if (imported_after == 0) ask(Answer::ok, QStringLiteral("2005"));
            s.trigger(entry.constData());
            const QString shown = prompts::record().isEmpty() ? QString() : prompts::record().last().text;
            QStringList out{
                QString::number(prompts::count(QStringLiteral("message"))),
                // The session speaks French, the shipped language the fixture names.
                QString::number(shown.contains(big) &&
                                shown.contains(QStringLiteral("est trop volumineux pour la mémoire dont le "
                                                              "programme dispose"))),
                QString::number(s.imported().size()), QString::number(s.accepted().size()),
                s.iks()->settings()[0]};
            // The window goes on: the next import is made as ever.
            s.import(controller_file(), QStringLiteral("2005"), "mnu_nouveau");
            out << QString::number(s.imported().size());
            return out.join(u'|');
        },
        room);
    QCOMPARE(seen, QStringList({QStringLiteral("1"), QStringLiteral("1"), QString::number(imported_after),
                                QString::number(accepted_after), da1, QStringLiteral("4")})
                       .join(u'|'));
    QCOMPARE(file_bytes(s.ini()), ini_before);
    QCOMPARE(file_bytes(da1), da1_before);
    QVERIFY(QFile::remove(big));
}

void TestIksWindow::screenshots() {
    Session s;
    s.open();
    s.choose(1, 1);
    s.type_limit(1, true, QStringLiteral("30"));
    s.import(controller_file());
    s.iks()->Timer1_Timer();
    const QString path = save_screenshot(s.iks(), QStringLiteral("iks_window"));
    QVERIFY(QFile::exists(path));
    for (QPushButton *b :
         {control<QPushButton>(*s.iks(), "cmd_accepter"), control<QPushButton>(*s.iks(), "cmd_effacer"),
          control<QPushButton>(*s.iks(), "cmd_raz"), control<QPushButton>(*s.iks(), "cmd_ajouter"),
          control<QPushButton>(*s.iks(), "cmd_sauver"), control<QPushButton>(*s.iks(), "cmd_exporter")})
        QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 8 <= b->width(),
                 qPrintable(b->objectName()));
}

QTEST_MAIN(TestIksWindow)
#include "tst_iks_window.moc"
