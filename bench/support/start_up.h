#pragma once

#include <QApplication>
#include <QElapsedTimer>

#include "online/feeds.h"
#include "window/frm_merovandilstek.h"

namespace start_up {

// Lets the start-up's own later steps (the advertisement page, the feeds) end before any action
// is timed. They wait for a free window, so they would otherwise fall inside whichever timed
// step happens to leave them room, and each run would time a different mix.
inline void let_end(frm_merovandilstek &w) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 30000 && !w.feeds().start_up_over())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace start_up
