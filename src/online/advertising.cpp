#include "online/advertising.h"

#include <new>

#include <QColor>
#include <QEvent>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <utility>

#include "language/language_texts.h"
#include "online/usage_stats.h"
#include "online/web_links.h"
#include "output/output.h"
#include "output/sharing.h"
#include "platform/core/hosts.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "platform/core/vb_timer.h"
#include "platform/inet.h"
#include "platform/media.h"
#include "platform/prompts.h"
#include "widgets/dialog.h"
#include "widgets/named_controls.h"
#include "widgets/status_panels.h"

namespace {
const QString product = QStringLiteral("Merovandilstek");
const QString no_ads_panel = QStringLiteral("PAS DE PUB");
// The largest interval a banner may ask for, in milliseconds.
constexpr int longest_display_ms = 65535;

// A tooltip shows the server's text as it stands, never as mark-up.
QString plain_tooltip(const QString &text) {
    if (text.isEmpty()) return {};
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

// Str() of a number: a blank before a number that is not negative.
QString str(int n) {
    return n < 0 ? QString::number(n) : QChar(' ') + QString::number(n);
}
} // namespace

Advertising::Advertising(Owners owners)
    : status_(owners.status), transfer_(owners.transfer), texts_(owners.texts), dialogs_(owners.dialogs),
      usage_stats_(owners.usage_stats), links_(owners.links), output_(owners.output) {
    auto make = [this](const char *name, void (Advertising::*tick)()) {
        auto *t = new VbTimer(this);
        t->setObjectName(QString::fromUtf8(name));
        connect(t, &QTimer::timeout, this, tick);
        return t;
    };
    Timer_ban1 = make("Timer_ban1", &Advertising::Timer_ban1_Timer);
    Timer_ban2 = make("Timer_ban2", &Advertising::Timer_ban2_Timer);
    Timer_update = make("Timer_update", &Advertising::Timer_update_Timer);
    Timer_flash = make("Timer_flash", &Advertising::Timer_flash_Timer);
}

Advertising::~Advertising() = default;

void Advertising::create_ticker(QWidget *area) {
    lbl_flash = new QLabel(area);
    lbl_flash->setObjectName(QStringLiteral("lbl_flash"));
    lbl_flash->setTextFormat(Qt::PlainText);
    lbl_flash->setAttribute(Qt::WA_NoMousePropagation);
    lbl_flash->installEventFilter(this);
}

void Advertising::create_boxes(QWidget *area) {
    pct_ban1 = controls::picture(area, "pct_ban1");
    pct_ban2 = controls::picture(area, "pct_ban2");
    pct_vign1 = controls::picture(area, "pct_vign1");
    pct_vign2 = controls::picture(area, "pct_vign2");
    pct_vign3 = controls::picture(area, "pct_vign3");
    pct_vign4 = controls::picture(area, "pct_vign4");
    for (QLabel *box : {pct_ban1, pct_ban2, pct_vign1, pct_vign2, pct_vign3, pct_vign4})
        box->installEventFilter(this);
}

bool Advertising::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto *box = qobject_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (box && mouse->button() == Qt::LeftButton && box->rect().contains(mouse->position().toPoint())) {
            if (box == pct_ban1)
                pct_ban1_Click();
            else if (box == pct_ban2)
                pct_ban2_Click();
            else if (box == pct_vign1)
                pct_vign1_Click();
            else if (box == pct_vign2)
                pct_vign2_Click();
            else if (box == pct_vign3)
                pct_vign3_Click();
            else if (box == pct_vign4)
                pct_vign4_Click();
            else if (box == lbl_flash)
                emit ticker_clicked();
        }
    }
    return QObject::eventFilter(watched, event);
}

QString Advertising::maker_folder() {
    return hosts::address(hosts::Server::web, QStringLiteral("/merovandilstek/merovandilstek_pub/"));
}

QString Advertising::backup_folder() {
    return hosts::address(hosts::Server::backup, QStringLiteral("/annonces/merovandilstek_pub/"));
}

