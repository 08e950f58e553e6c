// The full-text search as the user runs it: the menu entry, the search dialog answered through
// its buttons, the rows of the list, a row opened, and the search list back after an Accept.
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "language/language_texts.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "output/output.h"
#include "output/search.h"
#include "output_session.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_sheet.h"
#include "support/program.h"
#include "widgets/dialog.h"

using output_session::Session;

namespace {

// Runs the search menu entry; the dialog is answered with `text` and OK, or with Cancel when
// `text` is null. Returns what the dialog offered.
QString search(Session &x, const QString &text) {
    QString offered;
    when_modal<Dialog>([&](Dialog *d) {
        offered = control<QPlainTextEdit>(*d, "txt_texte")->toPlainText();
        if (text.isNull()) {
            control<QPushButton>(*d, "CancelButton")->click();
            return;
        }
        control<QPlainTextEdit>(*d, "txt_texte")->setPlainText(text);
        control<QPushButton>(*d, "OKButton")->click();
    });
    x.trigger("mnu_rechercher");
    return offered;
}

void all_ponds(Session &x) {
    QComboBox *c = control<QComboBox>(*x.w, "cbo_nom");
    c->setCurrentIndex(c->findText(x.w->texts().at(26)));
}

} // namespace

class tst_search : public QObject {
    Q_OBJECT
private slots:
    void hits_newest_first();
    void first_search_offers_text_258_then_the_last_text();
    void trailing_line_breaks_are_dropped();
    void kind_word_and_pond_are_not_searched();
    void photo_path_is_searched();
    void unticked_kind_is_left_out();
    void gone_records_only_with_show_all();
    void other_pond_left_out();
    void cancel_returns_to_the_fish_page();
    void picked_row_opens_its_record_and_accept_searches_again();
};

void tst_search::hits_newest_first() {
    Session x;
    search(x, QStringLiteral("SEL"));
    Search &s = x.w->output().search();
    QVERIFY(s.in_search_mode());
    QVERIFY(!x.w->sheet().kind_shown());
    // The disease (10/07/2012, its line 9 "Sel") before the logbook entry (02/07/2012, remarks "Sel").
    QCOMPARE(x.column(0), (QStringList{x.w->texts().at(201), x.w->texts().at(163)}));
    QCOMPARE(x.column(1), (QStringList{"2012/07/10", "2012/07/02"}));
    QCOMPARE(x.column(2), (QStringList{"Guéri#\nvite", "Sel"}));
    QCOMPARE(x.column(3), (QStringList{" 201", " 181"}));
    QCOMPARE(x.header(0), QStringLiteral("Fiche"));
    QCOMPARE(x.header(1), QStringLiteral("Date"));
    QCOMPARE(x.header(2), QStringLiteral("Recherche sur: SEL"));
    QVERIFY(control<QTreeView>(*x.w, "ListView1")->isColumnHidden(3));
    save_screenshot(x.w, QStringLiteral("search_list"));
}

void tst_search::first_search_offers_text_258_then_the_last_text() {
    Session x;
    QCOMPARE(search(x, QStringLiteral("sel")), x.w->texts().at(258));
    QCOMPARE(search(x, QStringLiteral("koi")), QStringLiteral("sel"));
    // A cancelled search keeps the last text.
    QCOMPARE(search(x, QString()), QStringLiteral("koi"));
    QCOMPARE(search(x, QStringLiteral("x")), QStringLiteral("koi"));
}

void tst_search::trailing_line_breaks_are_dropped() {
    Session x;
    search(x, QStringLiteral("Sel\n\r\n"));
    QCOMPARE(x.w->output().search().search_text(), QStringLiteral("Sel"));
    QCOMPARE(x.model()->rowCount(), 2);
}

void tst_search::kind_word_and_pond_are_not_searched() {
    Session x;
    all_ponds(x);
    search(x, QStringLiteral("MALADIE"));
    QCOMPARE(x.model()->rowCount(), 0);
    QCOMPARE(x.model()->columnCount(), 4);
    search(x, QStringLiteral("Mare"));
    // Only the pond's own name (line 1) and its remarks hold it; line 19 of every record does not count.
    QCOMPARE(x.column(3), QStringList{" 1"});
}

