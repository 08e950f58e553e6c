/*
 * Composes the printed text of one record sheet from an Input. compose writes a leading CR LF,
 * lets a Builder append the sections of the record's kind, then appends the footer. Builder
 * appends to a single Sheet and records each style range and each kept-with-next place at the
 * text's current length, so every position is an offset into text already written. Labels are
 * language texts by number and values are the record's lines. The fish, plant, equipment and pond
 * sheets may also scan the whole record table for logbook or disease records dated on or after a
 * reference date.
 */
#include "output/core/sheet_text.h"

#include "kinds/core/equipment.h"
#include "records/core/record_codecs.h"
#include "records/core/record_table.h"
#include "records/core/record_value.h"

namespace sheet_text {

namespace {

const QString tab = QStringLiteral("\t");
const QString crlf = output::crlf;

// A record line compared with a number compares numerically when it holds a number.
bool equals_number(const QString &line, double n) {
    bool ok = false;
    const double v = line.trimmed().toDouble(&ok);
    return ok && v == n;
}

// The result may be an invalid QDate; the history and the disease list test isValid and print no
// entries when it is.
QDate date_of(const QString &line) {
    return RecordValue(line).to_date();
}

// Stored remarks without their upload header, when they have one.
QString without_header(const QString &s) {
    // Any chr253 anywhere in the text counts as a header, and the first header_length characters
    // are then dropped.
    return s.contains(record_codecs::chr253) ? s.mid(record_codecs::header_length) : s;
}

// Holds the Input by reference and appends to one Sheet. The section methods must run in page
// order, because every style range and kept place is taken from the text length at the moment of
// the call.
class Builder {
public:
    explicit Builder(const Input &in) : in_(in) {}

    // The language text with number n.
    QString T(int n) const { return in_.text(n); }
    // A record line past those given reads as empty, so a short record prints empty values.
    QString L(int k) const { return k < in_.lines.size() ? in_.lines.at(k) : QString(); }

    void add(const QString &s) { sheet.text += s; }
    // The line that starts here goes on the page of the line after it.
    void keep_with_next() { sheet.kept_with_next.append(sheet.text.size()); }
    // The range starts at the text's length before the append. An empty text gets no range, and
    // only the first titre2 text names the sheet.
    void styled(int style, const QString &s) {
        if (!s.isEmpty()) sheet.styles.append(StyleRange{style, sheet.text.size(), s.size()});
        if (style == titre2 && sheet.name.isEmpty()) sheet.name = s;
        sheet.text += s;
    }
    // The record's own name after the title, in the sheet's name.
    void named(const QString &name) {
        // The name is trimmed and joined with one blank; a blank name leaves the sheet name
        // unchanged.
        if (!name.trimmed().isEmpty()) sheet.name += QChar(' ') + name.trimmed();
    }
    // A field label in titre3, then ": " and the value.
    void label(int n, const QString &value, int style = titre3) {
        styled(style, T(n));
        add(QStringLiteral(": ") + value);
    }
    // The title, the subtitle in brackets and the quoted name of the plant, equipment and
    // logbook sheets.
    void title(int n, int owner_line) { styled(titre2, T(n) + QStringLiteral(": (") + L(owner_line) + ")"); }
    void subtitle(int line) { styled(titre1, "(" + L(line) + QStringLiteral(")  ") + crlf); }
    void quoted_name() {
        styled(titre1, L(2) + tab + QStringLiteral(" \"") + L(3) + QStringLiteral("\""));
        add(crlf + crlf);
    }
    void remarks_block() {
        // The remarks label line is marked so it is never the last line of a page.
        keep_with_next();
        label(27, crlf);
        add(in_.remarks + crlf + crlf + crlf);
    }

    void disease();
    void pond();
    void logbook();
    void analysis();
    void fish();
    void plant();
    void equipment();
    void history(RecordKind variant);
    void disease_list();

