// The shared question window asked as its callers ask it: a request of captions, text, buttons,
// time-out and sounds, answered by the user's buttons, the close box, Escape or the time running
// out, each answer given back typed. The window is made over a bare window, which is all it
// stands on; only the look at what the program's start loads takes the program's own window.
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "platform/media.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {
// Whether Qt Multimedia is mapped into this process.
bool media_libraries_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6Multimedia.so");
}

media::Player *player(Dialog *d) {
    return static_cast<media::Player *>(control<QObject>(*d, QStringLiteral("wmp")));
}

QPushButton *button(Dialog *d, const char *name) {
    return control<QPushButton>(*d, QString::fromUtf8(name));
}

// A question of the save kind: two buttons, a text to read.
Dialog::Request question() {
    Dialog::Request r;
    r.title = QStringLiteral("Enregistrer ?");
    r.ok_text = QStringLiteral("Enregistrer");
    r.cancel_text = QStringLiteral("Ne pas enregistrer");
    r.text = QStringLiteral("Le fichier a changé");
    return r;
}
} // namespace

class TestDialog : public QObject {
    Q_OBJECT
private slots:
    // First: every later test may have played a sound.
    void media_loaded_at_the_first_sound();
    void fresh_dialog_shows_nothing_asked();
    void request_shown_as_asked();
    void timed_question_answers_auto();
    void untimed_question_never_times_out();
    void ok_sound_data();
    void ok_sound();
    void cancel_and_close_box();
    void typed_text_comes_back();
    void runs_wait_their_turn();
};

void TestDialog::fresh_dialog_shows_nothing_asked() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    QCOMPARE(control<QPlainTextEdit>(*dialogs.get(), QStringLiteral("txt_texte"))->toPlainText(),
             QStringLiteral("Text1"));
    QVERIFY(!control<QTimer>(*dialogs.get(), QStringLiteral("Timer1"))->isActive());
    QVERIFY(!dialogs.get()->question_open());
}

// Every part of the window comes from the request, whatever the question before left on it.
void TestDialog::request_shown_as_asked() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    struct Seen {
        QString title, ok, cancel, text, kind;
        bool cancel_shown = false, text_shown = false, read_only = false, timed = false;
    };
    auto look = [&](Seen &seen) {
        when_modal<Dialog>([&seen](Dialog *shown) {
            seen.title = shown->windowTitle();
            seen.ok = button(shown, "OKButton")->text();
            seen.cancel_shown = button(shown, "CancelButton")->isVisibleTo(shown);
            seen.cancel = button(shown, "CancelButton")->text();
            auto *text = control<QPlainTextEdit>(*shown, QStringLiteral("txt_texte"));
            seen.text_shown = text->isVisibleTo(shown);
            seen.text = text->toPlainText();
            seen.read_only = text->isReadOnly();
            seen.kind = control<QLabel>(*shown, QStringLiteral("Label1"))->text();
            seen.timed = control<QTimer>(*shown, QStringLiteral("Timer1"))->isActive();
            QTest::mouseClick(button(shown, "OKButton"), Qt::LeftButton);
        });
    };
    Dialog::Request notice;
    notice.title = QStringLiteral("Nouveau");
    notice.ok_text = QStringLiteral("Juke Box");
    notice.text = QStringLiteral("Trois émissions");
    notice.kind = QStringLiteral("audio");
    notice.timeout_ms = 20000;
    Seen first;
    look(first);
    QCOMPARE(d->ask(notice).answer().answer, Dialog::Answer::ok);
    QCOMPARE(first.title, QStringLiteral("Nouveau"));
    QCOMPARE(first.ok, QStringLiteral("Juke Box"));
    QVERIFY(!first.cancel_shown);
    QVERIFY(first.text_shown && first.read_only);
    QCOMPARE(first.text, QStringLiteral("Trois émissions"));
    QCOMPARE(first.kind, QStringLiteral("audio"));
    QVERIFY(first.timed);
    // Answered, the notice's kind and time-out are gone.
    QCOMPARE(control<QLabel>(*d, QStringLiteral("Label1"))->text(), QString());
    QVERIFY(!control<QTimer>(*d, QStringLiteral("Timer1"))->isActive());

    Dialog::Request deletion;
    deletion.title = QStringLiteral("Supprimer");
    deletion.ok_text = QStringLiteral("Ok");
    deletion.cancel_text = QStringLiteral("Annuler");
    Seen second;
    look(second);
    QCOMPARE(d->ask(deletion).answer().answer, Dialog::Answer::ok);
    QCOMPARE(second.title, QStringLiteral("Supprimer"));
    QCOMPARE(second.ok, QStringLiteral("Ok"));
    QVERIFY(second.cancel_shown);
    QCOMPARE(second.cancel, QStringLiteral("Annuler"));
    QVERIFY(!second.text_shown);
    QCOMPARE(second.kind, QString());
    QVERIFY(!second.timed);
}

void TestDialog::timed_question_answers_auto() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    Dialog::Request r = question();
    r.kind = QStringLiteral("maj");
    r.timeout_ms = 20000;
    bool was_running = false;
    when_modal<Dialog>([&](Dialog *shown) {
        was_running = control<QTimer>(*shown, QStringLiteral("Timer1"))->isActive();
        shown->Timer1_Timer(); // the 20 s have passed
    });
    QCOMPARE(d->ask(r).answer().answer, Dialog::Answer::timed_out);
    QVERIFY(was_running);
    QVERIFY(player(d)->url().endsWith(QStringLiteral("Trop tard.mp3")));
    QVERIFY(!control<QTimer>(*d, QStringLiteral("Timer1"))->isActive());
    QVERIFY(!d->isVisible());
}

