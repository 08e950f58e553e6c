#include "support/fixture.h"

#include <QApplication>
#include <QColor>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QTest>
#include <QTreeView>
#include <algorithm>

#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/web_view.h"
#include "settings/core/settings_lines.h"

// An empty path means a new temporary directory owned by this object.
ProgramFolder::ProgramFolder() : ProgramFolder(QString()) {}

ProgramFolder::ProgramFolder(const QString &existing) {
    if (existing.isEmpty()) {
        // own_ keeps the temporary directory, and so the folder, for as long as the object lives;
        // with an existing path it stays null and nothing is removed.
        own_ = std::make_unique<QTemporaryDir>();
        path_ = own_->path();
    } else {
        path_ = existing;
    }
    // Saved so the destructor can put it back; an empty old value is treated as unset, so a
    // variable that was set but empty comes back unset.
    old_home_ = qgetenv("MEROVANDILSTEK_HOME");
    qputenv("MEROVANDILSTEK_HOME", path_.toLocal8Bit());
    prompts::set_test_mode(true);
}

ProgramFolder::~ProgramFolder() {
    if (old_home_.isEmpty())
        qunsetenv("MEROVANDILSTEK_HOME");
    else
        qputenv("MEROVANDILSTEK_HOME", old_home_);
}

QString source_resources() {
    return QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES);
}

QStringList ProgramFolder::complete_settings(const QMap<int, QString> &lines) {
    QStringList l = settings_lines::new_file();
    l[1] = source_resources() + QStringLiteral("/Français.lng");
    l[8] = QStringLiteral("France");
    l[26] = QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    l[27] = QStringLiteral("t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");
    l[28] = QStringLiteral("73");
    l[29] = QStringLiteral("1");
    // Overrides are 1-based: a key of 9 replaces l[8]. Keys must lie between 1 and the number of
    // lines.
    for (auto it = lines.begin(); it != lines.end(); ++it)
        l[it.key() - 1] = it.value();
    return l;
}

void ProgramFolder::write_settings(const QMap<int, QString> &lines) const {
    text_file::write_lines(settings_path(), complete_settings(lines));
}

QStringList ProgramFolder::read_settings() const {
    return text_file::read_lines(settings_path(), settings_lines::max_file_size).lines;
}

// old_path_ is taken in the initialiser list, before PATH is changed below.
UrlCatcher::UrlCatcher(int status) : old_path_(qgetenv("PATH")) {
    const QByteArray log = QFile::encodeName(bin_.filePath(QStringLiteral("opened")));
    // The script appends its first argument to the log file "opened", one per line, and exits with
    // `status`.
    const QByteArray script =
        "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\nexit " + QByteArray::number(status) + "\n";
    // Named as shell::program() names the opener, so the program finds this script first on the
    // PATH.
    QFile f(bin_.filePath(shell::program()));
    if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size()) qFatal("cannot write the opener");
    f.close();
    // Only the owner may read, write and run it; without the execute bit the shell could not start
    // it.
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Prepending keeps every other program on the old PATH reachable.
    qputenv("PATH", QFile::encodeName(bin_.path()) + ":" + old_path_);
}

UrlCatcher::~UrlCatcher() {
    qputenv("PATH", old_path_);
}

namespace {

// A launcher runs as a child of the window that started it, until it has ended and the window
// has heard how.
void wait_for_launchers(const QString &program) {
    // Launchers are found by object name among the children of every top-level widget; one still
    // listed means its end has not yet been handled.
    auto running = [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->findChildren<QProcess *>(program).isEmpty()) return true;
        }
        return false;
    };
    // Waits up to 20 seconds while processing events so the processes can end; on a timeout it
    // only warns, and the log is read as it stands.
    if (!QTest::qWaitFor([&] { return !running(); }, 20000)) qWarning("a launcher did not end");
}

} // namespace

QList<QUrl> UrlCatcher::urls() const {
    wait_for_launchers(shell::program());
    QList<QUrl> out;
    QFile f(bin_.filePath(QStringLiteral("opened")));
    if (!f.open(QIODevice::ReadOnly)) return out;
    // Each non-empty line is one address, parsed as already encoded.
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (!line.isEmpty()) out.append(QUrl::fromEncoded(line));
    }
    return out;
}

