/*
 * Checks, with Qt Test data tables, how the catalogue readers turn the server's line-based XML
 * replies into records, and how the juke-box helpers name, filter, sort and time those records and
 * build the statistic request. It also checks how the picture schedule picks the due image and how
 * a stored count is reconciled. Each `_data` slot fills rows of input and expected output, and the
 * slot of the same name fetches one row at a time and compares. The functions under test are
 * called directly on plain values, so the slots share no state.
 */
#include <QtTest>

#include "media/core/catalogue.h"
#include "media/core/juke_box.h"
#include "media/core/viewer_schedule.h"

// The catalogue line rules, the lists' rules, the time texts, the statistic, the picture
// schedule and the known counts, on the files the maker's server publishes.
class TestMediaCore : public QObject {
    Q_OBJECT
private slots:
    void categories_data();
    void categories();
    void videos_data();
    void videos();
    void emissions_and_configuration();
    void configuration_missing_fields();
    void synchro_data();
    void synchro();
    void rest_without_line_feed_ends_reading();

    void three_digits_data();
    void three_digits();
    void rows_sorted_by_number();
    void naming_and_filter_data();
    void naming_and_filter();
    void direction_toggles_across_columns();
    void sort_by_text();
    void last_record_numbered();

    void duration_text_data();
    void duration_text();
    void position_texts_data();
    void position_texts();

    void statistic_data();
    void statistic();
    void statistic_modes_data();
    void statistic_modes();

    void viewer_data();
    void viewer();

    void counts_data();
    void counts();
};

using Cats = QList<QPair<QString, QString>>;

void TestMediaCore::categories_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Cats>("expected");
    const QString plain =
        "<?xml version=\"1.0\"?>\n<DSCategory>\n<Category>\n<Id>1</Id>\n<Lib>Koi</Lib>\n</Category>\n"
        "<Category>\n<Id>12</Id>\n<Lib>Plantes</Lib>\n</Category>\n</DSCategory>\n";
    // Each <Category> line starts a record whose next two lines give the Id and Lib values; Id 1
    // is shown as "001", 12 as "012".
    QTest::newRow("plain") << plain << Cats{{"001", "Koi"}, {"012", "Plantes"}};
    QString crlf = plain;
    // The CR of each CRLF is removed by the line cleaning, so the result matches the LF rows.
    crlf.replace("\n", "\r\n");
    QTest::newRow("crlf") << crlf << Cats{{"001", "Koi"}, {"012", "Plantes"}};
    QString no_lf = plain;
    // Chopping the final LF leaves "</DSCategory>" as the exact rest, which ends reading without
    // becoming a line.
    no_lf.chop(1);
    QTest::newRow("last line without LF") << no_lf << Cats{{"001", "Koi"}, {"012", "Plantes"}};
    // Categories are cleaned with bound 33, so spaces and tabs vanish inside values as well as
    // around them: " 3 " gives 3, shown "003".
    QTest::newRow("indented, two words lose their blank")
        << "<DSCategory>\n  <Category>\n\t<Id> 3 </Id>\n    <Lib>Bassin de jardin</Lib>\n  "
           "</Category>\n</DSCategory>"
        << Cats{{"003", "Bassindejardin"}};
    // Values are taken by position after <Category>, not by tag, so "Poissons" becomes the number,
    // cut by three_digits to its last three characters "ons", and "5" becomes the label.
    QTest::newRow("Lib before Id swaps")
        << "<Category>\n<Lib>Poissons</Lib>\n<Id>5</Id>\n</Category>\n</DSCategory>" << Cats{{"ons", "5"}};
    // Cleaning removes the blanks around the tag, leaving exactly "<Category>", which opens a
    // record; the following lines fill it even though no </Category> closes it.
    QTest::newRow("<Category> with blanks around starts one")
        << "   <Category>   \n<Id>7</Id>\n<Lib>A</Lib>\n</DSCategory>" << Cats{{"007", "A"}};
    // "<Category>x" is not equal to the tag, so no record starts and the Id and Lib lines are
    // ignored.
    QTest::newRow("<Category> followed by text does not")
        << "<Category>x\n<Id>7</Id>\n<Lib>A</Lib>\n</DSCategory>" << Cats{};
    // A record cut short keeps empty values for its missing lines.
    QTest::newRow("missing lines at the end") << "<Category>\n<Id>9</Id>\n" << Cats{{"009", ""}};
    // An empty number goes through three_digits as "000".
    QTest::newRow("nothing after <Category>") << "<Category>" << Cats{{"000", ""}};
    QTest::newRow("empty reply") << "" << Cats{};
    // The expected list holds both records, so a root tag followed by LF is an ordinary line and
    // reading goes on; only a rest exactly equal to the root tag ends it, as the next row shows.
    QTest::newRow("what follows the root is not read")
        << "<Category>\n<Id>1</Id>\n<Lib>A</Lib>\n</DSCategory>\n<Category>\n<Id>2</Id>\n<Lib>B</Lib>\n"
        << Cats{{"001", "A"}, {"002", "B"}};
    QTest::newRow("root as the exact rest ends it")
        << "<Category>\n<Id>1</Id>\n<Lib>A</Lib>\n</DSCategory>" << Cats{{"001", "A"}};
}

