// Saves that cannot be completed: a full disk while the settings file, the data file or its
// backup copy is written, and an "_old.qvr" copy that cannot be made. Whatever fails keeps its
// old bytes, is reported once naming the file, and what it held stays unsaved.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/full_disk.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "widgets/status_panels.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// Counts the recorded prompts of kind "message" whose text contains the given part; each match
// adds the bool as 0 or 1, so the result is how many messages named it since the record was last
// cleared.
int messages_containing(const QString &part) {
    int n = 0;
    for (const prompts::Shown &m : prompts::record())
        n += m.kind == QStringLiteral("message") && m.text.contains(part);
    return n;
}

// Ten records of every kind, as an earlier version wrote them.
QStringList ten_records() {
    // The records from earlier_records() are followed by eight more: even k gives a logbook
    // record, odd k a plant record, so four of each are appended, dated 01/03/2015 to 08/03/2015,
    // each with a two-line remark after the header.
    QStringList lines = earlier_records();
    for (int k = 0; k < 8; ++k)
        lines += record(k % 2 ? record_layout::plant : record_layout::logbook,
                        {{1, QStringLiteral("Fiche %1").arg(k)},
                         {4, QStringLiteral("0%1/03/2015").arg(k + 1)},
                         {18, header() + QStringLiteral("Eau claire#\nfiltre nettoyé")},
                         {19, QStringLiteral("Bassin du jardin")}});
    return lines;
}

// The data file as a backup copy holds it: the count in print form.
QByteArray as_backup(const QStringList &lines) {
    // The count is the line count over twenty, with one blank on each side: a list of 200 lines
    // gives " 10 ".
    return data_file_bytes(lines, QStringLiteral(" %1 ").arg(lines.size() / 20));
}

// The main window started on a data file; the menu's save entry is what the user uses.
struct Window {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    // Writes settings whose entry 4 is the data path, then loads the window; any test built on
    // this begins with the file open and both the settings and the data marked saved, or the run
    // stops.
    void start(const QString &data_path) {
        folder.write_settings({{4, data_path}});
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load() || w->records().chemin_qvr() != data_path || !w->records().data_sauvegardé() ||
            !w->settings().saved())
            qFatal("the fixture did not start");
    }
    // Saves as the user does and tells what the user sees afterwards.
    QString save(const QString &named) {
        // Cleared here so that the counts below cover this save alone.
        prompts::record().clear();
        QAction *entry = w->menu(QStringLiteral("mnu_enregistrer"));
        // A disabled entry yields a line of another shape, so the comparison with seen() fails and
        // shows why.
        if (!entry->isEnabled()) return QStringLiteral("the save entry is disabled");
        entry->trigger();
        // The wording must match seen() word for word, since tests compare the two strings whole.
        return QStringLiteral("messages naming the file: %1; beeps: %2; settings saved: %3; data saved: %4; "
                              "panel: %5; quit-and-save button: %6")
            .arg(messages_containing(named))
            .arg(prompts::count(QStringLiteral("beep")))
            .arg(w->settings().saved() ? "yes" : "no", w->records().data_sauvegardé() ? "yes" : "no",
                 w->StatusBar1()->text(4),
                 control<QPushButton>(*w, "cmd_sortir_sauver")->isEnabled() ? "enabled" : "disabled");
    }
    // The expected line: panel text 139 and a disabled quit-and-save button only when settings and
    // data are both saved, otherwise text 140 and an enabled button; for example seen(1, 0, false,
    // true) expects text 140 and "enabled".
    QString seen(int messages, int beeps, bool ini, bool data) const {
        return QStringLiteral("messages naming the file: %1; beeps: %2; settings saved: %3; data saved: %4; "
                              "panel: %5; quit-and-save button: %6")
            .arg(messages)
            .arg(beeps)
            .arg(ini ? "yes" : "no", data ? "yes" : "no", w->texts().at(ini && data ? 139 : 140),
                 ini && data ? "disabled" : "enabled");
    }
};

