/*
 * Every dialog the program shows goes through these functions, and each takes one of three paths.
 * While an Unattended object lives, nothing is shown and a default answer is given. In test mode,
 * the prompt is appended to record() and answered from the queue that queue() fills. Otherwise a
 * Qt dialog asks the user. The unattended check comes first, so it wins over test mode. A test
 * calls set_test_mode, queues its answers in the order the prompts will come, then reads record()
 * or count().
 */
#include "platform/prompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QQueue>

namespace prompts {
namespace {
// Test mode: prompts are recorded and answered from answers() instead of being shown.
bool hook_on = false;
// The number of Unattended objects alive; nested ones each add one, and prompts stay silent until
// the count is back to zero.
int unattended_holds = 0;
QQueue<Queued> &answers() {
    static QQueue<Queued> q;
    return q;
}
// Takes the oldest queued answer, first in first out; with none left, each caller falls back to
// its own default.
std::optional<Queued> next_answer() {
    if (answers().isEmpty()) return std::nullopt;
    return answers().dequeue();
}
void note(const QString &kind, const QString &title, const QString &text) {
    record().append(Shown{kind, title, text, {}});
}
QMessageBox::Icon to_qt(Icon i) {
    switch (i) {
    case Icon::information:
        return QMessageBox::Information;
    case Icon::warning:
        return QMessageBox::Warning;
    case Icon::critical:
        return QMessageBox::Critical;
    case Icon::question:
        return QMessageBox::Question;
    case Icon::none:
        break;
    }
    return QMessageBox::NoIcon;
}
QString app_title(const QString &title) {
    return title.isEmpty() ? QApplication::applicationName() : title;
}
// No one to answer: what the prompt would have shown is recorded for the tests, or logged.
bool nobody_answers(const QString &kind, const QString &title, const QString &text) {
    if (unattended_holds == 0) return false;
    // Outside test mode only messages are logged; every other unattended prompt passes without a
    // trace.
    if (hook_on)
        note(QStringLiteral("unanswered ") + kind, title, text);
    else if (kind == QStringLiteral("message"))
        qWarning("%s", qPrintable(text));
    return true;
}
} // namespace

Unattended::Unattended() {
    ++unattended_holds;
}
Unattended::~Unattended() {
    --unattended_holds;
}
bool unattended() {
    return unattended_holds > 0;
}

// Either switch empties both the queued answers and the record, so one test's leftovers do not
// answer the next.
void set_test_mode(bool on) {
    hook_on = on;
    answers().clear();
    record().clear();
}
bool test_mode() {
    return hook_on;
}
void queue(const Queued &a) {
    answers().enqueue(a);
}
QList<Shown> &record() {
    static QList<Shown> r;
    return r;
}
// Counts exact kinds only: an unattended question is recorded as "unanswered question" and is not
// counted under "question".
int count(const QString &kind) {
    int n = 0;
    for (const Shown &s : record())
        n += s.kind == kind;
    return n;
}

void message(QWidget *parent, const QString &text, const QString &title, Icon icon) {
    // Checked before test mode, so an unattended prompt is recorded only as unanswered and takes
    // no queued answer.
    if (nobody_answers(QStringLiteral("message"), title, text)) return;
    if (hook_on) {
        note(QStringLiteral("message"), title, text);
        // A message takes one queued answer and ignores it, which keeps the queue in step with the
        // order of the prompts.
        next_answer();
        return;
    }
    QMessageBox box(to_qt(icon), app_title(title), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

Answer question(QWidget *parent, const QString &text, const QString &title, Buttons buttons, Icon icon) {
    if (nobody_answers(QStringLiteral("question"), title, text)) {
        // The defaults are Ok where it is the only button, No for yes/no, and Cancel for the sets
        // that offer a Cancel button.
        switch (buttons) {
        case Buttons::ok:
            return Answer::ok;
        case Buttons::yes_no:
            return Answer::no;
        default:
            return Answer::cancel;
        }
    }
    if (hook_on) {
        note(QStringLiteral("question"), title, text);
        if (auto a = next_answer()) return a->answer;
        // With the queue empty, the answer is Cancel for ok/cancel and No for every other set,
        // Buttons::ok and yes/no/cancel included.
        return buttons == Buttons::ok_cancel ? Answer::cancel : Answer::no;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    switch (buttons) {
    case Buttons::ok:
        b = QMessageBox::Ok;
        break;
    case Buttons::ok_cancel:
        b = QMessageBox::Ok | QMessageBox::Cancel;
        break;
    case Buttons::yes_no:
        b = QMessageBox::Yes | QMessageBox::No;
        break;
    case Buttons::yes_no_cancel:
        b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        break;
    }
    QMessageBox box(to_qt(icon), app_title(title), text, b, parent);
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::ok;
    case QMessageBox::Yes:
        return Answer::yes;
    case QMessageBox::No:
        return Answer::no;
    default:
        return Answer::cancel;
    }
}

std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &initial) {
    if (nobody_answers(QStringLiteral("input"), title, prompt)) return std::nullopt;
    if (hook_on) {
        note(QStringLiteral("input"), title, prompt);
        // The initial text is set on the entry just appended, so tests can check what the field
        // would have held.
        record().last().initial = initial;
        auto a = next_answer();
        if (!a || a->answer == Answer::cancel) return std::nullopt;
        return a->text;
    }
    bool ok = false;
    const QString t =
        QInputDialog::getText(parent, app_title(title), prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) return std::nullopt;
    return t;
}

std::optional<QString> password_input(QWidget *parent, const QString &prompt, const QString &title) {
    if (nobody_answers(QStringLiteral("password"), title, prompt)) return std::nullopt;
    if (hook_on) {
        note(QStringLiteral("password"), title, prompt);
        auto a = next_answer();
        if (!a || a->answer == Answer::cancel) return std::nullopt;
        return a->text;
    }
    bool ok = false;
    const QString t =
        QInputDialog::getText(parent, app_title(title), prompt, QLineEdit::Password, QString(), &ok);
    if (!ok) return std::nullopt;
    return t;
}

QString start_folder(const QString &folder) {
    // An empty folder stays empty and leaves the file dialog its own choice of where to start.
    if (folder.isEmpty()) return folder;
    // Qt's file dialog takes the last name of a folder that does not exist for the file name,
    // and Save would write a file of that name.
    QString dir = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Climbs to the nearest folder that exists: for "/home/a/gone/deeper" with only "/home/a"
    // present, two steps up give "/home/a".
    while (!QFileInfo(dir).isDir()) {
        const QString up = QFileInfo(dir).absolutePath();
        // A path whose parent is itself, with still no folder found, gives the home folder
        // instead.
        if (up == dir) return QDir::homePath();
        dir = up;
    }
    return dir;
}

namespace {
// What a file dialog is given: its folder, and the proposed name inside it.
QString start_place(const QString &folder, const QString &file_name) {
    const QString dir = start_folder(folder);
    if (file_name.isEmpty()) return dir;
    return dir.isEmpty() ? file_name : QDir(dir).filePath(file_name);
}

QString file_answer(const QString &kind, const QString &title, const QString &folder,
                    const QString &file_name = {}) {
    // The record keeps the folder the dialog would have opened, after start_folder, and the
    // proposed file name as its fourth member.
    record().append(Shown{kind, title, start_folder(folder), file_name});
    auto a = next_answer();
    // An empty string stands for no file chosen, as Qt's file dialogs give back on cancel.
    if (!a || a->answer == Answer::cancel) return {};
    return a->text;
}
} // namespace

QString open_file(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                  const QString &file_name) {
    if (nobody_answers(QStringLiteral("open"), title, folder)) return {};
    if (hook_on) return file_answer(QStringLiteral("open"), title, folder, file_name);
    return QFileDialog::getOpenFileName(parent, title, start_place(folder, file_name), filter);
}

QString save_file(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                  const QString &file_name) {
    if (nobody_answers(QStringLiteral("save"), title, folder)) return {};
    if (hook_on) return file_answer(QStringLiteral("save"), title, folder, file_name);
    // With this flag the dialog asks nothing when the chosen file already exists.
    return QFileDialog::getSaveFileName(parent, title, start_place(folder, file_name), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString choose_folder(QWidget *parent, const QString &title, const QString &folder) {
    if (nobody_answers(QStringLiteral("folder"), title, folder)) return {};
    if (hook_on) return file_answer(QStringLiteral("folder"), title, folder);
    return QFileDialog::getExistingDirectory(parent, title, start_folder(folder));
}

std::optional<QColor> color(QWidget *parent, const QColor &initial) {
    if (nobody_answers(QStringLiteral("color"), QString(), initial.name())) return std::nullopt;
    if (hook_on) {
        note(QStringLiteral("color"), QString(), initial.name());
        auto a = next_answer();
        if (!a || a->answer == Answer::cancel) return std::nullopt;
        return a->color;
    }
    const QColor c = QColorDialog::getColor(initial, parent);
    // A cancelled colour dialog gives back an invalid colour, which is turned here into no answer.
    if (!c.isValid()) return std::nullopt;
    return c;
}

void beep() {
    if (nobody_answers(QStringLiteral("beep"), QString(), QString())) return;
    if (hook_on) {
        // A beep is recorded but takes no queued answer, unlike a message.
        note(QStringLiteral("beep"), QString(), QString());
        return;
    }
    QApplication::beep();
}

} // namespace prompts
