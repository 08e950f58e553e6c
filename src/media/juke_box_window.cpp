/*
 * Builds the frame shared by both juke box windows: a category selector, a three-column list, a
 * read-only text panel, a 500 ms timer and two transfers, one for the window's own requests and
 * one for the statistic. Catalogue rows live in rows, and every change to them goes through
 * show_rows, which rebuilds the list from rows. Those changes are naming categories, filtering by
 * the selector's choice and language, and sorting on a header click. The selector's first two
 * items are fixed texts, which filtre takes as its two general choices, followed by the fetched
 * categories.
 */
#include "media/juke_box_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeWidget>

#include "language/language_texts.h"
#include "media/media.h"
#include "media/media_transfer.h"
#include "online/advertising.h"
#include "online/usage_stats.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"

namespace {} // namespace

JukeBoxWindow::JukeBoxWindow(Owners owners, Media &media, const QString &selector_name,
                             const QString &list_name, const QString &number_caption)
    : QWidget(nullptr, Qt::Window), owners_(owners), media_(media) {
    setFixedSize(385, 440);
    selector = new QComboBox(this);
    selector->setObjectName(selector_name);
    selector->setGeometry(8, 8, 369, 24);
    list = new QTreeWidget(this);
    list->setObjectName(list_name);
    list->setGeometry(8, 40, 369, 282);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(3);
    // The number column's caption comes from the derived window.
    list->setHeaderLabels({QStringLiteral("Titre"), number_caption, QStringLiteral("Catégories")});
    list->setColumnWidth(0, 235);
    list->setColumnWidth(1, 35);
    list->setColumnWidth(2, 95);
    list->header()->setSectionsClickable(true);
    QFont f = list->font();
    f.setPointSize(8);
    f.setBold(false);
    list->setFont(f);
    list->setStyleSheet(QStringLiteral("QTreeWidget { background: rgb(192,255,255); }"));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setGeometry(8, 330, 369, 72);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(137, 158, 186));
    setPalette(p);
    setAutoFillBackground(true);
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(137,158,186); }"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->set_interval(500);
    Inet1 = new MediaTransfer(this);
    Inet1->setObjectName(QStringLiteral("Inet1"));
    statistic_transfer = new MediaTransfer(this);
    // Header clicks sort rows themselves rather than through the widget, so rows and the displayed
    // list keep the same order, which the 1-based positions rely on.
    connect(list->header(), &QHeaderView::sectionClicked, this, [this](int c) { column_click(c); });
}

QString JukeBoxWindow::text_of_selector() const {
    return selector->currentText();
}

Task JukeBoxWindow::load_categories() {
    selector->setEnabled(false);
    Inet1->cancel();
    const QString address =
        hosts::address(hosts::Server::media, QStringLiteral("/radio/emission/Category.xml"));
    co_await Inet1->text(address);
    catégories = catalogue::read_categories(Inet1->last().text);
    // While filling_ is set, the derived selector handlers ignore the item changes made during the
    // rebuild.
    filling_ = true;
    selector->clear();
    selector->addItem(owners_.texts.at(323));
    selector->addItem(owners_.texts.at(322));
    for (const catalogue::Category &c : catégories)
        selector->addItem(c.label);
    // Index 0 is the first fixed choice, so every fresh load starts on it.
    selector->setCurrentIndex(0);
    filling_ = false;
    selector->setEnabled(true);
}

void JukeBoxWindow::run_failed() {
    filling_ = false;
    selector->setEnabled(true);
    Text1->setPlainText(owners_.texts.own(own_messages::run_out_of_memory));
}

// Builds rows from the given field indexes, displays them, and returns their titles in row order
// for the side panel.
QStringList JukeBoxWindow::show_catalogue(const catalogue::Records &r, int title, int number, int category) {
    rows = juke_box::rows(r, title, number, category);
    show_rows();
    QStringList titles;
    titles.reserve(rows.size());
    for (const juke_box::Row &row : rows)
        titles.append(row.title);
    return titles;
}

void JukeBoxWindow::show_rows() {
    list->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const juke_box::Row &row : rows)
        items.append(new QTreeWidgetItem(QStringList{row.title, row.number, row.category}));
    list->addTopLevelItems(items);
}

void JukeBoxWindow::catégorisation() {
    juke_box::name_categories(rows, catégories);
    show_rows();
}

void JukeBoxWindow::filtre() {
    juke_box::filter(rows, text_of_selector(), selector->itemText(0), selector->itemText(1),
                     owners_.texts.code_langue());
    show_rows();
}

void JukeBoxWindow::column_click(int column) {
    juke_box::sort(rows, column, juke_box::next_direction(tri_décroissant));
    show_rows();
}

QString JukeBoxWindow::first_title() const {
    return list->topLevelItemCount() > 0 ? list->topLevelItem(0)->text(0) : QString();
}

int JukeBoxWindow::selected_position() const {
    QTreeWidgetItem *item = list->currentItem();
    // Positions are 1-based, with 0 when there is no current item; the players subtract 1 to index
    // rows.
    return item ? list->indexOfTopLevelItem(item) + 1 : 0;
}

void JukeBoxWindow::send_statistic(int kind) {
    // The query is built whatever the mode, but it never goes to the clipboard: what the user
    // copied stays there.
    juke_box::Statistic s;
    s.guid = owners_.stats.guid_stat();
    s.version_text = owners_.stats.version_text();
    const QDateTime now = QDateTime::currentDateTime();
    s.time = now.time();
    s.date = now.date();
    s.number = numéro_en_cours;
    s.duration = durée_en_cours;
    s.kind = kind;
    // Always dd/mm/yyyy: the server reads the date so, whatever the system's own date looks like.
    s.date_separator = QStringLiteral("/");
    // The query is sent only when statistic_sent allows it for the advertising code; otherwise it
    // is dropped.
    if (!juke_box::statistic_sent(owners_.ads.code_pub())) return;
    statistic_task_.start(
        statistic_transfer->send(hosts::address(hosts::Server::media, juke_box::statistic_path(s))));
}

void JukeBoxWindow::place_beside(QWidget *other) const {
    // 16 times the inner width in twips is 16/15 of it in pixels: a little right of this window.
    const QRect outer = frameGeometry();
    // With a 385-pixel width, 385 × 16 / 15 is 410 in integer division, so the other window starts
    // 410 pixels right of this frame's left edge.
    int left = outer.left() + width() * 16 / 15;
    int top = outer.top();
    if (const QScreen *screen = this->screen()) {
        const QRect room = screen->availableGeometry();
        const QSize size = other->frameGeometry().size();
        // This keeps the window within the available screen. With room 0..1919 and a 240-wide
        // window, left is at most 1680; std::max keeps the bounds ordered when the window is wider
        // than the room.
        left = std::clamp(left, room.left(), std::max(room.left(), room.right() + 1 - size.width()));
        top = std::clamp(top, room.top(), std::max(room.top(), room.bottom() + 1 - size.height()));
    }
    other->move(left, top);
}