QStringList files_in(const QString &folder) {
    // Hidden files are listed too, sorted by name, so a temporary file left behind by a failed
    // write would show up in the comparisons.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestFailedSaves : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function, so no test sees prompts from the one before.
    void init() { prompts::record().clear(); }
    void settings_on_a_full_disk();
    void data_file_on_a_full_disk();
    void backup_on_a_full_disk();
    void unstorable_character_late_in_a_large_file();
    void failed_old_copy_reported_once();
    void open_on_a_full_disk();
    void quit_on_a_full_disk_data();
    void quit_on_a_full_disk();
};

void TestFailedSaves::settings_on_a_full_disk() {
    Window s;
    FullDisk disk;
    // The data file lies elsewhere makes the save entry usable; only the settings are unsaved.
    const QString data = s.folder.file(QStringLiteral("jardin.qvr"));
    write_file(data, data_file_bytes(ten_records()));
    s.start(data);
    // The settings file is put on the full disk, while the data file stays in the program folder.
    const QString ini = disk.file(QStringLiteral("merovandilstek.ini"));
    const QByteArray old = file_bytes(ProgramFolder::complete_settings());
    write_file(ini, old);
    // The window now writes its settings to the file on the full disk.
    s.w->settings_file().set_path(ini);
    s.w->settings().set_keeping_saved_state(SettingsLine::first_pond_region, QStringLiteral("Normandie"));
    // The region is set without touching the saved state, then the state is cleared explicitly, so
    // the settings count as unsaved.
    s.w->settings().set_saved(false);
    s.w->data_file_commands().test_sauvegardé();

    // Expected: one message naming the settings file, no beep, settings unsaved, data still saved;
    // the file keeps its old bytes and no other file is left beside it.
    QCOMPARE(disk.run([&] { return s.save(ini); }), s.seen(1, 0, false, true));
    QCOMPARE(read_file(ini), old);
    QCOMPARE(files_in(disk.file(QString())), QStringList{QStringLiteral("merovandilstek.ini")});
}

void TestFailedSaves::data_file_on_a_full_disk() {
    Window s;
    FullDisk disk;
    const QString path = disk.file(QStringLiteral("jardin.qvr")),
                  backup = disk.file(QStringLiteral("jardin.bak"));
    const QStringList lines = ten_records();
    const QByteArray old = data_file_bytes(lines), old_backup = as_backup(lines);
    write_file(path, old);
    write_file(backup, old_backup);
    s.start(path);
    // One line of the records changes and the data is marked unsaved; the settings stay saved.
    s.w->records().set_line(2, QStringLiteral("Bassin du verger"));
    s.w->records().set_data_sauvegardé(false);
    s.w->data_file_commands().test_sauvegardé();

    // Expected: one message naming the data file and one beep, settings saved, data unsaved; both
    // the data file and its backup keep their old bytes.
    QCOMPARE(disk.run([&] { return s.save(path); }), s.seen(1, 1, true, false));
    QCOMPARE(read_file(path), old);
    QCOMPARE(read_file(backup), old_backup);
    QCOMPARE(files_in(disk.file(QString())),
             (QStringList{QStringLiteral("jardin.bak"), QStringLiteral("jardin.qvr")}));
}

void TestFailedSaves::backup_on_a_full_disk() {
    Window s;
    FullDisk disk;
    const QString path = disk.file(QStringLiteral("jardin.qvr")),
                  backup = disk.file(QStringLiteral("jardin.bak"));
    QStringList lines = ten_records();
    const QByteArray old = data_file_bytes(lines), old_backup = as_backup(lines);
    write_file(path, old);
    write_file(backup, old_backup);
    s.start(path);
    // A long remark makes the new files larger than the old data file by more than a page, so
    // the room the data file needs is not there again for its backup copy.
    const QString remark = header() + QString(3000, QChar('r'));
    s.w->records().set_line(18, remark);
    s.w->records().set_data_sauvegardé(false);
    s.w->data_file_commands().test_sauvegardé();
    lines[17] = remark;
    // The fish page shown at start gives the fish without a size class "0-0 cm".
    lines[20 + 15] = QStringLiteral("0-0 cm");
    const QByteArray saved = data_file_bytes(lines);
    // The old file fits within one 4096-byte page and the new one needs a second page, so the room
    // measured below suffices for the data file but not again for a backup of the same size.
    QVERIFY(old.size() <= 4096 && saved.size() > 4096 && saved.size() <= 8192);

    // The room given is the size of the new data file: the data file is written in full and saved,
    // the backup fails with one message naming it and no beep, and keeps its old bytes.
    QCOMPARE(disk.run([&] { return s.save(backup); }, saved.size()), s.seen(1, 0, true, true));
    QCOMPARE(read_file(path), saved);
    QCOMPARE(read_file(backup), old_backup);
    QCOMPARE(files_in(disk.file(QString())),
             (QStringList{QStringLiteral("jardin.bak"), QStringLiteral("jardin.qvr")}));
}

