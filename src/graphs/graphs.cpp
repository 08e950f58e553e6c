#include "graphs/graphs.h"

#include <QTreeView>

#include "graphs/frm_graph2.h"
#include "records/record_list.h"
#include "window/frm_merovandilstek.h"

Graphs::Graphs(frm_merovandilstek &w) : w_(w) {}

Graphs::~Graphs() {
    delete window_.data();
}

frm_graph2 *Graphs::window() const {
    return window_;
}

void Graphs::open_analyses() {
    if (window_) return;
    graph_analyses = true;
    open(w_.list().ListView1->model());
}

void Graphs::open_iks(QAbstractItemModel *list) {
    if (window_) return;
    graph_iks = true;
    open(list);
}

void Graphs::open(QAbstractItemModel *list) {
    window_ = new frm_graph2(w_, list);
    window_->Form_Load();
    window_->show();
}

void Graphs::close_window() {
    if (window_) window_->close();
}
