// The settings file read and written: the tests of the file alone make it from its owners as the
// window hands them over; those of what the window does with the lines read (the GUID, the
// advertisement, the record length, the first-start dialog, the start-up) make the window.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>
#include <algorithm>

#include "language/language_country_dialog.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/usage_stats.h"
#include "platform/core/guid.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/record_fixtures.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/http_server.h"
#include "support/owners.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "widgets/status_panels.h"
#include "window/frm_merovandilstek.h"

using settings_lines::unset;

class TestSettingsFile : public QObject {
    Q_OBJECT
private slots:
    void new_file_lines();
    void short_file_is_padded_and_written_back();
    void long_file_is_cut_at_next_save();
    void ad_setting_data();
    void ad_setting();
    void existing_guid_is_kept_without_write();
    void repairs_saved_or_in_memory();
    void non_numeric_lines_are_repaired_data();
    void non_numeric_lines_are_repaired();
    void early_saves_keep_lines_not_yet_loaded();
    void sauve_ini_does_nothing_when_saved();
    void failed_write_is_reported();
    void file_is_owner_only();
    void number_too_large_for_its_line_data();
    void number_too_large_for_its_line();
    void country_index_too_large_asks_again();
    void huge_numbers_everywhere_start_data();
    void huge_numbers_everywhere_start();
    void world_readable_file_made_owner_only();
    void unwritable_settings_reported_once_per_start();
    void short_file_names_no_data_file_data();
    void short_file_names_no_data_file();
    void changed_file_asks_before_a_save_data();
    void changed_file_asks_before_a_save();
    void quit_asks_once_over_a_changed_file_data();
    void quit_asks_once_over_a_changed_file();
    void no_keeps_the_settings_unsaved_until_asked_data();
    void no_keeps_the_settings_unsaved_until_asked();
    void folder_in_use_told_while_any_copy_runs();
    void quit_lets_go_of_the_folder_at_once();
};

namespace {

// The settings lines shown in a message that names the file, if there is one.
QList<prompts::Shown> messages_naming(const QString &file) {
    QList<prompts::Shown> found;
    for (const prompts::Shown &m : prompts::record()) {
        if (m.kind == QStringLiteral("message") && m.text.contains(file)) found.append(m);
    }
    return found;
}

// A program folder whose settings file has the longest path the system opens: the file reads,
// but the temporary file every save writes beside it has a name the system refuses, whoever
// runs the test (a read-only folder does not stop the superuser).
QString folder_with_longest_settings_path(const QString &base) {
    constexpr int longest_path = 4095; // PATH_MAX less the terminating zero
    int remaining = longest_path - int(base.size()) - 1 - int(settings_lines::file_name.size());
    QString folder = base;
    while (remaining > 0) {
        int part = std::min(remaining, 201); // "/" and up to 200 characters
        if (remaining - part == 1) --part;   // no empty name at the end
        folder += QChar('/') + QString(part - 1, QChar('d'));
        remaining -= part;
    }
    return folder;
}

} // namespace

void TestSettingsFile::new_file_lines() {
    ProgramFolder folder;
    frm_merovandilstek w;
    QVERIFY(!QFile::exists(folder.settings_path()));
    // A new file has no country and no language, so the first-start dialog comes; what the
    // file holds at that moment is exactly the new file.
    QByteArray created;
    when_modal<Dialog1>([&](Dialog1 *d) {
        QFile f(folder.settings_path());
        if (f.open(QIODevice::ReadOnly)) created = f.readAll();
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("pct_F_FR")), Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    });
    w.settings_file().charge_ini();

    // The new-file column of the settings file's table, line by line. The host of the counter
    // address is the program's own choice; its path is fixed.
    QVERIFY(hosts::counter_address().endsWith(QStringLiteral("/pds-download/out.php?id_lien=17")));
    QStringList expected = {"20",
                            "",
                            "0.15",
                            "",
                            "1",
                            "360",
                            "0",
                            "000010" + hosts::counter_address(),
                            "Non défini",
                            "0A0A0A0A0A0A0A0A0A0A",
                            "Réservé Status",
                            "0",
                            "0-icUseDefault",
                            "",
                            "1-icDefault",
                            "",
                            "80",
                            "",
                            "11111111111",
                            "0",
                            "0",
                            "1*",
                            "1*",
                            "1*",
                            "1*",
                            "1*",
                            "",
                            "Réservé Status",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "",
                            "0",
                            "0",
                            "0",
                            "&HEADFD7",
                            "0",
                            ""};
    QCOMPARE(expected.size(), 40);
    expected += QStringList(10, QStringLiteral("Réservé Status"));
    QByteArray expected_bytes;
    QVERIFY(
        text_file::encode(expected.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), expected_bytes));
    QCOMPARE(created, expected_bytes);
    QVERIFY(created.contains("R\xE9serv\xE9 Status\r\n"));

    // After the dialog: the country and language are stored, and line 27 holds a new GUID.
    const QStringList lines = folder.read_settings();
    QCOMPARE(lines.size(), 50);
    QVERIFY(guid::is_guid(lines[26]));
    QCOMPARE(w.usage_stats().guid_stat(), lines[26]);
    QVERIFY(!lines[1].isEmpty());
    QCOMPARE(lines[29], QStringLiteral("1"));
    QVERIFY(!w.texts().premier_démarrage_requis());
    for (int i : {0,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                  20, 21, 22, 23, 24, 25, 27, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39})
        QCOMPARE(lines[i], expected[i]);
    QVERIFY(w.settings().saved());
}

