/*
 * Holds the loaded record table with its record count, file path and saved flag, plus a
 * kind-and-pond index built lazily from the table. Each change goes through a store function that
 * keeps the index in step: it tells the index what moved, was appended or was removed, or drops it
 * to be rebuilt on the next index() call. Signals follow every change, and user edits end with
 * announce_saved(false).
 */
#include "records/core/record_store.h"

#include <utility>

#include "records/core/pond_names.h"
#include "records/core/record_layout.h"

RecordStore::RecordStore(QObject *parent) : QObject(parent) {}

const RecordIndex &RecordStore::index() const {
    // Built only on the first call after a replace or an invalidation; index_ and its flag are
    // mutable so a const reader can trigger the build.
    if (!index_built_) {
        index_.build(table_, end());
        index_built_ = true;
    }
    return index_;
}

QString RecordStore::kind_of(qsizetype first) const {
    return table_.text(first + record_layout::kind_line);
}

QString RecordStore::owner_of(qsizetype first) const {
    return table_.text(first + record_layout::pond_line);
}

void RecordStore::replace(RecordTable table, int nb_fiches) {
    table_ = std::move(table);
    index_built_ = false;
    nb_fiches_ = nb_fiches;
    announce_table();
}

void RecordStore::replace(RecordTable table, int nb_fiches, RecordIndex index) {
    table_ = std::move(table);
    index_ = std::move(index);
    index_built_ = true;
    nb_fiches_ = nb_fiches;
    announce_table();
}

void RecordStore::announce_table() {
    emit table_replaced();
    // Announced after every load, even with the same count: the panel that shows it is
    // rewritten each time.
    emit count_changed(nb_fiches_);
    announce_saved(true);
}

void RecordStore::set_line(qsizetype line, const RecordValue &value) {
    const qsizetype at = (line - 1) % record_layout::lines_per_record;
    const bool files = index_built_ && line >= 1 && line <= end() &&
                       (at == record_layout::kind_line || at == record_layout::pond_line);
    if (!files) {
        table_.set(line, value);
    } else {
        const qsizetype first = line - at;
        // Kind and owner are read before and after the write so the index can move the record from
        // its old filing to its new one.
        const QString kind = kind_of(first), owner = owner_of(first);
        table_.set(line, value);
        index_.moved(first, kind, owner, kind_of(first), owner_of(first));
    }
    emit line_changed(line);
}

void RecordStore::edit_line(qsizetype line, const RecordValue &value) {
    set_line(line, value);
    announce_saved(false);
}

void RecordStore::mark_unsaved() {
    announce_saved(false);
}

void RecordStore::mark_saved() {
    announce_saved(true);
}

void RecordStore::announce_saved(bool saved) {
    saved_ = saved;
    emit saved_changed(saved);
}

void RecordStore::set_chemin_qvr(const QString &path) {
    if (path == chemin_qvr_) return;
    chemin_qvr_ = path;
    emit path_changed(path);
}

void RecordStore::set_data_sauvegardé(bool saved) {
    // Unlike announce_saved, emits nothing when the flag already holds this value.
    if (saved == saved_) return;
    saved_ = saved;
    emit saved_changed(saved);
}

int RecordStore::fill_default_analysis_times(qsizetype end) {
    return record_layout::fill_default_analysis_times(table_, end);
}

qsizetype RecordStore::store_record(record_writer::Mode mode, qsizetype first,
                                    const record_writer::Result &result) {
    const bool adding = mode == record_writer::Mode::add;
    // Read before the writer overwrites the record, since the index needs where it was filed; an
    // added record has no earlier filing.
    const QString kind_before = adding ? QString() : kind_of(first);
    const QString owner_before = adding ? QString() : owner_of(first);
    const qsizetype written = record_writer::store(table_, end(), first, mode, result);
    // A refused write leaves the count, the signals and the saved flag untouched.
    if (written == 0) return 0;
    if (adding) ++nb_fiches_;
    if (index_built_) {
        // A pond's new name reaches the records of the pond: they are filed again as a whole.
        if (kind_before == record_layout::pond || kind_of(written) == record_layout::pond)
            index_built_ = false;
        else if (adding)
            index_.appended(written, kind_of(written), owner_of(written));
        else
            index_.moved(written, kind_before, owner_before, kind_of(written), owner_of(written));
    }
    if (adding) emit count_changed(nb_fiches_);
    emit records_changed();
    announce_saved(false);
    return written;
}

bool RecordStore::remove_record(qsizetype first) {
    if (!record_writer::is_record(table_, end(), first)) return false;
    // Taken before the count drops, while end() still includes the removed record, so this is the
    // new last line.
    const qsizetype last_line = end() - lines_per_record_;
    // The index reads kind and owner from the table, so it must be told before those lines are
    // removed.
    if (index_built_) index_.removed(first, kind_of(first), owner_of(first), lines_per_record_);
    table_.remove(first, lines_per_record_);
    // Lines past the records (a count that announced fewer records than the file held) go too.
    table_.resize(last_line);
    --nb_fiches_;
    emit record_removed(first, lines_per_record_);
    emit count_changed(nb_fiches_);
    emit records_changed();
    announce_saved(false);
    return true;
}

int RecordStore::change_owner(const QStringList &from, const QString &to) {
    const int changed = pond_names::rename(table_, end(), from, to);
    if (changed > 0) {
        // A rename can refile many records at once, so the index is rebuilt on its next request
        // instead.
        index_built_ = false;
        emit records_changed();
        announce_saved(false);
    }
    return changed;
}
