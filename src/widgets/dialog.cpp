#include "widgets/dialog.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/core/paths.h"
#include "platform/media.h"
#include "platform/prompts.h"
#include "widgets/prompt_selection.h"

Dialog::Dialog(QWidget &parent) : QDialog(&parent) {
    setObjectName(QStringLiteral("Dialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Dialog"));
    resize(420, 220);

    // The question stands inside the window as well as in its caption: where the title bar is
    // small, hidden or absent (a tiling desktop, a virtual display), the window would show two
    // buttons and nothing they answer. Plain text, as every text the callers hand in.
    lbl_question = new QLabel(this);
    lbl_question->setObjectName(QStringLiteral("lbl_question"));
    lbl_question->setTextFormat(Qt::PlainText);
    lbl_question->setWordWrap(true);
    lbl_question->setVisible(false);
    QFont question_font = lbl_question->font();
    question_font.setBold(true);
    lbl_question->setFont(question_font);
    txt_texte = new QPlainTextEdit(QStringLiteral("Text1"), this);
    txt_texte->setObjectName(QStringLiteral("txt_texte"));
    // Tab goes on to the buttons instead of typing a tab character into the answer, where a
    // search would look for it and the next question offer it again.
    txt_texte->setTabChangesFocus(true);
    proposed_ = new PromptSelection(*txt_texte);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setVisible(false);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    WithdrawButton = new QPushButton(this);
    WithdrawButton->setObjectName(QStringLiteral("WithdrawButton"));
    WithdrawButton->setVisible(false);
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    wmp = new media::SoundPlayer(this);
    wmp->setObjectName(QStringLiteral("wmp"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(WithdrawButton);
    column_ = new QVBoxLayout(this);
    column_->addWidget(lbl_question);
    column_->addWidget(txt_texte, 1);
    column_->addWidget(Label1);
    column_->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(WithdrawButton, &QPushButton::clicked, this, [this] { WithdrawButton_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    Form_Load();
}

Dialog::~Dialog() = default;

void Dialog::Form_Load() {
    résultat_dialog.clear();
    délai_écoulé = false;
    ok_sound_ = Request().ok_sound;
}

bool Dialog::question_open() const {
    return isVisible() || !waiting_.isEmpty();
}

void Dialog::set_up(const Request &r) {
    résultat_dialog.clear();
    délai_écoulé = false;
    setWindowTitle(r.title);
    lbl_question->setText(r.title);
    lbl_question->setVisible(!r.title.isEmpty());
    OKButton->setText(r.ok_text);
    CancelButton->setText(r.cancel_text);
    CancelButton->setVisible(!r.cancel_text.isEmpty());
    WithdrawButton->setText(r.withdraw_text);
    WithdrawButton->setVisible(!r.withdraw_text.isEmpty());
    txt_texte->setReadOnly(!r.editable);
    txt_texte->setVisible(!r.text.isEmpty());
    if (r.editable && !r.text.isEmpty()) {
        // The proposed answer, which typing replaces; the keyboard starts there even when the
        // last question was answered with a button.
        proposed_->show(r.text);
        txt_texte->setFocus(Qt::OtherFocusReason);
    } else {
        proposed_->set_prompt(QString());
        txt_texte->setPlainText(r.text);
    }
    // Without a text box the question takes the room above the buttons.
    column_->setStretchFactor(lbl_question, r.text.isEmpty() ? 1 : 0);
    Label1->setText(r.kind);
    Timer1->set_enabled(false);
    if (r.timeout_ms > 0) {
        Timer1->set_interval(r.timeout_ms);
        Timer1->set_enabled(true);
    }
    ok_sound_ = r.ok_sound;
    if (!r.sound.isEmpty()) play(r.sound);
}

Dialog::Reply Dialog::reply() const {
    Reply r;
    if (résultat_dialog == QStringLiteral("OK"))
        r.answer = Answer::ok;
    else if (résultat_dialog == QStringLiteral("Cancel"))
        r.answer = Answer::cancel;
    else if (résultat_dialog == QStringLiteral("Withdraw"))
        r.answer = Answer::withdrawn;
    else if (résultat_dialog == QStringLiteral("auto"))
        r.answer = Answer::timed_out;
    r.text = txt_texte->toPlainText();
    return r;
}

Dialog::Reply Dialog::Question::answer() {
    // No one is there to answer: the question is not put, and taken as the second button.
    if (prompts::unattended()) {
        reply_ = Reply{Answer::cancel, {}};
        return reply_;
    }
    // Another question is on screen or waits: this one comes after them.
    while (d_->question_open())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    d_->set_up(request_);
    d_->exec();
    reply_ = d_->reply();
    return reply_;
}

void Dialog::Question::await_suspend(std::coroutine_handle<> awaiting) {
    d_->waiting_.append({alive_, this, awaiting});
    // Shown from the event loop, so the asker has left its own code first.
    QTimer::singleShot(0, d_, [d = d_] { d->show_next(); });
}

void Dialog::show_next() {
    if (isVisible()) return;
    while (!waiting_.isEmpty()) {
        Waiting next = waiting_.takeFirst();
        const std::shared_ptr<bool> alive = next.alive.lock();
        if (!alive || !*alive) continue; // its run was dropped meanwhile
        shown_ = next;
        set_up(next.question->request_);
        open();
        return;
    }
}

void Dialog::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised with its owner: not answered
    const Waiting answered = std::exchange(shown_, {});
    const Reply answer = reply();
    // A notice's kind and time-out end with it.
    Label1->clear();
    Timer1->set_enabled(false);
    // The asker goes on first (it puts the captions back), then the next question is shown.
    QTimer::singleShot(0, this, [this, answered, answer] {
        const std::shared_ptr<bool> alive = answered.alive.lock();
        if (alive && *alive) {
            answered.question->reply_ = answer;
            answered.awaiting.resume();
        }
        show_next();
    });
}

void Dialog::play(const QString &sound) {
    const QString path = paths::find_resource(sound);
    if (!path.isEmpty()) wmp->set_url(path);
}

void Dialog::OKButton_Click() {
    play(ok_sound_);
    résultat_dialog = QStringLiteral("OK");
    Timer1->set_enabled(false);
    hide();
}

void Dialog::CancelButton_Click() {
    résultat_dialog = délai_écoulé ? QStringLiteral("auto") : QStringLiteral("Cancel");
    délai_écoulé = false;
    Timer1->set_enabled(false);
    hide();
}

void Dialog::WithdrawButton_Click() {
    résultat_dialog = QStringLiteral("Withdraw");
    Timer1->set_enabled(false);
    hide();
}

// The window's close box and Escape count as the second button, or as the third where the
// question has one: leaving a question is never taken as a choice between its first two.
void Dialog::reject() {
    if (WithdrawButton->isVisibleTo(this))
        WithdrawButton_Click();
    else
        CancelButton_Click();
}

void Dialog::Timer1_Timer() {
    const QString kind = Label1->text();
    if (kind != QStringLiteral("audio") && kind != QStringLiteral("vidéo") && kind != QStringLiteral("maj"))
        return;
    play(QStringLiteral("Trop tard.mp3"));
    délai_écoulé = true;
    CancelButton_Click();
}

void Dialog::paintEvent(QPaintEvent *event) {
    // The dialog's own background: a calm water gradient.
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0xD8, 0xEE, 0xF4));
    g.setColorAt(1, QColor(0x7F, 0xB8, 0xC9));
    p.fillRect(rect(), g);
    QDialog::paintEvent(event);
}
