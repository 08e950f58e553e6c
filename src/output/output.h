#pragma once

#include <functional>
#include <memory>

class ExportCommands;
class QAction;
class QString;
class Printing;
class Search;
class Sharing;
class frm_merovandilstek;

// The ways out of the logbook: the full-text search, the export with photos, the printed sheets
// and grid, the clipboard texts and the mail. Its windows (the export dialog, the print preview)
// are made on first use.
class Output {
public:
    explicit Output(frm_merovandilstek &w);
    ~Output();

    Search &search() { return *search_; }
    ExportCommands &exporter() { return *export_; }
    Sharing &sharing() { return *sharing_; }
    Printing &printing() { return *printing_; }

    // Wires the menu entries, each found by its object name through `menu`; the frame calls it
    // once its menus exist.
    void connect_menus(const std::function<QAction *(const QString &)> &menu);
    // Closes the export dialog and the print preview, as the main window's shutdown does.
    void unload_windows();

private:
    std::unique_ptr<Search> search_;
    std::unique_ptr<ExportCommands> export_;
    std::unique_ptr<Sharing> sharing_;
    std::unique_ptr<Printing> printing_;
};
