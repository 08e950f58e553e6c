#include "online/side_panel.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <utility>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/feeds.h"
#include "online/frm_css.h"
#include "online/web_links.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/core/own_thread.h"
#include "platform/core/paths.h"
#include "platform/core/vb_timer.h"
#include "platform/web_view.h"
#include "records/core/record_store.h"
#include "records/photo_image.h"
#include "records/photos.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "widgets/colour.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"
#include "widgets/picture_box.h"

namespace {

constexpr int slide_show_ms = 20000;
const QString default_picture = QStringLiteral("@qv.jpg");
const QString chat_page = QStringLiteral("/chat.php");
// The tabs' contents stand below the tab captions.
constexpr int below_captions = 25;
// A list's one column leaves room for the scroll bar.
constexpr int column_margin = 39;

QTreeWidget *make_list(QWidget *area, const char *name, const QString &heading) {
    auto *list = named(new QTreeWidget(area), name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setColumnCount(1);
    list->setHeaderLabels({heading});
    list->header()->setStretchLastSection(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->hide();
    return list;
}

// The list colour, black text, the list font size, and the one column 39 narrower than the list.
void list_look(QTreeWidget *list, const QColor &back, int points) {
    QPalette p = list->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, Qt::black);
    list->setPalette(p);
    QFont f = list->font();
    f.setPointSize(points);
    list->setFont(f);
    list->setColumnWidth(0, std::max(0, list->width() - column_margin));
}

} // namespace

SidePanel::SidePanel(Owners owners)
    : window_(owners.window), idle_(owners.idle), texts_(owners.texts), records_(owners.records),
      list_(owners.list), sheet_(owners.sheet), photos_(owners.photos), advertising_(owners.advertising),
      feeds_(owners.feeds), links_(owners.links), inner_size_(std::move(owners.inner_size)) {
    // One generator for the whole run, seeded once: reseeding from the clock before each draw
    // would give the same numbers to draws made within one clock tick.
    auto generator = std::make_shared<QRandomGenerator>(static_cast<quint32>(
        QDateTime::currentMSecsSinceEpoch() ^ (QDateTime::currentMSecsSinceEpoch() >> 32)));
    draw_ = [generator](int m) { return m <= 1 ? 0 : static_cast<int>(generator->bounded(m)); };
    Timer_qvr_plus = new VbTimer(&window_);
    Timer_qvr_plus->setObjectName(QStringLiteral("Timer_qvr_plus"));
    connect(Timer_qvr_plus, &QTimer::timeout, this, [this] { Timer_qvr_plus_Timer(); });
    Timer_qvr_plus->set_interval(slide_show_ms);
    Timer_qvr_plus->set_enabled(true);
}

SidePanel::~SidePanel() = default;

void SidePanel::stop_slide_show() {
    Timer_qvr_plus->set_enabled(false);
}

void SidePanel::create_strip(QWidget *area) {
    TabStrip2 = named(new QTabBar(area), "TabStrip2");
    TabStrip2->setExpanding(false);
    // The strip is designed with one tab; the layout captions it and adds the others.
    TabStrip2->addTab(QString());
}

void SidePanel::lay_out_strip(LayoutPass &pass, double left, double top, double width, double height) {
    pass.set(TabStrip2, left, top, width, height);
    // A second pass finds its three tabs and adds none.
    while (TabStrip2->count() < 3)
        TabStrip2->addTab(QString());
    TabStrip2->setTabText(0, QStringLiteral("QVR +"));
    TabStrip2->setTabText(1, QStringLiteral("Audio-Video"));
    TabStrip2->setTabText(2, QStringLiteral("QVR Chat"));
}

void SidePanel::show_strip(bool on) {
    TabStrip2->setVisible(on);
}

void SidePanel::connect_handlers() {
    QTabBar *strip = TabStrip2;
    // A click on the selected tab selects it again (the chat reloads); a click on another tab
    // reports through the change of the current tab.
    connect(strip, &QTabBar::tabBarClicked, this, [this, strip](int index) {
        if (index >= 0 && index == strip->currentIndex()) TabStrip2_Click();
    });
    connect(strip, &QTabBar::currentChanged, this, [this](int) {
        if (built()) TabStrip2_Click();
    });
    // The ticker belongs to the advertisements; its click opens its link here.
    connect(&advertising_, &Advertising::ticker_clicked, this, [this] { lbl_flash_Click(); });
}

void SidePanel::build() {
    if (built()) return;
    QWidget *area = TabStrip2->parentWidget();
    auto pane = [area](const char *name) {
        auto *p = named(new PictureBox(area), name);
        p->set_back_colour(QColor(32, 32, 32));
        p->hide();
        return p;
    };
    pct_qvr_plus1 = pane("pct_qvr_plus1");
    pct_qvr_plus2 = pane("pct_qvr_plus2");
    pct_qvr_plus3 = pane("pct_qvr_plus3");
    ListView_vidéo = make_list(area, "ListView_vidéo", QStringLiteral("QVR TV"));
    ListView_audio = make_list(area, "ListView_audio", QStringLiteral("QVR Radio Viewer"));
    // The catalogues may have been read before the panel was first switched on.
    fill_list(ListView_vidéo, video_titles_);
    fill_list(ListView_audio, radio_titles_);
    set_juke_box_lists_enabled(lists_enabled_);
    connect(ListView_vidéo, &QTreeWidget::itemClicked, this, [this] { ListView_vidéo_ItemClick(); });
    connect(ListView_audio, &QTreeWidget::itemClicked, this, [this] { ListView_audio_ItemClick(); });
    chat_area = named(new QWidget(area), "chat_area");
    chat_area->hide();
    chat_status = named(new QLabel(chat_area), "chat_status");
    chat_status->setTextFormat(Qt::PlainText);
    chat_status->setWordWrap(true);
    chat_status->setAlignment(Qt::AlignCenter);
    chat_status->setContentsMargins(10, 10, 10, 10);
    chat_status->hide();
}

void SidePanel::fill_list(QTreeWidget *list, const QStringList &titles) {
    list->setSortingEnabled(false);
    list->clear();
    const QColor back =
        colour_number::to_colour(colour_number::from_text(list_.couleur_liste()).value_or(0xFFFFFF));
    QPalette p = list->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, Qt::black);
    list->setPalette(p);
    QFont f = list->font();
    f.setPointSize(list_.taille_police() > 0 ? list_.taille_police() : 9);
    f.setBold(false);
    list->setFont(f);
    QList<QTreeWidgetItem *> items;
    items.reserve(titles.size());
    for (const QString &title : titles)
        items.append(new QTreeWidgetItem(QStringList{title}));
    list->addTopLevelItems(items);
}

