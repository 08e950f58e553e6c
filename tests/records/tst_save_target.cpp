// What a save may write over. The records go into the data file they came from, as it was when
// they were read or last written; a file the start-up refused, or one another program saved
// since, keeps its bytes unless the user chooses otherwise. The keeper adds a pond and presses
// the save button, and the test looks at the files.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/plain_user.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString new_pond = QStringLiteral("Bassin Neuf");

// What the messages about a file not read as it announces say was found.
const own_messages::Message count_disagrees{own_messages::data_file_found_count, {}};
constexpr int mixed_and_empty = own_messages::data_file_found_mixed_ends_and_empty_lines;

// The pond the keeper adds, as the data file holds it.
QStringList added_pond(const QString &name = new_pond) {
    return record(record_layout::pond, {{1, name}, {10, QStringLiteral("Bourgogne")}});
}

struct Session {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    // What the start showed.
    QList<prompts::Shown> start_prompts;

    void start(const QString &data_path) {
        folder.write_settings({{4, data_path}});
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("the window did not start");
        start_prompts = prompts::record();
        prompts::record().clear();
    }
    QString own(int number, const QString &path) const {
        return w->texts().own({number, {QDir::toNativeSeparators(path)}});
    }
    // On the pond page: Add, the pond's name and region typed, Accept.
    void add_pond(const QString &pond = new_pond) {
        control<QPushButton>(*w, "cmd_étang")->click();
        control<QPushButton>(*w, "cmd_ajouter")->click();
        QComboBox *name = w->findChild<QComboBox *>(QStringLiteral("cbo_nom"));
        name->lineEdit()->selectAll();
        QTest::keyClicks(name->lineEdit(), pond);
        control<QComboBox>(*w, "cbo_tab2_2")->lineEdit()->selectAll();
        QTest::keyClicks(control<QComboBox>(*w, "cbo_tab2_2")->lineEdit(), QStringLiteral("Bourgogne"));
        control<QPushButton>(*w, "cmd_accepter")->click();
        if (w->records().data_sauvegardé()) qFatal("the pond was not added");
    }
    void press_save() {
        QPushButton *save = control<QPushButton>(*w, "cmd_sortir_sauver");
        if (!save->isEnabled()) qFatal("the save button is disabled");
        save->click();
    }
    // The question before a save over `path`, not read as it announces, naming its copy and
    // what was found: by default, that its count and its lines disagree.
    QString question_over(const QString &path, const QString &copy,
                          const own_messages::Message &found = count_disagrees) const {
        return w->texts().own(
            {own_messages::data_file_not_as_announced,
             {QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy), w->texts().own(found)}});
    }
    // The same, with the backup copy lying beside the file and the copy it is kept in.
    QString question_over(const QString &path, const QString &copy, const QString &backup,
                          const QString &backup_copy, bool changed = false,
                          const own_messages::Message &found = count_disagrees) const {
        return w->texts().own({changed ? own_messages::data_file_changed_not_as_announced_backup
                                       : own_messages::data_file_not_as_announced_backup,
                               {QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy),
                                QDir::toNativeSeparators(backup), QDir::toNativeSeparators(backup_copy),
                                w->texts().own(found)}});
    }
    int shown(const QString &kind, const QString &text) const {
        int n = 0;
        for (const prompts::Shown &m : prompts::record())
            n += m.kind == kind && m.text == text;
        return n;
    }
    int messages_containing(const QString &part) const {
        int n = 0;
        for (const prompts::Shown &m : prompts::record())
            n += m.kind == QStringLiteral("message") && m.text.contains(part);
        return n;
    }
};

// Answers the save question of Open, New, Import, Save as and closing with its first button,
// "save".
void save_at_the_save_question() {
    when_modal<Dialog>(
        [](Dialog *d) { QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton); });
}

