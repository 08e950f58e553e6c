/*
 * Keeps at most one graph window through a QPointer that turns null when the window is destroyed,
 * so an opening does nothing while one is open.
 */
#include "graphs/graphs.h"

#include "analyses/analysis_pages.h"
#include "graphs/frm_graph2.h"

Graphs::Graphs(LanguageTexts &texts, RecordList &list, const AnalysisPages &analyses, QWidget &window)
    : texts_(texts), list_(list), main_window_(window), analyses_(analyses) {}

Graphs::~Graphs() {
    delete window_.data();
}

frm_graph2 *Graphs::window() const {
    return window_;
}

void Graphs::open_analyses() {
    if (window_) return;
    // The window calls this whenever it rereads the list, so the analyses come fresh from the
    // pages.
    window_ = new frm_graph2({.texts = texts_, .list = list_, .window = main_window_},
                             [this] { return analyses_.listed_analyses(); });
    show_window();
}

void Graphs::open_controller(iks_rows::AcceptedSet set, QWidget *opener) {
    if (window_) return;
    window_ =
        new frm_graph2({.texts = texts_, .list = list_, .window = main_window_}, std::move(set), opener);
    show_window();
}

void Graphs::show_window() {
    // The window is loaded before it first appears.
    window_->Form_Load();
    window_->show();
}

void Graphs::close_window() {
    if (window_) window_->close();
}
