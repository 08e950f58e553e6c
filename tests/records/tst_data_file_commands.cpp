/*
 * Drives the main window's data-file commands (load at start-up, open, save, save as, new, import,
 * quit and close) against real files in a fresh program folder. It checks the records, status-bar
 * panels, menus, settings lines and bytes on disk that each command leaves. A test first builds a
 * SetupOf fixture, either the whole window or the commands alone. Before acting, it queues every
 * answer the command will need: answer_file and answer push the next file choice or question
 * answer into the prompts queue, and answer_dialog hooks the shared modal Dialog. Afterwards
 * prompts::record() holds every prompt shown, which the tests count by kind or search with
 * messages_containing.
 */
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "platform/core/own_messages.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_index.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/owners.h"
#include "support/program.h"
#include "support/words_shown.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// A main window (or the commands alone) on a fresh program folder, with its settings read and
// the French texts loaded, as the start-up leaves them before the data file is read.
template <typename Window> struct SetupOf {
    // Declared before w, so members are destroyed in reverse order: the window goes first and the
    // folder with its files outlives it.
    ProgramFolder folder;
    std::unique_ptr<Window> w;

    explicit SetupOf(const QMap<int, QString> &lines = {}) {
        folder.write_settings(lines);
        w = std::make_unique<Window>();
        w->settings_file().charge_ini();
        w->texts().set_texts(language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts);
        prompts::record().clear();
    }
    // The loaded language text numbered n; tests compare panels and messages with it instead of
    // literal French strings.
    QString text(int n) const { return w->texts().at(n); }
    QString file(const QString &name) const { return folder.file(name); }
    // Writes a data file and makes it the open one.
    QString open(const QString &name, const QByteArray &bytes) {
        // Both the records' path and the settings' data-file line are set before Charge_qvr, so
        // the window looks as if the file had been opened normally. A failed load aborts the whole
        // run with qFatal because no later check could mean anything. The record is cleared
        // afterwards so the load's own prompts are not counted.
        const QString path = file(name);
        write_file(path, bytes);
        w->records().set_chemin_qvr(path);
        w->settings().set_keeping_saved_state(SettingsLine::data_file, path);
        if (!w->data_file_commands().Charge_qvr()) qFatal("fixture did not load");
        prompts::record().clear();
        return path;
    }
    // Settings lines are numbered from 1 while read_settings returns a 0-based list:
    // settings_line(4) returns element 3, the line write_settings({{4, path}}) filled. It reads
    // the file on disk, not the settings held in memory.
    QString settings_line(int n) const { return folder.read_settings().value(n - 1); }
    // The tests treat status-bar panel 4 showing text 139 as the saved state; the unsaved state is
    // checked elsewhere as text 140 on the same panel.
    bool saved_panel() const { return w->StatusBar1()->text(4) == text(139); }
};
using Setup = SetupOf<frm_merovandilstek>;
using Alone = SetupOf<CommandsAlone>;

// Filled from inside the modal handler before the button is clicked, so it records what the dialog
// showed while it was open. The tests read it after the command has returned.
struct Shown {
    QString title, ok, cancel, text;
    // All false by default, so a dialog that never appears makes checks such as
    // QVERIFY(seen.cancel_visible) fail instead of passing by accident.
    bool cancel_visible = false, text_visible = false, text_read_only = false;
    // How many widgets inside the window show its title's words.
    qsizetype title_inside = 0;
};

// Answers the shared dialog with its first or second button and notes what it showed.
void answer_dialog(bool first_button, Shown *seen) {
    // The lambda captures the Shown pointer by value, so the Shown object must stay alive until
    // the dialog has been shown. Each test keeps it on its own stack until the command returns.
    when_modal<Dialog>([=](Dialog *d) {
        seen->title = d->windowTitle();
        seen->ok = control<QPushButton>(*d, "OKButton")->text();
        seen->cancel = control<QPushButton>(*d, "CancelButton")->text();
        seen->cancel_visible = control<QPushButton>(*d, "CancelButton")->isVisible();
        seen->text_visible = control<QPlainTextEdit>(*d, "txt_texte")->isVisible();
        seen->text = control<QPlainTextEdit>(*d, "txt_texte")->toPlainText();
        seen->text_read_only = control<QPlainTextEdit>(*d, "txt_texte")->isReadOnly();
        // A count of the dialog's widgets whose text matches the window title;
        // question_sets_its_own_captions expects exactly one.
        seen->title_inside = widgets_showing(*d, d->windowTitle()).size();
        // first_button true clicks OKButton and false clicks CancelButton. The tests map these to
        // "save" and "do not save".
        QTest::mouseClick(first_button ? control<QPushButton>(*d, "OKButton")
                                       : control<QPushButton>(*d, "CancelButton"),
                          Qt::LeftButton);
    });
}

// A path that can never be written: its folder is a plain file.
template <typename Window> QString unwritable(const SetupOf<Window> &s) {
    // Writes a one-byte plain file and returns a path beneath it, for example
    // <folder>/not_a_folder/pond.qvr. Nothing can be created there because one of its path
    // components is a regular file, so every save to it fails.
    const QString blocker = s.file(QStringLiteral("not_a_folder"));
    write_file(blocker, "x");
    return blocker + QStringLiteral("/pond.qvr");
}

// The next file dialog's choice.
void answer_file(const QString &path) {
    // The next file dialog takes its answer from this queued text instead of from a user. It must
    // be queued before the command runs. Queued entries are used in the order the command asks:
    // import_does_not_replace_without_asking queues the file and then the "no" for the question
    // that follows.
    prompts::Queued q;
    q.text = path;
    prompts::queue(q);
}

// The next question's answer.
void answer(prompts::Answer a) {
    // Same queue as answer_file; only the answer field is set, for a yes/no question.
    prompts::Queued q;
    q.answer = a;
    prompts::queue(q);
}

// Counts only entries of kind "message" whose text contains part, adding each bool as 0 or 1. A
// beep or a question that names the same path does not add to the count.
int messages_containing(const QString &part) {
    int n = 0;
    for (const prompts::Shown &m : prompts::record())
        n += m.kind == QStringLiteral("message") && m.text.contains(part);
    return n;
}

// The earlier records as a file whose CR LF were all turned into LF: the remark's own line
// feed can no longer be told from a line end.
QByteArray line_feeds_only() {
    // Every CR LF pair becomes a bare LF, so the marker line, the count line and all records end
    // in LF.
    return data_file_bytes(earlier_records()).replace("\r\n", "\n");
}

// Makes `path` what a row names: "bytes" writes them, "folder" and "fifo" make one there, any
// other kind is a device path used in place of `path`.
QString make_input(const QString &kind, const QString &path, const QByteArray &bytes) {
    // "bytes" writes the row's bytes. "folder" and "fifo" create that kind of entry at path.
    // "missing" leaves path empty on disk. Any other kind, such as "/dev/zero", is itself returned
    // as the path to read.
    if (kind == QStringLiteral("bytes")) {
        write_file(path, bytes);
    } else if (kind == QStringLiteral("folder")) {
        // Failing to build the input aborts the run, since the row would otherwise test something
        // other than what it names.
        if (!QDir().mkpath(path)) qFatal("cannot make folder");
    } else if (kind == QStringLiteral("fifo")) {
        // Nothing ever writes into it: a reader that waited for a writer would never return.
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) qFatal("cannot make fifo");
    } else if (kind != QStringLiteral("missing")) {
        // The device path from the row replaces the folder path, so the command reads the device
        // itself.
        return kind;
    }
    return path;
}

} // namespace

