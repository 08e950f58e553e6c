// Every push button of the main window and of the dialogs shows its whole caption, in every
// shipped language: a caption wider than the room its button's frame leaves is cut on screen.
#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtTest>

#include "language/language_country_dialog.h"
#include "language/language_texts.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "platform/core/paths.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"

namespace {

// The widest line of a caption, as the button draws it (a "&" marks a mnemonic and takes no room).
int caption_width(const QAbstractButton *b) {
    QString text = b->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QChar('&'));
    text.replace(QChar(1), QChar('&'));
    const QFontMetrics fm = b->fontMetrics();
    int widest = 0;
    for (const QString &line : text.split(QChar('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The room the style leaves for the caption inside the button's frame.
QRect caption_room(const QPushButton *b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (b->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    return b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
}

QStringList too_wide(const QWidget *window) {
    QStringList faults;
    for (const QPushButton *b : window->findChildren<QPushButton *>()) {
        if (b->text().isEmpty()) continue;
        const QRect room = caption_room(b);
        const int lines = b->text().count(QChar('\n')) + 1;
        const int width = caption_width(b);
        const int height = lines * b->fontMetrics().height();
        if (width > room.width() || height > room.height())
            faults << QStringLiteral("%1/%2 \"%3\": needs %4 x %5, has %6 x %7")
                          .arg(window->objectName(), b->objectName(), b->text())
                          .arg(width)
                          .arg(height)
                          .arg(room.width())
                          .arg(room.height());
    }
    return faults;
}

} // namespace

class TestCaptionsFit : public QObject {
    Q_OBJECT
private slots:
    void every_caption_fits_its_button_data();
    void every_caption_fits_its_button();
};

void TestCaptionsFit::every_caption_fits_its_button_data() {
    language_rows("language");
}

void TestCaptionsFit::every_caption_fits_its_button() {
    QFETCH(QString, language);
    ProgramFolder folder;
    const QString lng = paths::find_resource(language + QStringLiteral(".lng"));
    QVERIFY(!lng.isEmpty());
    folder.write_settings({{2, lng}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QCOMPARE(w.texts().chemin_lng(), lng);

    save_screenshot(&w, QStringLiteral("main_window_") + language);
    QStringList faults = too_wide(&w);
    faults << too_wide(w.options().dialog3());
    faults << too_wide(w.admin().menu_secret());
    faults << too_wide(w.texts().dialog1());
    faults << too_wide(w.start_window());
    // The shared question window carries the captions of its callers; the save question's
    // are the longest of them.
    Dialog *d = w.dialog();
    control<QPushButton>(*d, "OKButton")->setText(w.texts().at(101));
    control<QPushButton>(*d, "CancelButton")->setText(w.texts().at(158));
    faults << too_wide(d);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
}

QTEST_MAIN(TestCaptionsFit)
#include "tst_captions_fit.moc"