void TestFailedSaves::unstorable_character_late_in_a_large_file() {
    Window s;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("grand.qvr")),
                  backup = dir.filePath(QStringLiteral("grand.bak"));
    QStringList lines;
    // Two hundred copies of the ten-record list make a file far larger than one block.
    for (int k = 0; k < 200; ++k)
        lines += ten_records();
    const QByteArray old = data_file_bytes(lines), old_backup = as_backup(lines);
    // Far past the first block the save hands to the system.
    QVERIFY(old.size() > 4 * 64 * 1024);
    write_file(path, old);
    write_file(backup, old_backup);
    s.start(path);
    // 1999 records of twenty lines precede record 2000, so 1999 * 20 = 39980 lines lie before it;
    // qsizetype keeps the product wide. The expected message below names field "3" of record
    // "2000".
    s.w->records().set_line(qsizetype(1999) * 20 + 1 + 3, QStringLiteral("Karpfen \u4E2D"));
    s.w->records().set_data_sauvegardé(false);
    s.w->data_file_commands().test_sauvegardé();

    // No full disk here: the character alone makes the save fail, with one message and one beep,
    // and the data stays unsaved.
    QCOMPARE(s.save(path), s.seen(1, 1, true, false));
    const own_messages::Message unstorable{own_messages::record_character_not_storable,
                                           {path, QStringLiteral("3"), QStringLiteral("2000")}};
    // The message must carry the text built for this character, file, field and record, and appear
    // once.
    QCOMPARE(messages_containing(s.w->texts().own(unstorable)), 1);
    QCOMPARE(read_file(path), old);
    QCOMPARE(read_file(backup), old_backup);
    // The failed save leaves the old file and its backup untouched and adds no file.
    QCOMPARE(files_in(dir.path()), (QStringList{QStringLiteral("grand.bak"), QStringLiteral("grand.qvr")}));
}