bool set_mode(const QString &path, mode_t mode) {
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// The file's modification time set to `seconds` after 1970, its bytes left as they are, as a
// copying or synchronising tool does.
bool set_time(const QString &path, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

QStringList files_in(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The next prompt's answer: a button, or the file a file dialog chooses.
void answer(prompts::Answer a, const QString &file = QString()) {
    prompts::Queued q;
    q.answer = a;
    q.text = file;
    prompts::queue(q);
}

// The records a data file holds, line by line: only a pond's name and region are compared, the
// rest being the page's own business.
QList<QStringList> ponds_in(const QString &path) {
    const data_file::Contents c = data_file::read(path, 20);
    QList<QStringList> out;
    for (int r = 0; r < c.nb_fiches; ++r)
        out.append({c.table.text(r * 20 + 1), c.table.text(r * 20 + 2), c.table.text(r * 20 + 11)});
    return out;
}

QList<QStringList> ponds_of(const QStringList &lines) {
    QList<QStringList> out;
    for (qsizetype r = 0; r + 20 <= lines.size(); r += 20)
        out.append({lines[r], lines[r + 1], lines[r + 10]});
    return out;
}

// What lies at `path`: its kind of node, its device number for a device, and its bytes.
QString node(const QString &path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("nothing");
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("pipe");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device %1:%2").arg(major(st.st_rdev)).arg(minor(st.st_rdev));
    if (S_ISREG(st.st_mode)) return QStringLiteral("file of %1 bytes").arg(st.st_size);
    return QStringLiteral("other");
}

// Lines ended by LF alone, as another system's editor leaves them.
QByteArray with_line_feeds(const QByteArray &bytes) {
    return QByteArray(bytes).replace("\r\n", "\n");
}

QByteArray five_megabytes_without_cr() {
    QStringList lines;
    while (lines.size() * 60 < 5 * 1024 * 1024)
        lines +=
            record(record_layout::fish, {{1, QStringLiteral("Koi Kohaku %1").arg(lines.size())},
                                         {18, QStringLiteral("Eau claire après le nettoyage du filtre")}});
    return with_line_feeds(data_file_bytes(lines));
}

// A pond and 199 fish: the file of the damages below, as the program wrote it.
QStringList two_hundred_records() {
    QStringList lines = record(record_layout::pond, {{1, QStringLiteral("Bassin du jardin")},
                                                     {10, QStringLiteral("Bretagne")},
                                                     {18, header()},
                                                     {19, QStringLiteral("Bassin du jardin")}});
    for (int k = 2; k <= 200; ++k)
        lines += record(record_layout::fish, {{1, QStringLiteral("Koi %1").arg(k)},
                                              {3, QStringLiteral("1")},
                                              {18, header()},
                                              {19, QStringLiteral("Bassin du jardin")}});
    return lines;
}

// A data file of 200 records as a damage left it.
QByteArray damaged(const QString &damage) {
    const QStringList whole = two_hundred_records();
    if (damage == QStringLiteral("a record replaced by a line of noise")) {
        // The hundredth record's 20 lines became one line.
        const QStringList lines =
            whole.mid(0, 99 * 20) + QStringList{QStringLiteral("ÿþ%$§ 3F9A ¤¤ §$%þÿ")} + whole.mid(100 * 20);
        return data_file_bytes(lines, QStringLiteral("200"));
    }
    if (damage == QStringLiteral("a count of two billion"))
        return data_file_bytes(whole, QStringLiteral("2000000000"));
    if (damage == QStringLiteral("zeros over the bytes after the first records")) {
        // What a write cut by a power failure can leave: a run of zero bytes in place of a stretch
        // of the file, here from the fourth record on.
        QByteArray bytes = data_file_bytes(whole);
        const qsizetype from = data_file_bytes(whole.mid(0, 3 * 20)).size();
        bytes.replace(from, 4096, QByteArray(4096, '\0'));
        return bytes;
    }
    if (damage == QStringLiteral("a stray CR inside a record")) {
        QStringList lines = whole;
        lines[149 * 20 + 1] = QStringLiteral("Koi\r150");
        return data_file_bytes(lines);
    }
    return data_file_bytes(whole);
}

// 200 ponds as earlier versions wrote them, before records had their upload header: showing one
// mends it, and the program saves it at once.
QStringList older_ponds() {
    QStringList lines;
    for (int k = 1; k <= 200; ++k) {
        const QString name = QStringLiteral("Bassin %1").arg(k);
        lines += record(record_layout::pond, {{1, name},
                                              {2, QStringLiteral("12000")},
                                              {10, QStringLiteral("Bretagne")},
                                              {18, QStringLiteral("Creusé au printemps")},
                                              {19, name}});
    }
    return lines;
}

// Those ponds as a damage left them: the hundredth's volume line holds a CR without its LF, and
// the last pond's owner line is empty. The line the CR splits off pushes every later line one
// down, and the empty last line is read past the count: the count still matches the lines.
QByteArray hidden_lone_cr() {
    QStringList lines = older_ponds();
    lines[99 * 20 + 2] = QStringLiteral("12\r000");
    lines[199 * 20 + 19] = QString();
    return data_file_bytes(lines);
}

// A sound backup copy of the ponds, as the program writes it.
QByteArray older_ponds_backup() {
    QStringList lines = older_ponds();
    lines[199 * 20 + 19] = QString();
    return data_file_bytes(lines, QStringLiteral(" 200 "));
}

// The prompts open their real windows while it lives.
struct RealPrompts {
    RealPrompts() { prompts::set_test_mode(false); }
    ~RealPrompts() { prompts::set_test_mode(true); }
};

// A pond and five of its fish, as the program wrote them before records had their upload header
// and photos their upload part: Anna's and Carla's remarks have no header, Bruno's and Carla's
// photo no upload part; Emil has both. Showing such a record mends it.
QStringList records_to_mend(const QString &picture) {
    const QString pond = QStringLiteral("Bassin du jardin");
    const QString photo = "[001]" + picture + s254 + QStringLiteral("Koi au printemps") + s255;
    auto fish = [&](const QString &name, const QString &remarks, const QString &photos) {
        return record(record_layout::fish,
                      {{1, QStringLiteral("Kohaku")}, {3, name}, {7, photos}, {18, remarks}, {19, pond}});
    };
    return record(record_layout::pond,
                  {{1, pond}, {10, QStringLiteral("Bretagne")}, {18, header()}, {19, pond}}) +
           fish(QStringLiteral("Anna"), QStringLiteral("Avant#\nla mise à jour"), QString()) +
           fish(QStringLiteral("Bruno"), header(), photo) +
           fish(QStringLiteral("Carla"), QStringLiteral("Nourrie au printemps"), photo) +
           fish(QStringLiteral("Dora"), header(), QString()) +
           fish(QStringLiteral("Emil"), QStringLiteral("Arrivée en mai"), QString());
}

// The records a file of these bytes holds as the format defines them: the lines after the
// count line, each ended by CR (an LF after it belongs to the line end), in whole records of 20.
int records_in(const QByteArray &bytes) {
    const qsizetype lines = bytes.count('\r') - 2;
    return static_cast<int>((lines + 19) / 20);
}

} // namespace

class TestSaveTarget : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void refused_file_keeps_its_bytes_data();
    void refused_file_keeps_its_bytes();
    void refused_file_and_the_new_name_cancelled();
    void loaded_file_is_written_over();
    void file_changed_since_the_load_data();
    void file_changed_since_the_load();
    void read_only_file_refused_data();
    void read_only_file_refused();
    void leftover_temporary_files_removed();
    void links_to_the_data_file_stay_links_data();
    void links_to_the_data_file_stay_links();
    void not_read_as_announced_data();
    void not_read_as_announced();
    void copy_name_taken();
    void copy_not_made();
    void save_failed_after_the_copy();
    void quit_asks_too();
    void another_file_loaded_asks_nothing();
    void not_read_as_announced_and_changed_since_data();
    void not_read_as_announced_and_changed_since();
    void backup_beside_kept_data();
    void backup_beside_kept();
    void records_mended_when_shown_wait_for_the_users_save_data();
    void records_mended_when_shown_wait_for_the_users_save();
    void lone_cr_hidden_by_an_empty_last_line();
    void changed_while_the_question_is_open_data();
    void changed_while_the_question_is_open();
};

void TestSaveTarget::refused_file_keeps_its_bytes_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray thirty = data_file_bytes([] {
        QStringList l;
        for (int k = 0; k < 15; ++k)
            l += earlier_records();
        return l;
    }());
    QTest::newRow("thirty records with line feeds") << "file" << with_line_feeds(thirty);
    QTest::newRow("pipe") << "pipe" << QByteArray();
    QTest::newRow("device") << "device" << QByteArray();
    QTest::newRow("empty file") << "file" << QByteArray();
    QTest::newRow("five megabytes without CR") << "file" << five_megabytes_without_cr();
}

void TestSaveTarget::refused_file_keeps_its_bytes() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  chosen = x.folder.file(QStringLiteral("nouveau.qvr"));
    const QByteArray native = QFile::encodeName(path);
    if (kind == QStringLiteral("file"))
        write_file(path, bytes);
    else if (kind == QStringLiteral("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    // The null device's numbers: a node the system gives meaning to, made in the test's folder.
    else if (::mknod(native.constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        QSKIP("device nodes cannot be made here (no right to); the other kinds of file are tested");
    const QString before = node(path);
    x.start(path);
    // The start refused it with its message and keeps its name, but names no file loaded.
    QCOMPARE(x.w->records().chemin_qvr(), path);
    QCOMPARE(x.w->StatusBar1()->text(2), x.w->texts().at(152));

    x.add_pond();
    answer(prompts::Answer::ok);         // the message that the file is kept
    answer(prompts::Answer::ok, chosen); // the new file's name
    x.press_save();

    QCOMPARE(x.shown(QStringLiteral("message"), x.own(own_messages::data_file_not_loaded, path)), 1);
    QCOMPARE(prompts::count(QStringLiteral("save")), 1);
    QCOMPARE(node(path), before);
    if (kind == QStringLiteral("file")) QCOMPARE(read_file(path), bytes);
    QVERIFY(!QFile::exists(x.folder.file(QStringLiteral("jardin.bak"))));
    // The records went into the file the keeper named, which is now the open one.
    QCOMPARE(ponds_in(chosen), ponds_of(added_pond()));
    QCOMPARE(ponds_in(x.folder.file(QStringLiteral("nouveau.bak"))), ponds_of(added_pond()));
    QCOMPARE(x.w->records().chemin_qvr(), chosen);
    QCOMPARE(x.folder.read_settings().value(3), chosen);
    QVERIFY(x.w->records().data_sauvegardé());
    QCOMPARE(x.w->StatusBar1()->text(2), QStringLiteral("NOUVEAU"));
}

void TestSaveTarget::refused_file_and_the_new_name_cancelled() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr"));
    const QByteArray bytes = with_line_feeds(data_file_bytes(earlier_records()));
    write_file(path, bytes);
    x.start(path);
    x.add_pond();
    answer(prompts::Answer::ok);
    answer(prompts::Answer::cancel); // no name given
    x.press_save();
    QCOMPARE(read_file(path), bytes);
    QCOMPARE(x.w->records().chemin_qvr(), path);
    QVERIFY(!x.w->records().data_sauvegardé());
    QCOMPARE(QDir(x.folder.path()).entryList({QStringLiteral("*.qvr"), QStringLiteral("*.bak")}, QDir::Files),
             QStringList{QStringLiteral("jardin.qvr")});
}

void TestSaveTarget::loaded_file_is_written_over() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr"));
    write_file(path, data_file_bytes(earlier_records()));
    x.start(path);
    x.add_pond();
    x.press_save();
    // Saved again after another change: the file written by the first save is still the
    // program's own.
    x.add_pond(QStringLiteral("Mare"));
    x.press_save();
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(ponds_in(path), ponds_of(earlier_records() + added_pond() + added_pond(QStringLiteral("Mare"))));
    QVERIFY(x.w->records().data_sauvegardé());
}

void TestSaveTarget::file_changed_since_the_load_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<prompts::Answer>("choice");
    QTest::addColumn<QString>("holds"); // "other", "records" or "unsaved"
    QTest::newRow("saved anew elsewhere, replace it") << "renamed over" << prompts::Answer::yes << "records";
    QTest::newRow("saved anew elsewhere, save nothing")
        << "renamed over" << prompts::Answer::cancel << "unsaved";
    QTest::newRow("saved anew elsewhere, a new file") << "renamed over" << prompts::Answer::no << "other";
    QTest::newRow("edited in place, save nothing") << "in place" << prompts::Answer::cancel << "unsaved";
    QTest::newRow("edited in place, replace it") << "in place" << prompts::Answer::yes << "records";
}

