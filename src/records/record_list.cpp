// The record list: a table model that asks the page's content for each cell only when the view
#include "records/record_list.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTreeView>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "language/language_texts.h"
#include "records/core/count_header.h"
#include "records/core/record_kind.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/kind_page.h"
#include "records/pond_selector.h"
#include "records/record_list_delegate.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/settings_file.h"
#include "widgets/colour.h"
#include "widgets/layout_pass.h"
#include "widgets/list_header.h"
#include "widgets/menus.h"
#include "widgets/named_controls.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// The leading number of a cell, blanks before it skipped; 0 when there is none.
qsizetype leading_number(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QChar(' '))
        ++i;
    qsizetype value = 0;
    while (i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        value = value * 10 + (text.at(i).unicode() - '0');
        ++i;
    }
    return value;
}

// Notes every mouse press on the list before the view handles it.
class PressWatch : public QObject {
public:
    PressWatch(QObject *parent, std::function<void()> noted) : QObject(parent), noted_(std::move(noted)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        (void)watched;
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            noted_();
        return false;
    }

private:
    std::function<void()> noted_;
};

// The keys that pick a row (the space bar, Return, Enter) and the arrow keys up and down, each
// handed to `pressed`, which says whether it took the key. A space typed while the user types a
// name to find its row (the view's search goes on while the keys come within the application's
// keyboard interval) is part of that name, as in any list: it goes on with the search.
class ListKeys : public QObject {
public:
    ListKeys(QAbstractItemView *view, std::function<bool(int key)> pressed)
        : QObject(view), view_(*view), pressed_(std::move(pressed)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        (void)watched;
        if (event->type() != QEvent::KeyPress) return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool plain = (k->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == Qt::NoModifier;
        if (k->key() == Qt::Key_Space && plain && searching()) {
            typed_.start();
            view_.keyboardSearch(k->text());
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            typed_.invalidate();
            if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
            // A key held down picks once.
            return k->isAutoRepeat() || pressed_(k->key());
        case Qt::Key_Up:
        case Qt::Key_Down:
            typed_.invalidate();
            return (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && pressed_(k->key());
        default:
            // A letter, digit or sign starts or continues the view's search; any other key ends it
            // as far as the space bar is concerned.
            if (plain && !k->text().isEmpty() && k->text().at(0).isPrint())
                typed_.start();
            else if (!modifier_only(k->key()))
                typed_.invalidate();
            return false;
        }
    }

private:
    static bool modifier_only(int key) {
        return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
               key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
    }
    // Whether the view's search takes the next key: the last one typed came within the interval.
    bool searching() const {
        return typed_.isValid() && typed_.elapsed() <= QApplication::keyboardInputInterval();
    }

    QAbstractItemView &view_;
    std::function<bool(int key)> pressed_;
    QElapsedTimer typed_;
};

} // namespace

class RecordListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void set(ListBuild build, const QString &records_word) {
        beginResetModel();
        build_ = std::move(build);
        columns_ = build_.content ? build_.content->columns() : QVector<ListColumn>();
        keys_.assign(size_t(columns_.size()), {});
        position_.clear();
        records_word_ = records_word;
        order_ = build_.records;
        marked_ = 0;
        index_column_ = -1;
        for (int c = 0; c < columns_.size(); ++c)
            if (columns_.at(c).header == QStringLiteral("index")) index_column_ = c;
        if (!build_.in_order) sort_rows();
        endResetModel();
    }

    void clear() {
        beginResetModel();
        build_ = ListBuild();
        columns_.clear();
        keys_.clear();
        position_.clear();
        order_.clear();
        marked_ = 0;
        index_column_ = -1;
        endResetModel();
    }

    // Orders the rows by the build's key column and direction, from the build's order, so equal
    // keys keep that order. A column's keys are read once for the rows listed and kept until the
    // records they come from change.
    void sort_rows() {
        if (!build_.content || columns_.isEmpty()) return;
        const int column = std::clamp(build_.sort_column, 0, int(columns_.size()) - 1);
        std::vector<sort_keys::Key> &keys = keys_[size_t(column)];
        if (keys.empty() && sort_by_numbers(column)) return;
        if (keys.size() != size_t(build_.records.size())) {
            keys.clear();
            keys.reserve(size_t(build_.records.size()));
            for (qsizetype first : build_.records)
                keys.push_back(build_.content->sort_key(first, column));
        }
        order_ = sort_keys::sorted_by(build_.records, keys, columns_.at(column).sort, build_.descending);
    }

