/*
 * Checks PhotoTable, which reads a record's photo line into entries numbered from 1, changes them
 * through checks and commands that each report a PhotoResult, and writes the line back with
 * to_line. Expected lines are built by hand with entry(), so the exact text of the line is checked
 * and not only a round trip. Most commands need a current photo, so each test first calls select()
 * or show_last(). Every refused command is also checked against a copy taken beforehand, to show
 * it left the table as it was. QTEST_APPLESS_MAIN runs the tests without a QApplication.
 */
#include <QTest>

#include "platform/core/guid.h"
#include "records/core/photo_table.h"
#include "records/core/record_codecs.h"

using namespace record_codecs;

// Registration lets PhotoResult serve as a data column in refused_texts_data.
Q_DECLARE_METATYPE(PhotoResult)

namespace {
// The five separators as strings, so they can be joined into entries and placed inside paths and
// captions.
const QString s251(chr251), s252(chr252), s253(chr253), s254(chr254), s255(chr255);
// GUIDs are written by hand so that to_line can be compared with fixed text; generated ones are
// only checked for being GUIDs.
const QString guid_a = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
const QString guid_b = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString guid_c = QStringLiteral("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
// The caption a new photo gets (language text 226 in the window).
const QString new_caption = QStringLiteral("Photo");

// One entry as the data file holds it, written out by hand.
QString entry(int number, const QString &path, const QString &caption, const QString &guid,
              const QString &status = QStringLiteral("00"), const QString &room = QStringLiteral("00")) {
    // Unlike photo_entry in the window tests, the field closed by s252 is named room and the one
    // closed by s251 is named status; both default to "00".
    return QStringLiteral("[%1]").arg(number, 3, 10, QChar('0')) + path + s254 + caption + s255 + guid +
           s253 + room + s252 + status + s251;
}

// Photos 1 to 3 of a record, photo 2 uploaded to the community.
QString three_photos() {
    // Photo 2 has status "01", which is_uploaded reads as uploaded, and room "07".
    return entry(1, "/photos/a.jpg", "Koi in May", guid_a) +
           entry(2, "/photos/b.jpg", "Shubunkin", guid_b, QStringLiteral("01"), QStringLiteral("07")) +
           entry(3, "/photos/c.jpg", "Water lily", guid_c);
}

// Numbered paths and captions. Building stops at the first add that is not ok, so asking for more
// than 100 still gives 100.
PhotoTable table_of(int count) {
    PhotoTable t;
    for (int k = 1; k <= count; ++k) {
        if (t.add(QStringLiteral("/photos/%1.jpg").arg(k), QStringLiteral("caption %1").arg(k)).result !=
            PhotoResult::ok)
            break;
    }
    return t;
}

// A fresh photo has the given path and caption, a generated GUID, and room and status both "00".
void verify_new_photo(const PhotoEntry &e, const QString &path, const QString &caption) {
    QCOMPARE(e.path, path);
    QCOMPARE(e.caption, caption);
    QVERIFY2(guid::is_guid(e.guid), qPrintable(e.guid));
    QCOMPARE(e.room, QStringLiteral("00"));
    QCOMPARE(e.status, QStringLiteral("00"));
}
} // namespace

class TestPhotoTable : public QObject {
    Q_OBJECT
private slots:
    void read_and_rebuild_the_line();
    void add_up_to_a_hundred();
    void add_gives_a_new_photo_shown_last();
    void insert_shifts_the_rest();
    void delete_closes_the_gap();
    void delete_the_only_photo();
    void replace_gives_a_new_photo();
    void uploaded_photo_replaced_after_a_warning();
    void uploaded_photo_not_deleted();
    void refused_without_a_photo_data();
    void refused_without_a_photo();
    void insert_at_a_hundred_refused();
    void refused_texts_data();
    void refused_texts();
    void separator_letters_kept();
    void caption_cut_to_forty();
    void edit_buttons_data();
    void edit_buttons();
    void select_only_existing_photos();
    void caption_box_return();
};

void TestPhotoTable::read_and_rebuild_the_line() {
    const QString line = three_photos();
    PhotoTable t = PhotoTable::from_line(line);
    QCOMPARE(t.count(), 3);
    // from_line leaves no photo current; show_last below makes the last one current.
    QCOMPARE(t.current(), 0);
    QCOMPARE(t.at(2).caption, QStringLiteral("Shubunkin"));
    QCOMPARE(t.at(2).room, QStringLiteral("07"));
    QVERIFY(t.is_uploaded(2));
    QVERIFY(!t.is_uploaded(1));
    QCOMPARE(t.uploaded_count(), 1);
    QCOMPARE(t.to_line(), line);
    // Outside the photos there is nothing, not a read past the table.
    QVERIFY(t.at(0).is_free());
    QVERIFY(t.at(4).is_free());
    QVERIFY(t.at(-1).is_free());
    // The record opens on its last photo.
    t.show_last();
    QCOMPARE(t.current(), 3);
    // An empty line gives an empty table, and an empty table writes an empty line.
    QCOMPARE(PhotoTable::from_line(QString()).count(), 0);
    QCOMPARE(PhotoTable::from_line(QString()).to_line(), QString());
}

void TestPhotoTable::add_up_to_a_hundred() {
    PhotoTable t = table_of(99);
    QCOMPARE(t.count(), 99);
    // check_add is the test made before a file is chosen; add repeats the same check.
    QCOMPARE(t.check_add(), PhotoResult::ok);
    QCOMPARE(t.add("/photos/100.jpg", new_caption).result, PhotoResult::ok);
    QCOMPARE(t.count(), 100);
    QVERIFY(!t.edit_buttons().add);

    // The copy taken here shows that the refused add changed nothing.
    const PhotoTable before = t;
    QCOMPARE(t.check_add(), PhotoResult::refused_full);
    QCOMPARE(t.add("/photos/101.jpg", new_caption).result, PhotoResult::refused_full);
    QVERIFY(t == before);

    // The line holds the hundred photos, numbered 001 to 100, and reads back as it was.
    const QString line = t.to_line();
    QVERIFY(line.startsWith(QStringLiteral("[001]/photos/1.jpg") + s254));
    QVERIFY(line.contains(QStringLiteral("[100]/photos/100.jpg") + s254));
    // The hundred entries read back equal to the table that wrote them.
    QCOMPARE(PhotoTable::from_line(line).entries(), t.entries());

    // Deleting one makes room again.
    QVERIFY(t.select(50));
    QCOMPARE(t.remove().result, PhotoResult::ok);
    QCOMPARE(t.count(), 99);
    QVERIFY(t.edit_buttons().add);
    QCOMPARE(t.check_add(), PhotoResult::ok);
}

void TestPhotoTable::add_gives_a_new_photo_shown_last() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    // Even with photo 1 selected, add appends the new photo as number 4 and makes it current.
    QVERIFY(t.select(1));
    QCOMPARE(t.add("/photos/d.jpg", new_caption).result, PhotoResult::ok);
    QCOMPARE(t.count(), 4);
    QCOMPARE(t.current(), 4);
    verify_new_photo(t.at(4), "/photos/d.jpg", new_caption);
    QCOMPARE(t.to_line(),
             three_photos() + entry(4, "/photos/d.jpg", new_caption, t.at(4).guid, QStringLiteral("00")));
    // Two photos never share a GUID.
    PhotoTable u;
    // The same path twice is accepted, and each add generates its own GUID.
    u.add("/photos/x.jpg", new_caption);
    u.add("/photos/x.jpg", new_caption);
    QVERIFY(u.at(1).guid != u.at(2).guid);
}

