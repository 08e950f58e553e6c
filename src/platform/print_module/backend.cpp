// The printers, behind the print preview: loaded at the first print.
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include "platform/print_backend.h"

namespace {

class PrintBackend : public print::Backend {
public:
    print::Result print(QWidget *parent, QTextDocument &document) override {
        QPrinter printer;
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted) return {print::Outcome::cancelled, printer.printerName()};
        return print_on(printer, document, printer.printerName());
    }

    print::Result print_pdf(QTextDocument &document, const QString &path) override {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        print::Result r = print_on(printer, document, path);
        // A file that could not be opened leaves no PDF behind, and says so nowhere else.
        if (r.outcome == print::Outcome::printed && !QFileInfo(path).isFile())
            r.outcome = print::Outcome::failed;
        return r;
    }

private:
    static print::Result print_on(QPrinter &printer, QTextDocument &document, const QString &name) {
        if (!printer.isValid()) return {print::Outcome::failed, name};
        document.print(&printer);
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