void TestFailedSaves::failed_old_copy_reported_once() {
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("vieux.qvr"));
    QStringList lines =
        record(record_layout::fish, {{1, "Koi"}, {7, QStringLiteral("C:\\Photos\\vieux.jpg")}});
    const QByteArray original = data_file_bytes(lines);
    write_file(path, original);
    // A folder where the copy should go: it cannot be replaced by a file.
    const QString copy = folder.file(QStringLiteral("vieux_old.qvr"));
    // The copy's path is taken by a directory.
    QVERIFY(QDir().mkdir(copy));
    folder.write_settings({{4, path}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // Loading still succeeds, and the failed copy is reported in exactly one message naming the
    // copy's path.
    QCOMPARE(messages_containing(copy), 1);
    // Nothing was upgraded without its copy.
    QCOMPARE(w.records().table_fiches().text(8), QStringLiteral("C:\\Photos\\vieux.jpg"));
    QCOMPARE(read_file(path), original);
}

void TestFailedSaves::open_on_a_full_disk() {
    Window s;
    FullDisk disk;
    const QString data = s.folder.file(QStringLiteral("jardin.qvr")),
                  other = s.folder.file(QStringLiteral("verger.qvr"));
    write_file(data, data_file_bytes(ten_records()));
    // Its first pond lies in another region: Open stores that region, then the new path.
    QStringList lines = ten_records();
    lines[10] = QStringLiteral("Alsace");
    write_file(other, data_file_bytes(lines));
    s.start(data);
    const QString ini = disk.file(QStringLiteral("merovandilstek.ini"));
    const QByteArray old = file_bytes(ProgramFolder::complete_settings());
    write_file(ini, old);
    s.w->settings_file().set_path(ini);

    const QString seen = disk.run([&] {
        prompts::record().clear();
        // The queued answer is the file picked when Open asks which file to load.
        prompts::Queued chosen;
        chosen.text = other;
        prompts::queue(chosen);
        s.w->menu(QStringLiteral("mnu_charger"))->trigger();
        return QStringLiteral("messages naming the file: %1; messages: %2; open: %3; settings saved: %4")
            .arg(messages_containing(ini))
            .arg(prompts::count(QStringLiteral("message")))
            .arg(s.w->records().chemin_qvr(), s.w->settings().saved() ? "yes" : "no");
    });
    // Open still switches to the other file; the single message names the settings file, which
    // stays unsaved and keeps its old bytes.
    QCOMPARE(
        seen,
        QStringLiteral("messages naming the file: 1; messages: 1; open: %1; settings saved: no").arg(other));
    QCOMPARE(read_file(ini), old);
}

void TestFailedSaves::quit_on_a_full_disk_data() {
    // Each row answers the closing question differently: Cancel when false, OK when true.
    QTest::addColumn<bool>("save");
    QTest::newRow("do not save") << false;
    QTest::newRow("save again") << true;
}

void TestFailedSaves::quit_on_a_full_disk() {
    QFETCH(bool, save);
    Window s;
    FullDisk disk;
    const QString data = s.folder.file(QStringLiteral("jardin.qvr"));
    write_file(data, data_file_bytes(ten_records()));
    s.start(data);
    const QString ini = disk.file(QStringLiteral("merovandilstek.ini"));
    const QByteArray old = file_bytes(ProgramFolder::complete_settings());
    write_file(ini, old);
    s.w->settings_file().set_path(ini);
    // As in settings_on_a_full_disk, only the settings are left unsaved before quitting.
    s.w->settings().set_keeping_saved_state(SettingsLine::first_pond_region, QStringLiteral("Normandie"));
    s.w->settings().set_saved(false);
    s.w->data_file_commands().test_sauvegardé();

    const QString seen = disk.run([&] {
        prompts::record().clear();
        // The question on closing: its answer changes nothing, the settings cannot be written.
        QString question = QStringLiteral("no question");
        // The handler is set before Quit is triggered; it records the dialog's title, the text of
        // txt_texte if visible, and the Cancel button's label, then clicks the button for this
        // row.
        when_modal<Dialog>([&](Dialog *d) {
            save_screenshot(d, QStringLiteral("failed_saves_question_at_quit"));
            question = QStringLiteral("%1 | %2 | %3")
                           .arg(d->windowTitle(),
                                control<QPlainTextEdit>(*d, "txt_texte")->isVisible()
                                    ? control<QPlainTextEdit>(*d, "txt_texte")->toPlainText()
                                    : QStringLiteral("no text"),
                                control<QPushButton>(*d, "CancelButton")->text());
            QTest::mouseClick(save ? control<QPushButton>(*d, "OKButton")
                                   : control<QPushButton>(*d, "CancelButton"),
                              Qt::LeftButton);
        });
        // Quitting opens the question and runs the handler above before this line returns.
        s.w->menu(QStringLiteral("mnu_quitter"))->trigger();
        return QStringLiteral("messages naming the file: %1; messages: %2; question: %3; ended: %4")
            .arg(messages_containing(ini))
            .arg(prompts::count(QStringLiteral("message")))
            .arg(question, s.w->unloaded() ? "yes" : "no");
    });
    // Both rows expect the same line: title text 157, a text naming the settings file, Cancel
    // labelled with text 158, one message naming the file, and the window unloaded.
    const QString t157 = s.w->texts().at(157);
    QCOMPARE(seen,
             QStringLiteral("messages naming the file: 1; messages: 1; question: %1 | %2 | %3; ended: yes")
                 .arg(t157, ini, s.w->texts().at(158)));
    QCOMPARE(read_file(ini), old);
    // Whichever answer is given, the settings file keeps its old bytes and stands alone on the
    // disk.
    QCOMPARE(files_in(disk.file(QString())), QStringList{QStringLiteral("merovandilstek.ini")});
}

// Builds the application and runs every test slot of TestFailedSaves, with init before each.
QTEST_MAIN(TestFailedSaves)
#include "tst_failed_saves.moc"