    // The rows in the order of the content's numbers for `column`, equal numbers in the build's
    // order; false when the content gives none.
    bool sort_by_numbers(int column) {
        std::vector<quint64> numbers;
        if (!build_.content->order_numbers(build_.records, column, numbers) ||
            numbers.size() != size_t(build_.records.size()))
            return false;
        if (sort_by_small_numbers(numbers)) return true;
        std::vector<std::pair<quint64, qsizetype>> keyed(numbers.size());
        for (size_t k = 0; k < numbers.size(); ++k)
            keyed[k] = {numbers[k], build_.records.at(qsizetype(k))};
        if (build_.descending)
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return a.first > b.first; });
        else
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
        order_.resize(qsizetype(keyed.size()));
        for (size_t k = 0; k < keyed.size(); ++k)
            order_[qsizetype(k)] = keyed[k].second;
        return true;
    }

    // Numbers of 32 bits (the dates of a long search list are): the rows ordered by counting
    // their numbers' low half, then their high half, each pass keeping the order of the one
    // before, so equal numbers stay in the build's order without a comparison a pair of rows.
    bool sort_by_small_numbers(const std::vector<quint64> &numbers) {
        constexpr quint64 small = quint64(1) << 32;
        if (std::any_of(numbers.begin(), numbers.end(), [](quint64 n) { return n >= small; })) return false;
        const size_t n = numbers.size();
        std::vector<quint32> keys(n), rows(n), next(n);
        for (size_t k = 0; k < n; ++k) {
            keys[k] = build_.descending ? ~quint32(numbers[k]) : quint32(numbers[k]);
            rows[k] = quint32(k);
        }
        std::vector<quint32> count(size_t(1) << 16);
        for (const int shift : {0, 16}) {
            std::fill(count.begin(), count.end(), 0);
            for (const quint32 r : rows)
                ++count[(keys[r] >> shift) & 0xFFFF];
            quint32 at = 0;
            for (quint32 &c : count)
                at += std::exchange(c, at);
            for (const quint32 r : rows)
                next[count[(keys[r] >> shift) & 0xFFFF]++] = r;
            rows.swap(next);
        }
        order_.resize(qsizetype(n));
        for (size_t k = 0; k < n; ++k)
            order_[qsizetype(k)] = build_.records.at(qsizetype(rows[k]));
        return true;
    }

    // Sorts again; the selection and the current row stay on their records.
    void resort(int column, bool descending) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        const QVector<qsizetype> before = order_;
        build_.sort_column = column;
        build_.descending = descending;
        sort_rows();
        const QModelIndexList kept = persistentIndexList();
        if (!kept.isEmpty()) {
            // The new row of every record, looked up once for the whole list.
            QHash<qsizetype, int> row_now;
            row_now.reserve(order_.size());
            for (qsizetype r = 0; r < order_.size(); ++r)
                row_now.insert(order_.at(r), int(r));
            QModelIndexList moved;
            moved.reserve(kept.size());
            for (const QModelIndex &i : kept) {
                const int row = i.row() < before.size() ? row_now.value(before.at(i.row()), -1) : -1;
                moved.append(row < 0 ? QModelIndex() : index(row, i.column()));
            }
            changePersistentIndexList(kept, moved);
        }
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // A line of the record whose first line is `first` changed: its keys are read again. The
    // view repaints (it reads every cell it paints from the records); a changed-data signal over
    // the rows would make a tree view look at each of them.
    void record_changed(qsizetype first) {
        if (!build_.content || build_.records.isEmpty()) return;
        build_.content->records_changed();
        bool cached = false;
        for (const std::vector<sort_keys::Key> &keys : keys_)
            cached = cached || !keys.empty();
        if (cached) {
            // A build writes lines of many records at once (the size classes): each is found
            // through one look-up table, not by a pass over the list.
            if (position_.isEmpty()) {
                position_.reserve(build_.records.size());
                for (qsizetype k = 0; k < build_.records.size(); ++k)
                    position_.insert(build_.records.at(k), k);
            }
            const auto at = position_.constFind(first);
            if (at != position_.constEnd())
                for (size_t c = 0; c < keys_.size(); ++c)
                    if (keys_[c].size() == size_t(build_.records.size()))
                        keys_[c][size_t(*at)] = build_.content->sort_key(first, int(c));
        }
    }

    // Records were written, added, removed or renamed: every key is read again at the next sort.
    void records_changed() {
        if (!build_.content) return;
        build_.content->records_changed();
        for (std::vector<sort_keys::Key> &keys : keys_)
            keys.clear();
    }

    // The record at `first` is gone and the later ones moved up by `lines`: its rows go, the
    // others are renumbered.
    void record_removed(qsizetype first, int lines) {
        if (!build_.content) return;
        for (qsizetype r = order_.size() - 1; r >= 0; --r) {
            if (order_.at(r) != first) continue;
            beginRemoveRows({}, int(r), int(r));
            order_.removeAt(r);
            endRemoveRows();
        }
        build_.records.removeAll(first);
        position_.clear();
        auto renumber = [first, lines](qsizetype &line) {
            if (line > first) line -= lines;
        };
        for (qsizetype &line : build_.records)
            renumber(line);
        for (qsizetype &line : order_)
            renumber(line);
        if (marked_ == first) marked_ = 0;
        renumber(marked_);
        for (std::vector<sort_keys::Key> &keys : keys_)
            keys.clear();
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(order_.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }

    QVariant data(const QModelIndex &i, int role) const override {
        if (!i.isValid() || !build_.content) return {};
        const qsizetype first = order_.at(i.row());
        switch (role) {
        case Qt::DisplayRole:
            return build_.content->cell(first, i.column());
        case Qt::ForegroundRole:
            if (is_marked(first, i.column())) return QBrush(RecordList::marked_colour());
            if (build_.content->red(first)) return QBrush(RecordList::red_colour());
            return {};
        case Qt::FontRole:
            if (is_marked(first, i.column())) {
                QFont f = font;
                f.setBold(true);
                return f;
            }
            return {};
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columns_.size())
            return {};
        const QString &text = columns_.at(section).header;
        if (section == build_.count_column)
            return list_rows::count_header(text, order_.size(), records_word_);
        return text;
    }

    bool is_marked(qsizetype first, int column) const {
        // The analysis list's hidden column after "index" keeps its own look.
        return marked_ != 0 && first == marked_ && (index_column_ < 0 || column <= index_column_);
    }

    void mark(qsizetype first) {
        const qsizetype before = marked_;
        marked_ = first;
        refresh_record(before);
        refresh_record(first);
    }

    void refresh_record(qsizetype first) {
        if (first == 0) return;
        const int row = row_of(first);
        if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }

    // The last row listing `first`, as the marking looks rows up.
    int row_of(qsizetype first) const {
        for (qsizetype r = order_.size() - 1; r >= 0; --r)
            if (order_.at(r) == first) return int(r);
        return -1;
    }

    const ListBuild &build() const { return build_; }
    const QVector<ListColumn> &columns() const { return columns_; }
    const QVector<qsizetype> &order() const { return order_; }
    const ListContent *content() const { return build_.content.get(); }
    int index_column() const { return index_column_; }
    QFont font;

private:
    ListBuild build_;
    QVector<ListColumn> columns_;
    QVector<qsizetype> order_;
    // By column, in the order of build_.records; empty until sorted by that column.
    std::vector<std::vector<sort_keys::Key>> keys_;
    // The place of each record in build_.records, made when a line changes.
    QHash<qsizetype, qsizetype> position_;
    QString records_word_;
    qsizetype marked_ = 0;
    int index_column_ = -1;
};