void Advertising::stop_timers() {
    for (VbTimer *t : {Timer_ban1, Timer_ban2, Timer_update, Timer_flash})
        t->set_enabled(false);
}

QList<VbTimer *> Advertising::timers() const {
    return {Timer_ban1, Timer_ban2, Timer_update, Timer_flash};
}

void Advertising::set_refresh_running(bool running) {
    if (Timer_update) Timer_update->set_enabled(running);
}

void Advertising::blank_ticker() {
    if (!lbl_flash) return;
    lbl_flash->clear();
    lbl_flash->setAlignment(Qt::AlignCenter);
    QFont f = lbl_flash->font();
    f.setPointSize(8);
    lbl_flash->setFont(f);
}

void Advertising::set_community_lists(const QVector<QString> &classes, const QVector<QString> &rooms) {
    liste_classes_z_h = classes;
    liste_salles_z_h = rooms;
}

bool Advertising::no_ads() const {
    return status_.text(6) == no_ads_panel;
}

void Advertising::set_admin_option(std::function<pub_page::AdminOption()> ticked) {
    ticked_option_ = std::move(ticked);
}

QStringList Advertising::missing_hooks() const {
    return hooks::unset(rss_call_, pop_up_, refresh_held_, unloaded_, ticked_option_);
}

pub_page::AdminOption Advertising::ticked_option() const {
    return ticked_option_();
}

void Advertising::set_cmd_update(bool enabled) {
    emit update_offered(enabled);
}

void Advertising::set_ticker(const QString &text) {
    lbl_flash->setAlignment(Qt::AlignCenter);
    lbl_flash->setText(text);
}

void Advertising::enable_update() {
    refresh_armed_ = true;
    Timer_update->set_interval(60000);
    Timer_update->set_enabled(!refresh_held_());
}

inet::Transfer::Get Advertising::request(const QString &address, bool as_text, qint64 max_bytes) {
    const inet::Limits l{limits.deadline_ms, max_bytes, limits.rest_ms,
                         QDeadlineTimer(QDeadlineTimer::Forever), &budget_};
    return as_text ? transfer_.get_text(address, l) : transfer_.get_bytes(address, l);
}

QString Advertising::picture_address(const QString &name) const {
    // A name with a blank or another character an address cannot hold is sent encoded; the
    // server's folders stay as the name writes them.
    return dossier_pub + QString::fromLatin1(QUrl::toPercentEncoding(name, "/"));
}

void Advertising::cancel_run() {
    if (!en_cours_) return;
    // The run ends where it waits, without a word: see still_own().
    run_cancelled_ = true;
    budget_.end();
    transfer_.cancel();
}

Task Advertising::fetch_page(pub_page::Fetch fetch) {
    using pub_page::Fetch;
    QString address;
    switch (fetch) {
    case Fetch::counter: {
        const QString counter = hosts::counter_address();
        const inet::Reply reply = co_await request(counter, true, limits.page_bytes);
        if (!reply.ok || !still_own()) co_return;
        address = pub_page::counter_address(reply.text);
        // The counter names the page; only a web address of its own is asked for.
        if (address.isEmpty()) co_return;
        break;
    }
    case Fetch::test_page:
        address = maker_folder() + QStringLiteral("test_pub.htm");
        break;
    case Fetch::backup_main:
        address = dossier_pub + QStringLiteral("merovandilstek_pub.htm");
        break;
    case Fetch::dummy_page:
        address = maker_folder() + QStringLiteral("page_bidon.htm");
        break;
    case Fetch::main_page:
        address = maker_folder() + QStringLiteral("merovandilstek_pub.htm");
        break;
    case Fetch::rescue:
        address = backup_folder() + QStringLiteral("merovandilstek_pub_secours.htm");
        break;
    }
    const inet::Reply reply = co_await request(address, true, limits.page_bytes);
    // A failed request leaves the page of an earlier request of the same run.
    if (reply.ok) page_pub = reply.text;
}

