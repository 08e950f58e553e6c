#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "online/core/community_accounts.h"
#include "online/core/community_lists.h"
#include "records/core/photo_list.h"
#include "records/core/record_table.h"
#include "settings/core/admin_password.h"

using community_lists::Room;
using community_lists::Status;

// Registering these types lets QTest::addColumn and QFETCH carry them as data-driven columns.
Q_DECLARE_METATYPE(QVector<QString>)
Q_DECLARE_METATYPE(QVector<Room>)

namespace {

const QChar c251(0xFB), c252(0xFC), c253(0xFD);

// A record's line 18: GUID, room and status between the separators, then the remarks.
QString header(const QString &room, const QString &status, const QString &remarks = QString()) {
    // A fixed 36-character GUID text comes first, so header("01", "01") yields GUID, separator,
    // "01", separator, "01", separator and no remarks.
    return QStringLiteral("0123456789abcdef0123456789abcdef0123") + c253 + room + c252 + status + c251 +
           remarks;
}

// Records of 20 lines: the kind word, the given lines, and line 18.
QStringList record(const QString &kind, const QMap<int, QString> &lines, const QString &line18) {
    // QMap::value returns an empty string for absent keys, so every record has exactly 20 lines
    // and unlisted lines stay blank.
    QStringList r;
    for (int i = 0; i < 20; ++i)
        r.append(lines.value(i));
    // Overwriting after the loop means keys 0 and 18 in the map are ignored; keys of 20 or more
    // are never read.
    r[0] = kind;
    r[18] = line18;
    return r;
}

RecordTable table_of(const QStringList &lines) {
    RecordTable t;
    // The table is sized before filling, and values go to positions i + 1, so the first record
    // starts at position 1, the second at 21 and so on.
    t.dimension(lines.size());
    for (int i = 0; i < lines.size(); ++i)
        t.set(i + 1, RecordValue(lines[i]));
    return t;
}

// Levels 3, 2, 1 with few iterations, so the tests stay fast.
community_accounts::Accounts three_accounts() {
    community_accounts::Accounts a;
    // Only 50 iterations keep key derivation cheap; the iteration test below accepts counts from 1
    // to 1000000.
    a.level[3] = community_accounts::make(QStringLiteral("Ortwin"), QStringLiteral("tri-pass"), 50);
    a.level[2] = community_accounts::make(QStringLiteral("Belka"), QStringLiteral("duo pass"), 50);
    a.level[1] = community_accounts::make(QStringLiteral("Cyrille"), QStringLiteral("mono"), 50);
    return a;
}

} // namespace

// The community lists, the list of uploaded records and the manager accounts.
class TestCommunityCore : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each slot with a _data companion once per row that companion adds, fetching the
    // row's columns with QFETCH.
    void line_count_data();
    void line_count();
    void rooms_data();
    void rooms();
    void class_entries();
    void status_data();
    void status();
    void uploaded_listing();
    void uploaded_listing_kinds_data();
    void uploaded_listing_kinds();
    void uploaded_listing_steps_by_record_length();
    void count_uploaded_photos();

    // These slots cover key derivation, password matching, the accounts file on disk and login
    // tokens.
    void pbkdf2_known_vectors_data();
    void pbkdf2_known_vectors();
    void accounts_match_data();
    void accounts_match();
    void no_accounts_file();
    void accounts_file_round_trip();
    void damaged_account_is_unusable();
    void iteration_count_out_of_range_data();
    void iteration_count_out_of_range();
    void tokens();
};

