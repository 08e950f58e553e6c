#pragma once

#include <QPointer>

#include "iks/core/iks_rows.h"

class QWidget;
class frm_graph2;
class frm_merovandilstek;

// The measurement graphs: the window `frm_graph2`, made at each opening over the data its opener
// hands over, and destroyed at its close.
class Graphs {
public:
    explicit Graphs(frm_merovandilstek &w);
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

    frm_merovandilstek &w_;
    QPointer<frm_graph2> window_;
};
