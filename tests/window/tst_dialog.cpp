// The shared question window asked as its callers ask it: a request of captions, text, buttons,
// time-out and sounds, answered by the user's buttons, the close box, Escape or the time running
// out, each answer given back typed. The window is made over a bare window, which is all it
// stands on; the look at what the program's start loads and the questions the user's own
// actions ask take the program's own window.
#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "language/language_texts.h"
#include "platform/core/paths.h"
#include "platform/media.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_fixtures.h"
#include "records/record_list.h"
#include "support/fixture.h"
#include "support/program.h"
#include "support/words_shown.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {
// Whether Qt Multimedia is mapped into this process.
bool media_libraries_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6Multimedia.so");
}

media::SoundPlayer *player(Dialog *d) {
    return static_cast<media::SoundPlayer *>(control<QObject>(*d, QStringLiteral("wmp")));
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

const QString nord = QStringLiteral("Bassin Nord");

// A pond and one record of each other kind in it; the fish and the disease name "Kohaku".
QStringList garden() {
    using namespace fixtures;
    return record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}}) +
           record(record_layout::fish, {{1, "Kohaku"}, {3, "Hana"}, {18, header()}, {19, nord}}) +
           record(record_layout::plant, {{1, "Iris"}, {18, header()}, {19, nord}}) +
           record(record_layout::equipment, {{1, "Pompe"}, {13, " 8 712"}, {18, header()}, {19, nord}}) +
           record(record_layout::analysis, {{1, "20"}, {18, header()}, {19, nord}}) +
           record(record_layout::logbook, {{2, "Nettoyage"}, {18, header()}, {19, nord}}) +
           record(record_layout::disease, {{2, "Kohaku"}, {18, header()}, {19, nord}});
}

// What the user saw of the question the shared window asked.
struct Asked {
    QString title;
    // The widgets inside the window that showed the question's words.
    QStringList shown_in;
    // What kept them from being read whole; empty when nothing did.
    QString hidden;
    // Whether the window's text box was shown, and the question stood above it.
    bool text_box = false, above_text_box = false;
    QString text;
};

// Looks at the next question the shared window asks, writes its picture as `picture` (when
// given), types `typed` into its text box (when given) and answers it with `button`.
void look_and_answer(Asked &asked, const QString &words, const QString &button, const QString &typed = {},
                     const QString &picture = {}) {
    when_modal<Dialog>([&asked, words, button, typed, picture](Dialog *d) {
        asked.title = d->windowTitle();
        auto *text = control<QPlainTextEdit>(*d, QStringLiteral("txt_texte"));
        asked.text_box = text->isVisible();
        asked.text = text->toPlainText();
        const int text_top = text->mapTo(d, QPoint(0, 0)).y();
        for (QWidget *w : widgets_showing(*d, words)) {
            asked.shown_in << w->objectName();
            if (const QString h = hidden_part(*d, *w); !h.isEmpty()) asked.hidden += h + QChar('\n');
            asked.above_text_box = w->mapTo(d, QPoint(0, w->height())).y() <= text_top;
        }
        if (!picture.isEmpty()) save_screenshot(d, picture);
        if (!typed.isNull()) {
            text->selectAll();
            QTest::keyClicks(text, typed);
        }
        QTest::mouseClick(control<QPushButton>(*d, button), Qt::LeftButton);
    });
}

// A click on the list row of the record at `first`, as the user clicks it.
void click_row(frm_merovandilstek &w, qsizetype first) {
    QTreeView *v = control<QTreeView>(w, QStringLiteral("ListView1"));
    const int row = w.list().row_of(first);
    QVERIFY2(row >= 0, qPrintable(QString::number(first)));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
}