// The expected counts show the rule: the leading number of element 0, clamped to the lines after
// it, with 0 for no number or a negative one.
void TestCommunityCore::line_count_data() {
    QTest::addColumn<QVector<QString>>("list");
    QTest::addColumn<int>("count");
    QTest::newRow("start-up list") << QVector<QString>{"0", ""} << 0;
    QTest::newRow("six lines") << QVector<QString>{"6", "a", "1", "b", "2", "c", "3", "end zh room"} << 6;
    QTest::newRow("not a number") << QVector<QString>{"many", "a", "1"} << 0;
    QTest::newRow("leading number") << QVector<QString>{"2 rooms", "a", "1"} << 2;
    QTest::newRow("negative") << QVector<QString>{"-4", "a"} << 0;
    // "40" announces forty lines but only three follow, so the count is 3.
    QTest::newRow("more than held") << QVector<QString>{"40", "a", "01", "b"} << 3;
    // Only the leading "1" is read as a number, and one line follows, so the result is 1.
    QTest::newRow("huge") << QVector<QString>{"1e300", "a"} << 1;
    QTest::newRow("empty list") << QVector<QString>{} << 0;
}

void TestCommunityCore::line_count() {
    QFETCH(QVector<QString>, list);
    QFETCH(int, count);
    QCOMPARE(community_lists::line_count(list), count);
}

// The class list holds groups of three lines (name, level, concatenated room codes) and the room
// list holds pairs (name, code), each after its count.
void TestCommunityCore::rooms_data() {
    QTest::addColumn<QVector<QString>>("classes");
    QTest::addColumn<QVector<QString>>("rooms");
    QTest::addColumn<int>("level");
    QTest::addColumn<QVector<Room>>("offered");

    const QVector<QString> three_rooms{"6",  "Koi room",  "01", "Plant room",
                                       "02", "Tech room", "03", "end zh room"};
    const QVector<QString> classes{"6", "Guide", "2", "0103", "Helper", "1", "02", "end zh classes"};
    // Level 2 selects Guide, whose codes "0103" contain the codes of Koi room and Tech room but
    // not Plant room's "02".
    QTest::newRow("codes 01 and 03") << classes << three_rooms << 2
                                     << QVector<Room>{{"Koi room", "01"}, {"Tech room", "03"}};
    // Level 99 offers every room even though the class list is empty.
    QTest::newRow("level 99 offers all")
        << QVector<QString>{"0", ""} << three_rooms << 99
        << QVector<Room>{{"Koi room", "01"}, {"Plant room", "02"}, {"Tech room", "03"}};
    QTest::newRow("level no class carries") << classes << three_rooms << 3 << QVector<Room>{};
    // Matching is by occurrence in the code string: "1" occurs in "10" and is offered, "2" does
    // not occur and is left out.
    QTest::newRow("code 1 inside 10")
        << QVector<QString>{"3", "Guide", "2", "10"} << QVector<QString>{"4", "One", "1", "Two", "2"} << 2
        << QVector<Room>{{"One", "1"}};
    // Both classes have level 2; only the later one's "02" counts, so Plant room alone is offered.
    QTest::newRow("last matching class wins")
        << QVector<QString>{"6", "First", "2", "01", "Second", "2", "02"} << three_rooms << 2
        << QVector<Room>{{"Plant room", "02"}};
    QTest::newRow("room list element 0 not a number")
        << classes << QVector<QString>{"x", "Koi room", "01"} << 2 << QVector<Room>{};
    // Thirty lines are announced but three follow; only the complete pair Koi room/01 is used, and
    // the lone "Plant room" without a code is dropped.
    QTest::newRow("room list announces too many")
        << classes << QVector<QString>{"30", "Koi room", "01", "Plant room"} << 2
        << QVector<Room>{{"Koi room", "01"}};
    // Nine announced, two held: no complete three-line class exists, so nothing is offered.
    QTest::newRow("class list announces too many")
        << QVector<QString>{"9", "Guide", "2"} << three_rooms << 2 << QVector<Room>{};
}

void TestCommunityCore::rooms() {
    QFETCH(QVector<QString>, classes);
    QFETCH(QVector<QString>, rooms);
    QFETCH(int, level);
    QFETCH(QVector<Room>, offered);
    QCOMPARE(community_lists::rooms_for_level(classes, rooms, level), offered);
}