void TestPhotoTable::insert_shifts_the_rest() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    const PhotoTable before = t;
    QVERIFY(t.select(2));
    QCOMPARE(t.check_insert(), PhotoResult::ok);
    QCOMPARE(t.insert("/photos/new.jpg", new_caption).result, PhotoResult::ok);
    QCOMPARE(t.count(), 4);
    // The new photo takes place 2 and is the one shown; the former 2 and 3 are now 3 and 4.
    QCOMPARE(t.current(), 2);
    verify_new_photo(t.at(2), "/photos/new.jpg", new_caption);
    QCOMPARE(t.at(1), before.at(1));
    QCOMPARE(t.at(3), before.at(2));
    QCOMPARE(t.at(4), before.at(3));
    QCOMPARE(t.to_line(),
             entry(1, "/photos/a.jpg", "Koi in May", guid_a) +
                 entry(2, "/photos/new.jpg", new_caption, t.at(2).guid) +
                 entry(3, "/photos/b.jpg", "Shubunkin", guid_b, QStringLiteral("01"), QStringLiteral("07")) +
                 entry(4, "/photos/c.jpg", "Water lily", guid_c));
    // Before the first photo.
    QVERIFY(t.select(1));
    QCOMPARE(t.insert("/photos/first.jpg", new_caption).result, PhotoResult::ok);
    QCOMPARE(t.at(1).path, QStringLiteral("/photos/first.jpg"));
    QCOMPARE(t.at(2).path, QStringLiteral("/photos/a.jpg"));
    QCOMPARE(t.count(), 5);
}

