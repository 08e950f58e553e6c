#pragma once

#include <QWidget>

class QLabel;
class LanguageTexts;

// The chat window: the maker's chat page in a web view (WebBrowser1, made by the web-view module
// at the first page), with a status line that says why when the page opens in the user's
// browser instead.
class frm_chat : public QWidget {
    Q_OBJECT
public:
    // A window of `parent`'s, its status line in the language of `texts`.
    frm_chat(QWidget &parent, const LanguageTexts &texts);

    // Loads `address` again, in the window or else in the user's browser.
    void navigate(const QString &address);

private:
    QWidget *page_area = nullptr;
    QLabel *status = nullptr;
    QWidget *WebBrowser1 = nullptr; // null until the first page is shown

    const LanguageTexts &texts_;
};
