/*
 * Tests the record list inside a shown main window: rows handed over by a fixed list content are
 * displayed with a count in one header and a hidden index column, sorted by the kind of value in
 * the sort column, and coloured red or marked blue and bold for the record shown. Clicks on rows
 * and headers and key presses go through the real tree view with QTest. Each test then checks what
 * follows on the window: the record displayed through a page that notes it, the buttons and menus
 * enabled, the slide show stopped, and the sort pair stored in the settings and on disk.
 */
#include <QAbstractItemModel>
#include <QAction>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "records/core/shown_record.h"
#include "records/kind_page.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {

// A page's list as a builder hands it over: fixed rows of cells, the last column "index".
struct Row {
    // First line of the record; it is also the text of the index column.
    qsizetype first;
    QStringList cells; // every column but "index"
    bool red = false;
};

// Hands the list fixed rows, looked up by the record's first line, and builds each sort key from
// the cell text by the column's sort type. The last column's cell is the first line after a space,
// so record 41 reads " 41".
class FixedContent : public ListContent {
public:
    FixedContent(QVector<ListColumn> columns, QVector<Row> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}
    QVector<ListColumn> columns() const override { return columns_; }
    QString cell(qsizetype first, int column) const override {
        const Row &r = row(first);
        // The index column is always the last one, whatever the row's cells hold.
        if (column == columns_.size() - 1) return QStringLiteral(" ") + QString::number(first);
        // A column past the row's cells gives an empty string through value() instead of failing.
        return r.cells.value(column);
    }
    sort_keys::Key sort_key(qsizetype first, int column) const override {
        const QString text = cell(first, column);
        switch (columns_.at(column).sort) {
        case sort_keys::Type::number:
            // A number column without a number, such as "---", gets a key of 0 with its last flag
            // set. The sort tests expect such a row to come first when ascending.
            return sort_keys::has_number(text) ? sort_keys::number_key(text.toDouble())
                                               : sort_keys::Key{0, {}, true};
        case sort_keys::Type::date:
            // An empty date text gives an invalid QDate, which the date sort puts first when
            // ascending.
            return sort_keys::date_key(QDate::fromString(text, QStringLiteral("yyyy/MM/dd")));
        default:
            return sort_keys::text_key(text);
        }
    }
    bool red(qsizetype first) const override { return row(first).red; }

private:
    // Linear search over the few rows. A first line that is not among them ends the test with
    // qFatal, so the list may only ask for the records listed in the build.
    const Row &row(qsizetype first) const {
        for (const Row &r : rows_)
            if (r.first == first) return r;
        qFatal("no such row");
    }
    QVector<ListColumn> columns_;
    QVector<Row> rows_;
};

// A page whose record display notes the record it was asked to show.
class NotingPage : public KindPage {
public:
    NotingPage(frm_merovandilstek &w, RecordKind kind) : w_(w), kind_(kind) {}
    RecordKind kind() const override { return kind_; }
    void open() override {}
    void build_list() override {}
    void prepare_sheet() override {}
    // Notes the record shown at the moment of display, so the list tells both which records were
    // displayed and how many times.
    void display() override { shown << w_.shown().index_fiche(); }
    QList<int> shown;

private:
    frm_merovandilstek &w_;
    RecordKind kind_;
};

// Four records, 20 lines apart. Only shubunkin is red. orfe has an empty date and "---" as size,
// so it has neither a date nor a number.
const QVector<Row> fish_rows = {
    {1, {"Koi", "2012/06/01", "10"}},
    {21, {"shubunkin", "2011/12/31", "9"}, true},
    {41, {"Goldfish", "2013/01/05", "2.5"}},
    {61, {"orfe", "", "---"}},
};

// Columns Variété, Date, Taille and the hidden index. count_column 2 puts the row count into the
// Taille header. With the defaults, the list is sorted by name, ascending, and has a sort pair to
// store.
ListBuild fish_build(int sort_column = 0, bool descending = false, bool has_pair = true) {
    ListBuild b;
    b.content = std::make_unique<FixedContent>(QVector<ListColumn>{{"Variété", 100, sort_keys::Type::text},
                                                                   {"Date", 80, sort_keys::Type::date},
                                                                   {"Taille", 60, sort_keys::Type::number},
                                                                   {"index", 0, sort_keys::Type::number}},
                                               fish_rows);
    b.records = {1, 21, 41, 61};
    b.count_column = 2;
    b.sort_column = sort_column;
    b.descending = descending;
    b.has_sort_pair = has_pair;
    return b;
}

