#pragma once

#include <QPointer>
#include <functional>

#include "analyses/core/analysis_rows.h"
#include "iks/core/iks_rows.h"

class AnalysisPages;
class LanguageTexts;
class QWidget;
class RecordList;
class frm_graph2;

// The measurement graphs: the window `frm_graph2`, made at each opening over the data its opener
// hands over, and destroyed at its close.
class Graphs {
public:
    // `list`: the record list whose colour the date pickers take and whose changes the graphs
    // over the analyses follow; `analyses`: the analysis pages, which hand the analyses their
    // list shows; `window`: the main window, disabled while the graphs are open.
    Graphs(LanguageTexts &texts, RecordList &list, const AnalysisPages &analyses, QWidget &window);
    ~Graphs();

    // Opens the window over the main window's analysis list (the analysis page's chart).
    void open_analyses();
    // Opens the window over the accepted controller measurements (oldest first). `opener`, the
    // controller window, waits for the graphs: it is disabled until they close.
    void open_controller(iks_rows::AcceptedSet set, QWidget *opener);
    // The open window; null when it is closed.
    frm_graph2 *window() const;
    // Closes the open window with its close-down (the main window's shutdown).
    void close_window();

private:
    void show_window();

    LanguageTexts &texts_;
    RecordList &list_;
    QWidget &main_window_;
    const AnalysisPages &analyses_;
    QPointer<frm_graph2> window_;
};
