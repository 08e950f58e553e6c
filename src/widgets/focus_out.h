#pragma once

#include <QComboBox>
#include <QEvent>
#include <QObject>
#include <QSignalBlocker>
#include <functional>

// Runs a control's lost-focus handler when the control (or the text box inside it) gives the
// focus away.
class FocusOut : public QObject {
public:
    FocusOut(QObject *parent, std::function<void()> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::FocusOut) return false;
        if (auto *combo = qobject_cast<QComboBox *>(watched->parent())) {
            // Leaving a combo box whose text matches an entry makes Qt choose that entry, as if
            // the user had picked it from the list; leaving is not choosing, so the box handles
            // the event with its signals held back.
            const QSignalBlocker quiet(combo);
            static_cast<QObject *>(watched)->event(event);
            handler_();
            return true;
        }
        handler_();
        return false;
    }

private:
    std::function<void()> handler_;
};
