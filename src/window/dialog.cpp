/*
 * Builds the shared question window and runs its two ways of being asked. montrer() shows it
 * modally with exec() and blocks. A run that awaits a Question is queued in waiting_ and shown
 * with the non-blocking open() once nothing else is visible. Every answer (the buttons, Escape,
 * the close box, or the timer for the audio, vidéo and maj kinds) sets résultat_dialog before
 * hiding. A hide that is not a minimise then resumes the shown asker with that answer on the next
 * event-loop turn and shows the next question whose run still lives.
 */
#include "window/dialog.h"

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
#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "window/frm_merovandilstek.h"

// Parented to the main window, so it stays above it and is deleted with it; main_ is kept to ask
// the shown record which sound OK plays.
Dialog::Dialog(frm_merovandilstek &main) : QDialog(&main), main_(main) {
    setObjectName(QStringLiteral("Dialog"));
    setModal(true);
    setWindowTitle(QStringLiteral("Dialog"));
    resize(420, 220);

    txt_texte = new QPlainTextEdit(QStringLiteral("Text1"), this);
    txt_texte->setObjectName(QStringLiteral("txt_texte"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Label1 is never shown: Timer1_Timer reads its text as the kind of timed question.
    Label1->setVisible(false);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    wmp = new media::Player(this);
    wmp->setObjectName(QStringLiteral("wmp"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txt_texte, 1);
    layout->addWidget(Label1);
    layout->addLayout(buttons);

    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Runs once the controls exist, so the dialog starts with no answer and no time-out.
    Form_Load();
}

Dialog::~Dialog() = default;

void Dialog::Form_Load() {
    résultat_dialog.clear();
    délai_écoulé = false;
}

void Dialog::montrer() {
    exec();
}

bool Dialog::question_open() const {
    return isVisible() || !waiting_.isEmpty();
}

// The queued entry keeps only a weak reference to the Question's alive flag: a Question destroyed
// before its turn flips that flag in its destructor and is skipped. show_next returns at once
// while a question is visible, so one asked during another waits for that one's hideEvent.
void Dialog::Question::await_suspend(std::coroutine_handle<> awaiting) {
    d_->waiting_.append({alive_, this, awaiting});
    // Shown from the event loop, so the asker has left its own code first.
    QTimer::singleShot(0, d_, [d = d_] { d->show_next(); });
}

// Takes entries in the order they were asked and shows only the first one still alive; entries
// found dead are dropped on the way, so with none alive the queue ends empty. The answer and
// time-out flag are reset before set_up_ writes the captions, so a previous answer never reaches
// the new asker.
void Dialog::show_next() {
    if (isVisible()) return;
    while (!waiting_.isEmpty()) {
        Waiting next = waiting_.takeFirst();
        const std::shared_ptr<bool> alive = next.alive.lock();
        if (!alive || !*alive) continue; // its run was dropped meanwhile
        shown_ = next;
        résultat_dialog.clear();
        délai_écoulé = false;
        if (next.question->set_up_) next.question->set_up_();
        open();
        return;
    }
}

// A hide from montrer() also passes here: shown_ is then empty, its weak pointer locks to null,
// and only show_next runs.
void Dialog::hideEvent(QHideEvent *event) {
    QDialog::hideEvent(event);
    if (event->spontaneous()) return; // minimised with its owner: not answered
    // Cleared now so that a later hide cannot resume the same asker twice.
    const Waiting answered = std::exchange(shown_, {});
    // Copied now because show_next clears résultat_dialog before the callback can read it.
    const QString answer = résultat_dialog;
    // The asker goes on first (it puts the captions back), then the next question is shown.
    QTimer::singleShot(0, this, [this, answered, answer] {
        // The asker's frame is resumed only while its Question still lives; otherwise the handle
        // could point at a destroyed frame.
        const std::shared_ptr<bool> alive = answered.alive.lock();
        if (alive && *alive) {
            answered.question->answer_ = answer;
            answered.awaiting.resume();
        }
        show_next();
    });
}

void Dialog::play(const QString &sound) {
    const QString path = paths::find_resource(sound);
    // A sound not found among the resources plays nothing.
    if (!path.isEmpty()) wmp->set_url(path);
}

void Dialog::OKButton_Click() {
    // Which sound OK plays depends on whether the shown record has a deletion under way.
    play(main_.shown().suppression_en_cours() ? QStringLiteral("Pistolet 4.mp3")
                                              : QStringLiteral("Très bien.mp3"));
    résultat_dialog = QStringLiteral("OK");
    // The timer is stopped so it cannot fire after the answer and overwrite it with "auto".
    Timer1->set_enabled(false);
    hide();
}

void Dialog::CancelButton_Click() {
    // "auto" only when reached from Timer1_Timer; the flag is cleared so a later manual cancel
    // reads "Cancel".
    résultat_dialog = délai_écoulé ? QStringLiteral("auto") : QStringLiteral("Cancel");
    délai_écoulé = false;
    Timer1->set_enabled(false);
    hide();
}

// The window's close box and Escape count as the second button.
void Dialog::reject() {
    CancelButton_Click();
}

// Any other kind word in Label1 makes a time-out do nothing. For a timed kind the flag is set
// before CancelButton_Click so the answer reads "auto".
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
    // The gradient is painted first, then QDialog's own painting goes on top of it.
    p.fillRect(rect(), g);
    QDialog::paintEvent(event);
}
