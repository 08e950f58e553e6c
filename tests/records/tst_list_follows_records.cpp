// The record list as a keeper uses it in the started window: the keyboard moves the bar and the
// record shown together, so Delete and Modify act on the selected fish; a sort after an edit
// orders the rows by what the records now hold; after an Accept the pond selector falls back to
// the pond it shows.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "language/language_texts.h"
#include "platform/core/own_thread.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/photo_list.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString nord = QStringLiteral("Bassin Nord");
const QString sud = QStringLiteral("Bassin Sud");

// Two ponds; four fish of the first pond (their names in line 3), one of the second.
QStringList garden() {
    auto fish = [](const QString &name, const QString &pond) {
        return record(record_layout::fish, {{1, "Kohaku"}, {3, name}, {18, header()}, {19, pond}});
    };
    return record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}}) +
           fish("Carla", nord) + fish("Anna", nord) + fish("Dora", nord) + fish("Bruno", nord) +
           record(record_layout::pond, {{1, sud}, {10, "Provence"}, {18, header()}, {19, sud}}) +
           fish("Emil", sud);
}

constexpr qsizetype carla = 21, anna = 41, dora = 61, bruno = 81, emil = 121;

struct Session {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;

    explicit Session(const QStringList &records = garden()) {
        const QString path = folder.file(QStringLiteral("jardin.qvr"));
        write_file(path, data_file_bytes(records));
        folder.write_settings({{4, path}});
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("the window did not start");
        w->show();
        prompts::record().clear();
    }
    ShownRecord &shown() const { return w->shown(); }
    RecordList &list() const { return w->list(); }
    QTreeView *view() const { return control<QTreeView>(*w, "ListView1"); }
    QComboBox *nom() const { return control<QComboBox>(*w, "cbo_nom"); }
    QString line(qsizetype i) const { return w->records().text(i); }
    void click(QPushButton *b) {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The names the list shows, top to bottom (column 0).
    QStringList names() const {
        QStringList out;
        for (int r = 0; r < view()->model()->rowCount(); ++r)
            out << view()->model()->index(r, 0).data().toString();
        return out;
    }
    void click_row(const QString &name) {
        const QRect r = view()->visualRect(view()->model()->index(int(names().indexOf(name)), 0));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, r.center());
    }
    void click_header(int column) {
        QHeaderView *h = view()->header();
        const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    }
    // The pond the user picks from the selector's list.
    void choose_pond(const QString &pond) {
        const int entry = nom()->findText(pond);
        nom()->setCurrentIndex(entry);
        emit nom()->activated(entry);
    }
    // The record shown is the one under the selection bar.
    bool bar_on_record_shown() const {
        const int row = view()->currentIndex().row();
        return row >= 0 && view()->selectionModel()->isRowSelected(row, {}) &&
               list().record_at(row) == shown().index_fiche() &&
               list().fiche_surlignée() == shown().index_fiche();
    }
};

} // namespace

class TestListFollowsRecords : public QObject {
    Q_OBJECT
private slots:
    void keys_show_the_selected_fish_data();
    void keys_show_the_selected_fish();
    void a_line_written_into_a_listed_record_is_painted_in_its_row();
    void delete_after_a_key_removes_the_selected_fish();
    void modify_after_a_key_changes_the_selected_fish();
    void sort_after_a_rename_by_modify();
    void sort_after_a_pond_rename();
    void selector_falls_back_to_the_pond_shown_after_accept();
    void keys_show_each_fish_photo_as_its_file_is_data();
    void keys_show_each_fish_photo_as_its_file_is();
};

void TestListFollowsRecords::keys_show_the_selected_fish_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<qsizetype>("shown");
    // By name: Anna, Bruno, Carla, Dora; Anna clicked first.
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << bruno;
    QTest::newRow("Down, Down, Up") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << bruno;
    QTest::newRow("End") << QList<int>{Qt::Key_End} << dora;
    QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << anna;
    QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << dora;
    QTest::newRow("letter c") << QList<int>{Qt::Key_C} << carla;
}

void TestListFollowsRecords::keys_show_the_selected_fish() {
    QFETCH(QList<int>, keys);
    QFETCH(qsizetype, shown);
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    QCOMPARE(x.names(), (QStringList{"Anna", "Bruno", "Carla", "Dora"}));
    x.click_row(QStringLiteral("Anna"));
    QCOMPARE(x.shown().index_fiche(), anna);
    for (int key : keys) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            QTest::keyClick(x.view(), char('a' + (key - Qt::Key_A)));
        else
            QTest::keyClick(x.view(), Qt::Key(key));
    }
    QCOMPARE(x.shown().index_fiche(), shown);
    QVERIFY(x.bar_on_record_shown());
    // The sheet shows the selected fish.
    QCOMPARE(control<QComboBox>(*x.w, "cbo_tab1_3")->currentText(), x.line(shown + 3));
    QVERIFY(control<QPushButton>(*x.w, "cmd_modifier")->isEnabled());
}

