#include "window/seams_frame.h"

#include "analyses/analysis_page.h"
#include "analyses/analysis_pages.h"
#include "analyses/disease_page.h"
#include "analyses/logbook_page.h"
#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "records/data_file_commands.h"
#include "window/frm_merovandilstek.h"

void wire_frame_seams(frm_merovandilstek &w) {
    // A language file read again ticks the view menus anew; the list filters are the analyses'.
    QObject::connect(&w.texts(), &LanguageTexts::view_menus_restored, &w,
                     [&w] { w.analysis_pages().restore_filters(); });

    // The pages of the seven kinds, which the list, the editor and the menus reach by kind.
    AnalysisPages &analyses = w.analysis_pages();
    w.set_page(RecordKind::analysis, &analyses.analysis());
    w.set_page(RecordKind::logbook, &analyses.logbook());
    w.set_page(RecordKind::disease, &analyses.disease());
    for (KindPage *page : w.kind_pages().pages())
        w.set_page(page->kind(), page);
    // Show all rebuilds the list of the kind page shown.
    AnalysisPages::FrameHooks frame;
    frame.page = [&w](RecordKind kind) { return w.page(kind); };
    analyses.set_frame_hooks(std::move(frame));
    // The logbook's information text carries the sum of the amounts its list shows.
    w.kind_pages().logbook_amount_sum = [&w] { return w.analysis_pages().somme_montants(); };
}
