#pragma once

#include <QString>

class QUrl;
class QWidget;

// Web pages inside the program's windows, through the web-view module loaded at the first page.
namespace web_view {

// Shows `url` in a view named `name` filling `host`; null, with `why` telling the reason in
// English, when the module is missing or does not load.
QWidget *show(QWidget *host, const QString &name, const QUrl &url, QString &why);

} // namespace web_view