void TestSaveTarget::file_changed_since_the_load() {
    QFETCH(QString, how);
    QFETCH(prompts::Answer, choice);
    QFETCH(QString, holds);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  chosen = x.folder.file(QStringLiteral("nouveau.qvr"));
    write_file(path, data_file_bytes(earlier_records()));
    x.start(path);
    x.add_pond();

    // Another program saves the file with a record of its own.
    const QStringList elsewhere =
        earlier_records() +
        record(record_layout::pond, {{1, QStringLiteral("Mare")}, {10, QStringLiteral("Alsace")}});
    const QByteArray other = data_file_bytes(elsewhere);
    if (how == QStringLiteral("in place")) {
        write_file(path, other);
    } else {
        const QString beside = x.folder.file(QStringLiteral("jardin.autre"));
        write_file(beside, other);
        QCOMPARE(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()), 0);
    }

    answer(choice);
    if (choice == prompts::Answer::no) answer(prompts::Answer::ok, chosen);
    x.press_save();

    QCOMPARE(x.shown(QStringLiteral("question"), x.own(own_messages::data_file_changed, path)), 1);
    if (holds == QStringLiteral("records")) {
        QCOMPARE(ponds_in(path), ponds_of(earlier_records() + added_pond()));
        QVERIFY(x.w->records().data_sauvegardé());
    } else {
        QCOMPARE(read_file(path), other);
    }
    if (holds == QStringLiteral("unsaved")) {
        QVERIFY(!x.w->records().data_sauvegardé());
        QCOMPARE(x.w->records().chemin_qvr(), path);
        QCOMPARE(prompts::count(QStringLiteral("save")), 0);
    }
    if (holds == QStringLiteral("other")) {
        QCOMPARE(ponds_in(chosen), ponds_of(earlier_records() + added_pond()));
        QCOMPARE(x.w->records().chemin_qvr(), chosen);
        QVERIFY(x.w->records().data_sauvegardé());
    }
}

void TestSaveTarget::read_only_file_refused_data() {
    QTest::addColumn<bool>("root");
    QTest::addColumn<QString>("read_only"); // "data file", "folder", "backup" or "settings file"
    for (const bool root : {true, false}) {
        const char *who = root ? "root" : "plain user";
        for (const char *what : {"data file", "folder", "backup", "settings file"})
            QTest::addRow("%s, %s", who, what) << root << QString::fromLatin1(what);
    }
}

void TestSaveTarget::read_only_file_refused() {
    QFETCH(bool, root);
    QFETCH(QString, read_only);
    if (root && !plain_user::running_as_root())
        QSKIP("the test does not run as root: the superuser's half is left out, the plain user's runs");
    if (!root && plain_user::running_as_root() && plain_user::uid() == static_cast<uid_t>(-1))
        QSKIP("this system has no user \"nobody\" to run the plain user's half as");
    Session x;
    // The data lie in a folder of their own; for the plain user's half, the user owns both it
    // and the program folder.
    const QString folder = x.folder.file(QStringLiteral("eau")),
                  path = folder + QStringLiteral("/jardin.qvr"),
                  backup = folder + QStringLiteral("/jardin.bak"), ini = x.folder.settings_path();
    QVERIFY(QDir().mkdir(folder));
    const QByteArray old = data_file_bytes(earlier_records()),
                     old_backup = data_file_bytes(earlier_records(), QStringLiteral(" 2 "));
    write_file(path, old);
    write_file(backup, old_backup);
    x.start(path);
    if (!root) {
        for (const QString &p : {x.folder.path(), ini, folder, path, backup})
            QVERIFY(plain_user::give(p));
    }
    const QByteArray old_settings = read_file(ini);
    x.add_pond();
    // A setting changed too: the save writes the settings file as well.
    x.w->settings().set_keeping_saved_state(SettingsLine::first_pond_region, QStringLiteral("Normandie"));
    x.w->settings().set_saved(false);
    const QString refused = read_only == QStringLiteral("backup")          ? backup
                            : read_only == QStringLiteral("settings file") ? ini
                                                                           : path;
    const bool folder_refused = read_only == QStringLiteral("folder");
    QVERIFY(set_mode(folder_refused ? folder : refused, folder_refused ? 0555 : 0444));

    const QString message = x.own(own_messages::file_read_only, refused);
    auto save = [&] {
        x.press_save();
        return QStringLiteral("messages naming it read-only: %1; messages: %2; beeps: %3; records saved: %4; "
                              "settings saved: %5")
            .arg(x.messages_containing(message))
            .arg(prompts::count(QStringLiteral("message")))
            .arg(prompts::count(QStringLiteral("beep")))
            .arg(x.w->records().data_sauvegardé() ? "yes" : "no", x.w->settings().saved() ? "yes" : "no");
    };
    // Handing the files to the plain user and taking a write bit moved their change times: a save
    // over the data file and over the settings file asks first, and the keeper says to replace
    // them. The read-only message comes before, between or after the questions, and takes an
    // answer of its own.
    for (int k = 0; k < 3; ++k)
        answer(prompts::Answer::yes);
    const QString seen = root ? save() : plain_user::run(save);
    QVERIFY(set_mode(folder, 0755));
    QVERIFY(set_mode(ini, 0600));

    const QString normandie = QStringLiteral("Normandie");
    if (read_only == QStringLiteral("settings file")) {
        QCOMPARE(seen,
                 QStringLiteral("messages naming it read-only: 1; messages: 1; beeps: 0; records saved: yes; "
                                "settings saved: no"));
        QCOMPARE(read_file(ini), old_settings);
    } else {
        QCOMPARE(x.folder.read_settings().value(30), normandie);
    }
    if (read_only == QStringLiteral("backup")) {
        // The data file holds the records: only the copy is refused.
        QCOMPARE(seen,
                 QStringLiteral("messages naming it read-only: 1; messages: 1; beeps: 0; records saved: yes; "
                                "settings saved: yes"));
    } else if (read_only != QStringLiteral("settings file")) {
        QCOMPARE(seen,
                 QStringLiteral("messages naming it read-only: 1; messages: 1; beeps: 1; records saved: no; "
                                "settings saved: yes"));
    }
    if (read_only == QStringLiteral("data file") || folder_refused)
        QCOMPARE(read_file(path), old);
    else
        QCOMPARE(ponds_in(path), ponds_of(earlier_records() + added_pond()));
    if (read_only != QStringLiteral("settings file")) QCOMPARE(read_file(backup), old_backup);
    QCOMPARE(files_in(folder), (QStringList{QStringLiteral("jardin.bak"), QStringLiteral("jardin.qvr")}));
}

