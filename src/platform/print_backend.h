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

class Backend {
public:
    virtual ~Backend() = default;
    // Shows the printer dialog over `parent` and prints `document` on the printer chosen there.
    // The system's default printer is left as it is.
    virtual Result print(QWidget *parent, QTextDocument &document) = 0;
    // Prints `document` into the PDF file `path`, without a dialog.
    virtual Result print_pdf(QTextDocument &document, const QString &path) = 0;
};

// The module's one entry point: its backend, which the module keeps.
using GetBackend = Backend *(*)();
inline constexpr const char *backend_symbol = "merovandilstek_print_backend";
inline const QString module_file = QStringLiteral("libmerovandilstek_print.so");

} // namespace print