void Advertising::no_ads_state() {
    status_.set_text(6, no_ads_panel);
    for (QLabel *box : {lbl_flash, pct_ban1, pct_ban2, pct_vign1, pct_vign2, pct_vign3, pct_vign4})
        box->hide();
    stop_timers();
    refresh_armed_ = false;
    page_pub.clear();
    chaîne_pub.clear();
    set_cmd_update(true);
}

void Advertising::forget_page() {
    pub_chargée = false;
    pub_hors_ligne = true;
    chaîne_pub.clear();
}

void Advertising::charge_pub_at_startup() {
    période_maj = value_text::integer<qint16>(double(options_pub_.refresh)).value_or(10);
    if (période_maj < 1) période_maj = 10;
    liste_salles_z_h = QVector<QString>{QStringLiteral("0"), QString()};
    liste_classes_z_h = QVector<QString>{QStringLiteral("0"), QString()};
    chaîne_pub.clear();
    const pub_page::Choice choice = pub_page::chooseFetches(ticked_option(), code_pub(), essais_pub);
    if (choice.no_ads) {
        pub_hors_ligne = true;
        no_ads_state();
        emit charge_pub_finished();
        return;
    }
    if (!choice.steps.isEmpty()) status_.set_text(6, choice.steps.first().panel);
    start_pending_ = true;
}

Task Advertising::startup_page() {
    if (!start_pending_) co_return;
    // A transfer the user started first (the feeds' window, say) is let finish: the page is
    // asked for after it rather than skipped, so the refresh cycle is armed all the same.
    while (inet::Transfer::busy()) {
        co_await inet::UntilFree();
        if (unloaded()) break;
    }
    start_pending_ = false;
    co_await page_run();
}

void Advertising::charge_pub() {
    page_task_.start(page_run());
}

Task Advertising::page_run() {
    // A run under way is not joined by a second one, nor by one of another kind of the shared
    // transfer control; nothing runs once the window has ended.
    if (en_cours_ || inet::Transfer::busy() || unloaded()) co_return;
    const inet::RunUnderWay under_way;
    en_cours_ = true;
    run_cancelled_ = false;
    budget_ = inet::RunBudget(limits.run_budget_ms);
    try {
        co_await run();
    } catch (const std::bad_alloc &) {
        // A page the memory could not hold is a page not reached: the ticker says so, and the
        // refresh cycle tries again.
        if (still_own()) server_not_found();
    }
    en_cours_ = false;
    // A cancelled run ends without a word: the window it would tell is closing.
    if (run_cancelled_) co_return;
    emit charge_pub_finished();
}

Task Advertising::run() {
    // The administrator's Update waits for the end of this run.
    set_cmd_update(false);
    page_pub.clear();
    const pub_page::Choice choice = pub_page::chooseFetches(ticked_option(), code_pub(), essais_pub);
    dossier_pub = choice.backup_folder ? backup_folder() : maker_folder();
    show_search_ticker(choice);
    pub_hors_ligne = true;
    if (choice.no_ads) {
        no_ads_state();
        co_return;
    }
    co_await fetch_chosen_pages(choice);
    if (!still_own()) co_return;
    show_ticker_box();
    if (page_pub == chaîne_pub && page_pub.contains(product)) {
        keep_last_page();
        co_return;
    }
    forget_last_page();
    morceaux_pub = pub_page::pieces(page_pub);
    if (!pub_page::is_product_page(morceaux_pub)) {
        server_not_found();
        co_return;
    }
    set_ticker(QStringLiteral("Sendravolique server found"));
    pub_hors_ligne = false;
    co_await offer_newer_version();
    if (!still_own()) co_return;
    const pub_page::Section section = pub_page::language_section(morceaux_pub, texts_.nom_fichier_lng());
    if (!section.found) {
        set_ticker(QStringLiteral("No data available for this language"));
        pub_chargée = false;
        set_cmd_update(true);
        co_return;
    }
    const pub_page::Content content = read_section(section);
    co_await fetch_banners(content);
    if (!still_own()) co_return;
    co_await fetch_thumbnails(content);
    if (!still_own()) co_return;
    start_ticker_message(content);
    start_rotations();
    essais_pub = 0;
    pub_hors_ligne = false;
    enable_update();
    set_cmd_update(true);
}

