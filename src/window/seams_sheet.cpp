#include "window/seams_sheet.h"

#include "kinds/kind_pages.h"
#include "output/output.h"
#include "output/search.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_sheet.h"
#include "window/frm_merovandilstek.h"

void wire_sheet_seams(frm_merovandilstek &w) {
    // The sheet is made before the list, the photos and the pond selector: it asks them here,
    // and the photo area follows what it announces.
    RecordSheet::Peers sheet;
    sheet.pond = [&w] { return w.pond_selector().text(); };
    sheet.page = [&w](RecordKind kind) { return w.page(kind); };
    sheet.information = [&w] { return w.kind_pages().il_y_a(); };
    sheet.searching = [&w] { return w.output().search().in_search_mode(); };
    w.sheet().set_peers(std::move(sheet));
    RecordSheet *const s = &w.sheet();
    Photos *const photos = &w.photos();
    QObject::connect(s, &RecordSheet::locked_for_viewing, photos, &Photos::lock_with_sheet);
    QObject::connect(s, &RecordSheet::photo_commands_wanted, photos, [photos](bool on) {
        if (on)
            photos->commande_photo_on();
        else
            photos->commande_photo_off();
    });
    QObject::connect(s, &RecordSheet::kind_marked, photos, [photos] {
        photos->commande_photo_off();
        photos->stop_slide_show();
    });
    QObject::connect(s, &RecordSheet::photos_wanted, photos, [photos] {
        photos->remplire_photos();
        photos->affiche_photos();
    });

    // The kind pages register themselves with the frame as they are built.
    w.editor().find_pages_with([&w](RecordKind kind) { return w.page(kind); });
}
