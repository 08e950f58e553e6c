#pragma once

#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

namespace prompts {
struct Shown;
}

class QDateTimeEdit;
class QLineEdit;
class QTreeView;

// A fresh, empty program folder for one test: MEROVANDILSTEK_HOME points at it while the object
// lives. The prompts hook is on, so no message box ever blocks.
class ProgramFolder {
public:
    ProgramFolder();
    // The folder another process of the test made and keeps (a child job's parent's): the same,
    // the folder staying when the object goes.
    explicit ProgramFolder(const QString &existing);
    ~ProgramFolder();
    QString path() const { return path_; }
    QString file(const QString &name) const { return path_ + QChar('/') + name; }
    QString settings_path() const { return file(QStringLiteral("merovandilstek.ini")); }

    // Writes a complete settings file: country, language (line 2 naming the shipped French
    // file), GUID and parameter names set, so no first-start dialog runs. `lines` overrides
    // single lines (1-based).
    void write_settings(const QMap<int, QString> &lines = {}) const;
    static QStringList complete_settings(const QMap<int, QString> &lines = {});
    QStringList read_settings() const;

private:
    std::unique_ptr<QTemporaryDir> own_;
    QString path_;
    QByteArray old_home_;
};

// The shipped resource folder of the source tree.
QString source_resources();

// One `_data` row per shipped language file, named by the file's name without ".lng", in a
// QString column `column`.
void language_rows(const char *column);

// Calls `fn` with the active modal widget of type T once one is shown, however long that takes
// (polls every 10 ms). Arm it before the code that opens the dialog. The watch ends with the test
// function and data row that armed it, and sooner with `until` (the window under test) when one
// is given, never on a clock: `fn` may hold references to that function's locals, and never runs
// once they are gone.
template <typename T> void when_modal(std::function<void(T *)> fn, QObject *until = nullptr) {
    auto *timer = new QTimer(until);
    timer->setInterval(10);
    const QByteArray function(QTest::currentTestFunction());
    const QByteArray row(QTest::currentDataTag());
    QObject::connect(timer, &QTimer::timeout, [timer, fn, function, row] {
        if (QByteArray(QTest::currentTestFunction()) != function ||
            QByteArray(QTest::currentDataTag()) != row) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget()); w && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        }
    });
    timer->start();
}

// Clicks the row of `list` whose first column shows `text`, scrolled into view first as the
// keeper scrolls to it; false when no row shows it.
bool click_row(QTreeView *list, const QString &text);

// The child of `area` that holds the keyboard, where a box inside a control (a combo box's text)
// counts as the control; null when the keyboard is elsewhere.
QWidget *focused_child(const QWidget *area);

// A key pressed where the keyboard is.
void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Calls `fn` with the first window of type T that shows modally over `below`, which stays open
// until then: a question put while another window is already asking. The watch ends with `below`.
template <typename T> void when_modal_over(QWidget *below, std::function<void(T *)> fn) {
    auto *timer = new QTimer(below);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, below, fn] {
        auto *w = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!w || w == below || !w->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        fn(w);
    });
    timer->start();
}

// Catches every address the program hands to the desktop, so no test starts a browser: a
// stand-in for the desktop's opener, first on the PATH for as long as it lives, writes down the
// address it is given and ends with `status` (0: a program took it; 3, the opener's own: no
// program is set up for it).
class UrlCatcher {
public:
    explicit UrlCatcher(int status = 0);
    ~UrlCatcher();
    UrlCatcher(const UrlCatcher &) = delete;
    UrlCatcher &operator=(const UrlCatcher &) = delete;
    // The addresses handed to the desktop so far, in order, once every opener the program
    // started has ended and the program has heard how.
    QList<QUrl> urls() const;

private:
    QTemporaryDir bin_;
    QByteArray old_path_;
};

// A stand-in for one of the desktop's launchers (`program`: "xdg-open", "xdg-email") for as long as
// it lives, first on the PATH: it writes down the argument it is given and ends as `ending` says.
class StandInLauncher {
public:
    enum class Ending {
        status,     // ends by itself with `status`
        signal,     // is killed by a signal: it crashed
        gate,       // waits until let_go() (a minute at most), then ends with `status`
        missing,    // there is no such program on the PATH at all
        unrunnable, // the file is there but may not be run
    };
    StandInLauncher(const QString &program, Ending ending, int status = 0);
    ~StandInLauncher();
    StandInLauncher(const StandInLauncher &) = delete;
    StandInLauncher &operator=(const StandInLauncher &) = delete;
    // The arguments given so far, in order, once every launcher of that name the program started
    // has ended and the program has heard how.
    QStringList arguments() const;
    // Whether a gated stand-in has been given its argument and waits at its gate.
    bool waiting() const;
    void let_go() const;

private:
    QString program_;
    QTemporaryDir bin_;
    QByteArray old_path_;
};

// Writes a picture of `w` into the build tree's test-output folder, for people to look at.
QString save_screenshot(QWidget *w, const QString &name);
// The same for a picture made otherwise (a window with what another process draws over it).
QString save_screenshot(const QImage &picture, const QString &name);

// `window` as the user sees it: its own picture with `picture` laid over the place of `view`
// (a web page or a video another process or the system draws there), fitted into it as a video
// is, its sides kept in proportion.
QImage with_picture_over(QWidget *window, QWidget *view, const QImage &picture);

// The chat page the tests' server gives: a title, a heading, and a background of its own colour,
// by which save_screenshot_with_chat() knows the page drawn.
extern const QByteArray test_chat_page;
// Writes `window` as the user sees it with the chat page that the helper program draws over
// `view` laid over it (with_picture_over()). The page is asked for until it covers the whole view
// in its background colour with something else drawn on it (the page's drawing comes a little
// after its title, its text after its background), for at most 20 s; false, nothing written,
// when it did not come so.
bool save_screenshot_with_chat(QWidget *window, QWidget *view, const QString &name);

// Where two pictures first differ (colours with their alpha), and how many pixels do; empty when
// they agree pixel for pixel.
QString picture_difference(const QImage &own, const QImage &reference);

// Whether `control` is shown and is what lies on top at its own centre, not under a sibling.
bool lies_on_top(QWidget *control);

// The box in which a date or time picker shows its value, where a click lands.
QLineEdit *picker_text_box(QDateTimeEdit *picker);
// Where the middle of part `part` (0 the first) of what `picker` shows lies in its text box, its
// parts being two characters and one separator apart ("dd/MM/yyyy", "HH:mm:ss"); its left edge
// for -1.
QPoint picker_part_position(QDateTimeEdit *picker, int part);

// The texts of the prompts `shown` (a start's, or the record of those shown so far), one each.
QStringList told_at(const QList<prompts::Shown> &shown);
