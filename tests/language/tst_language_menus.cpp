// Loading the language file at start-up (captions, copies, check marks, wrong and missing
// files) and the language menus that choose the file of the next start.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

#include "analyses/analysis_pages.h"
#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

namespace {

const QString no_language_file = QStringLiteral("Pas de fichier langue disponnible, le programme sera fermé");
// The start-up's message for when no language file at all can be loaded. It holds no English
// words, so language_complaint_shown matches it by equality, and no_language_file_ends_start_up
// compares it whole.
const QString wrong_language_file =
    QStringLiteral("Wrong language file\nFrench will be choosen as default language");

// Full path of a shipped language file found through paths::find_resource: "English" looks up
// "English.lng". The tests compare the paths the window stores against this.
QString shipped(const QString &name) {
    return paths::find_resource(name + QStringLiteral(".lng"));
}

// A copy of a shipped file with some of its lines replaced (1-based file lines), written in
// the file's own encoding.
QString copy_language_file(const QString &from, const QString &to, const QMap<int, QString> &lines = {},
                           int keep_lines = -1) {
    // The lines are read under the language file's own size limit.
    QStringList l = text_file::read_lines(from, language_file::max_file_size).lines;
    // Keys are 1-based file lines, so key 1 replaces l[0], the marker line, and each key must name
    // a line the file has. Replacements come before the cut, so a replaced line past keep_lines is
    // dropped with the rest.
    for (auto it = lines.begin(); it != lines.end(); ++it)
        l[it.key() - 1] = it.value();
    // The default -1 keeps every line. 0 leaves an empty file, and 1 keeps only the marker line.
    if (keep_lines >= 0) l = l.mid(0, keep_lines);
    // Parent folders are made first, so targets such as "bad/English.lng" or "Mes
    // Langues/Klingon.LNG" can be written into a fresh program folder.
    QDir().mkpath(QFileInfo(to).absolutePath());
    text_file::write_lines(to, l);
    return to;
}

// Only the texts of recorded prompts of kind "message" are kept, in order. Beeps and open dialogs
// are left out, so tests can compare whole message lists.
QStringList messages() {
    QStringList m;
    for (const prompts::Shown &s : prompts::record())
        if (s.kind == QStringLiteral("message")) m.append(s.text);
    return m;
}

// Whether any message so far is about a language file (other steps of the start-up have
// messages of their own).
bool language_complaint_shown() {
    // The match ignores case, so wrong_language_file ("Wrong language file") counts, as does any
    // message naming a "language file".
    for (const QString &m : messages())
        if (m.contains(QStringLiteral("language file"), Qt::CaseInsensitive) || m == no_language_file)
            return true;
    return false;
}

// An empty array when the file cannot be opened, so two reads of a missing file compare equal.
QByteArray file_bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The caption table of the language file's loading, as it is written down: entry and language
// text, in the order they are set.
const char *const caption_table =
    "`mnu_fichiers`: 4; `mnu_nouveau`: 5; `mnu_langue`: 6; `mnu_français`: 7; `mnu_english`: 8; "
    "`mnu_néerlandais`: 245; `mnu_allemand`: 231; `mnu_espagnol`: 249; `mnu_italien`: 306; "
    "`mnu_choisir_langue`: 9; `mnu_charger`: 16; `mnu_quitter`: 240; `mnu_enregistrer_sous`: 18; "
    "`mnu_enregistrer`: 101; `mnu_affichage`: 155; `mnu_tout_voir`: 156; `mnu_historique`: 236; "
    "`mnu_historique_a`: 236; `mnu_logbook`: 163; `mnu_1mois`: 176; `mnu_6mois`: 177; `mnu_1ans`: 178; "
    "`mnu_5ans`: 179; `mnu_pas_de_filtre`: 175; `mnu_filtre`: 235; `mnu_filtre_a`: 235; "
    "`mnu_filtre_pas_de_filtre`: 195; `mnu_filtre_poissons`: 114; `mnu_filtre_plantes`: 115; "
    "`mnu_filtre_matériel`: 116; `mnu_filtre_analyse`: 94; `mnu_filtre_étang`: 118; `mnu_filtre_autre`: 117; "
    "`mnu_copy_tag`: 250; `mnu_copie_fiche`: 251; `mnu_send_mail`: 252; `mnu_fiche`: 253; "
    "`mnu_fiche_identique`: 255; `mnu_fiche_semblable`: 256; `mnu_analyse`: 94; `mnu_pas_filtre_a`: 195; "
    "`mnu_1an_a`: 178; `mnu_2ans_a`: 260; `mnu_3ans_a`: 261; `mnu_imprimer`: 263; `mnu_option`: 254; "
    "`mnu_rechercher`: 264; `mnu_aide`: 265; `mnu_help`: 265; `mnu_a_propos`: 293; `mnu_iks`: 274; "
    "`mnu_imp_fiche`: 253; `mnu_grille`: 315; `mnu_zh_login`: 307; `mnu_zh_manager`: 308.";

// The table as pairs of entry name and text number.
QList<QPair<QString, int>> caption_pairs() {
    QList<QPair<QString, int>> pairs;
    QString table = QString::fromUtf8(caption_table);
    // Drops the closing "." so the last number parses: toInt on "308." would give 0.
    table.chop(1);
    // Each item reads like "`mnu_fichiers`: 4". Splitting at ": " gives "`mnu_fichiers`" and "4",
    // and mid(1, size - 2) strips both backquotes, giving {"mnu_fichiers", 4}.
    for (const QString &item : table.split(QStringLiteral("; "))) {
        const QStringList parts = item.split(QStringLiteral(": "));
        pairs.append({parts[0].mid(1, parts[0].size() - 2), parts[1].toInt()});
    }
    return pairs;
}
// Several entries share one text: mnu_historique and mnu_historique_a both take 236, and mnu_aide
// and mnu_help both take 265.
const QList<QPair<QString, int>> menu_texts = caption_pairs();

// These are the entries whose check marks check_marks compares, one by one. Any entry missing from
// a row's ticked list must be unchecked.
const QStringList view_menus = {
    "mnu_tout_voir",
    "mnu_pas_de_filtre",
    "mnu_1mois",
    "mnu_6mois",
    "mnu_1ans",
    "mnu_5ans",
    "mnu_filtre_pas_de_filtre",
    "mnu_filtre_poissons",
    "mnu_filtre_plantes",
    "mnu_filtre_matériel",
    "mnu_filtre_analyse",
    "mnu_filtre_étang",
    "mnu_filtre_autre",
    "mnu_pas_filtre_a",
    "mnu_1an_a",
    "mnu_2ans_a",
    "mnu_3ans_a",
};

// What no language file can be, made at `path`: "pipe" (nothing ever writes into it),
// "folder", "oversize" (a copy of the English file padded to one byte over 1 MiB), or a
// device path used in place of `path`.
QString not_a_language_file(const QString &kind, const QString &path) {
    // Parent folders are made for every kind, even the device kinds, which then ignore `path`.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (kind == QStringLiteral("pipe")) {
        // The FIFO has no writer. If it cannot be made, qFatal stops the whole test run.
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) qFatal("cannot make fifo");
    } else if (kind == QStringLiteral("folder")) {
        QDir().mkpath(path);
    } else if (kind == QStringLiteral("oversize")) {
        copy_language_file(shipped("English"), path);
        QFile f(path);
        if (!f.open(QIODevice::Append)) qFatal("cannot pad");
        // The padding brings the file to exactly 2^20 + 1 = 1048577 bytes. A 30000-byte copy, for
        // example, gets pad = 1018577: "0324 " plus 1018572 'x'.
        const qint64 pad = (qint64(1) << 20) + 1 - f.size();
        // The padding opens with "0324 ", written like the numbered text lines such as "0098
        // Plant?" used further down.
        f.write(QByteArray("0324 ") + QByteArray(pad - 5, 'x'));
        f.close();
        // Checks that the size landed exactly one byte over 1 MiB. Any other size stops the run.
        if (QFileInfo(path).size() != (qint64(1) << 20) + 1) qFatal("padding went wrong");
    } else {
        // Any other kind, such as "/dev/zero", is itself the path handed back.
        return kind;
    }
    return path;
}

} // namespace

