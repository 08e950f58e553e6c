#pragma once

#include <memory>

class AnalysisPages;
class DialogHost;
class ExportCommands;
class IdleCountdown;
class KindPages;
class LanguageTexts;
class Menus;
class Photos;
class PondSelector;
class Printing;
class QWidget;
class RecordList;
class RecordSheet;
class RecordStore;
class Search;
class Settings;
class Sharing;
class ShownRecord;

// The ways out of the logbook: the full-text search, the export with photos, the printed sheets
// and grid, the clipboard texts and the mail. Its windows (the export dialog, the print preview)
// are made on first use.
class Output {
public:
    // What its four parts use between them; `window` is the main window, which the export and
    // the print preview disable while they are open.
    struct Owners {
        QWidget &window;
        Settings &settings;
        LanguageTexts &texts;
        Menus &menus;
        DialogHost &dialogs;
        IdleCountdown &idle_countdown;
        RecordStore &records;
        ShownRecord &shown;
        RecordSheet &sheet;
        RecordList &list;
        Photos &photos;
        PondSelector &pond_selector;
        AnalysisPages &analysis_pages;
        KindPages &kind_pages;
    };
    explicit Output(const Owners &owners);
    ~Output();

    Search &search() { return *search_; }
    ExportCommands &exporter() { return *export_; }
    Sharing &sharing() { return *sharing_; }
    Printing &printing() { return *printing_; }

    // Wires the menu entries by their object names; the frame calls it once its menus exist.
    void connect_menus(const Menus &menus);
    // Closes the export dialog and the print preview, as the main window's shutdown does.
    void unload_windows();

private:
    std::unique_ptr<Search> search_;
    std::unique_ptr<ExportCommands> export_;
    std::unique_ptr<Sharing> sharing_;
    std::unique_ptr<Printing> printing_;
};
