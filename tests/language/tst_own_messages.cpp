// The program's own messages in the six languages, and the language a language file stands for.
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

#include "platform/core/own_messages.h"

namespace {

// The no-break space, U+00A0, that French wordings hold inside their guillemets, as in the
// "French, missing file" row.
const QString nbsp(QChar(0x00a0));

// The numbers of the "%n" fields of a text, sorted: "%2 ... %1" gives {1, 2}.
QList<int> placeholders(const QString &text) {
    // The pattern is compiled once. It captures the whole number, so "%10" gives 10, not 1.
    static const QRegularExpression marker(QStringLiteral("%(\\d+)"));
    QList<int> found;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1).toInt());
    // Sorting makes the order in the text irrelevant, and a repeated field shows twice: "%1 %1"
    // gives {1, 1}.
    std::sort(found.begin(), found.end());
    return found;
}

// Labels for failing checks. Index 0 is empty so that language numbers 1 to 6 index the array
// directly, in the same order as the language_of_file rows.
const char *language_name(int language) {
    static const char *names[] = {"", "French", "English", "German", "Dutch", "Spanish", "Italian"};
    return names[language];
}

} // namespace

// Checks own_messages::text over numbers 1 to own_messages::last and languages 1 to 6, the
// out-of-range fallbacks, format and language_of_file. Only strings are used, so the tests run
// under QTEST_APPLESS_MAIN, without an application object.
class TestOwnMessages : public QObject {
    Q_OBJECT
private slots:
    void every_message_in_six_languages_data();
    void every_message_in_six_languages();
    void placeholders_fill_in_every_language_data();
    void placeholders_fill_in_every_language();
    void placeholders_by_meaning_data();
    void placeholders_by_meaning();
    void unknown_language_speaks_english_data();
    void unknown_language_speaks_english();
    void unknown_number_is_empty_data();
    void unknown_number_is_empty();
    void wordings_data();
    void wordings();
    void typography();
    void format_fills_each_placeholder_once_data();
    void format_fills_each_placeholder_once();
    void language_of_file_data();
    void language_of_file();
};

void TestOwnMessages::every_message_in_six_languages_data() {
    QTest::addColumn<int>("number");
    // One row per message number, from 1 to own_messages::last.
    for (int n = 1; n <= own_messages::last; ++n)
        QTest::addRow("%d", n) << n;
}

// Each language has its own wording: a text equal to the English one was left untranslated.
void TestOwnMessages::every_message_in_six_languages() {
    QFETCH(int, number);
    // English is the reference every language is compared with.
    const QString english = own_messages::text(number, own_messages::english);
    QVERIFY(!english.trimmed().isEmpty());
    // Languages 1 to 6 are checked, English included, but only the other five must differ from the
    // English text.
    for (int language = 1; language <= 6; ++language) {
        const QString t = own_messages::text(number, language);
        QVERIFY2(!t.trimmed().isEmpty(), language_name(language));
        if (language != own_messages::english) QVERIFY2(t != english, language_name(language));
    }
}

void TestOwnMessages::placeholders_fill_in_every_language_data() {
    // The same rows: one per message number.
    every_message_in_six_languages_data();
}

// The callers fill %1, %2, ... in one order for every language: each language holds exactly the
// English placeholders, numbered from 1 without a gap, and each value lands once.
void TestOwnMessages::placeholders_fill_in_every_language() {
    QFETCH(int, number);
    // The English fields must run 1, 2, ..., n: a gap such as {1, 3} fails at i = 1, and a repeat
    // such as {1, 1} fails too.
    const QList<int> wanted = placeholders(own_messages::text(number, own_messages::english));
    for (int i = 0; i < wanted.size(); ++i)
        QCOMPARE(wanted[i], i + 1);
    for (int language = 1; language <= 6; ++language) {
        QString t = own_messages::text(number, language);
        // Every language must have the same sorted list, so a field left out, doubled or
        // renumbered fails.
        QVERIFY2(placeholders(t) == wanted, language_name(language));
        // arg replaces the lowest-numbered field left, so the k-th call fills %k: "%2 ... %1"
        // becomes "<value 2> ... <value 1>". The values hold no "%", so they are never filled
        // themselves.
        for (int k = 1; k <= wanted.size(); ++k)
            t = t.arg(QStringLiteral("<value %1>").arg(k));
        for (int k = 1; k <= wanted.size(); ++k)
            QVERIFY2(t.count(QStringLiteral("<value %1>").arg(k)) == 1, language_name(language));
        // No field may be left in the text.
        QVERIFY2(!t.contains(QRegularExpression(QStringLiteral("%\\d"))), language_name(language));
    }
}