void TestCommunityCore::class_entries() {
    const QVector<QString> classes{"6", "Guide", "2", "0103", "Helper", "1", "02", "end zh classes"};
    // Each class becomes "level name", in list order.
    QCOMPARE(community_lists::class_entries(classes), (QStringList{"2 Guide", "1 Helper"}));
    QCOMPARE(community_lists::class_entries({"0", ""}), QStringList{});
}

void TestCommunityCore::status_data() {
    QTest::addColumn<QVector<QString>>("classes");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QVector<QString> two{"6", "Guide", "2", "01", "Helper", "1", "02", "end zh classes"};
    // An empty list and an unreadable element 0 both give the desactivated kind with the same
    // padded text.
    QTest::newRow("empty list") << QVector<QString>{"0", ""} << 2 << int(Status::desactivated)
                                << " Zuvela Hof desactivated ";
    QTest::newRow("bad element 0") << QVector<QString>{"none", "Guide", "2"} << 2 << int(Status::desactivated)
                                   << " Zuvela Hof desactivated ";
    // Level 0 is reported as not activated even though the list holds classes.
    QTest::newRow("level 0") << two << 0 << int(Status::not_activated) << " Zuvela Hof not activated ";
    QTest::newRow("level 2") << two << 2 << int(Status::class_name) << "Guide";
    QTest::newRow("level 1") << two << 1 << int(Status::class_name) << "Helper";
    // With two classes of level 2 the later name, Elder, is shown.
    QTest::newRow("two classes with the level")
        << QVector<QString>{"6", "Guide", "2", "01", "Elder", "2", "02"} << 2 << int(Status::class_name)
        << "Elder";
    // A level no class carries gives the unchanged kind with empty text, so callers can keep the
    // status they already show.
    QTest::newRow("no class with the level") << two << 3 << int(Status::unchanged) << "";
}

void TestCommunityCore::status() {
    QFETCH(QVector<QString>, classes);
    QFETCH(int, level);
    QFETCH(int, kind);
    QFETCH(QString, text);
    const Status s = community_lists::status_for(classes, level);
    QCOMPARE(int(s.kind), kind);
    QCOMPARE(s.text, text);
}

void TestCommunityCore::uploaded_listing() {
    QStringList lines;
    // Five records of 20 lines occupy positions 1, 21, 41, 61 and 81.
    lines += record("POISSON", {{1, "Koi"}, {2, "Kohaku"}, {3, "Big one"}}, header("01", "01"));
    // Status "00" keeps this pond out of the listing.
    lines += record("ETANG", {{1, "Garden"}, {2, "North"}, {3, "12000"}}, header("02", "00"));
    lines += record("POISSON", {{1, "Goldfish"}, {2, "Comet"}, {3, "Small"}}, header("01", "01", "note"));
    lines += record("PLANTE", {{1, "Lily"}}, QStringLiteral("remarks of a record without header"));
    lines += record("ETANG", {{1, "Pond B"}, {2, "South"}, {3, "800"}}, header("03", "01"));
    const RecordTable t = table_of(lines);
    const auto found = community_lists::uploaded_records(t, lines.size(), 20);
    // Only records 1, 3 and 5 carry status "01" in a header, giving first positions 1, 41 and 81.
    QCOMPARE(found.size(), 3);
    QCOMPARE(found[0].first, qsizetype(1));
    QCOMPARE(found[1].first, qsizetype(41));
    QCOMPARE(found[2].first, qsizetype(81));
    QCOMPARE(community_lists::entry_text(QStringLiteral("Poisson"), found[0]),
             QStringLiteral("(Poisson)   Koi   Kohaku   Big one"));
    // kind_text is the number the listing assigns to the record's kind word; the kinds test lists
    // them all.
    QCOMPARE(found[1].kind_text, 159);
    QCOMPARE(community_lists::entry_text(QStringLiteral("Etang"), found[2]),
             QStringLiteral("(Etang)   Pond B   South   800"));
    QCOMPARE(found[2].kind_text, 164);
}

