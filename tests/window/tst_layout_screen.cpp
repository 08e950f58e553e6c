#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "online/advertising.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

// The start-up on a screen exactly 1024 pixels wide: 15360 twips, the width the window was
// laid out for.
class TestLayoutScreen : public QObject {
    Q_OBJECT
private slots:
    void opens_maximised_on_a_1024_screen();
};

void TestLayoutScreen::opens_maximised_on_a_1024_screen() {
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().width(), 1024);
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QVERIFY(w.isMaximized());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Maximised, the window is still narrower than the side panel needs: the resize puts the
    // editor buttons beside the list and the list grows with the window's height.
    // The maximised window is as wide as the screen less its frame.
    QTRY_VERIFY(w.inner_size().width() > 1016);
    QCOMPARE(control<QLabel>(w, "lbl_flash")->width(), w.inner_size().width());
    QCOMPARE(control<QPushButton>(w, "cmd_annuler")->x(),
             control<QTreeView>(w, "ListView1")->x() + control<QTreeView>(w, "ListView1")->width() + 30);
    QCOMPARE(control<QTreeView>(w, "ListView1")->height(), w.inner_size().height() - 500);
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1024, 768, "design")) return 1;
    QApplication app(argc, argv);
    TestLayoutScreen t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_layout_screen.moc"