// Each Category is turned into a (number, label) pair so the whole list is compared at once.
void TestMediaCore::categories() {
    QFETCH(QString, text);
    QFETCH(Cats, expected);
    Cats got;
    for (const catalogue::Category &c : catalogue::read_categories(text))
        got.append({c.number, c.label});
    QCOMPARE(got, expected);
}

void TestMediaCore::videos_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("records"); // File, Title, Id, Category per record
    const QString two =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DSVid>\n  <Vid>\n    <File>http://h/a.wmv</File>\n"
        "    <Title>Koi (Fr)</Title>\n    <Id>7</Id>\n    <Category>1</Category>\n  </Vid>\n  <Vid>\n"
        "    <Id>12</Id>\n    <Title>Pond life</Title>\n    <File>http://h/b.wmv</File>\n"
        "    <Category>3</Category>\n  </Vid>\n</DSVid>\n";
    // The second video gives its fields in another order and reads the same, since each line is
    // matched by its tag.
    const QList<QStringList> both{{"http://h/a.wmv", "Koi (Fr)", "7", "1"},
                                  {"http://h/b.wmv", "Pond life", "12", "3"}};
    QTest::newRow("two videos, fields in any order before Category") << two << both;
    QString crlf = two;
    crlf.replace("\n", "\r\n");
    QTest::newRow("crlf") << crlf << both;
    QString no_lf = two;
    no_lf.chop(1);
    QTest::newRow("root without LF") << no_lf << both;
    // Video lines keep spaces but lose the tab, as clean_lines does with bound 32 below, so the
    // blanks at both ends of the title stay.
    QTest::newRow("blanks inside values stay, tabs go")
        << "<Title> Le\tbassin </Title>\n<Category>2</Category>\n"
        << QList<QStringList>{{"", " Lebassin ", "", "2"}};
    // A line fills only one field, tried in the order File, Title, Id, Category, so File wins and
    // "T" is lost.
    QTest::newRow("two elements on a line: the first in field order")
        << "<Title>T</Title><File>F</File>\n<Category>1</Category>\n"
        << QList<QStringList>{{"F", "", "", "1"}};
    // Only a Category line closes a record; later File, Title and Id values overwrite earlier
    // ones, so "a", "A" and "1" are lost.
    QTest::newRow("record without Category merges with the next")
        << "<File>a</File>\n<Title>A</Title>\n<Id>1</Id>\n<File>b</File>\n<Title>B</Title>\n<Id>2</"
           "Id>\n<Category>5</Category>\n"
        << QList<QStringList>{{"b", "B", "2", "5"}};
    // Values do not carry over: the second record starts empty apart from its own Title.
    QTest::newRow("a field missing stays empty")
        << "<File>a</File>\n<Category>1</Category>\n<Title>B</Title>\n<Category>2</Category>\n"
        << QList<QStringList>{{"a", "", "", "1"}, {"", "B", "", "2"}};
    // A trailing File with no Category after it forms no record, leaving one.
    QTest::newRow("fields after the last Category are no record")
        << "<File>a</File>\n<Category>1</Category>\n<File>b</File>\n"
        << QList<QStringList>{{"a", "", "", "1"}};
    QTest::newRow("empty reply") << "" << QList<QStringList>{};
    // A value needs both tags on its line; the unclosed Title stays empty while the following
    // Category still closes the record.
    QTest::newRow("opening tag without closing gives nothing")
        << "<Title>never closed\n<Category>1</Category>\n"
        << QList<QStringList>{{"", "", "", "1"}};
}

