#pragma once

#include <QString>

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

// How a text is put on the chosen paper, besides the page breaks the text box makes.
struct Layout {
    // Every line on one printed line and the whole text on one page: the font (a fixed-pitch
    // form's) sized from the longest line, the number of lines and the printable area.
    bool one_page = false;
    // The tab-separated columns each line holds: the tab stops share the printable width among
    // them. 0 keeps the text box's own.
    int tab_columns = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the printer dialog over `parent` and prints `document` on the printer chosen there.
    // The system's default printer is left as it is.
    virtual Result print(QWidget *parent, const QTextDocument &document, const Layout &layout) = 0;
    // Prints `document` into the PDF file `path`, without a dialog.
    virtual Result print_pdf(const QTextDocument &document, const QString &path, const Layout &layout) = 0;
};

// The module's one entry point: its backend, which the module keeps.
using GetBackend = Backend *(*)();
inline constexpr const char *backend_symbol = "merovandilstek_print_backend";
inline const QString module_file = QStringLiteral("libmerovandilstek_print.so");

} // namespace print