// A shown main window over a program folder. The settings are written into the folder before the
// window is made and loads them, and the window gets the French texts and the list colour
// "&HEADFD7". Every helper reads the tree view named ListView1.
struct Window {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;

    Window() {
        folder.write_settings();
        w = std::make_unique<frm_merovandilstek>();
        w->settings_file().charge_ini();
        w->texts().set_texts(language_file::read(source_resources() + QStringLiteral("/Français.lng")).texts);
        w->list().set_couleur_liste(QStringLiteral("&HEADFD7"));
        w->placement_boutons();
        w->show();
    }
    RecordList &list() { return w->list(); }
    QAbstractItemModel *model() { return control<QTreeView>(*w, "ListView1")->model(); }
    // Texts of column c in view order, row 0 first, so a sort shows in the result.
    QStringList column(int c) {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->index(r, c).data().toString();
        return out;
    }
    // An invalid QColor means the cell has no foreground at all, as for a row that is neither red
    // nor marked.
    QColor colour(int row, int column = 0) {
        const QVariant v = model()->index(row, column).data(Qt::ForegroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    }
    bool bold(int row, int column = 0) {
        const QVariant v = model()->index(row, column).data(Qt::FontRole);
        return v.isValid() && v.value<QFont>().bold();
    }
    // Gives -1 when no row shows the name.
    int row_of_name(const QString &name) { return int(column(0).indexOf(name)); }
    // A user's click on the row showing `name`.
    void click_row(const QString &name) {
        QTreeView *v = control<QTreeView>(*w, "ListView1");
        // visualRect is in viewport coordinates, so the click goes to the viewport, at the centre
        // of the row's first cell.
        const QRect r = v->visualRect(model()->index(row_of_name(name), 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    // A user's click on the header of `column`.
    void click_header(int column) {
        QHeaderView *h = control<QTreeView>(*w, "ListView1")->header();
        // sectionViewportPosition is in the header's viewport coordinates; the click lands in the
        // middle of the section, at half the header's height.
        const int x = h->sectionViewportPosition(column) + h->sectionSize(column) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    }
};

} // namespace

class TestRecordList : public QObject {
    Q_OBJECT
private slots:
    void count_header_and_hidden_index();
    void count_header_alone_without_rows();
    void red_rows();
    void sorts_by_kind_of_value_data();
    void sorts_by_kind_of_value();
    void back_colour_and_font();
    void row_click_shows_the_record();
    void emptied_sheet_unmarks_the_row();
    void row_click_buttons_data();
    void row_click_buttons();
    void row_click_stops_slide_show_and_notes_gone_flag();
    void logbook_row_click_offers_identical_and_similar();
    void highlight_gives_colour_back();
    void same_row_twice_stays_marked();
    void column_click_reverses_and_stores();
    void column_click_on_another_column_reverses_too();
    void analysis_list_click_stores_nothing();
    void clear_empties_rows_and_columns();
    void keys_show_the_record_of_the_current_row_data();
    void keys_show_the_record_of_the_current_row();
    void keyboard_focus_alone_shows_nothing();
    void sort_keeps_the_selection_on_the_record_shown();
};

// Four columns, index included. The count header gets the number of rows and text 19 in lower
// case. The hidden index column is still filled, in the order by name: Goldfish 41, Koi 1, orfe
// 61, shubunkin 21.
void TestRecordList::count_header_and_hidden_index() {
    Window win;
    win.list().show(fish_build());
    QAbstractItemModel *m = win.model();
    QCOMPARE(m->columnCount(), 4);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(),
             QStringLiteral("Taille: (4 ") + win.w->texts().at(19).toLower() + QStringLiteral(")"));
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Variété"));
    QCOMPARE(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("index"));
    QVERIFY(control<QTreeView>(*win.w, "ListView1")->isColumnHidden(3));
    QVERIFY(!control<QTreeView>(*win.w, "ListView1")->isColumnHidden(0));
    QCOMPARE(control<QTreeView>(*win.w, "ListView1")->header()->sectionSize(0), 100);
    QCOMPARE(win.column(3), (QStringList{" 41", " 1", " 61", " 21"}));
}

void TestRecordList::count_header_alone_without_rows() {
    Window win;
    ListBuild b = fish_build();
    // With no records, the count column's header is only its title, with no "(0 …)".
    b.records.clear();
    win.list().show(std::move(b));
    QCOMPARE(win.model()->rowCount(), 0);
    QCOMPARE(win.model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Taille"));
}

void TestRecordList::red_rows() {
    Window win;
    win.list().show(fish_build());
    // The red row is red in each of the three visible columns. A row that is not red has no
    // foreground role at all.
    const int red = win.row_of_name("shubunkin");
    for (int c = 0; c < 3; ++c)
        QCOMPARE(win.colour(red, c), QColor(255, 0, 0));
    QVERIFY(!win.colour(win.row_of_name("Koi")).isValid());
}

void TestRecordList::sorts_by_kind_of_value_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("names");
    // Letter case does not count for texts.
    QTest::newRow("text") << 0 << false << QStringList{"Goldfish", "Koi", "orfe", "shubunkin"};
    QTest::newRow("text descending") << 0 << true << QStringList{"shubunkin", "orfe", "Koi", "Goldfish"};
    // An empty date comes first when ascending.
    QTest::newRow("date") << 1 << false << QStringList{"orfe", "shubunkin", "Koi", "Goldfish"};
    // 2.5 < 9 < 10 as numbers; "---" has no number and comes first.
    QTest::newRow("number") << 2 << false << QStringList{"orfe", "Goldfish", "shubunkin", "Koi"};
    QTest::newRow("number descending") << 2 << true << QStringList{"Koi", "shubunkin", "Goldfish", "orfe"};
}

void TestRecordList::sorts_by_kind_of_value() {
    QFETCH(int, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, names);
    Window win;
    win.list().show(fish_build(column, descending));
    QCOMPARE(win.column(0), names);
    // The list reports the build's direction, and no record is marked before any click.
    QCOMPARE(win.list().tri_descendant(), descending);
    QCOMPARE(win.list().fiche_surlignée(), 0);
}

void TestRecordList::back_colour_and_font() {
    Window win;
    // The font size is set before the list is shown, and the view takes it, not bold.
    win.w->list().set_taille_police(11);
    win.list().show(fish_build());
    // "&HEADFD7" names blue EA, green DF, red D7.
    QCOMPARE(control<QTreeView>(*win.w, "ListView1")->palette().color(QPalette::Base),
             QColor(0xD7, 0xDF, 0xEA));
    QCOMPARE(control<QTreeView>(*win.w, "ListView1")->font().pointSize(), 11);
    QVERIFY(!control<QTreeView>(*win.w, "ListView1")->font().bold());
}

void TestRecordList::row_click_shows_the_record() {
    Window win;
    NotingPage page(*win.w, RecordKind::fish);
    win.w->set_page(RecordKind::fish, &page);
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    // One click sets the record shown, marks its row and displays it through the page once.
    win.click_row("Goldfish");
    QCOMPARE(win.w->shown().index_fiche(), 41);
    QCOMPARE(win.list().fiche_surlignée(), 41);
    QCOMPARE(page.shown, QList<int>{41});
    // The row of the record shown clicked again shows it again.
    win.click_row("Goldfish");
    QCOMPARE(page.shown, (QList<int>{41, 41}));
}

void TestRecordList::row_click_buttons_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("all_ponds");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("fish of one pond") << "fish" << false << true;
    QTest::newRow("fish of all ponds") << "fish" << true << false;
    QTest::newRow("pond, all ponds shown") << "pond" << true << true;
}

void TestRecordList::row_click_buttons() {
    QFETCH(QString, kind);
    QFETCH(bool, all_ponds);
    QFETCH(bool, enabled);
    Window win;
    // Both buttons are set to the opposite of what is expected before the click, so the check sees
    // what the click did. With one pond, a fish row enables them. With the all-ponds text 26, a
    // fish row disables them, but a pond row still enables them.
    win.w->shown().set_kind(kind == "fish" ? RecordKind::fish : RecordKind::pond);
    control<QComboBox>(*win.w, "cbo_nom")
        ->setEditText(all_ponds ? win.w->texts().at(26) : QStringLiteral("Nord"));
    win.w->pond_selector().check_étang();
    control<QPushButton>(*win.w, "cmd_modifier")->setEnabled(!enabled);
    control<QPushButton>(*win.w, "cmd_supprimer")->setEnabled(!enabled);
    win.list().show(fish_build());
    win.click_row("Koi");
    QCOMPARE(control<QPushButton>(*win.w, "cmd_modifier")->isEnabled(), enabled);
    QCOMPARE(control<QPushButton>(*win.w, "cmd_supprimer")->isEnabled(), enabled);
}

void TestRecordList::row_click_stops_slide_show_and_notes_gone_flag() {
    Window win;
    RecordSheet &s = win.w->sheet();
    win.w->shown().set_kind(RecordKind::plant);
    // The plant page's strip makes its gone box.
    s.tabstrip_plante();
    // The flag follows the box as the display leaves it; these rows are no plants to display.
    win.w->set_page(RecordKind::plant, nullptr);
    // The slide show is started first, on photo 1. The row click must stop it, going back to photo
    // 0 and to text 227 on the button.
    win.w->photos().cmd_slide_show_Click();
    QCOMPARE(win.w->photos().photo_en_cours(), 1);
    // The gone flag follows the box: checked before the first click it becomes true, and unchecked
    // before the second click it becomes false.
    control<QCheckBox>(*win.w, "chk_tab3_1")->setChecked(true);
    win.list().show(fish_build());
    win.click_row("orfe");
    QCOMPARE(win.w->photos().photo_en_cours(), 0);
    QCOMPARE(control<QPushButton>(*win.w, "cmd_slide_show")->text(), win.w->texts().at(227));
    QVERIFY(s.fields().fiche_disparue());
    control<QCheckBox>(*win.w, "chk_tab3_1")->setChecked(false);
    win.click_row("Koi");
    QVERIFY(!s.fields().fiche_disparue());
}

void TestRecordList::logbook_row_click_offers_identical_and_similar() {
    Window win;
    win.w->shown().set_kind(RecordKind::logbook);
    // The buttons are hidden and the menus disabled first, so only the click on a logbook row can
    // show and enable them.
    control<QPushButton>(*win.w, "cmd_identique")->hide();
    control<QPushButton>(*win.w, "cmd_semblable")->hide();
    win.w->menu(QStringLiteral("mnu_fiche_identique"))->setEnabled(false);
    win.w->menu(QStringLiteral("mnu_fiche_semblable"))->setEnabled(false);
    win.list().show(fish_build());
    win.click_row("Koi");
    QVERIFY(!control<QPushButton>(*win.w, "cmd_identique")->isHidden());
    QVERIFY(!control<QPushButton>(*win.w, "cmd_semblable")->isHidden());
    QVERIFY(win.w->menu(QStringLiteral("mnu_fiche_identique"))->isEnabled());
    QVERIFY(win.w->menu(QStringLiteral("mnu_fiche_semblable"))->isEnabled());
}

void TestRecordList::highlight_gives_colour_back() {
    Window win;
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    win.click_row("shubunkin");
    const int red = win.row_of_name("shubunkin");
    // The clicked row turns blue and bold in each visible column. Its own red is kept as
    // couleur_fiche_surlignée, and is given back once another row is clicked.
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(win.colour(red, c), QColor(0, 0, 255));
        QVERIFY(win.bold(red, c));
    }
    QCOMPARE(win.list().couleur_fiche_surlignée(), QColor(255, 0, 0));
    win.click_row("Koi");
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(win.colour(red, c), QColor(255, 0, 0));
        QVERIFY(!win.bold(red, c));
    }
    const int koi = win.row_of_name("Koi");
    QCOMPARE(win.colour(koi), QColor(0, 0, 255));
    QVERIFY(win.bold(koi));
}