void TestMediaCore::videos() {
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, records);
    const catalogue::Records r = catalogue::read_videos(text);
    // The record count is compared first, so at(f, k) is read only within range.
    QCOMPARE(r.records, records.size());
    for (int k = 0; k < r.records; ++k)
        for (int f = 0; f < 4; ++f)
            QCOMPARE(r.at(f, k), records.at(k).at(f));
}

void TestMediaCore::emissions_and_configuration() {
    // Emissions read Folder, Title, Id and Category into the same four-field layout as videos,
    // with the CR of each line removed.
    const catalogue::Records e = catalogue::read_emissions(
        "<DSParamEmission>\r\n<Emission>\r\n<Folder>http://h/radio/e1</Folder>\r\n<Title>Radio "
        "koi</Title>\r\n"
        "<Id>3</Id>\r\n<Category>2</Category>\r\n</Emission>\r\n</DSParamEmission>");
    QCOMPARE(e.records, 1);
    QCOMPARE(e.at(0, 0), QString("http://h/radio/e1"));
    QCOMPARE(e.at(1, 0), QString("Radio koi"));
    QCOMPARE(e.at(2, 0), QString("3"));
    QCOMPARE(e.at(3, 0), QString("2"));

    // Configuration values come back in the order image folder, SoundFile128, SoundFile64, webcam
    // image, synchro file, the order that the image_folder, sound_128 and synchro_file constants
    // index.
    const QStringList c = catalogue::read_configuration(
        "<DSEmission>\n<ImageFolder>http://h/img/</ImageFolder>\n<SoundFile128></SoundFile128>\n"
        "<SoundFile64>http://h/s64.mp3</SoundFile64>\n<WebCamImageFile>cam.jpg</WebCamImageFile>\n"
        "<ImgSynchroFile>http://h/sync.xml</ImgSynchroFile>\n</DSEmission>\n");
    QCOMPARE(c, QStringList({"http://h/img/", "", "http://h/s64.mp3", "cam.jpg", "http://h/sync.xml"}));
    QVERIFY(!c.at(catalogue::sound_128).isNull()); // present but empty: the 64 kbit/s file plays
}

void TestMediaCore::configuration_missing_fields() {
    // A field absent from the reply comes back as a null string, unlike the empty string of a
    // present but empty field, so a caller can tell the two apart.
    const QStringList c = catalogue::read_configuration("<SoundFile128>a.mp3</SoundFile128>\n</DSEmission>");
    QCOMPARE(c.at(catalogue::sound_128), QString("a.mp3"));
    QVERIFY(c.at(catalogue::synchro_file).isNull());
    QVERIFY(c.at(catalogue::image_folder).isNull());
}

void TestMediaCore::synchro_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<QStringList>("names");
    // A date-time keeps only its time of day, so "2006-12-16T00:01:30+01:00" gives "00:01:30";
    // field 0 holds the times and field 1 the image names.
    QTest::newRow("date-time and plain time")
        << "<DSSynchroImage>\n<Img>\n<time>2006-12-16T00:01:30+01:00</time>\n<imagename>a.jpg</imagename>\n</"
           "Img>\n"
           "<Img>\n<time>00:02:00</time>\n<imagename>b.jpg</imagename>\n</Img>\n</DSSynchroImage>"
        << QStringList{"00:01:30", "00:02:00"} << QStringList{"a.jpg", "b.jpg"};
    QTest::newRow("no entries") << "<DSSynchroImage>\n</DSSynchroImage>\n" << QStringList{} << QStringList{};
    // A value starting with T still yields its time, and the last line without LF is read.
    QTest::newRow("crlf and no final LF") << "<time>T00:00:10</time>\r\n<imagename>x.jpg</imagename>"
                                          << QStringList{"00:00:10"} << QStringList{"x.jpg"};
}

