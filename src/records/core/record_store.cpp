#include "records/core/record_store.h"

#include <utility>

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