// What the window shows of the list after a line of a listed record is written (as a record's
// display writes some of its lines): the record's row shows the new text, and no row shows an
// old one, as a repaint of the whole list would show them.
void TestListFollowsRecords::a_line_written_into_a_listed_record_is_painted_in_its_row() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    QVERIFY(QTest::qWaitForWindowExposed(x.w.get()));
    QWidget *viewport = x.view()->viewport();
    auto on_screen = [&] {
        for (int k = 0; k < 3; ++k)
            QCoreApplication::processEvents();
        const QPoint at = viewport->mapTo(x.w.get(), QPoint(0, 0));
        return x.w->screen()
            ->grabWindow(x.w->winId(), at.x(), at.y(), viewport->width(), viewport->height())
            .toImage();
    };
    const QImage before = on_screen();
    x.w->records().set_line(bruno + 3, QStringLiteral("Bertrand"));
    const QImage after = on_screen();
    QCOMPARE(x.names(), (QStringList{"Anna", "Bertrand", "Carla", "Dora"}));
    QVERIFY(after != before);
    viewport->repaint();
    QCOMPARE(after, on_screen());
}

void TestListFollowsRecords::delete_after_a_key_removes_the_selected_fish() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    x.click_row(QStringLiteral("Anna"));
    QTest::keyClick(x.view(), Qt::Key_Down);
    when_modal<Dialog>([](Dialog *d) { control<QPushButton>(*d, "OKButton")->click(); });
    x.click(control<QPushButton>(*x.w, "cmd_supprimer"));
    QCOMPARE(x.w->records().nb_fiches(), 6);
    QCOMPARE(x.names(), (QStringList{"Anna", "Carla", "Dora"}));
    QStringList left;
    for (qsizetype first = 1; first <= x.w->records().end(); first += 20)
        left << x.line(first + 3);
    QVERIFY(!left.contains(QStringLiteral("Bruno")));
    QVERIFY(left.contains(QStringLiteral("Anna")));
}

void TestListFollowsRecords::modify_after_a_key_changes_the_selected_fish() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    x.click_row(QStringLiteral("Anna"));
    QTest::keyClick(x.view(), Qt::Key_End);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    control<QComboBox>(*x.w, "cbo_tab1_3")->setCurrentText(QStringLiteral("Doris"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(dora + 3), QStringLiteral("Doris"));
    QCOMPARE(x.line(anna + 3), QStringLiteral("Anna"));
}

void TestListFollowsRecords::sort_after_a_rename_by_modify() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    x.click_row(QStringLiteral("Anna"));
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    control<QComboBox>(*x.w, "cbo_tab1_3")->setCurrentText(QStringLiteral("Zora"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(anna + 3), QStringLiteral("Zora"));
    // The header click reverses the stored ascending order of the names.
    x.click_header(0);
    QCOMPARE(x.names(), (QStringList{"Zora", "Dora", "Carla", "Bruno"}));
    QCOMPARE(x.shown().index_fiche(), anna);
    QVERIFY(x.bar_on_record_shown());
    x.click_header(0);
    QCOMPARE(x.names(), (QStringList{"Bruno", "Carla", "Dora", "Zora"}));
    QVERIFY(x.bar_on_record_shown());
}

void TestListFollowsRecords::sort_after_a_pond_rename() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_étang"));
    QCOMPARE(x.names(), (QStringList{nord, sud}));
    x.click_row(nord);
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    x.nom()->setEditText(QStringLiteral("Zeta"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.line(1 + 1), QStringLiteral("Zeta"));
    QCOMPARE(x.line(anna + 19), QStringLiteral("Zeta"));
    x.click_header(0);
    QCOMPARE(x.names(), (QStringList{"Zeta", sud}));
    x.click_header(0);
    QCOMPARE(x.names(), (QStringList{sud, "Zeta"}));
}

