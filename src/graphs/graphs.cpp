#include "graphs/graphs.h"

#include "graphs/frm_graph2.h"

Graphs::Graphs(frm_merovandilstek &w) : w_(w) {}

Graphs::~Graphs() {
    delete window_.data();
}

frm_graph2 *Graphs::window() const {
    return window_;
}

void Graphs::open_analyses() {
    if (window_) return;
    window_ = new frm_graph2(w_);
    show_window();
}

void Graphs::open_controller(iks_rows::AcceptedSet set, QWidget *opener) {
    if (window_) return;
    window_ = new frm_graph2(w_, std::move(set), opener);
    show_window();
}

void Graphs::show_window() {
    window_->Form_Load();
    window_->show();
}

void Graphs::close_window() {
    if (window_) window_->close();
}