void TestPhotoTable::delete_closes_the_gap() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    // Deleting photo 1 shifts the others down and renumbers them, so the former photo 2 is written
    // as [001].
    QVERIFY(t.select(1));
    QCOMPARE(t.check_delete(), PhotoResult::ok);
    QCOMPARE(t.remove().result, PhotoResult::ok);
    QCOMPARE(t.count(), 2);
    // The last photo is shown after a deletion.
    QCOMPARE(t.current(), 2);
    QCOMPARE(t.to_line(),
             entry(1, "/photos/b.jpg", "Shubunkin", guid_b, QStringLiteral("01"), QStringLiteral("07")) +
                 entry(2, "/photos/c.jpg", "Water lily", guid_c));
}

void TestPhotoTable::delete_the_only_photo() {
    PhotoTable t = PhotoTable::from_line(entry(1, "/photos/a.jpg", "Koi in May", guid_a));
    t.show_last();
    QCOMPARE(t.remove().result, PhotoResult::ok);
    QCOMPARE(t.count(), 0);
    QVERIFY(t.is_empty());
    QCOMPARE(t.current(), 0);
    // With no photo left the table writes an empty line.
    QCOMPARE(t.to_line(), QString());
    // Only the first flag, Add, stays on.
    QCOMPARE(t.edit_buttons(), (PhotoEditButtons{true, false, false, false}));
}

void TestPhotoTable::replace_gives_a_new_photo() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    QVERIFY(t.select(3));
    QCOMPARE(t.check_replace(), PhotoResult::ok);
    // Replace keeps the photo's place but takes the new path and caption, a new GUID, and "00"
    // room and status.
    QCOMPARE(t.replace("/photos/lily2.jpg", "Lily in bloom").result, PhotoResult::ok);
    QCOMPARE(t.count(), 3);
    QCOMPARE(t.current(), 3);
    verify_new_photo(t.at(3), "/photos/lily2.jpg", "Lily in bloom");
    QVERIFY(t.at(3).guid != guid_c);
}

void TestPhotoTable::uploaded_photo_replaced_after_a_warning() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    QVERIFY(t.select(2));
    // The warning comes before a file is chosen, and the command goes on.
    QCOMPARE(t.check_replace(), PhotoResult::warn_uploaded);
    QVERIFY(!is_refused(PhotoResult::warn_uploaded));
    // The replacement is carried out, and its result still reports the warning.
    QCOMPARE(t.replace("/photos/b2.jpg", "Shubunkin").result, PhotoResult::warn_uploaded);
    verify_new_photo(t.at(2), "/photos/b2.jpg", "Shubunkin");
    QVERIFY(t.at(2).guid != guid_b);
    QVERIFY(!t.is_uploaded(2));
    // The new photo is no longer uploaded, so a further replace gives no warning.
    QCOMPARE(t.uploaded_count(), 0);
    QCOMPARE(t.check_replace(), PhotoResult::ok);
}

void TestPhotoTable::uploaded_photo_not_deleted() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    QVERIFY(t.select(2));
    const PhotoTable before = t;
    // Deleting an uploaded photo is refused both by the check and by remove.
    QCOMPARE(t.check_delete(), PhotoResult::refused_uploaded);
    QCOMPARE(t.remove().result, PhotoResult::refused_uploaded);
    QVERIFY(t == before);
    QCOMPARE(t.to_line(), three_photos());
}

void TestPhotoTable::refused_without_a_photo_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("shown");
    QTest::newRow("no photos") << QString() << 0;
    // Photos, but none shown yet.
    QTest::newRow("none shown") << three_photos() << 0;
}

