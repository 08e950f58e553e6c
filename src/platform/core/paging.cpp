/*
 * Puts laid-out lines onto pages and works out which pages a print sends, in what order. `pages`
 * fills each page from its top with as many whole lines as fit. It then moves kept lines that
 * would end a page onto the next page. Last, `foot_on_the_page_before` folds a last page holding
 * only foot lines into the page before it. `chosen` and `sequence` work on page numbers alone:
 * first the pages a print takes, then their order for the printer.
 */
#include "platform/core/paging.h"

#include <algorithm>

namespace paging {

namespace {

// The foot lines of the last page, alone there but for blank lines, put on the page before.
void foot_on_the_page_before(const std::vector<Line> &lines, qreal height, std::vector<Page> &out) {
    // With one page there is nowhere to move the foot, so a lone page keeps it.
    if (out.size() < 2) return;
    auto at = [&lines](qsizetype i) -> const Line & { return lines[static_cast<std::size_t>(i)]; };
    const Page last = out.back();
    qsizetype foot_first = -1, foot_last = -1;
    for (qsizetype i = last.first; i < last.end; ++i) {
        if (at(i).foot) {
            if (foot_first < 0) foot_first = i;
            foot_last = i;
        } else if (!at(i).blank) {
            // A line with text other than the foot means the last page is no foot alone, so
            // nothing moves.
            return;
        }
    }
    if (foot_first < 0) return;
    Page &before = out[out.size() - 2];
    qsizetype text = before.end - 1;
    // Stops at the page's first line even if that is blank or foot, so `text` stays inside the
    // page.
    while (text > before.first && (at(text).blank || at(text).foot))
        --text;
    const qreal under = at(text).bottom;
    const qreal foot_height = at(foot_last).bottom - at(foot_first).top;
    // Example: before.top 0, height 100, text ends at 60, foot 150 to 160: room 30, gap clamped
    // from 90 to 30, lift 60, so the foot lands at 90 to 100. Text ending at 95 gives room 0, and
    // the foot sits straight under it, past the page.
    const qreal room = std::max<qreal>(0, before.top + height - under - foot_height);
    const qreal gap = std::clamp<qreal>(at(foot_first).top - under, 0, room);
    before.foot_lift = at(foot_first).top - (under + gap);
    before.end = last.end;
    out.pop_back();
}

} // namespace

std::vector<Page> pages(const std::vector<Line> &lines, qreal height) {
    std::vector<Page> out;
    const qsizetype n = static_cast<qsizetype>(lines.size());
    if (n == 0) return {Page{}};
    auto at = [&lines](qsizetype i) -> const Line & { return lines[static_cast<std::size_t>(i)]; };
    qsizetype first = 0;
    while (first < n) {
        // The first page counts from the text's top, so space above the first line is kept.
        const qreal top = out.empty() ? 0 : at(first).top;
        // Starting one past `first` gives a line taller than the page a page of its own.
        qsizetype end = first + 1;
        while (end < n && at(end).bottom - top <= height)
            ++end;
        if (end < n) {
            // The page is full: a line kept with the next may not be the last with text on it,
            // and goes on with what follows, as do kept lines right above it. A page that would
            // be left with none but such lines keeps them: they cannot all go further.
            qsizetype cut = end;
            bool kept_throughout = false;
            for (;;) {
                qsizetype last = cut - 1;
                while (last > first && at(last).blank)
                    --last;
                if (!at(last).keep_with_next) break;
                if (last == first) {
                    kept_throughout = true;
                    break;
                }
                cut = last;
            }
            if (!kept_throughout) end = cut;
        }
        out.push_back(Page{first, end, top});
        first = end;
    }
    foot_on_the_page_before(lines, height, out);
    return out;
}

std::vector<int> chosen(int count, const std::vector<std::pair<int, int>> &ranges, PageSet set) {
    // Indexed from 1, so slot 0 is unused; every slot starts taken when no ranges are given.
    std::vector<bool> taken(static_cast<std::size_t>(std::max(count, 0)) + 1, ranges.empty());
    for (const auto &[from, to] : ranges)
        for (int page = std::max(from, 1); page <= std::min(to, count); ++page)
            taken[static_cast<std::size_t>(page)] = true;
    std::vector<int> out;
    for (int page = 1; page <= count; ++page) {
        if (!taken[static_cast<std::size_t>(page)]) continue;
        if (set == PageSet::odd && page % 2 == 0) continue;
        if (set == PageSet::even && page % 2 == 1) continue;
        out.push_back(page);
    }
    return out;
}

std::vector<int> sequence(const std::vector<int> &pages, int copies, bool collate, bool last_first) {
    std::vector<int> order = pages;
    if (last_first) std::reverse(order.begin(), order.end());
    // Zero or negative copies print once.
    copies = std::max(copies, 1);
    std::vector<int> out;
    if (collate) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), order.begin(), order.end());
    } else {
        for (int page : order)
            out.insert(out.end(), static_cast<std::size_t>(copies), page);
    }
    return out;
}

std::vector<int> sequence(int from, int to, int copies, bool collate, bool last_first) {
    std::vector<int> order;
    // `from` above `to` gives no pages.
    for (int page = from; page <= to; ++page)
        order.push_back(page);
    return sequence(order, copies, collate, last_first);
}

} // namespace paging
