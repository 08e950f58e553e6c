/*
 * Checks the text codecs that pack record fields into single stored lines, each test feeding fixed
 * strings through a pair of encode and decode functions and comparing both directions. The upload
 * header ties a GUID, a room and a status into a 43-character prefix that the photo-list entries
 * also carry after their caption. The photo-list tests trace entries through parse and format,
 * including how many entries are dropped and when a line is flagged malformed. The characters
 * chr251 to chr255 act as field terminators, so the tests also check that they are refused inside
 * paths and captions while look-alike letters pass.
 */
#include <QtTest>

#include "platform/core/guid.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"

using namespace record_codecs;

namespace {
// One-character strings of the separators, so that expected lines can be built by concatenation
// instead of by hand.
const QString s251(chr251), s252(chr252), s253(chr253), s254(chr254), s255(chr255);
const QString guid_a = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const QString guid_b = QStringLiteral("11111111-2222-3333-4444-555555555555");

// Builds the upload part that follows a photo caption: GUID, chr253, room, chr252, status, chr251,
// in that order, as make_header lays it out.
QString upload(const QString &g, const QString &room, const QString &status) {
    return g + s253 + room + s252 + status + s251;
}
} // namespace

// Each slot named X_data fills a QtTest table whose rows are run through the slot X, which reads
// the columns back with QFETCH.
class TestRecordCodecs : public QObject {
    Q_OBJECT
private slots:
    void upload_header();
    void remarks_data();
    void remarks();
    void web_link_data();
    void web_link();
    void equipment_dates_data();
    void equipment_dates();
    void equipment_ticks_data();
    void equipment_ticks();
    void usage_data();
    void usage();
    void disease_ticks_data();
    void disease_ticks();
    void photo_parse_data();
    void photo_parse();
    void photo_format_numbers_by_place();
    void photo_round_trip_with_separator_letters();
    void photo_generations();
    void photo_selector_items();
};

// The GUID fills indices 0 to 35, so the separators sit at 36, 39 and 42 and the two-character
// room and status fill 37–38 and 40–41; remarks start at 43.
void TestRecordCodecs::upload_header() {
    const QString header = make_header(UploadHeader{guid_a, QStringLiteral("07"), QStringLiteral("01")});
    QCOMPARE(header.size(), header_length);
    QCOMPARE(header.at(36), chr253);
    QCOMPARE(header.at(39), chr252);
    QCOMPARE(header.at(42), chr251);
    const QString line = header + QStringLiteral("Remarks");
    const UploadHeader h = header_of(line);
    QCOMPARE(h.guid, guid_a);
    QCOMPARE(h.room, QStringLiteral("07"));
    QCOMPARE(h.status, QStringLiteral("01"));
    QCOMPARE(stored_remarks(line), QStringLiteral("Remarks"));
    QVERIFY(has_header(line));
    QVERIFY(is_uploaded(h.status));
    QVERIFY(!is_uploaded(QStringLiteral("00")));

    // An old line keeps its whole content behind a new header with both flags "00".
    const QString old = QStringLiteral("Old remarks # with û");
    // Without the separators at fixed places, a plain line is not read as having a header, even
    // when it contains letters such as û.
    QVERIFY(!has_header(old));
    const QString upgraded = with_new_header(old, guid_b);
    QVERIFY(has_header(upgraded));
    QCOMPARE(upgraded, guid_b + s253 + QStringLiteral("00") + s252 + QStringLiteral("00") + s251 + old);
    QCOMPARE(stored_remarks(upgraded), old);
}