void TestCommunityCore::uploaded_listing_kinds_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("text");
    QTest::addColumn<QString>("entry");
    QTest::newRow("fish") << "POISSON" << 159 << "(k)   L1   L2   L3";
    QTest::newRow("plant") << "PLANTE" << 160 << "(k)   L1   L2   L3";
    QTest::newRow("equipment") << "MATERIEL" << 161 << "(k)   L1   L2   L3";
    QTest::newRow("analysis") << "ANALYSE" << 162 << "(k)   L15   L16   L17";
    QTest::newRow("logbook") << "LOGBOOK" << 163 << "(k)   L1   L2   L3";
    QTest::newRow("pond") << "ETANG" << 164 << "(k)   L1   L2   L3";
    QTest::newRow("disease") << "MALADIE" << 201 << "(k)   L1   L2   L4";
    // An unrecognised kind word is left out of the listing even with a valid uploaded header.
    QTest::newRow("unknown kind") << "AUTRE" << 0 << "";
}

void TestCommunityCore::uploaded_listing_kinds() {
    QFETCH(QString, kind);
    QFETCH(int, text);
    QFETCH(QString, entry);
    QMap<int, QString> l;
    for (int i = 1; i < 18; ++i)
        l[i] = QStringLiteral("L%1").arg(i);
    const QStringList lines = record(kind, l, header("01", "01"));
    const auto found = community_lists::uploaded_records(table_of(lines), lines.size(), 20);
    if (text == 0) {
        QVERIFY(found.isEmpty());
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].kind_text, text);
    QCOMPARE(community_lists::entry_text(QStringLiteral("k"), found[0]), entry);
}

// The third argument of uploaded_records is the record length used to step from one record to the
// next.
void TestCommunityCore::uploaded_listing_steps_by_record_length() {
    // Records of 22 lines: the second record starts at line 23.
    QStringList lines;
    for (int r = 0; r < 2; ++r) {
        // Two blank lines appended to each 20-line record make it 22 lines long.
        QStringList one = record("POISSON", {{1, QStringLiteral("Fish %1").arg(r)}}, header("01", "01"));
        one << ""
            << "";
        lines += one;
    }
    const auto found = community_lists::uploaded_records(table_of(lines), lines.size(), 22);
    QCOMPARE(found.size(), 2);
    QCOMPARE(found[1].first, qsizetype(23));
    QCOMPARE(found[1].a, QStringLiteral("Fish 1"));
}

void TestCommunityCore::count_uploaded_photos() {
    QVector<PhotoEntry> photos(4);
    // Entries a and c, both with "01" as their last field, are counted; b, with "00", and the
    // default fourth entry are not.
    photos[0] = {"/p/a.jpg", "a", "g1", "01", "01"};
    photos[1] = {"/p/b.jpg", "b", "g2", "01", "00"};
    photos[2] = {"/p/c.jpg", "c [2] caption", "g3", "02", "01"};
    QCOMPARE(community_lists::count_uploaded(photos), 2);
    // An empty photo list counts 0.
    QCOMPARE(community_lists::count_uploaded({}), 0);
}

void TestCommunityCore::pbkdf2_known_vectors_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("key");
    // The expected keys are hex text, compared with the hex form of derive's output.
    QTest::newRow("1 iteration") << "password" << QByteArray("salt") << 1
                                 << QByteArray(
                                        "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("4096 iterations")
        << "password" << QByteArray("salt") << 4096
        << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    QTest::newRow("long password and salt")
        << "passwordPASSWORDpassword" << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
        << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1");
}

void TestCommunityCore::pbkdf2_known_vectors() {
    QFETCH(QString, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, key);
    // The salt is passed as raw bytes and the password as a QString.
    QCOMPARE(admin_password::derive(password, salt, iterations).toHex(), key);
}

