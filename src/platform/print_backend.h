#pragma once

#include <QPageSize>
#include <QString>
#include <QTextFormat>
#include <functional>
#include <memory>

class QTextDocument;
class QWidget;

// What the print preview needs of the printers. Printing lives in a module of its own, loaded at
// the first print: Qt Print Support and the printing system's libraries are not loaded at every
// start, most of which print nothing.
namespace print {

// `handing_over`: the job is on its way to a queue, whose answer comes later (`Handover`).
enum class Outcome { printed, cancelled, failed, handing_over };

// Why a print failed, for a message that says so in the user's language.
enum class Failure {
    none,
    printer,         // the printer could not be used or the job not started
    refused,         // the queue does not accept jobs
    printer_gone,    // the queue is no longer there
    system_down,     // the print system does not answer
    not_submitted,   // the print system refused the job for another reason (`detail`)
    file_incomplete, // the file printed into is missing or not a whole PDF (a full disk)
    no_pages,        // none of the pages asked for is in the text
};

class Handover;

struct Result {
    Outcome outcome = Outcome::failed;
    QString printer; // the printer's name or the file printed into
    Failure failure = Failure::none;
    QString detail; // the print system's own words, where it gave some
    // The job on its way to the queue, with `handing_over`.
    std::shared_ptr<Handover> handover;
};

// A job on its way to a queue. The print system may take any time to answer, or never answer:
// the job is handed over on a thread of the module's own, and the window goes on meanwhile.
class Handover {
public:
    // Never waits for the thread: one held by a print system that does not answer ends with the
    // process. The hand-over is given up as by cancel().
    virtual ~Handover() = default;
    // Gives the job up where it stands: a job the print system did not get whole is dropped
    // there. `finished` is not called any more.
    virtual void cancel() = 0;
    // Called once, in the window's thread, with the print system's answer: printed, or failed and
    // why. Set by the caller before it returns to the event loop.
    std::function<void(const Result &)> finished;
};

// How a text is put on the chosen paper. It is always printed as the preview lays it out, its
// width fitted to the paper's printable width.
struct Layout {
    // The whole text on one page: smaller than the width asks where its height needs it.
    bool one_page = false;
    // The job's name in the print system and the name of the file proposed for it.
    QString name;
};

// A property of a paragraph's block format: its last line never ends a page while more text
// follows, the page breaking before it instead (a heading, the date above its entry).
inline constexpr int keep_with_next = QTextFormat::UserProperty + 1;
// A property of a paragraph's block format: the paragraph is the text's foot (a sheet's
// footer), printed on the last page with text rather than on a page of its own.
inline constexpr int page_foot = QTextFormat::UserProperty + 2;

// What the print system's answer to a job's submission (an IPP status code) means: none when the
// job was taken.
constexpr Failure submit_failure(int ipp_status) {
    if (ipp_status < 0x0100) return Failure::none; // successful-ok and its variants
    switch (ipp_status) {
    case 0x0506: // server-error-not-accepting-jobs
        return Failure::refused;
    case 0x0406: // client-error-not-found
    case 0x0407: // client-error-gone
        return Failure::printer_gone;
    case 0x0500: // internal-error: what libcups gives when it cannot reach the print system
    case 0x0502: // server-error-service-unavailable
    case 0x0507: // server-error-busy
        return Failure::system_down;
    default:
        return Failure::not_submitted;
    }
}

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the printer dialog over `parent` and prints `document` on the printer chosen there,
    // the pages, the copies and the page order asked for there. The text is printed whole into a
    // PDF of the module's own first; a file chosen is then written and checked, a queue gets the
    // PDF through a `Handover`. The system's default printer is left as it is.
    virtual Result print(QWidget *parent, const QTextDocument &document, const Layout &layout) = 0;
    // Prints `document` into the PDF file `path` on `paper`, without a dialog.
    virtual Result print_pdf(const QTextDocument &document, const QString &path, const QPageSize &paper,
                             const Layout &layout) = 0;
};

// The module's one entry point: its backend, which the module keeps.
using GetBackend = Backend *(*)();
inline constexpr const char *backend_symbol = "merovandilstek_print_backend";
inline const QString module_file = QStringLiteral("libmerovandilstek_print.so");

} // namespace print
