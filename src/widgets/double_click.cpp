/*
 * Calls a stored action on each double-click event a widget receives, then lets the event go on as
 * usual. The filter is a child of `owner`, so Qt deletes it, and the watch ends, with `owner`.
 */
#include "widgets/double_click.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace {

class DoubleClickWatcher : public QObject {
public:
    DoubleClickWatcher(QObject *parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::MouseButtonDblClick) action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void on_double_click(QWidget *watched, QWidget *owner, std::function<void()> action) {
    watched->installEventFilter(new DoubleClickWatcher(owner, std::move(action)));
}
