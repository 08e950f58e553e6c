#include "window/seams_shown.h"

#include <QLabel>
#include <memory>

#include "graphs/graphs.h"
#include "kinds/kind_pages.h"
#include "online/advertising.h"
#include "online/community.h"
#include "output/output.h"
#include "output/search.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "window/frm_merovandilstek.h"

void wire_shown_seams(frm_merovandilstek &w) {
    ShownRecord &shown = w.shown();

    // The search list: a kind button leaves it; its rows are records of any kind; a record
    // opened from it goes back to it, searched again, once its edit is accepted.
    QObject::connect(&shown, &ShownRecord::kind_entered, &w,
                     [&w] { w.output().search().leave_search_mode(); });
    w.list().set_search([&w] { return w.output().search().in_search_mode(); },
                        [&w](qsizetype first) { return w.output().search().pick(first); });
    auto from_search = std::make_shared<bool>(false);
    QObject::connect(
        &shown, &ShownRecord::edit_changed, &w, [&w, from_search](ShownRecord::Edit edit, ShownRecord::Edit) {
            if (edit != ShownRecord::Edit::adding && edit != ShownRecord::Edit::modifying) return;
            *from_search = w.shown().kind_shown() && w.output().search().recherche(w.shown().current_kind());
        });
    QObject::connect(&shown, &ShownRecord::accepted, &w, [&w, from_search](RecordKind kind) {
        if (*from_search) w.output().search().search_again(kind);
    });

    // The pages follow the record shown: the page of the kind shown shows it, whatever showed it
    // (a row picked, a record opened from the community). An edit shows its own input until its
    // Accept or Cancel shows the record again.
    QObject::connect(&shown, &ShownRecord::record_shown, &w, [&w](int first) {
        const ShownRecord &shown = w.shown();
        if (first == 0 || shown.editing() || !shown.kind_shown()) return;
        if (KindPage *page = w.page(shown.current_kind())) page->display();
    });

    // The sheet: the community's marks of the record shown, the measurement graphs behind the
    // analysis chart.
    QObject::connect(&w.sheet(), &RecordSheet::record_marks_read, &w,
                     [&w] { w.community().record_marks_shown(); });
    QObject::connect(&w.sheet(), &RecordSheet::analysis_chart_clicked, &w,
                     [&w] { w.graphs().open_analyses(); });

    // The photo frame: an upright photo covers the second banner's place; the community marks
    // the photo shown.
    Photos &photos = w.photos();
    QObject::connect(&photos, &Photos::frame_drawn, &w,
                     [&w](bool upright) { w.advertising().set_second_banner_covered(upright); });
    QObject::connect(&photos, &Photos::photo_shown, &w, [&w] { w.community().photo_shown(); });
    QObject::connect(&photos, &Photos::no_photo_shown, &w, [&w] { w.community().no_photo_shown(); });
}