void TestListFollowsRecords::selector_falls_back_to_the_pond_shown_after_accept() {
    Session x;
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    x.choose_pond(sud);
    QCOMPARE(x.names(), QStringList{"Emil"});
    x.click_row(QStringLiteral("Emil"));
    x.click(control<QPushButton>(*x.w, "cmd_modifier"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.nom()->currentText(), sud);
    QCOMPARE(x.nom()->currentIndex(), x.nom()->findText(sud));
    // A letter typed into the selector on the fish page is undone: the selector shows the pond
    // its list shows.
    QTest::keyClick(x.nom()->lineEdit(), 'x');
    QCOMPARE(x.nom()->currentText(), sud);
    QCOMPARE(x.names(), QStringList{"Emil"});
    // An added fish goes to the pond shown.
    x.click(control<QPushButton>(*x.w, "cmd_ajouter"));
    control<QComboBox>(*x.w, "cbo_tab1_3")->setCurrentText(QStringLiteral("Fritz"));
    x.click(control<QPushButton>(*x.w, "cmd_accepter"));
    QCOMPARE(x.w->records().nb_fiches(), 8);
    QCOMPARE(x.line(141 + 3), QStringLiteral("Fritz"));
    QCOMPARE(x.line(141 + 19), sud);
}

namespace {
// A photo of one colour, as a JPEG file.
bool write_photo(const QString &path, QColor colour, QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path, "JPG", 95);
}
bool near(QRgb pixel, QColor colour) {
    return std::abs(qRed(pixel) - colour.red()) < 24 && std::abs(qGreen(pixel) - colour.green()) < 24 &&
           std::abs(qBlue(pixel) - colour.blue()) < 24;
}
} // namespace

void TestListFollowsRecords::keys_show_each_fish_photo_as_its_file_is_data() {
    QTest::addColumn<bool>("replaced");
    QTest::newRow("the photo as it was") << false;
    QTest::newRow("the photo's file replaced while the first fish is shown") << true;
}

// Each key shows the next fish with its photo, drawn from its file as the file is when the key
// is pressed, even when it was replaced after the fish before it was shown.
void TestListFollowsRecords::keys_show_each_fish_photo_as_its_file_is() {
    QFETCH(bool, replaced);
    ProgramFolder photos;
    const QColor red(220, 30, 30), green(30, 200, 40), blue(30, 40, 220);
    const QString anna_photo = photos.file(QStringLiteral("anna.jpg"));
    const QString bruno_photo = photos.file(QStringLiteral("bruno.jpg"));
    QVERIFY(write_photo(anna_photo, blue, QSize(800, 600)));
    QVERIFY(write_photo(bruno_photo, red, QSize(800, 600)));
    auto fish = [](const QString &name, const QString &photo) {
        return record(record_layout::fish,
                      {{1, "Kohaku"},
                       {3, name},
                       {7, photo_list::format({PhotoEntry{
                               photo, name, QStringLiteral("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"),
                               QStringLiteral("00"), QStringLiteral("00")}})},
                       {18, header()},
                       {19, nord}});
    };
    Session x(record(record_layout::pond, {{1, nord}, {10, "Bretagne"}, {18, header()}, {19, nord}}) +
              fish("Anna", anna_photo) + fish("Bruno", bruno_photo));
    x.click(control<QPushButton>(*x.w, "cmd_poisson"));
    x.click_row(QStringLiteral("Anna"));
    QCOMPARE(control<QLabel>(*x.w, "pct_image")->toolTip(), anna_photo);
    // The list shows the record at once and the photo when its decoding ends.
    QTRY_VERIFY(near(control<QLabel>(*x.w, "pct_image")->pixmap().toImage().pixel(160, 120), blue));
    if (replaced) {
        // Whatever the window did with the next fish's photo meanwhile is done.
        own_thread::wait_for_all();
        QVERIFY(write_photo(bruno_photo, green, QSize(640, 480)));
    }
    QTest::keyClick(x.view(), Qt::Key_Down);
    QCOMPARE(control<QComboBox>(*x.w, "cbo_tab1_3")->currentText(), QStringLiteral("Bruno"));
    QCOMPARE(control<QLabel>(*x.w, "pct_image")->toolTip(), bruno_photo);
    const auto centre = [&x] {
        const QImage frame = control<QLabel>(*x.w, "pct_image")->pixmap().toImage();
        return frame.pixel(frame.width() / 2, frame.height() / 2);
    };
    // Never the photo as it was before its file was replaced, not even for a moment.
    QVERIFY(!near(centre(), replaced ? red : green));
    QTRY_VERIFY(near(centre(), replaced ? green : red));
}

QTEST_MAIN(TestListFollowsRecords)
#include "tst_list_follows_records.moc"
