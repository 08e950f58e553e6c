#include "window/seams_online.h"

#include <QStringList>
#include <QWidget>

#include "media/media.h"
#include "online/advertising.h"
#include "online/community.h"
#include "online/feeds.h"
#include "online/frm_css.h"
#include "online/side_panel.h"
#include "online/usage_stats.h"
#include "window/frm_merovandilstek.h"

void wire_online_seams(frm_merovandilstek &w) {
    frm_merovandilstek *frame = &w;
    Advertising &ads = w.advertising();
    QObject::connect(&ads, &Advertising::community_lists_read, frame,
                     [frame] { frame->community().z_h_status(); });
    ads.set_feeds_refresh([frame] { return frame->feeds().feeds_run(); });
    // Between two refreshes the columns count the minutes down; the NEW marker takes the news
    // column over while it is set.
    QObject::connect(&ads, &Advertising::ticker_ticked, frame, [frame] {
        if (frame->feeds().blink_new_marker()) return;
        frame->feeds().write_countdown(frame->advertising().minutes_left(), Feeds::Countdown::last);
    });
    QObject::connect(&ads, &Advertising::refresh_counted, frame, [frame](int minutes_left) {
        frame->feeds().write_countdown(minutes_left, Feeds::Countdown::next);
    });

    // Every run of the online parts stops at its next step once the program is ending.
    ads.set_unloaded([frame] { return frame->unloaded(); });
    w.feeds().set_unloaded([frame] { return frame->unloaded(); });
    w.media().set_unloaded([frame] { return frame->unloaded(); });

    w.usage_stats().set_advertising(w.advertising());
    w.community().set_advertising(w.advertising());
    w.community().set_kind_page([frame](RecordKind kind) { return frame->page(kind); });
    w.community().set_community_switch([frame] { return frame->command_line().z_h; });
    w.community().set_debug_switch([frame] { return frame->command_line().debug; });

    SidePanel &panel = w.side_panel();
    w.feeds().set_side_panel_shown([frame] { return frame->side_panel().qvr_plus_actif(); });

    // The juke boxes: the notice after each refresh, no refresh while one is shown, the titles
    // of their catalogues in the side panel's lists and a title chosen there played.
    Media &media = w.media();
    ads.set_juke_box_notice([frame] { return frame->media().pop_up(); });
    w.feeds().set_between_feeds_and_news([frame] { return frame->media().announce(); });
    ads.set_refresh_held([frame] { return frame->media().juke_box_shown(); });
    QObject::connect(&media, &Media::video_titles_read, frame,
                     [frame](const QStringList &titles) { frame->side_panel().show_video_titles(titles); });
    QObject::connect(&media, &Media::radio_titles_read, frame,
                     [frame](const QStringList &titles) { frame->side_panel().show_radio_titles(titles); });
    QObject::connect(&media, &Media::side_lists_enabled, frame,
                     [frame](bool on) { frame->side_panel().set_juke_box_lists_enabled(on); });
    panel.set_video_player([frame](int position) { frame->media().play_video_from_panel(position); });
    panel.set_radio_player([frame](int position) { frame->media().play_radio_from_panel(position); });

    panel.connect_handlers();
}
