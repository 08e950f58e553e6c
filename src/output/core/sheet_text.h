#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include "output/core/record_input.h"
#include "records/core/record_kind.h"

class RecordTable;

// The printed record sheet: one plain text with CR LF line ends and the places the seven text
// styles go to. The places are recorded while the text is composed, so a label is styled where
// it stands, never at an earlier text that happens to read the same.
namespace sheet_text {

// titre1 to titre7.
enum Style : int { titre1 = 1, titre2, titre3, titre4, titre5, titre6, titre7 };

struct StyleRange {
    int style = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    friend bool operator==(const StyleRange &, const StyleRange &) = default;
};

struct Sheet {
    QString text;
    QVector<StyleRange> styles; // in the order they are applied: the title first, the footer last
    // Where the lines start that never end a printed page while more follows: the section
    // headings, the labels above their text (the remarks, a treatment), the column titles and
    // the date line of each analysis, and the date above each logbook entry of a history.
    QVector<qsizetype> kept_with_next;
    // Where the footer line starts: it closes the last page with text, never one of its own.
    qsizetype foot = -1;
    // What the sheet is called in the print system and in the name of a file printed into: its
    // title, and the record's name where the title does not hold it.
    QString name;
};

struct Input {
    RecordKind kind = RecordKind::fish;
    QStringList lines; // the printed record's lines 0 to 19, as texts
    output::TextOf text;
    QString release; // the start window's release text, " Version 1.31"
    QDate today;
    QLocale locale; // the full month name of the footer
    // The sheet's boxes as the layout's tabs leave them: the elapsed-time text (tab 1), the pond
    // summary or the treatment (tab 3), the electricity figures (tab 5), and the remarks.
    QString tab1, tab4, tab5, remarks;
    QString type_box;         // cbo_tab1_1: the equipment type shown
    QString name_box;         // cbo_tab1_3 (fish, equipment) or cbo_tab1_2 (plant)
    bool electricity = false; // chk_tab5_1 ticked
    QDate start_date;         // dtp_tab2_1: the equipment's start date
    int logbook_period = 0;   // days, 0 for no limit
    // The records scanned by the logbook history and the disease list.
    const RecordTable *table = nullptr;
    qsizetype end = 0;
    int lines_per_record = 20;
    // The analysis sheet's rows, as the analysis list shows them: 18 cells each, column c at c - 1.
    QVector<QStringList> analysis_rows;
};

// The sheet tab a kind's layout leaves selected: 3 for a pond or a disease, 5 for equipment, none
// (0) for an analysis, 1 otherwise.
int last_tab(RecordKind kind);

Sheet compose(const Input &in);

// The text of a sheet's text box as the sheet folds it: a line break (CR LF, CR or LF) becomes
// one blank.
QString fold(const QString &box);

} // namespace sheet_text