void TestSettingsFile::short_file_is_padded_and_written_back() {
    ProgramFolder folder;
    text_file::write_lines(folder.settings_path(), ProgramFolder::complete_settings().mid(0, 30));
    PartOwners o;
    o.settings_file().charge_ini();
    const QStringList file = folder.read_settings();
    QCOMPARE(file.size(), 50);
    QCOMPARE(file.mid(30), QStringList(20, unset));
    QCOMPARE(o.settings().get(SettingsLine::community_user), QString());
    QCOMPARE(o.settings().get(SettingsLine::community_password), QString());
    QCOMPARE(o.settings().get(SettingsLine::last_news_title), QString());
    QCOMPARE(o.settings().get(SettingsLine::community_auto_login), QStringLiteral("0"));
    QCOMPARE(o.settings().get(SettingsLine::compute_co2), QStringLiteral("0"));
    QCOMPARE(o.settings().get(SettingsLine::ambience_colour), QStringLiteral("&HEADFD7"));
    for (int line : {31, 35, 36, 39})
        QCOMPARE(o.settings().get(line), unset);
    QVERIFY(!o.texts().premier_démarrage_requis());
    // Lines the user set survive the write-back.
    QCOMPARE(file[8], QStringLiteral("France"));
    QCOMPARE(file[1], ProgramFolder::complete_settings()[1]);
}

void TestSettingsFile::long_file_is_cut_at_next_save() {
    ProgramFolder folder;
    QStringList lines = ProgramFolder::complete_settings();
    for (int i = 0; i < 10; ++i)
        lines.append(QStringLiteral("extra %1").arg(i));
    text_file::write_lines(folder.settings_path(), lines);
    PartOwners o;
    o.settings_file().charge_ini();
    QCOMPARE(o.settings().lines().size(), 50);
    QCOMPARE(folder.read_settings().size(), 60); // nothing changed: not written
    o.settings().set_keeping_saved_state(SettingsLine::kwh_price, QStringLiteral("0.2"));
    o.settings().set_saved(false);
    QVERIFY(o.settings_file().Sauve_ini());
    const QStringList file = folder.read_settings();
    QCOMPARE(file.size(), 50);
    QCOMPARE(file[2], QStringLiteral("0.2"));
}

void TestSettingsFile::ad_setting_data() {
    QTest::addColumn<QString>("line8");
    QTest::addColumn<QString>("expected_file_line8");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("refresh");
    const QString counter = hosts::counter_address();
    const QString own = QStringLiteral("http://example.org/pds-download/x.php");
    QTest::newRow("refresh 0 becomes 10") << "128000" + own << "128010" + own << 128 << "10";
    QTest::newRow("foreign address replaced") << "255005http://elsewhere.org/a"
                                              << "255005" + counter << 255 << "5";
    QTest::newRow("valid kept") << "001015" + own << "001015" + own << 1 << "15";
}

void TestSettingsFile::ad_setting() {
    QFETCH(QString, line8);
    QFETCH(QString, expected_file_line8);
    QFETCH(int, mode);
    QFETCH(QString, refresh);
    ProgramFolder folder;
    folder.write_settings({{8, line8}});
    frm_merovandilstek w;
    w.settings_file().charge_ini();
    QCOMPARE(w.advertising().code_pub(), mode);
    QCOMPARE(QString::number(w.advertising().options_pub().refresh), refresh);
    QCOMPARE(folder.read_settings()[7], expected_file_line8);
}

void TestSettingsFile::existing_guid_is_kept_without_write() {
    ProgramFolder folder;
    folder.write_settings();
    QFile before(folder.settings_path());
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    before.close();
    QFile::setPermissions(folder.settings_path(), QFile::ReadOwner | QFile::WriteOwner);
    const QDateTime stamp = QFileInfo(folder.settings_path()).lastModified();
    frm_merovandilstek w;
    w.settings_file().charge_ini();
    QCOMPARE(w.usage_stats().guid_stat(), ProgramFolder::complete_settings()[26]);
    QVERIFY(w.settings().saved());
    QFile after(folder.settings_path());
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), bytes);
    QCOMPARE(QFileInfo(folder.settings_path()).lastModified(), stamp);
}

void TestSettingsFile::repairs_saved_or_in_memory() {
    ProgramFolder folder;
    folder.write_settings({{14, unset}, {37, unset}, {5, QStringLiteral(" 1 ")}});
    PartOwners o;
    o.settings_file().charge_ini();
    const QStringList file = folder.read_settings();
    QCOMPARE(o.settings().get(SettingsLine::proxy_password), QStringLiteral("Password"));
    QCOMPARE(file[13], QStringLiteral("Password"));
    QCOMPARE(o.settings().get(SettingsLine::compute_co2), QStringLiteral("0"));
    QCOMPARE(file[36], unset);
    QCOMPARE(o.settings().get(SettingsLine::show_all), QStringLiteral("1"));
}

