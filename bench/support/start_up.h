#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include "online/feeds.h"
#include "platform/core/text_file.h"
#include "settings/core/settings_lines.h"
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

// Writes the settings file of a user who has used the program before, in French, with `qvr` as
// the data file, into the program folder `home`, so that the start meets no first-start dialog.
// `resources` is the shipped files' folder.
inline bool write_settings(const QString &home, const QString &resources, const QString &qvr) {
    QStringList settings = settings_lines::new_file();
    settings[1] = resources + QStringLiteral("/Français.lng");
    settings[3] = qvr;
    settings[4] = QStringLiteral("1");
    settings[8] = QStringLiteral("France");
    settings[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    settings[28] = QStringLiteral("73");
    settings[29] = QStringLiteral("1");
    return text_file::write_lines(home + QStringLiteral("/merovandilstek.ini"), settings);
}

} // namespace start_up
