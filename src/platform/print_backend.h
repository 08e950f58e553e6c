#pragma once

#include <QPageSize>
#include <QString>
#include <QTextFormat>

class QTextDocument;
class QWidget;

// What the print preview needs of the printers. Printing lives in a module of its own, loaded at
// the first print: Qt Print Support and the printing system's libraries are not loaded at every
// start, most of which print nothing.
namespace print {

enum class Outcome { printed, cancelled, failed };

struct Result {
    Outcome outcome = Outcome::failed;
    QString printer; // the printer's name or the file printed into
};

// How a text is put on the chosen paper. It is always printed as the preview lays it out, its
// width fitted to the paper's printable width.
struct Layout {
    // The whole text on one page: smaller than the width asks where its height needs it.
    bool one_page = false;
};

// A property of a paragraph's block format: its last line never ends a page while more text
// follows, the page breaking before it instead (a heading, the date above its entry).
inline constexpr int keep_with_next = QTextFormat::UserProperty + 1;

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the printer dialog over `parent` and prints `document` on the printer chosen there,
    // in the copies and the page order asked for there. The system's default printer is left as
    // it is.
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
