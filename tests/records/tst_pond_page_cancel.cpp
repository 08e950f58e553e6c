// Cancel on the pond page leaves the page as the pond button shows it: the pond selector, which
// is the pond's name field there, empty and locked beside the list of every pond, or naming the
// pond shown after a Modify.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// What the pond page shows of the selector and the list.
struct PageState {
    QString text;
    bool enabled = false;
    int entries = 0;
    int rows = 0;
    bool operator==(const PageState &) const = default;
};

QString describe(const PageState &s) {
    return QStringLiteral("\"%1\", %2, %3 entries, %4 rows")
        .arg(s.text, s.enabled ? QStringLiteral("enabled") : QStringLiteral("locked"))
        .arg(s.entries)
        .arg(s.rows);
}

PageState state(frm_merovandilstek &w) {
    auto *selector = control<QComboBox>(w, "cbo_nom");
    return {selector->currentText(), selector->isEnabled(), selector->count(),
            control<QAbstractItemView>(w, "ListView1")->model()->rowCount()};
}

void click(frm_merovandilstek &w, const char *button) {
    QTest::mouseClick(control<QPushButton>(w, QString::fromUtf8(button)), Qt::LeftButton);
}

} // namespace

class TestPondPageCancel : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void cancel_of_an_add();
    void cancel_of_a_modify();
};

// The pond page, Add, Cancel: the selector empty and locked as the pond button left it, the list
// of both ponds, no record shown.
void TestPondPageCancel::cancel_of_an_add() {
    StartedProgram p(garden_and_frog_pond());
    frm_merovandilstek &w = p.window();
    click(w, "cmd_étang");
    const PageState before = state(w);
    QCOMPARE(before.rows, 2);
    click(w, "cmd_ajouter");
    click(w, "cmd_annuler");
    const PageState after = state(w);
    QVERIFY2(after == before, qPrintable(describe(before) + QStringLiteral(" became ") + describe(after)));
    QCOMPARE(w.shown().index_fiche(), 0);
    QVERIFY(prompts::record().isEmpty());
}

// The pond page, the second pond opened, Modify, Cancel: the selector names that pond and is
// locked with the sheet, as after the row's click.
void TestPondPageCancel::cancel_of_a_modify() {
    StartedProgram p(garden_and_frog_pond());
    frm_merovandilstek &w = p.window();
    click(w, "cmd_étang");
    auto *v = control<QAbstractItemView>(w, "ListView1");
    const int row = w.list().row_of(21);
    QVERIFY(row >= 0);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(v->model()->index(row, 0)).center());
    QCOMPARE(w.shown().index_fiche(), 21);
    const PageState before = state(w);
    QCOMPARE(before.text, QStringLiteral("Mare aux grenouilles"));
    click(w, "cmd_modifier");
    click(w, "cmd_annuler");
    QCOMPARE(w.shown().index_fiche(), 21);
    const PageState after = state(w);
    QCOMPARE(after.text, before.text);
    QCOMPARE(after.enabled, before.enabled);
    QCOMPARE(after.rows, before.rows);
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestPondPageCancel t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pond_page_cancel.moc"