    Sheet sheet;

private:
    const Input &in_;
};

void Builder::disease() {
    styled(titre2, T(201) + QStringLiteral(": (") + L(2) + ")");
    add(crlf);
    subtitle(1);
    styled(titre1, L(4));
    add(crlf + crlf);
    label(204, L(3) + crlf);
    label(211, L(10) + crlf);
    label(212, L(11) + crlf);
    label(210, L(9) + crlf + crlf);
    add(fold(in_.tab1) + crlf + crlf);
    keep_with_next();
    label(206, crlf);
    add(in_.tab4 + crlf + crlf);
    styled(titre3, T(207));
    add(tab + L(5) + crlf + crlf);
    if (equals_number(L(14), 1) || equals_number(L(14), 3)) {
        styled(titre3, T(208));
        add(tab + L(6) + crlf + crlf);
    }
    if (equals_number(L(14), 2) || equals_number(L(14), 3)) {
        styled(titre3, T(209));
        add(tab + L(8) + crlf + crlf);
    }
    remarks_block();
}

void Builder::pond() {
    title(164, 19);
    add(crlf + crlf);
    label(126, L(5) + tab + tab);
    label(135, L(9) + tab + tab);
    label(136, L(10) + crlf + crlf);
    label(122, L(3) + crlf + crlf);
    label(123, L(2) + tab + tab);
    label(124, L(4) + crlf + crlf);
    label(125, L(6) + crlf + crlf);
    add(fold(in_.tab1) + crlf + crlf);
    remarks_block();
    keep_with_next();
    styled(titre4, T(36));
    add(crlf);
    add(in_.tab4 + crlf + crlf);
    history(RecordKind::pond);
}

void Builder::logbook() {
    title(163, 19);
    named(L(3));
    add(crlf);
    subtitle(1);
    quoted_name();
    remarks_block();
}

void Builder::analysis() {
    title(162, 19);
    add(crlf + crlf);
    QString block = T(83) + tab + tab + T(84) + tab + tab + T(85) + crlf + tab;
    // Twelve column titles on one line, tab-separated; the last ends the line instead of taking a
    // tab.
    const int names[] = {86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150};
    for (int i = 0; i < 12; ++i)
        block += T(names[i]) + (i < 11 ? tab : crlf);
    block += T(27) + crlf;
    // The column titles stay together, and with the first analysis under them.
    const qsizetype block_start = sheet.text.size();
    styled(titre6, block);
    // Marks the start of every line of the title block. For a block of three lines: each CR LF
    // found moves `at` past it, and after the last one `at` equals the text length, so the loop
    // ends; indexOf returning -1 also ends it.
    for (qsizetype at = block_start; at >= 0 && at < sheet.text.size();) {
        sheet.kept_with_next.append(at);
        const qsizetype end = sheet.text.indexOf(crlf, at);
        at = end < 0 ? end : end + crlf.size();
    }
    add(crlf + crlf);
    for (const QStringList &row : in_.analysis_rows) {
        // Columns are numbered from 1; a column past the end of the row prints as empty.
        auto c = [&](int column) { return column - 1 < row.size() ? row.at(column - 1) : QString(); };
        keep_with_next();
        add(tab + c(1) + tab + c(2) + tab + c(3) + crlf);
        add(c(4));
        for (int column = 5; column <= 16; ++column)
            add(tab + c(column));
        add(crlf);
        add(without_header(c(18)) + crlf + crlf);
    }
}

void Builder::fish() {
    title(159, 19);
    named(L(3));
    add(crlf);
    subtitle(3);
    styled(titre1, L(1) + QStringLiteral(": ") + L(2));
    add(crlf + crlf);
    label(23, L(4) + tab + tab);
    label(25, L(6) + tab);
    label(24, L(5) + QStringLiteral(" €") + tab);
    label(103, L(10) + crlf);
    label(141, L(11) + crlf);
    label(32, L(17) + " " + T(31) + crlf + crlf);
    const bool gone = equals_number(L(9), 1);
    if (gone) {
        label(69, L(8) + crlf, titre5);
        label(104, L(16) + crlf + crlf);
    } else {
        label(196, L(15) + crlf + crlf);
    }
    add(fold(in_.tab1) + crlf + crlf);
    remarks_block();
    if (equals_number(L(9), 0)) history(RecordKind::fish);
    disease_list();
}

void Builder::plant() {
    title(160, 19);
    named(L(3));
    add(crlf);
    subtitle(1);
    quoted_name();
    label(23, L(4) + tab + tab);
    label(25, L(6) + tab);
    label(24, L(5) + QStringLiteral(" €") + tab);
    label(52, L(17) + crlf + crlf);
    label(219, L(10) + tab);
    label(220, L(11) + tab + tab);
    label(218, L(13) + crlf + crlf);
    label(132, L(14) + tab + tab);
    label(134, L(16) + crlf + crlf);
    label(133, L(15) + crlf + crlf);
    if (equals_number(L(9), 1)) label(69, L(8) + crlf, titre5);
    add(fold(in_.tab1) + crlf + crlf);
    remarks_block();
    if (equals_number(L(9), 0)) history(RecordKind::plant);
}

void Builder::equipment() {
    title(161, 19);
    named(L(3));
    add(crlf);
    subtitle(1);
    quoted_name();
    const QString flags = L(9);
    const QChar first_flag = flags.isEmpty() ? QChar() : flags.front();
    const QChar last_flag = flags.isEmpty() ? QChar() : flags.back();
    label(23, L(4).left(10) + tab + tab);
    label(25, L(6) + tab);
    label(24, L(5) + QStringLiteral(" €") + crlf + crlf);
    label(129, L(11) + crlf + crlf);
    if (first_flag == QChar('1')) label(69, L(4).right(10) + crlf + crlf, titre5);
    add(fold(in_.tab1) + crlf + crlf);
    // The filter test the equipment page makes on its own record (check_volume).
    if (equipment::is_filter(L(1))) label(67, L(17) + " " + T(31) + crlf + crlf);
    // The units follow the type box: text 167 when it reads as language text 70, l/min when it
    // reads as 71, and no flow lines otherwise.
    if (in_.type_box == T(70)) {
        label(65, L(16) + " " + T(167) + tab);
        label(66, L(15) + " " + T(167) + tab + crlf + crlf);
    }
    if (in_.type_box == T(71)) {
        label(65, L(16) + QStringLiteral(" l/min") + tab);
        label(66, L(15) + QStringLiteral(" l/min") + tab + crlf + crlf);
    }
    if (in_.electricity) label(61, L(10) + QStringLiteral(" W") + crlf + crlf);
    // The electricity box only when the first flag is not 1 and the last flag is 1.
    if (first_flag != QChar('1') && last_flag == QChar('1')) add(fold(in_.tab5) + crlf + crlf);
    remarks_block();
    // A history only when the first flag is 0.
    if (first_flag == QChar('0')) history(RecordKind::equipment);
}

void Builder::history(RecordKind variant) {
    keep_with_next();
    // With no period limit the heading takes two line ends; with a limit it names the period and
    // takes one.
    if (in_.logbook_period < 1)
        styled(titre4, T(163) + crlf + crlf);
    else
        styled(titre4, T(163) + QStringLiteral("  (") + T(174).toLower() + ")" + crlf);
    QDate reference;
    int category = 0;
    switch (variant) {
    case RecordKind::pond:
        reference = date_of(L(5));
        break;
    case RecordKind::fish:
        reference = date_of(L(4));
        category = 114;
        break;
    case RecordKind::plant:
        reference = date_of(L(4));
        category = 115;
        break;
    default:
        reference = in_.start_date;
        category = 116;
        break;
    }
    // Without a table or a valid reference date the history is only its heading.
    if (in_.table && reference.isValid()) {
        const RecordTable &t = *in_.table;
        const QString pond_category = T(118), kind_category = category ? T(category) : QString(),
                      any_subject = T(214);
        for (qsizetype i = 1; i <= in_.end; i += in_.lines_per_record) {
            if (!t.text_is(i, u"LOGBOOK")) continue;
            const QString cat = t.text(i + 2);
            bool candidate;
            // A pond takes the entries of the pond category. Other kinds take entries whose
            // subject is the name box, or entries of the kind's category whose subject is the
            // any-subject text.
            if (variant == RecordKind::pond) {
                candidate = cat == pond_category;
            } else {
                const QString subject = t.text(i + 3);
                candidate = subject == in_.name_box || (cat == kind_category && subject == any_subject);
            }
            if (!candidate) continue;
            // An entry without a readable date can be placed in no period: it is left out.
            const QDate d = t.value(i + 1).to_date();
            if (!d.isValid()) continue;
            // With a period of 30, an entry dated 31 days before today is left out and one dated
            // 30 days before is kept.
            if (in_.logbook_period > 0 && d.daysTo(in_.today) > in_.logbook_period) continue;
            // Entries dated before the reference are left out: with a reference of the 10th, one
            // of the 5th gives daysTo 5 and is skipped, and one of the 15th gives -5 and is kept.
            if (d.daysTo(reference) >= 1) continue;
            keep_with_next();
            add(tab + tab + t.text(i + 1) + crlf);
            // Each entry's remarks follow a QChar(187) marker, with their header removed after the
            // hash conversion.
            add(QChar(187) + QStringLiteral("  ") +
                without_header(output::hashes_to_cr(t.text(i + 18) + crlf)));
        }
    }
    add(crlf + crlf);
}

void Builder::disease_list() {
    keep_with_next();
    styled(titre4, T(201) + crlf + crlf);
    const QDate reference = date_of(L(4));
    // The heading is written even when no list follows.
    if (!in_.table || !reference.isValid()) return;
    const RecordTable &t = *in_.table;
    const QString any_fish = T(214);
    for (qsizetype i = 1; i <= in_.end; i += in_.lines_per_record) {
        if (!t.text_is(i, u"MALADIE")) continue;
        const QString fish = t.text(i + 2);
        // Diseases of this fish by the name box, or diseases recorded for any fish (text 214).
        if (fish != in_.name_box && fish != any_fish) continue;
        const QDate d = t.value(i + 1).to_date();
        if (!d.isValid() || d.daysTo(reference) >= 1) continue;
        QString remarks = t.text(i + 18);
        // Line feeds are dropped and each '#' becomes CR LF, so '#' marks the remarks' line
        // breaks.
        remarks.remove(QChar('\n'));
        remarks.replace(QChar('#'), crlf);
        add(tab + tab + t.text(i + 1) + tab + T(203) + QStringLiteral(": ") + tab + t.text(i + 4) + crlf);
        add(T(27) + QStringLiteral(": ") + without_header(remarks) + crlf + crlf);
    }
}

} // namespace

int last_tab(RecordKind kind) {
    switch (kind) {
    case RecordKind::pond:
    case RecordKind::disease:
        return 3;
    case RecordKind::equipment:
        return 5;
    case RecordKind::analysis:
        return 0;
    default:
        return 1;
    }
}

// CR LF is replaced first so that a pair gives one blank, not two: "a\r\nb" becomes "a b".
QString fold(const QString &box) {
    QString s = box;
    s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    s.replace(QChar('\r'), QChar(' '));
    s.replace(QChar('\n'), QChar(' '));
    return s;
}

Sheet compose(const Input &in) {
    Builder b(in);
    // The sheet starts with an empty line, before any title.
    b.add(crlf);
    switch (in.kind) {
    case RecordKind::disease:
        b.disease();
        break;
    case RecordKind::pond:
        b.pond();
        break;
    case RecordKind::logbook:
        b.logbook();
        break;
    case RecordKind::analysis:
        b.analysis();
        break;
    case RecordKind::fish:
        b.fish();
        break;
    case RecordKind::plant:
        b.plant();
        break;
    case RecordKind::equipment:
        b.equipment();
        break;
    }
    b.add(crlf + crlf);
    // The footer's start is taken before it is styled, so it points at the footer's first
    // character.
    b.sheet.foot = b.sheet.text.size();
    b.styled(titre7, QStringLiteral("Merovandilstek ") + in.release + QStringLiteral("  ") +
                         in.locale.toString(in.today, QStringLiteral("dd/MMMM/yyyy")));
    return b.sheet;
}

} // namespace sheet_text
