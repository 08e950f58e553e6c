#include "support/owners.h"

#include <QMenuBar>

PartOwners::PartOwners()
    : dialogs_(window_), status_(new StatusPanels(&window_)), idle_countdown_(settings_, &window_),
      settings_file_(settings_, failures_, menus_, window_),
      texts_(LanguageTexts::Owners{.window = window_,
                                   .settings = settings_,
                                   .settings_file = settings_file_,
                                   .menus = menus_,
                                   .status = *status_}) {
    menus_.build(*window_.menuBar());
    window_.setStatusBar(status_);
}
