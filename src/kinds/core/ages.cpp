/*
 * Builds the elapsed-time text of a record's first tab. input_for reads the record's dates and
 * flags from the table into an Input, taking them from lines that differ for each kind.
 * information_text turns that Input into a heading and the time since the start (or up to the gone
 * date), then a fish's total age or a device's warranty state. month_difference and day_difference
 * give the two measures that duration formats, and duration picks months and days below twelve
 * months and years and months from twelve on.
 */
#include "kinds/core/ages.h"

#include <cmath>

#include "kinds/core/figures.h"
#include "platform/core/value_text.h"
#include "records/core/record_codecs.h"
#include "records/core/record_table.h"
#include "records/core/record_value.h"

namespace ages {

using figures::line_break;

int month_difference(const QDate &start, const QDate &end) {
    // Only calendar month boundaries count: 2024-01-31 to 2024-02-01 gives 1, while 2024-01-01 to
    // 2024-01-31 gives 0.
    return (end.year() - start.year()) * 12 + (end.month() - start.month());
}

qint64 day_difference(const QDate &start, const QDate &end) {
    // QDate::daysTo is negative when end is earlier and 0 when either date is invalid.
    return start.daysTo(end);
}

QString duration(double months, double days, const QStringList &texts) {
    // A zero day count wins over the month count, so a start of today shows text 154 alone.
    if (days == 0) return figures::text(texts, 154);
    QString out;
    if (months < 12) {
        // Below a year the days are cut into 30-day blocks, not calendar months: 75 days give 2
        // blocks and 15 days left, and 60 days give 2 blocks with no day part.
        const double q = std::floor(days / 30);
        if (q > 0) out += figures::plain(q) + figures::text(texts, 142) + QChar(' ');
        const double r = days - 30 * q;
        if (r > 0) out += figures::plain(r) + figures::text(texts, 153);
    } else {
        // From a year on, calendar months are used: 27 months give 2 years and 3 months, and 24
        // give 2 years with nothing after.
        const double y = std::floor(months / 12);
        if (y > 0) out += figures::plain(y) + figures::text(texts, 40) + QChar(' ');
        const double r = months - 12 * y;
        if (r > 0) out += figures::plain(r) + figures::text(texts, 142);
    }
    return out;
}

namespace {

// Gone fish and plants and out-of-service equipment take their own heading text. The logbook
// heading also carries the amount sum, then a second text on its own line.
QString heading(const Input &in, const QStringList &texts) {
    switch (in.kind) {
    case RecordKind::disease:
        return figures::text(texts, 225);
    case RecordKind::logbook:
        return figures::text(texts, 194) + QChar(' ') + figures::blank_signed(in.amount_sum) +
               QStringLiteral(" €") + line_break + figures::text(texts, 144);
    case RecordKind::pond:
        return figures::text(texts, 145);
    case RecordKind::analysis:
        return figures::text(texts, 143);
    case RecordKind::equipment:
        return figures::text(texts, in.gone ? 120 : 119);
    case RecordKind::plant:
        return figures::text(texts, in.gone ? 55 : 54);
    case RecordKind::fish:
        return figures::text(texts, in.gone ? 56 : 39);
    }
    return {};
}

// Plants, ponds and equipment close the elapsed part with text 223, which the fish age line also
// uses; every other kind uses 224.
int ending_text(RecordKind kind) {
    switch (kind) {
    case RecordKind::plant:
    case RecordKind::pond:
    case RecordKind::equipment:
        return 223;
    default:
        return 224;
    }
}

} // namespace

Input input_for(const RecordTable &table, qsizetype first, RecordKind kind, const QDate &today) {
    Input in;
    in.kind = kind;
    in.today = today;
    in.end = today;
    auto date_at = [&](int line) { return table.value(first + line).to_date(); };
    switch (kind) {
    case RecordKind::pond:
        in.start = date_at(5);
        break;
    case RecordKind::fish:
    case RecordKind::plant:
        in.start = date_at(4);
        in.gone = table.value(first + 9).to_number() != 0;
        if (in.gone) in.end = date_at(8);
        if (kind == RecordKind::fish) in.age_when_bought = table.value(first + 11).to_number();
        break;
    case RecordKind::equipment: {
        const record_codecs::DatePair dates = record_codecs::split_dates(table.text(first + 4));
        in.start = value_text::parse_date(dates.start);
        in.gone = record_codecs::parse_ticks(table.text(first + 9)).out_of_service;
        if (in.gone) in.end = value_text::parse_date(dates.end);
        in.warranty_months = table.value(first + 11).to_number();
        in.warranty_start = in.start;
        break;
    }
    case RecordKind::analysis:
        in.start = date_at(15);
        break;
    case RecordKind::logbook:
    case RecordKind::disease:
        in.start = date_at(1);
        break;
    }
    return in;
}

QString information_text(const Input &in, const QStringList &texts) {
    QString out = heading(in, texts) + line_break;
    // An empty or unreadable start or end leaves both measures at 0 and skips every elapsed part.
    const bool dated = in.start.isValid() && in.end.isValid();
    const double m = dated ? month_difference(in.start, in.end) : 0;
    const double d = dated ? static_cast<double>(day_difference(in.start, in.end)) : 0;
    const bool fish = in.kind == RecordKind::fish;

    // A gone fish skips the plain elapsed part because its block below shows its age instead.
    if (dated && !(fish && in.gone))
        out += duration(m, d, texts) + figures::text(texts, ending_text(in.kind));

    if (fish && dated) {
        const double a = in.age_when_bought;
        // The purchase age is added as months to the months and as 30-day blocks to the days. For
        // example, 40 days after buying a 3-month fish give 130 days, which show as 4 blocks and
        // 10 days.
        const double aged_days = d + 30 * a;
        // Only a living fish gets the separate text line; a gone fish's age follows the heading
        // directly.
        if (!in.gone) out += line_break + figures::text(texts, 217) + line_break;
        out += duration(m + a, aged_days, texts);
        if (aged_days != 0) out += figures::text(texts, 223);
    }

    if (in.kind == RecordKind::equipment) {
        out += line_break;
        // Warranty is counted in calendar months up to today: with 24 months it still holds at g =
        // 24 (text 130) and has run out from 25 (text 131).
        if (in.warranty_months != 0 && in.warranty_start.isValid() && in.today.isValid()) {
            const int g = month_difference(in.warranty_start, in.today);
            out += figures::text(texts, g > in.warranty_months ? 131 : 130);
        }
    }
    return out;
}

} // namespace ages
