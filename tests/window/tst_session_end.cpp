// The program ended by the system or the desktop rather than by its user: SIGTERM (what a
// shut-down sends every program of the session), SIGHUP (the session or terminal gone) and the
// session manager's request to keep what the program holds. The keeper adds a pond, and the test
// looks at the files and at what was asked.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>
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
    void add_pond(const QString &pond = new_pond) {
        control<QPushButton>(*w, "cmd_étang")->click();
        control<QPushButton>(*w, "cmd_ajouter")->click();
        QComboBox *name = control<QComboBox>(*w, "cbo_nom");
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), pond);
        control<QComboBox>(*w, "cbo_tab2_2")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(*w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
        control<QPushButton>(*w, "cmd_accepter")->click();
        if (w->records().data_sauvegardé()) qFatal("the pond was not added");
    }
    QString backup_path() const { return data_file::backup_path(data_path); }
};

// The session manager's "die", as Qt's link to the manager hands it to the program: the
// application's quit event, sent on the spot.
void die() {
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
}

// Calls `fn` with the first window of type T that shows modally over `below`, the window open
// until then.
template <typename T> void when_modal_over(QWidget *below, std::function<void(T *)> fn) {
    auto *timer = new QTimer(below);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, below, fn] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || w == below || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}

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
    void save_request_data();
    void save_request();
    void checkpoint_lets_the_program_go_on();
    void save_request_over_an_open_window_data();
    void save_request_over_an_open_window();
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

void TestSessionEnd::save_request_data() {
    QTest::addColumn<bool>("may_ask");
    QTest::addColumn<QString>("button");  // the save question's answer; empty: not asked
    QTest::addColumn<bool>("unwritable"); // a folder lies where the data file was
    QTest::addColumn<bool>("kept");       // false: the manager is told to cancel its shutdown
    QTest::addColumn<bool>("saved");
    QTest::newRow("questions allowed, saved") << true << "OKButton" << false << true << true;
    QTest::newRow("questions allowed, not saved") << true << "CancelButton" << false << true << false;
    QTest::newRow("questions allowed, save not written") << true << "OKButton" << true << false << false;
    QTest::newRow("no questions allowed") << false << "" << false << true << true;
    QTest::newRow("no questions allowed, save not written") << false << "" << true << false << false;
}

// The session manager's save request, before a shutdown or for a checkpoint alike: where the user
// may be asked, the save question of closing (its second button "do not save"); where not, the
// records saved without a word. The manager is told to cancel where the records were to be saved
// and were not. The program goes on until the manager's "die", which ends it, keeping to a "do not
// save".
void TestSessionEnd::save_request() {
    QFETCH(bool, may_ask);
    QFETCH(QString, button);
    QFETCH(bool, unwritable);
    QFETCH(bool, kept);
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
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QCOMPARE(s.w->session_save_request(may_ask), kept);
    QCOMPARE(asked, button);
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
    // The program goes on as before, its window open and its end still its own.
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!s.w->unloaded());
    QVERIFY(s.w->isVisible());
    QVERIFY(!takes_default(SIGTERM));

    die();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.w->isVisible());
    // "Do not save" holds at the end: the file keeps its bytes.
    if (!saved && !unwritable) QCOMPARE(read_file(s.data_path), before);
}

// A checkpoint is a save request with no "die" after it: the records are saved and the keeper
// goes on with his work, which the next request saves in turn.
void TestSessionEnd::checkpoint_lets_the_program_go_on() {
    Session s;
    s.start(data_file_bytes(two_ponds()));
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    QVERIFY(s.w->session_save_request(false));
    QVERIFY(s.w->records().data_sauvegardé());
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(s.w->isVisible());

    s.add_pond(QStringLiteral("Bassin du Soir"));
    QVERIFY(s.w->session_save_request(false));
    QCOMPARE(pond_names(s.data_path),
             (QStringList{QStringLiteral("Bassin du jardin"), QStringLiteral("Mare aux grenouilles"),
                          new_pond, QStringLiteral("Bassin du Soir")}));
    QTest::qWait(0);
    QCOMPARE(ended.count(), 0);
    QVERIFY(!s.w->unloaded());
}