void TestPhotoTable::refused_without_a_photo() {
    QFETCH(QString, line);
    QFETCH(int, shown);
    PhotoTable t = PhotoTable::from_line(line);
    // from_line leaves the current photo at 0 in both rows, so each command is refused for lack of
    // a photo.
    QCOMPARE(t.current(), shown);
    const PhotoTable before = t;
    QCOMPARE(t.check_insert(), PhotoResult::refused_no_photo);
    QCOMPARE(t.check_replace(), PhotoResult::refused_no_photo);
    QCOMPARE(t.check_delete(), PhotoResult::refused_no_photo);
    QCOMPARE(t.insert("/photos/x.jpg", new_caption).result, PhotoResult::refused_no_photo);
    QCOMPARE(t.replace("/photos/x.jpg", new_caption).result, PhotoResult::refused_no_photo);
    QCOMPARE(t.remove().result, PhotoResult::refused_no_photo);
    // set_caption needs a current photo as well.
    QCOMPARE(t.set_caption("Koi").result, PhotoResult::refused_no_photo);
    QVERIFY(is_refused(PhotoResult::refused_no_photo));
    QVERIFY(t == before);
}

void TestPhotoTable::insert_at_a_hundred_refused() {
    // Photo 10 is current, so the refusal comes from the table being full and not from having no
    // photo.
    PhotoTable t = table_of(100);
    QCOMPARE(t.count(), 100);
    QVERIFY(t.select(10));
    const PhotoTable before = t;
    QVERIFY(!t.edit_buttons().insert);
    QCOMPARE(t.check_insert(), PhotoResult::refused_full);
    QCOMPARE(t.insert("/photos/extra.jpg", new_caption).result, PhotoResult::refused_full);
    QVERIFY(t == before);
    // The line still reads back as exactly 100 photos.
    QCOMPARE(PhotoTable::from_line(t.to_line()).count(), 100);
}

void TestPhotoTable::refused_texts_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<PhotoResult>("result");
    QTest::addColumn<QString>("subject");
    // In every row the subject is the rejected text itself.
    QTest::newRow("separator 254 in the path")
        << QString("/photos/a" + s254 + "b.jpg") << new_caption << PhotoResult::refused_path_separator
        << QString("/photos/a" + s254 + "b.jpg");
    QTest::newRow("separator 255 in the caption")
        << "/photos/a.jpg" << QString("Koi " + s255 + " May") << PhotoResult::refused_caption_separator
        << QString("Koi " + s255 + " May");
    // These texts hold characters that Windows-1252 cannot encode.
    QTest::newRow("path Windows-1252 cannot hold")
        << QString::fromUtf8("/photos/Łódź/koi.jpg") << new_caption << PhotoResult::refused_path_encoding
        << QString::fromUtf8("/photos/Łódź/koi.jpg");
    QTest::newRow("caption Windows-1252 cannot hold")
        << "/photos/a.jpg" << QString::fromUtf8("鯉") << PhotoResult::refused_caption_encoding
        << QString::fromUtf8("鯉");
    // An empty path is refused as no file, and its subject is empty.
    QTest::newRow("no file") << QString() << new_caption << PhotoResult::refused_no_file << QString();
}

void TestPhotoTable::refused_texts() {
    QFETCH(QString, path);
    QFETCH(QString, caption);
    QFETCH(PhotoResult, result);
    QFETCH(QString, subject);
    // One photo, made current, so insert and replace do not meet the no-photo refusal and the text
    // alone decides the result.
    PhotoTable t = PhotoTable::from_line(entry(1, "/photos/c.jpg", "Water lily", guid_c));
    t.show_last();
    const PhotoTable before = t;

    const PhotoChange added = t.add(path, caption);
    QCOMPARE(added.result, result);
    QCOMPARE(added.subject, subject);
    QVERIFY(is_refused(added.result));
    const PhotoChange inserted = t.insert(path, caption);
    QCOMPARE(inserted.result, result);
    QCOMPARE(inserted.subject, subject);
    const PhotoChange replaced = t.replace(path, caption);
    QCOMPARE(replaced.result, result);
    QCOMPARE(replaced.subject, subject);
    QVERIFY(t == before);
    QCOMPARE(t.to_line(), entry(1, "/photos/c.jpg", "Water lily", guid_c));
    // A caption typed into the caption box is refused the same way.
    if (result == PhotoResult::refused_caption_separator || result == PhotoResult::refused_caption_encoding) {
        const PhotoChange captioned = t.set_caption(caption);
        QCOMPARE(captioned.result, result);
        QCOMPARE(captioned.subject, subject);
        QVERIFY(t == before);
    }
}