void TestMediaCore::synchro() {
    QFETCH(QString, text);
    QFETCH(QStringList, times);
    QFETCH(QStringList, names);
    const catalogue::Records r = catalogue::read_synchro(text);
    QCOMPARE(r.records, times.size());
    QCOMPARE(r.fields.at(0), times);
    QCOMPARE(r.fields.at(1), names);
    // The expected values drop a date before the time of day and a fraction after it.
    QCOMPARE(catalogue::synchro_time("2006-12-16T00:01:30"), QString("00:01:30"));
    QCOMPARE(catalogue::synchro_time("00:01:30"), QString("00:01:30"));
    QCOMPARE(catalogue::synchro_time("00:01:30.5"), QString("00:01:30"));
}

void TestMediaCore::rest_without_line_feed_ends_reading() {
    // A rest that is neither the root's tag nor ended by LF is a last line, once.
    QCOMPARE(catalogue::clean_lines("a\nb", 33, catalogue::video_root), QStringList({"a", "b"}));
    // A rest exactly equal to "</DSVid>" stops reading and is not returned.
    QCOMPARE(catalogue::clean_lines("a\n</DSVid>", 33, catalogue::video_root), QStringList({"a"}));
    // Followed by LF, the root tag is an ordinary line and is returned.
    QCOMPARE(catalogue::clean_lines("a\n</DSVid>\n", 33, catalogue::video_root),
             QStringList({"a", "</DSVid>"}));
    // With bound 32 the space stays and the CR goes; with 33 the space goes too, which fits a rule
    // that drops every character coded below the bound.
    QCOMPARE(catalogue::clean_lines("x y\r\n", 32, catalogue::video_root), QStringList({"x y"}));
    QCOMPARE(catalogue::clean_lines("x y\r\n", 33, catalogue::video_root), QStringList({"xy"}));
}

void TestMediaCore::three_digits_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    // Short numbers are padded with zeros to three characters and longer ones keep only their last
    // three, so "1234" shows as "234".
    QTest::newRow("7") << "7"
                       << "007";
    QTest::newRow("12") << "12"
                        << "012";
    QTest::newRow("1234") << "1234"
                          << "234";
    QTest::newRow("empty") << ""
                           << "000";
}

void TestMediaCore::three_digits() {
    QFETCH(QString, number);
    QFETCH(QString, shown);
    QCOMPARE(catalogue::three_digits(number), shown);
}

void TestMediaCore::rows_sorted_by_number() {
    catalogue::Records r =
        catalogue::read_videos("<Title>A</Title><Id>7</Id>\n<Id>7</Id>\n<Category>1</Category>\n"
                               "<Title>B</Title>\n<Id>12</Id>\n<Category>2</Category>\n"
                               "<Title>C</Title>\n<Id>1234</Id>\n<Category>2</Category>\n");
    // The arguments 1, 2 and 3 pick the Title, Id and Category fields as each row's title, number
    // and category.
    const QList<juke_box::Row> rows = juke_box::rows(r, 1, 2, 3);
    // Rows come sorted by shown number as descending text: "234", "012", "007".
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).title, QString("C")); // "234" sorts first
    QCOMPARE(rows.at(0).number, QString("234"));
    QCOMPARE(rows.at(1).title, QString("B"));
    QCOMPARE(rows.at(2).number, QString("007"));
    // The category stays the raw field value until name_categories replaces it.
    QCOMPARE(rows.at(2).category, QString("1"));
}

void TestMediaCore::naming_and_filter_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("all") << "Tous" << QStringList{"Koi (FR)", "Pond", "Teich (D)", "Vis (NL)", "Lost"};
    QTest::newRow("my language: tag any case, no parentheses stay")
        << "Ma langue" << QStringList{"Koi (FR)", "Pond", "Lost"};
    QTest::newRow("category label, exact") << "Koi" << QStringList{"Koi (FR)", "Vis (NL)"};
    QTest::newRow("label case differs") << "koi" << QStringList{};
    QTest::newRow("unmatched number shows the number and goes")
        << "Plantes" << QStringList{"Pond", "Teich (D)"};
    QTest::newRow("a label no row has") << "Poissons" << QStringList{};
}