void TestCommunityCore::accounts_match_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("level");
    // Each level's user name and password give that level's number; any mismatch gives 0.
    QTest::newRow("level 3") << "Ortwin"
                             << "tri-pass" << 3;
    QTest::newRow("level 2") << "Belka"
                             << "duo pass" << 2;
    QTest::newRow("level 1") << "Cyrille"
                             << "mono" << 1;
    // User names are compared with case kept, so "ortwin" matches nothing.
    QTest::newRow("case differs") << "ortwin"
                                  << "tri-pass" << 0;
    QTest::newRow("password case differs") << "Ortwin"
                                           << "Tri-pass" << 0;
    // The trailing blank is not trimmed, so "Belka " matches no account.
    QTest::newRow("blank kept") << "Belka "
                                << "duo pass" << 0;
    // Belka with Cyrille's password fails: a password counts only for the account whose user name
    // is given.
    QTest::newRow("other level's password") << "Belka"
                                            << "mono" << 0;
    QTest::newRow("empty") << ""
                           << "" << 0;
}

void TestCommunityCore::accounts_match() {
    // Static, so the three keys are derived once for all rows instead of once per row.
    static const community_accounts::Accounts accounts = three_accounts();
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, level);
    QCOMPARE(community_accounts::match(accounts, user, password), level);
}

void TestCommunityCore::no_accounts_file() {
    QTemporaryDir dir;
    const auto a = community_accounts::load(dir.filePath(community_accounts::file_name));
    // A missing file gives accounts with no usable level.
    QVERIFY(!a.any());
    QCOMPARE(community_accounts::match(a, QString(), QString()), 0);
    // Loading must not create the file.
    QVERIFY(!QFile::exists(dir.filePath(community_accounts::file_name)));
}

void TestCommunityCore::accounts_file_round_trip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(community_accounts::file_name);
    community_accounts::Accounts a = three_accounts();
    // Quotes, a comma, a backslash and an accented letter check that the file's quoting survives a
    // save and load.
    a.level[2].user = QStringLiteral("Bé \"lka\", \\ x");
    QVERIFY(community_accounts::save(path, a));
    // The saved file must not be readable by group or others, nor writable by others.
    QCOMPARE(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    const auto back = community_accounts::load(path);
    QCOMPARE(community_accounts::match(back, QStringLiteral("Ortwin"), QStringLiteral("tri-pass")), 3);
    QCOMPARE(community_accounts::match(back, QStringLiteral("Bé \"lka\", \\ x"), QStringLiteral("duo pass")),
             2);
    QCOMPARE(community_accounts::match(back, QStringLiteral("Cyrille"), QStringLiteral("mono")), 1);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // User names are stored as readable text, but the passwords are not.
    QVERIFY(bytes.contains("Ortwin"));
    QVERIFY(!bytes.contains("tri-pass"));
    QVERIFY(!bytes.contains("duo pass"));
}

