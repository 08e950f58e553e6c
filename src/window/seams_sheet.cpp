#include "window/seams_sheet.h"

#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_sheet.h"
#include "window/frm_merovandilstek.h"

void wire_sheet_seams(frm_merovandilstek &w) {
    // The sheet is made before the list, the photos and the pond selector: it reaches them here.
    RecordSheet::Peers sheet;
    sheet.pond = [&w] { return w.pond_selector().text(); };
    sheet.page = [&w](RecordKind kind) { return w.page(kind); };
    sheet.lock_photos = [&w] { w.photos().lock_with_sheet(); };
    sheet.show_photo_commands = [&w](bool on) {
        if (on)
            w.photos().commande_photo_on();
        else
            w.photos().commande_photo_off();
    };
    sheet.stop_slide_show = [&w] { w.photos().stop_slide_show(); };
    sheet.show_photos = [&w] {
        w.photos().remplire_photos();
        w.photos().affiche_photos();
    };
    w.sheet().set_peers(std::move(sheet));

    // The kind pages register themselves with the frame as they are built.
    w.editor().find_pages_with([&w](RecordKind kind) { return w.page(kind); });
}
