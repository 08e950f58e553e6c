/*
 * Builds the news window: a fixed-size window with a picture painted across its top, the forum and
 * news lists below it and the Update button at the bottom, all placed from design positions in
 * twips. Feeds fills it through show_titles and show_updating. A click on a row goes back to
 * Feeds::open_link with that row's address, and Update goes to Feeds::update_from_window.
 * Form_Load adds the colours and gives both lists their width and height, which the constructor
 * does not set.
 */
#include "online/frm_css.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

#include "online/feeds.h"

namespace {
// The lists' one column leaves room for the frame.
constexpr int caption_margin = 3;
// Design places in twips, shown at 15 twips a pixel.
constexpr int px(int twips) {
    // Adding 7 before dividing rounds to the nearest pixel: 375 twips give 382 / 15 = 25, 1680
    // give 112 and 3360 give 224.
    return (twips + 7) / 15;
}
const QColor back_colour(137, 158, 186);
const QColor list_back(235, 235, 235);
const QColor list_text(54, 77, 103);
// The lists' headings, the same in every language.
const QString forum_heading = QStringLiteral("Last messages on the Forum");
const QString news_heading = QStringLiteral("Last News");

// The picture at the top: water under an evening sky, a few reeds and the window's name.
void paint_picture(QPainter &p, const QRect &r) {
    // The sky takes the top six tenths and the water the rest: for the 117-pixel picture, 117 * 6
    // / 10 = 70 rows of sky and 47 of water.
    QLinearGradient sky(r.topLeft(), QPoint(r.left(), r.top() + r.height() * 6 / 10));
    sky.setColorAt(0, QColor(54, 77, 103));
    sky.setColorAt(1, QColor(196, 214, 232));
    p.fillRect(QRect(r.left(), r.top(), r.width(), r.height() * 6 / 10), sky);
    const QRect water(r.left(), r.top() + r.height() * 6 / 10, r.width(), r.height() - r.height() * 6 / 10);
    QLinearGradient deep(water.topLeft(), water.bottomLeft());
    deep.setColorAt(0, QColor(92, 128, 160));
    deep.setColorAt(1, QColor(38, 62, 88));
    p.fillRect(water, deep);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(225, 235, 245, 150), 1.2));
    // Four rows of waves, 10 pixels apart, with odd rows shifted 25 pixels. Each wave is two
    // 20-pixel curves, one wave every 60 pixels, stopping 30 pixels short of the right edge.
    for (int row = 0; row < 4; ++row) {
        const int y = water.top() + 8 + row * 10;
        for (int x = r.left() + 10 + (row % 2) * 25; x < r.right() - 30; x += 60) {
            QPainterPath wave(QPointF(x, y));
            wave.quadTo(x + 10, y - 3, x + 20, y);
            wave.quadTo(x + 30, y + 3, x + 40, y);
            p.drawPath(wave);
        }
    }
    p.setPen(QPen(QColor(48, 84, 40), 2));
    // Nine reeds, 7 pixels apart, in the last 70 pixels. Each rises from just below the water line
    // to a top that (k * 13) % 25 varies, leaning by -1 to +1 pixels.
    for (int k = 0; k < 9; ++k) {
        const int x = r.right() - 70 + k * 7;
        p.drawLine(QPointF(x, water.top() + 12), QPointF(x + (k % 3) - 1, r.top() + 30 + (k * 13) % 25));
    }
    QFont title = p.font();
    title.setPointSize(15);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(255, 255, 255));
    // The title keeps to the upper half and stops 90 pixels short of the right edge, clear of the
    // reeds.
    p.drawText(r.adjusted(16, 12, -90, -r.height() / 2), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Forum / News"));
}
} // namespace

