// The window's side of the compound record lines: remarks with their upload header, the web
// link, the equipment dates, and the photo list of the record shown.
#include "shell/frm_merovandilstek.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"
#include "shell/frm_start.h"

using namespace record_codecs;

// ------------------------------------------------------------------------------------- remarks, link, dates

QString frm_merovandilstek::Remet_CR() {
    if (index_fiche < 1) return {};
    const qsizetype line = index_fiche + record_layout::header_line;
    QString stored = table_fiches.text(line);
    if (!has_header(stored)) {
        // A record from before the upload header gets one the first time it is shown.
        stored = with_new_header(stored, CreateGUID());
        table_fiches.set(line, stored);
        data_sauvegardé = false;
        // Saved at once, as long as there is a file to save to: merely showing a record must
        // not ask for a new file.
        if (!chemin_qvr.isEmpty())
            Enregistrer_fichiers();
        else
            test_sauvegardé();
    }
    if (start_window()->mode_debug && txt_remarques) txt_remarques->setToolTip(stored.left(header_length));
    const UploadHeader h = header_of(stored);
    guid_fiche = h.guid;
    flag_a_fiche = h.room;
    flag_b_fiche = h.status;
    var_travail_4 = remarks_to_shown(stored);
    return var_travail_4;
}

QString frm_merovandilstek::Retire_CR(const QString &remarques) {
    var_travail_4 = remarks_to_stored(remarques);
    return var_travail_4;
}

QString frm_merovandilstek::assemble_internet() {
    var_travail_5 = join_link(cbo_internet ? cbo_internet->currentText() : QString(),
                              txt_internet ? txt_internet->text() : QString());
    return var_travail_5;
}

WebLink frm_merovandilstek::sépare_internet(int index) {
    var_travail_5 = QString::number(index);
    const WebLink link = split_link(table_fiches.text(index + record_layout::link_line));
    var_travail_4 = link.address;
    var_travail_7 = link.text;
    return link;
}

DatePair frm_merovandilstek::Séparer_date() {
    const DatePair dates = split_dates(table_fiches.text(index_fiche + record_layout::dates_line));
    var_travail_4 = dates.start;
    var_travail_7 = dates.end;
    return dates;
}

// ------------------------------------------------------------------------------------- photos

void frm_merovandilstek::check_multi_photo() {
    const QVector<qsizetype> old =
        record_layout::first_generation_photo_records(table_fiches, qsizetype(nb_fiches) * lignes_par_fiche);
    if (old.isEmpty()) return;
    if (!chemin_qvr.isEmpty()) {
        // The file as it lies on disk, before any of its lines changes.
        const QString copy = data_file::old_copy_path(chemin_qvr);
        // Reported once: the lines stay as they are until the next load anyway.
        if (old_copy_failed == copy) return;
        const text_file::BytesResult bytes = text_file::read_bytes(chemin_qvr, data_file::max_file_size);
        QString error = bytes.error;
        if (!bytes.ok || !text_file::write_bytes(copy, bytes.bytes, &error)) {
            old_copy_failed = copy;
            prompts::message(this,
                             error +
                                 QStringLiteral("\nThe old photo lines of the data file were left as they "
                                                "are, since the copy \"%1\" could not be made.")
                                     .arg(copy),
                             QString(), prompts::Icon::warning);
            return;
        }
    }
    const QString caption = textes_lng.value(226);
    for (qsizetype first : old) {
        const qsizetype line = first + record_layout::photos_line;
        table_fiches.set(line, photo_list::upgrade_first_generation(table_fiches.text(line), caption));
    }
}

void frm_merovandilstek::remplire_photos() {
    table_photos = QVector<PhotoEntry>(max_photos + 1);
    if (cbo_photos) cbo_photos->clear();
    photo_courante = 0;
    nb_photos = 0;
    if (index_fiche < 1) return;
    const qsizetype line = index_fiche + record_layout::photos_line;
    QString stored = table_fiches.text(line);
    if (!stored.isEmpty() && photo_list::is_first_generation(stored))
        stored = photo_list::upgrade_first_generation(stored, textes_lng.value(226));
    photo_list::Parsed parsed = photo_list::parse(stored, max_photos);
    const bool incomplete = std::any_of(parsed.entries.begin(), parsed.entries.end(),
                                        [](const PhotoEntry &e) { return e.guid.isEmpty(); });
    if (incomplete || stored != table_fiches.text(line)) {
        // Photos without their upload part get one; the line is rewritten in the current form.
        data_sauvegardé = false;
        test_sauvegardé();
        for (PhotoEntry &e : parsed.entries) {
            if (e.guid.isEmpty()) {
                e.guid = CreateGUID();
                e.room = no_flag;
                e.status = no_flag;
            }
        }
        table_fiches.set(line, photo_list::format(parsed.entries));
        if (!chemin_qvr.isEmpty()) Enregistrer_fichiers();
        test_sauvegardé();
    }
    remplir_liste_photo();
    for (int k = 0; k <= max_photos && k < table_photos.size(); ++k) {
        if (!table_photos[k].is_free()) nb_photos = k;
    }
}

void frm_merovandilstek::remplir_liste_photo() {
    const photo_list::Parsed parsed =
        photo_list::parse(table_fiches.text(index_fiche + record_layout::photos_line), max_photos);
    for (qsizetype k = 0; k < parsed.entries.size() && k + 1 < table_photos.size(); ++k) {
        table_photos[k + 1] = parsed.entries[k];
        if (cbo_photos)
            cbo_photos->addItem(photo_list::selector_item(static_cast<int>(k + 1), parsed.entries[k]));
    }
    if (cbo_photos) cbo_photos->setEditText(textes_lng.value(230));
}
