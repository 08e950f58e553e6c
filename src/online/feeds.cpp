#include "online/feeds.h"

#include <new>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPalette>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/frm_css.h"
#include "online/web_links.h"
#include "output/output.h"
#include "output/sharing.h"
#include "platform/core/hosts.h"
#include "platform/core/value_text.h"
#include "platform/inet.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "records/record_list.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/dialog.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

namespace {
const QString kNewMark = QStringLiteral(" ( !! NEW !! )");
// The main lists' column is this much narrower than its list, the news window's 3 pixels.
constexpr int main_caption_margin = 39;

QString forum_countdown(int minutes_left) {
    return QStringLiteral("Last messages on the Forum Updating in: ") + QString::number(minutes_left) +
           QStringLiteral(" min.");
}

QString news_countdown(const char *first_word, int minutes_left) {
    return QString::fromLatin1(first_word) + QStringLiteral(" News Updating in: ") +
           QString::number(minutes_left) + QStringLiteral(" min.");
}

void set_column_caption(QTreeWidget *list, const QString &caption) {
    if (list && list->headerItem()) list->headerItem()->setText(0, caption);
}

} // namespace

Feeds::Feeds(Owners owners)
    : window_(owners.window), settings_(owners.settings), settings_file_(owners.settings_file),
      texts_(owners.texts), menus_(owners.menus), transfer_(owners.transfer), dialogs_(owners.dialogs),
      list_(owners.list), output_(owners.output), links_(owners.links), advertising_(owners.advertising) {}

Feeds::~Feeds() {
    unload_css();
}

