#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The fifty lines of the settings file, named by what they hold.
enum class SettingsLine : int {
    lines_per_record = 1,
    language_file = 2,
    kwh_price = 3,
    data_file = 4,
    show_all = 5,
    logbook_period = 6,
    logbook_category = 7,
    advertisement = 8,
    country = 9,
    sort_keys = 10,
    background = 11,
    use_proxy = 12,
    access_type = 13,
    proxy_password = 14,
    protocol = 15,
    proxy_address = 16,
    proxy_port = 17,
    proxy_user = 18,
    search_switches = 19,
    idle_delay = 20,
    analysis_period = 21,
    sampling_point_1 = 22,
    sampling_point_2 = 23,
    sampling_point_3 = 24,
    sampling_point_4 = 25,
    sampling_point_5 = 26,
    installation_guid = 27,
    parameter_names = 28,
    country_index = 29,
    language_code = 30,
    first_pond_region = 31,
    community_user = 32,
    community_password = 33,
    community_auto_login = 34,
    video_programmes_announced = 35,
    audio_programmes_announced = 36,
    compute_co2 = 37,
    ambience_colour = 38,
    full_screen = 39,
    last_news_title = 40,
    spare_41 = 41,
    spare_42 = 42,
    spare_43 = 43,
    spare_44 = 44,
    spare_45 = 45,
    spare_46 = 46,
    spare_47 = 47,
    spare_48 = 48,
    spare_49 = 49,
    spare_50 = 50,
};

// The line of sampling point `point` (1 to 5).
constexpr SettingsLine sampling_point_line(int point) {
    return SettingsLine(int(SettingsLine::sampling_point_1) + point - 1);
}

// The eleven boxes of the search switches, in the order their digits stand in the line.
enum class SearchSwitch : int {
    word_1 = 1,
    word_2,
    word_3,
    word_4,
    fish,
    plant,
    equipment,
    analysis,
    agenda,
    pond,
    disease,
};

// The record lists whose sort pair the sort-key line keeps, by the pair's position.
enum class SortedList : int {
    fish = 1,
    plants = 2,
    equipment = 3,
    analyses = 4, // kept, read by no list
    logbook = 5,
    ponds = 6,
    diseases = 7,
};

struct SortPair {
    int column = 0; // counted from 0
    bool descending = false;
    bool operator==(const SortPair &) const = default;
};

// A sampling point of the analyses: whether its menu entry is ticked, and its caption.
struct SamplingPoint {
    bool ticked = false;
    QString caption;
    bool operator==(const SamplingPoint &) const = default;
};

// The country line: "(" index ") " name, the index with or without a leading blank.
struct CountryText {
    int index = -1; // -1 when the line holds no index
    QString name;
    bool operator==(const CountryText &) const = default;
};

// The settings lines in memory and whether they are on disk as they stand. Every change goes
// through here and is announced, so whatever shows the saved state follows by connection.
class Settings : public QObject {
    Q_OBJECT
public:
    static constexpr int line_count = 50;
    static constexpr int parameter_count = 12;

    explicit Settings(QObject *parent = nullptr);

    QString get(SettingsLine line) const { return lines_.value(int(line)); }
    // A line by its number, for the passes over every line; empty outside 1 to 50.
    QString get(int line) const { return lines_.value(line); }
    // Stores a line and marks the settings unsaved.
    void set(SettingsLine line, const QString &text);
    void set(int line, const QString &text);
    // Stores a line and leaves the saved state alone: a value put right in memory, which the
    // next save writes with the rest.
    void set_keeping_saved_state(SettingsLine line, const QString &text);
    void set_keeping_saved_state(int line, const QString &text);
    // Lines 1 to 50 in order.
    QStringList lines() const;
    // Replaces every line (missing ones empty) without touching the saved state.
    void replace_all(const QStringList &lines);

    bool saved() const { return saved_; }
    void set_saved(bool saved);

    // Digits of the search switches: 0 unticked, 1 ticked, 2 greyed; -1 when the line is too
    // short to hold the box's digit or holds no digit there.
    int search_switch(SearchSwitch box) const;
    void set_search_switch(SearchSwitch box, int state);

    SortPair sort_pair(SortedList list) const;
    void set_sort_pair(SortedList list, const SortPair &pair);

    // Points 1 to 5.
    SamplingPoint sampling_point(int point) const;
    void set_sampling_point(int point, const SamplingPoint &value);

    // The twelve names; fewer when the line holds fewer, none when it is unset.
    QStringList parameter_names() const;
    // Name `k` (1 to 12); empty when the line holds no such name.
    QString parameter_name(int k) const;
    void set_parameter_names(const QStringList &names);

    CountryText country() const;
    static CountryText parse_country(const QString &text);
    // As the flags give it ("( 16) Belgium", with the blank of a number's sign) or as the
    // list gives it ("(16) Belgium").
    static QString format_country(int index, const QString &name, bool sign_blank);

signals:
    void line_changed(int line);
    void saved_changed(bool saved);

private:
    void store(int line, const QString &text);
    QVector<QString> lines_ = QVector<QString>(line_count + 1);
    bool saved_ = true;
};