void TestSettingsFile::non_numeric_lines_are_repaired_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("repaired");
    QTest::newRow("lines per record") << 1 << "vingt"
                                      << "20";
    QTest::newRow("lines per record zero") << 1 << "0"
                                           << "20";
    QTest::newRow("logbook period") << 6 << ""
                                    << "360";
    QTest::newRow("logbook category") << 7 << "x1"
                                      << "0";
}

void TestSettingsFile::non_numeric_lines_are_repaired() {
    QFETCH(int, line);
    QFETCH(QString, bad);
    QFETCH(QString, repaired);
    ProgramFolder folder;
    folder.write_settings({{line, bad}});
    frm_merovandilstek w;
    // A failure here would stop every start of the program.
    QVERIFY(!w.settings_file().charge_ini());
    QCOMPARE(w.settings().get(line), repaired);
    QCOMPARE(folder.read_settings()[line - 1], repaired);
    QCOMPARE(w.records().lines_per_record(), 20);
}

void TestSettingsFile::early_saves_keep_lines_not_yet_loaded() {
    ProgramFolder folder;
    // Line 14 unset forces a save while reading, before the language path or the analysis
    // period are loaded into the window: those lines must be written back as they were.
    folder.write_settings({{2, QStringLiteral("/somewhere/English.lng")},
                           {21, QStringLiteral("2")},
                           {14, unset},
                           {23, QStringLiteral("0Bassin")}});
    frm_merovandilstek w;
    QVERIFY(w.texts().chemin_lng().isEmpty());
    w.settings_file().charge_ini();
    const QStringList file = folder.read_settings();
    QCOMPARE(file[13], QStringLiteral("Password"));
    QCOMPARE(file[1], QStringLiteral("/somewhere/English.lng"));
    QCOMPARE(file[20], QStringLiteral("2"));
    QCOMPARE(file[22], QStringLiteral("0Bassin"));
}

void TestSettingsFile::sauve_ini_does_nothing_when_saved() {
    ProgramFolder folder;
    folder.write_settings();
    PartOwners o;
    o.settings_file().charge_ini();
    QFile::remove(folder.settings_path());
    o.settings().set_keeping_saved_state(SettingsLine::kwh_price, QStringLiteral("0.99"));
    QVERIFY(o.settings().saved());
    QVERIFY(o.settings_file().Sauve_ini());
    QVERIFY(!QFile::exists(folder.settings_path()));
}

void TestSettingsFile::failed_write_is_reported() {
    ProgramFolder folder;
    folder.write_settings();
    PartOwners o;
    o.settings_file().charge_ini();
    o.settings_file().set_path(folder.file(QStringLiteral("missing-folder/merovandilstek.ini")));
    o.settings().set_keeping_saved_state(SettingsLine::kwh_price, QStringLiteral("0.3"));
    o.settings().set_saved(false);
    prompts::record().clear();
    QVERIFY(!o.settings_file().Sauve_ini());
    QVERIFY(!o.settings().saved());
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QVERIFY(prompts::record().last().text.contains(o.settings_file().path()));
}

void TestSettingsFile::file_is_owner_only() {
    ProgramFolder folder;
    folder.write_settings({{14, unset}}); // a repair the reading writes at once
    PartOwners o;
    o.settings_file().charge_ini();
    const auto perms = QFile::permissions(folder.settings_path());
    QVERIFY(perms & QFile::ReadOwner);
    QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther)));
}

void TestSettingsFile::number_too_large_for_its_line_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("big");
    QTest::addColumn<QString>("expected"); // the line once read, in memory and in the file
    QTest::newRow("list colour 2147483648") << 38 << "2147483648"
                                            << "&HEADFD7";
    QTest::newRow("list colour in nine hex digits") << 38 << "&H100000000"
                                                    << "&HEADFD7";
    QTest::newRow("list colour 1e308") << 38 << "1e308"
                                       << "&HEADFD7";
    QTest::newRow("list colour beyond a double") << 38 << "1e400"
                                                 << "&HEADFD7";
    QTest::newRow("lines per record") << 1 << "2147483648"
                                      << "20";
    QTest::newRow("logbook period") << 6 << "1e308"
                                    << "360";
    QTest::newRow("logbook category") << 7 << "&H100000000"
                                      << "0";
    QTest::newRow("language code") << 30 << "40000"
                                   << "";
    // Mode 12, refresh 5E9 minutes, no counter address.
    QTest::newRow("advertisement refresh") << 8 << "12.5E9"
                                           << "012010" + hosts::counter_address();
}

