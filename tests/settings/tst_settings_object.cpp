// The settings lines in memory: named lines, the saved state, the announcements and the typed
// helpers of the lines that hold more than one value.
#include <QSignalSpy>
#include <QtTest>

#include "settings/core/settings.h"

// Registering these types with Qt's meta-type system lets them serve as columns of the data tables
// and be read back with QFETCH.
Q_DECLARE_METATYPE(SearchSwitch)
Q_DECLARE_METATYPE(SortedList)
Q_DECLARE_METATYPE(SortPair)

class TestSettingsObject : public QObject {
    Q_OBJECT
private slots:
    // Each *_data slot fills the rows that Qt Test feeds, one at a time, to the slot of the same
    // name without the suffix.
    void named_lines_data();
    void named_lines();
    void set_marks_unsaved_and_announces();
    void repair_keeps_the_saved_state();
    void same_text_announces_nothing();
    void replace_all_keeps_the_saved_state();
    void search_switches_data();
    void search_switches();
    void search_switch_written_in_place();
    void sort_pairs_data();
    void sort_pairs();
    void sort_pair_written_in_place_data();
    void sort_pair_written_in_place();
    void sampling_points_data();
    void sampling_points();
    void sampling_point_written();
    void parameter_names_data();
    void parameter_names();
    void country_data();
    void country();
    void country_formats();
};

void TestSettingsObject::named_lines_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("number");
    // Each row ties an enum value to its 1-based line number in the file.
    QTest::newRow("lines per record") << int(SettingsLine::lines_per_record) << 1;
    QTest::newRow("language file") << int(SettingsLine::language_file) << 2;
    QTest::newRow("price of a kWh") << int(SettingsLine::kwh_price) << 3;
    QTest::newRow("data file") << int(SettingsLine::data_file) << 4;
    QTest::newRow("country") << int(SettingsLine::country) << 9;
    QTest::newRow("sort keys") << int(SettingsLine::sort_keys) << 10;
    QTest::newRow("background") << int(SettingsLine::background) << 11;
    QTest::newRow("proxy password") << int(SettingsLine::proxy_password) << 14;
    QTest::newRow("search switches") << int(SettingsLine::search_switches) << 19;
    QTest::newRow("idle delay") << int(SettingsLine::idle_delay) << 20;
    QTest::newRow("first sampling point") << int(SettingsLine::sampling_point_1) << 22;
    QTest::newRow("last sampling point") << int(SettingsLine::sampling_point_5) << 26;
    QTest::newRow("installation GUID") << int(SettingsLine::installation_guid) << 27;
    QTest::newRow("parameter names") << int(SettingsLine::parameter_names) << 28;
    QTest::newRow("country index") << int(SettingsLine::country_index) << 29;
    QTest::newRow("language code") << int(SettingsLine::language_code) << 30;
    QTest::newRow("region of the first pond") << int(SettingsLine::first_pond_region) << 31;
    QTest::newRow("compute CO2") << int(SettingsLine::compute_co2) << 37;
    QTest::newRow("ambience colour") << int(SettingsLine::ambience_colour) << 38;
    QTest::newRow("full screen") << int(SettingsLine::full_screen) << 39;
    QTest::newRow("last news title") << int(SettingsLine::last_news_title) << 40;
    QTest::newRow("last line") << int(SettingsLine::spare_50) << 50;
}

void TestSettingsObject::named_lines() {
    QFETCH(int, line);
    QFETCH(int, number);
    // The enum's value is the line number itself, which is why SettingsLine(line) and get(number)
    // reach the same line.
    QCOMPARE(line, number);
    Settings s;
    s.set(SettingsLine(line), QStringLiteral("x"));
    // lines() is 0-based, so line n sits at index n - 1.
    QCOMPARE(s.lines().value(number - 1), QStringLiteral("x"));
    QCOMPARE(s.get(number), QStringLiteral("x"));
}