// Each slot whose name ends in _data only declares columns and rows; QtTest runs the slot of the
// same name without the suffix once per row, and QFETCH reads that row's values.
class TestDataFileCommands : public QObject {
    Q_OBJECT
private slots:
    void load_shows_the_file();
    void start_up_loads_the_data_file_data();
    void start_up_loads_the_data_file();
    void count_mismatch_warns_data();
    void count_mismatch_warns();
    void open_failure_changes_nothing_data();
    void open_failure_changes_nothing();
    void open_loads_and_stores_the_path();
    void refused_path_told_in_the_chosen_language_data();
    void refused_path_told_in_the_chosen_language();
    void save_comes_back_byte_for_byte();
    void save_writes_what_load_changed();
    void start_up_upgrades_old_photo_lines();
    void long_pond_name_shown_cut_and_kept();
    void save_writes_numbers_and_backup();
    void save_with_nothing_unsaved_writes_only_settings();
    void failed_save_keeps_records_unsaved();
    void save_without_file_asks_for_one();
    void question_appears_only_when_unsaved();
    void question_sets_its_own_captions_data();
    void question_sets_its_own_captions();
    void new_file();
    void new_file_name_taken();
    void new_file_cancelled_keeps_the_records();
    void command_stops_when_the_chosen_save_failed_data();
    void command_stops_when_the_chosen_save_failed();
    void save_as();
    void save_as_onto_existing_name();
    void import_export_file();
    void import_does_not_replace_without_asking();
    void import_wrong_marker();
    void quit_saves_or_stays_open();
    void closing_asks_data();
    void closing_asks();
    void closing_stays_open_when_save_fails();
};

void TestDataFileCommands::load_shows_the_file() {
    Setup s;
    QStringList lines = earlier_records();
    // The analysis gets a date in field 15 but no time in field 14, so the loader must supply one.
    lines += record(record_layout::analysis, {{1, "22"}, {15, "02/07/2020"}, {18, header()}});
    const QString path = s.file(QStringLiteral("jardin.qvr"));
    write_file(path, data_file_bytes(lines));
    s.w->records().set_chemin_qvr(path);
    // The records are marked unsaved before loading so the check after the load shows that
    // Charge_qvr itself marks them saved.
    s.w->records().set_data_sauvegardé(false);
    QVERIFY(s.w->data_file_commands().Charge_qvr());
    QCOMPARE(s.w->records().nb_fiches(), 3);
    QCOMPARE(s.w->records().table_fiches().text(2), QStringLiteral("Bassin du jardin"));
    // Panel 2 shows the file's base name in capitals: jardin.qvr becomes "JARDIN", and later b.qvr
    // becomes "B".
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("JARDIN"));
    // Panel 3 holds the record count padded with a space on each side, followed by language text
    // 19.
    QCOMPARE(s.w->StatusBar1()->text(3), QStringLiteral(" 3 ") + s.text(19));
    QVERIFY(s.w->records().data_sauvegardé());
    QVERIFY(s.saved_panel());
    // The quit-and-save button is enabled only while something is unsaved, so it must be off right
    // after a load.
    QVERIFY(!control<QPushButton>(*s.w, "cmd_sortir_sauver")->isEnabled());
    // The analysis without a time of day has the default one, and the data still count as saved.
    QCOMPARE(s.w->records().table_fiches().text(41 + 14), QStringLiteral("14:30:00"));
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);

    // With no path, Charge_qvr still returns true. Panel 2 then shows text 152, and the three
    // records loaded before stay in memory.
    s.w->records().set_chemin_qvr(QString());
    QVERIFY(s.w->data_file_commands().Charge_qvr());
    QCOMPARE(s.w->StatusBar1()->text(2), s.text(152));
    QCOMPARE(s.w->records().nb_fiches(), 3);
}

void TestDataFileCommands::start_up_loads_the_data_file_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    // When both the text and own columns are 0, the row is the one whose file loads; any other row
    // expects exactly one message.
    QTest::addColumn<int>("text"); // language text of the message, 0 when it is the program's own
    QTest::addColumn<int>("own");  // the program's own message naming the file, 0 when none
    // data_file_bytes(earlier_records()) is a valid file of two records, so this row is expected
    // to load two records.
    QTest::newRow("present") << "bytes" << data_file_bytes(earlier_records()) << 0 << 0;
    QTest::newRow("missing") << "missing" << QByteArray() << 13 << 0;
    // /dev/zero never ends, so a reader that took it as a file would not return. The row expects
    // the file_not_regular message instead.
    QTest::newRow("endless device") << "/dev/zero" << QByteArray() << 0 << own_messages::file_not_regular;
    QTest::newRow("random device") << "/dev/urandom" << QByteArray() << 0 << own_messages::file_not_regular;
    QTest::newRow("pipe") << "fifo" << QByteArray() << 0 << own_messages::file_not_regular;
    QTest::newRow("folder") << "folder" << QByteArray() << 0 << own_messages::file_not_regular;
    // The records look intact, but the loader must refuse a file whose lines end in LF only. It
    // reports language text 2.
    QTest::newRow("line feeds only") << "bytes" << line_feeds_only() << 2 << 0;
    // A normal file begins with the 16-character marker, CR LF, the count "2" and CR LF, which is
    // 21 bytes. mid(21) keeps only the records, so the marker line's ending is the only difference
    // from a valid file.
    QTest::newRow("marker then a lone line feed")
        << "bytes" << QByteArray("<torvalemnistro>\n2\r\n") + data_file_bytes(earlier_records()).mid(21) << 2
        << 0;
    QTest::newRow("wrong marker") << "bytes" << QByteArray("<data>\r\n1\r\n") << 2 << 0;
}