void TestPhotoTable::separator_letters_kept() {
    // û, ü and ý are the bytes 251 to 253: ordinary letters in a path or a caption. 254 may
    // stand in a caption and 255 in a path.
    const QString path = QStringLiteral("/photos/Teich/Müller ý û ") + s255 + QStringLiteral(".jpg");
    const QString caption = QStringLiteral("Goldfisch über ") + s254 + QStringLiteral(" Brücke");
    PhotoTable t;
    QCOMPARE(t.add(path, caption).result, PhotoResult::ok);
    // € exists in Windows-1252, so both the path and the caption pass the encoding check.
    QCOMPARE(t.add(QStringLiteral("/photos/€.jpg"), QStringLiteral("Prix 10 €")).result, PhotoResult::ok);
    // A round trip shows that the letters and the separators allowed in the other field are kept
    // as written.
    const PhotoTable back = PhotoTable::from_line(t.to_line());
    QCOMPARE(back.entries(), t.entries());
    QCOMPARE(back.at(1).path, path);
    QCOMPARE(back.at(1).caption, caption);
}

void TestPhotoTable::caption_cut_to_forty() {
    // Fifty characters, ten more than a caption keeps.
    const QString fifty = QStringLiteral("0123456789").repeated(5);
    PhotoTable t = PhotoTable::from_line(three_photos());
    QVERIFY(t.select(1));
    QCOMPARE(t.set_caption(fifty).result, PhotoResult::ok);
    QCOMPARE(t.at(1).caption, fifty.left(40));
    // set_caption keeps the photo's GUID, unlike replace.
    QCOMPARE(t.at(1).guid, guid_a);
    QCOMPARE(t.add("/photos/d.jpg", fifty).result, PhotoResult::ok);
    QCOMPARE(t.at(4).caption, fifty.left(40));
    // A separator past the 40 characters kept does not matter.
    QCOMPARE(t.set_caption(fifty.left(40) + s255).result, PhotoResult::ok);
}

void TestPhotoTable::edit_buttons_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("add");
    QTest::addColumn<bool>("insert");
    QTest::addColumn<bool>("others");
    // With no photo only Add is on; at 100 photos Add and Insert are off while the last two flags
    // stay on.
    QTest::newRow("none") << 0 << true << false << false;
    QTest::newRow("one") << 1 << true << true << true;
    QTest::newRow("ninety-nine") << 99 << true << true << true;
    QTest::newRow("a hundred") << 100 << false << false << true;
}

void TestPhotoTable::edit_buttons() {
    QFETCH(int, count);
    QFETCH(bool, add);
    QFETCH(bool, insert);
    QFETCH(bool, others);
    const PhotoTable t = table_of(count);
    QCOMPARE(t.count(), count);
    // The last two flags are equal in every row here.
    QCOMPARE(t.edit_buttons(), (PhotoEditButtons{add, insert, others, others}));
}

void TestPhotoTable::select_only_existing_photos() {
    PhotoTable t = PhotoTable::from_line(three_photos());
    QVERIFY(t.select(3));
    // Selecting outside 1 to count fails and leaves the current photo as it was.
    QVERIFY(!t.select(4));
    QVERIFY(!t.select(0));
    QCOMPARE(t.current(), 3);
    QCOMPARE(t.current_entry().path, QStringLiteral("/photos/c.jpg"));
    // More than a hundred entries in a line: the first hundred are kept.
    QString line;
    for (int k = 1; k <= 105; ++k)
        line += entry(k % 1000, QStringLiteral("/p/%1.jpg").arg(k), "c", guid_a);
    const PhotoTable full = PhotoTable::from_line(line);
    // Entries past the hundredth are dropped, and the hundredth keeps its path.
    QCOMPARE(full.count(), 100);
    QCOMPARE(full.at(100).path, QStringLiteral("/p/100.jpg"));
}

void TestPhotoTable::caption_box_return() {
    // A trailing carriage return is removed from the text and reported through removed_return.
    const CaptionBoxText typed = caption_box_text(QStringLiteral("Koi\r"));
    QCOMPARE(typed.text, QStringLiteral("Koi"));
    QVERIFY(typed.removed_return);
    const CaptionBoxText plain = caption_box_text(QStringLiteral("Koi"));
    QCOMPARE(plain.text, QStringLiteral("Koi"));
    QVERIFY(!plain.removed_return);
}

QTEST_APPLESS_MAIN(TestPhotoTable)
#include "tst_photo_table.moc"
