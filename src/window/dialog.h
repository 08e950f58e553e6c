#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <coroutine>
#include <functional>
#include <memory>

#include "platform/core/vb_timer.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace media {
class Player;
}

// The shared question window. A caller sets its captions (and for a timed question the kind
// word in Label1 and the Timer1 interval), shows it with montrer() and reads résultat_dialog:
// "OK", "Cancel", "auto" (the time-out ran out) or empty (never answered). The save question
// shows its text read-only in txt_texte: a caller that takes an input there makes it writable.
class frm_merovandilstek;

class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(frm_merovandilstek &main);
    ~Dialog() override;

    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPlainTextEdit *txt_texte = nullptr;
    QLabel *Label1 = nullptr;
    VbTimer *Timer1 = nullptr;
    media::Player *wmp = nullptr;

    QString résultat_dialog;

    // Shows the dialog modally; returns when it hid itself.
    void montrer();

    // A question asked by a run (`co_await d->ask(set_up)` gives résultat_dialog): it waits
    // while another question is open and is shown after it, so a shown question is never set
    // up again before it is answered and each asker gets its own answer. `set_up` writes the
    // captions just before the question is shown.
    class Question {
    public:
        Question(Dialog *d, std::function<void()> set_up) : d_(d), set_up_(std::move(set_up)) {}
        ~Question() { *alive_ = false; }
        Question(const Question &) = delete;
        Question &operator=(const Question &) = delete;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting);
        QString await_resume() const { return answer_; }

    private:
        friend class Dialog;
        Dialog *d_;
        std::function<void()> set_up_;
        QString answer_;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };
    Question ask(std::function<void()> set_up) { return Question(this, std::move(set_up)); }
    // Whether a question is shown or waits to be.
    bool question_open() const;

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void Timer1_Timer();

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void reject() override;

private:
    struct Waiting {
        std::weak_ptr<bool> alive;
        Question *question;
        std::coroutine_handle<> awaiting;
    };
    void show_next();
    QList<Waiting> waiting_;
    Waiting shown_{};

    void play(const QString &sound);
    bool délai_écoulé = false;

private:
    frm_merovandilstek &main_;
};
