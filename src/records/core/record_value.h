#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <variant>

// One entry of the record-line table: a text, a number, a date or a time. The record writer
// stores typed values; a loaded file gives texts only, so every reader accepts both forms.
class RecordValue {
public:
    enum class Kind : unsigned char { text, number, date, time };

    RecordValue() = default;
    RecordValue(const QString &text) : v_(text) {}
    RecordValue(QString &&text) : v_(std::move(text)) {}

    static RecordValue from_number(double value);
    static RecordValue from_date(const QDate &date);
    static RecordValue from_time(const QTime &time);

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool is_text() const { return kind() == Kind::text; }
    // An empty text: what a fresh table entry holds.
    bool is_empty() const;

    // The entry as the data file holds it: a text unchanged, a number with "." and at most 15
    // significant digits, a date "dd/mm/yyyy", a time "HH:MM:SS".
    QString text() const;
    // The same, but a number in print form (a blank or minus sign before, a blank after): the
    // backup copy's form.
    QString backup_text() const;

    // By the number rule (leading numeric part, "." as decimal point, 0 when not numeric).
    double to_number() const;
    // A date value, or a text of the data file's date form; invalid otherwise.
    QDate to_date() const;
    QTime to_time() const;

    friend bool operator==(const RecordValue &a, const RecordValue &b) { return a.v_ == b.v_; }

private:
    std::variant<QString, double, QDate, QTime> v_;
};