void TestSaveTarget::leftover_temporary_files_removed() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr"));
    write_file(path, data_file_bytes(earlier_records()));
    x.start(path);
    const QString folder = x.folder.path();
    // What saves killed just before their rename leave: a whole copy under the temporary name.
    const QStringList stale = {QStringLiteral(".jardin.qvr.merovandilstek-temp-k3j2h1"),
                               QStringLiteral(".jardin.bak.merovandilstek-temp-9zz0a"),
                               QStringLiteral(".merovandilstek.ini.merovandilstek-temp-4b7c")};
    // Names of other files, or of other programs: none is the leftover of these files' saves.
    QStringList kept = {QStringLiteral("jardin.qvr.k3j2h1"),
                        QStringLiteral("jardin.qvr.merovandilstek-temp-k3j2h1"),
                        QStringLiteral(".jardin.qvr.merovandilstek-temp-"),
                        QStringLiteral(".jardin.qvr.merovandilstek-temp-K3J2H1"),
                        QStringLiteral(".jardin.qvr.merovandilstek-temp-k3j2h1.bak"),
                        QStringLiteral(".jardin.qvr.merovandilstek-temp-k3_j2"),
                        QStringLiteral(".autre.qvr.merovandilstek-temp-k3j2h1"),
                        QStringLiteral(".jardin.qvr2.merovandilstek-temp-k3j2h1")};
    for (const QString &name : stale + kept)
        write_file(x.folder.file(name), QByteArray("<torvalemnistro>\r\n0\r\n"));
    // A link of that name is not followed, and stays.
    const QString link = QStringLiteral(".jardin.qvr.merovandilstek-temp-l1nk");
    QVERIFY(QFile::link(x.folder.file(QStringLiteral("jardin.qvr.k3j2h1")), x.folder.file(link)));
    kept << link;
    // A save under way elsewhere holds its temporary file locked.
    const QString busy = QStringLiteral(".jardin.qvr.merovandilstek-temp-bu5y");
    write_file(x.folder.file(busy), QByteArray("partial"));
    const int busy_fd = ::open(QFile::encodeName(x.folder.file(busy)).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(busy_fd >= 0);
    QCOMPARE(::flock(busy_fd, LOCK_EX | LOCK_NB), 0);
    kept << busy;
    // Another user's file of that name is not this user's to remove.
    if (plain_user::running_as_root() && plain_user::uid() != static_cast<uid_t>(-1)) {
        const QString others = QStringLiteral(".jardin.qvr.merovandilstek-temp-0th3r");
        write_file(x.folder.file(others), QByteArray("theirs"));
        QVERIFY(plain_user::give(x.folder.file(others)));
        kept << others;
    }

    x.add_pond();
    x.w->settings().set_saved(false);
    x.press_save();
    ::close(busy_fd);

    QCOMPARE(prompts::record().size(), 0);
    QVERIFY(x.w->records().data_sauvegardé() && x.w->settings().saved());
    // The links file is the program's own, written at start-up when missing.
    QStringList expected =
        kept + QStringList{QStringLiteral("jardin.bak"), QStringLiteral("jardin.qvr"),
                           QStringLiteral("merovandilstek.ini"), QStringLiteral("internet.dat")};
    QStringList present = files_in(folder);
    expected.sort();
    present.sort();
    QCOMPARE(present, expected);
    QCOMPARE(read_file(x.folder.file(QStringLiteral("jardin.qvr.k3j2h1"))),
             QByteArray("<torvalemnistro>\r\n0\r\n"));
}

void TestSaveTarget::links_to_the_data_file_stay_links_data() {
    QTest::addColumn<int>("links");
    QTest::addColumn<bool>("relative");
    QTest::newRow("one link") << 1 << false;
    QTest::newRow("a link to a link") << 2 << false;
    QTest::newRow("a link to a link, each relative to its folder") << 2 << true;
    QTest::newRow("three links") << 3 << true;
}

// The data file opened through a chain of symbolic links: each save writes the file at its end,
// and every link stays the link it was.
void TestSaveTarget::links_to_the_data_file_stay_links() {
    QFETCH(int, links);
    QFETCH(bool, relative);
    Session x;
    QVERIFY(QDir(x.folder.path()).mkpath(QStringLiteral("vrai/fichiers")));
    QVERIFY(QDir(x.folder.path()).mkpath(QStringLiteral("liens")));
    const QString real = x.folder.file(QStringLiteral("vrai/fichiers/jardin.qvr"));
    write_file(real, data_file_bytes(earlier_records()));
    // Link k lies in "liens" and names link k + 1; the last names the real file.
    QStringList chain;
    for (int k = 1; k <= links; ++k)
        chain << x.folder.file(QStringLiteral("liens/lien%1.qvr").arg(k));
    QStringList named;
    for (int k = 0; k < links; ++k) {
        const QString next = k + 1 < links ? chain[k + 1] : real;
        const QString name =
            relative ? QDir(x.folder.file(QStringLiteral("liens"))).relativeFilePath(next) : next;
        QCOMPARE(::symlink(QFile::encodeName(name).constData(), QFile::encodeName(chain[k]).constData()), 0);
        named << name;
    }
    auto links_kept = [&] {
        for (int k = 0; k < links; ++k) {
            if (!QFileInfo(chain[k]).isSymLink()) return false;
            char buf[4096];
            const ssize_t n = ::readlink(QFile::encodeName(chain[k]).constData(), buf, sizeof buf);
            if (n < 0 || QFile::decodeName(QByteArray(buf, n)) != named[k]) return false;
        }
        return true;
    };
    x.start(chain.first());

    x.add_pond();
    x.press_save();
    QCOMPARE(prompts::record().size(), 0);
    QVERIFY(x.w->records().data_sauvegardé());
    QVERIFY(links_kept());
    QCOMPARE(ponds_in(real), ponds_of(earlier_records() + added_pond()));

    // The file saved is the one the records now come from: the next save writes it again
    // without a question.
    x.add_pond(QStringLiteral("Bassin Deux"));
    x.press_save();
    QCOMPARE(prompts::record().size(), 0);
    QVERIFY(links_kept());
    QCOMPARE(ponds_in(real),
             ponds_of(earlier_records() + added_pond() + added_pond(QStringLiteral("Bassin Deux"))));
    QCOMPARE(files_in(x.folder.file(QStringLiteral("vrai/fichiers"))),
             QStringList{QStringLiteral("jardin.qvr")});
}

void TestSaveTarget::not_read_as_announced_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<prompts::Answer>("choice");
    const QStringList damages = {QStringLiteral("a record replaced by a line of noise"),
                                 QStringLiteral("a count of two billion"),
                                 QStringLiteral("zeros over the bytes after the first records"),
                                 QStringLiteral("a stray CR inside a record")};
    const QList<QPair<const char *, prompts::Answer>> answers = {{"replace it", prompts::Answer::yes},
                                                                 {"a new file", prompts::Answer::no},
                                                                 {"save nothing", prompts::Answer::cancel}};
    for (const QString &damage : damages) {
        for (const auto &[what, choice] : answers)
            QTest::addRow("%s, %s", qPrintable(damage), what) << damage << choice;
    }
    // Nothing to ask about: the file is replaced as before.
    QTest::newRow("read whole") << "none" << prompts::Answer::yes;
}