void TestSettingsObject::set_marks_unsaved_and_announces() {
    Settings s;
    // A fresh Settings counts as saved.
    QVERIFY(s.saved());
    QSignalSpy lines(&s, &Settings::line_changed);
    QSignalSpy saved(&s, &Settings::saved_changed);
    s.set(SettingsLine::data_file, QStringLiteral("/home/a/pond.qvr"));
    QVERIFY(!s.saved());
    QCOMPARE(lines.count(), 1);
    // line_changed carries the 1-based number of the changed line, here 4 for the data file.
    QCOMPARE(lines.at(0).at(0).toInt(), 4);
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.at(0).at(0).toBool(), false);
    // Going back to saved announces again, so saved_changed has fired twice.
    s.set_saved(true);
    QCOMPARE(saved.count(), 2);
    QVERIFY(s.saved());
}

void TestSettingsObject::repair_keeps_the_saved_state() {
    Settings s;
    QSignalSpy saved(&s, &Settings::saved_changed);
    // A repair leaves the saved flag alone in both directions: it stays true here and stays false
    // after set_saved(false).
    s.set_keeping_saved_state(SettingsLine::ambience_colour, QStringLiteral("&HEADFD7"));
    QVERIFY(s.saved());
    QCOMPARE(s.get(SettingsLine::ambience_colour), QStringLiteral("&HEADFD7"));
    s.set_saved(false);
    s.set_keeping_saved_state(SettingsLine::compute_co2, QStringLiteral("0"));
    QVERIFY(!s.saved());
    // The one announcement comes from set_saved(false); neither repair announced a saved change.
    QCOMPARE(saved.count(), 1);
}

void TestSettingsObject::same_text_announces_nothing() {
    Settings s;
    s.set_keeping_saved_state(SettingsLine::country, QStringLiteral("( 60) France"));
    QSignalSpy lines(&s, &Settings::line_changed);
    // Setting the text a line already holds emits no line_changed.
    s.set_keeping_saved_state(SettingsLine::country, QStringLiteral("( 60) France"));
    QCOMPARE(lines.count(), 0);
}

void TestSettingsObject::replace_all_keeps_the_saved_state() {
    Settings s;
    s.set_saved(false);
    // Lines past the given list become empty text, and the list always keeps 50 lines.
    s.replace_all({QStringLiteral("20"), QStringLiteral("lang")});
    QVERIFY(!s.saved());
    QCOMPARE(s.get(SettingsLine::lines_per_record), QStringLiteral("20"));
    QCOMPARE(s.get(SettingsLine::language_file), QStringLiteral("lang"));
    QCOMPARE(s.get(SettingsLine::spare_50), QString());
    QCOMPARE(s.lines().size(), 50);
}

// Characters 1 to 4 are the four word boxes, 5 to 11 the boxes of fish, plants, equipment,
// analyses, agenda, ponds and diseases; each a box state 0, 1 or 2.
void TestSettingsObject::search_switches_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<SearchSwitch>("box");
    QTest::addColumn<int>("state");
    // State is the digit at the box's position, so "11111111111" gives 1 for every box.
    QTest::newRow("new file, first word") << "11111111111" << SearchSwitch::word_1 << 1;
    QTest::newRow("fourth word unticked") << "11101111111" << SearchSwitch::word_4 << 0;
    QTest::newRow("fish greyed") << "11112111111" << SearchSwitch::fish << 2;
    QTest::newRow("agenda is the ninth") << "11111111011" << SearchSwitch::agenda << 0;
    QTest::newRow("disease is the last") << "11111111110" << SearchSwitch::disease << 0;
    // Pond is character 10, beyond the four characters given, so the answer is -1.
    QTest::newRow("line too short") << "1111" << SearchSwitch::pond << -1;
}

void TestSettingsObject::search_switches() {
    QFETCH(QString, line);
    QFETCH(SearchSwitch, box);
    QFETCH(int, state);
    Settings s;
    s.set(SettingsLine::search_switches, line);
    QCOMPARE(s.search_switch(box), state);
}