void TestSettingsFile::number_too_large_for_its_line() {
    QFETCH(int, line);
    QFETCH(QString, big);
    QFETCH(QString, expected);
    ProgramFolder folder;
    folder.write_settings({{line, big}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load()); // the start-up goes on
    QVERIFY(w.isVisible());
    QCOMPARE(w.settings().get(line), expected);
    QCOMPARE(folder.read_settings()[line - 1], expected);
    QCOMPARE(w.records().lines_per_record(), 20);
    const QList<prompts::Shown> about = messages_naming(folder.settings_path());
    QCOMPARE(about.size(), 1);
    // In the language of the language file the settings name.
    QCOMPARE(about[0].text,
             w.texts().own(own_messages::Message{own_messages::settings_number_reset,
                                                 {folder.settings_path(), QString::number(line)}}));
    // Nothing else of the file changed.
    const QStringList file = folder.read_settings();
    const QStringList set_up = ProgramFolder::complete_settings();
    for (int i = 1; i <= 50; ++i) {
        if (i != line && i != 8 && i != 28) QCOMPARE(file[i - 1], set_up[i - 1]);
    }
}

void TestSettingsFile::country_index_too_large_asks_again() {
    ProgramFolder folder;
    folder.write_settings({{29, QStringLiteral("1e308")}});
    frm_merovandilstek w;
    bool asked = false;
    when_modal<Dialog1>([&](Dialog1 *d) {
        asked = true;
        // What the file holds while the user is asked: the line is already back to unset.
        const QStringList now = folder.read_settings();
        QCOMPARE(now[28], QString());
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("pct_F_FR")), Qt::LeftButton, {},
                          QPoint(5, 5));
        QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    });
    QVERIFY(w.Form_Load());
    QVERIFY(asked);
    QVERIFY(!w.texts().premier_démarrage_requis());
    QCOMPARE(folder.read_settings()[28], w.settings().get(SettingsLine::country_index));
    QVERIFY(w.settings().get(SettingsLine::country_index) != QStringLiteral("1e308"));
    QCOMPARE(messages_naming(folder.settings_path()).size(), 1);
}

void TestSettingsFile::huge_numbers_everywhere_start_data() {
    QTest::addColumn<QString>("big");
    QTest::newRow("1e308") << "1e308";
    QTest::newRow("-1e308") << "-1e308";
    QTest::newRow("beyond a double") << "1e999";
    QTest::newRow("2147483648") << "2147483648";
    QTest::newRow("twenty hex digits") << "&H" + QString(20, QChar('F'));
}

void TestSettingsFile::huge_numbers_everywhere_start() {
    QFETCH(QString, big);
    // Every line but the language file, the country, its index and the GUID, which would bring
    // the first-start dialog.
    QMap<int, QString> lines;
    for (int i = 1; i <= 50; ++i) {
        if (i != 2 && i != 9 && i != 27 && i != 29) lines[i] = big;
    }
    ProgramFolder folder;
    folder.write_settings(lines);
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(w.isVisible());
    const QStringList file = folder.read_settings();
    QCOMPARE(file[0], QStringLiteral("20"));
    QCOMPARE(file[5], QStringLiteral("360"));
    QCOMPARE(file[6], QStringLiteral("0"));
    QCOMPARE(file[29], QString());
    QCOMPARE(file[37], QStringLiteral("&HEADFD7"));
    QCOMPARE(messages_naming(folder.settings_path()).size(), 1);
}

void TestSettingsFile::world_readable_file_made_owner_only() {
    ProgramFolder folder;
    folder.write_settings(); // nothing to repair: the reading writes nothing
    const QFile::Permissions world =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QVERIFY(QFile::setPermissions(folder.settings_path(), world));
    const QFile::Permissions owner_only = QFile::ReadOwner | QFile::WriteOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    PartOwners o;
    o.settings_file().charge_ini();
    QVERIFY(o.settings().saved());
    QCOMPARE(QFile::permissions(folder.settings_path()) & (owner_only | others), owner_only);
    o.settings().set_keeping_saved_state(SettingsLine::kwh_price, QStringLiteral("0.2"));
    o.settings().set_saved(false);
    QVERIFY(o.settings_file().Sauve_ini());
    QCOMPARE(QFile::permissions(folder.settings_path()) & (owner_only | others), owner_only);
    QCOMPARE(folder.read_settings()[2], QStringLiteral("0.2"));
}

void TestSettingsFile::unwritable_settings_reported_once_per_start() {
    ProgramFolder base;
    const QString home = folder_with_longest_settings_path(base.path());
    QVERIFY(QDir().mkpath(home));
    const QString path = home + QChar('/') + settings_lines::file_name;
    QCOMPARE(path.toLocal8Bit().size(), 4095);
    // Line 14 unset: the reading repairs it and saves at once; every later step of the start-up
    // that saves tries again.
    QByteArray bytes;
    QVERIFY(text_file::encode(ProgramFolder::complete_settings({{14, unset}}).join(QStringLiteral("\r\n")) +
                                  QStringLiteral("\r\n"),
                              bytes));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
    f.close();
    QVERIFY(!text_file::write_lines(path, {QStringLiteral("x")})); // a save really fails here

    qputenv("MEROVANDILSTEK_HOME", home.toLocal8Bit());
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QCOMPARE(w.settings().get(SettingsLine::proxy_password), QStringLiteral("Password"));
    QVERIFY(!w.settings().saved());
    const QList<prompts::Shown> about = messages_naming(path);
    QCOMPARE(about.size(), 1);
    QVERIFY(about[0].text.contains(QStringLiteral("could not be written")));

    // A later action that fails to save is reported again, once.
    prompts::record().clear();
    w.settings().set_keeping_saved_state(SettingsLine::kwh_price, QStringLiteral("0.3"));
    w.settings().set_saved(false);
    QVERIFY(!w.settings_file().Sauve_ini());
    QCOMPARE(messages_naming(path).size(), 1);
    QFile::remove(path); // nothing to save at the window's end
    w.settings().set_saved(true);
}