// The file the records came from, unchanged since, but loaded otherwise than its count line
// announces: the keeper adds a pond and presses the save button.
void TestSaveTarget::not_read_as_announced() {
    QFETCH(QString, damage);
    QFETCH(prompts::Answer, choice);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  chosen = x.folder.file(QStringLiteral("nouveau.qvr"));
    const QByteArray bytes = damaged(damage);
    const int loaded = records_in(bytes);
    write_file(path, bytes);
    x.start(path);
    QCOMPARE(x.w->records().nb_fiches(), loaded);

    x.add_pond();
    const bool asked = damage != QStringLiteral("none");
    if (asked) answer(choice);
    if (choice == prompts::Answer::no) answer(prompts::Answer::ok, chosen);
    x.press_save();

    const QString question = x.question_over(path, copy);
    QCOMPARE(x.shown(QStringLiteral("question"), question), asked ? 1 : 0);
    QCOMPARE(prompts::count(QStringLiteral("question")), asked ? 1 : 0);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(prompts::count(QStringLiteral("save")), choice == prompts::Answer::no ? 1 : 0);
    // What the records are once saved: the records as loaded, then the pond.
    auto holds_the_records = [&](const QString &file) {
        const data_file::Contents c = data_file::read(file, 20);
        return c.status == data_file::Status::ok && c.as_announced() && c.nb_fiches == loaded + 1 &&
               c.table.text(1) == record_layout::pond &&
               c.table.text(2) == QStringLiteral("Bassin du jardin") &&
               c.table.text(loaded * 20 + 1) == record_layout::pond &&
               c.table.text(loaded * 20 + 2) == new_pond;
    };
    const QString backup = x.folder.file(QStringLiteral("jardin.bak"));
    if (!asked || choice == prompts::Answer::yes) {
        // The file's bytes as they were lie beside it, and the records replace it.
        QVERIFY(holds_the_records(path));
        QVERIFY(holds_the_records(backup));
        if (asked)
            QCOMPARE(read_file(copy), bytes);
        else
            QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(x.w->records().data_sauvegardé());
        QCOMPARE(x.w->records().chemin_qvr(), path);

        // The file now holds what the program holds: the next save asks nothing and keeps the copy.
        x.add_pond(QStringLiteral("Mare"));
        x.press_save();
        QCOMPARE(prompts::count(QStringLiteral("question")), asked ? 1 : 0);
        QCOMPARE(data_file::read(path, 20).nb_fiches, loaded + 2);
        if (asked) QCOMPARE(read_file(copy), bytes);
        QCOMPARE(files_in(x.folder.path()).filter(QStringLiteral("_as_read")).size(), asked ? 1 : 0);
        return;
    }
    // Otherwise the file and its bytes stay as they were, and no copy was needed.
    QCOMPARE(read_file(path), bytes);
    QVERIFY(!QFileInfo::exists(copy));
    QVERIFY(!QFileInfo::exists(backup));
    if (choice == prompts::Answer::no) {
        QVERIFY(holds_the_records(chosen));
        QCOMPARE(x.w->records().chemin_qvr(), chosen);
        QVERIFY(x.w->records().data_sauvegardé());
        QCOMPARE(x.folder.read_settings().value(3), chosen);
    } else {
        QVERIFY(!x.w->records().data_sauvegardé());
        QCOMPARE(x.w->records().chemin_qvr(), path);
        QCOMPARE(x.w->records().nb_fiches(), loaded + 1);
        QVERIFY(control<QPushButton>(*x.w, "cmd_sortir_sauver")->isEnabled());
    }
}

// A copy of that name is there already: it stays, and the bytes go under the next free name.
void TestSaveTarget::copy_name_taken() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  taken = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read_2.qvr"));
    const QByteArray bytes = damaged(QStringLiteral("a record replaced by a line of noise")),
                     earlier = data_file_bytes(earlier_records());
    write_file(path, bytes);
    write_file(taken, earlier);
    x.start(path);
    x.add_pond();
    answer(prompts::Answer::yes);
    x.press_save();
    QCOMPARE(x.shown(QStringLiteral("question"), x.question_over(path, copy)), 1);
    QCOMPARE(read_file(taken), earlier);
    QCOMPARE(read_file(copy), bytes);
    QVERIFY(x.w->records().data_sauvegardé());
}

// Without the copy nothing is written over the file: the keeper is told, naming the file and
// the copy, and the records stay unsaved until a save can keep the bytes.
void TestSaveTarget::copy_not_made() {
    Session x;
    const QString folder = x.folder.file(QStringLiteral("eau")),
                  path = folder + QStringLiteral("/jardin.qvr"),
                  copy = folder + QStringLiteral("/jardin_as_read.qvr");
    QVERIFY(QDir().mkdir(folder));
    const QByteArray bytes = damaged(QStringLiteral("a count of two billion"));
    write_file(path, bytes);
    x.start(path);
    x.add_pond();
    // Nothing can be added to the folder, the copy included.
    QVERIFY(set_mode(folder, 0555));
    answer(prompts::Answer::yes);
    answer(prompts::Answer::ok);
    x.press_save();
    QVERIFY(set_mode(folder, 0755));
    QCOMPARE(x.messages_containing(
                 x.w->texts().own({own_messages::as_read_copy_not_made,
                                   {QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy)}})),
             1);
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    QCOMPARE(read_file(path), bytes);
    QCOMPARE(files_in(folder), QStringList{QStringLiteral("jardin.qvr")});
    QVERIFY(!x.w->records().data_sauvegardé());

    // Once the folder takes files again, the next save asks again and keeps the bytes.
    prompts::record().clear();
    answer(prompts::Answer::yes);
    x.press_save();
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(data_file::read(path, 20).nb_fiches, 201);
    QVERIFY(x.w->records().data_sauvegardé());
}

// A save that fails once the copies are made (a record holds a character the file cannot store)
// leaves the file and its backup as they were; the next save asks again and names the copies
// already made, which keep the bytes: no second copies are made.
void TestSaveTarget::save_failed_after_the_copy() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  backup = x.folder.file(QStringLiteral("jardin.bak")),
                  backup_copy = x.folder.file(QStringLiteral("jardin_as_read.bak"));
    const QByteArray bytes = damaged(QStringLiteral("a record replaced by a line of noise")),
                     sound_backup = data_file_bytes(two_hundred_records(), QStringLiteral(" 200 "));
    write_file(path, bytes);
    write_file(backup, sound_backup);
    x.start(path);
    x.add_pond();
    const qsizetype name_line = qsizetype(200) * 20 + 2;
    const QString name = x.w->records().table_fiches().text(name_line);
    QCOMPARE(name, new_pond);
    x.w->records().set_line(name_line, name + QStringLiteral(" \u4E2D"));
    const QString question = x.question_over(path, copy, backup, backup_copy);
    answer(prompts::Answer::yes);
    answer(prompts::Answer::ok); // the message that the file was not written
    x.press_save();
    QCOMPARE(x.shown(QStringLiteral("question"), question), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QCOMPARE(read_file(path), bytes);
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(read_file(backup), sound_backup);
    QCOMPARE(read_file(backup_copy), sound_backup);
    QVERIFY(!x.w->records().data_sauvegardé());

    prompts::record().clear();
    x.w->records().set_line(name_line, name);
    answer(prompts::Answer::yes);
    x.press_save();
    QCOMPARE(x.shown(QStringLiteral("question"), question), 1);
    QCOMPARE(prompts::record().size(), 1);
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(read_file(backup_copy), sound_backup);
    QCOMPARE(files_in(x.folder.path()).filter(QStringLiteral("_as_read")),
             (QStringList{QStringLiteral("jardin_as_read.bak"), QStringLiteral("jardin_as_read.qvr")}));
    QCOMPARE(data_file::read(path, 20).nb_fiches, 201);
    QVERIFY(x.w->records().data_sauvegardé());
}

