/*
 * Serves the rows of one list to a Qt view, with each row's marks read as bit masks over the value
 * columns. The rows sit behind a shared pointer. share_rows and shared_rows hand the same vector
 * to a reader, and own_rows copies it before any edit while another holder remains, so a reader's
 * rows stay as they were given. Marks may be fewer than the rows, and a row without a mark draws
 * plain and unticked.
 */
#include "iks/iks_list_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>

IksListModel::IksListModel(bool checkable, QObject *parent)
    : QAbstractTableModel(parent), checkable_(checkable) {}

int IksListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_->size());
}

int IksListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : iks_rows::field_count;
}

namespace {
// Whether the cell in `column` carries a red mark, or a green one.
bool red_cell(const iks_file::Marks &m, int column) {
    // Columns up to the time field are the date and time, and they go red only for a duplicate.
    if (column <= iks_rows::time_field) return m.duplicate;
    // Bit i stands for value column first_value_field + i, and columns from the source field on
    // are never marked. For example, red = 0b101 marks the first and third value columns.
    return column < iks_rows::source_field && (m.red >> (column - iks_rows::first_value_field) & 1);
}
bool green_cell(const iks_file::Marks &m, int column) {
    return column >= iks_rows::first_value_field && column < iks_rows::source_field &&
           (m.green >> (column - iks_rows::first_value_field) & 1);
}
} // namespace

QVariant IksListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    const std::size_t r = static_cast<std::size_t>(index.row());
    const int c = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return (*rows_)[r].field(c);
    case Qt::ForegroundRole:
        if (r < marks_.size()) {
            // Red wins when a cell has both bits set.
            if (red_cell(marks_[r], c)) return QBrush(QColor(255, 0, 0));
            if (green_cell(marks_[r], c)) return QBrush(QColor(0, 255, 0));
        }
        return {};
    case Qt::FontRole:
        if (r < marks_.size() && red_cell(marks_[r], c)) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::CheckStateRole:
        // Only column 0 of a checkable list has a box, and a row past the marks reads as unticked.
        if (checkable_ && c == 0) return r < marks_.size() && marks_[r].ticked ? Qt::Checked : Qt::Unchecked;
        return {};
    default:
        return {};
    }
}

bool IksListModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    if (!checkable_ || role != Qt::CheckStateRole || !index.isValid() || index.column() != 0) return false;
    const std::size_t r = static_cast<std::size_t>(index.row());
    // Marks fewer than the rows are padded with default marks first, so the tick has a slot.
    if (marks_.size() < rows_->size()) marks_.resize(rows_->size());
    marks_[r].ticked = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Only this path emits user_checked, so ticks set through edit or set_rows are not announced
    // by it.
    emit user_checked(index.row());
    return true;
}

QVariant IksListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < iks_rows::field_count)
        return titles_[section];
    return {};
}

Qt::ItemFlags IksListModel::flags(const QModelIndex &index) const {
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checkable_ && index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

void IksListModel::set_titles(const Titles &titles) {
    titles_ = titles;
    emit headerDataChanged(Qt::Horizontal, 0, iks_rows::field_count - 1);
}

void IksListModel::set_title(int column, const QString &title) {
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

std::vector<iks_rows::Row> &IksListModel::own_rows() {
    // A use count above one means another holder still sees this vector, so rows_ moves to a
    // private copy.
    if (rows_.use_count() > 1) rows_ = std::make_shared<std::vector<iks_rows::Row>>(*rows_);
    return *rows_;
}

void IksListModel::set_rows(std::vector<iks_rows::Row> rows, std::vector<iks_file::Marks> marks) {
    beginResetModel();
    // A new set: the one a reader holds stays its own.
    rows_ = std::make_shared<std::vector<iks_rows::Row>>(std::move(rows));
    marks_ = std::move(marks);
    if (checkable_) marks_.resize(rows_->size());
    endResetModel();
}

void IksListModel::share_rows(std::shared_ptr<std::vector<iks_rows::Row>> rows,
                              std::vector<iks_file::Marks> marks) {
    beginResetModel();
    rows_ = std::move(rows);
    marks_ = std::move(marks);
    if (checkable_) marks_.resize(rows_->size());
    endResetModel();
}

void IksListModel::append(const std::vector<iks_rows::Row> &rows) {
    beginResetModel();
    std::vector<iks_rows::Row> &own = own_rows();
    own.insert(own.end(), rows.begin(), rows.end());
    if (checkable_) marks_.resize(own.size());
    endResetModel();
}

void IksListModel::clear_rows() {
    set_rows({}, {});
}

void IksListModel::sort() {
    // Rows are copied and reordered only when some index moved, so an already sorted shared set
    // stays shared. Marks follow only when their count matches the rows.
    const std::vector<std::size_t> order = iks_rows::sorted_order(*rows_);
    beginResetModel();
    bool moved = false;
    for (std::size_t i = 0; i < order.size() && !moved; ++i)
        moved = order[i] != i;
    if (moved) iks_rows::apply_order(own_rows(), order);
    if (marks_.size() == order.size()) iks_rows::apply_order(marks_, order);
    endResetModel();
}

qsizetype IksListModel::ticked_count() const {
    qsizetype n = 0;
    for (const iks_file::Marks &m : marks_)
        n += m.ticked;
    return n;
}
