#pragma once

#include <QPointer>

class QAbstractItemModel;
class frm_graph2;
class frm_merovandilstek;

// The measurement graphs: the mode flags the openers set and the window `frm_graph2`, made at
// each opening and destroyed at its close.
class Graphs {
public:
    explicit Graphs(frm_merovandilstek &w);
    ~Graphs();

    // True while the window charts the analysis list (exactly one of the two while it is open).
    bool graph_analyses = false;
    // True while it charts the IKS window's accepted measurements.
    bool graph_iks = false;

    // Opens the window over the main window's analysis list (the analysis page's chart).
    void open_analyses();
    // Opens the window over `list` (the accepted IKS measurements, oldest first).
    void open_iks(QAbstractItemModel *list);
    // The open window; null when it is closed.
    frm_graph2 *window() const;
    // Closes the open window with its close-down (the main window's shutdown).
    void close_window();

private:
    void open(QAbstractItemModel *list);

    frm_merovandilstek &w_;
    QPointer<frm_graph2> window_;
};