// Each slot ending in _data fills the rows that QtTest runs the slot of the same name with. Every
// test makes its own ProgramFolder and writes settings into it before it builds a window and calls
// Form_Load.
class TestLanguageMenus : public QObject {
    Q_OBJECT
private slots:
    void captions_and_copies_data();
    void captions_and_copies();
    void check_marks_data();
    void check_marks();
    void show_all_needs_exactly_one();
    void wrong_marker_loads_french_data();
    void wrong_marker_loads_french();
    void unusable_file_loads_french();
    void unreadable_file_loads_french_data();
    void unreadable_file_loads_french();
    void short_lines_are_reported_and_empty();
    void no_language_file_ends_start_up_data();
    void no_language_file_ends_start_up();
    void stale_path_is_found_by_name_data();
    void stale_path_is_found_by_name();
    void empty_path_takes_french_and_saves();
    void parameter_names_fill_line_28_data();
    void parameter_names_fill_line_28();
    void menu_choice_is_stored_at_once_data();
    void menu_choice_is_stored_at_once();
    void own_file_choice_data();
    void own_file_choice();
};

void TestLanguageMenus::captions_and_copies_data() {
    // The rows come from language_rows with one column, "file", holding a name such as shipped()
    // takes.
    language_rows("file");
}

void TestLanguageMenus::captions_and_copies() {
    QFETCH(QString, file);
    ProgramFolder home;
    home.write_settings({{2, shipped(file)}});
    // The file is also read on its own, giving the texts and key that every caption and copy is
    // compared with.
    const language_file::Contents c = language_file::read(shipped(file));
    QVERIFY(c.ok);
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QCOMPARE(w.texts().textes_lng(), c.texts);
    QCOMPARE(w.texts().nom_fichier_lng(), c.key);
    // Status bar field 1 shows the file's key in capitals.
    QCOMPARE(w.StatusBar1()->text(1), c.key.toUpper());
    // Guards the parse of caption_table: 55 pairs must come out of it.
    QCOMPARE(menu_texts.size(), 55);
    // Each entry's caption must equal the text with its number in the loaded file: mnu_fichiers
    // shows text 4, mnu_quitter text 240.
    for (const auto &[menu, text] : menu_texts)
        QVERIFY2(w.menu(menu)->text() == c.texts[text], qPrintable(menu));
    // Entries the language file does not name keep their design captions.
    QCOMPARE(w.menu("mnu_import")->text(), QStringLiteral("Importer"));

    // These are spot checks of the copy reached through at(). Text 277 is the one case where "--"
    // is expected rather than the file's text.
    QCOMPARE(w.texts().at(4), c.texts[4]);
    QCOMPARE(w.texts().at(45), c.texts[45]);
    QCOMPARE(w.texts().at(94), c.texts[94]);
    QCOMPARE(w.texts().at(266), c.texts[266]);
    QCOMPARE(w.texts().at(273), c.texts[273]);
    QCOMPARE(w.texts().at(277), QStringLiteral("--"));
    QCOMPARE(w.texts().at(278), c.texts[278]);
    QCOMPARE(w.texts().at(292), c.texts[292]);
    QCOMPARE(w.texts().at(294), c.texts[294]);
    QCOMPARE(w.texts().at(304), c.texts[304]);
    QCOMPARE(w.texts().at(319), c.texts[319]);
    QCOMPARE(w.texts().at(323), c.texts[323]);
    // Parameter names map to texts through language_file::parameter_texts: 1 to 86, 8 to 93, 9 to
    // 95 (94 is skipped) and 12 to 150. The loop then checks all twelve.
    QCOMPARE(w.texts().nom_paramètre(1), c.texts[86]);
    QCOMPARE(w.texts().nom_paramètre(8), c.texts[93]);
    QCOMPARE(w.texts().nom_paramètre(9), c.texts[95]);
    QCOMPARE(w.texts().nom_paramètre(12), c.texts[150]);
    for (int k = 1; k <= 12; ++k)
        QCOMPARE(w.texts().nom_paramètre(k), c.texts[language_file::parameter_texts[k - 1]]);
    // A good file loads without any message about a language file.
    QVERIFY(!language_complaint_shown());
}