// Stored remarks mark each line break with "#" before the newline; the round trip is not exact,
// because a typed "#" is read back as a break and "\r\n" becomes a single "\n".
void TestRecordCodecs::remarks_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown_again");
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    QTest::newRow("one line") << "Koi"
                              << "Koi"
                              << "Koi";
    QTest::newRow("two lines") << "first\nsecond"
                               << "first#\nsecond"
                               << "first\nsecond";
    QTest::newRow("empty line between") << "a\n\nb"
                                        << "a#\n#\nb"
                                        << "a\n\nb";
    QTest::newRow("carriage return and line feed") << "a\r\nb"
                                                   << "a#\nb"
                                                   << "a\nb";
    // A "#" typed into the remarks comes back as a line break.
    QTest::newRow("typed hash") << "a#b"
                                << "a#b"
                                << "a\nb";
    QTest::newRow("line break at the end") << "end\n"
                                           << "end#\n"
                                           << "end\n";
}

void TestRecordCodecs::remarks() {
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, shown_again);
    // Both directions are checked separately, so a row may store text that does not read back the
    // same, as in "typed hash".
    QCOMPARE(remarks_to_stored(shown), stored);
    QCOMPARE(remarks_to_shown(stored), shown_again);
}

void TestRecordCodecs::web_link_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::newRow("both") << "http://example.org#Example"
                          << "http://example.org"
                          << "Example";
    QTest::newRow("both empty") << "#"
                                << ""
                                << "";
    QTest::newRow("no hash") << "http://example.org"
                             << ""
                             << "";
    QTest::newRow("empty line") << ""
                                << ""
                                << "";
    QTest::newRow("hash in the text") << "http://a.org#Pond #2 # notes"
                                      << "http://a.org"
                                      << "Pond #2 # notes";
    QTest::newRow("only a text") << "#Shop"
                                 << ""
                                 << "Shop";
}

void TestRecordCodecs::web_link() {
    QFETCH(QString, line);
    QFETCH(QString, address);
    QFETCH(QString, text);
    const WebLink link = split_link(line);
    QCOMPARE(link.address, address);
    QCOMPARE(link.text, text);
    // Joining is checked only for lines containing "#", since "no hash" and "empty" give empty
    // parts that cannot rebuild the original line.
    if (line.contains(QChar('#'))) QCOMPARE(join_link(address, text), line);
}

// The start and end dates are split at the blank; with no blank the whole line is the start date.
void TestRecordCodecs::equipment_dates_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::newRow("two dates") << "01/04/2019 30/09/2023"
                               << "01/04/2019"
                               << "30/09/2023";
    QTest::newRow("no end date") << "01/04/2019 "
                                 << "01/04/2019"
                                 << "";
    QTest::newRow("no blank") << "01/04/2019"
                              << "01/04/2019"
                              << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestRecordCodecs::equipment_dates() {
    QFETCH(QString, line);
    QFETCH(QString, start);
    QFETCH(QString, end);
    const DatePair d = split_dates(line);
    QCOMPARE(d.start, start);
    QCOMPARE(d.end, end);
    // The join is checked only where the line holds a blank, since the rows without one are read
    // in one direction only.
    if (line.contains(QChar(' '))) QCOMPARE(join_dates(start, end), line);
}

// Each flag is written as "1" or "0", out of service first, separated by one blank.
void TestRecordCodecs::equipment_ticks_data() {
    QTest::addColumn<bool>("out_of_service");
    QTest::addColumn<bool>("electricity");
    QTest::addColumn<QString>("line");
    QTest::newRow("none") << false << false << "0 0";
    QTest::newRow("out of service") << true << false << "1 0";
    QTest::newRow("electricity") << false << true << "0 1";
    QTest::newRow("both") << true << true << "1 1";
}

void TestRecordCodecs::equipment_ticks() {
    QFETCH(bool, out_of_service);
    QFETCH(bool, electricity);
    QFETCH(QString, line);
    QCOMPARE(format_ticks(EquipmentTicks{out_of_service, electricity}), line);
    const EquipmentTicks t = parse_ticks(line);
    QCOMPARE(t.out_of_service, out_of_service);
    QCOMPARE(t.electricity, electricity);
}