bool Advertising::still_own() const {
    return !run_cancelled_ && !unloaded();
}

void Advertising::show_search_ticker(const pub_page::Choice &choice) {
    if (essais_pub <= 4) {
        set_ticker(QStringLiteral("Finding Sendravolique server try ") + str(essais_pub + 1));
        return;
    }
    if (choice.clear_bidon) emit test_page_dropped();
    set_ticker(QStringLiteral("Finding rescue server"));
}

Task Advertising::fetch_chosen_pages(const pub_page::Choice &choice) {
    for (const pub_page::Step &step : choice.steps) {
        status_.set_text(6, step.panel);
        if (step.fetch == pub_page::Fetch::rescue) {
            essais_pub = 0;
            set_ticker(QStringLiteral("Finding rescue server"));
        }
        co_await fetch_page(step.fetch);
        if (!still_own()) co_return;
    }
}

void Advertising::show_ticker_box() {
    Timer_flash->set_interval(500);
    lbl_flash->setAlignment(Qt::AlignCenter);
    QPalette yellow = lbl_flash->palette();
    yellow.setColor(QPalette::WindowText, QColor(255, 255, 0));
    lbl_flash->setPalette(yellow);
    lbl_flash->show();
}

void Advertising::keep_last_page() {
    // Banners, thumbnails and ticker go on as they are.
    pub_hors_ligne = false;
    enable_update();
    set_cmd_update(true);
}

void Advertising::forget_last_page() {
    // The offline flag stays set until the page proves to be the maker's: the start-up fetches
    // the feeds only after a page was read, never after a server that did not answer.
    chaîne_pub = page_pub;
    for (VbTimer *t : {Timer_ban1, Timer_ban2, Timer_flash, Timer_update})
        t->set_enabled(false);
    refresh_armed_ = false;
    nb_ban1 = nb_ban2 = compteur_maj = 0;
    morceaux_pub = QStringList(2);
    lignes_section = QStringList(2);
    table_vign.fill({});
    table_ban1.fill({});
    table_ban2.fill({});
    for (QLabel *box : {pct_ban1, pct_ban2, pct_vign1, pct_vign2, pct_vign3, pct_vign4})
        box->hide();
}

void Advertising::server_not_found() {
    lbl_flash->setAlignment(Qt::AlignCenter);
    ++essais_pub;
    set_ticker(QStringLiteral("Sendravolique server not reachable try n°") + str(essais_pub));
    chaîne_pub.clear();
    prompts::beep();
    // The next minute of the refresh cycle tries again.
    compteur_maj = période_maj - 1;
    enable_update();
    set_cmd_update(true);
}

Task Advertising::offer_newer_version() {
    if (morceaux_pub.size() < 2 || !pub_page::newer_version(morceaux_pub[1], usage_stats_.version_text()))
        co_return;
    Dialog *d = dialogs_.get();
    // The rest of the page (and the start-up's next steps) waits for the answer; the run's
    // budget is network time, so the pictures still come however late the answer is.
    Dialog::Request notice;
    notice.sound = QStringLiteral("Waouh.mp3");
    notice.ok_text = QStringLiteral("Download");
    notice.cancel_text = texts_.at(45);
    notice.timeout_ms = 20000;
    notice.kind = QStringLiteral("maj");
    notice.title = texts_.at(233);
    notice.text = texts_.at(234);
    // Named before it is awaited: no temporary lives across the wait.
    Dialog::Question question = d->ask(std::move(notice));
    const Dialog::Answer answer = (co_await question).answer;
    // Closed with the window: no page to open, no sound.
    if (!still_own()) co_return;
    if (answer == Dialog::Answer::ok) {
        links_.call_internet(links_.lien(22));
    } else if (answer == Dialog::Answer::cancel || answer == Dialog::Answer::none) {
        d->play_sound(QStringLiteral("Hou la.mp3"));
    }
}

