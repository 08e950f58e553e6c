#include "window/seams_graphs.h"

#include "analyses/analysis_pages.h"
#include "graphs/graphs.h"
#include "iks/iks.h"
#include "window/frm_merovandilstek.h"

void wire_graphs_seams(frm_merovandilstek &w) {
    // The controller window charts its accepted set in the graphs, and waits while they are open.
    w.iks().set_graphs([&w](iks_rows::AcceptedSet set,
                            QWidget *opener) { w.graphs().open_controller(std::move(set), opener); },
                       [&w] { return w.graphs().window() != nullptr; });
}
