// The printers, behind the print preview: loaded at the first print.
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/paging.h"
#include "platform/print_backend.h"

namespace {

// The margin the text keeps from the printable area's edges on every side (two centimetres).
constexpr qreal margin_inches = 2 / 2.54;

// Where the text goes on each page, in the printer's pixels: the printable area inside the
// margins.
QRectF body(const QPrinter &printer) {
    const qreal x = margin_inches * printer.logicalDpiX();
    const qreal y = margin_inches * printer.logicalDpiY();
    return {x, y, printer.width() - 2 * x, printer.height() - 2 * y};
}

class PrintBackend : public print::Backend {
public:
    print::Result print(QWidget *parent, const QTextDocument &document,
                        const print::Layout &layout) override {
        QPrinter printer;
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return {print::Outcome::cancelled, printer.printerName()};
        return print_on(printer, document, layout, printer.printerName());
    }

    print::Result print_pdf(const QTextDocument &document, const QString &path, const QPageSize &paper,
                            const print::Layout &layout) override {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(paper);
        print::Result r = print_on(printer, document, layout, path);
        // A file that could not be opened leaves no PDF behind, and says so nowhere else.
        if (r.outcome == print::Outcome::printed && !QFileInfo(path).isFile())
            r.outcome = print::Outcome::failed;
        return r;
    }

private:
    // The text goes on paper as the preview lays it out, its lines and tab columns as they are
    // there, only smaller or larger: laid out again for the printer at the same point sizes,
    // it broke lines and columns wherever the paper is narrower than the preview's text box.
    static print::Result print_on(QPrinter &printer, const QTextDocument &document,
                                  const print::Layout &layout, const QString &name) {
        if (!printer.isValid()) return {print::Outcome::failed, name};
        const QRectF area = body(printer);
        // The copy keeps the preview's width, at which its lines break, and its measures of the
        // screen. The preview keeps the text as the user saw it.
        std::unique_ptr<QTextDocument> copy(document.clone());
        // What goes on paper is as wide as the preview's text, or its widest line where the
        // preview does not wrap it.
        const qreal width = std::max({document.textWidth(), document.idealWidth(), qreal(1)});
        // One long text, cut into pages below between its lines: a page the layout made itself
        // could end inside a paragraph, whose line above the cut was drawn again on the next.
        copy->setTextWidth(document.textWidth() > 0 ? document.textWidth() : width);
        // Laid out whole now: the layout of a text is made as it is drawn, and the lines are
        // measured before.
        const qreal height = copy->size().height();
        qreal scale = area.width() / width;
        // A whole form on one page: smaller still where its height asks for it, with a hair of
        // room so the last line is not pushed over by the rounding of the page's height.
        if (layout.one_page) scale = std::min(scale, 0.999 * area.height() / std::max(height, qreal(1)));
        const qreal page_height = area.height() / scale;

        std::vector<paging::Line> lines;
        // Each line with the place of its paragraph, where it is drawn from.
        std::vector<std::pair<QTextLine, QPointF>> drawn;
        for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *text = block.layout();
            if (!block.isVisible() || !text) continue;
            const bool keep = block.blockFormat().boolProperty(print::keep_with_next);
            const bool blank = block.text().trimmed().isEmpty();
            for (int i = 0; i < text->lineCount(); ++i) {
                const QTextLine line = text->lineAt(i);
                const qreal top = text->position().y() + line.y();
                lines.push_back({top, top + line.height(), keep && i == text->lineCount() - 1, blank});
                drawn.emplace_back(line, text->position());
            }
        }
        const std::vector<paging::Page> pages = paging::pages(lines, page_height);
        const int count = static_cast<int>(pages.size());
        const int from = printer.fromPage() > 0 ? std::min(printer.fromPage(), count) : 1;
        const int to = printer.toPage() > 0 ? std::clamp(printer.toPage(), from, count) : count;
        // The page order is the program's to keep; the copies are too where the printer makes
        // none of its own (a PDF file), collated as asked.
        const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
        const std::vector<int> order = paging::sequence(from, to, copies, printer.collateCopies(),
                                                        printer.pageOrder() == QPrinter::LastPageFirst);
        QPainter painter;
        if (!painter.begin(&printer)) return {print::Outcome::failed, name};
        bool first = true;
        for (const int number : order) {
            if (!first) printer.newPage();
            first = false;
            const paging::Page &page = pages[static_cast<std::size_t>(number - 1)];
            painter.save();
            painter.translate(area.topLeft());
            painter.scale(scale, scale);
            painter.translate(0, -page.top);
            painter.setClipRect(QRectF(0, page.top, width, page_height));
            // Text with no colour of its own is black on paper, whatever the desktop's colours.
            painter.setPen(Qt::black);
            for (qsizetype i = page.first; i < page.end; ++i) {
                const auto &[line, origin] = drawn[static_cast<std::size_t>(i)];
                line.draw(&painter, origin);
            }
            painter.restore();
        }
        painter.end();
        // A printer that could not start its job reports it as its state.
        const bool failed =
            printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted;
        return {failed ? print::Outcome::failed : print::Outcome::printed, name};
    }
};

} // namespace

extern "C" Q_DECL_EXPORT print::Backend *merovandilstek_print_backend() {
    static PrintBackend backend;
    return &backend;
}