pub_page::Content Advertising::read_section(const pub_page::Section &section) {
    pub_chargée = true;
    lignes_section = section.lines;
    pub_page::Content content = pub_page::blocks(section.lines);
    // A community list the page does not carry keeps its content.
    if (!content.rooms.isEmpty())
        liste_salles_z_h = QVector<QString>(content.rooms.begin(), content.rooms.end());
    if (!content.classes.isEmpty())
        liste_classes_z_h = QVector<QString>(content.classes.begin(), content.classes.end());
    emit community_lists_read();
    return content;
}

Task Advertising::fetch_banners(const pub_page::Content &content) {
    // Each picture is kept as received; the rotation decodes it when its turn comes.
    for (int which = 1; which <= 2; ++which) {
        auto &table = which == 1 ? table_ban1 : table_ban2;
        int &count = which == 1 ? nb_ban1 : nb_ban2;
        const QString caption =
            which == 1 ? QStringLiteral("Loading data ban 1") : QStringLiteral("Loading data ban 2");
        count = 0;
        for (const pub_page::Banner &b : which == 1 ? content.ban1 : content.ban2) {
            if (count >= pub_page::max_banners) break;
            table[++count].text = b;
        }
        for (int n = 1; n <= count; ++n) {
            set_ticker(caption + str(n));
            const QString address = picture_address(table[n].text.picture);
            const inet::Reply reply = co_await request(address, false, limits.picture_bytes);
            if (!still_own()) co_return;
            table[n].picture = reply.ok ? reply.bytes : QByteArray();
        }
    }
}

Task Advertising::fetch_thumbnails(const pub_page::Content &content) {
    // Each thumbnail is shown as soon as it came.
    const std::array<QLabel *, 4> boxes = thumbnails();
    for (int k = 1; k <= 4; ++k) {
        if (content.vign_found[k - 1]) table_vign[k] = content.vign[k - 1];
        if (table_vign[k].picture.isEmpty()) continue;
        set_ticker(QStringLiteral("Loadind data vign ") + QString::number(k));
        const QString address = picture_address(table_vign[k].picture);
        const inet::Reply reply = co_await request(address, false, limits.picture_bytes);
        if (!still_own()) co_return;
        image_en_cours = k + 2;
        QLabel *box = boxes[k - 1];
        box->show();
        lbl_flash->setAlignment(Qt::AlignCenter);
        QPixmap picture;
        if (reply.ok && picture.loadFromData(reply.bytes)) {
            box->setPixmap(picture);
            box->setProperty("picture_error", false);
        } else {
            show_picture_error(box, 10, 20);
        }
        box->setToolTip(plain_tooltip(table_vign[k].tooltip));
        box->show();
    }
}

void Advertising::start_ticker_message(const pub_page::Content &content) {
    if (!content.flash_found) return;
    lignes_flash[1] = content.flash_message;
    lignes_flash[2] = content.flash_link;
    if (lignes_flash[1].isEmpty()) return;
    texte_flash = pub_page::ticker_text(lignes_flash[1]);
    Timer_flash->set_enabled(true);
}

void Advertising::start_rotations() {
    // The first banner shows a second from now.
    if (nb_ban1 > 0) {
        Timer_ban1->set_interval(1000);
        Timer_ban1->set_enabled(true);
        index_ban1 = 0;
    }
    if (nb_ban2 > 0) {
        Timer_ban2->set_interval(1000);
        Timer_ban2->set_enabled(true);
        index_ban2 = 0;
    }
}