void TestSettingsFile::short_file_names_no_data_file_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("first_start");
    const QString french = source_resources() + QStringLiteral("/Français.lng");
    QTest::newRow("empty file") << QStringList() << true;
    QTest::newRow("three lines") << QStringList{QStringLiteral("20"), french, QStringLiteral("0.15")} << true;
    QTest::newRow("29 lines") << ProgramFolder::complete_settings().mid(0, 29) << false;
}

void TestSettingsFile::short_file_names_no_data_file() {
    QFETCH(QStringList, lines);
    QFETCH(bool, first_start);
    ProgramFolder folder;
    if (lines.isEmpty()) {
        QFile empty(folder.settings_path());
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(text_file::write_lines(folder.settings_path(), lines));
    }
    // Two starts: the one that pads the file (with the first-start dialog when it lost the
    // country), then an ordinary one on the file it left.
    for (int start = 1; start <= 2; ++start) {
        prompts::record().clear();
        frm_merovandilstek w;
        bool asked = false;
        if (first_start && start == 1)
            when_modal<Dialog1>([&](Dialog1 *d) {
                asked = true;
                QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("pct_F_FR")), Qt::LeftButton, {},
                                  QPoint(5, 5));
                QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
            });
        QVERIFY(w.Form_Load());
        QCOMPARE(asked, first_start && start == 1);
        for (const prompts::Shown &m : prompts::record())
            QVERIFY2(!m.text.contains(unset), qPrintable(m.text));
        // No data file: status panel 2 says so.
        QCOMPARE(w.records().chemin_qvr(), QString());
        QCOMPARE(w.StatusBar1()->text(2), w.texts().at(152));
        const QStringList file = folder.read_settings();
        QCOMPARE(file.size(), 50);
        QCOMPARE(file[3], QString());
        // Lines the oldest files did not have still take the unset marker, where no repair
        // gives them a value of their own.
        for (int line : {31, 35, 36, 39, 41, 45, 50})
            QCOMPARE(file[line - 1], unset);
        QVERIFY(!w.texts().premier_démarrage_requis());
    }
}