RecordList::RecordList(Owners owners)
    : settings_(owners.settings), settings_file_(owners.settings_file), texts_(owners.texts),
      records_(owners.records), shown_(owners.shown), sheet_(owners.sheet), ponds_(owners.ponds),
      idle_(owners.idle), menus_(owners.menus) {}

void RecordList::set_followers(Followers followers) {
    followers_ = std::move(followers);
}

RecordList::~RecordList() = default;

void RecordList::create_controls(QWidget *area) {
    ListView1 = new QTreeView(area);
    named(ListView1, "ListView1");
    ListView1->setHeader(new ListHeader(ListView1));
    ListView1->setItemDelegate(new RecordListDelegate(ListView1));
    ListView1->setRootIsDecorated(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->header()->setSectionsClickable(true);
    ListView1->header()->setStretchLastSection(false);
    model_ = new RecordListModel(ListView1);
    ListView1->setModel(model_);
    // Whatever makes a row current (a click, the arrow keys, Page Up and Down, Home, End, a
    // typed letter) shows its record, so the bar and the sheet never show two records. The view
    // selects a clicked row after making it current, and a key's row before: both signals lead
    // to one row click.
    QObject::connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, ListView1,
                     [this] { follow_current_row(); });
    QObject::connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, ListView1,
                     [this] { follow_current_row(); });
    // A click on the row that is already current and selected changes nothing the view reports:
    // the click shows its record again. A press that picked its row has shown it already.
    ListView1->viewport()->installEventFilter(
        new PressWatch(ListView1, [this] { followed_since_press_ = false; }));
    QObject::connect(ListView1, &QTreeView::clicked, ListView1, [this](const QModelIndex &i) {
        if (!followed_since_press_) ListView1_ItemClick(i.row());
    });
    ListView1->installEventFilter(new ListKeys(ListView1, [this](int key) { return list_key(key); }));
    QObject::connect(ListView1->header(), &QHeaderView::sectionClicked, ListView1,
                     [this](int section) { ListView1_ColumnClick(section); });
    // The list follows every change of the records it shows, before its next sort or paint.
    RecordStore &store = records_;
    QObject::connect(&store, &RecordStore::line_changed, ListView1, [this](qsizetype line) {
        const int lines = std::max(1, records_.lines_per_record());
        const qsizetype first = line - (line - 1) % lines;
        model_->record_changed(first);
        // A cell reads only its own record: the rows in sight that list the changed record are
        // painted again, not the whole list (showing a record writes some of its lines, and a
        // repaint of every row in sight would cost each move through the list its paint).
        QWidget *viewport = ListView1->viewport();
        const QModelIndex top = ListView1->indexAt(QPoint(0, 0));
        if (!top.isValid()) {
            viewport->update();
            return;
        }
        const QVector<qsizetype> &order = model_->order();
        for (int row = top.row(); row < order.size(); ++row) {
            const QRect r = ListView1->visualRect(model_->index(row, 0));
            if (r.top() >= viewport->height()) break;
            if (order.at(row) == first) viewport->update(QRect(0, r.top(), viewport->width(), r.height()));
        }
    });
    QObject::connect(&store, &RecordStore::records_changed, ListView1, [this] {
        model_->records_changed();
        ListView1->viewport()->update();
    });
    QObject::connect(&store, &RecordStore::record_removed, ListView1, [this](qsizetype first, int lines) {
        // The view moves its current row off a row that goes: that is no pick by the user.
        const bool before = quiet_;
        quiet_ = true;
        model_->record_removed(first, lines);
        quiet_ = before;
        auto renumber = [first, lines](qsizetype record) {
            return record == first ? 0 : record > first ? record - lines : record;
        };
        fiche_surlignée_ = int(renumber(fiche_surlignée_));
        followed_ = renumber(followed_);
    });
    // A record shown no more leaves no row marked as its own: whatever empties the sheet (a page
    // opened, a search, an Add, a removal) unmarks it, and a row click marks the row again.
    QObject::connect(&shown_, &ShownRecord::record_changed, ListView1, [this](int first) {
        if (first == 0) fiche_surlignée_ = 0;
    });
    // The list is out of use while the sheet is open for an Add or a Modify.
    QObject::connect(&shown_, &ShownRecord::edit_changed, ListView1,
                     [this](ShownRecord::Edit edit, ShownRecord::Edit before) {
                         const auto open = [](ShownRecord::Edit e) {
                             return e == ShownRecord::Edit::adding || e == ShownRecord::Edit::modifying;
                         };
                         if (open(edit) != open(before)) ListView1->setEnabled(!open(edit));
                     });
    // Rows of another file's records mean nothing: the page that shows the new file builds its list.
    QObject::connect(&store, &RecordStore::table_replaced, ListView1, [this] { clear(); });
}