void TestDataFileCommands::start_up_loads_the_data_file() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, text);
    QFETCH(int, own);
    const bool present = text == 0 && own == 0;
    ProgramFolder folder;
    const QString path = make_input(kind, folder.file(QStringLiteral("jardin.qvr")), bytes);
    folder.write_settings({{4, path}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The path is kept even when nothing loads, so a later save knows which file was meant.
    QCOMPARE(w.records().chemin_qvr(), path);
    if (present) {
        QCOMPARE(w.records().nb_fiches(), 2);
        QCOMPARE(w.StatusBar1()->text(2), QStringLiteral("JARDIN"));
        QVERIFY(w.menu(QStringLiteral("mnu_enregistrer"))->isEnabled());
    } else {
        QCOMPARE(w.records().nb_fiches(), 0);
        // The program's own message in the language of the loaded language file.
        const QString message =
            text
                ? w.texts().at(text) + QChar('\n') + path
                : own_messages::format({own, {path}}, own_messages::language_of_file(w.texts().chemin_lng()));
        QCOMPARE(messages_containing(message), 1);
        // Exactly one message in total, so a failed start-up does not stack several warnings for
        // the same file.
        QCOMPARE(prompts::count(QStringLiteral("message")), 1);
        // The file stays as it was, and so does the path in the settings.
        if (kind == QStringLiteral("bytes")) QCOMPARE(read_file(path), bytes);
        QCOMPARE(folder.read_settings().value(3), path);
        // Nothing is loaded, and the status bar says so whatever lies at the path; a file that is
        // there keeps the File menu of a named file, whose save asks for another file.
        const bool missing = kind == QStringLiteral("missing");
        QCOMPARE(w.StatusBar1()->text(2), w.texts().at(152));
        // Save, save as and export stay enabled whenever something lies at the path, even a folder
        // or a device; only a missing file turns them off.
        for (const char *entry : {"mnu_enregistrer", "mnu_enregistrer_sous", "mnu_export"})
            QCOMPARE(w.menu(QString::fromUtf8(entry))->isEnabled(), !missing);
        // Import is enabled in every row, loaded or not.
        QVERIFY(w.menu(QStringLiteral("mnu_import"))->isEnabled());
    }
    // Checked for every row: a failed or successful start-up leaves the saved state shown.
    QCOMPARE(w.StatusBar1()->text(4), w.texts().at(139));
}

void TestDataFileCommands::count_mismatch_warns_data() {
    // The count written on the file's second line, as text, so damaged values such as "999999" can
    // be tried.
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("in_file"); // records the file holds
    QTest::addColumn<int>("records");
    // A count larger than the lines is damaged: the records the file holds are loaded, and no
    // more, or the next save would write thousands of empty records.
    QTest::newRow("fewer lines than the count") << "5" << 2 << 2;
    // 999999 records would be almost twenty million lines; only the 10 present are loaded.
    QTest::newRow("damaged count") << "999999" << 10 << 10;
    QTest::newRow("more lines than the count") << "1" << 2 << 2;
}

// Builds in_file records by repeating the two earlier records and trimming. For in_file 10, five
// copies of 40 lines give exactly 200 lines, and mid(0, 200) keeps them all.
void TestDataFileCommands::count_mismatch_warns() {
    QFETCH(QString, count);
    QFETCH(int, in_file);
    QFETCH(int, records);
    Alone s;
    const QString path = s.file(QStringLiteral("odd.qvr"));
    QStringList lines;
    while (lines.size() < in_file * 20)
        lines += earlier_records();
    lines = lines.mid(0, in_file * 20);
    // data_file_bytes with an explicit count writes that text on the count line instead of the
    // true record count.
    const QByteArray original = data_file_bytes(lines, count);
    write_file(path, original);
    s.w->records().set_chemin_qvr(path);
    QVERIFY(s.w->data_file_commands().Charge_qvr());
    QCOMPARE(s.w->records().nb_fiches(), records);
    QCOMPARE(s.w->records().table_fiches().text(21), record_layout::fish);
    QCOMPARE(s.w->StatusBar1()->text(3), QStringLiteral(" %1 ").arg(records) + s.text(19));
    // One warning names the file and one names the count as written, for example "999999 records".
    QCOMPARE(messages_containing(path), 1);
    QCOMPARE(messages_containing(count + QStringLiteral(" records")), 1);
    // Saved once the user says to replace the file, the count follows the table, and the file
    // and its backup hold the records that were there, every line as it was; the file as it
    // was lies beside them.
    s.w->records().set_data_sauvegardé(false);
    // The save asks before replacing a file whose count was wrong; the queued yes lets it go
    // ahead, and a single question is expected.
    answer(prompts::Answer::yes);
    QVERIFY(s.w->data_file_commands().Enregistrer_fichiers(SaveStart::user));
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    // The saved file equals a fresh data_file_bytes of the same lines, whose count line holds the
    // real number of records.
    QCOMPARE(read_file(path), data_file_bytes(lines));
    // The file as read is kept beside it under the base name plus "_as_read", here
    // odd_as_read.qvr.
    QCOMPARE(read_file(s.file(QStringLiteral("odd_as_read.qvr"))), original);
    const QStringList backup =
        text_file::split_lines(text_file::decode(read_file(data_file::backup_path(path))));
    // The backup holds the marker, a padded count and 20 lines per record: for 10 records, 202
    // lines with " 10 " as the second.
    QCOMPARE(backup.size(), 2 + records * 20);
    QCOMPARE(backup[1], QStringLiteral(" %1 ").arg(records));
}

void TestDataFileCommands::open_failure_changes_nothing_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("text"); // language text of the message, 0 when it is the program's own
    // A fragment of the program's own message in English, checked with contains when text is 0.
    QTest::addColumn<QString>("own");
    QTest::newRow("wrong marker") << "bytes" << QByteArray("<data>\r\n1\r\n") << 17 << "";
    QTest::newRow("missing") << "missing" << QByteArray() << 13 << "";
    // An empty file gets its own message instead of the wrong-marker text.
    QTest::newRow("empty") << "bytes" << QByteArray() << 0 << "is empty";
    QTest::newRow("unreadable") << "folder" << QByteArray() << 0 << "cannot be read";
    QTest::newRow("endless device") << "/dev/zero" << QByteArray() << 0 << "cannot be read";
    QTest::newRow("pipe") << "fifo" << QByteArray() << 0 << "cannot be read";
    QTest::newRow("line feeds only") << "bytes" << line_feeds_only() << 17 << "";
    // A marker line ending in a lone LF before a count of 0 is refused the same way as a wrong
    // marker.
    QTest::newRow("marker then a lone line feed")
        << "bytes" << QByteArray("<torvalemnistro>\n0\r\n") << 17 << "";
}

// A good file is opened and then changed in memory without being marked unsaved. Only a failed
// open that reloaded or cleared anything would lose that change, so it shows whether the failed
// open touched the records.
void TestDataFileCommands::open_failure_changes_nothing() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(int, text);
    QFETCH(QString, own);
    Alone s;
    const QString open = s.open(QStringLiteral("jardin.qvr"), data_file_bytes(earlier_records()));
    s.w->records().set_line(3, QStringLiteral("changed in memory"));
    // Settings are marked saved so a failed open that wrote or changed them would show in the
    // check below.
    s.w->settings().set_saved(true);
    const QString bad = make_input(kind, s.file(QStringLiteral("bad.qvr")), bytes);
    QStringList panels;
    // All seven panels are captured before the command, so any panel the failed open rewrites is
    // caught.
    for (int p = 1; p <= 7; ++p)
        panels << s.w->StatusBar1()->text(p);

    answer_file(bad);
    s.w->menu(QStringLiteral("mnu_charger"))->trigger();

    QCOMPARE(s.w->records().chemin_qvr(), open);
    QCOMPARE(s.w->settings().get(SettingsLine::data_file), open);
    QCOMPARE(s.w->records().nb_fiches(), 2);
    QCOMPARE(s.w->records().table_fiches().text(3), QStringLiteral("changed in memory"));
    QVERIFY(s.w->records().data_sauvegardé() && s.w->settings().saved());
    for (int p = 1; p <= 7; ++p)
        QCOMPARE(s.w->StatusBar1()->text(p), panels[p - 1]);
    QCOMPARE(s.settings_line(4), QString());
    // One message and one beep, with nothing else prompted after the file dialog.
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    // Entry 0 of the record is the file dialog, so entry 1 is the message.
    const QString message = prompts::record().value(1).text;
    QVERIFY2(message.contains(bad), qPrintable(message));
    // Language-text messages must start with the text; own messages need only contain the English
    // fragment.
    if (text)
        QVERIFY(message.startsWith(s.text(text)));
    else
        QVERIFY2(message.contains(own), qPrintable(message));
    // Neither file changed.
    QCOMPARE(read_file(open), data_file_bytes(earlier_records()));
    // The bad input is compared only when it was written as bytes; folders, pipes and devices have
    // no bytes to compare.
    if (kind == QStringLiteral("bytes")) QCOMPARE(read_file(bad), bytes);
}

void TestDataFileCommands::open_loads_and_stores_the_path() {
    Alone s;
    // The file that is open when Open is chosen; the dialog's starting folder is taken from it.
    s.open(QStringLiteral("a.qvr"), data_file_bytes(record(record_layout::fish, {{1, "Koi"}})));
    QStringList other = record(record_layout::fish, {{1, "Orfe"}});
    other += record(record_layout::pond, {{1, "Mare"}, {10, "Alsace"}});
    other += record(record_layout::pond, {{1, "Second"}, {10, "Lorraine"}});
    const QString b = s.file(QStringLiteral("b.qvr"));
    write_file(b, data_file_bytes(other));
    // Calls the click handler directly instead of triggering the menu action.
    answer_file(b);
    s.w->data_file_commands().mnu_charger_Click();
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(s.w->records().chemin_qvr(), b);
    QCOMPARE(s.w->records().nb_fiches(), 3);
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("B"));
    // The path and the first pond's region are in the settings file.
    QCOMPARE(s.settings_line(4), b);
    QCOMPARE(s.settings_line(31), QStringLiteral("Alsace"));
    QVERIFY(s.w->settings().saved() && s.w->records().data_sauvegardé());
    QVERIFY(s.saved_panel());
    // After a successful open all four file entries are enabled.
    for (const char *m : {"mnu_enregistrer", "mnu_enregistrer_sous", "mnu_export", "mnu_import"})
        QVERIFY(s.w->menu(QString::fromLatin1(m))->isEnabled());
    // The dialog opened in the folder of the file that was open.
    QCOMPARE(prompts::record().value(0).text, QFileInfo(b).absolutePath());
}