void TestCommunityCore::damaged_account_is_unusable() {
    QTemporaryDir dir;
    const QString path = dir.filePath(community_accounts::file_name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Level 3 has a salt that is not hex and level 1 has an empty hash; both make their accounts
    // unusable, so none remains.
    f.write("[level3]\r\nuser=Ortwin\r\nsalt=zz\r\nhash=00\r\niterations=10\r\n"
            "[level1]\r\nuser=Cyrille\r\nsalt=0011\r\nhash=\r\niterations=10\r\n");
    f.close();
    const auto a = community_accounts::load(path);
    QVERIFY(!a.any());
}

// A count no check could finish in time makes the account damaged, at once.
void TestCommunityCore::iteration_count_out_of_range_data() {
    // Only counts from 1 to 1000000 give a usable account; the others are rejected when the file
    // is loaded.
    QTest::addColumn<QByteArray>("iterations");
    QTest::addColumn<bool>("usable");
    QTest::newRow("the largest count") << QByteArray("2147483647") << false;
    QTest::newRow("one above the highest") << QByteArray("1000001") << false;
    // A count that overflows any integer type is rejected rather than wrapped.
    QTest::newRow("beyond any integer") << QByteArray("99999999999999") << false;
    QTest::newRow("none") << QByteArray("0") << false;
    QTest::newRow("negative") << QByteArray("-100000") << false;
    QTest::newRow("the highest") << QByteArray("1000000") << true;
    QTest::newRow("the program's own") << QByteArray("100000") << true;
}

void TestCommunityCore::iteration_count_out_of_range() {
    QFETCH(QByteArray, iterations);
    QFETCH(bool, usable);
    QTemporaryDir dir;
    const QString path = dir.filePath(community_accounts::file_name);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Salt and hash are valid hex, so the iteration count alone decides whether the account is
    // usable.
    f.write("[level2]\r\nuser=Belka\r\nsalt=00112233445566778899aabbccddeeff\r\nhash=" + QByteArray(64, 'a') +
            "\r\niterations=" + iterations + "\r\n");
    f.close();
    const auto a = community_accounts::load(path);
    QCOMPARE(a.level[2].usable(), usable);
    if (!usable)
        QCOMPARE(community_accounts::match(a, QStringLiteral("Belka"), QStringLiteral("duo pass")), 0);
}

// The token kept in the settings is random, the account keeps only its hash: neither the
// account's password hash nor what the accounts file holds of the token logs in.
void TestCommunityCore::tokens() {
    QTemporaryDir dir;
    const QString path = dir.filePath(community_accounts::file_name);
    community_accounts::Accounts a = three_accounts();
    const QString t2 = community_accounts::new_token(a, 2);
    // A token is 64 characters long and passes is_token.
    QCOMPARE(t2.size(), 64);
    QVERIFY(community_accounts::is_token(t2));
    // The token is issued before saving, so what save writes about it must survive load.
    QVERIFY(community_accounts::save(path, a));
    const community_accounts::Accounts back = community_accounts::load(path);
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Belka"), t2), 2);
    // The token belongs to its user: another user name with it logs nobody in.
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Ortwin"), t2), 0);
    // Accounts without a token given out take none.
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Ortwin"), QString(64, QChar('0'))), 0);

    // What the accounts file holds is no token.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Both sides are lowercased so the token is not found in the file in either letter case.
    QVERIFY(!bytes.toLower().contains(t2.toLatin1().toLower()));
    for (const QByteArray &line : bytes.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        // When a line has no '=', indexOf returns -1 and mid(0) keeps the whole line.
        const QByteArray value = trimmed.mid(trimmed.indexOf('=') + 1);
        // Only 64-character values could be taken for a token, so each one found in the file is
        // tried as a login and must fail.
        if (value.size() != 64) continue;
        QCOMPARE(community_accounts::match_token(back, QStringLiteral("Belka"), QString::fromLatin1(value)),
                 0);
    }
    // The password hash in hex is also 64 characters long but must not work as a token.
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Belka"),
                                             QString::fromLatin1(back.level[2].hash.toHex())),
             0);

    // A new token replaces the one before.
    community_accounts::Accounts again = back;
    // Issuing a token on a copy leaves back untouched; in again the new token replaces the
    // previous one.
    const QString t3 = community_accounts::new_token(again, 2);
    QVERIFY(t3 != t2);
    QCOMPARE(community_accounts::match_token(again, QStringLiteral("Belka"), t3), 2);
    QCOMPARE(community_accounts::match_token(again, QStringLiteral("Belka"), t2), 0);

    // A scrambled password of an earlier version is no token.
    QVERIFY(!community_accounts::is_token(QStringLiteral("qwyz{")));
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Belka"), QStringLiteral("qwyz{")), 0);
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Belka"), QString()), 0);
    QString changed = t2;
    // Setting the character to 'b' if it was 'a', and to 'a' otherwise, always changes it, so the
    // string differs from t2 in exactly one place.
    changed[10] = changed[10] == QChar('a') ? QChar('b') : QChar('a');
    QCOMPARE(community_accounts::match_token(back, QStringLiteral("Belka"), changed), 0);
}

// Runs the tests under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestCommunityCore)
#include "tst_community_core.moc"
