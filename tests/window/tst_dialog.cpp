#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "platform/media.h"
#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "window/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {
// Whether Qt Multimedia is mapped into this process.
bool media_libraries_loaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains("libQt6Multimedia.so");
}
} // namespace

class TestDialog : public QObject {
    Q_OBJECT
private slots:
    // First: every later test may have played a sound.
    void media_loaded_at_the_first_sound();
    void fresh_dialog_has_empty_word();
    void timed_question_answers_auto();
    void untimed_question_never_times_out();
    void ok_sound_data();
    void ok_sound();
    void cancel_and_close_box();
};

void TestDialog::fresh_dialog_has_empty_word() {
    ProgramFolder folder;
    frm_merovandilstek w;
    QCOMPARE(w.dialog()->résultat_dialog, QString());
    QCOMPARE(w.dialog()->txt_texte->toPlainText(), QStringLiteral("Text1"));
    QVERIFY(!w.dialog()->Timer1->isActive());
}

void TestDialog::timed_question_answers_auto() {
    ProgramFolder folder;
    frm_merovandilstek w;
    Dialog *d = w.dialog();
    d->Label1->setText(QStringLiteral("maj"));
    d->Timer1->set_interval(20000);
    d->Timer1->set_enabled(true);
    bool was_running = false;
    when_modal<Dialog>([&](Dialog *shown) {
        was_running = shown->Timer1->isActive();
        shown->Timer1_Timer(); // the 20 s have passed
    });
    d->montrer();
    QVERIFY(was_running);
    QCOMPARE(d->résultat_dialog, QStringLiteral("auto"));
    QVERIFY(d->wmp->url().endsWith(QStringLiteral("Trop tard.mp3")));
    QVERIFY(!d->Timer1->isActive());
    QVERIFY(!d->isVisible());
}

void TestDialog::untimed_question_never_times_out() {
    ProgramFolder folder;
    frm_merovandilstek w;
    Dialog *d = w.dialog();
    d->Label1->setText(QString());
    d->Timer1->set_interval(20000);
    d->Timer1->set_enabled(true);
    bool still_open = false;
    when_modal<Dialog>([&](Dialog *shown) {
        shown->Timer1_Timer();
        still_open = shown->isVisible();
        QTest::mouseClick(shown->CancelButton, Qt::LeftButton);
    });
    d->montrer();
    QVERIFY(still_open);
    QCOMPARE(d->résultat_dialog, QStringLiteral("Cancel"));
}

void TestDialog::ok_sound_data() {
    QTest::addColumn<bool>("deleting");
    QTest::addColumn<QString>("sound");
    QTest::newRow("deletion") << true << "Pistolet 4.mp3";
    QTest::newRow("any other time") << false << "Très bien.mp3";
}

void TestDialog::ok_sound() {
    QFETCH(bool, deleting);
    QFETCH(QString, sound);
    ProgramFolder folder;
    frm_merovandilstek w;
    if (deleting) w.shown().set_edit(ShownRecord::Edit::deleting);
    Dialog *d = w.dialog();
    QVERIFY(!d->wmp->created()); // no player until the first sound
    when_modal<Dialog>([](Dialog *shown) { QTest::mouseClick(shown->OKButton, Qt::LeftButton); });
    d->montrer();
    QCOMPARE(d->résultat_dialog, QStringLiteral("OK"));
    QVERIFY2(d->wmp->url().endsWith(sound), qPrintable(d->wmp->url()));
    QVERIFY(d->wmp->created());
}

// The media libraries come with the first sound, not with the program.
void TestDialog::media_loaded_at_the_first_sound() {
    ProgramFolder folder;
    frm_merovandilstek w;
    QVERIFY(!media_libraries_loaded());
    Dialog *d = w.dialog();
    when_modal<Dialog>([](Dialog *shown) { QTest::mouseClick(shown->OKButton, Qt::LeftButton); });
    d->montrer();
    QVERIFY(d->wmp->created());
    QVERIFY(media_libraries_loaded());
}

void TestDialog::cancel_and_close_box() {
    ProgramFolder folder;
    frm_merovandilstek w;
    Dialog *d = w.dialog();
    when_modal<Dialog>([](Dialog *shown) { shown->close(); });
    d->montrer();
    QCOMPARE(d->résultat_dialog, QStringLiteral("Cancel"));
    // Captions persist from one showing to the next.
    d->OKButton->setText(QStringLiteral("Download"));
    when_modal<Dialog>([](Dialog *shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    d->montrer();
    QCOMPARE(d->résultat_dialog, QStringLiteral("Cancel"));
    QCOMPARE(d->OKButton->text(), QStringLiteral("Download"));
}

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