void TestMediaCore::naming_and_filter() {
    QFETCH(QString, choice);
    QFETCH(QStringList, titles);
    // Each row is a title, a shown number and a category number.
    QList<juke_box::Row> rows{{"Koi (FR)", "005", "007"},
                              {"Pond", "004", "2"},
                              {"Teich (D)", "003", "02x"},
                              {"Vis (NL)", "002", "7"},
                              {"Lost", "001", "099"}};
    // Category numbers match by the value of their leading digits, so "007" and "7" both find Koi,
    // and "2" and "02x" find Plantes; "099" finds nothing and keeps its text.
    juke_box::name_categories(rows, {{"007", "Koi"}, {"002", "Plantes"}});
    QCOMPARE(rows.at(0).category, QString("Koi"));     // 007 = 7
    QCOMPARE(rows.at(2).category, QString("Plantes")); // leading digits of "02x"
    QCOMPARE(rows.at(4).category, QString("099"));     // no such category: keeps the number
    // "Tous" keeps every row, and "Ma langue" keeps titles holding "(Fr)" in any case or holding
    // no parenthesis. Any other choice keeps only rows whose category label equals it exactly,
    // case included.
    juke_box::filter(rows, choice, "Tous", "Ma langue", "(Fr)");
    QStringList got;
    for (const juke_box::Row &r : rows)
        got << r.title;
    QCOMPARE(got, titles);
}

void TestMediaCore::direction_toggles_across_columns() {
    // next_direction takes no column, so each click flips the one flag and returns its new value,
    // whichever column was clicked.
    bool descending = false;
    QCOMPARE(juke_box::next_direction(descending), true);  // first click, column 0
    QCOMPARE(juke_box::next_direction(descending), false); // second click, column 2
    QCOMPARE(juke_box::next_direction(descending), true);  // third click, column 1
}

void TestMediaCore::sort_by_text() {
    // Sorting compares text: column 0 is the title, 1 the number and 2 the category, and the flag
    // chooses descending order.
    QList<juke_box::Row> rows{{"b", "010", "Z"}, {"a", "002", "Y"}, {"c", "100", "Z"}};
    juke_box::sort(rows, 0, false);
    QCOMPARE(rows.at(0).title, QString("a"));
    juke_box::sort(rows, 1, true);
    QCOMPARE(rows.at(0).number, QString("100"));
    QCOMPARE(rows.at(2).number, QString("002"));
    // The sort is stable: "c" and "b" share category "Z" and keep the order left by the descending
    // number sort.
    juke_box::sort(rows, 2, false);
    QCOMPARE(rows.at(0).category, QString("Y"));
    QCOMPARE(rows.at(1).title, QString("c")); // equal keys keep their order
}

void TestMediaCore::last_record_numbered() {
    // Numbers are compared in three-digit form and the last match wins: "7" and "007" both match
    // "007", giving index 2. The result -1 means no match, and an empty list also gives -1.
    QCOMPARE(juke_box::last_record_numbered({"7", "12", "007"}, "007"), 2);
    QCOMPARE(juke_box::last_record_numbered({"7", "12"}, "012"), 1);
    QCOMPARE(juke_box::last_record_numbered({"7", "12"}, "013"), -1);
    QCOMPARE(juke_box::last_record_numbered({}, "000"), -1);
}

void TestMediaCore::duration_text_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("unknown") << 0.0 << "00:00:00";
    QTest::newRow("3 min 25") << 205.0 << "00:03:25";
    // 3725.7 s is 1 h, 2 min and 5.7 s; the fraction is cut, giving "01:02:05".
    QTest::newRow("1 h 2 min 5.7 s: fraction cut") << 3725.7 << "01:02:05";
    QTest::newRow("just under a second") << 0.99 << "00:00:00";
    // Negative and NaN inputs show zeros like an unknown duration.
    QTest::newRow("negative") << -4.0 << "00:00:00";
    QTest::newRow("not a number") << std::nan("") << "00:00:00";
}

void TestMediaCore::duration_text() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(juke_box::duration_text(seconds), text);
}