// What the callers have to hand: the file, the counts, the reason.
void TestOwnMessages::placeholders_by_meaning_data() {
    // How many fields each English wording has, and so how many values a caller must pass. Rows
    // with 0 take none.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("count");
    QTest::newRow("missing file") << own_messages::file_missing << 1;
    QTest::newRow("unreadable file and why") << own_messages::file_unreadable << 2;
    QTest::newRow("not a regular file") << own_messages::file_not_regular << 1;
    QTest::newRow("settings file too large") << own_messages::settings_file_too_large << 1;
    QTest::newRow("data file too large") << own_messages::data_file_too_large << 1;
    QTest::newRow("line ends") << own_messages::data_file_line_ends << 1;
    QTest::newRow("count, only the lines loaded") << own_messages::count_short_loaded << 3;
    QTest::newRow("count, more lines") << own_messages::count_long << 4;
    QTest::newRow("disk full") << own_messages::disk_full << 1;
    QTest::newRow("not written, old kept") << own_messages::file_not_written_kept << 2;
    QTest::newRow("number reset: file and line") << own_messages::settings_number_reset << 2;
    QTest::newRow("records stay unsaved") << own_messages::records_stay_unsaved << 0;
    QTest::newRow("photo entries left out") << own_messages::import_photos_left_out << 4;
    QTest::newRow("server answered") << own_messages::server_answered << 3;
    QTest::newRow("transfer cancelled") << own_messages::transfer_cancelled << 0;
    QTest::newRow("too large: file, size, limit") << own_messages::file_too_large << 3;
    QTest::newRow("numbers reset: file, lines, last line") << own_messages::settings_numbers_reset << 3;
    QTest::newRow("photo path not storable") << own_messages::photo_path_not_storable << 1;
    QTest::newRow("photo caption not storable") << own_messages::photo_caption_not_storable << 1;
    QTest::newRow("photo separator: text, character") << own_messages::photo_separator << 2;
    QTest::newRow("photos full: the most") << own_messages::photos_full << 1;
    QTest::newRow("no photo shown") << own_messages::no_photo_shown << 0;
    QTest::newRow("chat in the browser") << own_messages::chat_in_browser << 0;
    QTest::newRow("opener not started: subject, opener") << own_messages::open_not_started << 2;
    QTest::newRow("opener crashed: subject, opener") << own_messages::open_crashed << 2;
    QTest::newRow("opener failed: subject, opener, status") << own_messages::open_failed << 3;
    QTest::newRow("mail launcher not started") << own_messages::mail_launcher_not_started << 1;
    QTest::newRow("mail launcher crashed") << own_messages::mail_crashed << 1;
    QTest::newRow("mail launcher failed: launcher, status") << own_messages::mail_failed << 2;
    QTest::newRow("not loaded as announced: file, copy, what was found")
        << own_messages::data_file_not_as_announced << 3;
    QTest::newRow("copy not made: file, copy") << own_messages::as_read_copy_not_made << 2;
    QTest::newRow("not loaded as announced, changed since: file, copy, what was found")
        << own_messages::data_file_changed_not_as_announced << 3;
    QTest::newRow("with the backup: file, copy, backup, its copy, what was found")
        << own_messages::data_file_not_as_announced_backup << 5;
    QTest::newRow("changed since, with the backup: file, copy, backup, its copy, what was found")
        << own_messages::data_file_changed_not_as_announced_backup << 5;
    QTest::newRow("stray line ends: file, what was found") << own_messages::data_file_stray_line_ends << 2;
    QTest::newRow("found: count and lines disagree") << own_messages::data_file_found_count << 0;
    QTest::newRow("found: a lone CR among CR LF") << own_messages::data_file_found_mixed_ends << 0;
    QTest::newRow("found: empty lines past the records") << own_messages::data_file_found_empty_lines << 1;
    QTest::newRow("found: both") << own_messages::data_file_found_mixed_ends_and_empty_lines << 1;
    QTest::newRow("controller file not read whole: file, copy") << own_messages::iks_partly_read_copy << 2;
    QTest::newRow("controller file not read whole, changed since: file, copy")
        << own_messages::iks_changed_partly_read_copy << 2;
    QTest::newRow("controller copy not made: file, copy") << own_messages::iks_copy_not_made << 2;
    QTest::newRow("records kept at an end: file") << own_messages::records_kept_at_end << 1;
}

void TestOwnMessages::placeholders_by_meaning() {
    QFETCH(int, number);
    QFETCH(int, count);
    // Only English is counted here. placeholders_fill_in_every_language holds the other languages
    // to the same list.
    QCOMPARE(placeholders(own_messages::text(number, own_messages::english)).size(), count);
}