// A name the program's files cannot store is refused, and the user is told in the language of
// the loaded language file.
void TestDataFileCommands::refused_path_told_in_the_chosen_language_data() {
    QTest::addColumn<QString>("file");
    // The language number own_messages::text takes to pick the message's wording, paired with the
    // language file of that row.
    QTest::addColumn<int>("language");
    QTest::newRow("French") << "Français.lng" << 1;
    QTest::newRow("English") << "English.lng" << 2;
    QTest::newRow("German") << "deutsche.lng" << 3;
    QTest::newRow("Italian") << "Italiano.lng" << 6;
}

void TestDataFileCommands::refused_path_told_in_the_chosen_language() {
    QFETCH(QString, file);
    QFETCH(int, language);
    Alone s;
    // Only the language file's path is changed. own_messages chooses the language from that path,
    // as the start-up test does with language_of_file.
    s.w->texts().set_chemin_lng(source_resources() + QChar('/') + file);
    // The name is given with Unicode escapes and is the one the program refuses to store.
    const QString chosen = s.file(QStringLiteral("mare \u0141\u00f3d\u017a.qvr"));
    answer_file(chosen);
    s.w->menu(QStringLiteral("mnu_charger"))->trigger();
    const QString told =
        own_messages::text(own_messages::name_not_storable, language).arg(QDir::toNativeSeparators(chosen));
    QCOMPARE(messages_containing(told), 1);
    // The refused name is never taken as the open file: the path stays empty.
    QCOMPARE(s.w->records().chemin_qvr(), QString());
}

void TestDataFileCommands::save_comes_back_byte_for_byte() {
    Alone s;
    const QByteArray bytes = data_file_bytes(earlier_records());
    const QString path = s.open(QStringLiteral("jardin.qvr"), bytes);
    // Marked unsaved so Enregistrer_fichiers writes the file instead of skipping it.
    s.w->records().set_data_sauvegardé(false);
    QVERIFY(s.w->data_file_commands().Enregistrer_fichiers(SaveStart::user));
    QCOMPARE(read_file(path), bytes);
    // The backup matches the file except for the count line, which is written padded: "2" becomes
    // " 2 ".
    QCOMPARE(read_file(s.file(QStringLiteral("jardin.bak"))),
             QByteArray(bytes).replace("<torvalemnistro>\r\n2\r\n", "<torvalemnistro>\r\n 2 \r\n"));
    QVERIFY(s.w->records().data_sauvegardé());
    QVERIFY(s.saved_panel());
}

void TestDataFileCommands::save_writes_what_load_changed() {
    Setup s;
    // A bare photo path in an old-style photo line, which the load upgrades.
    const QString bare = QStringLiteral("C:\\Photos\\vieux.jpg");
    QStringList lines = record(record_layout::analysis, {{1, "21"}, {7, "7.5"}, {15, "02/07/2020"}});
    // The remark holds a line feed of its own; it must come back unchanged through load and save.
    lines += record(record_layout::fish, {{1, "Koi"}, {7, bare}, {18, "Avant l'en-tête#\nsuite"}});
    lines += record(record_layout::plant, {{1, "Nénuphar"}, {7, QStringLiteral("C:\\Photos\\fleur.jpg")}});
    const QByteArray original = data_file_bytes(lines);
    const QString path = s.open(QStringLiteral("vieux.qvr"), original);

    // The old photo lines were copied away once, before anything changed, and upgraded.
    QCOMPARE(read_file(s.file(QStringLiteral("vieux_old.qvr"))), original);
    const QString caption = s.text(226);
    // An upgraded line is "[001]", the path, separator s254, language text 226 and separator s255.
    // The analysis's field 7 holds a number, not a photo line, so it stays "7.5".
    QCOMPARE(s.w->records().table_fiches().text(21 + 7), "[001]" + bare + s254 + caption + s255);
    QCOMPARE(s.w->records().table_fiches().text(41 + 7),
             "[001]C:\\Photos\\fleur.jpg" + s254 + caption + s255);
    QCOMPARE(s.w->records().table_fiches().text(1 + 7), QStringLiteral("7.5"));
    // The upgrade happens in memory at load, yet the records still count as saved.
    QVERIFY(s.w->records().data_sauvegardé());

    // Marked unsaved so the save writes the upgraded lines.
    s.w->records().set_data_sauvegardé(false);
    QVERIFY(s.w->data_file_commands().Enregistrer_fichiers(SaveStart::user));
    QStringList expected = lines;
    expected[14] = QStringLiteral("14:30:00");
    expected[20 + 7] = "[001]" + bare + s254 + caption + s255;
    expected[40 + 7] = "[001]C:\\Photos\\fleur.jpg" + s254 + caption + s255;
    QCOMPARE(read_file(path), data_file_bytes(expected));

    // Loaded again, nothing is old any more: no second copy is made.
    QVERIFY(QFile::remove(s.file(QStringLiteral("vieux_old.qvr"))));
    QVERIFY(s.w->data_file_commands().Charge_qvr());
    QVERIFY(!QFile::exists(s.file(QStringLiteral("vieux_old.qvr"))));
}

// The start-up loads the file and checks its photo lines once more: the old lines are upgraded
// in memory, the copy holds the file as it lay on disk, and the records still count as saved.
void TestDataFileCommands::start_up_upgrades_old_photo_lines() {
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("vieux.qvr"));
    const QString bare = QStringLiteral("C:\\Photos\\vieux.jpg");
    QStringList lines = record(record_layout::fish, {{1, "Koi"}, {7, bare}});
    lines += record(record_layout::analysis, {{1, "21"}, {7, "7.5"}});
    lines += record(record_layout::plant, {{1, "Nénuphar"}, {7, QStringLiteral("C:\\Photos\\fleur.jpg")}});
    const QByteArray original = data_file_bytes(lines);
    write_file(path, original);
    folder.write_settings({{4, path}});
    frm_merovandilstek w;
    // Prompts raised while the window was built are cleared, so only the start-up's own prompts
    // remain.
    prompts::record().clear();
    QVERIFY(w.Form_Load());
    QCOMPARE(read_file(folder.file(QStringLiteral("vieux_old.qvr"))), original);
    const QString caption = w.texts().at(226);
    QCOMPARE(w.records().table_fiches().text(1 + 7), "[001]" + bare + s254 + caption + s255);
    QCOMPARE(w.records().table_fiches().text(21 + 7), QStringLiteral("7.5"));
    QCOMPARE(w.records().table_fiches().text(41 + 7), "[001]C:\\Photos\\fleur.jpg" + s254 + caption + s255);
    QVERIFY(w.records().data_sauvegardé());
    // The file on disk keeps its old lines; only memory and the _old copy changed.
    QCOMPARE(read_file(path), original);
}

