#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// The blank analysis grid: a fixed-width form with a date column, a time column and one column
// for every analysis parameter in use, and 35 empty ruled rows, for noting analyses by hand.
namespace grid {

struct Input {
    QStringList headings;       // the analysis list's headings of columns 5 to 16
    QString title;              // language text 315
    QString date_heading;       // language text 316
    QString time_heading;       // language text 317
    int indent_text_length = 0; // the length of language text 35, which sets the title's indent
    QDate today;
    QString date_separator = QStringLiteral("/");
    QString release, edition; // " Version 1.31", " Player"
};

// A parameter heading that reads exactly "--" is not in use.
int columns_in_use(const QStringList &headings);
// The width w shared by n parameter columns: 77 / n to the nearest whole number, a half going to
// the even neighbour. Each column is w - 2 characters wide.
int column_width(int n);
// `s` cut to `k` characters or padded with blanks on the right.
QString cell(const QString &s, int k);

// The whole form, every line ended by CR LF. With no parameter in use the form has the date and
// time columns only.
QString compose(const Input &in);

} // namespace grid
