#include "window/seams_records.h"

#include "iks/iks.h"
#include "online/advertising.h"
#include "platform/core/vb_timer.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "window/frm_merovandilstek.h"

void wire_records_seams(frm_merovandilstek &w) {
    const auto page = [&w](RecordKind kind) { return w.page(kind); };

    // The data file: a load reaches the photos, the list and the pond selector; the save
    // question stores an edit through the editor's Accept and holds the frame's timers and the
    // banners'; the sheet's save button saves and is offered while something is unsaved.
    DataFileCommands &commands = w.data_file_commands();
    QObject::connect(&commands, &DataFileCommands::data_file_loading, &w,
                     [&w] { w.photos().forget_failed_old_copy(); });
    QObject::connect(&commands, &DataFileCommands::data_file_loaded, &w,
                     [&w] { w.photos().check_multi_photo(); });
    QObject::connect(&commands, &DataFileCommands::data_file_opened, &w, [&w] {
        w.list().clear();
        w.pond_selector().Charge_nom_étangs();
    });
    QObject::connect(&commands, &DataFileCommands::save_offered, &w,
                     [&w](bool unsaved) { w.sheet().enable(RecordSheet::Button::sortir_sauver, unsaved); });
    DataFileCommands::Followers files;
    files.page = page;
    files.no_pond = [&w] { return w.pond_selector().aucun_étang(); };
    files.accept = [&w] { w.editor().cmd_accepter_Click(); };
    files.store_as_typed = [&w](RecordTable &table, qsizetype end) {
        return w.editor().store_as_typed(table, end);
    };
    files.slide_show_timer = [&w] { return w.photos().slide_show_timer(); };
    files.stop_timers = [&w] { w.stop_timers(); };
    files.held_timers = [&w] { return w.advertising().timers(); };
    files.kept_beside = [&w] { return QStringList{w.iks().data_file_named()}; };
    commands.set_followers(std::move(files));
    w.sheet().on_click(RecordSheet::Button::sortir_sauver,
                       [&w] { w.data_file_commands().cmd_sortir_sauver_Click(); });

    // A row picked in the list opens its record on its page, with its photo.
    RecordList::Followers list;
    list.page = page;
    list.stop_slide_show = [&w] { w.photos().stop_slide_show(); };
    list.photo_commands_off = [&w] { w.photos().commande_photo_off(); };
    list.show_without_waiting = [&w](const std::function<void()> &display) {
        w.photos().show_without_waiting(display);
    };
    list.decode_ahead = [&w](qsizetype first) { w.photos().decode_ahead(first); };
    w.list().set_followers(std::move(list));

    // The pages follow the pond selector: a pond chosen opens the page of the kind shown, data
    // without a pond the pond page.
    QObject::connect(&w.pond_selector(), &PondSelector::pond_chosen, &w, [&w] {
        if (KindPage *p = w.page(w.shown().current_kind())) p->open();
    });
    QObject::connect(&w.pond_selector(), &PondSelector::no_pond_recorded, &w, [&w] {
        if (KindPage *p = w.page(RecordKind::pond)) p->open();
    });
}
