#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

class QWidget;

// Message boxes, questions, input boxes, file and colour choices, and the beep. Tests queue the
// next answers and read back every message shown, so no test ever blocks on a modal window.
namespace prompts {

enum class Icon { none, information, warning, critical, question };
enum class Buttons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class Answer { ok, cancel, yes, no };

void message(QWidget *parent, const QString &text, const QString &title = {}, Icon icon = Icon::none);
Answer question(QWidget *parent, const QString &text, const QString &title = {},
                Buttons buttons = Buttons::yes_no, Icon icon = Icon::question);
// Nothing when the user cancelled.
std::optional<QString> input(QWidget *parent, const QString &prompt, const QString &title = {},
                             const QString &initial = {});
// The same for a password: what is typed shows as stars and is never recorded by the test hook.
std::optional<QString> password_input(QWidget *parent, const QString &prompt, const QString &title = {});
// Empty when cancelled. A file dialog starts in `folder`, or the nearest folder above it that
// exists, with `file_name` as the proposed name (none when empty).
QString open_file(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                  const QString &file_name = {});
QString save_file(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                  const QString &file_name = {});
QString choose_folder(QWidget *parent, const QString &title, const QString &folder);
// The folder a file dialog given `folder` opens in.
QString start_folder(const QString &folder);
std::optional<QColor> color(QWidget *parent, const QColor &initial);
void beep();

// While one is held, no one is there to answer (the session or the system ends the program): no
// window opens, a question takes its most careful answer (Cancel where there is one, else No), a
// message goes to the log, and the choices of a file, folder, text or colour come back empty.
// What writes over a file on such an answer keeps it as it is. The test hook records them, their
// kind prefixed with "unanswered ".
class Unattended {
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended &) = delete;
    Unattended &operator=(const Unattended &) = delete;
};
bool unattended();

// ---- test hook ----
struct Shown {
    QString kind; // "message", "question", "input", "open", "save", "folder", "color", "beep"
    QString title;
    QString text;
    QString initial; // an input box's default answer; a file dialog's proposed name
};
struct Queued {
    Answer answer = Answer::ok;
    QString text; // input text or file name; empty with answer cancel means cancelled
    QColor color;
};
// While the hook is on, prompts never open a window: they take the next queued answer (or the
// default, OK / Cancel / no file) and record what they would have shown (a file dialog: the
// folder it starts in and the name it proposes).
void set_test_mode(bool on);
bool test_mode();
void queue(const Queued &answer);
QList<Shown> &record();
int count(const QString &kind);

} // namespace prompts