// Hours, days and months each take two characters, right-aligned with a blank: 24, 7, 12 gives
// "24"+" 7"+"12" = "24 712". Longer values keep their last two characters, so 100 is stored as
// "00" and read as 0, and 2.5 as ".5", read as 0.5.
void TestRecordCodecs::usage_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<double>("days");
    QTest::addColumn<double>("months");
    QTest::addColumn<QString>("line");
    QTest::addColumn<double>("hours_read");
    QTest::newRow("full time") << 24.0 << 7.0 << 12.0 << "24 712" << 24.0;
    QTest::newRow("one digit") << 8.0 << 5.0 << 6.0 << " 8 5 6" << 8.0;
    QTest::newRow("too long keeps the last two") << 100.0 << 7.0 << 12.0 << "00 712" << 0.0;
    QTest::newRow("fraction") << 2.5 << 7.0 << 12.0 << ".5 712" << 0.5;
}

void TestRecordCodecs::usage() {
    QFETCH(double, hours);
    QFETCH(double, days);
    QFETCH(double, months);
    QFETCH(QString, line);
    QFETCH(double, hours_read);
    QCOMPARE(format_usage(hours, days, months), line);
    const Usage u = parse_usage(line);
    QCOMPARE(u.hours, hours_read);
    QCOMPARE(u.days, days);
    QCOMPARE(u.months, months);
}

// The value is a two-bit number: 1 sets the first flag, 2 the second, 3 both; anything not a whole
// number from 0 to 3, including empty text, clears both.
void TestRecordCodecs::disease_ticks_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("first");
    QTest::addColumn<bool>("second");
    QTest::newRow("0") << "0" << false << false;
    QTest::newRow("1") << "1" << true << false;
    QTest::newRow("2") << "2" << false << true;
    QTest::newRow("3") << "3" << true << true;
    QTest::newRow("empty") << "" << false << false;
    QTest::newRow("out of range") << "4" << false << false;
    QTest::newRow("negative") << "-1" << false << false;
    QTest::newRow("not whole") << "2.5" << false << false;
}

void TestRecordCodecs::disease_ticks() {
    QFETCH(QString, line);
    QFETCH(bool, first);
    QFETCH(bool, second);
    const DiseaseTicks t = parse_disease_ticks(line);
    QCOMPARE(t.first, first);
    QCOMPARE(t.second, second);
    // The value is rebuilt only for the four valid lines, since the refused ones all read as 0.
    if (line == QStringLiteral("0") || line == QStringLiteral("1") || line == QStringLiteral("2") ||
        line == QStringLiteral("3"))
        QCOMPARE(disease_ticks_value(t), line.toInt());
}

