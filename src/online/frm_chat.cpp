/*
 * Shows the chat page inside this window through the web-view module, and falls back to the user's
 * browser when no view can be made. The constructor lays out a page area that takes all the spare
 * height, with a hidden status label beneath it. navigate asks for a fresh view on each call and
 * uses the status label to say why the page is elsewhere or has ended.
 */
#include "online/frm_chat.h"

#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/web_view.h"

frm_chat::frm_chat(QWidget &parent, const LanguageTexts &texts)
    : QWidget(&parent, Qt::Window), texts_(texts) {
    setObjectName(QStringLiteral("frm_chat"));
    setWindowTitle(QStringLiteral("QVR Chat"));
    resize(800, 600);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    page_area = new QWidget(this);
    page_area->setObjectName(QStringLiteral("page_area"));
    layout->addWidget(page_area, 1);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setTextFormat(Qt::PlainText);
    status->setWordWrap(true);
    status->setContentsMargins(6, 4, 6, 4);
    status->hide();
    layout->addWidget(status);
}

void frm_chat::navigate(const QString &address) {
    QString why;
    WebBrowser1 = web_view::show(page_area, QStringLiteral("WebBrowser1"), QUrl(address), why, [this] {
        // The page went with its helper; the chat's next opening loads it anew.
        WebBrowser1 = nullptr;
        status->setText(texts_.own(own_messages::chat_page_ended));
        status->show();
    });
    // A view was made: a status left by an earlier fallback or by an ended page is hidden again.
    if (WebBrowser1) {
        status->hide();
        return;
    }
    // The technical reason goes to stderr only; the user reads the language text instead.
    std::fprintf(stderr, "merovandilstek: chat in the browser: %s\n", qPrintable(why));
    status->setText(texts_.own(own_messages::chat_in_browser));
    status->show();
    // The opener may end after this window: the main window hears how.
    QWidget *main_window = parentWidget();
    shell::open_web_address(main_window, address, [this, main_window](const own_messages::Message &failure) {
        // An empty message means the browser opened; only a real failure is shown, as a warning.
        if (!failure.isEmpty())
            prompts::message(main_window, texts_.own(failure), QString(), prompts::Icon::warning);
    });
}