void TestSessionEnd::save_request_over_an_open_window_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("request"); // "ask, save", "ask, do not save", "no questions", "none"
    for (const char *window : {"delete question", "Options", "file dialog"}) {
        for (const char *request : {"ask, save", "ask, do not save", "no questions", "none"})
            QTest::addRow("%s, %s", window, request) << window << request;
    }
}

// The session's save request and its "die" come while the keeper has a window open over the main
// window, each running a loop of its own: the delete question (the shared question window), the
// options, the file dialog of File > Open. The request's question comes in a window of its own over
// it and nothing is closed under it; the "die" closes it as its close box does and ends the program
// once its loop has returned. The records are saved, or left as they were where the keeper said so.
// A "die" with no request before it ends the program as SIGTERM does.
void TestSessionEnd::save_request_over_an_open_window() {
    QFETCH(QString, window);
    QFETCH(QString, request);
    Session s;
    const QByteArray before = data_file_bytes(two_ponds());
    s.start(before);
    s.add_pond();
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    const bool may_ask = request.startsWith(QStringLiteral("ask"));
    const QString answer =
        request == QStringLiteral("ask, save") ? QStringLiteral("OKButton") : QStringLiteral("CancelButton");
    struct Seen {
        bool open = false;       // the window was open when the request came
        bool kept = false;       // what the request told the manager
        bool still_open = false; // the window was still open after the request
        bool asked_over = false; // the question came in a window of its own, over it
        bool saved = false;      // the records were saved at the request
        bool running = false;    // the program still ran after the request
    } seen;
    const auto at_the_request = [&](QWidget *open) {
        seen.open = open->isVisible();
        if (may_ask) {
            when_modal_over<Dialog>(open, [&seen, answer](Dialog *question) {
                seen.asked_over = true;
                QTest::mouseClick(control<QPushButton>(*question, answer), Qt::LeftButton);
            });
        }
        if (request != QStringLiteral("none")) seen.kept = s.w->session_save_request(may_ask);
        seen.still_open = open->isVisible();
        seen.saved = s.w->records().data_sauvegardé();
        seen.running = !s.w->unloaded() && s.w->isVisible();
        die();
    };
    if (window == QStringLiteral("delete question")) {
        when_modal<Dialog>([&](Dialog *d) { at_the_request(d); });
        // The pond "Mare aux grenouilles" chosen in the list, then Delete.
        QTreeView *list = control<QTreeView>(*s.w, "ListView1");
        QModelIndex pond;
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->model()->index(r, 0).data().toString() == QStringLiteral("Mare aux grenouilles"))
                pond = list->model()->index(r, 0);
        }
        QVERIFY(pond.isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(pond).center());
        QPushButton *remove = control<QPushButton>(*s.w, "cmd_supprimer");
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
    } else if (window == QStringLiteral("Options")) {
        when_modal<QDialog>([&](QDialog *d) { at_the_request(d); });
        s.w->menu(QStringLiteral("mnu_option"))->trigger();
    } else {
        // File > Open asks first whether to save; "do not save", then the file dialog opens.
        prompts::set_test_mode(false);
        when_modal<Dialog>([&](Dialog *d) {
            when_modal_over<QFileDialog>(d, [&](QFileDialog *f) { at_the_request(f); });
            QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
        });
        s.w->menu(QStringLiteral("mnu_charger"))->trigger();
        prompts::set_test_mode(true);
    }
    QVERIFY(seen.open);
    QVERIFY(seen.still_open);
    QVERIFY(seen.running);
    QCOMPARE(seen.asked_over, may_ask);
    if (request != QStringLiteral("none")) {
        QVERIFY(seen.kept);
        QCOMPARE(seen.saved, request != QStringLiteral("ask, do not save"));
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QVERIFY(!s.w->isVisible());
    if (request == QStringLiteral("ask, do not save")) {
        QCOMPARE(read_file(s.data_path), before);
    } else {
        // Nothing was deleted: the question closed as its close box closes it.
        QCOMPARE(pond_names(s.data_path), (QStringList{QStringLiteral("Bassin du jardin"),
                                                       QStringLiteral("Mare aux grenouilles"), new_pond}));
    }
}

QTEST_MAIN(TestSessionEnd)

#include "tst_session_end.moc"