// An entry is "[nnn]" and a path, chr254, a caption and chr255, optionally followed by the upload
// part; "dropped" counts entries not returned and "malformed" flags a line that did not parse
// cleanly.
void TestRecordCodecs::photo_parse_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("guids");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<bool>("malformed");

    QTest::newRow("empty") << "" << QStringList() << QStringList() << QStringList() << QStringList() << 0
                           << false;
    QTest::newRow("current") << "[001]/photos/koi.jpg" + s254 + "Koi" + s255 + upload(guid_a, "00", "00") +
                                    "[002]/photos/b.jpg" + s254 + "Bassin" + s255 + upload(guid_b, "03", "01")
                             << QStringList{"/photos/koi.jpg", "/photos/b.jpg"}
                             << QStringList{"Koi", "Bassin"} << QStringList{guid_a, guid_b}
                             << QStringList{"00", "01"} << 0 << false;
    // Entries without an upload part parse with an empty GUID and status.
    QTest::newRow("second generation")
        << "[001]C:\\a.jpg" + s254 + "A" + s255 + "[002]C:\\b.jpg" + s254 + "B" + s255
        << QStringList{"C:\\a.jpg", "C:\\b.jpg"} << QStringList{"A", "B"} << QStringList{"", ""}
        << QStringList{"", ""} << 0 << false;
    // The letters û, ü, ý are the separators 251 to 253: they stay allowed in paths and
    // captions, since each field runs to its own separator.
    QTest::newRow("separator letters")
        << "[001]/Bilder/Gefüllte Teichrosen ý.jpg" + s254 + "Größte Blüte, schön û" + s255 +
               upload(guid_a, "00", "01") + "[002]/ÿ.jpg" + s254 + "þorn" + s255
        << QStringList{"/Bilder/Gefüllte Teichrosen ý.jpg", "/ÿ.jpg"}
        << QStringList{"Größte Blüte, schön û", "þorn"} << QStringList{guid_a, ""} << QStringList{"01", ""}
        << 0 << false;
    // The unfinished second entry is dropped while the first is kept, and the line is marked
    // malformed.
    QTest::newRow("no caption separator")
        << "[001]a.jpg" + s254 + "A" + s255 + "[002]b.jpg" + s254 + "B never ends" << QStringList{"a.jpg"}
        << QStringList{"A"} << QStringList{""} << QStringList{""} << 1 << true;
    QTest::newRow("no path separator") << "[001]a.jpg with nothing after" << QStringList() << QStringList()
                                       << QStringList() << QStringList() << 1 << true;
    // A bare path lacks the "[nnn]" prefix and its separators, so nothing parses: one entry
    // dropped, malformed.
    QTest::newRow("bare path") << "C:\\Photos\\koi.jpg" << QStringList() << QStringList() << QStringList()
                               << QStringList() << 1 << true;
    // A truncated upload part keeps the entry with an empty GUID and status; nothing is dropped,
    // yet the line is malformed.
    QTest::newRow("broken upload part")
        << "[001]a.jpg" + s254 + "A" + s255 + guid_a + s253 + "00" << QStringList{"a.jpg"} << QStringList{"A"}
        << QStringList{""} << QStringList{""} << 0 << true;
    // 103 well-formed entries: only the first 100 are returned, the other 3 count as dropped, and
    // being over the limit does not mark the line malformed.
    QString many;
    QStringList many_paths;
    for (int k = 1; k <= 103; ++k) {
        // The first arg pads k to three digits ("[007]") and the second fills the path number.
        many += QStringLiteral("[%1]p%2.jpg").arg(k, 3, 10, QChar('0')).arg(k) + s254 + "c" + s255;
        if (k <= 100) many_paths << QStringLiteral("p%1.jpg").arg(k);
    }
    QTest::newRow("more than a hundred") << many << many_paths << QStringList(100, "c")
                                         << QStringList(100, "") << QStringList(100, "") << 3 << false;
}

void TestRecordCodecs::photo_parse() {
    QFETCH(QString, line);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, guids);
    QFETCH(QStringList, statuses);
    QFETCH(int, dropped);
    QFETCH(bool, malformed);
    const photo_list::Parsed p = photo_list::parse(line);
    QStringList got_paths, got_captions, got_guids, got_statuses;
    for (const PhotoEntry &e : p.entries) {
        got_paths << e.path;
        got_captions << e.caption;
        got_guids << e.guid;
        got_statuses << e.status;
    }
    QCOMPARE(got_paths, paths);
    QCOMPARE(got_captions, captions);
    QCOMPARE(got_guids, guids);
    QCOMPARE(got_statuses, statuses);
    QCOMPARE(p.dropped, dropped);
    QCOMPARE(p.malformed, malformed);
}