void SidePanel::show_video_titles(const QStringList &titles) {
    video_titles_ = titles;
    if (built()) fill_list(ListView_vidéo, video_titles_);
}

void SidePanel::show_radio_titles(const QStringList &titles) {
    radio_titles_ = titles;
    if (built()) fill_list(ListView_audio, radio_titles_);
}

void SidePanel::set_juke_box_lists_enabled(bool on) {
    lists_enabled_ = on;
    if (!built()) return;
    ListView_vidéo->setEnabled(on);
    ListView_audio->setEnabled(on);
}

void SidePanel::ListView_vidéo_ItemClick() {
    QTreeWidgetItem *row = ListView_vidéo ? ListView_vidéo->currentItem() : nullptr;
    if (!row) return;
    play_video_(ListView_vidéo->indexOfTopLevelItem(row) + 1);
}

void SidePanel::ListView_audio_ItemClick() {
    QTreeWidgetItem *row = ListView_audio ? ListView_audio->currentItem() : nullptr;
    if (!row) return;
    play_radio_(ListView_audio->indexOfTopLevelItem(row) + 1);
}

void SidePanel::show_feed_lists(bool visible) {
    feeds_.show_main_lists(visible);
}

QRect SidePanel::strip_rect() const {
    return TabStrip2->geometry();
}

void SidePanel::qvr_plus() {
    build();
    // Back from the idle view, if it was on; the news window gives way to the panel.
    idle_.wake();
    if (frm_css *news = feeds_.css_if_loaded()) news->hide();
    const QSize inner = inner_size_();
    list_.place_for(Arrangement::side_panel, inner.height());
    qvr_plus_actif_ = true;
    tout_invisible_2();
    advertising_.place_second_banner(Arrangement::side_panel, sheet_.tabs_left());
    select_first_tab();
    place_strip(inner);
    feeds_.place_main_lists(!idle_.idle());
    place_tab_contents();
    make_room_beside_records();
    // One slide-show step at once shows the default picture in the three panes.
    qvr_plus_démarré = false;
    Timer_qvr_plus_Timer();
}

void SidePanel::select_first_tab() {
    // Its selection shows the photo panes, also when it was selected already.
    QTabBar *strip = TabStrip2;
    if (strip->currentIndex() == 0) {
        TabStrip2_Click();
    } else {
        const QSignalBlocker quiet(strip);
        strip->setCurrentIndex(0);
        TabStrip2_Click();
    }
}

void SidePanel::place_strip(const QSize &inner) {
    // Right of the banners, down to just above the ticker; hidden with the idle view.
    QTabBar *strip = TabStrip2;
    const int top = advertising_.banners_top();
    const int left = advertising_.banners_right() + 5;
    strip->setGeometry(left, top, std::max(0, inner.width() - left - 5),
                       std::max(0, advertising_.ticker_top() - 10 - top));
    strip->setVisible(!idle_.idle());
}

