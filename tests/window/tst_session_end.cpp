// The program ended by the system or the desktop rather than by its user: SIGTERM (what a
// shut-down sends every program of the session), SIGHUP (the session or terminal gone) and the
// session manager's request to keep what the program holds. The keeper adds a pond, and the test
// looks at the files and at what was asked.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <csignal>
#include <memory>
#include <unistd.h>

#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/record_fixtures.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString new_pond = QStringLiteral("Bassin Neuf");

QStringList two_ponds() {
    return record(record_layout::pond, {{1, QStringLiteral("Bassin du jardin")},
                                        {10, QStringLiteral("Bretagne")},
                                        {18, header()},
                                        {19, QStringLiteral("Bassin du jardin")}}) +
           record(record_layout::pond, {{1, QStringLiteral("Mare aux grenouilles")},
                                        {10, QStringLiteral("Bretagne")},
                                        {18, header()},
                                        {19, QStringLiteral("Mare aux grenouilles")}});
}

// The ponds' names a data file holds, read as the program reads it.
QStringList pond_names(const QString &path, bool *as_announced = nullptr) {
    const data_file::Contents c = data_file::read(path, 20);
    if (as_announced) *as_announced = c.status == data_file::Status::ok && c.as_announced();
    QStringList names;
    for (int r = 0; r < c.nb_fiches; ++r)
        if (c.table.text(r * 20 + 1) == QStringLiteral("ETANG")) names << c.table.text(r * 20 + 2);
    return names;
}

struct Session {
    ProgramFolder folder;
    QString data_path;
    std::unique_ptr<frm_merovandilstek> w;

    void start(const QByteArray &data) {
        data_path = folder.file(QStringLiteral("jardin.qvr"));
        write_file(data_path, data);
        folder.write_settings({{4, data_path}});
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("the window did not start");
        prompts::record().clear();
    }
    // On the pond page: Add, the pond's name and region typed, Accept.
    void add_pond() {
        control<QPushButton>(*w, "cmd_étang")->click();
        control<QPushButton>(*w, "cmd_ajouter")->click();
        QComboBox *name = control<QComboBox>(*w, "cbo_nom");
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), new_pond);
        control<QComboBox>(*w, "cbo_tab2_2")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(*w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
        control<QPushButton>(*w, "cmd_accepter")->click();
        if (w->records().data_sauvegardé()) qFatal("the pond was not added");
    }
    QString backup_path() const { return data_file::backup_path(data_path); }
};

bool takes_default(int signal) {
    struct sigaction now {};
    ::sigaction(signal, nullptr, &now);
    return now.sa_handler == SIG_DFL;
}

} // namespace

class TestSessionEnd : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::set_test_mode(true); }
    void signal_saves_the_records_data();
    void signal_saves_the_records();
    void signal_writes_nothing_over_a_damaged_file_data();
    void signal_writes_nothing_over_a_damaged_file();
    void signal_while_the_save_question_is_open();
    void session_manager_request_data();
    void session_manager_request();
};

void TestSessionEnd::signal_saves_the_records_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// The signal's default would end the process on the spot: the added pond would be lost.
void TestSessionEnd::signal_saves_the_records() {
    QFETCH(int, signal);
    Session s;
    s.start(data_file_bytes(two_ponds()));
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QVERIFY(!takes_default(signal));
    QCOMPARE(::kill(::getpid(), signal), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.w->isVisible());
    // Nothing was asked or told: no one is there to answer.
    QCOMPARE(prompts::record().size(), 0);

    const QStringList ponds{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                            new_pond};
    bool as_announced = false;
    QCOMPARE(pond_names(s.data_path, &as_announced), ponds);
    QVERIFY(as_announced);
    // The backup copy beside it holds the same records.
    QCOMPARE(pond_names(s.backup_path()), ponds);
    // Once the program ends, a second request takes the signal's default.
    QVERIFY(takes_default(signal));
}