// Numbers come from the place in the vector, not from a count: the default-built middle entry is
// not written, yet the third entry still gets "[003]".
void TestRecordCodecs::photo_format_numbers_by_place() {
    QVector<PhotoEntry> photos(3);
    photos[0] = PhotoEntry{"/a.jpg", "A", guid_a, "00", "00"};
    photos[2] = PhotoEntry{"/c.jpg", "C", guid_b, "00", "01"};
    QCOMPARE(photo_list::format(photos), "[001]/a.jpg" + s254 + "A" + s255 + upload(guid_a, "00", "00") +
                                             "[003]/c.jpg" + s254 + "C" + s255 + upload(guid_b, "00", "01"));
    // Without a GUID an entry is written in its older form.
    QCOMPARE(photo_list::format_entry(12, PhotoEntry{"x.jpg", "X", {}, {}, {}}),
             "[012]x.jpg" + s254 + "X" + s255);
    // No entries formats to a null string.
    QCOMPARE(photo_list::format({}), QString());
}

// Paths and captions hold û, ü, ý, þ and ÿ around the number; all 100 entries must come back
// equal, GUIDs and alternating statuses included.
void TestRecordCodecs::photo_round_trip_with_separator_letters() {
    QVector<PhotoEntry> photos;
    for (int k = 1; k <= 100; ++k)
        photos.append(PhotoEntry{QStringLiteral("/Teich/ü%1ý.jpg").arg(k),
                                 QStringLiteral("Blüte û%1 þ").arg(k), guid::create(), QStringLiteral("00"),
                                 k % 2 ? QStringLiteral("01") : QStringLiteral("00")});
    const photo_list::Parsed back = photo_list::parse(photo_list::format(photos));
    QCOMPARE(back.entries, photos);
    QCOMPARE(back.dropped, 0);
    QVERIFY(!back.malformed);
    QVERIFY(photo_list::valid_path(QStringLiteral("/Teich/ü ý ÿ.jpg")));
    // Only the separator that ends the path field is refused in a path, and only the one that ends
    // the caption in a caption.
    QVERIFY(!photo_list::valid_path(QStringLiteral("/a") + s254 + QStringLiteral(".jpg")));
    QVERIFY(photo_list::valid_caption(QStringLiteral("û ü ý þ")));
    QVERIFY(!photo_list::valid_caption(QStringLiteral("a") + s255));
}

// A bare path is the first generation; after the upgrade it is neither first generation nor
// current, and it becomes current only once an upload part follows the caption.
void TestRecordCodecs::photo_generations() {
    const QString bare = QStringLiteral("C:\\Photos\\koi.jpg");
    QVERIFY(photo_list::is_first_generation(bare));
    QVERIFY(!photo_list::is_first_generation(QString()));
    QVERIFY(!photo_list::is_current(bare));
    const QString upgraded = photo_list::upgrade_first_generation(bare, QStringLiteral("Sans légende"));
    QCOMPARE(upgraded, "[001]" + bare + s254 + "Sans légende" + s255);
    QVERIFY(!photo_list::is_first_generation(upgraded));
    QVERIFY(!photo_list::is_current(upgraded));
    const photo_list::Parsed p = photo_list::parse(upgraded);
    QCOMPARE(p.entries.size(), 1);
    QCOMPARE(p.entries[0].path, bare);
    QVERIFY(photo_list::is_current(upgraded + guid_a + s253 + "00" + s252 + "00" + s251));
}

// The selector shows the unpadded number, "ZH" added when the status is "01", then two blanks and
// the caption.
void TestRecordCodecs::photo_selector_items() {
    QCOMPARE(photo_list::selector_item(3, PhotoEntry{"p", "Koi", guid_a, "00", "00"}),
             QStringLiteral("[3]  Koi"));
    QCOMPARE(photo_list::selector_item(2, PhotoEntry{"p", "Koi", guid_a, "00", "01"}),
             QStringLiteral("[2ZH]  Koi"));
    QCOMPARE(photo_list::selector_item(12, PhotoEntry{"p", "", {}, {}, {}}), QStringLiteral("[12]  "));
}

// The codecs need no application object, so the test runs without QApplication.
QTEST_APPLESS_MAIN(TestRecordCodecs)
#include "tst_record_codecs.moc"