void TestSettingsObject::search_switch_written_in_place() {
    Settings s;
    s.set_keeping_saved_state(SettingsLine::search_switches, QStringLiteral("11111111111"));
    // Plant is character 6 and word_2 character 2, giving "12111011111"; each write marks the
    // settings unsaved.
    s.set_search_switch(SearchSwitch::plant, 0);
    s.set_search_switch(SearchSwitch::word_2, 2);
    QCOMPARE(s.get(SettingsLine::search_switches), QStringLiteral("12111011111"));
    QVERIFY(!s.saved());
}

// Ten pairs of a column digit and "A" or "D": fish, plants, equipment, (unused), logbook,
// ponds, diseases.
void TestSettingsObject::sort_pairs_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<SortedList>("list");
    QTest::addColumn<SortPair>("pair");
    // Each list owns two characters: its column digit, then "D" for descending and anything else
    // for ascending.
    QTest::newRow("new file, fish") << "0A0A0A0A0A0A0A0A0A0A" << SortedList::fish << SortPair{0, false};
    QTest::newRow("plants descending by column 3")
        << "0A3D0A0A0A0A0A0A0A0A" << SortedList::plants << SortPair{3, true};
    QTest::newRow("equipment") << "0A0A2A0A0A0A0A0A0A0A" << SortedList::equipment << SortPair{2, false};
    // Lists run fish 1–2, plants 3–4, equipment 5–6, the unused pair 7–8, logbook 9–10, ponds
    // 11–12 and diseases 13–14.
    QTest::newRow("logbook is characters 9 and 10")
        << "0A0A0A0A1D0A0A0A0A0A" << SortedList::logbook << SortPair{1, true};
    QTest::newRow("ponds are characters 11 and 12")
        << "0A0A0A0A0A4D0A0A0A0A" << SortedList::ponds << SortPair{4, true};
    QTest::newRow("diseases are characters 13 and 14")
        << "0A0A0A0A0A0A2D0A0A0A" << SortedList::diseases << SortPair{2, true};
    // A line of just two characters still serves the fish list.
    QTest::newRow("any letter but D ascends") << "0X" << SortedList::fish << SortPair{0, false};
}

void TestSettingsObject::sort_pairs() {
    QFETCH(QString, line);
    QFETCH(SortedList, list);
    QFETCH(SortPair, pair);
    Settings s;
    s.set(SettingsLine::sort_keys, line);
    QCOMPARE(s.sort_pair(list), pair);
}

void TestSettingsObject::sort_pair_written_in_place_data() {
    QTest::addColumn<SortedList>("list");
    QTest::addColumn<SortPair>("pair");
    QTest::addColumn<QString>("line");
    QTest::newRow("fish list sorted descending")
        << SortedList::fish << SortPair{0, true} << "0D0A0A0A0A0A0A0A0A0A";
    QTest::newRow("ponds by column 2") << SortedList::ponds << SortPair{2, false} << "0A0A0A0A0A2A0A0A0A0A";
    // The column takes one character, so 12 is stored as its first digit, 1: equipment's pair
    // becomes "1D".
    QTest::newRow("only the first character of column 12")
        << SortedList::equipment << SortPair{12, true} << "0A0A1D0A0A0A0A0A0A0A";
}

void TestSettingsObject::sort_pair_written_in_place() {
    QFETCH(SortedList, list);
    QFETCH(SortPair, pair);
    QFETCH(QString, line);
    Settings s;
    // Starts from the new-file line without touching the saved state, so the unsaved state checked
    // afterwards comes from set_sort_pair.
    s.set_keeping_saved_state(SettingsLine::sort_keys, QStringLiteral("0A0A0A0A0A0A0A0A0A0A"));
    s.set_sort_pair(list, pair);
    QCOMPARE(s.get(SettingsLine::sort_keys), line);
    QVERIFY(!s.saved());
}

// "1" (ticked) or "0" followed by the point's caption.
void TestSettingsObject::sampling_points_data() {
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("line");
    QTest::addColumn<SamplingPoint>("value");
    QTest::newRow("new file") << 1 << "1*" << SamplingPoint{true, "*"};
    // "0*" is the value a repair gives an unset sampling point.
    QTest::newRow("repaired line") << 3 << "0*" << SamplingPoint{false, "*"};
    QTest::newRow("captioned point") << 5 << "0Filtre sortie" << SamplingPoint{false, "Filtre sortie"};
    QTest::newRow("ticked caption") << 2 << "1Bassin" << SamplingPoint{true, "Bassin"};
}