void TestSessionEnd::signal_writes_nothing_over_a_damaged_file_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

// A file loaded otherwise than it announces is written over only after a question, which no one
// is there to answer: it keeps its bytes, and nothing is asked.
void TestSessionEnd::signal_writes_nothing_over_a_damaged_file() {
    QFETCH(int, signal);
    Session s;
    const QByteArray damaged = data_file_bytes(two_ponds(), QStringLiteral("3"));
    s.start(damaged);
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(::kill(::getpid(), signal), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(read_file(s.data_path), damaged);
    QVERIFY(!QFileInfo::exists(s.backup_path()));
    QCOMPARE(QDir(s.folder.path()).entryList({QStringLiteral("*.qvr")}, QDir::Files),
             QStringList{QStringLiteral("jardin.qvr")});
}

// The user closed the window and the save question waits when the system ends the program: the
// question goes, and the records are saved as if no one had been there.
void TestSessionEnd::signal_while_the_save_question_is_open() {
    Session s;
    s.start(data_file_bytes(two_ponds()));
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    bool asked = false;
    when_modal<Dialog>([&asked](Dialog *) {
        asked = true;
        ::kill(::getpid(), SIGTERM);
    });
    s.w->close();
    QVERIFY(asked);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                   QStringLiteral("Mare aux grenouilles"), new_pond}));
}

void TestSessionEnd::session_manager_request_data() {
    QTest::addColumn<bool>("may_ask");
    QTest::addColumn<QString>("button");  // the save question's answer; empty: not asked
    QTest::addColumn<bool>("unwritable"); // a folder lies where the data file was
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("saved");
    QTest::newRow("questions allowed, saved") << true << "OKButton" << false << true << true;
    QTest::newRow("questions allowed, not saved") << true << "CancelButton" << false << true << false;
    QTest::newRow("questions allowed, save not written") << true << "OKButton" << true << false << false;
    QTest::newRow("no questions allowed") << false << "" << false << true << true;
    QTest::newRow("no questions allowed, save not written") << false << "" << true << true << false;
}

// The session manager's request: where the user may be asked, what closing the window does (the
// save question, its second button "do not save"), the session's end refused where closing would
// keep the window; where not, the records are saved without a word, or left unsaved where that
// needs a question.
void TestSessionEnd::session_manager_request() {
    QFETCH(bool, may_ask);
    QFETCH(QString, button);
    QFETCH(bool, unwritable);
    QFETCH(bool, ends);
    QFETCH(bool, saved);
    Session s;
    const QByteArray before = data_file_bytes(two_ponds());
    s.start(before);
    s.add_pond();
    if (unwritable) {
        QVERIFY(QFile::remove(s.data_path));
        QVERIFY(QDir().mkdir(s.data_path));
    }
    QString asked;
    when_modal<Dialog>([&asked, button](Dialog *d) {
        asked = button;
        QTest::mouseClick(
            control<QPushButton>(*d, button.isEmpty() ? QStringLiteral("CancelButton") : button),
            Qt::LeftButton);
    });
    QCOMPARE(s.w->session_ends(may_ask), ends);
    QCOMPARE(asked, button);
    QCOMPARE(s.w->unloaded(), ends);
    QCOMPARE(s.w->isVisible(), !ends);
    QCOMPARE(s.w->records().data_sauvegardé(), saved);
    if (saved)
        QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                       QStringLiteral("Mare aux grenouilles"), new_pond}));
    else if (!unwritable)
        QCOMPARE(read_file(s.data_path), before);
    if (!may_ask) {
        // Nothing was asked: not the question of closing, not a file to save into.
        QCOMPARE(prompts::record().size(), 0);
    }
    if (!ends) {
        // The program goes on as before, its records still unsaved and the window open.
        QVERIFY(!takes_default(SIGTERM));
    }
}

QTEST_MAIN(TestSessionEnd)

#include "tst_session_end.moc"