void TestRecordList::same_row_twice_stays_marked() {
    Window win;
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    win.click_row("Koi");
    // A second click on the same row leaves it marked. Koi had no colour of its own, so once orfe
    // is clicked, Koi has no foreground again.
    win.click_row("Koi");
    const int koi = win.row_of_name("Koi");
    QCOMPARE(win.colour(koi), QColor(0, 0, 255));
    QVERIFY(win.bold(koi));
    win.click_row("orfe");
    QVERIFY(!win.colour(koi).isValid());
    QVERIFY(!win.bold(koi));
}

void TestRecordList::column_click_reverses_and_stores() {
    Window win;
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build(0, false));
    // Sorted by name ascending before, a click on the Taille header gives descending by number:
    // 10, 9, 2.5, then orfe with no number. The fish pair, first of the ten, becomes 2D: column 2,
    // with D while descending.
    win.click_header(2);
    QVERIFY(win.list().tri_descendant());
    QCOMPARE(win.column(0), (QStringList{"Koi", "shubunkin", "Goldfish", "orfe"}));
    QCOMPARE(win.w->settings().get(SettingsLine::sort_keys), QStringLiteral("2D0A0A0A0A0A0A0A0A0A"));
    // Stored on disk at once.
    QCOMPARE(win.folder.read_settings().value(9), QStringLiteral("2D0A0A0A0A0A0A0A0A0A"));
    QVERIFY(win.w->settings().saved());
    // A second click on the same column reverses again, to ascending, stored as 2A.
    win.click_header(2);
    QVERIFY(!win.list().tri_descendant());
    QCOMPARE(win.column(0), (QStringList{"orfe", "Goldfish", "shubunkin", "Koi"}));
    QCOMPARE(win.folder.read_settings().value(9), QStringLiteral("2A0A0A0A0A0A0A0A0A0A"));
}

