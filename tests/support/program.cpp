/*
 * Starts the program's main window for a test, on a program folder it makes and owns, on the
 * folder of an earlier instance, or on a folder given by path. When it makes the folder, it first
 * writes the data file from record lines and then a settings file that names it. Every constructor
 * ends in start(), which loads the window, waits out the start-up page, and keeps the prompts
 * shown while starting apart from those the test causes later.
 */
#include "support/program.h"

#include <QDebug>

#include "platform/prompts.h"
#include "records/record_fixtures.h"
#include "support/startup_page.h"
#include "window/frm_merovandilstek.h"

StartedProgram::StartedProgram(const QStringList &record_lines, QMap<int, QString> settings,
                               const QString &data_file_name)
    : own_folder_(std::make_unique<ProgramFolder>()), folder_(own_folder_.get()),
      data_path_(folder_->file(data_file_name)) {
    fixtures::write_file(data_path_, fixtures::data_file_bytes(record_lines));
    if (!settings.contains(4)) settings.insert(4, data_path_);
    folder_->write_settings(settings);
    start();
}

// own_folder_ stays empty here, so `first` keeps ownership of the folder and must outlive this
// instance.
StartedProgram::StartedProgram(StartedProgram &first) : folder_(first.folder_), data_path_(first.data_path_) {
    start();
}

StartedProgram::StartedProgram(const QString &folder, const QString &data_path)
    : own_folder_(std::make_unique<ProgramFolder>(folder)), folder_(own_folder_.get()),
      data_path_(data_path) {
    start();
}

void StartedProgram::start() {
    // The record is cleared before loading, so start_prompts_ holds only this start's prompts, and
    // again afterwards so the test's own counts begin at zero.
    prompts::record().clear();
    window_ = std::make_unique<frm_merovandilstek>();
    if (!window_->Form_Load()) qFatal("the window did not start");
    wait_for_startup_page(*window_);
    start_prompts_ = prompts::record();
    prompts::record().clear();
}

StartedProgram::~StartedProgram() = default;

void no_such_control(const QObject &root, const QString &name, const char *type) {
    qFatal("no %s named \"%s\" under %s", type, qUtf8Printable(name),
           qUtf8Printable(root.objectName().isEmpty() ? QString::fromLatin1(root.metaObject()->className())
                                                      : root.objectName()));
}