void TestLanguageMenus::check_marks_data() {
    QTest::addColumn<QString>("line_5");
    QTest::addColumn<QString>("line_6");
    QTest::addColumn<QString>("line_7");
    QTest::addColumn<QString>("line_21");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<int>("période_logbook");
    QTest::addColumn<int>("filtre_logbook");
    QTest::addColumn<int>("période_analyses");
    // A new file's values: 1 shows all, 360 ticks one year, and 0 gives no filter in both filter
    // menus.
    QTest::newRow("values of a new file")
        << "1"
        << "360"
        << "0"
        << "0" << QStringList{"mnu_tout_voir", "mnu_1ans", "mnu_filtre_pas_de_filtre", "mnu_pas_filtre_a"}
        << 360 << 0 << 0;
    // " 180" with a leading blank still reads as 180 and ticks six months. Filter 6 ticks
    // mnu_filtre_autre, and 3 ticks three years.
    QTest::newRow("blank before 180")
        << "0"
        << " 180"
        << "6"
        << "3" << QStringList{"mnu_6mois", "mnu_filtre_autre", "mnu_3ans_a"} << 180 << 6 << 3;
    QTest::newRow("values that tick nothing") << "2"
                                              << "90"
                                              << "7"
                                              << "5" << QStringList{} << 90 << 7 << 0;
    // 1800 ticks five years, filter 4 ticks mnu_filtre_analyse, and 2 ticks two years.
    QTest::newRow("five years, ponds, two years")
        << "1"
        << "1800"
        << "4"
        << "2" << QStringList{"mnu_tout_voir", "mnu_5ans", "mnu_filtre_analyse", "mnu_2ans_a"} << 1800 << 4
        << 2;
    // A period of 0 ticks mnu_pas_de_filtre.
    QTest::newRow("no limit, fish, one year")
        << "0"
        << "0"
        << "1"
        << "1" << QStringList{"mnu_pas_de_filtre", "mnu_filtre_poissons", "mnu_1an_a"} << 0 << 1 << 1;
    QTest::newRow("a month, equipment")
        << "0"
        << "30"
        << "3"
        << "0" << QStringList{"mnu_1mois", "mnu_filtre_matériel", "mnu_pas_filtre_a"} << 30 << 3 << 0;
}