// A pond whose name line holds millions of characters (a damaged or foreign file): the start-up
// puts into the selector what its text box can hold of the name, the pond's records are found
// under it, and a save writes the records back unchanged.
void TestDataFileCommands::long_pond_name_shown_cut_and_kept() {
    ProgramFolder folder;
    // 4 << 20 is 4194304 'L' characters after "Bassin ", far more than the selector's line edit
    // accepts.
    const QString name = QStringLiteral("Bassin ") + QString(4 << 20, u'L');
    // Field 19 of each record gives the pond it belongs to; the fish below is linked to the
    // long-named pond through it.
    QStringList records = record(record_layout::pond, {{1, name}, {18, header()}, {19, name}});
    // The fish has its size class: the fish page, which lists it, would give it one.
    records += record(
        record_layout::fish,
        {{1, QStringLiteral("Koi")}, {15, QStringLiteral("10-15 cm")}, {18, header(guid_b)}, {19, name}});
    records += record(record_layout::pond,
                      {{1, QStringLiteral("Mare")}, {18, header()}, {19, QStringLiteral("Mare")}});
    const QByteArray bytes = data_file_bytes(records);
    const QString path = folder.file(QStringLiteral("long.qvr"));
    write_file(path, bytes);
    folder.write_settings({{4, path}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QCOMPARE(w.records().nb_fiches(), 3);
    auto *selector = control<QComboBox>(w, "cbo_nom");
    // The line edit's maxLength; the expected entries are the name cut to this many characters.
    const int most = selector->lineEdit()->maxLength();
    QCOMPARE(selector->count(), 3);
    QCOMPARE(selector->itemText(1), name.left(most));
    QCOMPARE(selector->itemText(2), QStringLiteral("Mare"));
    QCOMPARE(selector->currentText(), name.left(most));
    // Looking up fish under the cut name still finds the one fish, so the index and the selector
    // use the same shortened key.
    QCOMPARE(w.records().index().of_pond(record_layout::fish, selector->currentText()).size(),
             std::size_t(1));
    // Saved under another name: the records' lines are the file's, byte for byte.
    const QString copy = folder.file(QStringLiteral("copie.qvr"));
    answer_file(copy);
    // Save as writes a new file without a question: nothing is unsaved, so no dialog answer is
    // queued.
    w.menu(QStringLiteral("mnu_enregistrer_sous"))->trigger();
    QCOMPARE(w.records().chemin_qvr(), copy);
    // Drops the marker line and the count line by skipping past the first two CR LF pairs, leaving
    // only the records' bytes.
    auto record_lines = [](const QByteArray &b) {
        const qsizetype count_line = b.indexOf("\r\n") + 2;
        return b.mid(b.indexOf("\r\n", count_line) + 2);
    };
    const QByteArray written = read_file(copy);
    // The two header lines may differ in size by a few bytes; the records compared next must match
    // exactly, the multi-megabyte name included.
    QVERIFY(written.size() >= bytes.size() - 8);
    QVERIFY(record_lines(written) == record_lines(bytes));
}

void TestDataFileCommands::save_writes_numbers_and_backup() {
    Setup s;
    const QString path =
        s.open(QStringLiteral("m.qvr"), data_file_bytes(record(record_layout::equipment, {{1, "Pompe"}})));
    s.w->records().set_line(6, RecordValue::from_number(12.5));
    s.w->records().set_line(11, RecordValue::from_number(60));
    s.w->records().set_data_sauvegardé(false);
    // test_sauvegardé brings panel 4 and the quit-and-save button up to date with the unsaved
    // state.
    s.w->data_file_commands().test_sauvegardé();
    QVERIFY(!s.saved_panel());
    QVERIFY(control<QPushButton>(*s.w, "cmd_sortir_sauver")->isEnabled());
    // Clicking the quit-and-save button is what saves here.
    QTest::mouseClick(control<QPushButton>(*s.w, "cmd_sortir_sauver"), Qt::LeftButton);
    const QStringList data = text_file::split_lines(text_file::decode(read_file(path)));
    const QStringList backup =
        text_file::split_lines(text_file::decode(read_file(s.file(QStringLiteral("m.bak")))));
    QCOMPARE(data[1], QStringLiteral("1"));
    // The data file writes bare values, while the backup pads each value with a space on both
    // sides: "1" and " 1 ", "12.5" and " 12.5 ".
    QCOMPARE(backup[1], QStringLiteral(" 1 "));
    QCOMPARE(data[2 + 5], QStringLiteral("12.5"));
    QCOMPARE(backup[2 + 5], QStringLiteral(" 12.5 "));
    QCOMPARE(data[2 + 10], QStringLiteral("60"));
    QCOMPARE(backup[2 + 10], QStringLiteral(" 60 "));
    QCOMPARE(backup[2], QStringLiteral("MATERIEL"));
    QVERIFY(s.saved_panel());
    QVERIFY(!control<QPushButton>(*s.w, "cmd_sortir_sauver")->isEnabled());
    // Read back, both copies hold the text.
    QVERIFY(s.w->data_file_commands().Charge_qvr());
    // A number read back from the file comes back as text, not as a number.
    QVERIFY(s.w->records().table_fiches().value(6).is_text());
    QCOMPARE(s.w->records().table_fiches().text(6), QStringLiteral("12.5"));
}

void TestDataFileCommands::save_with_nothing_unsaved_writes_only_settings() {
    Alone s;
    const QString path = s.open(QStringLiteral("j.qvr"), data_file_bytes(earlier_records()));
    // The data file is deleted so that any data write would recreate it and show.
    QVERIFY(QFile::remove(path));
    s.w->settings().set_keeping_saved_state(SettingsLine::first_pond_region, QStringLiteral("Normandie"));
    s.w->settings().set_saved(false);
    // Only the settings are unsaved, so the save writes the settings file and neither the data
    // file nor its backup.
    s.w->data_file_commands().mnu_enregistrer_Click();
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(s.file(QStringLiteral("j.bak"))));
    QCOMPARE(s.settings_line(31), QStringLiteral("Normandie"));
    QVERIFY(s.saved_panel());
}

void TestDataFileCommands::failed_save_keeps_records_unsaved() {
    Setup s;
    s.open(QStringLiteral("j.qvr"), data_file_bytes(earlier_records()));
    const QString bad = unwritable(s);
    // The path now points where nothing can be written, while the records remain the loaded ones.
    s.w->records().set_chemin_qvr(bad);
    s.w->records().set_data_sauvegardé(false);
    QVERIFY(!s.w->data_file_commands().Enregistrer_fichiers(SaveStart::user));
    QVERIFY(!s.w->records().data_sauvegardé());
    // After the failure the panel shows the unsaved text 140 and the button stays enabled, so the
    // user can still save.
    QCOMPARE(s.w->StatusBar1()->text(4), s.text(140));
    QVERIFY(control<QPushButton>(*s.w, "cmd_sortir_sauver")->isEnabled());
    // One message naming the failed path and one beep.
    QCOMPARE(messages_containing(bad), 1);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
}

void TestDataFileCommands::save_without_file_asks_for_one() {
    Alone s;
    RecordTable one;
    // A single record of 20 lines, its first line set to the logbook layout.
    one.dimension(20);
    one.set(1, record_layout::logbook);
    // replace leaves the path empty, so any save must first ask for a file.
    s.w->records().replace(one, 1);
    s.w->records().set_data_sauvegardé(false);
    s.w->data_file_commands().test_sauvegardé();
    const QString panel = s.w->StatusBar1()->text(4);

    // Cancelled: nothing is written, neither the settings nor the status change.
    s.w->settings().set_saved(false);
    // No file answer is queued, so the save dialog comes back without a name and the save returns
    // false.
    QVERIFY(!s.w->data_file_commands().Enregistrer_fichiers(SaveStart::user));
    QCOMPARE(prompts::count(QStringLiteral("save")), 1);
    QVERIFY(!s.w->settings().saved());
    QCOMPARE(s.w->StatusBar1()->text(4), panel);
    QVERIFY(s.w->records().chemin_qvr().isEmpty());

    // Named without a suffix: the data file gets its own.
    answer_file(s.file(QStringLiteral("logbook")));
    QVERIFY(s.w->data_file_commands().Enregistrer_fichiers(SaveStart::user));
    const QString path = s.file(QStringLiteral("logbook.qvr"));
    QCOMPARE(s.w->records().chemin_qvr(), path);
    // data_file::read takes the number of lines per record, here 20.
    QCOMPARE(data_file::read(path, 20).table.text(1), record_layout::logbook);
    QVERIFY(QFile::exists(s.file(QStringLiteral("logbook.bak"))));
    QCOMPARE(s.settings_line(4), path);
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("LOGBOOK"));
    QVERIFY(s.saved_panel());
}