// Quit saves through the same question; Cancel keeps the program open with its records.
void TestSaveTarget::quit_asks_too() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr"));
    const QByteArray bytes = damaged(QStringLiteral("a stray CR inside a record"));
    write_file(path, bytes);
    x.start(path);
    x.add_pond();
    QSignalSpy ended(x.w.get(), &frm_merovandilstek::program_ended);

    answer(prompts::Answer::cancel);
    answer(prompts::Answer::ok); // the message that the program stays open
    x.w->menu(QStringLiteral("mnu_quitter"))->trigger();
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QVERIFY(!x.w->unloaded());
    QCOMPARE(read_file(path), bytes);
    QVERIFY(!QFileInfo::exists(copy));

    prompts::record().clear();
    answer(prompts::Answer::yes);
    x.w->menu(QStringLiteral("mnu_quitter"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(data_file::read(path, 20).nb_fiches, 202);
}

// The question belongs to the file loaded: once another file is opened, its saves ask nothing.
void TestSaveTarget::another_file_loaded_asks_nothing() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  other = x.folder.file(QStringLiteral("mare.qvr"));
    const QByteArray bytes = damaged(QStringLiteral("a count of two billion"));
    write_file(path, bytes);
    write_file(other, data_file_bytes(earlier_records()));
    x.start(path);
    answer(prompts::Answer::ok, other);
    x.w->menu(QStringLiteral("mnu_charger"))->trigger();
    QCOMPARE(x.w->records().chemin_qvr(), other);
    prompts::record().clear();
    x.add_pond();
    x.press_save();
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(ponds_in(other), ponds_of(earlier_records() + added_pond()));
    QCOMPARE(read_file(path), bytes);
}

void TestSaveTarget::not_read_as_announced_and_changed_since_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<prompts::Answer>("choice");
    QTest::newRow("its time changed, replace it") << "time" << prompts::Answer::yes;
    QTest::newRow("its time changed, a new file") << "time" << prompts::Answer::no;
    QTest::newRow("its time changed, save nothing") << "time" << prompts::Answer::cancel;
    QTest::newRow("its mode changed, replace it") << "mode" << prompts::Answer::yes;
    QTest::newRow("written anew by another program, replace it") << "bytes" << prompts::Answer::yes;
}

// A file loaded otherwise than it announces, then touched, given another mode or written anew
// after the load: the save asks once, naming the file and the copy, and no Yes writes over it
// before the bytes lying there now are kept in the copy.
void TestSaveTarget::not_read_as_announced_and_changed_since() {
    QFETCH(QString, change);
    QFETCH(prompts::Answer, choice);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  backup = x.folder.file(QStringLiteral("jardin.bak")),
                  chosen = x.folder.file(QStringLiteral("nouveau.qvr"));
    const QByteArray loaded_bytes = damaged(QStringLiteral("a record replaced by a line of noise"));
    write_file(path, loaded_bytes);
    x.start(path);
    const int loaded = records_in(loaded_bytes);
    QCOMPARE(x.w->records().nb_fiches(), loaded);
    QByteArray lying = loaded_bytes;
    if (change == QStringLiteral("time")) {
        QVERIFY(set_time(path, 1000000000));
    } else if (change == QStringLiteral("mode")) {
        QVERIFY(set_mode(path, 0640));
    } else {
        lying = damaged(QStringLiteral("a count of two billion"));
        write_file(path, lying);
    }
    x.add_pond();
    answer(choice);
    if (choice == prompts::Answer::no) answer(prompts::Answer::ok, chosen);
    x.press_save();

    const QString question =
        x.w->texts().own({own_messages::data_file_changed_not_as_announced,
                          {QDir::toNativeSeparators(path), QDir::toNativeSeparators(copy),
                           x.w->texts().own(count_disagrees)}});
    QCOMPARE(x.shown(QStringLiteral("question"), question), 1);
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    if (choice != prompts::Answer::yes) {
        // Nothing written over the file, and no copy needed.
        QCOMPARE(read_file(path), lying);
        QVERIFY(!QFileInfo::exists(copy));
        QVERIFY(!QFileInfo::exists(backup));
        QCOMPARE(x.w->records().data_sauvegardé(), choice == prompts::Answer::no);
        if (choice == prompts::Answer::no) {
            QCOMPARE(data_file::read(chosen, 20).nb_fiches, loaded + 1);
            QCOMPARE(x.w->records().chemin_qvr(), chosen);
        }
        return;
    }
    // The bytes that lay there are in the copy; the file and its backup hold the records.
    QCOMPARE(read_file(copy), lying);
    for (const QString &file : {path, backup}) {
        const data_file::Contents c = data_file::read(file, 20);
        QVERIFY(c.as_announced());
        QCOMPARE(c.nb_fiches, loaded + 1);
        QCOMPARE(c.table.text(loaded * 20 + 2), new_pond);
    }
    QVERIFY(x.w->records().data_sauvegardé());
    // Written by the program, the file asks nothing more.
    x.add_pond(QStringLiteral("Mare"));
    x.press_save();
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(data_file::read(path, 20).nb_fiches, loaded + 2);
    QCOMPARE(read_file(copy), lying);
}

void TestSaveTarget::backup_beside_kept_data() {
    QTest::addColumn<QString>("beside"); // what else lies there, or how the file changed
    QTest::addColumn<prompts::Answer>("choice");
    QTest::newRow("replace it") << "" << prompts::Answer::yes;
    QTest::newRow("a new file") << "" << prompts::Answer::no;
    QTest::newRow("save nothing") << "" << prompts::Answer::cancel;
    QTest::newRow("the backup copy's name taken, replace it") << "taken" << prompts::Answer::yes;
    QTest::newRow("a broken link under the backup copy's name, replace it") << "link" << prompts::Answer::yes;
    QTest::newRow("its time changed since, replace it") << "touched" << prompts::Answer::yes;
}

// The backup copy beside a file loaded otherwise than it announces is often the last sound copy
// of its records: the question names it and where it is kept, and a Yes keeps it beside the copy
// of the file before the new backup replaces it.
void TestSaveTarget::backup_beside_kept() {
    QFETCH(QString, beside);
    QFETCH(prompts::Answer, choice);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  backup = x.folder.file(QStringLiteral("jardin.bak")),
                  chosen = x.folder.file(QStringLiteral("nouveau.qvr"));
    const bool next_names = beside == QStringLiteral("taken") || beside == QStringLiteral("link");
    const QString tail = next_names ? QStringLiteral("_2") : QString();
    const QString copy = x.folder.file(QStringLiteral("jardin_as_read%1.qvr").arg(tail)),
                  backup_copy = x.folder.file(QStringLiteral("jardin_as_read%1.bak").arg(tail)),
                  first_backup_copy = x.folder.file(QStringLiteral("jardin_as_read.bak"));
    const QByteArray bytes = damaged(QStringLiteral("a record replaced by a line of noise")),
                     sound_backup = data_file_bytes(two_hundred_records(), QStringLiteral(" 200 ")),
                     earlier = data_file_bytes(earlier_records());
    write_file(path, bytes);
    write_file(backup, sound_backup);
    if (beside == QStringLiteral("taken")) write_file(first_backup_copy, earlier);
    const QByteArray nowhere = QFile::encodeName(x.folder.file(QStringLiteral("ailleurs/rien.bak")));
    if (beside == QStringLiteral("link"))
        QCOMPARE(::symlink(nowhere.constData(), QFile::encodeName(first_backup_copy).constData()), 0);
    x.start(path);
    const int loaded = records_in(bytes);
    if (beside == QStringLiteral("touched")) QVERIFY(set_time(path, 1000000000));
    x.add_pond();
    answer(choice);
    if (choice == prompts::Answer::no) answer(prompts::Answer::ok, chosen);
    x.press_save();

    QCOMPARE(x.shown(QStringLiteral("question"),
                     x.question_over(path, copy, backup, backup_copy, beside == QStringLiteral("touched"))),
             1);
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    if (beside == QStringLiteral("taken")) QCOMPARE(read_file(first_backup_copy), earlier);
    if (beside == QStringLiteral("link")) {
        QVERIFY(QFileInfo(first_backup_copy).isSymLink());
        QCOMPARE(QFile::encodeName(QFileInfo(first_backup_copy).symLinkTarget()), nowhere);
        QVERIFY(!QFileInfo::exists(QFile::decodeName(nowhere)));
    }
    if (choice != prompts::Answer::yes) {
        QCOMPARE(read_file(path), bytes);
        QCOMPARE(read_file(backup), sound_backup);
        QVERIFY(files_in(x.folder.path()).filter(QStringLiteral("_as_read")).isEmpty());
        return;
    }
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(read_file(backup_copy), sound_backup);
    // The new backup holds the records as the file now does.
    const data_file::Contents c = data_file::read(backup, 20);
    QCOMPARE(c.nb_fiches, loaded + 1);
    QCOMPARE(c.table.text(loaded * 20 + 2), new_pond);
    QCOMPARE(data_file::read(path, 20).nb_fiches, loaded + 1);
    QCOMPARE(files_in(x.folder.path()).filter(QStringLiteral("_as_read")).size(), next_names ? 3 : 2);

    // Written by the program, the file and its backup are replaced from now on without a word.
    x.add_pond(QStringLiteral("Mare"));
    x.press_save();
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(data_file::read(backup, 20).nb_fiches, loaded + 2);
    QCOMPARE(read_file(backup_copy), sound_backup);
}