QTreeWidget *Feeds::make_feed_list(QWidget *parent, const char *name) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(QString::fromUtf8(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(1);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->header()->setStretchLastSection(false);
    return list;
}

std::pair<QTreeWidget *, QTreeWidget *> Feeds::main_lists() {
    if (ListView_forum) return {ListView_forum, ListView_News};
    auto make = [this](const char *name) {
        QTreeWidget *list = make_feed_list(area_, name);
        list->header()->setSectionsClickable(true);
        list->setGeometry(0, 0, 300, 170);
        list->hide();
        return list;
    };
    ListView_forum = make("ListView_forum");
    ListView_News = make("ListView_News");
    QObject::connect(ListView_forum, &QTreeWidget::itemClicked, ListView_forum,
                     [this] { ListView_forum_Click(); });
    QObject::connect(ListView_News, &QTreeWidget::itemClicked, ListView_News,
                     [this] { ListView_News_Click(); });
    QObject::connect(ListView_forum->header(), &QHeaderView::sectionClicked, ListView_forum,
                     [this] { ListView_forum_ColumnClick(); });
    QObject::connect(ListView_News->header(), &QHeaderView::sectionClicked, ListView_News,
                     [this] { ListView_News_ColumnClick(); });
    return {ListView_forum, ListView_News};
}

void Feeds::place_main_lists(bool visible) {
    const auto [forum, news] = main_lists();
    const QRect records = list_.geometry();
    const int m = advertising_.minutes_left();
    forum->setGeometry(records.x(), records.y() + records.height() + 10, records.width() / 2, 150);
    news->setGeometry(forum->x() + forum->width(), forum->y(), forum->width(), 150);
    const std::pair<QTreeWidget *, QString> heads[] = {{forum, forum_countdown(m)},
                                                       {news, news_countdown("Last", m)}};
    for (const auto &[list, head] : heads) {
        QPalette p = list->palette();
        p.setColor(QPalette::Base, Qt::black);
        p.setColor(QPalette::Text, Qt::white);
        list->setPalette(p);
        set_column_caption(list, head);
        list->setColumnWidth(0, std::max(0, list->width() - 39));
        list->setVisible(visible);
    }
}

void Feeds::show_main_lists(bool visible) {
    // Hiding lists never made would make them for nothing.
    if (!visible && !main_lists_made()) return;
    const auto [forum, news] = main_lists();
    forum->setVisible(visible);
    news->setVisible(visible);
}

void Feeds::connect_menu() {
    if (QAction *a = menus_.action(QStringLiteral("mnu_rss")))
        QObject::connect(a, &QAction::triggered, &window_, [this] { mnu_rss_Click(); });
}

frm_css *Feeds::css() {
    if (!css_) {
        css_ = new frm_css(*this);
        css_->Form_Load();
    }
    return css_;
}

frm_css *Feeds::css_if_loaded() const {
    return css_.data();
}

void Feeds::unload_css() {
    delete css_.data();
}

QStringList Feeds::missing_hooks() const {
    return hooks::unset(between_feeds_and_news_, unloaded_, side_panel_shown_);
}

void Feeds::set_enabled(bool enabled) {
    main_lists();
    frm_css *window = css();
    if (enabled) {
        window->show_updating(false);
        ListView_News->setEnabled(true);
        ListView_forum->setEnabled(true);
        emit update_offered(true);
    } else {
        emit update_offered(false);
        ListView_News->setEnabled(false);
        ListView_forum->setEnabled(false);
        window->show_updating(true);
    }
}

Task Feeds::fetch(QString address, bool &fetched) {
    const inet::Limits limits{timeout_ms, max_bytes, rest_ms, QDeadlineTimer(QDeadlineTimer::Forever),
                              &budget_};
    fetched = false;
    try {
        const inet::Reply r = co_await transfer_.get_text(address, limits);
        fetched = r.ok;
        if (r.ok) texte_rss = r.text;
    } catch (const std::bad_alloc &) {
        // A feed the memory could not hold is a feed that did not come: its list says so.
        texte_rss.clear();
    }
}

void Feeds::rss_call() {
    run_task_.start(feeds_run());
}

void Feeds::update_from_window() {
    rss_log();
    run_task_.start([](Feeds *f) -> Task {
        co_await f->feeds_run();
        // Closed meanwhile: the lists are not made again for nobody.
        if (f->unloaded()) co_return;
        f->rss_log();
    }(this));
}

void Feeds::cancel_run() {
    if (!en_cours) return;
    // The run ends where it waits, without touching the lists.
    run_cancelled_ = true;
    budget_.end();
    transfer_.cancel();
}

Task Feeds::feeds_run() {
    // The transfer control serves one run at a time; a refresh that comes while another is
    // under way (the advertisement page, a previous run) is dropped, not queued.
    if (en_cours || inet::Transfer::busy() || unloaded()) co_return;
    const inet::RunUnderWay under_way;
    en_cours = true;
    // Taken off however the run ends, so that the next refresh runs. A run dropped with the
    // refresh that awaited it may outlive these feeds.
    const auto run_over = qScopeGuard([feeds = QPointer<Feeds>(this)] {
        if (feeds) feeds->en_cours = false;
    });
    run_cancelled_ = false;
    budget_ = inet::RunBudget(run_budget_ms);
    try {
        set_enabled(false);
        set_column_caption(ListView_forum, QString());
        set_column_caption(ListView_News, QString());
        co_await download();
    } catch (const std::bad_alloc &) {
        // A run the memory could not hold ends as one whose feeds did not come: the lists show
        // what they had and are the user's again, and what awaited the run (the refresh, the
        // start-up) goes on.
    }
    // The window closed meanwhile: its lists are left as they are.
    if (!still_own()) co_return;
    rss_log();
    set_enabled(true);
}

Task Feeds::download() {
    // The reply is read afresh each time: a failed request must not leave the previous
    // reply's rest to be read as this feed.
    texte_rss.clear();
    bool fetched = false;
    const QString forum = hosts::address(hosts::Server::web, QStringLiteral("/aquaforum/rss.php"));
    co_await fetch(forum, fetched);
    if (!still_own()) co_return;
    if (fetched) {
        charge_rss();
        for (int k = 1; k <= 10; ++k) {
            forum_titre[k] = k == 1 ? table_rss[k].title : feed::item_prefix() + table_rss[k].title;
            forum_lien[k] = table_rss[k].link;
        }
    }

    texte_rss.clear();
    const QString news = hosts::news_feed_address(
        value_text::integer<qint16>(value_text::val(settings_.get(SettingsLine::language_code))).value_or(0));
    fetched = false;
    if (!news.isEmpty()) co_await fetch(news, fetched);
    if (!still_own()) co_return;
    if (fetched) {
        charge_rss();
        for (int k = 1; k <= 10; ++k) {
            news_titre[k] = k == 1 ? table_rss[k].title : feed::item_prefix() + table_rss[k].title;
            news_lien[k] = table_rss[k].link;
        }
    }
}

bool Feeds::still_own() const {
    return !run_cancelled_ && !unloaded();
}

void Feeds::charge_rss() {
    table_rss = feed::parse(texte_rss);
}

void Feeds::fill_list(QTreeWidget *list, const QString &caption, int caption_margin,
                      const std::array<QString, 11> &titles) {
    list->setSortingEnabled(false);
    // Turning sorting off makes the headers unclickable; their click downloads again.
    list->header()->setSectionsClickable(true);
    list->clear();
    QFont f = list->font();
    f.setPointSize(list_.taille_police());
    f.setBold(false);
    list->setFont(f);
    list->setColumnCount(1);
    list->setHeaderLabels({caption});
    list->setColumnWidth(0, std::max(0, list->width() - caption_margin));
    QList<QTreeWidgetItem *> rows;
    for (int k = 1; k <= 10; ++k)
        rows.append(new QTreeWidgetItem(QStringList{titles[k]}));
    list->addTopLevelItems(rows);
}

void Feeds::rss_log() {
    main_lists();
    frm_css *window = css();
    window->show_titles(forum_titre, news_titre);
    fill_list(ListView_forum, forum_countdown(advertising_.refresh_minutes()), main_caption_margin,
              forum_titre);
    fill_list(ListView_News, titre_colonne_news, main_caption_margin, news_titre);

    Settings &s = settings_;
    const QString newest = news_titre[2];
    const QString recorded = s.get(SettingsLine::last_news_title);
    if (newest.size() <= 10) return;
    if (recorded.isEmpty())
        record_newest_title();
    else if (newest != recorded)
        flag_news = true;
}

void Feeds::record_newest_title() {
    settings_.set(SettingsLine::last_news_title, news_titre[2]);
    settings_file_.Sauve_ini();
}

namespace {
// Goes on once `window` is shown and no question is open (neither the shared question window
// nor any other modal window): a start-up step never comes inside a question, nor waits for an
// event that came while one was open.
class WhenFree {
public:
    WhenFree(QWidget &window, const DialogHost &dialogs, std::function<bool()> unloaded)
        : window_(window), dialogs_(dialogs), unloaded_(std::move(unloaded)) {}
    // Always through the event loop: what the step before left is seen by everyone first.
    bool await_ready() const { return unloaded_(); }
    void await_suspend(std::coroutine_handle<> awaiting) {
        awaiting_ = awaiting;
        poll_.setInterval(poll_ms);
        QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] {
            if (!free()) return;
            poll_.stop();
            // Taken up outside the timer's own signal: the timer goes with this wait.
            QTimer::singleShot(0, &window_, [awaiting = awaiting_] { awaiting.resume(); });
        });
        poll_.start();
    }
    void await_resume() const {}

private:
    bool free() const {
        if (unloaded_()) return true;
        return window_.isVisible() && !QApplication::activeModalWidget() && !dialogs_.question_open();
    }
    static constexpr int poll_ms = 20;
    QWidget &window_;
    const DialogHost &dialogs_;
    std::function<bool()> unloaded_;
    QTimer poll_;
    std::coroutine_handle<> awaiting_;
};
} // namespace