void RecordList::follow_current_row() {
    const QModelIndex current = ListView1->currentIndex();
    if (quiet_ || !current.isValid()) return;
    // The view makes the first row current, unselected, when the list takes the focus from the
    // keyboard: no row was picked.
    if (!ListView1->selectionModel()->isRowSelected(current.row(), {})) return;
    const qsizetype record = record_at(current.row());
    if (record == followed_) return;
    followed_ = record;
    followed_since_press_ = true;
    ListView1_ItemClick(current.row());
}

bool RecordList::list_key(int key) {
    QItemSelectionModel *selection = ListView1->selectionModel();
    const QModelIndex current = ListView1->currentIndex();
    const QModelIndexList selected = selection->selectedRows();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The arrows go on from the row picked. With none picked, the view has made the first row
        // current, unselected, as the list took the keyboard: the first arrow picks that row
        // rather than pass it by.
        if (!selected.isEmpty()) {
            if (current.row() != selected.first().row()) select_row(selected.first().row());
            return false;
        }
        if (!current.isValid()) return false;
    } else if (!current.isValid()) {
        return false;
    }
    // The space bar, Return and Enter pick the current row as a click does. After an Accept the
    // row stays selected while Modify waits for a pick, and a keyboard user has no other way to
    // pick it again.
    select_row(current.row());
    ListView1_ItemClick(current.row());
    return true;
}