void tst_search::photo_path_is_searched() {
    QStringList lines = output_fixtures::records();
    lines[output_fixtures::plant - 1 + 7] = QStringLiteral("[001]/photos/nymphea_rose.jpg") + fixtures::s254 +
                                            QStringLiteral("Fleur") + fixtures::s255 + fixtures::guid_a +
                                            fixtures::s253 + "00" + fixtures::s252 + "00" + fixtures::s251;
    Session x(lines);
    all_ponds(x);
    search(x, QStringLiteral("NYMPHEA_ROSE"));
    QCOMPARE(x.column(3), QStringList{" 61"});
}

void tst_search::unticked_kind_is_left_out() {
    Session x;
    all_ponds(x);
    control<QCheckBox>(*x.w->options().dialog3(), "chk_maladie")->setChecked(false);
    search(x, QStringLiteral("sel"));
    QCOMPARE(x.column(3), QStringList{" 181"});
}

void tst_search::gone_records_only_with_show_all() {
    Session x;
    all_ponds(x);
    search(x, QStringLiteral("héron"));
    QCOMPARE(x.model()->rowCount(), 0);
    x.trigger("mnu_tout_voir");
    QVERIFY(x.w->list().tout_voir());
    search(x, QStringLiteral("héron"));
    QCOMPARE(x.column(3), QStringList{" 41"});
    for (int c = 0; c < 3; ++c)
        QCOMPARE(x.model()->index(0, c).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(255, 0, 0));
}

void tst_search::other_pond_left_out() {
    QStringList lines = output_fixtures::records();
    lines += fixtures::record(
        "ETANG", {{1, "Bassin"}, {5, "01/01/2011"}, {18, fixtures::header() + "Sel marin"}, {19, "Bassin"}});
    Session x(lines);
    QComboBox *c = control<QComboBox>(*x.w, "cbo_nom");
    c->setCurrentIndex(c->findText(QStringLiteral("Mare")));
    search(x, QStringLiteral("sel"));
    QCOMPARE(x.column(3), (QStringList{" 201", " 181"}));
    c->setCurrentIndex(c->findText(QStringLiteral("Bassin")));
    search(x, QStringLiteral("sel"));
    QCOMPARE(x.column(3), QStringList{" 261"});
}

void tst_search::cancel_returns_to_the_fish_page() {
    Session x;
    search(x, QStringLiteral("sel"));
    search(x, QString());
    QVERIFY(!x.w->output().search().in_search_mode());
    QVERIFY(x.w->shown().mode_poisson());
    QCOMPARE(x.w->shown().index_fiche(), 0);
    QCOMPARE(x.header(0),
             control<QTreeView>(*x.w, "ListView1")->model()->headerData(0, Qt::Horizontal).toString());
    QVERIFY(x.header(2) != QStringLiteral("Recherche sur: sel"));
}

void tst_search::picked_row_opens_its_record_and_accept_searches_again() {
    Session x;
    search(x, QStringLiteral("sel"));
    x.click_row(0);
    Search &search_part = x.w->output().search();
    QCOMPARE(x.w->shown().index_fiche(), int(output_fixtures::disease));
    QVERIFY(search_part.recherche(RecordKind::disease));
    QVERIFY(x.w->shown().mode_maladie());
    QVERIFY(search_part.in_search_mode());
    save_screenshot(x.w, QStringLiteral("search_picked_disease"));
    // Modify and Accept: the search list comes back.
    control<QPushButton>(*x.w, "cmd_modifier")->click();
    control<QPushButton>(*x.w, "cmd_accepter")->click();
    QVERIFY(search_part.in_search_mode());
    QCOMPARE(x.header(2), QStringLiteral("Recherche sur: sel"));
    QCOMPARE(x.column(3), (QStringList{" 201", " 181"}));
    // A kind button ends the search mode.
    control<QPushButton>(*x.w, "cmd_plante")->click();
    QVERIFY(!search_part.in_search_mode());
    for (const RecordKind kind :
         {RecordKind::pond, RecordKind::fish, RecordKind::plant, RecordKind::equipment, RecordKind::analysis,
          RecordKind::logbook, RecordKind::disease})
        QVERIFY(!search_part.recherche(kind));
}

QTEST_MAIN(tst_search)
#include "tst_search.moc"
