// The printers, behind the print preview: loaded at the first print.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageRanges>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <cups/cups.h>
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

// The options Qt's print dialog leaves on a printer for the print system's job ("page-set",
// "page-ranges", ...), as name and value one after the other.
constexpr auto job_options = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// The page set chosen in the print dialog: its choices are all pages, odd pages, even pages.
// The print system would choose odd or even pages, and a list of pages, on the document it is
// sent, which holds only the pages the program chose and in the order it put them (the last
// first): odd pages with Reverse came out as the even ones. The program makes the whole choice
// itself, on the sheet's own page numbers, and takes it off the job. The choice is read from the
// dialog, as Qt keeps it for a queue only: a file printed into would lose it.
paging::PageSet take_page_choice(QPrinter &printer, const QPrintDialog &dialog) {
    paging::PageSet set = paging::PageSet::all;
    if (const auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
        combo && combo->count() == 3) {
        if (combo->currentIndex() == 1) set = paging::PageSet::odd;
        if (combo->currentIndex() == 2) set = paging::PageSet::even;
    }
    if (QPrintEngine *engine = printer.printEngine()) {
        const QStringList options = engine->property(job_options).toStringList();
        QStringList kept;
        for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
            if (options[i] == QLatin1String("page-set") || options[i] == QLatin1String("page-ranges"))
                continue;
            kept << options[i] << options[i + 1];
        }
        if (kept.size() != options.size()) engine->setProperty(job_options, kept);
    }
    return set;
}

// A PDF written whole: a file with something in it that ends with its trailer. A full disk
// leaves the file cut anywhere, or empty.
bool whole_pdf(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || f.size() <= 0) return false;
    f.seek(std::max<qint64>(0, f.size() - 1024));
    const QByteArray end = f.readAll().trimmed();
    return end.endsWith("%%EOF");
}

// The name of a file for a job: the characters a file name cannot hold left out.
QString file_name_for(const QString &job) {
    QString name = job.simplified();
    name.remove(QChar('/')).remove(QChar('\\')).remove(QChar(':'));
    return name.simplified().isEmpty() ? QStringLiteral("print") : name.simplified();
}

class PrintBackend : public print::Backend {
public:
    print::Result print(QWidget *parent, const QTextDocument &document,
                        const print::Layout &layout) override {
        QPrinter printer;
        printer.setDocName(layout.name);
        QPrintDialog dialog(&printer, parent);
        // Print to File proposes a file named after the job, in the home folder.
        if (auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
            file->setText(QDir::home().filePath(file_name_for(layout.name) + QStringLiteral(".pdf")));
        if (dialog.exec() != QDialog::Accepted) return {print::Outcome::cancelled, printer.printerName()};
        const bool to_file = printer.outputFormat() == QPrinter::PdfFormat;
        const QString name = to_file ? printer.outputFileName() : printer.printerName();
        const paging::PageSet set = take_page_choice(printer, dialog);
        print::Result r = print_on(printer, document, layout, name, set);
        if (r.outcome == print::Outcome::printed && to_file && !whole_pdf(name))
            r = {print::Outcome::failed, name, print::Failure::file_incomplete};
        return r;
    }

    print::Result print_pdf(const QTextDocument &document, const QString &path, const QPageSize &paper,
                            const print::Layout &layout) override {
        QPrinter printer;
        printer.setDocName(layout.name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(paper);
        print::Result r = print_on(printer, document, layout, path, paging::PageSet::all);
        // A file that could not be opened leaves no PDF behind, a full disk a part of one, and
        // neither says so anywhere else.
        if (r.outcome == print::Outcome::printed && !whole_pdf(path))
            r = {print::Outcome::failed, path, print::Failure::file_incomplete};
        return r;
    }

private:
    // The text goes on paper as the preview lays it out, its lines and tab columns as they are
    // there, only smaller or larger: laid out again for the printer at the same point sizes,
    // it broke lines and columns wherever the paper is narrower than the preview's text box.
    static print::Result print_on(QPrinter &printer, const QTextDocument &document,
                                  const print::Layout &layout, const QString &name, paging::PageSet set) {
        if (!printer.isValid()) return {print::Outcome::failed, name, print::Failure::printer};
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
        // The bottom margin, where a sheet's footer may go rather than on a page of its own.
        const qreal margin_below = (printer.height() - area.bottom()) / scale;

        std::vector<paging::Line> lines;
        // Each line with the place of its paragraph, where it is drawn from.
        std::vector<std::pair<QTextLine, QPointF>> drawn;
        for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *text = block.layout();
            if (!block.isVisible() || !text) continue;
            const bool keep = block.blockFormat().boolProperty(print::keep_with_next);
            const bool foot = block.blockFormat().boolProperty(print::page_foot);
            const bool blank = block.text().trimmed().isEmpty();
            for (int i = 0; i < text->lineCount(); ++i) {
                const QTextLine line = text->lineAt(i);
                const qreal top = text->position().y() + line.y();
                lines.push_back({top, top + line.height(), keep && i == text->lineCount() - 1, blank, foot});
                drawn.emplace_back(line, text->position());
            }
        }
        const std::vector<paging::Page> pages = paging::pages(lines, page_height);
        const int count = static_cast<int>(pages.size());
        std::vector<std::pair<int, int>> ranges;
        if (printer.printRange() == QPrinter::PageRange)
            for (const QPageRanges::Range &r : printer.pageRanges().toRangeList())
                ranges.emplace_back(r.from, r.to);
        const std::vector<int> chosen = paging::chosen(count, ranges, set);
        if (chosen.empty()) return {print::Outcome::failed, name, print::Failure::no_pages};
        // The page order is the program's to keep; the copies are too where the printer makes
        // none of its own (a PDF file), collated as asked.
        const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
        const std::vector<int> order = paging::sequence(chosen, copies, printer.collateCopies(),
                                                        printer.pageOrder() == QPrinter::LastPageFirst);
        QPainter painter;
        if (!painter.begin(&printer)) return {print::Outcome::failed, name, print::Failure::printer};
        bool first = true;
        for (const int number : order) {
            if (!first) printer.newPage();
            first = false;
            const paging::Page &page = pages[static_cast<std::size_t>(number - 1)];
            painter.save();
            painter.translate(area.topLeft());
            painter.scale(scale, scale);
            painter.translate(0, -page.top);
            painter.setClipRect(QRectF(0, page.top, width, page_height + margin_below));
            // Text with no colour of its own is black on paper, whatever the desktop's colours.
            painter.setPen(Qt::black);
            for (qsizetype i = page.first; i < page.end; ++i) {
                const auto &[line, origin] = drawn[static_cast<std::size_t>(i)];
                const bool foot = lines[static_cast<std::size_t>(i)].foot;
                line.draw(&painter, foot ? origin - QPointF(0, page.foot_lift) : origin);
            }
            painter.restore();
        }
        // Qt hands the job to the print system as the painter ends, and keeps its answer to
        // itself: the printer's state says nothing of it. The answer stays the last one the
        // print system gave on this thread.
        painter.end();
        if (printer.outputFormat() == QPrinter::NativeFormat) {
            const print::Failure failure = print::submit_failure(cupsLastError());
            if (failure != print::Failure::none)
                return {print::Outcome::failed, name, failure, QString::fromUtf8(cupsLastErrorString())};
        }
        if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
            return {print::Outcome::failed, name, print::Failure::printer};
        return {print::Outcome::printed, name};
    }
};

} // namespace

extern "C" Q_DECL_EXPORT print::Backend *merovandilstek_print_backend() {
    static PrintBackend backend;
    return &backend;
}