void Feeds::start_after_page() {
    // From the event loop: the start-up's own steps all come first.
    QTimer::singleShot(0, &window_, [this] { start_task_.start(deferred_steps()); });
}

Task Feeds::deferred_steps() {
    // The advertisement page first: its answer decides what follows.
    co_await WhenFree(window_, dialogs_, [this] { return unloaded(); });
    co_await advertising_.startup_page();
    co_await WhenFree(window_, dialogs_, [this] { return unloaded(); });
    if (unloaded()) {
        start_up_over_ = true;
        co_return;
    }
    if (!advertising_.page_offline()) co_await feeds_run();
    co_await WhenFree(window_, dialogs_, [this] { return unloaded(); });
    if (unloaded()) {
        start_up_over_ = true;
        co_return;
    }
    co_await between_feeds_and_news_();
    co_await WhenFree(window_, dialogs_, [this] { return unloaded(); });
    if (unloaded()) {
        start_up_over_ = true;
        co_return;
    }
    if (!advertising_.no_ads() && !side_panel_shown_()) {
        // Shown beside the main window, which keeps the keyboard.
        const bool main_active = window_.isActiveWindow();
        frm_css *window = css();
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->show();
        window->setAttribute(Qt::WA_ShowWithoutActivating, false);
        if (main_active) window_.activateWindow();
    }
    start_up_over_ = true;
}

