#pragma once

#include <QObject>
#include <QString>

class QEvent;
class QPlainTextEdit;

// A multi-line box whose prompt is text in it, as the sheets' remarks and the question window's
// proposed answer are: while the box still holds its prompt, it selects the prompt whole when it
// takes the keyboard (by Tab, or with its window), so that the first key typed replaces it rather
// than joining it. A click still puts the cursor where the user clicked.
class PromptSelection : public QObject {
public:
    // Watches `box`, which owns it.
    explicit PromptSelection(QPlainTextEdit &box);

    // `prompt` shown in the box as the text typing replaces; the box shows it at once.
    void show(const QString &prompt);
    // From now on `prompt` counts as the box's prompt (empty: none), whatever the box shows now.
    void set_prompt(const QString &prompt) { prompt_ = prompt; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit &box_;
    QString prompt_;
};
