// The printers, behind the print preview: loaded at the first print.
#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <memory>

#include "platform/print_backend.h"

namespace {

// The margin the text box leaves on every side of a page it prints (two centimetres).
constexpr qreal margin_inches = 2 / 2.54;

// The printable width and height of one page, in the printer's pixels, inside the margins.
QSizeF body(const QPrinter &printer) {
    return {printer.width() - 2 * margin_inches * printer.logicalDpiX(),
            printer.height() - 2 * margin_inches * printer.logicalDpiY()};
}

// The resolution the text box's lengths (tab stops) are given in; printing scales them from it.
qreal source_dpi() {
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi)) return 96;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96;
}

// Whether every line of `document`, laid out on `printer` at `width` printer pixels, stays one
// line, and the whole fits in `height`.
bool fits(const QTextDocument &document, QPrinter &printer, const QSizeF &area) {
    std::unique_ptr<QTextDocument> probe(document.clone());
    probe->documentLayout()->setPaintDevice(&printer);
    probe->setDocumentMargin(0);
    probe->setTextWidth(area.width());
    for (QTextBlock b = probe->begin(); b.isValid(); b = b.next())
        if (b.layout() && b.layout()->lineCount() > 1) return false;
    return probe->size().height() <= area.height();
}

// Sizes the font of a fixed-pitch form so that its longest line fits the printable width and
// all its lines the page.
void fit_one_page(QTextDocument &document, QPrinter &printer) {
    const QSizeF area = body(printer);
    QFont font = document.defaultFont();
    const qreal reference = 10;
    font.setPointSizeF(reference);
    const QFontMetricsF metrics(font, &printer);
    qreal widest = 1;
    int lines = 0;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next(), ++lines)
        widest = std::max(widest, metrics.horizontalAdvance(b.text()));
    const qreal tall = std::max(1, lines) * metrics.lineSpacing();
    qreal size = reference * std::min(area.width() / widest, area.height() / tall);
    // Font hinting on the printer may widen a line a little: smaller until it measures whole.
    for (int tries = 0; tries < 40 && size > 1; ++tries) {
        font.setPointSizeF(size);
        document.setDefaultFont(font);
        if (fits(document, printer, area)) return;
        size *= 0.97;
    }
}

// Tab stops that share the printable width among `columns` columns.
void share_tabs(QTextDocument &document, QPrinter &printer, int columns) {
    const qreal width_inches = body(printer).width() / printer.logicalDpiX();
    QTextOption option = document.defaultTextOption();
    option.setTabStopDistance(std::max<qreal>(1, width_inches * source_dpi() / columns));
    document.setDefaultTextOption(option);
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

    print::Result print_pdf(const QTextDocument &document, const QString &path,
                            const print::Layout &layout) override {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        print::Result r = print_on(printer, document, layout, path);
        // A file that could not be opened leaves no PDF behind, and says so nowhere else.
        if (r.outcome == print::Outcome::printed && !QFileInfo(path).isFile())
            r.outcome = print::Outcome::failed;
        return r;
    }

private:
    static print::Result print_on(QPrinter &printer, const QTextDocument &document,
                                  const print::Layout &layout, const QString &name) {
        if (!printer.isValid()) return {print::Outcome::failed, name};
        // The paper's layout goes on a copy: the preview keeps the text as the user saw it.
        std::unique_ptr<QTextDocument> copy(document.clone());
        if (layout.tab_columns > 0) share_tabs(*copy, printer, layout.tab_columns);
        if (layout.one_page) fit_one_page(*copy, printer);
        copy->print(&printer);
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
