#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "iks/core/iks_file.h"
#include "iks/core/iks_rows.h"

// The rows of one list of the controller import window, its eleven column titles and, for the
// import list, the marks of the import check drawn as the user sees them: red and bold for a
// duplicate (date and time) or a value outside its limits, green for a value taken out, and the
// row's check box. A user's tick or untick is announced by `user_checked`.
class IksListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit IksListModel(bool checkable, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    using Titles = std::array<QString, iks_rows::field_count>;
    const Titles &titles() const { return titles_; }
    void set_titles(const Titles &titles);
    void set_title(int column, const QString &title);

    const std::vector<iks_rows::Row> &rows() const { return *rows_; }
    // The rows as they stand, shared: a later change of the list leaves them as they are.
    iks_rows::SharedRows shared_rows() const { return rows_; }
    const std::vector<iks_file::Marks> &marks() const { return marks_; }
    qsizetype size() const { return static_cast<qsizetype>(rows_->size()); }
    // Replaces every row; marks default to none.
    void set_rows(std::vector<iks_rows::Row> rows, std::vector<iks_file::Marks> marks = {});
    // Shows `rows` without a copy; the list's first change copies them, so the caller keeps them
    // as they are.
    void share_rows(std::shared_ptr<std::vector<iks_rows::Row>> rows, std::vector<iks_file::Marks> marks);
    void append(const std::vector<iks_rows::Row> &rows);
    void clear_rows();
    // Puts the rows in the order of the accepted set (date text, then time).
    void sort();
    // Edits the rows and marks in place, then shows the result.
    template <typename F> void edit(F &&f) {
        beginResetModel();
        f(own_rows(), marks_);
        endResetModel();
    }
    qsizetype ticked_count() const;

signals:
    void user_checked(int row);

private:
    // The rows to change: a set shared with a reader is copied first, so the reader keeps the
    // rows it was given.
    std::vector<iks_rows::Row> &own_rows();

    bool checkable_;
    Titles titles_;
    std::shared_ptr<std::vector<iks_rows::Row>> rows_ = std::make_shared<std::vector<iks_rows::Row>>();
    std::vector<iks_file::Marks> marks_;
};
