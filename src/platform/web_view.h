#pragma once

#include <QString>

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
// view's dynamic property "title" follows the page's title.
QWidget *show(QWidget *host, const QString &name, const QUrl &url, QString &why);

} // namespace web_view