void TestMediaCore::position_texts_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("player");
    QTest::addColumn<QString>("shown");
    // The player text leaves out hours below one hour, while shown_position always pads to
    // hh:mm:ss; 135900 ms is 135.9 s, cut to 2 min 15 s.
    QTest::newRow("start") << qint64(0) << "00:00"
                           << "00:00:00";
    QTest::newRow("2:15.9") << qint64(135900) << "02:15"
                            << "00:02:15";
    QTest::newRow("an hour") << qint64(3600000) << "01:00:00"
                             << "01:00:00";
    QTest::newRow("1:02:05.7") << qint64(3725700) << "01:02:05"
                               << "01:02:05";
}

void TestMediaCore::position_texts() {
    QFETCH(qint64, ms);
    QFETCH(QString, player);
    QFETCH(QString, shown);
    QCOMPARE(juke_box::player_position_text(ms), player);
    QCOMPARE(juke_box::shown_position(player), shown);
    // An empty player text shows as zeros.
    QCOMPARE(juke_box::shown_position(""), QString("00:00:00"));
}

void TestMediaCore::statistic_data() {
    QTest::addColumn<QString>("guid");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("path");
    const QString guid = "{0A1B2C3D-1111-2222-3333-444455556666}";
    const QString g = "{0A1B2C3D-1111-2222-3333-444455556666}";
    // The query carries p1 the guid, p2 a fixed prefix with the version and the time as hh_mm_ss,
    // p3 the number, p4 the duration, p5 the kind and p6 the date as day, month and year joined by
    // the separator. Spaces and dots are percent-encoded, while colons, slashes, braces and
    // hyphens stay.
    QTest::newRow("video example")
        << guid << "7" << 0 << "/"
        << "/radio/stat.php?p1=" + g +
               "&p2=QVR%20%20Version%201%2E31_14_05_09&p3=7&p4=00:03:25&p5=0&p6=10/12/2006";
    QTest::newRow("radio, dotted date")
        << guid << "12" << 1 << "."
        << "/radio/stat.php?p1=" + g +
               "&p2=QVR%20%20Version%201%2E31_14_05_09&p3=12&p4=00:03:25&p5=1&p6=10%2E12%2E2006";
    // Encoding "&" as %26 and "=" as %3D keeps a value from adding its own query field.
    QTest::newRow("& and = in a value cannot add a field")
        << "a&p9=x"
        << "7" << 0 << "/"
        << "/radio/stat.php?p1=a%26p9%3Dx&p2=QVR%20%20Version%201%2E31_14_05_09&p3=7&p4=00:03:25&p5=0&p6=10/"
           "12/2006";
    // A non-ASCII character becomes "_", and the comma in "7,5" is encoded as %2C.
    QTest::newRow("é becomes _")
        << "é"
        << "7,5" << 1 << "/"
        << "/radio/stat.php?p1=_&p2=QVR%20%20Version%201%2E31_14_05_09&p3=7%2C5&p4=00:03:25&p5=1&p6=10/12/"
           "2006";
}

void TestMediaCore::statistic() {
    QFETCH(QString, guid);
    QFETCH(QString, number);
    QFETCH(int, kind);
    QFETCH(QString, separator);
    QFETCH(QString, path);
    // The Statistic fields are given as guid, version text, time, date, number, duration, kind and
    // separator.
    juke_box::Statistic s{guid, " Version 1.31", QTime(14, 5, 9), QDate(2006, 12, 10), number, "00:03:25",
                          kind, separator};
    QCOMPARE(juke_box::statistic_path(s), path);
}

void TestMediaCore::statistic_modes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("sent");
    // Only these six modes are checked: 0, 75 and 128 send, while 88, 123 and 255 do not.
    for (int m : {0, 75, 128})
        QTest::addRow("%d", m) << m << true;
    for (int m : {88, 123, 255})
        QTest::addRow("%d", m) << m << false;
}

void TestMediaCore::statistic_modes() {
    QFETCH(int, mode);
    QFETCH(bool, sent);
    QCOMPARE(juke_box::statistic_sent(mode), sent);
}