// The user's way to the delete question: the kind's button, the record's row, Delete.
void delete_record(frm_merovandilstek &w, const QString &kind_button, qsizetype first) {
    QTest::mouseClick(control<QPushButton>(w, kind_button), Qt::LeftButton);
    click_row(w, first);
    auto *supprimer = control<QPushButton>(w, QStringLiteral("cmd_supprimer"));
    QVERIFY(supprimer->isEnabled());
    QTest::mouseClick(supprimer, Qt::LeftButton);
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
    void question_shown_in_the_window_data();
    void question_shown_in_the_window();
    void question_read_whole_in_every_language_data();
    void question_read_whole_in_every_language();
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

void TestDialog::question_shown_in_the_window_data() {
    // A kind's button then Delete, or a menu entry.
    QTest::addColumn<QString>("action");
    // The record deleted (its first line).
    QTest::addColumn<qsizetype>("first");
    QTest::addColumn<int>("question");
    QTest::addColumn<QString>("button");
    QTest::newRow("delete a pond, confirmed") << "cmd_étang" << qsizetype(1) << 147 << "OKButton";
    QTest::newRow("delete a fish, declined") << "cmd_poisson" << qsizetype(21) << 49 << "CancelButton";
    QTest::newRow("delete a plant, confirmed") << "cmd_plante" << qsizetype(41) << 97 << "OKButton";
    QTest::newRow("delete an equipment item, confirmed")
        << "cmd_matériel" << qsizetype(61) << 98 << "OKButton";
    QTest::newRow("delete an analysis, declined") << "cmd_analyse" << qsizetype(81) << 99 << "CancelButton";
    QTest::newRow("delete a logbook entry, confirmed")
        << "cmd_logbook" << qsizetype(101) << 146 << "OKButton";
    QTest::newRow("delete a disease, confirmed") << "cmd_maladie" << qsizetype(121) << 216 << "OKButton";
    QTest::newRow("search") << "mnu_rechercher" << qsizetype(0) << 259 << "OKButton";
    QTest::newRow("save question, saved") << "mnu_nouveau" << qsizetype(0) << 157 << "OKButton";
    QTest::newRow("save question, not saved") << "mnu_nouveau" << qsizetype(0) << 157 << "CancelButton";
}

// Whatever the title bar shows (a tiling desktop, a virtual display may show none), the question
// stands inside the window, once, whole and above the text box, and its answer acts as before.
void TestDialog::question_shown_in_the_window() {
    QFETCH(QString, action);
    QFETCH(qsizetype, first);
    QFETCH(int, question);
    QFETCH(QString, button);
    StartedProgram p(garden());
    frm_merovandilstek &w = p.window();
    const QString words = w.texts().at(question);
    const bool saving = action == QStringLiteral("mnu_nouveau");
    if (saving) {
        // Unsaved records: a fish deleted.
        Asked deletion;
        look_and_answer(deletion, w.texts().at(49), QStringLiteral("OKButton"));
        delete_record(w, QStringLiteral("cmd_poisson"), 21);
        QCOMPARE(w.records().nb_fiches(), 6);
    }
    Asked asked;
    const bool searching = action == QStringLiteral("mnu_rechercher");
    look_and_answer(asked, words, button, searching ? QStringLiteral("Kohaku") : QString());
    if (searching || saving)
        w.menu(action)->trigger();
    else
        delete_record(w, action, first);

    QCOMPARE(asked.title, words);
    QCOMPARE(asked.shown_in.size(), 1);
    QVERIFY2(asked.hidden.isEmpty(), qPrintable(asked.hidden));
    if (asked.text_box) QVERIFY(asked.above_text_box);

    if (searching) {
        // The search text box offered the first search's word under the question.
        QVERIFY(asked.text_box);
        QCOMPARE(asked.text, w.texts().at(258));
        QAbstractItemModel *m = control<QTreeView>(w, QStringLiteral("ListView1"))->model();
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Recherche sur: Kohaku"));
        QStringList kinds;
        for (int r = 0; r < m->rowCount(); ++r)
            kinds << m->index(r, 0).data().toString();
        QVERIFY2(kinds.contains(w.texts().at(159)), qPrintable(kinds.join(QChar('|'))));
    } else if (saving) {
        // The window still names the file it would write, without the question a second time.
        QVERIFY(asked.text_box);
        QCOMPARE(asked.text, QDir::toNativeSeparators(p.data_path()));
        const int on_disk = data_file::read(p.data_path(), 20).nb_fiches;
        QCOMPARE(on_disk, button == QStringLiteral("OKButton") ? 6 : 7);
        QCOMPARE(w.records().data_sauvegardé(), button == QStringLiteral("OKButton"));
    } else {
        QVERIFY(!asked.text_box);
        QCOMPARE(w.records().nb_fiches(), button == QStringLiteral("OKButton") ? 6 : 7);
        QVERIFY(!w.shown().suppression_en_cours());
    }
}

void TestDialog::question_read_whole_in_every_language_data() {
    language_rows("language");
}

// The longest questions of each language, with their pictures to look at: the search over its
// text box, the deletion of a pond, the save question over the file it names.
void TestDialog::question_read_whole_in_every_language() {
    QFETCH(QString, language);
    const QString lng = paths::find_resource(language + QStringLiteral(".lng"));
    QVERIFY(!lng.isEmpty());
    StartedProgram p(garden(), {{2, lng}});
    frm_merovandilstek &w = p.window();
    QCOMPARE(w.texts().chemin_lng(), lng);
    struct Question {
        int words;
        QString picture;
        QString button;
        std::function<void()> act;
    };
    const QList<Question> questions = {
        {259, QStringLiteral("dialog_search_"), QStringLiteral("CancelButton"),
         [&w] { w.menu(QStringLiteral("mnu_rechercher"))->trigger(); }},
        {147, QStringLiteral("dialog_delete_"), QStringLiteral("OKButton"),
         [&w] { delete_record(w, QStringLiteral("cmd_étang"), 1); }},
        {157, QStringLiteral("dialog_save_"), QStringLiteral("CancelButton"),
         [&w] { w.menu(QStringLiteral("mnu_nouveau"))->trigger(); }},
    };
    for (const Question &q : questions) {
        const QString words = w.texts().at(q.words);
        Asked asked;
        look_and_answer(asked, words, q.button, {}, q.picture + language);
        q.act();
        QCOMPARE(asked.title, words);
        QVERIFY2(asked.shown_in.size() == 1,
                 qPrintable(words + QStringLiteral(": ") + asked.shown_in.join(',')));
        QVERIFY2(asked.hidden.isEmpty(), qPrintable(asked.hidden));
        if (asked.text_box) QVERIFY2(asked.above_text_box, qPrintable(words));
    }
    QCOMPARE(w.records().nb_fiches(), 6);
}

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
