#include "records/core/record_store.h"

#include <utility>

#include "records/core/pond_names.h"
#include "records/core/record_layout.h"

RecordStore::RecordStore(QObject *parent) : QObject(parent) {}

void RecordStore::replace(RecordTable table, int nb_fiches) {
    table_ = std::move(table);
    nb_fiches_ = nb_fiches;
    emit table_replaced();
    // Announced after every load, even with the same count: the panel that shows it is
    // rewritten each time.
    emit count_changed(nb_fiches_);
}

void RecordStore::set_line(qsizetype line, const RecordValue &value) {
    table_.set(line, value);
    emit line_changed(line);
}

void RecordStore::set_chemin_qvr(const QString &path) {
    if (path == chemin_qvr_) return;
    chemin_qvr_ = path;
    emit path_changed(path);
}

void RecordStore::set_data_sauvegardé(bool saved) {
    if (saved == saved_) return;
    saved_ = saved;
    emit saved_changed(saved);
}

int RecordStore::fill_default_analysis_times(qsizetype end) {
    return record_layout::fill_default_analysis_times(table_, end);
}

qsizetype RecordStore::store_record(record_writer::Mode mode, qsizetype first,
                                    const record_writer::Result &result) {
    const qsizetype written = record_writer::store(table_, end(), first, mode, result);
    if (written == 0) return 0;
    if (mode == record_writer::Mode::add) {
        ++nb_fiches_;
        emit count_changed(nb_fiches_);
    }
    emit records_changed();
    return written;
}

bool RecordStore::remove_record(qsizetype first) {
    if (!record_writer::is_record(table_, end(), first)) return false;
    const qsizetype last_line = end() - lines_per_record_;
    table_.remove(first, lines_per_record_);
    // Lines past the records (a count that announced fewer records than the file held) go too.
    table_.resize(last_line);
    --nb_fiches_;
    emit record_removed(first, lines_per_record_);
    emit count_changed(nb_fiches_);
    emit records_changed();
    return true;
}

int RecordStore::change_owner(const QStringList &from, const QString &to) {
    const int changed = pond_names::rename(table_, end(), from, to);
    if (changed > 0) emit records_changed();
    return changed;
}
