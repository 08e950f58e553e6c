/*
 * Checks the parsers and builders behind the program's online features against fixed inputs: the
 * advertisement page's pieces, language sections, blocks and fetch choices, the news feed table,
 * the links file and the usage query. Each data-driven check pairs a `_data` method, which fills
 * named rows, with a method of the same name that fetches one row and compares. The link-file
 * checks write into one temporary folder shared by the whole run. `initTestCase` must run first
 * because it sets the server environment variable that the built-in link defaults are made from.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "online/core/feed.h"
#include "online/core/links_file.h"
#include "online/core/pub_page.h"
#include "online/core/stats_query.h"
#include "platform/core/text_file.h"

// The advertisement page, the feeds, the links file and the usage record, checked against the
// cases the program's users and the maker's server produce.
class TestOnlineFormats : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every other slot, so the server variable it sets is already in place when
    // the link defaults are built.
    void initTestCase();

    void pieces_data();
    void pieces();
    void version_data();
    void version();
    void section_data();
    void section();
    void banner_names_open_banners();
    void twenty_one_banners();
    void thumbnails_and_flash();
    void community_lists();
    void ticker_data();
    void ticker();
    void counter_reply_data();
    void counter_reply();
    void choose_fetches_data();
    void choose_fetches();
    void mode_zero_four_tries_then_rescue();

    void feed_data();
    void feed();
    void feed_leaves_the_rest();

    void links_missing_file();
    void links_short_file_data();
    void links_short_file();
    void links_long_file();
    void links_line_27_empty();
    void user_address_data();
    void user_address();

    void stats_data();
    void stats();

private:
    // Builds a page that wraps each piece in its own metqvr element, followed by the filler,
    // inside an html head. The pieces parser can then be fed text of the expected shape without a
    // real download.
    static QString page(const QStringList &pieces, const QString &filler = QStringLiteral("<p>x</p>\r\n"));
    // Temporary folder shared by all the link-file checks. Each check writes its own file name, so
    // the checks do not see each other's files.
    QTemporaryDir dir_;
};

void TestOnlineFormats::initTestCase() {
    // Points the server setting at a local port where no reply is expected. The default link
    // addresses checked later are then built from this known base.
    qputenv("MEROVANDILSTEK_SERVER", "http://127.0.0.1:9");
    QVERIFY(dir_.isValid());
}

QString TestOnlineFormats::page(const QStringList &pieces, const QString &filler) {
    QString out = QStringLiteral("<html><head>\r\n");
    for (const QString &p : pieces)
        out += QStringLiteral("<metqvr=\"%1\">").arg(p) + filler;
    return out + QStringLiteral("</head></html>");
}

void TestOnlineFormats::pieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("plain") << page({"Merovandilstek", "1.32", "(Fr)"})
                           << QStringList{"Merovandilstek", "1.32", "(Fr)"};
    // CR and LF inside a quoted value are removed, not turned into blanks, so a value broken
    // across lines joins back up.
    QTest::newRow("line break inside a value is dropped")
        << QStringLiteral("<metqvr=\"Mero\r\nvandilstek\">") << QStringList{"Merovandilstek"};
    QTest::newRow("tab dropped, blanks kept") << QStringLiteral("<metqvr=\"a\tb c\">") << QStringList{"ab c"};
    QTest::newRow("other elements ignored")
        << QStringLiteral("<meta name=\"x\"><b>bold</b><metqvr=\"v\">") << QStringList{"v"};
    // Shows that the piece is cut out of the chunk by its position in the chunk, not by finding
    // the quote. Two leading characters shift the cut and yield `="v` rather than `v`.
    QTest::newRow("text before the element counts in the chunk")
        << QStringLiteral("ab<metqvr=\"v\">") << QStringList{"=\"v"};
    // A final element that is never closed with `>` adds nothing, so a page cut off mid-element
    // still yields the pieces before it.
    QTest::newRow("remainder without > is no piece")
        << QStringLiteral("<metqvr=\"a\"><metqvr=\"b\"") << QStringList{"a"};
    QTest::newRow("short chunk with the marker gives an empty piece")
        << QStringLiteral("metqvr>") << QStringList{""};
    QTest::newRow("empty value") << QStringLiteral("<metqvr=\"\">") << QStringList{""};
    // An empty page gives an empty list rather than one empty piece.
    QTest::newRow("empty page") << QString() << QStringList{};
}

void TestOnlineFormats::pieces() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QCOMPARE(pub_page::pieces(text), expected);
}

void TestOnlineFormats::version_data() {
    QTest::addColumn<QString>("piece");
    QTest::addColumn<bool>("newer");
    // The running version's digits are "131". A piece counts as newer only if its digit string is
    // the larger number.
    QTest::newRow("1.32 against 1.31") << "1.32" << true;
    QTest::newRow("1.31 against 1.31") << "1.31" << false;
    // Only the digits are kept and the dot is ignored, so "1.4" becomes 14, which is below 131 and
    // not newer.
    QTest::newRow("1.4 reads 14") << "1.4" << false;
    QTest::newRow("letters around") << "v 2.00 beta" << true;
    QTest::newRow("no digits") << "none" << false;
    // Thirty digits are expected to count as newer even though they are beyond any 64-bit integer.
    QTest::newRow("many digits") << "123456789012345678901234567890" << true;
    // Leading zeros do not change the value, so 0000131 equals 131 and is not newer.
    QTest::newRow("leading zeros") << "0000131" << false;
}

void TestOnlineFormats::version() {
    QFETCH(QString, piece);
    QFETCH(bool, newer);
    QCOMPARE(pub_page::version_digits(u" Version 1.31"), QStringLiteral("131"));
    QCOMPARE(pub_page::newer_version(piece, u" Version 1.31"), newer);
}

void TestOnlineFormats::section_data() {
    QTest::addColumn<QStringList>("pieces");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QStringList>("lines");
    // The section starts at the first piece equal to the key and runs through the matching end
    // piece, both included. Earlier sections for other keys are skipped.
    QTest::newRow("section") << QStringList{"Merovandilstek", "1.31", "(GB)", "a",
                                            "end (GB)",       "(Fr)", "b",    "end (Fr)"}
                             << true << QStringList{"(Fr)", "b", "end (Fr)"};
    QTest::newRow("key missing") << QStringList{"Merovandilstek", "1.31", "(GB)", "end (GB)"} << false
                                 << QStringList{};
    // A key that is the very last piece does not count as a found section, so an empty section
    // always has at least one piece after the key.
    QTest::newRow("key only the last piece")
        << QStringList{"Merovandilstek", "1.31", "(Fr)"} << false << QStringList{};
    QTest::newRow("no end runs to the last piece")
        << QStringList{"Merovandilstek", "1.31", "(Fr)", "flash", "m"} << true
        << QStringList{"(Fr)", "flash", "m"};
    // Only the first occurrence of the key is used, and it stops at the first end piece after it.
    QTest::newRow("first key wins") << QStringList{"Merovandilstek", "(Fr)", "end (Fr)", "(Fr)", "x"} << true
                                    << QStringList{"(Fr)", "end (Fr)"};
}

void TestOnlineFormats::section() {
    QFETCH(QStringList, pieces);
    QFETCH(bool, found);
    QFETCH(QStringList, lines);
    // Every section row uses the same language key, so the rows differ only in the pieces given.
    const pub_page::Section s = pub_page::language_section(pieces, QStringLiteral("(Fr)"));
    QCOMPARE(s.found, found);
    QCOMPARE(s.lines, lines);
}

void TestOnlineFormats::banner_names_open_banners() {
    const QStringList section{"(Fr)",  "ban1", "5", "pics/ban1_a.jpg", "http://a",
                              "tip a", "x",    "y", "end (Fr)"};
    const pub_page::Content c = pub_page::blocks(section);
    // Two records come from one block because the picture-name line also contains the block name.
    QCOMPARE(c.ban1.size(), 2);
    QCOMPARE(c.ban1[0].seconds, QStringLiteral("5"));
    QCOMPARE(c.ban1[0].picture, QStringLiteral("pics/ban1_a.jpg"));
    QCOMPARE(c.ban1[0].link, QStringLiteral("http://a"));
    QCOMPARE(c.ban1[0].tooltip, QStringLiteral("tip a"));
    // The picture-name line opens a record of the four lines after it.
    QCOMPARE(c.ban1[1].seconds, QStringLiteral("http://a"));
    QCOMPARE(c.ban1[1].picture, QStringLiteral("tip a"));
    // The second record's link would be "x", which is not checked. Its tooltip "y" is the last
    // line before the section end.
    QCOMPARE(c.ban1[1].tooltip, QStringLiteral("y"));
    QVERIFY(c.ban2.isEmpty());
}

void TestOnlineFormats::twenty_one_banners() {
    QStringList section{"(Fr)"};
    // Each banner is five lines: block name, seconds, picture and two empty lines. Twenty-one
    // banners therefore make 105 lines after the key.
    for (int i = 1; i <= 21; ++i)
        section << "ban2" << QString::number(i) << QStringLiteral("p%1.gif").arg(i) << ""
                << "";
    section << "end (Fr)";
    const pub_page::Content c = pub_page::blocks(section);
    // Only twenty records are kept. The 21st block is dropped, so the last seconds value is "20",
    // not "21".
    QCOMPARE(c.ban2.size(), 20);
    QCOMPARE(c.ban2.last().seconds, QStringLiteral("20"));
}

void TestOnlineFormats::thumbnails_and_flash() {
    // vign2 fills slot 1 and vign4 fills slot 3: the digit after the name, minus one, picks the
    // slot.
    const QStringList section{"(Fr)",       "vign2", "a.jpg", "http://a", "tip a",    "vign2", "b.jpg",
                              "mailto@x.y", "tip b", "flash", "Hello",    "http://h", "vign4", "d.png"};
    const pub_page::Content c = pub_page::blocks(section);
    // No vign1 block appears, so slot 0 stays unmarked.
    QVERIFY(!c.vign_found[0]);
    QVERIFY(c.vign_found[1]);
    QCOMPARE(c.vign[1].picture, QStringLiteral("b.jpg")); // a later block replaces an earlier one
    QCOMPARE(c.vign[1].tooltip, QStringLiteral("tip b"));
    QVERIFY(c.vign_found[3]);
    QCOMPARE(c.vign[3].picture, QStringLiteral("d.png"));
    QCOMPARE(c.vign[3].link, QString()); // past the section's end
    QVERIFY(c.flash_found);
    // The two lines after "flash" are taken as the message and then the link.
    QCOMPARE(c.flash_message, QStringLiteral("Hello"));
    QCOMPARE(c.flash_link, QStringLiteral("http://h"));
}

void TestOnlineFormats::community_lists() {
    const QStringList section{"(Fr)", "zh room",        "Salon",      "01",    "Jardin",
                              "02",   "end zh room",    "zh classes", "Eleve", "1",
                              "A",    "end zh classes", "end (Fr)"};
    const pub_page::Content c = pub_page::blocks(section);
    // The list starts with a count of the lines between the opening and closing names, here 4
    // (Salon, 01, Jardin, 02). The closing line itself is kept at the end.
    QCOMPARE(c.rooms, (QStringList{"4", "Salon", "01", "Jardin", "02", "end zh room"}));
    // Three lines lie between the class markers (Eleve, 1, A), so the count is "3". The end marker
    // again closes the list.
    QCOMPARE(c.classes, (QStringList{"3", "Eleve", "1", "A", "end zh classes"}));
    // With no room or class markers in a section, both lists stay empty and carry no count.
    const pub_page::Content none = pub_page::blocks({"(Fr)", "end (Fr)"});
    QVERIFY(none.rooms.isEmpty());
    QVERIFY(none.classes.isEmpty());
}

void TestOnlineFormats::ticker_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("copies");
    // Each expected text is 100 blanks followed by the given number of " *** " + message copies.
    // For 30 characters that is four copies, 4 × 35 = 140 characters after the blanks.
    QTest::newRow("30 characters: four copies") << 30 << 4;
    QTest::newRow("1 character") << 1 << 101;
    QTest::newRow("100 characters") << 100 << 2;
    // A message longer than 100 characters still appears once, so the ticker is never left with
    // blanks only.
    QTest::newRow("101 characters") << 101 << 1;
}

void TestOnlineFormats::ticker() {
    QFETCH(int, length);
    QFETCH(int, copies);
    const QString message(length, QLatin1Char('m'));
    QString expected(100, QLatin1Char(' '));
    // Builds the expected text by hand so that every row checks the blank lead-in and the
    // separator together.
    for (int i = 0; i < copies; ++i)
        expected += QStringLiteral(" *** ") + message;
    QCOMPARE(pub_page::ticker_text(message), expected);
}

void TestOnlineFormats::counter_reply_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("address");
    // The address is the text between the first two double quotes of the counter's reply.
    QTest::newRow("link") << "<a href=\"http://h/p.htm\">here</a>"
                          << "http://h/p.htm";
    // With only one quote there is no closing quote, so the address is empty.
    QTest::newRow("one quote") << "x\"http://h"
                               << "";
    QTest::newRow("none") << "nothing"
                          << "";
    // Two quotes with nothing between them give an empty address.
    QTest::newRow("empty between") << "\"\""
                                   << "";
}

void TestOnlineFormats::counter_reply() {
    QFETCH(QString, reply);
    QFETCH(QString, address);
    QCOMPARE(pub_page::counter_address(reply), address);
}

void TestOnlineFormats::choose_fetches_data() {
    using pub_page::AdminOption;
    using pub_page::Fetch;
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tries");
    QTest::addColumn<bool>("no_ads");
    QTest::addColumn<QList<int>>("fetches");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("backup");
    // The option and fetch enums are stored as ints in the rows, so plain columns can hold them
    // and the rows compare cleanly.
    const auto o = [](AdminOption a) { return static_cast<int>(a); };
    const auto f = [](std::initializer_list<Fetch> l) {
        QList<int> out;
        for (Fetch x : l)
            out << static_cast<int>(x);
        return out;
    };
    // Mode 0 with the normal option makes one counter fetch while fewer than four tries have
    // failed.
    QTest::newRow("normal, mode 0") << o(AdminOption::normal) << 0 << 0 << false << f({Fetch::counter})
                                    << "QVR server" << false;
    QTest::newRow("normal, mode 0, 4 failures")
        << o(AdminOption::normal) << 0 << 4 << false << f({Fetch::rescue}) << "Rescue server" << false;
    QTest::newRow("none, mode 0, 3 failures")
        << o(AdminOption::none) << 0 << 3 << false << f({Fetch::counter}) << "QVR server" << false;
    // Mode 255 asks for no ads: no fetch is planned and the panel text is empty.
    QTest::newRow("mode 255") << o(AdminOption::normal) << 255 << 0 << true << f({}) << "" << false;
    QTest::newRow("option rien") << o(AdminOption::rien) << 0 << 0 << true << f({}) << "" << false;
    // Mode 88 fetches the backup main page and sets the backup folder. The rescue page is never
    // used in this mode, even after nine failures.
    QTest::newRow("mode 88") << o(AdminOption::normal) << 88 << 0 << false << f({Fetch::backup_main})
                             << "DORVANEL server" << true;
    QTest::newRow("mode 88, 9 failures never rescues")
        << o(AdminOption::normal) << 88 << 9 << false << f({Fetch::backup_main}) << "DORVANEL server" << true;
    QTest::newRow("mode 123, 4 failures: fifth try and rescue")
        << o(AdminOption::normal) << 123 << 4 << false << f({Fetch::main_page, Fetch::rescue})
        << "Rescue server" << false;
    QTest::newRow("mode 123") << o(AdminOption::normal) << 123 << 0 << false << f({Fetch::main_page})
                              << "QVR Sans compteur" << false;
    QTest::newRow("mode 128") << o(AdminOption::normal) << 128 << 2 << false << f({Fetch::test_page})
                              << "QVR server test page" << false;
    QTest::newRow("mode 75, 4 failures") << o(AdminOption::normal) << 75 << 4 << false
                                         << f({Fetch::dummy_page, Fetch::rescue}) << "Rescue server" << false;
    // An unknown mode plans no fetch, but unlike mode 255 it does not set `no_ads`.
    QTest::newRow("mode 42 fetches nothing")
        << o(AdminOption::normal) << 42 << 0 << false << f({}) << "" << false;
    // The test option overrides mode 88's fetch. The backup folder flag from mode 88 is still set.
    QTest::newRow("test option") << o(AdminOption::qvr_test) << 88 << 0 << false << f({Fetch::test_page})
                                 << "QVR server test page" << true;
    QTest::newRow("backup option") << o(AdminOption::dorvanel_normal) << 0 << 0 << false
                                   << f({Fetch::backup_main}) << "DORVANEL server" << true;
    QTest::newRow("bidon option") << o(AdminOption::bidon) << 0 << 0 << false << f({Fetch::dummy_page})
                                  << "QVR Page bidon" << false;
    // The bidon option keeps its dummy-page fetch until five failures, when the rescue page takes
    // over.
    QTest::newRow("bidon option taken back after 5 failures")
        << o(AdminOption::bidon) << 0 << 5 << false << f({Fetch::rescue}) << "Rescue server" << false;
    QTest::newRow("rescue option") << o(AdminOption::dorvanel_secours) << 0 << 0 << false
                                   << f({Fetch::rescue}) << "Rescue server" << false;
}

void TestOnlineFormats::choose_fetches() {
    QFETCH(int, option);
    QFETCH(int, mode);
    QFETCH(int, tries);
    QFETCH(bool, no_ads);
    QFETCH(QList<int>, fetches);
    QFETCH(QString, panel);
    QFETCH(bool, backup);
    const pub_page::Choice c =
        pub_page::chooseFetches(static_cast<pub_page::AdminOption>(option), mode, tries);
    QCOMPARE(c.no_ads, no_ads);
    QList<int> got;
    for (const pub_page::Step &s : c.steps)
        got << static_cast<int>(s.fetch);
    QCOMPARE(got, fetches);
    // Only the last step's panel text is compared. With no steps an empty string stands in,
    // matching the rows that expect "".
    QCOMPARE(c.steps.isEmpty() ? QString() : c.steps.last().panel, panel);
    QCOMPARE(c.backup_folder, backup);
}

void TestOnlineFormats::mode_zero_four_tries_then_rescue() {
    // With the normal option ticked, as at every start: four counter tries, then the rescue page.
    int tries = 0;
    QList<pub_page::Fetch> made;
    for (int run = 0; run < 6; ++run) {
        const pub_page::Choice c = pub_page::chooseFetches(pub_page::AdminOption::normal, 0, tries);
        QCOMPARE(c.steps.size(), 1);
        made << c.steps[0].fetch;
        // Mirrors the caller's counting: every non-rescue fetch counts as a failed try, and a
        // rescue fetch resets the count to zero. The sixth run therefore starts again at zero
        // tries.
        tries = c.steps[0].fetch == pub_page::Fetch::rescue ? 0 : tries + 1;
    }
    using F = pub_page::Fetch;
    QCOMPARE(made, (QList<F>{F::counter, F::counter, F::counter, F::counter, F::rescue, F::counter}));
}

void TestOnlineFormats::feed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("link");
    // The channel header holds an image block with its own title and link. These must not be
    // mistaken for the first item.
    const QString head = QStringLiteral("<rss><channel><title>Chan</title><link>http://c/?a=1&amp;b=2</link>"
                                        "<image><title>img</title><link>http://img</link></image>");
    const auto item = [](const QString &t, const QString &l) {
        return QStringLiteral("<item><title>%1</title><link>%2</link></item>").arg(t, l);
    };
    const QString two = head + item("First", "http://f/?x=1&amp;y=2&amp;z=3") + item("Second", "http://s");
    // Row 1 holds the channel. Its link keeps every `&amp;` as sent.
    QTest::newRow("channel keeps amp;") << two << 1 << "Chan"
                                        << "http://c/?a=1&amp;b=2";
    // The image block's title and link are passed over by the search for the first item.
    QTest::newRow("first item, first amp; only") << two << 2 << "First"
                                                 << "http://f/?x=1&y=2&amp;z=3";
    QTest::newRow("second item") << two << 3 << "Second"
                                 << "http://s";
    // A row past the last item is empty rather than an error.
    QTest::newRow("past the last item") << two << 4 << ""
                                        << "";
    const QString eighty(80, QLatin1Char('t'));
    // Item titles are cut to their first 65 characters, so an 80-character title keeps 65.
    QTest::newRow("title cut to 65") << head + item(eighty, "l") << 2 << QString(65, QLatin1Char('t')) << "l";
    // CDATA markers and entities inside them are kept verbatim; the text is not decoded.
    QTest::newRow("cdata kept") << head + item("<![CDATA[A &amp; B]]>", "l") << 2 << "<![CDATA[A &amp; B]]>"
                                << "l";
    // The tag search is case-sensitive, so upper-case tags leave even the channel row empty.
    QTest::newRow("capital tags not recognised")
        << QStringLiteral("<RSS><CHANNEL><TITLE>C</TITLE><LINK>l</LINK>") << 1 << ""
        << "";
    QTest::newRow("empty reply") << QString() << 2 << ""
                                 << "";
    QString eleven = head;
    for (int i = 1; i <= 11; ++i)
        eleven += item(QStringLiteral("T%1").arg(i), QStringLiteral("L%1").arg(i));
    // Item n goes to row n + 1, so the ninth item sits in row 10.
    QTest::newRow("ninth item is row 10") << eleven << 10 << "T9"
                                          << "L9";
    // Leading and trailing white space, including line breaks, is kept in titles and links.
    QTest::newRow("white space kept") << head + item(" spaced ", "\r\n http://w ") << 2 << " spaced "
                                      << "\r\n http://w ";
}

void TestOnlineFormats::feed() {
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(QString, title);
    QFETCH(QString, link);
    const feed::Table t = feed::parse(text);
    QCOMPARE(t[row].title, title);
    QCOMPARE(t[row].link, link);
    // Each item row is meant to be shown after this prefix of five blanks and a » sign.
    QCOMPARE(feed::item_prefix(), QStringLiteral("     \u00BB"));
}

void TestOnlineFormats::feed_leaves_the_rest() {
    QString text = QStringLiteral("<channel><title>C</title><link>l</link>");
    for (int i = 1; i <= 10; ++i)
        text += QStringLiteral("<item><title>T%1</title><link>L%1</link></item>").arg(i);
    // `parse` takes the text by reference and removes what it has read.
    feed::parse(text);
    // After nine items have been read, the text left starts at the ninth item's closing tag. The
    // tenth item stays unread in the caller's string.
    QCOMPARE(text, QStringLiteral("</item><item><title>T10</title><link>L10</link></item>"));
}

void TestOnlineFormats::links_missing_file() {
    // Only the folder is created, so the file itself is missing and `charge` must create it from
    // the defaults.
    const QString path = dir_.filePath("missing/internet.dat");
    QDir().mkpath(dir_.filePath("missing"));
    const links_file::Loaded l = links_file::charge(path);
    QVERIFY(l.ok);
    QVERIFY(l.written);
    // A missing file yields all 34 default lines, and `written` reports that the file was saved.
    QCOMPARE(l.lines.size(), 34);
    QCOMPARE(l.lines[0], QStringLiteral("Sendravolique"));
    QCOMPARE(l.lines[1], QStringLiteral("http://127.0.0.1:9/"));
    QCOMPARE(l.lines[6], QStringLiteral("Forum pêche"));
    QCOMPARE(l.lines[11], QStringLiteral("http://127.0.0.1:9/index.php?pg=velostrum&mn2=Mn_etang1"));
    QCOMPARE(l.lines[22], QStringLiteral("Lien utilisateur1"));
    QCOMPARE(l.lines[23], QString());
    QCOMPARE(l.lines[28], QStringLiteral("QVR Radio + vision (Média player + Explorer)"));
    QCOMPARE(l.lines[33], QStringLiteral("http://127.0.0.1:9/phpmyfaq/"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.startsWith("Sendravolique\r\nhttp://127.0.0.1:9/\r\n"));
    QVERIFY(bytes.contains("Forum p\xEA"
                           "che\r\n")); // Windows-1252
    // Every line, the last one included, ends in CRLF, so the 34 lines give 34 line ends.
    QCOMPARE(bytes.count("\r\n"), 34);
}

void TestOnlineFormats::links_short_file_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("26 lines") << 26;
    QTest::newRow("20 lines") << 20;
    QTest::newRow("empty file") << 0;
}

void TestOnlineFormats::links_short_file() {
    QFETCH(int, count);
    const QString path = dir_.filePath(QStringLiteral("short%1.dat").arg(count));
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("own %1").arg(i);
    QVERIFY(text_file::write_lines(path, lines));
    const links_file::Loaded l = links_file::charge(path);
    QVERIFY(l.ok);
    QVERIFY(l.written);
    const QStringList defaults = links_file::defaults();
    for (int i = 1; i <= 34; ++i) {
        // Lines the file had are kept as written. Missing lines up to 26 are filled with the
        // reserved placeholder.
        QString expected = i <= count ? QStringLiteral("own %1").arg(i) : QStringLiteral("Réservé Internet");
        if (i >= 27) expected = defaults[i - 1];
        QCOMPARE(l.lines[i - 1], expected);
    }
    // The rewritten file on disk must hold exactly the lines returned, so a reload sees the same
    // list.
    QCOMPARE(text_file::read_lines(path, 10000).lines, l.lines);
}

void TestOnlineFormats::links_long_file() {
    const QString path = dir_.filePath("long.dat");
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QStringLiteral("HTTP://line%1").arg(i);
    QVERIFY(text_file::write_lines(path, lines));
    const links_file::Loaded l = links_file::charge(path);
    QVERIFY(l.ok);
    // A file with 34 lines or more is not rewritten. Only its first 34 lines are loaded and the
    // extra lines stay on disk.
    QVERIFY(!l.written);
    QCOMPARE(l.lines, lines.mid(0, 34));
    QCOMPARE(links_file::read_all(path).size(), 40); // the graph window's copy takes every line
    QCOMPARE(links_file::read_all(path)[11], QStringLiteral("HTTP://line12"));
}

void TestOnlineFormats::links_line_27_empty() {
    const QString path = dir_.filePath("empty27.dat");
    QStringList lines = links_file::defaults();
    lines[26] = QString();
    QVERIFY(text_file::write_lines(path, lines));
    const links_file::Loaded l = links_file::charge(path);
    QVERIFY(l.ok);
    QVERIFY(!l.written);
    QCOMPARE(l.lines[26], QString());
}

void TestOnlineFormats::user_address_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("web address") << "http://example.org" << true;
    QTest::newRow("https") << "https://x" << true;
    // The prefix check is case-sensitive, so an upper-case scheme is refused.
    QTest::newRow("capitals") << "HTTP://example.org" << false;
    // "http" on its own, with nothing after it, is refused.
    QTest::newRow("only http") << "http" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("mail") << "a@b.c" << false;
}

void TestOnlineFormats::user_address() {
    QFETCH(QString, address);
    QFETCH(bool, accepted);
    QCOMPARE(links_file::user_address_accepted(address), accepted);
}

void TestOnlineFormats::stats_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("query");
    // The country "56" is sent as three digits, 056, and the GUID is sent as given.
    const QString head = QStringLiteral("?GUID=0123456789abcdef&PAYS=056&REGION=");
    // Language "2" is sent as two digits. The dot in the version becomes %2E, the date is written
    // as year, month and day digits with no separators, and the running time follows in h:mm:ss
    // form.
    const QString tail = QStringLiteral("&LANGUE=02&VERSION=1%2E31&DATE=20261213&UTILISATION=");
    QTest::newRow("10:15:00 to 12:20:05")
        << "Bretagne" << qint64(2 * 3600 + 5 * 60 + 5) << head + "Bretagne" + tail + "02:05:05";
    // A non-ASCII letter in the region is replaced by an underscore rather than being
    // percent-encoded.
    QTest::newRow("accent") << "Rhône" << qint64(0) << head + "Rh_ne" + tail + "00:00:00";
    QTest::newRow("comma") << "Nord, Pas" << qint64(59) << head + "Nord%2C%20Pas" + tail + "00:00:59";
    // The ampersand and equals sign are percent-encoded, so a region cannot add its own query
    // field.
    QTest::newRow("ampersand cannot add a field")
        << "a&VERSION=9" << qint64(0) << head + "a%26VERSION%3D9" + tail + "00:00:00";
    QTest::newRow("hash, plus, percent") << "#+%" << qint64(0) << head + "%23%2B%25" + tail + "00:00:00";
    // Blanks around the region are trimmed before encoding.
    QTest::newRow("surrounding blanks trimmed")
        << "  Bretagne " << qint64(0) << head + "Bretagne" + tail + "00:00:00";
    // Hours are not limited to two digits: 123 h 0 min 1 s is written as 123:00:01.
    QTest::newRow("over 99 hours not cut")
        << "R" << qint64(123 * 3600 + 1) << head + "R" + tail + "123:00:01";
}

void TestOnlineFormats::stats() {
    QFETCH(QString, region);
    QFETCH(qint64, seconds);
    QFETCH(QString, query);
    stats_query::Fields f;
    f.guid = QStringLiteral("0123456789abcdef");
    f.country = QStringLiteral("56");
    f.region = region;
    f.language = QStringLiteral("2");
    // Only the digits of the version text reach the query, here as 1%2E31.
    f.version_text = QStringLiteral(" Version 1.31");
    f.today = QDate(2026, 12, 13);
    f.running_seconds = seconds;
    QCOMPARE(stats_query::query(f), query);
}

// Runs without a GUI application object, since none of these checks needs widgets.
QTEST_GUILESS_MAIN(TestOnlineFormats)
#include "tst_online_formats.moc"