void TestMediaCore::viewer_data() {
    QTest::addColumn<QStringList>("times");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("due");
    QTest::addColumn<QString>("state"); // with `due` shown
    const QStringList two{"00:00:10", "00:00:40"};
    // An image becomes due only once the position is strictly past its time, so at 10 s the first
    // is still pending and at 11 s due is 1. The state names image due+1 of the total and the
    // seconds left, 40 - 11 = 29.
    QTest::newRow("at 0") << two << 0 << "00:00:00" << 0 << "Prochaine image (1/2) dans: 10 secondes";
    QTest::newRow("at 10: not yet") << two << 0 << "00:00:10" << 0
                                    << "Prochaine image (1/2) dans: 0 secondes";
    QTest::newRow("at 11: first") << two << 0 << "00:00:11" << 1 << "Prochaine image (2/2) dans: 29 secondes";
    // When due equals the number of times, every image has been reached and the state reads
    // "Dernière image".
    QTest::newRow("at 41: last") << two << 1 << "00:00:41" << 2 << "Dernière image";
    const QStringList three{"00:00:10", "00:00:40", "00:01:10"};
    // Seeking back recomputes due from the position: at 20 s only the 10 s time has passed, so due
    // drops from 3 to 1 and 40 - 20 = 20 seconds remain.
    QTest::newRow("seek back from 3 to between 1 and 2")
        << three << 3 << "00:00:20" << 1 << "Prochaine image (2/3) dans: 20 secondes";
    // Before the first time, due keeps the shown index rather than dropping to 0.
    QTest::newRow("seek back before the first keeps it") << three << 3 << "00:00:05" << 3 << "Dernière image";
    // With no times the state reports that no image is available, whatever the position.
    QTest::newRow("no entries") << QStringList{} << 0 << "00:00:30" << 0 << "Pas d'image de disponnibles.";
    // A position that is no time of day keeps the shown index and leaves the seconds empty in the
    // state text.
    QTest::newRow("position no time of day")
        << two << 1 << "abc" << 1 << "Prochaine image (2/2) dans:  secondes";
}

void TestMediaCore::viewer() {
    QFETCH(QStringList, times);
    QFETCH(int, shown);
    QFETCH(QString, position);
    QFETCH(int, due);
    QFETCH(QString, state);
    // The state is built from the due index, not from the shown one.
    const int d = viewer_schedule::due(times, position, shown);
    QCOMPARE(d, due);
    QCOMPARE(viewer_schedule::state(times, d, position), state);
}

void TestMediaCore::counts_data() {
    QTest::addColumn<QString>("known");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("stored"); // null: the line is not written
    QTest::addColumn<bool>("notify");
    // A count is stored when the known text has no leading number or that number is 0, and when
    // the count shrank or fell to 0. Growth from a non-zero count notifies without storing, and an
    // equal non-zero count changes nothing.
    QTest::newRow("first use") << "0" << 12 << "12" << false;
    QTest::newRow("no leading number") << "x" << 12 << "12" << false;
    QTest::newRow("leading number") << "12 videos" << 12 << QString() << false;
    QTest::newRow("unchanged") << "12" << 12 << QString() << false;
    QTest::newRow("shrank") << "12" << 9 << "9" << false;
    QTest::newRow("emptied (failed download)") << "12" << 0 << "0" << false;
    QTest::newRow("after emptied, grown again") << "0" << 14 << "14" << false;
    QTest::newRow("grown") << "12" << 14 << QString() << true;
    // A known count of 0 always stores, even when the new count is 0 too.
    QTest::newRow("zero and zero still stores") << "0" << 0 << "0" << false;
}

void TestMediaCore::counts() {
    QFETCH(QString, known);
    QFETCH(int, count);
    QFETCH(QString, stored);
    QFETCH(bool, notify);
    const juke_box::Reconciled r = juke_box::reconcile(known, count);
    // An empty store means the stored line is left as it is, matching a null expected string.
    QCOMPARE(r.store.has_value(), !stored.isNull());
    if (r.store) QCOMPARE(*r.store, stored);
    QCOMPARE(r.notify, notify);
}

// The slots run without an application object being created, so none of the tested functions is
// given one.
QTEST_APPLESS_MAIN(TestMediaCore)
#include "tst_media_core.moc"