void TestDataFileCommands::question_appears_only_when_unsaved() {
    Alone s;
    // After s.open both the records and the settings count as saved.
    s.open(QStringLiteral("j.qvr"), data_file_bytes(earlier_records()));
    // Were the question shown, this would answer it, and tell.
    QObject guard;
    bool shown = false;
    when_modal<Dialog>(
        [&](Dialog *d) {
            shown = true;
            control<QPushButton>(*d, "CancelButton")->click();
        },
        &guard);
    // sauvegarde returns true at once when nothing is unsaved; no dialog is shown.
    QVERIFY(s.w->data_file_commands().sauvegarde());
    QVERIFY(!shown);
    QVERIFY(!s.w->dialog()->isVisible());
}

void TestDataFileCommands::question_sets_its_own_captions_data() {
    QTest::addColumn<bool>("first_button");
    QTest::addColumn<bool>("data_unsaved");
    // Only the settings are unsaved, so the dialog's text should list only the settings file.
    QTest::newRow("save, settings only") << true << false;
    QTest::newRow("save, records too") << true << true;
    QTest::newRow("do not save") << false << true;
}

void TestDataFileCommands::question_sets_its_own_captions() {
    QFETCH(bool, first_button);
    QFETCH(bool, data_unsaved);
    Setup s;
    const QByteArray bytes = data_file_bytes(earlier_records());
    const QString path = s.open(QStringLiteral("j.qvr"), bytes);
    s.w->records().set_line(2, QStringLiteral("Nouveau nom"));
    // data_unsaved false leaves the changed name in memory but marked saved, so saving must not
    // write it.
    s.w->records().set_data_sauvegardé(!data_unsaved);
    // The region goes into the settings in memory; the settings line on disk stays empty until
    // they are saved.
    s.w->settings().set_keeping_saved_state(SettingsLine::first_pond_region, QStringLiteral("Picardie"));
    s.w->settings().set_saved(false);
    s.w->data_file_commands().test_sauvegardé();
    QCOMPARE(s.w->StatusBar1()->text(4), s.text(140));
    QVERIFY(control<QPushButton>(*s.w, "cmd_sortir_sauver")->isEnabled());
    // What an earlier caller left on the shared dialog.
    Dialog *d = s.w->dialog();
    // The shared dialog is given another caller's captions, hidden controls and text. The checks
    // below pass only if sauvegarde resets each of them.
    control<QPushButton>(*d, "OKButton")->setText(QStringLiteral("Download"));
    control<QPushButton>(*d, "CancelButton")->setVisible(false);
    control<QPlainTextEdit>(*d, "txt_texte")->setVisible(false);
    control<QPlainTextEdit>(*d, "txt_texte")->setPlainText(QStringLiteral("Nom du fichier"));
    control<QLabel>(*d, "Label1")->setText(QStringLiteral("maj"));

    Shown seen;
    answer_dialog(first_button, &seen);
    QVERIFY(s.w->data_file_commands().sauvegarde());
    QCOMPARE(seen.title, s.text(157));
    QCOMPARE(seen.ok, s.text(101));
    QCOMPARE(seen.cancel, s.text(158));
    QVERIFY(seen.cancel_visible);
    // The question stands in the window too, once, over the files it would write.
    QCOMPARE(seen.title_inside, qsizetype(1));
    QVERIFY(seen.text_visible && seen.text_read_only);
    // The text lists the data file, then a line feed, only when the records are unsaved; the
    // settings file's path is always there.
    QCOMPARE(seen.text, (data_unsaved ? path + QChar('\n') : QString()) + s.w->settings_file().path());
    if (first_button) {
        QVERIFY(s.w->records().data_sauvegardé() && s.w->settings().saved());
        QCOMPARE(s.settings_line(31), QStringLiteral("Picardie"));
        // With only the settings unsaved, the file keeps its old name even though memory holds
        // "Nouveau nom".
        QCOMPARE(data_file::read(path, 20).table.text(2),
                 data_unsaved ? QStringLiteral("Nouveau nom") : QStringLiteral("Bassin du jardin"));
        QVERIFY(s.saved_panel());
    } else {
        QVERIFY(!s.w->records().data_sauvegardé() && !s.w->settings().saved());
        // "Do not save" leaves the data file byte for byte and the settings line empty, and both
        // flags stay unsaved.
        QCOMPARE(read_file(path), bytes);
        QCOMPARE(s.settings_line(31), QString());
        QCOMPARE(s.w->StatusBar1()->text(4), s.text(140));
    }
}

void TestDataFileCommands::new_file() {
    Alone s;
    const QByteArray bytes = data_file_bytes(earlier_records());
    const QString old = s.open(QStringLiteral("ancien.qvr"), bytes);
    Shown seen;
    // The records count as unsaved for the question: it always comes while a file is open.
    answer_dialog(false, &seen);
    // "nouveau" has no suffix; the new file is nouveau.qvr.
    answer_file(s.file(QStringLiteral("nouveau")));
    s.w->data_file_commands().mnu_nouveau_Click();
    QCOMPARE(seen.title, s.text(157));
    const QString path = s.file(QStringLiteral("nouveau.qvr"));
    // A new file is just the marker line and a count of 0.
    QCOMPARE(read_file(path), QByteArray("<torvalemnistro>\r\n0\r\n"));
    // The second button declined saving, so the old file is untouched.
    QCOMPARE(read_file(old), bytes);
    QCOMPARE(s.w->records().chemin_qvr(), path);
    QCOMPARE(s.w->records().nb_fiches(), 0);
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("NOUVEAU"));
    QCOMPARE(s.w->StatusBar1()->text(3), QStringLiteral(" 0 ") + s.text(19));
    QVERIFY(s.w->records().data_sauvegardé() && s.w->settings().saved());
    // The next start opens the new file.
    QCOMPARE(s.settings_line(4), path);
    // The first prompt recorded is the save dialog with title text 14, which comes after the
    // question was answered.
    const prompts::Shown dialog = prompts::record().value(0);
    QCOMPARE(dialog.kind, QStringLiteral("save"));
    QCOMPARE(dialog.title, s.text(14));
}

void TestDataFileCommands::new_file_name_taken() {
    Alone s;
    const QString old = s.open(QStringLiteral("ancien.qvr"), data_file_bytes(earlier_records()));
    const QString taken = s.file(QStringLiteral("pris.qvr"));
    // An existing file with the chosen name is never overwritten by New.
    write_file(taken, "anything");
    Shown seen;
    answer_dialog(false, &seen);
    answer_file(taken);
    s.w->data_file_commands().mnu_nouveau_Click();
    // Text 15 is shown with a beep, and the records, path and status stay those of the open file.
    QCOMPARE(messages_containing(s.text(15)), 1);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    QCOMPARE(read_file(taken), QByteArray("anything"));
    QCOMPARE(s.w->records().chemin_qvr(), old);
    QCOMPARE(s.w->records().nb_fiches(), 2);
    QVERIFY(s.w->records().data_sauvegardé());
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("ANCIEN"));
}