void TestSaveTarget::records_mended_when_shown_wait_for_the_users_save_data() {
    QTest::addColumn<QString>("save");
    QTest::addColumn<bool>("touched"); // else loaded otherwise than it announces
    QTest::newRow("the save button") << "the save button" << false;
    QTest::newRow("File > Save") << "mnu_enregistrer" << false;
    QTest::newRow("the save question of File > Open") << "mnu_charger" << false;
    QTest::newRow("Quit") << "mnu_quitter" << false;
    QTest::newRow("a file whose time changed, the save button") << "the save button" << true;
}

// Showing an older record mends it and saves it at once. Over a file loaded otherwise than it
// announces, or changed on disk since, that save would have to ask: the keeper clicks the fish
// in the list, and nothing asks, nothing is written; the records stay unsaved. The keeper's own
// save then asks once.
void TestSaveTarget::records_mended_when_shown_wait_for_the_users_save() {
    QFETCH(QString, save);
    QFETCH(bool, touched);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  backup = x.folder.file(QStringLiteral("jardin.bak"));
    const QString picture = x.folder.file(QStringLiteral("koi.jpg"));
    QImage koi(64, 48, QImage::Format_RGB32);
    koi.fill(Qt::darkYellow);
    QVERIFY(koi.save(picture, "JPEG"));
    const QStringList lines = records_to_mend(picture);
    const QByteArray bytes = data_file_bytes(lines, touched ? QString() : QStringLiteral("2000000000"));
    write_file(path, bytes);
    x.start(path);
    x.w->show();
    if (touched) QVERIFY(set_time(path, 1000000000));
    QCOMPARE(x.w->records().nb_fiches(), 6);
    QVERIFY(x.w->records().data_sauvegardé());

    QTreeView *list = control<QTreeView>(*x.w, "ListView1");
    auto click_fish = [&](const QString &name) {
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            if (list->model()->index(r, 0).data().toString() != name) continue;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(r, 0)).center());
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no row %1").arg(name)));
    };
    QTest::mouseClick(control<QPushButton>(*x.w, "cmd_poisson"), Qt::LeftButton);
    for (const QString &name : {QStringLiteral("Anna"), QStringLiteral("Bruno"), QStringLiteral("Carla"),
                                QStringLiteral("Dora"), QStringLiteral("Anna"), QStringLiteral("Carla")}) {
        click_fish(name);
        QCOMPARE(x.w->records().text(x.w->shown().index_fiche() + 3), name);
    }
    // Mended in memory, as every older record shown is.
    QVERIFY(record_codecs::has_header(x.w->records().text(21 + 18)));
    QVERIFY(x.w->records().text(41 + 7).contains(s253));
    QVERIFY(record_codecs::has_header(x.w->records().text(61 + 18)));
    QVERIFY(x.w->records().text(61 + 7).contains(s253));
    // Nothing asked, no file dialog, nothing written; the window shows the records unsaved.
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(read_file(path), bytes);
    QCOMPARE(files_in(x.folder.path()).filter(QStringLiteral("jardin")),
             QStringList{QStringLiteral("jardin.qvr")});
    QVERIFY(!x.w->records().data_sauvegardé());
    QCOMPARE(x.w->StatusBar1()->text(4), x.w->texts().at(140));
    QVERIFY(control<QPushButton>(*x.w, "cmd_sortir_sauver")->isEnabled());

    // The keeper saves: one question, naming the file and its copy; Yes keeps the bytes and writes.
    QSignalSpy ended(x.w.get(), &frm_merovandilstek::program_ended);
    answer(prompts::Answer::yes);
    if (save == QStringLiteral("the save button")) {
        x.press_save();
    } else if (save == QStringLiteral("mnu_charger")) {
        save_at_the_save_question();
        answer(prompts::Answer::cancel); // the file dialog of Open, once saved
        x.w->menu(save)->trigger();
        QCOMPARE(prompts::count(QStringLiteral("open")), 1);
    } else {
        x.w->menu(save)->trigger();
    }
    if (save == QStringLiteral("mnu_quitter")) QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(x.shown(QStringLiteral("question"),
                     touched ? x.own(own_messages::data_file_changed, path) : x.question_over(path, copy)),
             1);
    QCOMPARE(prompts::count(QStringLiteral("question")), 1);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QCOMPARE(prompts::count(QStringLiteral("save")), 0);
    if (touched)
        QVERIFY(!QFileInfo::exists(copy));
    else
        QCOMPARE(read_file(copy), bytes);
    // The file and its backup hold the six records, mended as they were shown.
    for (const QString &file : {path, backup}) {
        const data_file::Contents c = data_file::read(file, 20);
        QVERIFY2(c.status == data_file::Status::ok && c.as_announced(), qPrintable(file));
        QCOMPARE(c.nb_fiches, 6);
        QVERIFY(record_codecs::has_header(c.table.text(21 + 18)));
        QCOMPARE(record_codecs::stored_remarks(c.table.text(21 + 18)), lines[20 + 18]);
        QCOMPARE(c.table.text(41 + 7), x.w->records().text(41 + 7));
        QCOMPARE(c.table.text(61 + 18), x.w->records().text(61 + 18));
        // Emil was never shown: as he was.
        QCOMPARE(c.table.text(101 + 18), lines[100 + 18]);
    }
    if (save == QStringLiteral("mnu_quitter")) return;
    QVERIFY(x.w->records().data_sauvegardé());
    QCOMPARE(x.w->StatusBar1()->text(4), x.w->texts().at(139));

    // The file now holds what the program holds: Emil, shown, is mended and saved at once.
    prompts::record().clear();
    click_fish(QStringLiteral("Emil"));
    QCOMPARE(prompts::record().size(), 0);
    QVERIFY(x.w->records().data_sauvegardé());
    QVERIFY(record_codecs::has_header(data_file::read(path, 20).table.text(101 + 18)));
    if (!touched) QCOMPARE(read_file(copy), bytes);
}

