#pragma once

#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

#include "online/core/side_panes.h"
#include "platform/core/file_stamp.h"
#include "platform/core/hook.h"

class Advertising;
class Feeds;
class IdleCountdown;
class LanguageTexts;
class LayoutPass;
class Photos;
class PictureBox;
class QEvent;
class QLabel;
class QTabBar;
class QTreeWidget;
class QWidget;
class RecordList;
class RecordSheet;
class RecordStore;
class VbTimer;
class WebLinks;

// The side panel of a wide window, on its tab strip TabStrip2: a slide show of the
// user's photos in three panes, the juke boxes' lists and the maker's chat. Its controls are made
// when the window first grows wide enough for it (or when a juke box first asks for its lists),
// never at start-up; the slide-show timer runs from the window's creation.
class SidePanel : public QObject {
public:
    // `window` is the main window, whose inner size the panel is laid out in; its records are
    // the slide show's photos.
    struct Owners {
        QWidget &window;
        IdleCountdown &idle;
        LanguageTexts &texts;
        RecordStore &records;
        RecordList &list;
        RecordSheet &sheet;
        Photos &photos;
        Advertising &advertising;
        // The forum and news lists below the record list, and the news window the panel
        // replaces.
        Feeds &feeds;
        WebLinks &links;
        // The window's inner area (below the menu bar, the status bar included), as the frame
        // measures it.
        std::function<QSize()> inner_size;
    };
    explicit SidePanel(Owners owners);
    ~SidePanel() override;

    // Connects the tab strip and the ticker of the frame; run once the frame's controls exist.
    void connect_handlers();

    // Switches the side panel on and lays the window out for it; one slide-show step shows the
    // default picture in all three panes.
    void qvr_plus();
    // Hides the contents of the three tabs; the tab strip itself stays as it is.
    void tout_invisible_2();
    // Shows the contents of the selected tab (the chat is loaded again), after restarting the
    // idle countdown.
    void TabStrip2_Click();
    // The panel's tab strip, made on the window's working area with the other controls, laid out
    // from (`left`, `top`) at `width` by `height` with its three tabs, and hidden with the idle view.
    void create_strip(QWidget *area);
    void lay_out_strip(LayoutPass &pass, double left, double top, double width, double height);
    void show_strip(bool on);
    // Shows the contents of the selected tab again, as leaving the idle view does.
    void show_selected_tab();
    // One step of the slide show.
    void Timer_qvr_plus_Timer();
    // Opens the ticker's link, when it has one.
    void lbl_flash_Click();

    // The panel is switched on (qvr_plus ran since the window was last too narrow for it).
    bool qvr_plus_actif() const { return qvr_plus_actif_; }
    // The window became too narrow: the panel is off until the next qvr_plus.
    void switch_off() { qvr_plus_actif_ = false; }

    // The slide show stops (the program ends).
    void stop_slide_show();

    bool built() const { return pct_qvr_plus1 != nullptr; }

    // The titles of the juke boxes' last catalogues, one a row in the juke boxes' order; kept
    // until the lists exist, so a panel switched on after the catalogues were read shows them.
    void show_video_titles(const QStringList &titles);
    void show_radio_titles(const QStringList &titles);
    // Both lists take no click while a juke box is open.
    void set_juke_box_lists_enabled(bool on);
    // A click on a title: its juke box opens and plays that row.
    void ListView_vidéo_ItemClick();
    void ListView_audio_ItemClick();

    // ------------------------------------------------ seams for the parts that own the rest
    // Shows or hides both feed lists (panel off, idle view, back from the idle view).
    void show_feed_lists(bool visible);
    // Opens the video (radio) juke box, made after the panel, on the row at `position`, from 1.
    void set_video_player(std::function<void(int position)> play) { play_video_ = std::move(play); }
    void set_radio_player(std::function<void(int position)> play) { play_radio_ = std::move(play); }
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(play_video_, play_radio_); }

    // The slide show's draws; one generator seeded once from the clock unless a test sets its own.
    void set_draw(side_panes::Draw draw) { draw_ = std::move(draw); }
    // The stored path of that picture; empty for the default picture.
    QString last_path() const { return path_; }
    // Photos being decoded beside the window: their steps paint when they are done.
    int decodings() const { return decodings_; }
    // The next step's photo being decoded beside the window, ahead of its step.
    int decodings_ahead() const { return decodings_ahead_; }

private:
    // The parts of qvr_plus, in its order.
    void select_first_tab();
    void place_strip(const QSize &inner);
    void place_tab_contents();
    void make_room_beside_records();
    QTabBar *TabStrip2 = nullptr;
    bool qvr_plus_actif_ = false;
    // The slide show has shown its first picture since the panel was last switched on.
    bool qvr_plus_démarré = false;
    // Made on first use; null before.
    PictureBox *pct_qvr_plus1 = nullptr, *pct_qvr_plus2 = nullptr, *pct_qvr_plus3 = nullptr;
    QTreeWidget *ListView_vidéo = nullptr, *ListView_audio = nullptr;
    // The chat tab's area; WebBrowser1 is the web view inside it, made at the first selection of
    // the tab, and stays null when the web-view module is missing (chat_status then says why).
    QWidget *chat_area = nullptr;
    QWidget *WebBrowser1 = nullptr;
    QLabel *chat_status = nullptr;
    VbTimer *Timer_qvr_plus = nullptr;

    void build();
    void show_tab_contents(int tab);
    QRect strip_rect() const;
    // Paints `image` (or, when it is null, the previous picture) into pane 1 to 3, or all three
    // for 0.
    void show_picture(const QImage &image, bool landscape, const QString &path, int pane);
    side_panes::Records records() const;
    // Draws the next step's photo now and decodes it while the show waits, so that the step
    // paints it at once.
    void draw_ahead(const QRect &strip);
    void forget_ahead();
    // The list's look as the juke boxes' load gives it, and the titles in it.
    void fill_list(QTreeWidget *list, const QStringList &titles);

    QWidget &window_;
    IdleCountdown &idle_;
    LanguageTexts &texts_;
    RecordStore &records_;
    RecordList &list_;
    RecordSheet &sheet_;
    Photos &photos_;
    Advertising &advertising_;
    Feeds &feeds_;
    WebLinks &links_;
    std::function<QSize()> inner_size_;
    Hook<void(int position)> play_video_{"SidePanel::play_video"}, play_radio_{"SidePanel::play_radio"};
    side_panes::Draw draw_;
    QPixmap picture_;
    bool landscape_ = true;
    QString path_;
    quint64 step_ = 0;
    int decodings_ = 0;
    // The next step's photo, drawn at the step before and decoded at the size of the strip it
    // was drawn for. Forgotten when the records change; decoded again when the strip or the
    // file has changed by its step.
    struct Ahead {
        bool drawn = false;
        side_panes::Pick pick;
        bool decoded = false;
        QRect strip;
        FileStamp file;
        QImage image;
        bool landscape = true;
    };
    Ahead ahead_;
    // Which drawing a decoding ahead belongs to: a later drawing makes it useless.
    quint64 ahead_drawing_ = 0;
    int decodings_ahead_ = 0;
    bool watching_records_ = false;
    QStringList video_titles_, radio_titles_;
    bool lists_enabled_ = true;
};