StandInLauncher::StandInLauncher(const QString &program, Ending ending, int status)
    : program_(program), old_path_(qgetenv("PATH")) {
    const QByteArray log = QFile::encodeName(bin_.filePath(QStringLiteral("arguments")));
    const QByteArray gate = QFile::encodeName(bin_.filePath(QStringLiteral("gate")));
    const QByteArray waiting = QFile::encodeName(bin_.filePath(QStringLiteral("waiting")));
    QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n";
    // With `signal` the script kills itself with SIGKILL after logging, so the caller sees a crash
    // rather than an exit status.
    if (ending == Ending::signal) script += "kill -KILL $$\n";
    // With `gate` the script creates the waiting file, then polls for the gate file every 0.05 s
    // for at most 1200 rounds, about 60 seconds, and exits with `status` either way.
    if (ending == Ending::gate)
        script += ": > '" + waiting + "'\nn=0\nwhile [ ! -e '" + gate +
                  "' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n+1)); done\n";
    script += "exit " + QByteArray::number(status) + "\n";
    // With `missing` no file is written at all.
    if (ending != Ending::missing) {
        QFile f(bin_.filePath(program));
        if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size())
            qFatal("cannot write the launcher");
        f.close();
        // With `unrunnable` the execute bit is left out.
        f.setPermissions(ending == Ending::unrunnable
                             ? QFile::ReadOwner | QFile::WriteOwner
                             : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A launcher that cannot be run is alone on the PATH, so that no other copy is found instead.
    const bool alone = ending == Ending::missing || ending == Ending::unrunnable;
    qputenv("PATH", QFile::encodeName(bin_.path()) + (alone ? QByteArray() : ":" + old_path_));
}

StandInLauncher::~StandInLauncher() {
    qputenv("PATH", old_path_);
}

QStringList StandInLauncher::arguments() const {
    wait_for_launchers(program_);
    QFile f(bin_.filePath(QStringLiteral("arguments")));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // SkipEmptyParts drops the empty piece after the final newline; an empty argument is dropped
    // as well.
    return QString::fromUtf8(f.readAll()).split(QChar('\n'), Qt::SkipEmptyParts);
}

// True once the gated script has created its waiting file, just before it starts polling.
bool StandInLauncher::waiting() const {
    return QFileInfo::exists(bin_.filePath(QStringLiteral("waiting")));
}

void StandInLauncher::let_go() const {
    // Opening for writing creates the empty gate file the script polls for; the temporary QFile
    // closes it when it goes.
    QFile(bin_.filePath(QStringLiteral("gate"))).open(QIODevice::WriteOnly);
}

bool lies_on_top(QWidget *control) {
    QWidget *parent = control->parentWidget();
    // childAt takes the centre in the parent's coordinates, which geometry() uses; a control with
    // no parent is never on top.
    QWidget *hit = parent ? parent->childAt(control->geometry().center()) : nullptr;
    // A hit on a descendant counts too, because childAt returns the deepest widget at that point.
    return !control->isHidden() && (hit == control || control->isAncestorOf(hit));
}

QString save_screenshot(const QImage &picture, const QString &name) {
    // The folder is made if it is missing. A failed save is not reported; the path is returned all
    // the same.
    const QString dir = QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT);
    QDir().mkpath(dir);
    const QString path = dir + QChar('/') + name + QStringLiteral(".png");
    picture.save(path);
    return path;
}

QString save_screenshot(QWidget *w, const QString &name) {
    return save_screenshot(w->grab().toImage(), name);
}

namespace {

// The page drawn over `view`, once its point at half its width and three quarters of its height
// has `colour` and something else is drawn on it; null when none came so within `timeout_ms`.
QImage web_page_drawn(QWidget *view, const QColor &colour, int timeout_ms) {
    QTemporaryDir dir;
    // A space in the name, as a user's folders have.
    const QString file = dir.filePath(QStringLiteral("page as shown.png"));
    QImage drawn;
    // Asked again until the page is drawn: a condition waited for, not a time. A page never drawn
    // leaves `drawn` null, which the caller reports.
    (void)QTest::qWaitFor(
        [&] {
            // Read before the request so that a picture finished afterwards can be told from an
            // earlier one.
            const int before = view->property("pictures").toInt();
            // A request that cannot be made ends the outer wait at once, leaving `drawn` null.
            if (!web_view::picture(view, file)) return true;
            // Gives the view up to 5 seconds to report one more picture; when none comes, the
            // whole wait ends too.
            if (!QTest::qWaitFor([&] { return view->property("pictures").toInt() > before; }, 5000))
                return true;
            // A picture that was not made becomes a null image, which fails the size check, and
            // the page is asked for again.
            const QImage page = view->property("pictured").toBool()
                                    ? QImage(file).convertToFormat(QImage::Format_RGB32)
                                    : QImage();
            // The sample point, for example (400, 450) in an 800×600 view, must already show the
            // background colour.
            if (page.size() != view->size() ||
                page.pixelColor(page.width() / 2, page.height() * 3 / 4) != colour)
                return false;
            // The background alone is drawn first, the text after it.
            const QRgb ground = colour.rgb();
            for (int y = 0; y < page.height(); ++y) {
                const auto *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
                // Alpha is forced to opaque before comparing, so only a pixel of another colour
                // counts as drawn; a page of plain background is asked for again.
                if (std::any_of(row, row + page.width(),
                                [&](QRgb c) { return (c | 0xFF000000u) != ground; })) {
                    drawn = page;
                    return true;
                }
            }
            return false;
        },
        timeout_ms);
    return drawn;
}

} // namespace

