// The program's style draws buttons, combo boxes and date boxes exactly as the desktop's style
// it stands on: each control of the started window, and controls given colours of their own, is
// grabbed as the program paints it, then with the plain style put in its place, and the two
// pictures must agree pixel for pixel. Controls of equal colours are painted one after another
// in every state (enabled, disabled, marked red, with the focus), so that a picture drawn for
// one control and wrongly used for another shows.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QImage>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "kinds/kind_page_fixtures.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {

// The style the program's own stands on, made afresh: it keeps no picture of its own yet.
std::unique_ptr<QStyle> plain_style() {
    const auto *own = qobject_cast<const QProxyStyle *>(QApplication::style());
    if (!own || !own->baseStyle()) return nullptr;
    return std::unique_ptr<QStyle>(QStyleFactory::create(own->baseStyle()->name()));
}

// Every control of `controls` grabbed as the program paints it, one after another, then each
// with the plain style; the faults found, by control. The pictures are kept in the build tree
// when they differ.
QStringList compare_with_plain(const QList<QWidget *> &controls, const QString &name) {
    std::unique_ptr<QStyle> plain = plain_style();
    if (!plain) return {QStringLiteral("the program's style stands on no style")};
    QList<QImage> own;
    for (QWidget *c : controls)
        own << c->grab().toImage();
    QStringList faults;
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *c = controls[i];
        c->setStyle(plain.get());
        const QImage reference = c->grab().toImage();
        c->setStyle(nullptr);
        const QString found = picture_difference(own[i], reference);
        if (found.isEmpty()) continue;
        const QString file =
            QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT "/style_") + name + QChar('_') + c->objectName();
        own[i].save(file + QStringLiteral("_own.png"));
        reference.save(file + QStringLiteral("_plain.png"));
        faults << c->objectName() + QStringLiteral(": ") + found;
    }
    return faults;
}

QList<QWidget *> named(const QWidget &root, const QStringList &names) {
    QList<QWidget *> found;
    for (const QString &n : names)
        found << control<QWidget>(root, n);
    return found;
}

const QStringList kind_buttons = {"cmd_poisson", "cmd_plante", "cmd_matériel", "cmd_analyse",
                                  "cmd_logbook", "cmd_étang",  "cmd_maladie"};
const QStringList editor_buttons = {"cmd_annuler",  "cmd_supprimer", "cmd_ajouter",
                                    "cmd_accepter", "cmd_modifier",  "cmd_sortir_sauver"};
const QStringList combo_boxes = {"cbo_nom", "cbo_tab1_1", "cbo_tab1_2", "cbo_tab1_3", "cbo_tab1_4"};

} // namespace

class TestProgramStyle : public QObject {
    Q_OBJECT

private slots:
    void window_controls_paint_as_the_plain_style_data();
    void window_controls_paint_as_the_plain_style();
    void equal_colours_in_every_state_data();
    void equal_colours_in_every_state();
};

void TestProgramStyle::window_controls_paint_as_the_plain_style_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("record_clicked");
    // The page the program opens at start, with its kind button marked red.
    QTest::newRow("first page") << QString() << false;
    QTest::newRow("pond page") << QStringLiteral("cmd_étang") << false;
    QTest::newRow("plant page") << QStringLiteral("cmd_plante") << false;
    // A record shown: Modify and Delete enabled, the sheet's boxes filled.
    QTest::newRow("fish record shown") << QStringLiteral("cmd_poisson") << true;
}