void Advertising::show_picture_error(QLabel *box, int x, int y) {
    QImage picture(box->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    picture.fill(box->palette().color(QPalette::Window));
    {
        QPainter p(&picture);
        QFont f = box->font();
        f.setBold(true);
        p.setFont(f);
        p.setPen(box->palette().color(QPalette::WindowText));
        p.drawText(QRect(QPoint(x, y), picture.size()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   QStringLiteral("Picture Error"));
    }
    box->setPixmap(QPixmap::fromImage(picture));
    box->setProperty("picture_error", true);
}

void Advertising::Timer_ban1_Timer() {
    banner_tick(1);
}

void Advertising::Timer_ban2_Timer() {
    banner_tick(2);
}

void Advertising::banner_tick(int which) {
    QLabel *box = which == 1 ? pct_ban1 : pct_ban2;
    VbTimer *timer = which == 1 ? Timer_ban1 : Timer_ban2;
    auto &table = which == 1 ? table_ban1 : table_ban2;
    const int count = which == 1 ? nb_ban1 : nb_ban2;
    int &index = which == 1 ? index_ban1 : index_ban2;
    if (count < 1) return;

    box->show();
    if (++index > count) index = 1;
    const BannerRecord &record = table[index];
    // A display time that is no number, or one the timer cannot hold, keeps the interval; one
    // above the timer's range is clamped to it.
    const QString seconds = record.text.seconds.trimmed();
    bool number = false;
    const double s = seconds.toDouble(&number);
    if (number && s >= 0) {
        const double ms = s * 1000.0;
        timer->set_interval(ms > longest_display_ms ? longest_display_ms : static_cast<int>(ms + 0.5));
    }
    image_en_cours = which;
    QPixmap picture;
    if (record.picture.isEmpty() || !picture.loadFromData(record.picture)) {
        show_picture_error(box, 200, 10);
        return;
    }
    box->setPixmap(picture);
    box->setProperty("picture_error", false);
    box->setToolTip(plain_tooltip(record.text.tooltip));
    if (record.text.link.isEmpty())
        box->unsetCursor();
    else
        box->setCursor(Qt::PointingHandCursor);
}

void Advertising::link_click(const QString &link) {
    if (link.isEmpty()) return;
    // A web address is only opened; a mail goes only to a plain address.
    if (link.contains(QStringLiteral("http"))) {
        links_.call_internet(link);
        return;
    }
    if (link.contains(QChar('@'))) {
        output_.sharing().mail_to(link, QStringLiteral("Your publicity here it's possible"));
    }
}

void Advertising::pct_ban1_Click() {
    link_click(table_ban1[std::clamp(index_ban1, 0, pub_page::max_banners)].text.link);
}

void Advertising::pct_ban2_Click() {
    link_click(table_ban2[std::clamp(index_ban2, 0, pub_page::max_banners)].text.link);
}

void Advertising::thumbnail_click(int k) {
    link_click(table_vign[k].link);
}

void Advertising::Timer_flash_Timer() {
    emit ticker_ticked();
    if (texte_flash.isEmpty()) return;
    lbl_flash->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (texte_flash.startsWith(QStringLiteral("  ")))
        texte_flash.remove(0, 1);
    else
        texte_flash = texte_flash.mid(1) + texte_flash.at(0);
    lbl_flash->setText(texte_flash);
}

void Advertising::Timer_update_Timer() {
    if (période_maj < 1) période_maj = 10;
    ++compteur_maj;
    emit refresh_counted(période_maj - compteur_maj);
    if (compteur_maj >= période_maj) {
        compteur_maj = 0;
        // One refresh at a time: a tick that finds the page run, or the last refresh (its
        // feeds, its notice waiting in the network or in a question), still under way leaves
        // it alone.
        if (en_cours_ || refresh_task_.running()) return;
        refresh_task_.start(refresh());
    }
}

Task Advertising::refresh() {
    co_await page_run();
    // The window closed meanwhile: what follows would only open or fetch for nobody.
    if (unloaded()) co_return;
    co_await rss_call_();
    if (unloaded()) co_return;
    co_await pop_up_();
}