void TestRecordList::column_click_on_another_column_reverses_too() {
    Window win;
    win.w->shown().set_kind(RecordKind::pond);
    win.list().show(fish_build(0, true));
    win.click_header(1);
    // Descending before, so ascending now, by date.
    QVERIFY(!win.list().tri_descendant());
    QCOMPARE(win.column(0), (QStringList{"orfe", "shubunkin", "Koi", "Goldfish"}));
    // The pond kind's pair is the sixth of the ten; only that pair changes, to column 1 with A for
    // ascending.
    QCOMPARE(win.w->settings().get(SettingsLine::sort_keys), QStringLiteral("0A0A0A0A0A1A0A0A0A0A"));
}

void TestRecordList::analysis_list_click_stores_nothing() {
    Window win;
    win.w->shown().set_kind(RecordKind::analysis);
    // Without a sort pair, the build's sort stands: date descending gives Goldfish 2013, Koi 2012,
    // shubunkin 2011 and orfe, with no date, last. The header click then changes neither the order
    // nor the direction, the settings line or the file on disk.
    win.list().show(fish_build(1, true, false));
    const QStringList before = win.column(0);
    const QString line = win.w->settings().get(SettingsLine::sort_keys);
    const QStringList on_disk = win.folder.read_settings();
    win.click_header(0);
    QCOMPARE(win.column(0), before);
    QCOMPARE(win.column(0), (QStringList{"Goldfish", "Koi", "shubunkin", "orfe"}));
    QVERIFY(win.list().tri_descendant());
    QCOMPARE(win.w->settings().get(SettingsLine::sort_keys), line);
    QVERIFY(win.w->settings().saved());
    QCOMPARE(win.folder.read_settings(), on_disk);
}

