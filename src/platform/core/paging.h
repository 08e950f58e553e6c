#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

// How a laid-out text goes onto pages and pages onto a printer: each line whole on one page, and
// the pages, copies and order the print dialog asked for.
namespace paging {

// One line of the text, in the text's own units from its top.
struct Line {
    qreal top = 0;
    qreal bottom = 0;
    // A heading or a date above its entry: never the last line of a page while more follows.
    bool keep_with_next = false;
    // A line without text, which a kept line may have after it and still be alone.
    bool blank = false;
    // A line of the text's foot (the footer of a sheet), which closes the last page with text
    // rather than taking a sheet of paper for itself.
    bool foot = false;
};

// Lines `first` up to `end` (excluded), the page's top being `top` of the text. The foot lines
// among them are drawn `foot_lift` higher than their place in the text.
struct Page {
    qsizetype first = 0;
    qsizetype end = 0;
    qreal top = 0;
    qreal foot_lift = 0;
    friend bool operator==(const Page &, const Page &) = default;
};

// The pages of `height` that hold `lines` in their order. A line goes where it fits whole; one
// taller than a page has a page of its own. A line to keep with the next that would end a page,
// blank lines after it aside, goes to the next page with what follows, unless it would leave its
// page empty. The first page starts at the text's top; the others at their first line. No lines
// give one empty page. Foot lines that would be alone on the last page (blank lines aside) go on
// the page before instead, right under its last line with text, as far below it as the text has
// them where the page has room, else straight under it, in the margin below the page if need be.
std::vector<Page> pages(const std::vector<Line> &lines, qreal height);

enum class PageSet { all, odd, even };

// The pages of a text of `count` pages that a print takes, in their order, each once: those of
// `ranges` (1-based, both ends included; every page when there are none) that belong to `set`,
// odd and even counted on the text's own page numbers.
std::vector<int> chosen(int count, const std::vector<std::pair<int, int>> &ranges, PageSet set);

// `pages` in the order they go to a printer that prints each page it is given once: `copies`
// times, each copy whole in turn when `collate`, else each page `copies` times over; from the
// last page to the first when `last_first`.
std::vector<int> sequence(const std::vector<int> &pages, int copies, bool collate, bool last_first);

// The pages `from` to `to` (1-based), as above.
std::vector<int> sequence(int from, int to, int copies, bool collate, bool last_first);

} // namespace paging