// A CR without its LF in the hundredth of 200 ponds, its damage hidden by the last pond's empty
// owner line, with a sound backup beside the file: the load says so, clicks on older ponds mend
// them and write nothing, and the keeper's save keeps both files before replacing them.
void TestSaveTarget::lone_cr_hidden_by_an_empty_last_line() {
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  backup = x.folder.file(QStringLiteral("jardin.bak")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  backup_copy = x.folder.file(QStringLiteral("jardin_as_read.bak"));
    const QByteArray bytes = hidden_lone_cr(), sound_backup = older_ponds_backup();
    write_file(path, bytes);
    write_file(backup, sound_backup);
    x.start(path);
    x.w->show();
    QCOMPARE(x.w->records().nb_fiches(), 200);
    QVERIFY(x.w->records().data_sauvegardé());
    // The load tells the keeper, once.
    int told = 0;
    // What it found: a CR without its LF among lines ended by CR LF, and an empty line after the
    // 200 ponds.
    const QString message = x.w->texts().own(
        {own_messages::data_file_stray_line_ends,
         {QDir::toNativeSeparators(path), x.w->texts().own({mixed_and_empty, {QStringLiteral("200")}})}});
    for (const prompts::Shown &p : x.start_prompts)
        told += p.kind == QStringLiteral("message") && p.text == message;
    QCOMPARE(told, 1);

    QTest::mouseClick(control<QPushButton>(*x.w, "cmd_étang"), Qt::LeftButton);
    QTreeView *list = control<QTreeView>(*x.w, "ListView1");
    const QStringList ponds = {QStringLiteral("Bassin 2"), QStringLiteral("Bassin 57"),
                               QStringLiteral("Bassin 99"), QStringLiteral("Bassin 13"),
                               QStringLiteral("Bassin 80")};
    for (const QString &name : ponds) {
        QVERIFY2(click_row(list, name), qPrintable(name));
        const qsizetype shown = x.w->shown().index_fiche();
        QCOMPARE(x.w->records().text(shown + 1), name);
        // Mended in memory, as every older record shown is.
        QVERIFY(record_codecs::has_header(x.w->records().text(shown + 18)));
    }
    // Nothing asked, nothing written over the file or its backup, nothing made beside them.
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(read_file(path), bytes);
    QCOMPARE(read_file(backup), sound_backup);
    QCOMPARE(files_in(x.folder.path()).filter(QStringLiteral("jardin")),
             (QStringList{QStringLiteral("jardin.bak"), QStringLiteral("jardin.qvr")}));
    QVERIFY(!x.w->records().data_sauvegardé());
    QCOMPARE(x.w->StatusBar1()->text(4), x.w->texts().at(140));

    // The keeper saves: one question naming both files and their copies; Yes keeps both.
    answer(prompts::Answer::yes);
    x.press_save();
    QCOMPARE(x.shown(QStringLiteral("question"),
                     x.question_over(path, copy, backup, backup_copy, false, {mixed_and_empty, {"200"}})),
             1);
    QCOMPARE(prompts::record().size(), 1);
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(read_file(backup_copy), sound_backup);
    // The file holds the records as the program read them, with the ponds shown mended.
    const data_file::Contents c = data_file::read(path, 20);
    QVERIFY(c.status == data_file::Status::ok && c.as_announced());
    QCOMPARE(c.nb_fiches, 200);
    QVERIFY(record_codecs::has_header(c.table.text(21 + 18)));
    QCOMPARE(c.table.text(99 * 20 + 3), QStringLiteral("12"));
    QCOMPARE(c.table.text(99 * 20 + 4), QStringLiteral("000"));
    QVERIFY(x.w->records().data_sauvegardé());
}

void TestSaveTarget::changed_while_the_question_is_open_data() {
    QTest::addColumn<QString>("change");
    // The file, its backup and what lies beside them when the keeper answers Yes.
    QTest::addColumn<bool>("written");
    QTest::newRow("a backup comes") << "backup comes" << true;
    QTest::newRow("the backup written anew") << "backup anew" << true;
    QTest::newRow("the backup copy's name taken") << "name taken" << false;
    QTest::newRow("the file written anew after an earlier copy") << "file anew" << false;
}

// The question over a file loaded otherwise than it announces stays open as long as the keeper
// takes, in its own window; another program writes beside it meanwhile. The Yes keeps what lies
// there when it is given, never writing over a copy nor over a file the question named.
void TestSaveTarget::changed_while_the_question_is_open() {
    QFETCH(QString, change);
    QFETCH(bool, written);
    Session x;
    const QString path = x.folder.file(QStringLiteral("jardin.qvr")),
                  backup = x.folder.file(QStringLiteral("jardin.bak")),
                  copy = x.folder.file(QStringLiteral("jardin_as_read.qvr")),
                  backup_copy = x.folder.file(QStringLiteral("jardin_as_read.bak"));
    const QByteArray bytes = damaged(QStringLiteral("a record replaced by a line of noise")),
                     sound_backup = data_file_bytes(two_hundred_records(), QStringLiteral(" 200 ")),
                     other = data_file_bytes(earlier_records());
    write_file(path, bytes);
    if (change != QStringLiteral("backup comes")) write_file(backup, sound_backup);
    x.start(path);
    const int loaded = records_in(bytes);
    x.add_pond();
    if (change == QStringLiteral("file anew")) {
        // A first Yes keeps the bytes in copies, but the file may not be written (read-only).
        QVERIFY(set_mode(path, 0444));
        answer(prompts::Answer::yes);
        answer(prompts::Answer::ok);
        x.press_save();
        QCOMPARE(read_file(copy), bytes);
        QCOMPARE(read_file(path), bytes);
        QVERIFY(!x.w->records().data_sauvegardé());
    }
    QString asked;
    bool answered = false;
    {
        const RealPrompts real;
        when_modal<QMessageBox>(
            [&](QMessageBox *box) {
                asked = box->text();
                if (change == QStringLiteral("backup comes") || change == QStringLiteral("backup anew"))
                    write_file(backup, other);
                else if (change == QStringLiteral("name taken"))
                    write_file(backup_copy, other);
                else if (set_mode(path, 0644))
                    write_file(path, other);
                // Told that the copy could not be made: OK.
                if (!written)
                    when_modal<QMessageBox>(
                        [&](QMessageBox *told) {
                            QTest::mouseClick(told->button(QMessageBox::Ok), Qt::LeftButton);
                        },
                        x.w.get());
                answered = true;
                QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
            },
            x.w.get());
        x.press_save();
    }
    QVERIFY(answered);
    // The mode the first save met is a change since the load.
    const bool backup_named = change != QStringLiteral("backup comes"),
               changed = change == QStringLiteral("file anew");
    QCOMPARE(asked, backup_named ? x.question_over(path, copy, backup, backup_copy, changed)
                                 : x.question_over(path, copy));
    if (!written) {
        // Nothing written over the file, nor over the copy another program made.
        QVERIFY(!x.w->records().data_sauvegardé());
        QCOMPARE(read_file(path), change == QStringLiteral("file anew") ? other : bytes);
        QCOMPARE(read_file(backup), sound_backup);
        QCOMPARE(read_file(copy), bytes);
        QCOMPARE(read_file(backup_copy), change == QStringLiteral("name taken") ? other : sound_backup);
        return;
    }
    // What lay there at the Yes is kept, beside the file's copy; then both are replaced.
    QVERIFY(x.w->records().data_sauvegardé());
    QCOMPARE(read_file(copy), bytes);
    QCOMPARE(read_file(backup_copy), other);
    for (const QString &file : {path, backup}) {
        const data_file::Contents c = data_file::read(file, 20);
        QVERIFY2(c.status == data_file::Status::ok && c.as_announced(), qPrintable(file));
        QCOMPARE(c.nb_fiches, loaded + 1);
        QCOMPARE(c.table.text(loaded * 20 + 2), new_pond);
    }
}

QTEST_MAIN(TestSaveTarget)
#include "tst_save_target.moc"