void TestDialog::untimed_question_never_times_out() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    bool still_open = false;
    when_modal<Dialog>([&](Dialog *shown) {
        shown->Timer1_Timer();
        still_open = shown->isVisible();
        QTest::mouseClick(button(shown, "CancelButton"), Qt::LeftButton);
    });
    QCOMPARE(d->ask(question()).answer().answer, Dialog::Answer::cancel);
    QVERIFY(still_open);
}

void TestDialog::ok_sound_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("sound");
    QTest::newRow("deletion") << "Pistolet 4.mp3"
                              << "Pistolet 4.mp3";
    QTest::newRow("any other time") << QString() << "Très bien.mp3";
}

void TestDialog::ok_sound() {
    QFETCH(QString, asked);
    QFETCH(QString, sound);
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    QVERIFY(!player(d)->created()); // no player until the first sound
    Dialog::Request r = question();
    if (!asked.isEmpty()) r.ok_sound = asked;
    when_modal<Dialog>([](Dialog *shown) { QTest::mouseClick(button(shown, "OKButton"), Qt::LeftButton); });
    QCOMPARE(d->ask(r).answer().answer, Dialog::Answer::ok);
    QVERIFY2(player(d)->url().endsWith(sound), qPrintable(player(d)->url()));
    QVERIFY(player(d)->created());
}

// The media libraries come with the first sound, not with the program.
void TestDialog::media_loaded_at_the_first_sound() {
    ProgramFolder folder;
    frm_merovandilstek w;
    QVERIFY(!media_libraries_loaded());
    Dialog *d = w.dialog();
    when_modal<Dialog>([](Dialog *shown) { QTest::mouseClick(button(shown, "OKButton"), Qt::LeftButton); });
    d->ask(question()).answer();
    QVERIFY(player(d)->created());
    QVERIFY(media_libraries_loaded());
}

void TestDialog::cancel_and_close_box() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    when_modal<Dialog>([](Dialog *shown) { shown->close(); });
    QCOMPARE(d->ask(question()).answer().answer, Dialog::Answer::cancel);
    when_modal<Dialog>([](Dialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    QCOMPARE(d->ask(question()).answer().answer, Dialog::Answer::cancel);
}

// A question that takes an input gives back what the user typed.
void TestDialog::typed_text_comes_back() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    // After a question whose text is only read.
    when_modal<Dialog>([](Dialog *shown) { QTest::mouseClick(button(shown, "OKButton"), Qt::LeftButton); });
    d->ask(question()).answer();
    Dialog::Request r = question();
    r.text = QStringLiteral("cascade");
    r.editable = true;
    when_modal<Dialog>([](Dialog *shown) {
        auto *text = control<QPlainTextEdit>(*shown, QStringLiteral("txt_texte"));
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("Ichthyo"));
        QTest::mouseClick(button(shown, "OKButton"), Qt::LeftButton);
    });
    const Dialog::Reply reply = d->ask(r).answer();
    QCOMPARE(reply.answer, Dialog::Answer::ok);
    QCOMPARE(reply.text, QStringLiteral("Ichthyo"));
}

namespace {
struct Run {
    struct promise_type {
        Run get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
};
Run ask_in_a_run(Dialog *d, Dialog::Request r, Dialog::Reply *out, bool *done) {
    Dialog::Question q = d->ask(std::move(r));
    *out = co_await q;
    *done = true;
}
} // namespace

// A run's question waits while another is shown, is shown after it, and each asker gets its own
// answer; a question asked in ordinary code while a run's is shown comes after it too.
void TestDialog::runs_wait_their_turn() {
    ProgramFolder folder;
    QWidget window;
    DialogHost dialogs(window);
    Dialog *d = dialogs.get();
    Dialog::Request first = question(), second = question(), third = question();
    first.title = QStringLiteral("first");
    second.title = QStringLiteral("second");
    third.title = QStringLiteral("third");
    // The user answers each question shown: the first with the second button.
    QStringList shown;
    QTimer user;
    user.setInterval(10);
    connect(&user, &QTimer::timeout, d, [d, &shown] {
        if (!d->isVisible() || (!shown.isEmpty() && shown.last() == d->windowTitle())) return;
        shown << d->windowTitle();
        button(d, shown.size() == 1 ? "CancelButton" : "OKButton")->click();
    });
    user.start();
    Dialog::Reply a, b, c;
    bool a_done = false, b_done = false, c_done = false;
    ask_in_a_run(d, first, &a, &a_done);
    ask_in_a_run(d, second, &b, &b_done);
    QVERIFY(d->question_open());
    QTimer::singleShot(0, d, [d, &third, &c, &c_done] {
        c = d->ask(third).answer();
        c_done = true;
    });
    QTRY_VERIFY_WITH_TIMEOUT(a_done && b_done && c_done, 20000);
    QCOMPARE(shown,
             (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
    QCOMPARE(a.answer, Dialog::Answer::cancel);
    QCOMPARE(b.answer, Dialog::Answer::ok);
    QCOMPARE(c.answer, Dialog::Answer::ok);
    QVERIFY(!d->question_open());
}

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
