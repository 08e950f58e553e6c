// The printers, behind the print preview: loaded at the first print.
#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <atomic>
#include <cups/cups.h>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/paging.h"
#include "platform/print_backend.h"

namespace {

// The margin the text keeps from the printable area's edges on every side (two centimetres).
constexpr qreal margin_inches = 2 / 2.54;

// Where the text goes on each page, in the printer's pixels: the printable area inside the
// margins.
QRectF body(const QPaintDevice &device) {
    const qreal x = margin_inches * device.logicalDpiX();
    const qreal y = margin_inches * device.logicalDpiY();
    return {x, y, device.width() - 2 * x, device.height() - 2 * y};
}

// The options Qt's print dialog leaves on a printer for the print system's job ("page-set",
// "page-ranges", ...), as name and value one after the other.
constexpr auto job_options = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// What the print dialog asked for of the pages: the range, the page set, the copies and their
// order. The print system would choose odd or even pages, and a list of pages, on the document
// it is sent, which holds only the pages the program chose and in the order it put them (the
// last first): odd pages with Reverse came out as the even ones. The program makes the whole
// choice itself, on the sheet's own page numbers, and takes it off the job.
struct Choice {
    std::vector<std::pair<int, int>> ranges; // none: every page
    paging::PageSet set = paging::PageSet::all;
    int copies = 1;
    bool collate = false;
    bool last_first = false;
};

// The choice made in `dialog` for `printer`. The page set is read from the dialog only while it
// offers it: Qt keeps it for a queue only and greys it for a file, where a choice made for a
// queue before must not apply unseen. The copies are left to the print system (1) where it
// makes them, as a queue's does.
Choice take_choice(QPrinter &printer, const QPrintDialog &dialog, bool to_file) {
    Choice c;
    if (const auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
        combo && combo->count() == 3 && combo->isEnabled()) {
        if (combo->currentIndex() == 1) c.set = paging::PageSet::odd;
        if (combo->currentIndex() == 2) c.set = paging::PageSet::even;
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
    if (printer.printRange() == QPrinter::PageRange)
        for (const QPageRanges::Range &r : printer.pageRanges().toRangeList())
            c.ranges.emplace_back(r.from, r.to);
    c.copies = to_file ? printer.copyCount() : 1;
    c.collate = printer.collateCopies();
    c.last_first = printer.pageOrder() == QPrinter::LastPageFirst;
    return c;
}

print::Result result(print::Outcome outcome, const QString &printer,
                     print::Failure failure = print::Failure::none, const QString &detail = {}) {
    print::Result r;
    r.outcome = outcome;
    r.printer = printer;
    r.failure = failure;
    r.detail = detail;
    return r;
}

print::Result failed(const QString &printer, print::Failure failure, const QString &detail = {}) {
    return result(print::Outcome::failed, printer, failure, detail);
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

bool whole_pdf(const QByteArray &pdf) {
    return pdf.startsWith("%PDF-") && pdf.trimmed().endsWith("%%EOF");
}

// The name of a file for a job: the characters a file name cannot hold left out.
QString file_name_for(const QString &job) {
    QString name = job.simplified();
    name.remove(QChar('/')).remove(QChar('\\')).remove(QChar(':'));
    return name.simplified().isEmpty() ? QStringLiteral("print") : name.simplified();
}

// A job for a queue, as the hand-over's thread takes it: nothing of it is shared with the window.
struct Job {
    QString printer; // the queue as the dialog named it, for the messages
    QByteArray queue;
    QByteArray instance; // empty for the queue's own settings
    QByteArray title;
    std::vector<std::pair<QByteArray, QByteArray>> options;
    QByteArray pdf;
};

// The options of the job: what the print system must apply to the document (its paper, copies,
// sides) and those the dialog's printer properties set, as Qt would have sent them.
std::vector<std::pair<QByteArray, QByteArray>> job_options_of(QPrinter &printer) {
    std::vector<std::pair<QByteArray, QByteArray>> out;
    out.emplace_back("media", printer.pageLayout().pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        out.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies()) out.emplace_back("Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        out.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        out.emplace_back("sides", printer.pageLayout().orientation() == QPageLayout::Portrait
                                      ? "two-sided-long-edge"
                                      : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        out.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        out.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (printer.pageLayout().orientation() == QPageLayout::Landscape) out.emplace_back("landscape", "");
    if (QPrintEngine *engine = printer.printEngine()) {
        const QStringList options = engine->property(job_options).toStringList();
        for (qsizetype i = 0; i + 1 < options.size(); i += 2)
            out.emplace_back(options[i].toUtf8(), options[i + 1].toUtf8());
    }
    return out;
}

// Every wait of the hand-over on the print system is cut into short ones, between which it is
// asked whether the job is still wanted: a cancel or the window's giving up ends the wait.
int still_wanted(http_t *, void *stop) {
    return static_cast<const std::atomic<bool> *>(stop)->load() ? 0 : 1;
}

enum class Queue { there, absent, unknown };

// Whether the print system knows the queue `name`, asked of it directly: the answer to a job
// that failed does not tell a queue removed from a print system that is not reached.
Queue queue_known(http_t *http, const QByteArray &name) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", name.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-name");
    ippDelete(cupsDoRequest(http, request, "/"));
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_ERROR_GONE) return Queue::absent;
    if (status <= IPP_STATUS_OK_CONFLICTING) return Queue::there;
    return Queue::unknown;
}

// Hands `job` to the print system, on the calling thread, for as long as `stop` stays unset.
print::Result hand_over(const Job &job, std::atomic<bool> &stop) {
    http_t *http =
        httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
    if (!http) return failed(job.printer, print::Failure::system_down);
    const std::unique_ptr<http_t, void (*)(http_t *)> connection(http, httpClose);
    httpSetTimeout(http, 0.2, still_wanted, &stop);
    cups_dest_t *dest = nullptr;
    cups_dinfo_t *info = nullptr;
    int id = 0;
    const auto freed = qScopeGuard([&dest, &info] {
        if (info) cupsFreeDestInfo(info);
        if (dest) cupsFreeDests(1, dest);
    });
    // What went wrong, told by the print system's own status where it names the cause, else by
    // whether the queue is still there and the print system answers at all.
    auto failure = [&](ipp_status_t status) {
        const QString words = QString::fromUtf8(cupsLastErrorString());
        if (stop) return result(print::Outcome::cancelled, job.printer);
        // A job the print system made but never got whole stays no longer than it must.
        if (id > 0 && dest) cupsCancelDestJob(http, dest, id);
        print::Failure f = print::submit_failure(status);
        if (f == print::Failure::none) f = print::Failure::not_submitted;
        if (f != print::Failure::refused && f != print::Failure::printer_gone) {
            switch (queue_known(http, job.queue)) {
            case Queue::absent:
                f = print::Failure::printer_gone;
                break;
            case Queue::unknown:
                f = print::Failure::system_down;
                break;
            case Queue::there:
                break;
            }
        }
        if (stop) return result(print::Outcome::cancelled, job.printer);
        return failed(job.printer, f, f == print::Failure::not_submitted ? words : QString());
    };
    dest = cupsGetNamedDest(http, job.queue.constData(),
                            job.instance.isEmpty() ? nullptr : job.instance.constData());
    if (!dest) return failure(cupsLastError());
    info = cupsCopyDestInfo(http, dest);
    if (!info) return failure(cupsLastError());
    std::vector<cups_option_t> options;
    for (const auto &[name, value] : job.options)
        options.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
    const ipp_status_t created = cupsCreateDestJob(http, dest, info, &id, job.title.constData(),
                                                   static_cast<int>(options.size()), options.data());
    if (created > IPP_STATUS_OK_CONFLICTING || id <= 0) return failure(cupsLastError());
    if (cupsStartDestDocument(http, dest, info, id, job.title.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        return failure(cupsLastError());
    constexpr qsizetype piece = 64 * 1024;
    for (qsizetype at = 0; at < job.pdf.size(); at += piece) {
        const qsizetype size = std::min(piece, job.pdf.size() - at);
        if (stop || cupsWriteRequestData(http, job.pdf.constData() + at, static_cast<size_t>(size)) !=
                        HTTP_STATUS_CONTINUE)
            return failure(cupsLastError());
    }
    if (cupsFinishDestDocument(http, dest, info) > IPP_STATUS_OK_CONFLICTING) {
        const ipp_status_t status = cupsLastError();
        // The job was sent whole: it is the print system's to drop or keep.
        id = 0;
        return failure(status);
    }
    if (stop) return result(print::Outcome::cancelled, job.printer);
    return result(print::Outcome::printed, job.printer);
}

class QueueHandover final : public print::Handover {
public:
    ~QueueHandover() override { stop_->store(true); }
    void cancel() override {
        stop_->store(true);
        finished = nullptr;
    }
    const std::shared_ptr<std::atomic<bool>> stop_ = std::make_shared<std::atomic<bool>>(false);
};

// Starts handing `job` over on a thread of its own and gives back the hand-over.
print::Result start_hand_over(Job job) {
    auto handover = std::make_shared<QueueHandover>();
    print::Result r = result(print::Outcome::handing_over, job.printer);
    r.handover = handover;
    const std::weak_ptr<QueueHandover> told = handover;
    auto work = [job = std::move(job), stop = handover->stop_, told] {
        const print::Result answer = hand_over(job, *stop);
        // A program that ended meanwhile has no one to tell.
        QCoreApplication *program = QCoreApplication::instance();
        if (!program) return;
        QMetaObject::invokeMethod(
            program,
            [told, answer] {
                const std::shared_ptr<QueueHandover> h = told.lock();
                if (!h || !h->finished) return;
                // The one told may drop the hand-over: its function is called from here.
                const std::function<void(const print::Result &)> finished = std::move(h->finished);
                h->finished = nullptr;
                finished(answer);
            },
            Qt::QueuedConnection);
    };
    try {
        std::thread(work).detach();
    } catch (const std::system_error &) {
        // No thread to be had: the job is handed over here, the answer coming all the same.
        work();
    }
    return r;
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
        if (dialog.exec() != QDialog::Accepted)
            return result(print::Outcome::cancelled, printer.printerName());
        const bool to_file = printer.outputFormat() == QPrinter::PdfFormat;
        const QString name = to_file ? printer.outputFileName() : printer.printerName();
        const Choice choice = take_choice(printer, dialog, to_file);
        if (to_file) {
            print::Result r = print_on(printer, printer, document, layout, name, choice);
            if (r.outcome == print::Outcome::printed && !whole_pdf(name))
                r = failed(name, print::Failure::file_incomplete);
            return r;
        }
        if (!printer.isValid()) return failed(name, print::Failure::printer);
        // The queue gets a PDF made whole here first, in memory: Qt's own spooling wrote it into
        // the temporary folder without looking whether the writes went through, and handed over
        // whatever a full folder had left of it.
        Job job;
        job.printer = name;
        const qsizetype slash = name.indexOf(QChar('/'));
        job.queue = (slash < 0 ? name : name.left(slash)).toUtf8();
        if (slash >= 0) job.instance = name.mid(slash + 1).toUtf8();
        job.title = layout.name.toUtf8();
        job.options = job_options_of(printer);
        {
            QBuffer buffer(&job.pdf);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter writer(&buffer);
            writer.setTitle(layout.name);
            writer.setResolution(printer.resolution());
            writer.setPageLayout(printer.pageLayout());
            const print::Result r = print_on(writer, printer, document, layout, name, choice);
            if (r.outcome != print::Outcome::printed) return r;
        }
        if (!whole_pdf(job.pdf)) return failed(name, print::Failure::printer);
        return start_hand_over(std::move(job));
    }

    print::Result print_pdf(const QTextDocument &document, const QString &path, const QPageSize &paper,
                            const print::Layout &layout) override {
        QPrinter printer;
        printer.setDocName(layout.name);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(paper);
        print::Result r = print_on(printer, printer, document, layout, path, Choice());
        // A file that could not be opened leaves no PDF behind, a full disk a part of one, and
        // neither says so anywhere else.
        if (r.outcome == print::Outcome::printed && !whole_pdf(path))
            r = failed(path, print::Failure::file_incomplete);
        return r;
    }

private:
    // The text goes on paper as the preview lays it out, its lines and tab columns as they are
    // there, only smaller or larger: laid out again for the printer at the same point sizes,
    // it broke lines and columns wherever the paper is narrower than the preview's text box.
    // `device` is what is painted on: the printer itself for a file, a PDF of the module's own
    // for a queue, on the printer's paper.
    static print::Result print_on(QPagedPaintDevice &device, const QPrinter &printer,
                                  const QTextDocument &document, const print::Layout &layout,
                                  const QString &name, const Choice &choice) {
        if (!printer.isValid()) return failed(name, print::Failure::printer);
        const QRectF area = body(device);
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
        const qreal margin_below = (device.height() - area.bottom()) / scale;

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
        const std::vector<int> chosen = paging::chosen(count, choice.ranges, choice.set);
        if (chosen.empty()) return failed(name, print::Failure::no_pages);
        // The page order is the program's to keep; the copies are too where the printer makes
        // none of its own (a PDF file), collated as asked.
        const std::vector<int> order =
            paging::sequence(chosen, choice.copies, choice.collate, choice.last_first);
        QPainter painter;
        if (!painter.begin(&device)) return failed(name, print::Failure::printer);
        bool first = true;
        for (const int number : order) {
            if (!first) device.newPage();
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
        painter.end();
        if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
            return failed(name, print::Failure::printer);
        return result(print::Outcome::printed, name);
    }
};

} // namespace

extern "C" Q_DECL_EXPORT print::Backend *merovandilstek_print_backend() {
    static PrintBackend backend;
    return &backend;
}