void TestOwnMessages::unknown_language_speaks_english_data() {
    QTest::addColumn<int>("language");
    // Language numbers outside 1 to 6, on both sides and far beyond.
    QTest::newRow("0") << 0;
    QTest::newRow("7") << 7;
    QTest::newRow("-1") << -1;
    QTest::newRow("large") << 1000000;
}

void TestOwnMessages::unknown_language_speaks_english() {
    QFETCH(int, language);
    // Every message falls back to its English text.
    for (int n = 1; n <= own_messages::last; ++n)
        QCOMPARE(own_messages::text(n, language), own_messages::text(n, own_messages::english));
    // Pins one English wording word for word.
    QCOMPARE(own_messages::text(own_messages::transfer_cancelled, language),
             QStringLiteral("The transfer was cancelled."));
}

void TestOwnMessages::unknown_number_is_empty_data() {
    QTest::addColumn<int>("number");
    // Message numbers outside 1 to own_messages::last.
    QTest::newRow("0") << 0;
    QTest::newRow("-3") << -3;
    QTest::newRow("after the last") << own_messages::last + 1;
    QTest::newRow("far beyond") << 100000;
}

void TestOwnMessages::unknown_number_is_empty() {
    QFETCH(int, number);
    // Languages 0 to 7, the two unknown ones at the ends included, all give an empty text.
    for (int language = 0; language <= 7; ++language)
        QVERIFY(own_messages::text(number, language).isEmpty());
}

void TestOwnMessages::wordings_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("shown");
    QTest::newRow("French, missing file")
        << own_messages::file_missing << own_messages::french << QStringList{"/tmp/jardin.qvr"}
        << QStringLiteral("Le fichier «") + nbsp + "/tmp/jardin.qvr" + nbsp +
               QStringLiteral("» n'existe pas.");
    QTest::newRow("English, not written")
        << own_messages::file_not_written << own_messages::english << QStringList{"a.ini", "No space left"}
        << QStringLiteral("The file \"a.ini\" could not be written: No space left");
    QTest::newRow("German, cancelled")
        << own_messages::transfer_cancelled << own_messages::german << QStringList{}
        << QStringLiteral("Die Übertragung wurde abgebrochen.");
    QTest::newRow("Dutch, not a language file")
        << own_messages::not_language_file << own_messages::dutch << QStringList{"x.lng"}
        << QStringLiteral("\"x.lng\" is geen taalbestand.");
    QTest::newRow("Spanish, empty file")
        << own_messages::file_empty << own_messages::spanish << QStringList{"b.qvr"}
        << QStringLiteral("El archivo \"b.qvr\" está vacío.");
    QTest::newRow("Italian, no answer")
        << own_messages::no_answer << own_messages::italian << QStringList{"www.example.net", "30"}
        << QStringLiteral("www.example.net non ha risposto entro 30 secondi.");
}

void TestOwnMessages::wordings() {
    QFETCH(int, number);
    QFETCH(int, language);
    QFETCH(QStringList, values);
    QFETCH(QString, shown);
    QString t = own_messages::text(number, language);
    // The values are filled in order with arg, the way callers fill them.
    for (const QString &v : values)
        t = t.arg(v);
    QCOMPARE(t, shown);
}

// A message handed over by the core: a value that itself looks like a "%n" field (a file named
// "a%2b.qvr") is shown as it is.
void TestOwnMessages::format_fills_each_placeholder_once_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("language");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("shown");
    // The one value holds "%2", and it must come out as it is.
    QTest::newRow("German, a name with a percent sign")
        << own_messages::file_missing << own_messages::german << QStringList{"/t/a%2b.qvr"}
        << QStringLiteral("Die Datei „/t/a%2b.qvr“ existiert nicht.");
    // Three values filling one wording, the last one at its end.
    QTest::newRow("English, three lines set back")
        << own_messages::settings_numbers_reset << own_messages::english
        << QStringList{"/x.ini", "6, 8", "38"}
        << QStringLiteral(
               "In the file \"/x.ini\", lines 6, 8 and 38 held numbers too large for them and were set "
               "back to their default values.");
    // The first value is "%1". Filling with arg one value at a time would let the next call, which
    // replaces the lowest field left, overwrite that "%1" with "2000". format must leave it in the
    // text.
    QTest::newRow("Italian, file too large")
        << own_messages::file_too_large << own_messages::italian << QStringList{"%1", "2000", "1048576"}
        << QStringLiteral(
               "Impossibile leggere il file \"%1\": contiene 2000 byte o più, e un file di questo tipo "
               "ne contiene al massimo 1048576.");
}