void SidePanel::place_tab_contents() {
    // The two juke-box lists share the strip's height below the captions, in the list's
    // colours; the chat and the photo panes fill it.
    const QRect s = strip_rect();
    const std::optional<qint32> number = colour_number::from_text(list_.couleur_liste());
    const QColor back = colour_number::to_colour(number.value_or(0xFFFFFF));
    const int half = (s.height() - below_captions) / 2;
    ListView_vidéo->setGeometry(s.left(), s.top() + below_captions, s.width(), std::max(0, half));
    list_look(ListView_vidéo, back, list_.taille_police());
    ListView_audio->setGeometry(s.left(), ListView_vidéo->geometry().bottom() + 1, s.width(),
                                std::max(0, half));
    list_look(ListView_audio, back, list_.taille_police());
    chat_area->setGeometry(s.left(), s.top() + below_captions, s.width(),
                           std::max(0, s.height() - below_captions));
    chat_status->setGeometry(chat_area->rect());
    for (PictureBox *p : {pct_qvr_plus1, pct_qvr_plus2, pct_qvr_plus3}) {
        const int width = s.width() - 20;
        p->setGeometry(s.left() + 10, s.top() + 50, std::max(0, width), std::max(0, width * 3 / 4));
    }
}

void SidePanel::make_room_beside_records() {
    // The editing buttons in a column right of the record list, the thumbnails right of the
    // photo's caption.
    sheet_.place_editor_buttons(Arrangement::side_panel, list_.geometry());
    advertising_.place_thumbnails_beside(Arrangement::side_panel, photos_.caption_geometry());
}

void SidePanel::tout_invisible_2() {
    if (!built()) return;
    for (QWidget *c : std::initializer_list<QWidget *>{ListView_audio, ListView_vidéo, chat_area,
                                                       pct_qvr_plus1, pct_qvr_plus2, pct_qvr_plus3})
        c->hide();
}

void SidePanel::TabStrip2_Click() {
    idle_.restart();
    tout_invisible_2();
    show_tab_contents(TabStrip2->currentIndex() + 1);
}

void SidePanel::show_selected_tab() {
    build();
    show_tab_contents(TabStrip2->currentIndex() + 1);
}

void SidePanel::show_tab_contents(int tab) {
    switch (tab) {
    case 1:
        for (PictureBox *p : {pct_qvr_plus1, pct_qvr_plus2, pct_qvr_plus3})
            p->show();
        break;
    case 2:
        ListView_audio->show();
        ListView_vidéo->show();
        break;
    case 3: {
        chat_area->show();
        chat_area->raise();
        const QString address = hosts::address(hosts::Server::web, chat_page);
        QString why;
        WebBrowser1 = web_view::show(chat_area, QStringLiteral("WebBrowser1"), QUrl(address), why, [this] {
            // The page went with its helper; the tab's next selection loads it anew.
            WebBrowser1 = nullptr;
            chat_status->setText(texts_.own(own_messages::chat_page_ended));
            chat_status->setGeometry(chat_area->rect());
            chat_status->show();
            chat_status->raise();
        });
        if (WebBrowser1) {
            chat_status->hide();
        } else {
            std::fprintf(stderr, "merovandilstek: no chat in the side panel: %s\n", qPrintable(why));
            chat_status->setText(texts_.own(own_messages::chat_not_in_panel));
            chat_status->setGeometry(chat_area->rect());
            chat_status->show();
        }
        break;
    }
    default:
        break;
    }
}

namespace {
// A picture read at pane size: `image` is null when the file could not be read.
struct Loaded {
    QImage image;
    bool landscape = true;
};

Loaded read_at_pane_size(const QString &file, const QRect &strip) {
    Loaded r;
    const photo_image::Header header = photo_image::read_header(file);
    if (!header.ok()) return r;
    r.landscape = side_panes::is_landscape(header.size);
    const QSize pane = side_panes::paneGeometry(strip, 1, r.landscape).size();
    if (pane.isEmpty()) return r;
    // Decoded once at the size it is shown at: enough pixels to fill the pane, never the
    // whole photo.
    r.image = photo_image::decode(file, header.size.scaled(pane, Qt::KeepAspectRatioByExpanding)).image;
    return r;
}
} // namespace

side_panes::Records SidePanel::records() const {
    const RecordStore &store = records_;
    side_panes::Records records;
    records.line = [&store](qsizetype line) { return store.text(line); };
    records.count = store.nb_fiches();
    records.lines_per_record = store.lines_per_record();
    return records;
}