void TestLanguageMenus::check_marks() {
    QFETCH(QString, line_5);
    QFETCH(QString, line_6);
    QFETCH(QString, line_7);
    QFETCH(QString, line_21);
    QFETCH(QStringList, ticked);
    QFETCH(int, période_logbook);
    QFETCH(int, filtre_logbook);
    QFETCH(int, période_analyses);
    ProgramFolder home;
    home.write_settings({{5, line_5}, {6, line_6}, {7, line_7}, {21, line_21}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // Every view entry, ticked or not, is checked against the row, so a stray tick fails as surely
    // as a missing one.
    for (const QString &m : view_menus)
        QVERIFY2(w.menu(m)->isChecked() == ticked.contains(m), qPrintable(m));
    // The record list's show-all state must follow the mnu_tout_voir tick.
    QCOMPARE(w.list().tout_voir(), ticked.contains("mnu_tout_voir"));
    QCOMPARE(w.analysis_pages().période_logbook(), période_logbook);
    QCOMPARE(w.analysis_pages().filtre_logbook(), filtre_logbook);
    QCOMPARE(w.analysis_pages().période_analyses(), période_analyses);
    QVERIFY(w.settings_file().loaded(loaded_période_analyses));
}

void TestLanguageMenus::show_all_needs_exactly_one() {
    ProgramFolder home;
    home.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The default settings turn show-all on.
    QVERIFY(w.list().tout_voir());
    w.settings().set_keeping_saved_state(SettingsLine::show_all, QStringLiteral(" 1"));
    w.texts().charge_lng();
    QVERIFY(!w.list().tout_voir());
    QVERIFY(!w.menu("mnu_tout_voir")->isChecked());
}

void TestLanguageMenus::wrong_marker_loads_french_data() {
    QTest::addColumn<QString>("marker");
    // The marker must match exactly: a capital letter, a trailing blank or a shorter marker each
    // count as a wrong file.
    QTest::newRow("another case") << "<Torvalemnistro language file>";
    QTest::newRow("trailing blank") << "<torvalemnistro language file> ";
    QTest::newRow("a data file") << "<torvalemnistro>";
}

void TestLanguageMenus::wrong_marker_loads_french() {
    QFETCH(QString, marker);
    ProgramFolder home;
    // The copy keeps the name English.lng, yet the start falls back to the shipped French file,
    // not to the shipped English one.
    const QString bad = copy_language_file(shipped("English"), home.file("bad/English.lng"), {{1, marker}});
    home.write_settings({{2, bad}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The first thing the user hears of, with a beep after it.
    QCOMPARE(prompts::record().value(0).kind, QStringLiteral("message"));
    QCOMPARE(prompts::record().value(0).text, wrong_language_file);
    QCOMPARE(prompts::record().value(1).kind, QStringLiteral("beep"));
    // The wrong-file message is shown only once.
    QCOMPARE(messages().count(wrong_language_file), 1);
    // The fallback is the shipped French file. Its key is "Francais" without a cedilla, and text
    // 26, "Tous les étangs", shows that the French texts are in use.
    QCOMPARE(w.texts().chemin_lng(), shipped("Français"));
    QCOMPARE(w.texts().nom_fichier_lng(), QStringLiteral("Francais"));
    QCOMPARE(w.texts().textes_lng()[26], QStringLiteral("Tous les étangs"));
    QCOMPARE(w.menu("mnu_fichiers")->text(), w.texts().textes_lng()[4]);
    QCOMPARE(w.StatusBar1()->text(1), QStringLiteral("FRANCAIS"));
}

void TestLanguageMenus::unusable_file_loads_french() {
    ProgramFolder home;
    // The marker, the key and a hundred texts: captions would be missing everywhere.
    const QString cut = copy_language_file(shipped("English"), home.file("cut.lng"), {}, 102);
    home.write_settings({{2, cut}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    const QStringList m = messages();
    QVERIFY(!m.isEmpty());
    QVERIFY(m[0].contains(cut));
    // The message counts what was loaded: 102 lines, less the marker and the key, give 100 of the
    // 323 texts.
    QVERIFY(m[0].contains(QStringLiteral(" 100 of the 323 ")));
    QCOMPARE(prompts::record().value(1).kind, QStringLiteral("beep"));
    QCOMPARE(w.texts().chemin_lng(), shipped("Français"));
    // The French file's texts replace the cut ones: 324 entries.
    QCOMPARE(w.texts().textes_lng().size(), 324);
    QCOMPARE(w.texts().textes_lng()[26], QStringLiteral("Tous les étangs"));
}

void TestLanguageMenus::unreadable_file_loads_french_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("pipe") << "pipe";
    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("random device") << "/dev/urandom";
    QTest::newRow("folder") << "folder";
    QTest::newRow("just over 1 MiB") << "oversize";
}

void TestLanguageMenus::unreadable_file_loads_french() {
    QFETCH(QString, kind);
    ProgramFolder home;
    const QString bad = not_a_language_file(kind, home.file("lng/English.lng"));
    home.write_settings({{2, bad}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The start goes on in French, after a message naming the file and a beep.
    const QStringList m = messages();
    QVERIFY(!m.isEmpty());
    // The first message quotes the bad path, whatever the kind; the failing message is shown if
    // this check fails.
    QVERIFY2(m[0].contains(QStringLiteral("\"%1\" cannot be read").arg(bad)), qPrintable(m[0]));
    QCOMPARE(prompts::record().value(1).kind, QStringLiteral("beep"));
    QCOMPARE(w.texts().chemin_lng(), shipped("Français"));
    QCOMPARE(w.texts().textes_lng()[26], QStringLiteral("Tous les étangs"));
    QCOMPARE(w.StatusBar1()->text(1), QStringLiteral("FRANCAIS"));
}

void TestLanguageMenus::short_lines_are_reported_and_empty() {
    ProgramFolder home;
    const QString file =
        copy_language_file(shipped("English"), home.file("short.lng"),
                           {{2, "klingon"}, {14, "12"}, {50, "0048 "}, {100, "0098 Plant?"}});
    home.write_settings({{2, file}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    const QStringList m = messages();
    QVERIFY(!m.isEmpty());
    QVERIFY(m[0].contains(file));
    // Only text 12 is checked for in the report.
    QVERIFY(m[0].contains(QStringLiteral("texts 12 ")));
    // Short lines do not reject the file: its path stays in use instead of falling back to French.
    QCOMPARE(w.texts().chemin_lng(), file);
    QCOMPARE(w.texts().textes_lng()[12], QString());
    QCOMPARE(w.texts().textes_lng()[48], QString());
    QCOMPARE(w.texts().textes_lng()[98], QStringLiteral("Plant?"));
    // A key in small letters is shown in capitals.
    QCOMPARE(w.StatusBar1()->text(1), QStringLiteral("KLINGON"));
}

void TestLanguageMenus::no_language_file_ends_start_up_data() {
    QTest::addColumn<bool>("wrong_file_first");
    QTest::newRow("named file missing") << false;
    QTest::newRow("wrong file, French missing") << true;
}

void TestLanguageMenus::no_language_file_ends_start_up() {
    QFETCH(bool, wrong_file_first);
    ProgramFolder home;
    QTemporaryDir empty_resources;
    const QByteArray old_resources = qgetenv("MEROVANDILSTEK_RESOURCES");
    // Points resource lookup at an empty folder, so no shipped file can be found, French included.
    // source_resources() still gives the English file copied for the wrong-file row.
    qputenv("MEROVANDILSTEK_RESOURCES", empty_resources.path().toLocal8Bit());
    // The path is either a copy with a bad marker or a path inside a folder that does not exist.
    const QString line_2 = wrong_file_first
                               ? copy_language_file(source_resources() + "/English.lng", home.file("bad.lng"),
                                                    {{1, "not a language file"}})
                               : home.file("gone/English.lng");
    home.write_settings({{2, line_2}});
    // The settings bytes before the start, compared once the window is gone.
    const QByteArray before = file_bytes(home.settings_path());
    bool started = true;
    {
        frm_merovandilstek w;
        started = w.Form_Load();
        // A failed start leaves the window unloaded.
        QVERIFY(w.unloaded());
    }
    // Puts the resource variable back for the tests that follow.
    qputenv("MEROVANDILSTEK_RESOURCES", old_resources);
    QVERIFY(!started);
    const QStringList expected =
        wrong_file_first ? QStringList{wrong_language_file, no_language_file} : QStringList{no_language_file};
    QCOMPARE(messages(), expected);
    // Nothing was written over the user's settings.
    QCOMPARE(file_bytes(home.settings_path()), before);
}

void TestLanguageMenus::stale_path_is_found_by_name_data() {
    QTest::addColumn<QString>("line_2");
    QTest::addColumn<QString>("file");
    // Windows path, capitals, another folder, bare name: all found by file name.
    QTest::newRow("another machine") << "C:\\Program Files\\Merovandilstek\\English.lng"
                                     << "English";
    QTest::newRow("other case, moved install") << "/opt/old/DEUTSCHE.LNG"
                                               << "deutsche";
    QTest::newRow("spelling of the dialog") << "/usr/share/merovandilstek/Espanol.lng"
                                            << "espanol";
    QTest::newRow("bare language name") << "Français"
                                        << "Français";
}

void TestLanguageMenus::stale_path_is_found_by_name() {
    QFETCH(QString, line_2);
    QFETCH(QString, file);
    ProgramFolder home;
    home.write_settings({{2, line_2}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(!language_complaint_shown());
    // The stored path becomes the shipped file's path, and the key is the one read from that file.
    QCOMPARE(w.texts().chemin_lng(), shipped(file));
    QCOMPARE(w.texts().nom_fichier_lng(), language_file::read(shipped(file)).key);
    // The found path replaces the stale one in the file at once.
    QCOMPARE(home.read_settings()[1], shipped(file));
}

void TestLanguageMenus::empty_path_takes_french_and_saves() {
    ProgramFolder home;
    home.write_settings({{2, shipped("English")}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // An empty path, followed by a fresh load.
    w.texts().set_chemin_lng(QString());
    w.texts().charge_lng();
    QCOMPARE(w.texts().chemin_lng(), shipped("Français"));
    QCOMPARE(home.read_settings()[1], shipped("Français"));
    QVERIFY(w.settings().saved());
    QCOMPARE(w.texts().nom_fichier_lng(), QStringLiteral("Francais"));
}

void TestLanguageMenus::parameter_names_fill_line_28_data() {
    QTest::addColumn<QString>("line_28");
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("filled");
    QTest::newRow("unset, English") << settings_lines::unset << "English" << true;
    QTest::newRow("empty, Italian") << ""
                                    << "Italiano" << true;
    QTest::newRow("the user's names stay") << "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl"
                                           << "English" << false;
}

void TestLanguageMenus::parameter_names_fill_line_28() {
    QFETCH(QString, line_28);
    QFETCH(QString, file);
    QFETCH(bool, filled);
    ProgramFolder home;
    home.write_settings({{2, shipped(file)}, {28, line_28}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    const QString expected =
        filled ? language_file::default_parameter_names(language_file::read(shipped(file)).texts) : line_28;
    QCOMPARE(w.settings().get(SettingsLine::parameter_names), expected);
    QCOMPARE(home.read_settings()[27], expected);
    // Twelve names separated by 11 tabs, one for each nom_paramètre 1 to 12.
    QCOMPARE(expected.count('\t'), 11);
}

void TestLanguageMenus::menu_choice_is_stored_at_once_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("restart_text");
    QTest::addColumn<QString>("word");
    QTest::newRow("French") << "mnu_français"
                            << "Français" << 1 << 10 << "français";
    QTest::newRow("English") << "mnu_english"
                             << "English" << 2 << 222 << "anglais";
    QTest::newRow("German") << "mnu_allemand"
                            << "deutsche" << 3 << 232 << "allemand";
    QTest::newRow("Dutch") << "mnu_néerlandais"
                           << "nederlands" << 4 << 246 << "nederlands";
    QTest::newRow("Spanish") << "mnu_espagnol"
                             << "espanol" << 5 << 248 << "espanol";
    QTest::newRow("Italian") << "mnu_italien"
                             << "Italiano" << 6 << 305 << "italien";
}

void TestLanguageMenus::menu_choice_is_stored_at_once() {
    QFETCH(QString, menu);
    QFETCH(QString, file);
    QFETCH(int, number);
    QFETCH(int, restart_text);
    QFETCH(QString, word);
    ProgramFolder home;
    // German is loaded, so every restart message is a German one.
    home.write_settings({{2, shipped("deutsche")}, {30, "3"}});
    const language_file::Contents german = language_file::read(shipped("deutsche"));
    {
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        // Clears the prompts from loading, so only the menu's messages are compared.
        prompts::record().clear();
        w.menu(menu)->trigger();
        // Exactly one message: the row's restart text, taken from the German texts in use.
        QCOMPARE(messages(), QStringList{german.texts[restart_text]});
        QCOMPARE(w.texts().langue_choisie(), word);
        QCOMPARE(w.texts().num_langue(), number);
        QCOMPARE(w.texts().chemin_lng(), shipped(file));
        QVERIFY(w.settings().saved());
        const QStringList saved = home.read_settings();
        QCOMPARE(saved.size(), 50);
        QCOMPARE(saved[1], shipped(file));
        QCOMPARE(saved[29], QString::number(number));
        // The running program keeps the texts it started with.
        QCOMPARE(w.texts().textes_lng(), german.texts);
        QCOMPARE(w.menu("mnu_fichiers")->text(), german.texts[4]);
        QCOMPARE(w.StatusBar1()->text(1), german.key.toUpper());
    }
    // The next start speaks the chosen language.
    frm_merovandilstek next;
    QVERIFY(next.Form_Load());
    const language_file::Contents chosen = language_file::read(shipped(file));
    QCOMPARE(next.texts().textes_lng(), chosen.texts);
    QCOMPARE(next.menu("mnu_fichiers")->text(), chosen.texts[4]);
    QCOMPARE(next.texts().num_langue(), number);
}

void TestLanguageMenus::own_file_choice_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message_start"); // empty: no message at all
    // An empty message_start means no message. "restart" means French text 222, "text 11" means a
    // message starting with French text 11, and "file" means a message naming the chosen path.
    QTest::newRow("cancelled") << "cancel" << false << "";
    QTest::newRow("own file, path kept as chosen") << "good" << true << "restart";
    QTest::newRow("wrong marker") << "wrong" << false << "text 11";
    QTest::newRow("empty file") << "empty" << false << "text 11";
    QTest::newRow("one line") << "one line" << false << "text 11";
    QTest::newRow("short text line") << "short" << false << "text 11";
    QTest::newRow("gone since chosen") << "gone" << false << "file";
    // The chosen file's name is Cyrillic, and the settings reject it.
    QTest::newRow("path the settings cannot hold") << "unicode" << false << "file";
    QTest::newRow("pipe") << "pipe" << false << "file";
    QTest::newRow("endless device") << "/dev/zero" << false << "file";
    QTest::newRow("folder") << "folder" << false << "file";
    QTest::newRow("just over 1 MiB") << "oversize" << false << "file";
}

void TestLanguageMenus::own_file_choice() {
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    QFETCH(QString, message_start);
    ProgramFolder home;
    home.write_settings();
    // The window is held in a unique_ptr so that it can be destroyed before the next start.
    auto window = std::make_unique<frm_merovandilstek>();
    frm_merovandilstek &w = *window;
    QVERIFY(w.Form_Load());
    // The texts of the default French start. Text 1 titles the dialog, and texts 222 and 11 begin
    // the messages.
    const QVector<QString> french = w.texts().textes_lng();
    const QString before_path = w.texts().chemin_lng();
    const QStringList before = home.read_settings();

    const QString english = shipped("English");
    QString chosen;
    // The "good" file keeps its capital extension and its folder with a blank, and its key becomes
    // "Klingon".
    if (kind == "good")
        chosen = copy_language_file(english, home.file("Mes Langues/Klingon.LNG"), {{2, "Klingon"}});
    else if (kind == "wrong")
        chosen = copy_language_file(english, home.file("wrong.lng"), {{1, "<torvalemnistro>"}});
    else if (kind == "empty")
        chosen = copy_language_file(english, home.file("empty.lng"), {}, 0);
    else if (kind == "one line")
        chosen = copy_language_file(english, home.file("one.lng"), {}, 1);
    else if (kind == "short")
        chosen = copy_language_file(english, home.file("short.lng"), {{40, "12"}});
    else if (kind == "gone")
        chosen = home.file("gone.lng");
    else if (kind == "unicode")
        chosen = copy_language_file(english, home.file(QString::fromUtf8("Язык.lng")));
    else if (kind != "cancel")
        chosen = not_a_language_file(kind, home.file("own.lng"));
    // The open dialog receives the queued answer: cancel, or ok with the chosen path.
    prompts::record().clear();
    prompts::queue({kind == "cancel" ? prompts::Answer::cancel : prompts::Answer::ok, chosen, {}});
    w.menu("mnu_choisir_langue")->trigger();

    // The open dialog comes first among the prompts, titled with French text 1.
    QCOMPARE(prompts::record().value(0).kind, QStringLiteral("open"));
    QCOMPARE(prompts::record().value(0).title, french[1]);
    const QStringList m = messages();
    if (message_start.isEmpty())
        QCOMPARE(m, QStringList{});
    else if (message_start == "restart")
        QCOMPARE(m, QStringList{french[222]});
    else if (message_start == "text 11")
        QVERIFY(m.size() == 1 && m[0].startsWith(french[11]));
    else
        QVERIFY(m.size() == 1 && m[0].contains(chosen));

    const QStringList after = home.read_settings();
    if (accepted) {
        QCOMPARE(w.texts().chemin_lng(), chosen);
        QCOMPARE(w.texts().langue_choisie(), QStringLiteral("autre"));
        QCOMPARE(after[1], chosen);
        QCOMPARE(after[29], QStringLiteral("2"));
        QCOMPARE(w.texts().textes_lng(), french);
    } else {
        QCOMPARE(w.texts().chemin_lng(), before_path);
        QCOMPARE(after[1], before[1]);
        QCOMPARE(after[29], before[29]);
        QCOMPARE(w.texts().num_langue(), 1);
    }

    // The next start loads what the settings now name.
    window.reset();
    frm_merovandilstek next;
    QVERIFY(next.Form_Load());
    // Only the accepted Klingon file shows KLINGON at the next start.
    QCOMPARE(next.StatusBar1()->text(1), accepted ? QStringLiteral("KLINGON") : QStringLiteral("FRANCAIS"));
    QCOMPARE(next.texts().chemin_lng(), accepted ? chosen : before_path);
}

QTEST_MAIN(TestLanguageMenus)
#include "tst_language_menus.moc"