void RecordList::select_row(int row) {
    QItemSelectionModel *selection = ListView1->selectionModel();
    followed_ = record_at(row);
    if (row < 0 || (ListView1->currentIndex().row() == row && selection->isRowSelected(row, {}))) return;
    const bool before = quiet_;
    quiet_ = true;
    // The list is not scrolled for it: a record the program shows keeps the rows where the
    // user left them (and a jump through a list of a million rows costs the view a pass).
    const bool scrolls = ListView1->hasAutoScroll();
    ListView1->setAutoScroll(false);
    selection->setCurrentIndex(model_->index(row, 0),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ListView1->setAutoScroll(scrolls);
    quiet_ = before;
}

void RecordList::apply_look() {
    if (const std::optional<qint32> n = colour_number::from_text(couleur_liste_)) {
        QPalette p = ListView1->palette();
        p.setColor(QPalette::Base, colour_number::to_colour(*n));
        ListView1->setPalette(p);
    }
    QFont f = ListView1->font();
    f.setPointSize(taille_police_ > 0 ? taille_police_ : f.pointSize());
    f.setBold(false);
    ListView1->setFont(f);
    model_->font = f;
}

void RecordList::show(ListBuild build) {
    fiche_surlignée_ = 0;
    followed_ = 0;
    row_shown_ = -1;
    tri_descendant_ = build.descending;
    apply_look();
    model_->set(std::move(build), texts_.at(19).toLower());
    QHeaderView *h = ListView1->header();
    const QVector<ListColumn> &columns = model_->columns();
    for (int c = 0; c < columns.size(); ++c) {
        h->resizeSection(c, columns.at(c).width);
        ListView1->setColumnHidden(c, columns.at(c).width == 0);
    }
    // A list in its own fixed order shows no arrow: a click on its header sorts nothing.
    h->setSortIndicatorShown(!columns.isEmpty() && model_->build().has_sort_pair);
    if (!columns.isEmpty())
        h->setSortIndicator(model_->build().sort_column,
                            tri_descendant_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void RecordList::clear() {
    fiche_surlignée_ = 0;
    followed_ = 0;
    row_shown_ = -1;
    model_->clear();
}

QAbstractItemModel *RecordList::model() const {
    return ListView1->model();
}

QRect RecordList::geometry() const {
    return ListView1->geometry();
}

void RecordList::set_height(int height) {
    ListView1->resize(ListView1->width(), height);
}

bool RecordList::is_shown() const {
    return !ListView1->isHidden();
}

const QWidget *RecordList::box() const {
    return ListView1;
}

void RecordList::take_focus() {
    if (ListView1->isEnabled()) ListView1->setFocus();
}

int RecordList::row_count() const {
    return model_->rowCount();
}

qsizetype RecordList::record_at(int row) const {
    return row >= 0 && row < model_->order().size() ? model_->order().at(row) : 0;
}

const QVector<qsizetype> &RecordList::records_in_order() const {
    return model_->order();
}

const ListContent *RecordList::content() const {
    return model_->content();
}

int RecordList::row_of(qsizetype first) const {
    return model_->row_of(first);
}

int RecordList::index_column() const {
    return model_->index_column();
}

void RecordList::mettre_en_bleu() {
    const int row = model_->row_of(shown_.index_fiche());
    if (row < 0) return;
    model_->mark(shown_.index_fiche());
    // The selection bar stands on the marked row, whoever showed its record.
    select_row(row);
}

void RecordList::remettre_couleur() {
    // The marked row is drawn in its builder's colour again, which is the colour it had when it
    // was clicked.
    model_->mark(0);
}

std::optional<SortedList> RecordList::sorted_list() const {
    const RecordSheet &s = sheet_;
    if (!s.kind_shown()) return std::nullopt;
    return ::sorted_list(s.current_kind());
}

void RecordList::set_search(std::function<bool()> searching, std::function<bool(qsizetype first)> pick) {
    searching_ = std::move(searching);
    search_pick_ = std::move(pick);
}

bool RecordList::searching() const {
    return searching_();
}

QStringList RecordList::missing_hooks() const {
    const Followers &f = followers_;
    return hooks::unset(f.page, f.stop_slide_show, f.photo_commands_off, f.show_without_waiting,
                        f.decode_ahead, searching_, search_pick_);
}

void RecordList::ListView1_ItemClick(int row) {
    RecordSheet &s = sheet_;
    idle_.restart();
    followers_.stop_slide_show();
    // On the search list the picked record's kind becomes the kind shown, with its search flag.
    if (searching() && row >= 0 && row < model_->rowCount() && !search_pick_(model_->order().at(row))) return;
    if (!s.kind_shown() || row < 0 || row >= model_->rowCount()) return;
    const RecordKind kind = s.current_kind();
    // The record's display brings its own photo commands back.
    followers_.photo_commands_off();

    if (kind == RecordKind::logbook) {
        if (QAction *a = menus_.action(QStringLiteral("mnu_fiche_identique"))) a->setEnabled(true);
        if (QAction *a = menus_.action(QStringLiteral("mnu_fiche_semblable"))) a->setEnabled(true);
        // The sheet keeps them hidden on the search list, which is not the logbook.
        s.show_search_buttons(true);
    }
    if (fiche_surlignée_ != 0) remettre_couleur();
    const qsizetype first = model_->order().at(row);
    const int k = model_->index_column();
    const int picked = int(k >= 0 ? leading_number(model_->build().content->cell(first, k)) : first);
    // Its page shows the record as it is announced; its photo is drawn without waiting.
    followers_.show_without_waiting([this, picked] { shown_.show_record(picked); });
    fiche_surlignée_ = shown_.index_fiche();
    KindPage *const page = followers_.page(kind);
    if (page) page->record_picked(shown_.index_fiche());
    const QVariant fore = model_->data(model_->index(row, 0), Qt::ForegroundRole);
    couleur_fiche_surlignée_ =
        fore.isValid() ? fore.value<QBrush>().color() : ListView1->palette().color(QPalette::Text);
    mettre_en_bleu();
    // The pond summary's tab has no photo area.
    if (kind == RecordKind::pond && s.current_tab() == 2) followers_.photo_commands_off();
    if (kind == RecordKind::fish || kind == RecordKind::plant || kind == RecordKind::equipment)
        s.fields().note_gone();
    // Every kind's record gets its information text, the analyses, logbook and diseases too.
    s.fields().show_information(s.information_text());
    if (page) page->show_figures();
    const bool buttons = kind == RecordKind::pond || !ponds_.tous_les_étangs();
    s.enable(RecordSheet::Button::modifier, buttons);
    s.enable(RecordSheet::Button::supprimer, buttons);
    // The records the keys go to next, in the direction the user goes, have their photos
    // decoded meanwhile, the nearest first, then the one back; analyses have none.
    const int step = row < row_shown_ ? -1 : 1;
    row_shown_ = row;
    if (kind != RecordKind::analysis && !searching())
        for (const int next :
             {row + step, row + 2 * step, row + 3 * step, row + 4 * step, row + 5 * step, row - step})
            if (next >= 0 && next < model_->rowCount()) followers_.decode_ahead(model_->order().at(next));
}

void RecordList::ListView1_ColumnClick(int column) {
    idle_.restart();
    if (column < 0 || column >= model_->columnCount()) return;
    const bool own_order = !model_->build().has_sort_pair;
    if (own_order) {
        // A list with its own order is sorted again as it stands; the click changes nothing.
        model_->resort(model_->build().sort_column, model_->build().descending);
        return;
    }
    tri_descendant_ = !tri_descendant_;
    model_->resort(column, tri_descendant_);
    ListView1->header()->setSortIndicator(column, tri_descendant_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (const std::optional<SortedList> list = sorted_list()) {
        settings_.set_sort_pair(*list, SortPair{column, tri_descendant_});
        settings_file_.Sauve_ini();
    }
}

void RecordList::place_for(Arrangement arrangement, int inner_height) {
    set_height(std::max(0, inner_height - (arrangement == Arrangement::narrow ? 500 : 650)));
}

void RecordList::lay_out(LayoutPass &p, const QRectF &area) {
    p.set(ListView1, area);
}

void RecordList::set_shown(bool shown) {
    ListView1->setVisible(shown);
}