namespace {

// The user sorts the list of `kind` by its second column, as by a click on the header; the
// sort order is kept in the settings, which are saved at once.
void click_header(frm_merovandilstek &w, const char *kind) {
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    control<QPushButton>(w, QString::fromUtf8(kind))->click();
    QHeaderView *h = control<QTreeView>(w, "ListView1")->header();
    const QPoint at(h->sectionViewportPosition(1) + h->sectionSize(1) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
}

// How often the user was told that a copy of the program already uses the folder at `p`'s start.
int told_in_use(const StartedProgram &p, const QString &in_use) {
    int n = 0;
    for (const prompts::Shown &m : p.start_prompts())
        n += m.kind == QStringLiteral("message") && m.text == in_use;
    return n;
}

// The program's settings lines as a save writes them.
QByteArray as_written(const frm_merovandilstek &w) {
    QStringList own;
    for (int i = 1; i <= 50; ++i)
        own << w.settings().get(i);
    QByteArray bytes;
    if (!text_file::encode_lines(own, bytes)) return {};
    return bytes;
}

} // namespace

void TestSettingsFile::changed_file_asks_before_a_save_data() {
    QTest::addColumn<bool>("other_copy"); // the file changed by a second copy, else by another program
    QTest::addColumn<int>("answer");      // to the question on the changed file
    QTest::newRow("another program, No") << false << int(prompts::Answer::no);
    QTest::newRow("another program, Yes") << false << int(prompts::Answer::yes);
    QTest::newRow("second copy, No") << true << int(prompts::Answer::no);
    QTest::newRow("second copy, Yes") << true << int(prompts::Answer::yes);
}

// The settings file changed since the program read or last wrote it, by another program that set
// the proxy port or by a second copy of the program that sorted the plant list, is written over
// by a save of the first copy only when its user says so; the second copy is told at its start
// that another copy uses the folder. The save is the one of a click on the equipment list's
// header, which keeps the list's order in the settings.
void TestSettingsFile::changed_file_asks_before_a_save() {
    QFETCH(bool, other_copy);
    QFETCH(int, answer);
    using fixtures::record;
    QStringList lines = record(record_layout::pond, {{1, "Bassin"}, {10, "Bretagne"}, {19, "Bassin"}});
    lines += record(record_layout::plant, {{1, "Nénuphar"}, {19, "Bassin"}});
    lines += record(record_layout::plant, {{1, "Iris"}, {19, "Bassin"}});
    lines += record(record_layout::equipment, {{1, "Pompe"}, {19, "Bassin"}});
    lines += record(record_layout::equipment, {{1, "Filtre"}, {19, "Bassin"}});
    StartedProgram first(lines, {{31, QStringLiteral("Bretagne")}});
    const QString path = first.folder().settings_path();
    const QString in_use =
        first.window().texts().own({own_messages::folder_in_use, {QDir::cleanPath(first.folder().path())}});
    QCOMPARE(told_in_use(first, in_use), 0);

    std::unique_ptr<StartedProgram> second;
    if (other_copy) {
        second = std::make_unique<StartedProgram>(first);
        QCOMPARE(told_in_use(*second, in_use), 1);
        click_header(second->window(), "cmd_plante");
        QCOMPARE(prompts::count(QStringLiteral("question")), 0);
        QVERIFY(second->window().settings().saved());
    } else {
        QStringList changed = first.folder().read_settings();
        changed[16] = QStringLiteral("8080");
        QVERIFY(text_file::write_lines(path, changed));
    }
    const QByteArray theirs = fixtures::read_file(path);
    QVERIFY(theirs != QByteArray());

    frm_merovandilstek &w = first.window();
    prompts::record().clear();
    prompts::Queued q;
    q.answer = prompts::Answer(answer);
    prompts::queue(q);
    click_header(w, "cmd_matériel");
    QStringList questions;
    for (const prompts::Shown &m : prompts::record())
        if (m.kind == QStringLiteral("question")) questions << m.text;
    QCOMPARE(questions, QStringList{w.texts().own({own_messages::file_changed_replace, {path}})});
    if (answer == int(prompts::Answer::no)) {
        QCOMPARE(fixtures::read_file(path), theirs);
        QVERIFY(!w.settings().saved());
        return;
    }
    // Written whole, in the program's lines and order.
    QCOMPARE(fixtures::read_file(path), as_written(w));
    QVERIFY(fixtures::read_file(path) != theirs);
    QVERIFY(w.settings().saved());
}

void TestSettingsFile::quit_asks_once_over_a_changed_file_data() {
    QTest::addColumn<bool>("changed_again"); // the other program saved the file again after the No
    QTest::addColumn<int>("answer");         // to the question at Quit
    QTest::newRow("left as it is, No") << false << int(prompts::Answer::no);
    QTest::newRow("left as it is, Yes") << false << int(prompts::Answer::yes);
    QTest::newRow("changed again, No") << true << int(prompts::Answer::no);
    QTest::newRow("changed again, Yes") << true << int(prompts::Answer::yes);
}

// Another program saved the settings file, and the user answered No, leave it as it is, when a
// sort of the equipment list would have written over it. Quit, with its two saves and its closing
// question, asks about the file once, whether it still lies so or the other program saved it
// again since: the sort order would be lost otherwise. No keeps the file as it lies.
void TestSettingsFile::quit_asks_once_over_a_changed_file() {
    QFETCH(bool, changed_again);
    QFETCH(int, answer);
    using fixtures::record;
    QStringList lines = record(record_layout::pond, {{1, "Bassin"}, {10, "Bretagne"}, {19, "Bassin"}});
    lines += record(record_layout::equipment, {{1, "Pompe"}, {19, "Bassin"}});
    lines += record(record_layout::equipment, {{1, "Filtre"}, {19, "Bassin"}});
    StartedProgram p(lines, {{31, QStringLiteral("Bretagne")}});
    frm_merovandilstek &w = p.window();
    const QString path = p.folder().settings_path();
    auto other_program_sets_port = [&](const QString &port) {
        QStringList changed = p.folder().read_settings();
        changed[16] = port;
        QVERIFY(text_file::write_lines(path, changed));
    };
    const QString question = w.texts().own({own_messages::file_changed_replace, {path}});
    auto asked = [&] {
        int n = 0;
        for (const prompts::Shown &m : prompts::record())
            n += m.kind == QStringLiteral("question") && m.text == question;
        return n;
    };

    other_program_sets_port(QStringLiteral("8080"));
    prompts::record().clear();
    prompts::Queued no;
    no.answer = prompts::Answer::no;
    prompts::queue(no);
    click_header(w, "cmd_matériel");
    QCOMPARE(asked(), 1);
    QVERIFY(!w.settings().saved());
    if (changed_again) other_program_sets_port(QStringLiteral("8081"));
    const QByteArray theirs = fixtures::read_file(path);

    prompts::record().clear();
    prompts::Queued at_quit;
    at_quit.answer = prompts::Answer(answer);
    prompts::queue(at_quit);
    // A closing question would come as the shared dialog; it is answered Save.
    bool closing_question = false;
    when_modal<Dialog>(
        [&](Dialog *d) {
            closing_question = true;
            QTest::mouseClick(control<QPushButton>(*d, "OKButton"), Qt::LeftButton);
        },
        &w);
    w.menu(QStringLiteral("mnu_quitter"))->trigger();
    QVERIFY(w.unloaded());
    QCOMPARE(asked(), 1);
    QVERIFY(!closing_question);
    if (answer == int(prompts::Answer::no)) {
        QCOMPARE(fixtures::read_file(path), theirs);
        return;
    }
    // Written whole, in the program's lines: its own proxy port, not the other program's.
    QCOMPARE(fixtures::read_file(path), as_written(w));
    QCOMPARE(w.settings().get(17), QStringLiteral("80"));
}

void TestSettingsFile::no_keeps_the_settings_unsaved_until_asked_data() {
    QTest::addColumn<QString>("way");        // what the user does after the No
    QTest::addColumn<bool>("second_change"); // the logbook's category changed too after the No
    QTest::addColumn<QString>("records");    // a pond added after the No: how the closing question
                                             // about it is answered ("save", "don't save"); none
    QTest::addColumn<bool>("replace");       // the answer to the question on the settings file
    const QString button = QStringLiteral("cmd_sortir_sauver"), save = QStringLiteral("mnu_enregistrer"),
                  quit = QStringLiteral("mnu_quitter"), close = QStringLiteral("close box");
    const QString none, saved = QStringLiteral("save"), not_saved = QStringLiteral("don't save");
    QTest::newRow("save button, Yes") << button << false << none << true;
    QTest::newRow("save button, No") << button << false << none << false;
    QTest::newRow("File > Save after a second change, Yes") << save << true << none << true;
    QTest::newRow("File > Save, No") << save << false << none << false;
    QTest::newRow("File > Save as, Yes") << QStringLiteral("mnu_enregistrer_sous") << false << none << true;
    QTest::newRow("Quit, Yes") << quit << false << none << true;
    QTest::newRow("Quit, No") << quit << false << none << false;
    QTest::newRow("Quit after a second change, Yes") << quit << true << none << true;
    QTest::newRow("Quit after a second change, No") << quit << true << none << false;
    QTest::newRow("closing the window, Yes") << close << true << none << true;
    QTest::newRow("closing the window, No") << close << false << none << false;
    QTest::newRow("closing with a pond added, Save, No") << close << false << saved << false;
    QTest::newRow("closing with a pond added, Don't save, Yes") << close << false << not_saved << true;
}

// Another program changed the proxy port in the settings file while the program ran, and the user
// answered No, leave it as it is, when the logbook's 6-month period would have written over it.
// The period stays unsaved and the window says so; the automatic saves after it (the logbook's
// category, a pond's region) ask nothing and write nothing. What the user does next asks once
// about the settings file, naming it: the save button and File > Save ask the question again,
// and so do Quit and closing the window, where the changes would be lost; the question about
// the records, when they are unsaved too, does not name the settings file. Yes writes the
// program's lines (its period, its category, its own proxy port); No keeps the other program's
// bytes, and nothing more is said about it.
void TestSettingsFile::no_keeps_the_settings_unsaved_until_asked() {
    QFETCH(QString, way);
    QFETCH(bool, second_change);
    QFETCH(QString, records);
    QFETCH(bool, replace);
    using fixtures::record;
    StartedProgram p(record(record_layout::pond, {{1, "Bassin"}, {10, "Bretagne"}, {19, "Bassin"}}),
                     {{31, QStringLiteral("Bretagne")}});
    frm_merovandilstek &w = p.window();
    const QString path = p.folder().settings_path();
    const QString changed_question = w.texts().own({own_messages::file_changed_replace, {path}});
    auto questions = [] {
        QStringList asked;
        for (const prompts::Shown &m : prompts::record())
            if (m.kind == QStringLiteral("question")) asked << m.text;
        return asked;
    };
    QPushButton *save_button = control<QPushButton>(w, "cmd_sortir_sauver");
    const QByteArray records_before = fixtures::read_file(p.data_path());

    QStringList lines = p.folder().read_settings();
    QCOMPARE(lines[5], QStringLiteral("360"));
    lines[16] = QStringLiteral("8080");
    QVERIFY(text_file::write_lines(path, lines));
    const QByteArray theirs = fixtures::read_file(path);

    prompts::record().clear();
    prompts::Queued no;
    no.answer = prompts::Answer::no;
    prompts::queue(no);
    w.menu(QStringLiteral("mnu_6mois"))->trigger();
    QCOMPARE(questions(), QStringList{changed_question});
    QCOMPARE(fixtures::read_file(path), theirs);
    QVERIFY(!w.settings().saved());
    QCOMPARE(w.StatusBar1()->text(4), w.texts().at(140));
    QVERIFY(save_button->isEnabled());

    prompts::record().clear();
    if (second_change) w.menu(QStringLiteral("mnu_filtre_poissons"))->trigger();
    if (!records.isEmpty()) {
        // A pond added on the pond page, its region typed: the records are unsaved too.
        control<QPushButton>(w, "cmd_étang")->click();
        control<QPushButton>(w, "cmd_ajouter")->click();
        QLineEdit *name = control<QComboBox>(w, "cbo_nom")->lineEdit();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Mare"));
        QLineEdit *region = control<QComboBox>(w, "cbo_tab2_2")->lineEdit();
        region->selectAll();
        QTest::keyClicks(region, QStringLiteral("Bourgogne"));
        control<QPushButton>(w, "cmd_accepter")->click();
        QVERIFY(!w.records().data_sauvegardé());
    }
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(fixtures::read_file(path), theirs);

    // Save as first asks for the new data file's name.
    const QString other_data = p.folder().file(QStringLiteral("copie.qvr"));
    if (way == QStringLiteral("mnu_enregistrer_sous")) {
        prompts::Queued name;
        name.text = other_data;
        prompts::queue(name);
    }
    prompts::Queued answer;
    answer.answer = replace ? prompts::Answer::yes : prompts::Answer::no;
    prompts::queue(answer);
    bool closing_asked = false;
    QString closing_text;
    when_modal<Dialog>(
        [&](Dialog *d) {
            closing_asked = true;
            closing_text = control<QPlainTextEdit>(*d, "txt_texte")->toPlainText();
            QTest::mouseClick(
                control<QPushButton>(*d, records == QStringLiteral("save") ? "OKButton" : "CancelButton"),
                Qt::LeftButton);
        },
        &w);
    if (way == QStringLiteral("close box")) {
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.close());
    } else if (way == QStringLiteral("cmd_sortir_sauver")) {
        save_button->click();
    } else {
        w.menu(way)->trigger();
    }
    QCOMPARE(questions(), QStringList{changed_question});
    QCOMPARE(closing_asked, !records.isEmpty());
    if (closing_asked) {
        QVERIFY(closing_text.contains(p.data_path()));
        QVERIFY(!closing_text.contains(path));
    }
    // The answer was the user's own: nothing more is said about it.
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);

    const bool ends = way == QStringLiteral("mnu_quitter") || way == QStringLiteral("close box");
    QCOMPARE(w.unloaded(), ends);
    if (!ends) {
        QCOMPARE(w.settings().saved(), replace);
        QCOMPARE(w.StatusBar1()->text(4), w.texts().at(replace ? 139 : 140));
        QCOMPARE(save_button->isEnabled(), !replace);
    }
    if (records == QStringLiteral("save"))
        QCOMPARE(data_file::read(p.data_path(), 20).nb_fiches, 2);
    else
        QCOMPARE(fixtures::read_file(p.data_path()), records_before);
    if (!replace) {
        QCOMPARE(fixtures::read_file(path), theirs);
        return;
    }
    const QStringList file = p.folder().read_settings();
    QCOMPARE(file.size(), 50);
    QCOMPARE(file[5], QStringLiteral("180"));
    QCOMPARE(file[6], second_change ? QStringLiteral("1") : QStringLiteral("0"));
    // The user chose to replace the other program's port with the program's own.
    QCOMPARE(file[16], QStringLiteral("80"));
    if (way == QStringLiteral("mnu_enregistrer_sous")) {
        QCOMPARE(file[3], other_data);
        QCOMPARE(data_file::read(other_data, 20).nb_fiches, 1);
    }
}

