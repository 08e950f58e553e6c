#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The maker's programme catalogues are read line by line with fixed tag texts, not as XML: the
// server's files depend on exactly these line rules (a category's fields are taken by their
// position after "<Category>", a record ends at its last field's line), so an XML reader would
// read some of them differently.
namespace catalogue {

// Root closing tags that end a reading.
inline const QString category_root = QStringLiteral("</DSCategory>");
inline const QString video_root = QStringLiteral("</DSVid>");
inline const QString emission_root = QStringLiteral("</DSParamEmission>");
inline const QString configuration_root = QStringLiteral("</DSEmission>");
inline const QString synchro_root = QStringLiteral("</DSSynchroImage>");

// Splits `text` into lines at each line feed, keeping of each line only the characters whose
// code is `lowest_kept` or more. The reading ends when what remains is exactly `root_close`;
// a remainder without a line feed is read as a last line.
QStringList clean_lines(const QString &text, int lowest_kept, const QString &root_close);

struct Category {
    QString number; // always the last three characters of "000" + the line after "<Category>"
    QString label;
};

// The position form (category catalogues).
QList<Category> read_categories(const QString &text);

// The tag form: one table per field, the last field ending a record. Every table holds
// `records` entries afterwards (a field a record lacked is empty).
struct Records {
    QList<QStringList> fields;
    int records = 0;
    const QString &at(int field, int record) const { return fields.at(field).at(record); }
};

struct Field {
    QString tag; // "File" for "<File>" … "</File>"
    // Applied to the value before it is stored (the synchro times keep their time of day).
    std::function<QString(const QString &)> transform = {};
};

Records read_tags(const QString &text, const QList<Field> &fields, const QString &root_close);
// The tag form of a file describing one thing: the last value of each field, a null text for a
// field the file lacks (the caller keeps what it had).
QStringList read_values(const QString &text, const QList<Field> &fields, const QString &root_close);

// The catalogues of the juke boxes, fields in table order.
Records read_videos(const QString &text);    // File, Title, Id, Category
Records read_emissions(const QString &text); // Folder, Title, Id, Category
// ImageFolder, SoundFile128, SoundFile64, WebCamImageFile, ImgSynchroFile.
QStringList read_configuration(const QString &text);
enum ConfigurationField { image_folder, sound_128, sound_64, webcam_image, synchro_file };
Records read_synchro(const QString &text); // time, imagename

// The 8 characters after the first "T" (an XML date-time's time of day), else the first 8.
QString synchro_time(const QString &value);

// The last three characters of "000" + `number`: the list's number column.
QString three_digits(const QString &number);

// The leading digits of `text` as a number (blanks before them skipped), 0 without any.
int leading_number(const QString &text);

} // namespace catalogue