void TestProgramStyle::window_controls_paint_as_the_plain_style() {
    QFETCH(QString, kind);
    QFETCH(bool, record_clicked);
    StartedProgram p(kind_page_fixtures::records());
    frm_merovandilstek &w = p.window();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (!kind.isEmpty()) QTest::mouseClick(control<QPushButton>(w, kind), Qt::LeftButton);
    if (record_clicked) {
        QTreeView *list = control<QTreeView>(w, "ListView1");
        QVERIFY(list->model()->rowCount() > 0);
        const QRect r = list->visualRect(list->model()->index(0, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(control<QPushButton>(w, "cmd_modifier")->isEnabled());
    }
    QCoreApplication::processEvents();
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QChar(' '), QChar('_'));
    save_screenshot(&w, QStringLiteral("program_style_") + tag);
    // One kind button stands out in red among the others of its size, when a page is chosen.
    if (!kind.isEmpty()) {
        const QPushButton *marked = control<QPushButton>(w, kind);
        QCOMPARE(marked->palette().color(QPalette::Button), QColor(Qt::red));
    }
    const QStringList faults = compare_with_plain(named(w, kind_buttons + editor_buttons + combo_boxes),
                                                  QStringLiteral("window_") + tag);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
}

void TestProgramStyle::equal_colours_in_every_state_data() {
    QTest::addColumn<QColor>("face");
    QTest::addColumn<QColor>("disabled_face");
    QTest::newRow("grey, darker when disabled") << QColor(0xc0, 0xc0, 0xc0) << QColor(0x80, 0x80, 0x80);
    QTest::newRow("yellow, blue when disabled") << QColor(0xff, 0xff, 0x80) << QColor(0x40, 0x40, 0xff);
}

// Pairs of controls of the same colours, each pair in two states, and a third control of other
// colours between them: each must look as the plain style draws it in its own state.
void TestProgramStyle::equal_colours_in_every_state() {
    QFETCH(QColor, face);
    QFETCH(QColor, disabled_face);
    StartedProgram p;
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    QPalette colours = page.palette();
    colours.setColor(QPalette::Active, QPalette::Button, face);
    colours.setColor(QPalette::Inactive, QPalette::Button, face);
    colours.setColor(QPalette::Disabled, QPalette::Button, disabled_face);
    QPalette other = colours;
    other.setColor(QPalette::Active, QPalette::Button, QColor(Qt::red));
    other.setColor(QPalette::Inactive, QPalette::Button, QColor(Qt::red));
    QList<QWidget *> controls;
    auto add = [&](QWidget *c, const char *name, const QPalette &palette, bool enabled) {
        c->setObjectName(QString::fromLatin1(name));
        c->setPalette(palette);
        c->setEnabled(enabled);
        c->setFixedSize(120, 30);
        layout->addWidget(c);
        controls << c;
    };
    add(new QPushButton(QStringLiteral("Un"), &page), "button_enabled", colours, true);
    add(new QPushButton(QStringLiteral("Deux"), &page), "button_other", other, true);
    add(new QPushButton(QStringLiteral("Trois"), &page), "button_disabled", colours, false);
    add(new QPushButton(QStringLiteral("Quatre"), &page), "button_other_disabled", other, false);
    for (const auto &[name, enabled, editable] :
         {std::tuple{"combo_enabled", true, false}, std::tuple{"combo_disabled", false, false},
          std::tuple{"combo_editable", true, true}, std::tuple{"combo_editable_disabled", false, true}}) {
        auto *box = new QComboBox(&page);
        box->setEditable(editable);
        box->addItems({QStringLiteral("Shubunkin"), QStringLiteral("Comète")});
        add(box, name, colours, enabled);
    }
    auto *other_box = new QComboBox(&page);
    other_box->addItem(QStringLiteral("Koï"));
    add(other_box, "combo_other", other, true);
    for (const auto &[name, enabled] : {std::pair{"date_enabled", true}, std::pair{"date_disabled", false}}) {
        auto *date = new QDateEdit(QDate(2024, 5, 17), &page);
        add(date, name, colours, enabled);
    }
    add(new QDateEdit(QDate(2024, 5, 18), &page), "date_other", other, true);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The focus on one of a pair: drawn with its frame, the other without.
    controls[0]->setFocus();
    QCoreApplication::processEvents();
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QChar(' '), QChar('_'));
    const QStringList faults = compare_with_plain(controls, QStringLiteral("colours_") + tag);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QChar('\n'))));
}

QTEST_MAIN(TestProgramStyle)
#include "tst_program_style.moc"
