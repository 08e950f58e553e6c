#pragma once

#include <QAction>
#include <QMainWindow>

#include "language/language_texts.h"
#include "online/online_transfer.h"
#include "platform/core/failure_reports.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

// The owners the main window makes before its parts, made without any part: an empty main window
// with the program's menu bar and status panels, the settings and their file, the records and the
// record shown, the idle countdown, the online transfer control, the question window and the
// language texts, each made from the ones before it as the window makes them, in the program's
// font and style. A test makes the one part it looks at from these, as the window hands them
// over; the accessors bear the window's names. Nothing is read yet: the settings file is read by
// charge_ini, the language file by the texts, when the test says so.
class PartOwners {
public:
    PartOwners();
    PartOwners(const PartOwners &) = delete;
    PartOwners &operator=(const PartOwners &) = delete;

    QMainWindow &window() { return window_; }
    Settings &settings() { return settings_; }
    RecordStore &records() { return records_; }
    ShownRecord &shown() { return shown_; }
    DialogHost &dialogs() { return dialogs_; }
    StatusPanels *StatusBar1() { return status_; }
    IdleCountdown &idle_countdown() { return idle_countdown_; }
    OnlineTransfer &online_transfer() { return online_transfer_; }
    FailureReports &reported_failures() { return failures_; }
    Menus &menus() { return menus_; }
    SettingsFile &settings_file() { return settings_file_; }
    LanguageTexts &texts() { return texts_; }

private:
    QMainWindow window_;
    Settings settings_;
    RecordStore records_;
    ShownRecord shown_;
    DialogHost dialogs_;
    StatusPanels *status_;
    IdleCountdown idle_countdown_;
    OnlineTransfer online_transfer_;
    FailureReports failures_;
    Menus menus_;
    SettingsFile settings_file_;
    LanguageTexts texts_;
};

// The data-file commands with their owners alone, wired to the File menu and to the record
// store as the main window wires them; the accessors bear the window's names.
class CommandsAlone : public PartOwners {
public:
    CommandsAlone() {
        commands_.connect_records();
        // No part has built its page: a command that would open one opens none, as in the
        // window before the pages register.
        DataFileCommands::Followers followers;
        followers.page = [](RecordKind) -> KindPage * { return nullptr; };
        commands_.set_followers(std::move(followers));
    }
    DataFileCommands &data_file_commands() { return commands_; }
    QAction *menu(const QString &name) { return menus().action(name); }
    Dialog *dialog() { return dialogs().get(); }

private:
    DataFileCommands commands_{{.window = window(),
                                .settings = settings(),
                                .settings_file = settings_file(),
                                .texts = texts(),
                                .records = records(),
                                .shown = shown(),
                                .status = *StatusBar1(),
                                .menus = menus(),
                                .idle = idle_countdown(),
                                .failures = reported_failures(),
                                .dialogs = dialogs()}};
};