void TestOwnMessages::format_fills_each_placeholder_once() {
    QFETCH(int, number);
    QFETCH(int, language);
    QFETCH(QStringList, values);
    QFETCH(QString, shown);
    // format takes the number and the values as one message, together with the language.
    QCOMPARE(own_messages::format({number, values}, language), shown);
}

// French keeps a no-break space inside its quotes and before a colon, semicolon or question
// mark; German quotes „like this“; a Spanish question opens with its inverted mark.
void TestOwnMessages::typography() {
    for (int n = 1; n <= own_messages::last; ++n) {
        const QString fr = own_messages::text(n, own_messages::french);
        const QString de = own_messages::text(n, own_messages::german);
        const QString es = own_messages::text(n, own_messages::spanish);
        const QByteArray where = QByteArray::number(n);
        // Every colon, semicolon and question mark, and the inside of every quote, is held by a
        // no-break space.
        static const QRegularExpression loose(QStringLiteral("[^\\x{00a0}][:;?»]|«[^\\x{00a0}]"));
        QVERIFY2(!fr.contains(loose), where + " French");
        // French uses no ASCII double quotes, and its opening and closing guillemets are equal in
        // number.
        QVERIFY2(!fr.contains(QLatin1Char('"')), where);
        QVERIFY2(fr.count(QStringLiteral("«")) == fr.count(QStringLiteral("»")), where);
        // German likewise uses no ASCII double quotes, and its „ and “ marks pair up.
        QVERIFY2(!de.contains(QLatin1Char('"')), where);
        QVERIFY2(de.count(QStringLiteral("„")) == de.count(QStringLiteral("“")), where);
        // Only messages whose English text ends in a question mark need the inverted mark in
        // Spanish.
        if (own_messages::text(n, own_messages::english).endsWith(QLatin1Char('?')))
            QVERIFY2(es.contains(QStringLiteral("¿")), where);
    }
}

void TestOwnMessages::language_of_file_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("language");
    // The number is the language of the path's last part. The name may be in any case but must end
    // in ".lng", and backslashes count as separators. Anything else gives 2, English's number:
    // another language, "Francais" without a cedilla, ".bak", no extension, a trailing slash, an
    // empty path.
    QTest::newRow("French") << QStringLiteral("/usr/share/merovandilstek/Français.lng") << 1;
    QTest::newRow("French, capitals") << QStringLiteral("/opt/m/FRANÇAIS.LNG") << 1;
    // A cedilla written as c followed by a combining cedilla.
    QTest::newRow("French, separate cedilla") << QStringLiteral("/m/Franc\u0327ais.lng") << 1;
    QTest::newRow("English") << QStringLiteral("/m/English.lng") << 2;
    QTest::newRow("German") << QStringLiteral("/m/deutsche.lng") << 3;
    QTest::newRow("German, capital D") << QStringLiteral("Deutsche.lng") << 3;
    QTest::newRow("Dutch") << QStringLiteral("/m/nederlands.lng") << 4;
    QTest::newRow("Dutch, Windows path") << QStringLiteral("C:\\Program Files\\M\\Nederlands.LNG") << 4;
    QTest::newRow("Spanish") << QStringLiteral("/m/espanol.lng") << 5;
    QTest::newRow("Spanish, capital E") << QStringLiteral("/m/Espanol.lng") << 5;
    QTest::newRow("Italian") << QStringLiteral("/m/Italiano.lng") << 6;
    QTest::newRow("Italian, mixed slashes") << QStringLiteral("D:\\m/x\\italiano.lng") << 6;
    QTest::newRow("other language file") << QStringLiteral("/home/u/Português.lng") << 2;
    QTest::newRow("French without cedilla") << QStringLiteral("/m/Francais.lng") << 2;
    QTest::newRow("name in the folder only") << QStringLiteral("/m/Italiano.lng/mine.lng") << 2;
    QTest::newRow("backup of a shipped file") << QStringLiteral("/m/espanol.lng.bak") << 2;
    QTest::newRow("without extension") << QStringLiteral("/m/deutsche") << 2;
    QTest::newRow("folder") << QStringLiteral("/m/deutsche.lng/") << 2;
    QTest::newRow("empty") << QString() << 2;
}

void TestOwnMessages::language_of_file() {
    QFETCH(QString, path);
    QFETCH(int, language);
    // The language must match the row's number exactly.
    QCOMPARE(own_messages::language_of_file(path), language);
}

QTEST_APPLESS_MAIN(TestOwnMessages)
#include "tst_own_messages.moc"
