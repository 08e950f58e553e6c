#pragma once

#include <QChar>
#include <QString>

// The compound record lines every kind shares (upload header and remarks, web link) and the
// equipment and disease sub-fields. The separator characters are the single bytes 251 to 255
// of the data file.
namespace record_codecs {

inline constexpr QChar chr251(0xFB);
inline constexpr QChar chr252(0xFC);
inline constexpr QChar chr253(0xFD);
inline constexpr QChar chr254(0xFE);
inline constexpr QChar chr255(0xFF);

// ---- upload header and remarks (line 18)
// GUID (36 characters), 253, room (2), 252, upload status (2), 251: always 43 characters.
inline constexpr int header_length = 43;
inline const QString no_flag = QStringLiteral("00");

struct UploadHeader {
    QString guid;
    QString room = no_flag;   // flag A
    QString status = no_flag; // flag B
};
QString make_header(const UploadHeader &h);
// A line without character 253 anywhere predates the upload header.
bool has_header(const QString &line);
// An old line with a new header in front of its whole former content.
QString with_new_header(const QString &line, const QString &guid);
// Characters 1-36, 38-39 and 41-42 of the line.
UploadHeader header_of(const QString &line);
// The stored remarks: everything after the 43 characters of the header.
QString stored_remarks(const QString &line);
// A status that reads as a number above 0 marks an item uploaded to the community.
bool is_uploaded(const QString &status);

// A text box here gives "\n" for a line break where the stored form has "#" followed by LF (a
// carriage return stored as "#", the LF after it kept); a lone "#" is a line break too.
QString remarks_to_stored(const QString &shown);
QString remarks_to_shown(const QString &stored);
// Stored remarks whose line ends came by another way than the remarks box (an import, a page):
// each CR becomes "#" and each LF not right after a "#" becomes "#" and LF, so that the line
// holds LF only in its "#" form and never a CR, which would end it in the data file. Stored
// remarks come out unchanged.
QString remarks_breaks_stored(const QString &stored);

// ---- web link (line 12): the address, "#", the link text; split at the first "#"
struct WebLink {
    QString address;
    QString text;
};
WebLink split_link(const QString &line);
QString join_link(const QString &address, const QString &text);

// ---- equipment line 4: start date, one blank, end date; split at the first blank
struct DatePair {
    QString start;
    QString end;
};
// A line without a blank is all start date, with no end date.
DatePair split_dates(const QString &line);
QString join_dates(const QString &start, const QString &end);

// ---- equipment line 9: out-of-service tick, a blank, electricity tick (first and last character)
struct EquipmentTicks {
    bool out_of_service = false;
    bool electricity = false;
};
EquipmentTicks parse_ticks(const QString &line);
QString format_ticks(const EquipmentTicks &t);

// ---- equipment line 13: hours a day, days a week, months a year, two characters each, padded
// on the left with blanks; a number written longer keeps its last two characters.
struct Usage {
    double hours = 0;
    double days = 0;
    double months = 0;
};
Usage parse_usage(const QString &line);
QString format_usage(double hours, double days, double months);

// ---- disease line 14: two ticks as one number, second tick × 2 + first tick
struct DiseaseTicks {
    bool first = false;
    bool second = false;
};
// A value outside 0 to 3 leaves both ticks off.
DiseaseTicks parse_disease_ticks(const QString &line);
int disease_ticks_value(const DiseaseTicks &t);

} // namespace record_codecs