// Every running copy holds the folder: a copy started while any other runs is told that another
// copy uses it, whichever of them started first and whether that one was told itself; a copy
// started when no other runs is not told.
void TestSettingsFile::folder_in_use_told_while_any_copy_runs() {
    StartedProgram first;
    const QString in_use =
        first.window().texts().own({own_messages::folder_in_use, {QDir::cleanPath(first.folder().path())}});
    QCOMPARE(told_in_use(first, in_use), 0);
    StartedProgram second(first);
    QCOMPARE(told_in_use(second, in_use), 1);
    first.end();
    StartedProgram third(first);
    QCOMPARE(told_in_use(third, in_use), 1);
    second.end();
    third.end();
    StartedProgram fourth(first);
    QCOMPARE(told_in_use(fourth, in_use), 0);
}

// The usage statistic goes out after the user quit, and a server that does not answer keeps the
// ending program up to two seconds longer; nothing more is written to the folder meanwhile, so a
// copy started in that time is not told that another copy uses it.
void TestSettingsFile::quit_lets_go_of_the_folder_at_once() {
    HttpServer server;
    const QString statistic = QStringLiteral("/merovandilstek/merovandilstat.php");
    server.never_answer(statistic);
    server.use_as_maker_server();
    StartedProgram first;
    frm_merovandilstek &w = first.window();
    const QString in_use =
        w.texts().own({own_messages::folder_in_use, {QDir::cleanPath(first.folder().path())}});
    QSignalSpy ended(&w, &frm_merovandilstek::program_ended);
    w.menu(QStringLiteral("mnu_quitter"))->trigger();
    QVERIFY(w.unloaded());
    QTRY_COMPARE(server.requests_for(statistic).size(), 1);
    QCOMPARE(ended.size(), 0); // still waiting for the server
    StartedProgram again(first);
    QCOMPARE(told_in_use(again, in_use), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ended.size(), 1, 10000);
}

QTEST_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