void SidePanel::Timer_qvr_plus_Timer() {
    // Without its panes nothing is painted: the next switching on starts with the default
    // picture anyway.
    if (!built()) {
        qvr_plus_démarré = true;
        return;
    }
    const bool started = qvr_plus_démarré;
    qvr_plus_démarré = true;
    const quint64 step = ++step_;
    const QRect strip = strip_rect();
    // The photo drawn at the step before, unless the panel has just been switched on.
    const Ahead ahead = std::exchange(ahead_, Ahead());
    ++ahead_drawing_;
    const side_panes::Pick pick =
        started && ahead.drawn ? ahead.pick : side_panes::pickPhoto(records(), started, draw_);
    if (pick.default_picture) {
        // The default picture is small: read at once, so switching on shows it straight away.
        const Loaded r = read_at_pane_size(paths::find_resource(default_picture), strip);
        show_picture(r.image, r.landscape, QString(), pick.pane);
        draw_ahead(strip);
        return;
    }
    if (ahead.decoded && ahead.strip == strip && ahead.file.same_file(FileStamp::of(pick.path))) {
        show_picture(ahead.image, ahead.landscape, pick.path, pick.pane);
        draw_ahead(strip);
        return;
    }
    // A photo's decoding takes tens of milliseconds: it runs beside the window, which paints
    // the result when it is ready, unless a later step has come first.
    ++decodings_;
    QPointer<SidePanel> self(this);
    const bool beside = own_thread::start([self, step, strip, file = pick.path, pane = pick.pane] {
        const Loaded r = read_at_pane_size(file, strip);
        QMetaObject::invokeMethod(
            qApp,
            [self, step, r, file, pane] {
                if (!self) return;
                --self->decodings_;
                if (step == self->step_) self->show_picture(r.image, r.landscape, file, pane);
            },
            Qt::QueuedConnection);
    });
    if (!beside) {
        // No thread to be had: decoded here, as the default picture is.
        --decodings_;
        const Loaded r = read_at_pane_size(pick.path, strip);
        show_picture(r.image, r.landscape, pick.path, pick.pane);
        return;
    }
    draw_ahead(strip);
}

void SidePanel::draw_ahead(const QRect &strip) {
    if (!watching_records_) {
        // A change of the records may take away the photo drawn, or bring others.
        RecordStore *store = &records_;
        connect(store, &RecordStore::records_changed, this, [this] { forget_ahead(); });
        connect(store, &RecordStore::line_changed, this, [this] { forget_ahead(); });
        connect(store, &RecordStore::count_changed, this, [this] { forget_ahead(); });
        watching_records_ = true;
    }
    ahead_ = Ahead();
    ahead_.pick = side_panes::pickPhoto(records(), true, draw_);
    ahead_.drawn = true;
    const quint64 drawing = ++ahead_drawing_;
    if (ahead_.pick.default_picture) return;
    ++decodings_ahead_;
    QPointer<SidePanel> self(this);
    // Without a thread to be had nothing is drawn ahead: the next step decodes its own photo.
    const bool beside = own_thread::start([self, drawing, strip, file = ahead_.pick.path] {
        // Taken before the decoding: a file changed while it is decoded is decoded again.
        const FileStamp stamp = FileStamp::of(file);
        const Loaded r = read_at_pane_size(file, strip);
        QMetaObject::invokeMethod(
            qApp,
            [self, drawing, strip, stamp, r] {
                if (!self) return;
                --self->decodings_ahead_;
                if (drawing != self->ahead_drawing_) return;
                Ahead &a = self->ahead_;
                a.decoded = true;
                a.strip = strip;
                a.file = stamp;
                a.image = r.image;
                a.landscape = r.landscape;
            },
            Qt::QueuedConnection);
    });
    if (!beside) --decodings_ahead_;
}

void SidePanel::forget_ahead() {
    if (!ahead_.drawn) return;
    ahead_ = Ahead();
    ++ahead_drawing_;
}

void SidePanel::show_picture(const QImage &image, bool landscape, const QString &path, int pane) {
    // A picture that cannot be read leaves the previous one, placed as that one was.
    if (!image.isNull()) {
        picture_ = QPixmap::fromImage(image);
        landscape_ = landscape;
        path_ = path;
    }
    if (picture_.isNull()) return;
    const QRect s = strip_rect();
    PictureBox *panes[] = {pct_qvr_plus1, pct_qvr_plus2, pct_qvr_plus3};
    for (int k = 1; k <= 3; ++k) {
        if (pane != 0 && pane != k) continue;
        PictureBox *p = panes[k - 1];
        p->setGeometry(side_panes::paneGeometry(s, k, landscape_));
        p->set_picture(picture_, QRectF(picture_.rect()));
    }
}

void SidePanel::lbl_flash_Click() {
    const QString link = advertising_.ticker_link();
    if (link.isEmpty()) return;
    links_.call_internet(link);
}
