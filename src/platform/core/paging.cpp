#include "platform/core/paging.h"

#include <algorithm>

namespace paging {

std::vector<Page> pages(const std::vector<Line> &lines, qreal height) {
    std::vector<Page> out;
    const qsizetype n = static_cast<qsizetype>(lines.size());
    if (n == 0) return {Page{}};
    auto at = [&lines](qsizetype i) -> const Line & { return lines[static_cast<std::size_t>(i)]; };
    qsizetype first = 0;
    while (first < n) {
        const qreal top = out.empty() ? 0 : at(first).top;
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
    return out;
}

std::vector<int> sequence(int from, int to, int copies, bool collate, bool last_first) {
    std::vector<int> order;
    for (int page = from; page <= to; ++page)
        order.push_back(page);
    if (last_first) std::reverse(order.begin(), order.end());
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

} // namespace paging