frm_css::frm_css(Feeds &feeds) : QWidget(nullptr), feeds_(feeds) {
    setObjectName(QStringLiteral("frm_css"));
    setWindowTitle(QStringLiteral("Forum / News SendraVolique"));
    // Closed by its frame, the window is unloaded: the next use makes it again.
    setAttribute(Qt::WA_DeleteOnClose);
    // 5970 / 15 and 5535 / 15 give 398 by 369 pixels, which the user cannot resize.
    setFixedSize(inner_width, inner_height);
    ListView_forum = Feeds::make_feed_list(this, "ListView_forum");
    ListView_News = Feeds::make_feed_list(this, "ListView_News");
    cmd_update = new QPushButton(QStringLiteral("Update"), this);
    cmd_update->setObjectName(QStringLiteral("cmd_update"));
    // Converted, the button sits at x 72, y 336, 241 wide and 25 high, below the news list, which
    // ends at 224 + 105 = 329.
    cmd_update->setGeometry(px(1080), px(5040), px(3615), px(375));
    ListView_forum->move(0, px(1680));
    ListView_News->move(0, px(3360));
    // Headed from the start: a window shown before the feeds came (the start-up without the
    // maker's page) would show the header's default number instead.
    ListView_forum->setHeaderLabels({forum_heading});
    ListView_News->setHeaderLabels({news_heading});
    connect(cmd_update, &QPushButton::clicked, this, [this] { cmd_update_Click(); });
    connect(ListView_forum, &QTreeWidget::itemClicked, this, [this] { ListView_forum_ItemClick(); });
    connect(ListView_News, &QTreeWidget::itemClicked, this, [this] { ListView_News_ItemClick(); });
}

frm_css::~frm_css() {
    // The held link is cleared as the window goes.
    Form_Terminate();
}

void frm_css::Form_Load() {
    QPalette window_palette = palette();
    window_palette.setColor(QPalette::Window, back_colour);
    setPalette(window_palette);
    setAutoFillBackground(true);
    QPalette button = cmd_update->palette();
    button.setColor(QPalette::Button, list_back);
    cmd_update->setPalette(button);
    for (QTreeWidget *list : {ListView_forum, ListView_News}) {
        QPalette p = list->palette();
        p.setColor(QPalette::Base, list_back);
        p.setColor(QPalette::Text, list_text);
        list->setPalette(p);
        // x is px(2) = 0, the width px(5966) = 398 and the height px(1575) = 105; each list keeps
        // the y the constructor gave it.
        list->setGeometry(px(2), list->y(), px(5970 - 4), px(1575));
        // The column is 398 - 3 = 395 wide; std::max keeps it from going negative on a list
        // narrower than the margin.
        list->setColumnWidth(0, std::max(0, list->width() - caption_margin));
    }
}

void frm_css::show_titles(const std::array<QString, 11> &forum, const std::array<QString, 11> &news) {
    feeds_.fill_list(ListView_forum, forum_heading, caption_margin, forum);
    feeds_.fill_list(ListView_News, news_heading, caption_margin, news);
}

void frm_css::show_updating(bool updating) {
    cmd_update->setEnabled(!updating);
    cmd_update->setText(updating ? QStringLiteral("Sendravolique Forum Updating") : QStringLiteral("Update"));
}

void frm_css::cmd_update_Click() {
    feeds_.update_from_window();
}

void frm_css::item_click(QTreeWidget *list, const std::array<QString, 11> &links) {
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty()) return;
    // Rows count from 0 and the link arrays from 1. An item that is not a top-level row gives -1
    // and so k = 0, which is refused like any row past the tenth.
    const int k = list->indexOfTopLevelItem(selected.first()) + 1;
    if (k < 1 || k > 10) return;
    // A row with no address opens nothing.
    if (links[k].isEmpty()) return;
    // The address is kept in lien_css_ while it is handed on.
    lien_css_ = links[k];
    feeds_.open_link(this, links[k]);
    // Cleared once open_link returns, so lien_css reads the address only during the hand-over.
    lien_css_.clear();
}

void frm_css::ListView_forum_ItemClick() {
    item_click(ListView_forum, feeds_.forum_links());
}

void frm_css::ListView_News_ItemClick() {
    item_click(ListView_News, feeds_.news_links());
}

void frm_css::Form_Terminate() {
    lien_css_.clear();
}

void frm_css::paintEvent(QPaintEvent *event) {
    // The base paint comes first, then the picture over its 397 by 117 pixels at the top left.
    QWidget::paintEvent(event);
    QPainter p(this);
    paint_picture(p, QRect(0, 0, picture_width, picture_height));
}
