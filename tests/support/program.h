#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

#include "platform/prompts.h"
#include "support/fixture.h"

class frm_merovandilstek;

// The program as its user starts it: a program folder of its own with a complete settings file
// naming a data file of the given records, the main window made and started by the program's
// own start-up, the maker's page run over. What a test then does goes through the window's
// menus, buttons and keys; what it reads comes from the controls and from the owners' public
// functions.
class StartedProgram {
public:
    // `record_lines`: 20 lines per record (see records/record_fixtures.h); `settings` overrides
    // single settings lines (line 4, the data file, is set here unless given).
    explicit StartedProgram(const QStringList &record_lines = {}, QMap<int, QString> settings = {},
                            const QString &data_file_name = QStringLiteral("jardin.qvr"));
    // A second copy of the program started on `first`'s program folder, its settings file and
    // data file as `first` left them, as a user starts the program twice. `first` outlives it.
    explicit StartedProgram(StartedProgram &first);
    // The program started on a program folder another process of the test set up and keeps, its
    // settings file naming `data_path`, as the user starts it there (in a child job).
    StartedProgram(const QString &folder, const QString &data_path);
    ~StartedProgram();
    StartedProgram(const StartedProgram &) = delete;
    StartedProgram &operator=(const StartedProgram &) = delete;

    frm_merovandilstek &window() const { return *window_; }
    // The program ends as its process would: the window and all it holds go at once, without
    // the shutdown's saves and questions. Its folder and files stay for the copies started on it.
    void end() { window_.reset(); }
    ProgramFolder &folder() { return *folder_; }
    QString data_path() const { return data_path_; }
    // What the start showed (messages, questions), in order; the prompts record is emptied once
    // the start has ended.
    const QList<prompts::Shown> &start_prompts() const { return start_prompts_; }

private:
    void start();

    std::unique_ptr<ProgramFolder> own_folder_;
    ProgramFolder *folder_;
    QString data_path_;
    std::unique_ptr<frm_merovandilstek> window_;
    QList<prompts::Shown> start_prompts_;
};

[[noreturn]] void no_such_control(const QObject &root, const QString &name, const char *type);

// The control named `name` under `root` (the window, a dialog), of type T. A missing control is
// a broken test, not a finding: the test program stops and names it.
template <typename T = QObject> T *control(const QObject &root, const QString &name) {
    if (T *found = root.findChild<T *>(name)) return found;
    no_such_control(root, name, T::staticMetaObject.className());
}
