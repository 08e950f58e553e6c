/*
 * Builds the owners in their member order, each from those declared before it, then installs the
 * program's font and style and fills the menu bar and status bar.
 */
#include "support/owners.h"

#include <QApplication>
#include <QMenuBar>

#include "widgets/design_font.h"
#include "widgets/program_style.h"

PartOwners::PartOwners()
    : dialogs_(window_), status_(new StatusPanels(&window_)), idle_countdown_(settings_, &window_),
      online_transfer_(window_), settings_file_(settings_, failures_, menus_, window_),
      texts_(LanguageTexts::Owners{.window = window_,
                                   .settings = settings_,
                                   .settings_file = settings_file_,
                                   .menus = menus_,
                                   .status = *status_}) {
    // The program's font and style, as the window takes them before it makes its controls.
    design_font::install();
    program_style::install();
    // The window was made before the install, so it takes the new application font here.
    window_.setFont(QApplication::font());
    menus_.build(*window_.menuBar());
    window_.setStatusBar(status_);
}
