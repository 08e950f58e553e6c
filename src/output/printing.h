#pragma once

#include <QPageSize>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "output/core/sheet_text.h"
#include "platform/core/own_messages.h"

namespace print {
class Handover;
struct Result;
} // namespace print

class AnalysisPages;
class IdleCountdown;
class LanguageTexts;
class QWidget;
class RecordList;
class PondSelector;
class RecordSheet;
class RecordStore;
class Search;
class Settings;
class ShownRecord;
class frm_print;

// The printed record sheet and the blank analysis grid, through the print preview (made on
// first use) and the printing module (loaded at the first print).
class Printing {
public:
    // `window` is the main window, disabled while the preview is open; `search` tells whether
    // the record list is the search list.
    struct Owners {
        QWidget &window;
        Settings &settings;
        LanguageTexts &texts;
        IdleCountdown &idle_countdown;
        RecordStore &records;
        ShownRecord &shown;
        RecordSheet &sheet;
        RecordList &list;
        // Whether the list holds every pond's records, which the grid prints.
        const PondSelector &ponds;
        AnalysisPages &analysis_pages;
        const Search &search;
    };
    explicit Printing(const Owners &owners);
    ~Printing();

    void mnu_imp_fiche_Click();
    void mnu_grille_Click();
    // The preview's print button then prints into this PDF file on `paper` instead of asking for
    // a printer and its paper; an empty path asks again.
    void print_to_file(const QString &pdf, const QPageSize &paper = QPageSize(QPageSize::A4));
    void unload_window();

    // Whether a job is on its way to a queue: the preview says so, and its button cancels it.
    bool handing_over() const { return handover_ != nullptr; }
    // The bound on the print system's answer, whose handler gives the job up and says the print
    // system does not answer.
    const QTimer &handover_bound() const { return handover_bound_; }
    void handover_bound_reached();

private:
    // Composes the sheet of the record `index_impression`, styles it and puts it in the preview;
    // the main window stays disabled until the preview prints or closes.
    void imprimer_fiche();
    // Puts the blank analysis grid in the preview.
    void Grille();
    // The seven text styles, each on the text at `range` of the preview: titles, field labels,
    // headings, the end date's label, the analysis columns' titles and the footer.
    void titre1(const sheet_text::StyleRange &range);
    void titre2(const sheet_text::StyleRange &range);
    void titre3(const sheet_text::StyleRange &range);
    void titre4(const sheet_text::StyleRange &range);
    void titre5(const sheet_text::StyleRange &range);
    void titre6(const sheet_text::StyleRange &range);
    void titre7(const sheet_text::StyleRange &range);
    // The preview's print button: the printer dialog, then the whole text on the chosen printer.
    // A print that fails says why and leaves the preview open.
    void cmd_ok_Click();
    static own_messages::Message failure_message(const print::Result &r);
    // What a print came to: printed or cancelled closes the preview, a failure is told over it.
    void print_ended(const print::Result &r);
    // The preview waits for the print system's answer to the job on its way to a queue.
    void wait_for(const print::Result &r);
    // The job on its way is given up, the preview as it was before.
    void end_handover();
    // The print button's caption: Cancel while a job is on its way.
    QString button_caption() const;
    frm_print &preview_made();
    // Selects sheet tab `tab` (1-based) as a click would, its handler running even when it is
    // already selected.
    void select_tab(int tab);
    void apply_styles(const sheet_text::Sheet &sheet);
    // Sets a style's look on `range` of the sheet last composed.
    void style(const sheet_text::StyleRange &range);

    QWidget &window_;
    Settings &settings_;
    LanguageTexts &texts_;
    IdleCountdown &idle_countdown_;
    RecordStore &records_;
    ShownRecord &shown_;
    RecordSheet &sheet_;
    const PondSelector &ponds_;
    RecordList &list_;
    AnalysisPages &analysis_pages_;
    const Search &search_;
    QPointer<frm_print> frm_print_;
    int index_impression = 0;
    // The sheet last composed.
    sheet_text::Sheet texte_impression;
    QString pdf_file_;
    QPageSize pdf_paper_;
    // The text in the preview goes on paper as the preview lays it out; the grid whole on one
    // page.
    bool one_page_ = false;
    // The name of the text in the preview: the job's in the print system, the file's proposed.
    QString job_name_;
    std::shared_ptr<print::Handover> handover_;
    // The queue the job goes to.
    QString handover_printer_;
    QTimer handover_bound_;
};
