/*
 * Shows the start window with a drawn picture and the release text. Form_Load writes the release
 * and any switch suffix, then starts a countdown of three one-second ticks. When the countdown
 * reaches zero, the window hides and emits countdown_ended. A click on the picture only hides the
 * window. The picture and fonts are made at the first showing, not at construction.
 */
#include "window/frm_start.h"

#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QVBoxLayout>

#include "platform/core/command_line.h"
#include "platform/core/release.h"

namespace {
// The window's picture: a pond with a fish, drawn rather than shipped.
QPixmap start_picture() {
    // The 360 × 200 size matches the fixed size of pct_start, so the label shows the picture
    // unscaled.
    QPixmap pm(360, 200);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient water(0, 0, 0, 200);
    water.setColorAt(0, QColor(0x3A, 0x8F, 0xB7));
    water.setColorAt(1, QColor(0x0E, 0x3D, 0x5C));
    p.fillRect(pm.rect(), water);
    QPainterPath fish;
    fish.moveTo(120, 110);
    fish.cubicTo(160, 70, 230, 70, 260, 110);
    fish.cubicTo(230, 150, 160, 150, 120, 110);
    fish.moveTo(120, 110);
    fish.lineTo(90, 85);
    fish.lineTo(90, 135);
    fish.closeSubpath();
    p.setBrush(QColor(0xF2, 0x8C, 0x28));
    p.setPen(QPen(QColor(0xB0, 0x50, 0x10), 2));
    p.drawPath(fish);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(240, 104), 4, 4);
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Arial"), 20, QFont::Bold);
    p.setFont(f);
    p.drawText(QRect(0, 150, 360, 44), Qt::AlignCenter, QStringLiteral("MeroVandilStek"));
    return pm;
}
} // namespace

frm_start::frm_start(QWidget *parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frm_start"));
    setWindowTitle(QStringLiteral("MeroVandilStek"));
    pct_start = new QLabel(this);
    pct_start->setObjectName(QStringLiteral("pct_start"));
    pct_start->setFixedSize(360, 200);
    // QLabel has no click signal, so a mouse release on the picture is caught by eventFilter and
    // turned into pct_start_Click.
    pct_start->installEventFilter(this);
    lbl_release = new QLabel(this);
    lbl_release->setObjectName(QStringLiteral("lbl_release"));
    lbl_release->setTextFormat(Qt::PlainText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pct_start);
    layout->addWidget(lbl_release);
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One tick per second: with décompte at 3, the window hides about three seconds after
    // Form_Load.
    Timer1->set_interval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frm_start::Form_Load(const CommandLine &switches) {
    suffixe_mode.clear();
    if (switches.debug) suffixe_mode = QStringLiteral(" Debug mode");
    if (switches.z_h) suffixe_mode += QStringLiteral(" Zuvela Hof ");
    // With both switches the text reads " ( Debug mode Zuvela Hof )"; with neither, the suffix
    // stays empty and adds nothing after the line break.
    if (!suffixe_mode.isEmpty()) suffixe_mode = QStringLiteral(" (") + suffixe_mode + QStringLiteral(")");
    lbl_release->setText(release::version().trimmed() + release::edition() +
                         QStringLiteral(" - logbook for ponds and aquariums") + QStringLiteral("\n") +
                         suffixe_mode);
    // Each Form_Load restarts the count, so a second load gets all three ticks again.
    décompte = 3;
    Timer1->set_enabled(true);
}

// The window is loaded at every start but seldom shown: its picture and fonts are made at the
// first showing.
void frm_start::showEvent(QShowEvent *event) {
    // The pixmap is null only until the first showing.
    if (pct_start->pixmap().isNull()) {
        pct_start->setPixmap(start_picture());
        lbl_release->setFont(QFont(QStringLiteral("Arial"), 10));
    }
    QWidget::showEvent(event);
}

void frm_start::pct_start_Click() {
    // Only hides the window: the timer keeps running, and countdown_ended still comes when the
    // count reaches 0.
    hide();
}

void frm_start::Timer1_Timer() {
    --décompte;
    // The count passes 0 only once per Form_Load, because later ticks take it below 0, so the
    // signal is emitted once.
    if (décompte == 0) {
        hide();
        emit countdown_ended();
    }
}

bool frm_start::eventFilter(QObject *watched, QEvent *event) {
    if (watched == pct_start && event->type() == QEvent::MouseButtonRelease) {
        pct_start_Click();
        // Returning true consumes the release, so the label does not handle it too.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frm_start::stop_countdown() {
    // The count stays where it stopped, so countdown_ended does not come unless Form_Load enables
    // the timer again.
    Timer1->set_enabled(false);
}