bool Feeds::blink_new_marker() {
    if (!flag_news) return false;
    main_lists();
    if (!clignotement_new) {
        set_column_caption(ListView_News, titre_colonne_news);
        clignotement_new = true;
    } else {
        set_column_caption(ListView_News, titre_colonne_news + kNewMark);
        clignotement_new = false;
    }
    return true;
}

void Feeds::set_news_caption(const QString &caption) {
    main_lists();
    set_column_caption(ListView_News, caption);
}

void Feeds::write_countdown(int minutes_left, Countdown words) {
    titre_colonne_news = news_countdown(words == Countdown::next ? "Next" : "Last", minutes_left);
    set_forum_caption(forum_countdown(minutes_left));
    set_news_caption(titre_colonne_news);
}

void Feeds::set_forum_caption(const QString &caption) {
    main_lists();
    set_column_caption(ListView_forum, caption);
}

namespace {
// The row the user selected, 1 to 10; 0 without one.
int selected_row(QTreeWidget *list) {
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    if (selected.isEmpty()) return 0;
    const int row = list->indexOfTopLevelItem(selected.first()) + 1;
    return row >= 1 && row <= 10 ? row : 0;
}
} // namespace

void Feeds::open_link(QWidget *owner, const QString &link) {
    if (link.isEmpty()) return;
    // A mail address stands on its own; one with "http" in it is an address to open.
    if (!link.contains(QStringLiteral("http")) && link.contains(QChar('@'))) {
        output_.sharing().mail_to(link, {});
    } else if (!shell::open_web_address(&window_, link, [this](const own_messages::Message &failure) {
                   if (!failure.isEmpty())
                       prompts::message(&window_, texts_.own(failure), QString(), prompts::Icon::warning);
               })) {
        prompts::message(owner, texts_.own({own_messages::not_web_address, {link}}));
    }
}

void Feeds::open_main_list_link(const QString &link) {
    if (link.isEmpty()) return;
    // The address is kept in adresse_url while it is handed on.
    links_.set_adresse_url(link);
    open_link(&window_, link);
    links_.set_adresse_url({});
}

void Feeds::ListView_forum_Click() {
    const int k = selected_row(ListView_forum);
    if (k == 0) return;
    open_main_list_link(forum_lien[k]);
}

void Feeds::ListView_News_Click() {
    const int k = selected_row(ListView_News);
    if (k == 0) return;
    if (k == 2) {
        flag_news = false;
        record_newest_title();
    }
    open_main_list_link(news_lien[k]);
}

void Feeds::ListView_forum_ColumnClick() {
    css()->cmd_update_Click();
}

void Feeds::ListView_News_ColumnClick() {
    css()->cmd_update_Click();
}

void Feeds::mnu_rss_Click() {
    if (advertising_.no_ads()) return;
    frm_css *window = css();
    window->show();
    window->raise();
    rss_log();
    rss_call();
}