QImage with_picture_over(QWidget *window, QWidget *view, const QImage &picture) {
    // The base is the window's own grab, showing the view's area as the window itself draws it.
    QImage shot = window->grab().toImage();
    // Scaled to fit inside the view with its proportions kept: a 400×300 picture in a 200×200 view
    // becomes 200×150, placed 25 pixels down so it is centred.
    const QImage fitted = picture.scaled(view->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // mapTo turns the centring offset inside the view into window coordinates.
    const QPoint at = view->mapTo(
        window, QPoint((view->width() - fitted.width()) / 2, (view->height() - fitted.height()) / 2));
    QPainter painter(&shot);
    painter.drawImage(at, fitted);
    painter.end();
    return shot;
}

const QByteArray test_chat_page("<html><head><title>Chat room</title></head>"
                                "<body style='background:#9ecae1'><h1>QVR chat room</h1></body></html>");
// The colour of test_chat_page's background, which web_page_drawn() samples for.
static const QColor test_chat_background(0x9e, 0xca, 0xe1);

bool save_screenshot_with_chat(QWidget *window, QWidget *view, const QString &name) {
    // Gives the page 20 seconds to be drawn; nothing is saved without it.
    const QImage page = web_page_drawn(view, test_chat_background, 20000);
    if (page.isNull()) return false;
    save_screenshot(with_picture_over(window, view, page), name);
    return true;
}

QString picture_difference(const QImage &own, const QImage &reference) {
    // Sizes are compared first, since the pixel loop needs equal sizes.
    if (own.size() != reference.size())
        return QStringLiteral("sizes %1x%2 and %3x%4")
            .arg(own.width())
            .arg(own.height())
            .arg(reference.width())
            .arg(reference.height());
    // Both pictures are converted to one format so that pixels compare as ARGB values, alpha
    // included.
    const QImage a = own.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    if (count == 0) return {};
    return QStringLiteral("%1 pixels differ, the first at (%2, %3): %4 against %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor::fromRgba(a.pixel(first)).name(QColor::HexArgb),
             QColor::fromRgba(b.pixel(first)).name(QColor::HexArgb));
}

void language_rows(const char *column) {
    QTest::addColumn<QString>(column);
    // Each row is named by the UTF-8 bytes, and its column value is the same text as a QString.
    for (const char *l : {"Français", "English", "deutsche", "nederlands", "espanol", "Italiano"})
        QTest::newRow(l) << QString::fromUtf8(l);
}

bool click_row(QTreeView *list, const QString &text) {
    // Only the model's top-level rows are searched, by the display text of column 0; the first
    // match is clicked.
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QModelIndex row = list->model()->index(r, 0);
        if (row.data().toString() != text) continue;
        // Scrolled first so that visualRect gives a point inside the viewport, where the click
        // lands.
        list->scrollTo(row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
        return true;
    }
    return false;
}

QWidget *focused_child(const QWidget *area) {
    QWidget *f = QApplication::focusWidget();
    // Climbs from the focus widget to the ancestor whose parent is `area`; reaching the top
    // without meeting `area` gives null.
    while (f && f->parentWidget() != area)
        f = f->parentWidget();
    return f;
}

void press_key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget *target = QApplication::focusWidget();
    // QVERIFY fails the current test and returns from this function when nothing has the focus.
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

QLineEdit *picker_text_box(QDateTimeEdit *picker) {
    auto *box = picker->findChild<QLineEdit *>();
    // A missing text box ends the program instead of clicking at a meaningless place.
    if (!box) qFatal("a picker without its text box");
    return box;
}

QPoint picker_part_position(QDateTimeEdit *picker, int part) {
    QLineEdit *edit = picker_text_box(picker);
    const QString shown = edit->text();
    const int y = edit->height() / 2;
    // For -1, a point one pixel inside the box's left edge, at mid height.
    if (part < 0) return QPoint(1, y);
    // Each part is two characters plus one separator, so part n starts at character 3n.
    const int start = 3 * part;
    // Only the third part of a ten-character text is four long: in dd/MM/yyyy, part 2 starts at
    // character 6 and spans four characters.
    const int length = part == 2 && shown.size() == 10 ? 4 : 2;
    const QFontMetrics m(edit->font());
    // The text starts after the box's margins and the two pixels every line edit keeps.
    const int left = edit->contentsMargins().left() + edit->textMargins().left() + 2;
    // x is the width of the text before the part plus half the part's own width.
    return QPoint(
        left + m.horizontalAdvance(shown.left(start)) + m.horizontalAdvance(shown.mid(start, length)) / 2, y);
}

QStringList told_at(const QList<prompts::Shown> &shown) {
    QStringList told;
    for (const prompts::Shown &p : shown)
        told << p.text;
    return told;
}