void TestSettingsObject::sampling_points() {
    QFETCH(int, point);
    QFETCH(QString, line);
    QFETCH(SamplingPoint, value);
    Settings s;
    s.set(int(SettingsLine::sampling_point_1) + point - 1, line);
    QCOMPARE(s.sampling_point(point), value);
}

void TestSettingsObject::sampling_point_written() {
    Settings s;
    s.set_sampling_point(4, SamplingPoint{true, QStringLiteral("Skimmer")});
    QCOMPARE(s.get(SettingsLine::sampling_point_4), QStringLiteral("1Skimmer"));
    s.set_sampling_point(4, SamplingPoint{false, QStringLiteral("Skimmer")});
    QCOMPARE(s.get(25), QStringLiteral("0Skimmer"));
}

// Twelve names joined by tab characters; the line of a new file is unset.
void TestSettingsObject::parameter_names_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("twelve names") << "t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2"
                                  << QStringList{"t°",  "ph", "Gh", "kH",    "no2", "no3",
                                                 "nh4", "µS", "O2", "Redox", "PO4", "CO2"};
    // The unset marker gives no names, so parameter_name returns empty text for every index.
    QTest::newRow("unset line") << "Réservé Status" << QStringList{};
    QTest::newRow("empty line") << "" << QStringList{};
    // Splitting on tabs keeps empty fields, so the names keep their positions.
    QTest::newRow("an empty name stays in its place") << "a\t\tc" << QStringList{"a", "", "c"};
}

void TestSettingsObject::parameter_names() {
    QFETCH(QString, line);
    QFETCH(QStringList, names);
    Settings s;
    s.set(SettingsLine::parameter_names, line);
    QCOMPARE(s.parameter_names(), names);
    // parameter_name is 1-based: 1 is the first of the twelve and 12 the last.
    QCOMPARE(s.parameter_name(1), names.value(0));
    QCOMPARE(s.parameter_name(12), names.value(11));
    // Only non-empty lists are written back, since the unset and empty lines cannot be rebuilt
    // from an empty list; joining with tabs gives the original line.
    if (!names.isEmpty()) {
        Settings t;
        t.set_parameter_names(names);
        QCOMPARE(t.get(SettingsLine::parameter_names), line);
    }
}

// "(" index ") " name: the flags give the index with the blank of a number's sign, the list
// without it.
void TestSettingsObject::country_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<CountryText>("country");
    QTest::newRow("from a flag") << "( 16) Belgium" << CountryText{16, "Belgium"};
    QTest::newRow("from the list") << "(16) Belgium" << CountryText{16, "Belgium"};
    QTest::newRow("first entry") << "( 0) Afghanistan" << CountryText{0, "Afghanistan"};
    QTest::newRow("name with parentheses")
        << "( 122) Netherlands (The)" << CountryText{122, "Netherlands (The)"};
    // Without an index, the index is -1 and the whole text becomes the name.
    QTest::newRow("new file") << "Non défini" << CountryText{-1, "Non défini"};
}

void TestSettingsObject::country() {
    QFETCH(QString, line);
    QFETCH(CountryText, country);
    Settings s;
    s.set(SettingsLine::country, line);
    QCOMPARE(s.country(), country);
}

void TestSettingsObject::country_formats() {
    // true puts the sign blank before the index, as the flags write it; false omits it, as the
    // list does.
    QCOMPARE(Settings::format_country(16, QStringLiteral("Belgium"), true), QStringLiteral("( 16) Belgium"));
    QCOMPARE(Settings::format_country(16, QStringLiteral("Belgium"), false), QStringLiteral("(16) Belgium"));
    // Three-digit indexes carry no padding.
    QCOMPARE(Settings::format_country(160, QStringLiteral("Spain"), false), QStringLiteral("(160) Spain"));
}

QTEST_GUILESS_MAIN(TestSettingsObject)
#include "tst_settings_object.moc"
