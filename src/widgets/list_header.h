#pragma once

#include <QHeaderView>

// The column headers of a record list, left-aligned. A column keeps the width its list gives it,
// so a header longer than its column is cut on screen: it ends with "…" where it is cut, and
// resting the mouse on it shows the whole of it (with its count, where it carries one) in a tool
// tip.
class ListHeader : public QHeaderView {
public:
    explicit ListHeader(QWidget *parent = nullptr);

protected:
    bool viewportEvent(QEvent *event) override;
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
};
