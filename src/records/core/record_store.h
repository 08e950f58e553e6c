#pragma once

#include <QObject>
#include <QString>

#include "records/core/record_index.h"
#include "records/core/record_table.h"
#include "records/core/record_writer.h"

// The records of the open data file, the file's path and whether the records are saved. It
// changes them only through its functions and announces each change, so the status panels and
// the save button follow by connection. The commands that change records the user must save
// (an edited line, a stored, removed or re-owned record) mark the records unsaved themselves
// and announce saved_changed once each; a load and a save mark them saved.
class RecordStore : public QObject {
    Q_OBJECT
public:
    explicit RecordStore(QObject *parent = nullptr);

    // Record n holds entries (n - 1) × lines_per_record() + 1 to n × lines_per_record().
    const RecordTable &table_fiches() const { return table_; }
    int nb_fiches() const { return nb_fiches_; }
    // Settings line 1 (`lignes_par_fiche`), which the settings reader hands over.
    int lines_per_record() const { return lines_per_record_; }
    void set_lines_per_record(int lines) { lines_per_record_ = lines; }
    // The last line of the last record.
    qsizetype end() const { return qsizetype(nb_fiches_) * lines_per_record_; }
    QString text(qsizetype line) const { return table_.text(line); }
    // Which records are of which kind and pond, up to date with every change made through the
    // store (read from the whole table once after a load, then kept by each change).
    const RecordIndex &index() const;

    // A whole new table, as a load gives it: the records count as saved.
    void replace(RecordTable table, int nb_fiches);
    // The same with the table's index already built (index_within_reserve).
    void replace(RecordTable table, int nb_fiches, RecordIndex index);
    // One line, as a repair of what was read or a value a page derives when it shows a record:
    // the saved flag is left alone.
    void set_line(qsizetype line, const RecordValue &value);
    // One line changed for the user (an upload mark, a header or photo line made whole): the
    // records count as unsaved.
    void edit_line(qsizetype line, const RecordValue &value);

    // Puts what the record writer made into the table (appended as a new last record when
    // adding, at `first` otherwise), carrying a pond's new name into its records. Returns the
    // record's first line, 0 when nothing was written (a refused result, or no record at
    // `first`). A written record counts as unsaved.
    qsizetype store_record(record_writer::Mode mode, qsizetype first, const record_writer::Result &result);
    // Removes the record whose first line is `first`: the following records move up by one,
    // and the records count as unsaved. False when `first` is not a record's first line.
    bool remove_record(qsizetype first);
    // Every record whose owning pond (line 19) is one of `from` gets `to` there; returns how
    // many changed. Records that changed count as unsaved.
    int change_owner(const QStringList &from, const QString &to);
    // The records are to be written by the next save though none of their lines changed yet:
    // an Add or a Modify was started (the save question comes even after a Cancel), the records
    // go into a new or an imported file, the community's marks are written with them.
    void mark_unsaved();
    // The records were written to the data file.
    void mark_saved();

    // Gives every analysis up to line `end` without a time of day the default one, in memory;
    // returns how many changed. A load-time repair: the saved flag stays.
    int fill_default_analysis_times(qsizetype end);

    // The data file's path (settings line 4 keeps it for the next start); empty for none.
    QString chemin_qvr() const { return chemin_qvr_; }
    void set_chemin_qvr(const QString &path);

    bool data_sauvegardé() const { return saved_; }
    // The flag as such, announced only when it changes: the start-up's state, and tests that
    // begin from unsaved records.
    void set_data_sauvegardé(bool saved);

signals:
    void table_replaced();
    void line_changed(qsizetype line);
    // Records were written, added, removed or given another pond by an edit.
    void records_changed();
    // The record whose first line was `first` is gone: every later record's lines moved up by
    // `lines`. Announced before records_changed, so a view can drop its row and renumber the
    // rest before it reads anything.
    void record_removed(qsizetype first, int lines);
    void count_changed(int nb_fiches);
    void path_changed(const QString &path);
    void saved_changed(bool saved);

private:
    // A new table in place: every view reads it anew, and the records count as saved.
    void announce_table();
    // The kind and owner of the record at `first`, as the index files it.
    QString kind_of(qsizetype first) const;
    QString owner_of(qsizetype first) const;
    // Sets the flag and announces it, changed or not: the save button, which the editor also
    // switches, is brought back in step with the flags after every command.
    void announce_saved(bool saved);

    RecordTable table_;
    mutable RecordIndex index_;
    mutable bool index_built_ = false;
    int nb_fiches_ = 0;
    int lines_per_record_ = 20;
    QString chemin_qvr_;
    bool saved_ = true;
};