// The list keeps no row as the shown record's once no record is shown, whoever emptied the
// sheet: the pages need not tell it.
void TestRecordList::emptied_sheet_unmarks_the_row() {
    Window win;
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    win.click_row("Goldfish");
    QCOMPARE(win.list().fiche_surlignée(), 41);
    // Record 0 means no record shown, and that alone clears the mark.
    win.w->shown().show_record(0);
    QCOMPARE(win.list().fiche_surlignée(), 0);
    // Another record shown by a page leaves the row clicked as it is.
    win.click_row("Goldfish");
    win.w->shown().show_record(21);
    QCOMPARE(win.list().fiche_surlignée(), 41);
}

void TestRecordList::clear_empties_rows_and_columns() {
    Window win;
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    win.click_row("Koi");
    // Clearing after a click removes all rows and columns and the mark too.
    win.list().clear();
    QCOMPARE(win.model()->rowCount(), 0);
    QCOMPARE(win.model()->columnCount(), 0);
    QCOMPARE(win.list().fiche_surlignée(), 0);
}

void TestRecordList::keys_show_the_record_of_the_current_row_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("name");
    // Rows by name: Goldfish, Koi, orfe, shubunkin; Goldfish clicked first.
    QTest::newRow("Down") << QList<int>{Qt::Key_Down} << "Koi";
    QTest::newRow("Down twice") << QList<int>{Qt::Key_Down, Qt::Key_Down} << "orfe";
    QTest::newRow("End, Up") << QList<int>{Qt::Key_End, Qt::Key_Up} << "orfe";
    QTest::newRow("End") << QList<int>{Qt::Key_End} << "shubunkin";
    QTest::newRow("End, Home") << QList<int>{Qt::Key_End, Qt::Key_Home} << "Goldfish";
    QTest::newRow("Page Down") << QList<int>{Qt::Key_PageDown} << "shubunkin";
    QTest::newRow("Page Down, Page Up") << QList<int>{Qt::Key_PageDown, Qt::Key_PageUp} << "Goldfish";
    QTest::newRow("letter") << QList<int>{Qt::Key_O} << "orfe";
}

