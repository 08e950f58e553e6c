#pragma once

#include <QString>
#include <functional>

class QUrl;
class QWidget;

// Web pages inside the program's windows. The page is shown by the helper program
// merovandilstek_chat, started at the first page of each view: Qt WebEngine, its browser engine
// and the OpenGL context it needs are far too heavy for every start.
namespace web_view {

// The helper program's file name, beside the program's modules.
inline constexpr const char *helper_name = "merovandilstek_chat";

// Shows `url` in a view named `name` filling `host` (made at the first call, found again after);
// null, with `why` telling the reason in English, when the helper is missing or cannot run. The
// view's dynamic property "title" follows the page's title. Should the helper end while the view
// lives (a crash, a kill), the error output says how, `ended` is called, and the view goes; the
// next call makes a new one.
QWidget *show(QWidget *host, const QString &name, const QUrl &url, QString &why,
              const std::function<void()> &ended = {});

// Asks the helper behind `view` (made by show()) for a picture of its page as shown, written to
// `file` as PNG: a grab of the program's window holds only the place under the page, since
// another process draws the page. The view's dynamic property "pictures" counts the pictures
// written, "pictured" tells whether the last one was. False when `view` is no such view.
bool picture(QWidget *view, const QString &file);

} // namespace web_view
