#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <coroutine>
#include <memory>
#include <optional>

#include "platform/core/vb_timer.h"

class QLabel;
class PromptSelection;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
namespace media {
class SoundPlayer;
}

// The shared question window: a caption, the question again inside the window, a text box, two
// buttons, a time-out for the notices that answer themselves. Every question goes through `ask`,
// which sets all of it from the request, so no question shows another's leftovers, and gives a
// typed answer.
class Dialog : public QDialog {
    Q_OBJECT
public:
    explicit Dialog(QWidget &parent);
    ~Dialog() override;

    // What a question shows.
    struct Request {
        // The question: the window's caption, and the line above the text box and buttons.
        QString title;
        QString ok_text;
        // The second button's caption; no second button when empty.
        QString cancel_text;
        // A third button's caption, which the close box and Escape then answer instead of the
        // second: a question whose way out is neither yes nor no. None when empty.
        QString withdraw_text;
        // The text box's content; no text box when empty.
        QString text;
        // Whether the user may type into the text box (the answer then carries what it holds).
        bool editable = false;
        // The kind of a notice that answers itself ("audio", "vidéo", "maj") and the time after
        // which it does; 0 for a question that waits.
        QString kind;
        int timeout_ms = 0;
        // Played as the question is shown; none when empty.
        QString sound;
        // Played at the first button.
        QString ok_sound = QStringLiteral("Très bien.mp3");
    };
    enum class Answer {
        none,      // closed without an answer (the program ending)
        ok,        // the first button
        cancel,    // the second button, the close box or Escape
        withdrawn, // the third button, or the close box or Escape where there is one
        timed_out, // a notice's time ran out
    };
    struct Reply {
        Answer answer = Answer::none;
        // What the text box held at the answer.
        QString text;
    };

    // A question: `co_await` it in a run, or take its `answer()` in ordinary code, which waits
    // there. Either way it is shown once no other question is open, so a shown question is never
    // set up again before it is answered and each asker gets its own answer.
    class Question {
    public:
        Question(Dialog *d, Request r) : d_(d), request_(std::move(r)) {}
        ~Question() { *alive_ = false; }
        Question(const Question &) = delete;
        Question &operator=(const Question &) = delete;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> awaiting);
        Reply await_resume() const { return reply_; }
        // Shows the question modally (after any other open one) and returns its answer.
        Reply answer();

    private:
        friend class Dialog;
        Dialog *d_;
        Request request_;
        Reply reply_;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };
    Question ask(Request request) { return Question(this, std::move(request)); }
    // Whether a question is shown or waits to be.
    bool question_open() const;
    // Plays one of the program's sounds through the dialog's player (the answer's echo).
    void play_sound(const QString &sound) { play(sound); }

    void Form_Load();
    void OKButton_Click();
    void CancelButton_Click();
    void WithdrawButton_Click();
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
    void set_up(const Request &r);
    Reply reply() const;
    void play(const QString &sound);

    QVBoxLayout *column_ = nullptr;
    QLabel *lbl_question = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *WithdrawButton = nullptr;
    QPlainTextEdit *txt_texte = nullptr;
    PromptSelection *proposed_ = nullptr;
    QLabel *Label1 = nullptr;
    VbTimer *Timer1 = nullptr;
    media::SoundPlayer *wmp = nullptr;
    // "OK", "Cancel", "Withdraw", "auto" (the time-out ran out) or empty (never answered).
    QString résultat_dialog;
    bool délai_écoulé = false;
    QString ok_sound_;
    QList<Waiting> waiting_;
    Waiting shown_{};
};

// The main window's question window, made at the first question and closed with the other
// windows at the end. The parts that ask share it.
class DialogHost {
public:
    explicit DialogHost(QWidget &parent) : parent_(parent) {}
    Dialog *get() {
        if (!dialog_) dialog_ = std::make_unique<Dialog>(parent_);
        return dialog_.get();
    }
    // Whether the question window shows a question or has one waiting.
    bool question_open() const { return dialog_ && dialog_->question_open(); }
    void unload() { dialog_.reset(); }

private:
    QWidget &parent_;
    std::unique_ptr<Dialog> dialog_;
};
