// The photos of the record shown: the photo controls, the photo list and the upgrade of photo
// lines from before it.
#include "records/photos.h"

#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "language/core/own_messages.h"
#include "language/language_texts.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "records/record_sheet.h"
#include "settings/settings_file.h"
#include "widgets/named_controls.h"
#include "window/frm_merovandilstek.h"

using namespace record_codecs;

Photos::Photos(frm_merovandilstek &w) : w_(w) {}

void Photos::create_controls(QWidget *area) {
    QCompleter no_completion;

    pct_image = controls::picture(area, "pct_image");
    pct_image->setFrameShape(QFrame::Box);
    txt_photo = controls::line(area, "txt_photo");

    cmd_ajouter_image = controls::button(area, "cmd_ajouter_image");
    cmd_modifier_image = controls::button(area, "cmd_modifier_image");
    cmd_supprimer_image = controls::button(area, "cmd_supprimer_image");
    cmd_insérer = controls::button(area, "cmd_insérer");
    cmd_image_moins = controls::button(area, "cmd_image_moins");
    cmd_slide_show = controls::button(area, "cmd_slide_show");
    cmd_image_plus = controls::button(area, "cmd_image_plus");
    cbo_photos = controls::combo(area, "cbo_photos", &no_completion);
}

QList<QWidget *> Photos::photo_commands() const {
    return {txt_photo, cmd_image_plus, cmd_image_moins, cmd_slide_show};
}

// ------------------------------------------------------------------------------------- photos

void Photos::check_multi_photo() {
    const QVector<qsizetype> old = record_layout::first_generation_photo_records(
        w_.records().table_fiches(), qsizetype(w_.records().nb_fiches()) * w_.records().lines_per_record());
    if (old.isEmpty()) return;
    if (!w_.records().chemin_qvr().isEmpty()) {
        // The file as it lies on disk, before any of its lines changes.
        const QString copy = data_file::old_copy_path(w_.records().chemin_qvr());
        // Reported once: the lines stay as they are until the next load anyway.
        if (old_copy_failed == copy) return;
        const text_file::BytesResult bytes =
            text_file::read_bytes(w_.records().chemin_qvr(), data_file::max_file_size);
        own_messages::Message error = bytes.message;
        if (!bytes.ok || !text_file::write_bytes(copy, bytes.bytes, &error)) {
            old_copy_failed = copy;
            prompts::message(&w_,
                             w_.texts().own(error) + QChar('\n') +
                                 w_.texts().own(own_messages::old_copy_not_made).arg(copy),
                             QString(), prompts::Icon::warning);
            return;
        }
    }
    const QString caption = w_.texts().at(226);
    for (qsizetype first : old) {
        const qsizetype line = first + record_layout::photos_line;
        w_.records().set_line(
            line, photo_list::upgrade_first_generation(w_.records().table_fiches().text(line), caption));
    }
}

void Photos::remplire_photos() {
    table_photos = QVector<PhotoEntry>(max_photos + 1);
    if (cbo_photos) cbo_photos->clear();
    photo_courante = 0;
    nb_photos = 0;
    if (w_.sheet().index_fiche < 1) return;
    const qsizetype line = w_.sheet().index_fiche + record_layout::photos_line;
    QString stored = w_.records().table_fiches().text(line);
    if (!stored.isEmpty() && photo_list::is_first_generation(stored))
        stored = photo_list::upgrade_first_generation(stored, w_.texts().at(226));
    photo_list::Parsed parsed = photo_list::parse(stored, max_photos);
    const bool incomplete = std::any_of(parsed.entries.begin(), parsed.entries.end(),
                                        [](const PhotoEntry &e) { return e.guid.isEmpty(); });
    if (incomplete || stored != w_.records().table_fiches().text(line)) {
        // Photos without their upload part get one; the line is rewritten in the current form.
        w_.records().set_data_sauvegardé(false);
        for (PhotoEntry &e : parsed.entries) {
            if (e.guid.isEmpty()) {
                e.guid = w_.settings_file().CreateGUID();
                e.room = no_flag;
                e.status = no_flag;
            }
        }
        w_.records().set_line(line, photo_list::format(parsed.entries));
        if (!w_.records().chemin_qvr().isEmpty()) w_.data_file_commands().Enregistrer_fichiers();
    }
    remplir_liste_photo();
    for (int k = 0; k <= max_photos && k < table_photos.size(); ++k) {
        if (!table_photos[k].is_free()) nb_photos = k;
    }
}

void Photos::remplir_liste_photo() {
    const photo_list::Parsed parsed = photo_list::parse(
        w_.records().table_fiches().text(w_.sheet().index_fiche + record_layout::photos_line), max_photos);
    for (qsizetype k = 0; k < parsed.entries.size() && k + 1 < table_photos.size(); ++k) {
        table_photos[k + 1] = parsed.entries[k];
        if (cbo_photos)
            cbo_photos->addItem(photo_list::selector_item(static_cast<int>(k + 1), parsed.entries[k]));
    }
    if (cbo_photos) cbo_photos->setEditText(w_.texts().at(230));
}