void TestRecordList::keys_show_the_record_of_the_current_row() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, name);
    Window win;
    NotingPage page(*win.w, RecordKind::fish);
    win.w->set_page(RecordKind::fish, &page);
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    QTreeView *v = control<QTreeView>(*win.w, "ListView1");
    win.click_row("Goldfish");
    QCOMPARE(page.shown, QList<int>{41});
    for (int key : keys) {
        const int before = int(page.shown.size());
        // Letter keys are sent as lower-case characters, so Key_O is sent as 'o'; other keys are
        // sent by their key code.
        const char letter = key >= Qt::Key_A && key <= Qt::Key_Z ? char('a' + (key - Qt::Key_A)) : 0;
        if (letter)
            QTest::keyClick(v, letter);
        else
            QTest::keyClick(v, Qt::Key(key));
        // Each key that moves the bar shows its record once.
        QCOMPARE(int(page.shown.size()), before + 1);
    }
    const int row = win.row_of_name(name);
    // After the keys, the current row, the selection, the record shown, the last record displayed
    // and the mark all name the same record.
    QCOMPARE(v->currentIndex().row(), row);
    QVERIFY(v->selectionModel()->isRowSelected(row, {}));
    const int first = int(win.list().record_at(row));
    QCOMPARE(win.w->shown().index_fiche(), first);
    QCOMPARE(page.shown.last(), first);
    QCOMPARE(win.list().fiche_surlignée(), first);
    // The marked row is the selected one, and only it.
    QVERIFY(win.bold(row));
    for (int r = 0; r < win.model()->rowCount(); ++r)
        if (r != row) QVERIFY(!win.bold(r));
    // A click on the current row shows its record again, once.
    const int before = int(page.shown.size());
    win.click_row(name);
    QCOMPARE(int(page.shown.size()), before + 1);
    QCOMPARE(page.shown.last(), first);
}

void TestRecordList::keyboard_focus_alone_shows_nothing() {
    Window win;
    NotingPage page(*win.w, RecordKind::fish);
    win.w->set_page(RecordKind::fish, &page);
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    QTreeView *v = control<QTreeView>(*win.w, "ListView1");
    // Taking the focus by the Tab key makes a row current without picking it.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(v, &in);
    QVERIFY(page.shown.isEmpty());
    QCOMPARE(win.w->shown().index_fiche(), 0);
}

void TestRecordList::sort_keeps_the_selection_on_the_record_shown() {
    Window win;
    NotingPage page(*win.w, RecordKind::fish);
    win.w->set_page(RecordKind::fish, &page);
    win.w->shown().set_kind(RecordKind::fish);
    win.list().show(fish_build());
    QTreeView *v = control<QTreeView>(*win.w, "ListView1");
    win.click_row("Koi");
    // Each header click reverses the direction: descending by size, ascending by date, descending
    // by name, then ascending by name. After each sort, Koi stays the current row, is the only one
    // selected, and stays bold.
    for (int column : {2, 1, 0, 0}) {
        win.click_header(column);
        const int koi = win.row_of_name("Koi");
        QCOMPARE(v->currentIndex().row(), koi);
        QVERIFY(v->selectionModel()->isRowSelected(koi, {}));
        QCOMPARE(v->selectionModel()->selectedRows().size(), 1);
        QVERIFY(win.bold(koi));
    }
    // The sorts showed no other record.
    QCOMPARE(page.shown, QList<int>{1});
    QCOMPARE(win.w->shown().index_fiche(), 1);
    // The next key moves on from the record shown, in the new order.
    QTest::keyClick(v, Qt::Key_Down);
    // After the last sort, the rows run Goldfish, Koi, orfe, shubunkin, so Down from Koi shows
    // orfe, record 61.
    const int below = win.row_of_name("Koi") + 1;
    QCOMPARE(win.w->shown().index_fiche(), int(win.list().record_at(below)));
}

// QTEST_MAIN makes a full QApplication, which the shown window, its widgets and the mouse and key
// events need.
QTEST_MAIN(TestRecordList)
#include "tst_record_list.moc"