void TestDataFileCommands::new_file_cancelled_keeps_the_records() {
    Setup s;
    const QByteArray bytes = data_file_bytes(earlier_records());
    const QString old = s.open(QStringLiteral("ancien.qvr"), bytes);
    // A change made and marked unsaved, which must survive the cancelled command.
    s.w->records().set_line(2, QStringLiteral("Mare aux canards"));
    s.w->records().set_data_sauvegardé(false);
    Shown seen;
    // Not saved (second button), then the file dialog is cancelled.
    answer_dialog(false, &seen);
    // No file answer is queued, so the file dialog that follows the question is cancelled.
    s.w->menu(QStringLiteral("mnu_nouveau"))->trigger();
    QCOMPARE(seen.title, s.text(157));
    QCOMPARE(prompts::record().value(0).kind, QStringLiteral("save"));
    // Nothing was emptied and nothing is read again: the change the user did not save is still
    // there, still unsaved, and the file on disk is as it was.
    QCOMPARE(s.w->records().chemin_qvr(), old);
    QCOMPARE(s.w->records().nb_fiches(), 2);
    QCOMPARE(s.w->records().table_fiches().text(2), QStringLiteral("Mare aux canards"));
    QVERIFY(!s.w->records().data_sauvegardé());
    QCOMPARE(read_file(old), bytes);
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("ANCIEN"));
    QCOMPARE(s.w->StatusBar1()->text(4), s.text(140));
    QVERIFY(control<QPushButton>(*s.w, "cmd_sortir_sauver")->isEnabled());
}

void TestDataFileCommands::command_stops_when_the_chosen_save_failed_data() {
    QTest::addColumn<QString>("entry");
    // Each command begins with the save question, so each is checked with a save that fails.
    QTest::newRow("Open") << "mnu_charger";
    QTest::newRow("New") << "mnu_nouveau";
    QTest::newRow("Save as") << "mnu_enregistrer_sous";
    QTest::newRow("Import") << "mnu_import";
}

void TestDataFileCommands::command_stops_when_the_chosen_save_failed() {
    QFETCH(QString, entry);
    Alone s;
    s.open(QStringLiteral("ancien.qvr"), data_file_bytes(earlier_records()));
    // The open file can no longer be written.
    const QString lost = unwritable(s);
    // The open path now cannot be written, so choosing "save" at the question fails.
    s.w->records().set_chemin_qvr(lost);
    // The File menu of a named file, as the start leaves it.
    s.w->menu(QStringLiteral("mnu_enregistrer_sous"))->setEnabled(true);
    s.w->records().set_line(2, QStringLiteral("Mare aux canards"));
    s.w->records().set_data_sauvegardé(false);
    const QString other = s.file(QStringLiteral("autre.qvr"));
    // A valid empty data file, ready to be chosen if a command wrongly went on to ask for a file.
    write_file(other, data_file_bytes({}));
    Shown seen;
    answer_dialog(true, &seen); // save
    answer_file(other);
    s.w->menu(entry)->trigger();
    QCOMPARE(seen.title, s.text(157));
    // The failed save was told, and no file was asked for: the unsaved records are still the
    // ones in memory.
    QVERIFY(messages_containing(s.w->texts().own(own_messages::records_stay_unsaved)) >= 1);
    // Neither an open nor a save dialog appeared: the command stopped right after the failed save.
    for (const prompts::Shown &p : prompts::record())
        QVERIFY(p.kind != QStringLiteral("open") && p.kind != QStringLiteral("save"));
    QCOMPARE(s.w->records().chemin_qvr(), lost);
    QCOMPARE(s.w->records().table_fiches().text(2), QStringLiteral("Mare aux canards"));
    QVERIFY(!s.w->records().data_sauvegardé());
    QCOMPARE(s.w->StatusBar1()->text(4), s.text(140));
}

void TestDataFileCommands::save_as() {
    Alone s;
    const QByteArray bytes = data_file_bytes(earlier_records());
    const QString old = s.open(QStringLiteral("ancien.qvr"), bytes);
    s.w->records().set_line(2, QStringLiteral("Mare aux canards"));
    s.w->records().set_line(6, RecordValue::from_number(3.25));
    s.w->records().set_data_sauvegardé(false);
    Shown seen;
    // The second button declines saving the open file, which stays as it was on disk.
    answer_dialog(false, &seen);
    const QString path = s.file(QStringLiteral("copie.qvr"));
    answer_file(path);
    s.w->data_file_commands().mnu_enregistrer_sous_Click();
    QCOMPARE(seen.ok, s.text(101));
    // The open file was not saved (second button); the records went into the new one.
    QCOMPARE(read_file(old), bytes);
    QCOMPARE(data_file::read(path, 20).table.text(2), QStringLiteral("Mare aux canards"));
    // The backup of the new file pads the number: " 3.25 " between CR LF pairs.
    QVERIFY(text_file::decode(read_file(s.file(QStringLiteral("copie.bak"))))
                .contains(QStringLiteral("\r\n 3.25 \r\n")));
    QCOMPARE(s.w->records().chemin_qvr(), path);
    QCOMPARE(s.settings_line(4), path);
    QCOMPARE(s.w->records().table_fiches().text(6), QStringLiteral("3.25"));
    // After Save as, the number in memory is text, as after a reload.
    QVERIFY(s.w->records().table_fiches().value(6).is_text());
    QVERIFY(s.w->records().data_sauvegardé() && s.w->settings().saved());
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("COPIE"));
}

void TestDataFileCommands::save_as_onto_existing_name() {
    Alone s;
    const QString old = s.open(QStringLiteral("ancien.qvr"), data_file_bytes(earlier_records()));
    const QString taken = s.file(QStringLiteral("pris.qvr"));
    write_file(taken, "anything");
    // No dialog answer is queued: the records are saved, so Save as goes straight to the file
    // dialog.
    answer_file(taken);
    s.w->data_file_commands().mnu_enregistrer_sous_Click();
    QCOMPARE(messages_containing(s.text(15)), 1);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    // A single save dialog is shown; after the refusal the command does not ask again.
    QCOMPARE(prompts::count(QStringLiteral("save")), 1);
    QCOMPARE(s.w->records().chemin_qvr(), old);
    QCOMPARE(read_file(taken), QByteArray("anything"));
}

void TestDataFileCommands::import_export_file() {
    Alone s;
    s.open(QStringLiteral("ancien.qvr"), data_file_bytes(earlier_records()));
    const QString exp_folder = s.file(QStringLiteral("export"));
    // The photo folder lies beside the export file; relative photo names are resolved against it.
    QVERIFY(QDir().mkpath(exp_folder + QStringLiteral("/photo")));
    // An entry built from guid_b and the s253, s252 and s251 separators, which must pass through
    // the import unchanged.
    const QString upload = guid_b + s253 + "02" + s252 + "01" + s251;
    QStringList lines = record(
        record_layout::fish, {{1, "Koi"},
                              {7, "[001]koi.jpg" + s254 + "Koï ü" + s255 + upload + "[002]../../secret.jpg" +
                                      s254 + "X" + s255 + "[003]orfe.jpg" + s254 + "Orfe" + s255},
                              {18, header()}});
    lines += record(record_layout::analysis, {{1, "20"}, {7, "7.5"}, {14, "10:00:00"}, {18, header()}});
    const QString exp = exp_folder + QStringLiteral("/garden.exp");
    // The export file's count line is written padded, " 2 ".
    write_file(exp, data_file_bytes(lines, QStringLiteral(" 2 ")));

    answer_file(exp);
    s.w->data_file_commands().mnu_import_Click();

    // The import writes the data file beside the export under the same base name: garden.exp gives
    // garden.qvr.
    const QString made = exp_folder + QStringLiteral("/garden.qvr");
    const QStringList written = text_file::split_lines(text_file::decode(read_file(made)));
    // 42 lines: the marker, the count and 2 records of 20 lines.
    QCOMPARE(written.size(), 42);
    QCOMPARE(written[1], QStringLiteral(" 2 "));
    const QString photos = exp_folder + QStringLiteral("/photo/");
    // Names inside the folder become absolute paths under photo/. The entry leading out is dropped
    // and orfe.jpg is renumbered from [003] to [002]; the upload entry keeps its place.
    QCOMPARE(written[2 + 7], "[001]" + photos + "koi.jpg" + s254 + "Koï ü" + s255 + upload + "[002]" +
                                 photos + "orfe.jpg" + s254 + "Orfe" + s255);
    QCOMPARE(written[2 + 27], QStringLiteral("7.5"));
    // The name that left the photo folder was dropped, and the user told.
    QCOMPARE(messages_containing(exp), 1);
    QCOMPARE(s.w->records().chemin_qvr(), made);
    QCOMPARE(s.settings_line(4), made);
    QCOMPARE(s.w->records().nb_fiches(), 2);
    QCOMPARE(s.w->StatusBar1()->text(2), QStringLiteral("GARDEN"));
    // The imported records count as unsaved, and panel 4 shows text 140.
    QVERIFY(!s.w->records().data_sauvegardé());
    QCOMPARE(s.w->StatusBar1()->text(4), s.text(140));
    QVERIFY(s.w->menu(QStringLiteral("mnu_export"))->isEnabled());
}

void TestDataFileCommands::import_does_not_replace_without_asking() {
    Alone s;
    const QString open = s.open(QStringLiteral("ancien.qvr"), data_file_bytes(earlier_records()));
    const QString exp = s.file(QStringLiteral("garden.exp"));
    write_file(exp, data_file_bytes(record(record_layout::fish, {{1, "Orfe"}})));
    const QString existing = s.file(QStringLiteral("garden.qvr"));
    write_file(existing, "keep me");

    answer_file(exp);
    // The import asks before replacing garden.qvr. The queued "no" stops it, and the open file,
    // its path and its records stay.
    answer(prompts::Answer::no);
    s.w->data_file_commands().mnu_import_Click();
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    // Entry 0 is the file dialog, so entry 1 is the question, which names the existing file.
    QVERIFY(prompts::record().value(1).text.contains(existing));
    QCOMPARE(read_file(existing), QByteArray("keep me"));
    QCOMPARE(s.w->records().chemin_qvr(), open);
    QCOMPARE(s.w->records().nb_fiches(), 2);

    answer_file(exp);
    // The same import answered "yes" replaces garden.qvr and makes it the open file.
    answer(prompts::Answer::yes);
    s.w->data_file_commands().mnu_import_Click();
    QCOMPARE(s.w->records().chemin_qvr(), existing);
    QCOMPARE(s.w->records().table_fiches().text(2), QStringLiteral("Orfe"));
}

void TestDataFileCommands::import_wrong_marker() {
    Alone s;
    const QString open = s.open(QStringLiteral("ancien.qvr"), data_file_bytes(earlier_records()));
    const QString exp = s.file(QStringLiteral("garden.exp"));
    // An export file with a marker the import does not accept.
    write_file(exp, "<export>\r\n1\r\n");
    answer_file(exp);
    s.w->data_file_commands().mnu_import_Click();
    QCOMPARE(messages_containing(s.text(2)), 1);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    // Nothing is written for a refused import, and the open file stays open and saved.
    QVERIFY(!QFile::exists(s.file(QStringLiteral("garden.qvr"))));
    QCOMPARE(s.w->records().chemin_qvr(), open);
    QVERIFY(s.w->records().data_sauvegardé());
}

void TestDataFileCommands::quit_saves_or_stays_open() {
    Setup s;
    const QString path = s.open(QStringLiteral("j.qvr"), data_file_bytes(earlier_records()));
    s.w->records().set_line(2, QStringLiteral("Mare"));
    s.w->records().set_data_sauvegardé(false);
    // The records are unsaved and their path cannot be written. Quitting tries to save them
    // without any queued question answer.
    s.w->records().set_chemin_qvr(unwritable(s));
    // A running flash timer; it must still be running when quitting is refused.
    control<VbTimer>(s.w->advertising(), "Timer_flash")->set_interval(500);
    control<VbTimer>(s.w->advertising(), "Timer_flash")->set_enabled(true);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);

    s.w->mnu_quitter_Click();
    QCOMPARE(ended.count(), 0);
    QVERIFY(!s.w->unloaded());
    QVERIFY(control<VbTimer>(s.w->advertising(), "Timer_flash")->isActive());
    // The refused quit names its reason once, with the program kept running.
    QCOMPARE(messages_containing(QStringLiteral("stays open")), 1);

    // With the path back on the real file, the same quit saves and ends the program.
    s.w->records().set_chemin_qvr(path);
    s.w->mnu_quitter_Click();
    // The program ends once the usage record is answered or its two seconds are over.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    QCOMPARE(data_file::read(path, 20).table.text(2), QStringLiteral("Mare"));
}

void TestDataFileCommands::closing_asks_data() {
    QTest::addColumn<bool>("first_button");
    QTest::newRow("save") << true;
    QTest::newRow("do not save") << false;
}

void TestDataFileCommands::closing_asks() {
    QFETCH(bool, first_button);
    Setup s;
    const QByteArray bytes = data_file_bytes(earlier_records());
    const QString path = s.open(QStringLiteral("j.qvr"), bytes);
    // Shown so that close goes through the window's close handling and its question.
    s.w->show();
    s.w->records().set_line(2, QStringLiteral("Mare"));
    s.w->records().set_data_sauvegardé(false);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    Shown seen;
    answer_dialog(first_button, &seen);
    // close returns true: the window accepts the close whichever button was clicked.
    QVERIFY(s.w->close());
    QCOMPARE(seen.title, s.text(157));
    // The program ends once the usage record is answered or its two seconds are over.
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QVERIFY(s.w->unloaded());
    // Saved only with the first button; otherwise the file keeps the name it was loaded with.
    QCOMPARE(data_file::read(path, 20).table.text(2),
             first_button ? QStringLiteral("Mare") : QStringLiteral("Bassin du jardin"));
}

void TestDataFileCommands::closing_stays_open_when_save_fails() {
    Setup s;
    s.open(QStringLiteral("j.qvr"), data_file_bytes(earlier_records()));
    s.w->show();
    // Unsaved with an unwritable path, so the "save" chosen below fails.
    s.w->records().set_data_sauvegardé(false);
    const QString bad = unwritable(s);
    s.w->records().set_chemin_qvr(bad);
    // A running update timer with a long interval; a refused close must leave it running.
    control<VbTimer>(s.w->advertising(), "Timer_update")->set_interval(60000);
    control<VbTimer>(s.w->advertising(), "Timer_update")->set_enabled(true);
    QSignalSpy ended(s.w.get(), &frm_merovandilstek::program_ended);
    Shown seen;
    answer_dialog(true, &seen);
    // close returns false: the window refuses to close, stays visible and does not end the
    // program.
    QVERIFY(!s.w->close());
    QCOMPARE(ended.count(), 0);
    QVERIFY(!s.w->unloaded());
    QVERIFY(s.w->isVisible());
    QVERIFY(control<VbTimer>(s.w->advertising(), "Timer_update")->isActive());
    QCOMPARE(messages_containing(bad), 2); // the failed write, then why the window stays
    QVERIFY(!s.w->records().data_sauvegardé());
}

// Builds the test program's main, which creates the application object and runs every private
// slot, each _data row included.
QTEST_MAIN(TestDataFileCommands)
#include "tst_data_file_commands.moc"
