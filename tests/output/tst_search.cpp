// The full-text search as the user runs it: the menu entry, the search dialog answered through
// its buttons, the rows of the list, a row opened, and the search list back after an Accept.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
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
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "widgets/picture_box.h"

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

// The records' list shows the search results for `text` or the logbook list of the pond chosen,
// and the user picks the logbook entry `first` in it.
void pick_logbook_entry(Session &x, bool searching, const QString &text, qsizetype first) {
    if (searching)
        search(x, text);
    else
        control<QPushButton>(*x.w, "cmd_logbook")->click();
    QVERIFY(x.w->list().row_of(first) >= 0);
    x.click_row(x.w->list().row_of(first));
    QCOMPARE(x.w->shown().index_fiche(), int(first));
    QVERIFY(x.w->shown().mode_logbook());
    QCOMPARE(x.w->output().search().in_search_mode(), searching);
}

void all_ponds(Session &x) {
    QComboBox *c = control<QComboBox>(*x.w, "cbo_nom");
    c->setCurrentIndex(c->findText(x.w->texts().at(26)));
}

// What the user sees of every named control of the main window: shown or not, usable or not,
// its text, tick, tooltip and, for the tab strip, its tabs.
QMap<QString, QString> seen(const Session &x) {
    // The list is the search list on one side and the kind's list on the other; the pond
    // selector is the pond's name field on the pond page only; the identical and similar
    // commands list the logbook, which the search list is not.
    static const QStringList other = {"ListView1", "cbo_nom", "cmd_identique", "cmd_semblable"};
    QMap<QString, QString> out;
    for (QWidget *c : x.w->findChildren<QWidget *>()) {
        const QString name = c->objectName();
        if (name.isEmpty() || c->window() != x.w || other.contains(name) || name.startsWith("qt_")) continue;
        // What a hidden control holds is not seen.
        if (!c->isVisible()) {
            out.insert(name, QStringLiteral("hidden"));
            continue;
        }
        QStringList look{c->isEnabled() ? "enabled" : "disabled", c->toolTip()};
        if (auto *b = qobject_cast<QComboBox *>(c)) {
            // The text, and the entries its list offers.
            look << b->currentText();
            for (int i = 0; i < b->count(); ++i)
                look << b->itemText(i);
        }
        if (auto *l = qobject_cast<QLineEdit *>(c)) look << l->text();
        if (auto *t = qobject_cast<QPlainTextEdit *>(c)) look << t->toPlainText();
        if (auto *b = qobject_cast<QAbstractButton *>(c))
            look << b->text() << (b->isChecked() ? "ticked" : "");
        if (auto *l = qobject_cast<QLabel *>(c)) look << l->text();
        if (auto *d = qobject_cast<QDateTimeEdit *>(c)) look << d->text();
        if (auto *tabs = qobject_cast<QTabBar *>(c)) {
            look << QString::number(tabs->currentIndex());
            for (int i = 0; i < tabs->count(); ++i)
                look << tabs->tabText(i);
        }
        out.insert(name, look.join(QChar('|')));
    }
    return out;
}

// The controls whose look differs, each with both looks.
QStringList differences(const QMap<QString, QString> &a, const QMap<QString, QString> &b) {
    // A control not made yet is not seen either.
    const QString hidden = QStringLiteral("hidden");
    QStringList out;
    for (const QString &name : a.keys() + b.keys()) {
        const QString line = name + ": " + a.value(name, hidden) + "  /  " + b.value(name, hidden);
        if (a.value(name, hidden) != b.value(name, hidden) && !out.contains(line)) out << line;
    }
    return out;
}

} // namespace

class tst_search : public QObject {
    Q_OBJECT
private slots:
    void hits_newest_first();
    void first_search_offers_text_258_then_the_last_text();
    void trailing_line_breaks_are_dropped();
    void search_box_by_keys();
    void kind_word_and_pond_are_not_searched();
    void photo_path_is_searched();
    void unticked_kind_is_left_out();
    void gone_records_only_with_show_all();
    void other_pond_left_out();
    void cancel_returns_to_the_fish_page();
    void picked_row_opens_its_record_and_accept_searches_again();
    void picked_row_looks_as_on_its_page_data();
    void picked_row_looks_as_on_its_page();
    void identical_and_similar_follow_the_list_data();
    void identical_and_similar_follow_the_list();
    void emptied_sheet_takes_modify_and_delete_data();
    void emptied_sheet_takes_modify_and_delete();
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

// A keeper working in Dutch runs the search from the keyboard: the box takes the keyboard with
// the proposed text selected, so that what is typed replaces it; Tab goes on to the first button
// and Return there searches for what was typed, with no tab character in it.
void tst_search::search_box_by_keys() {
    Session x(output_fixtures::records(), {{2, source_resources() + QStringLiteral("/nederlands.lng")}});
    struct Seen {
        QString offered;
        bool box_has_keys = false;
        QString after_tab;
    };
    const auto search_by_keys = [&x](const QString &typed) {
        Seen seen;
        // The keyboard in the main window, as a desktop gives it back when a question closes (the
        // offscreen screen keeps the closed window as its window with the keyboard).
        x.w->activateWindow();
        if (!QTest::qWaitForWindowActive(x.w)) qWarning("the main window did not become active");
        when_modal<Dialog>([&seen, &typed](Dialog *d) {
            auto *box = control<QPlainTextEdit>(*d, "txt_texte");
            if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
                qWarning("the search window did not become active");
            seen.offered = box->toPlainText();
            seen.box_has_keys = QApplication::focusWidget() == box;
            QTest::keyClicks(QApplication::focusWidget(), typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen.after_tab =
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Where the keys did not answer, the button does, so that the test goes on to tell.
            if (d->isVisible()) control<QPushButton>(*d, "OKButton")->click();
        });
        x.trigger("mnu_rechercher");
        return seen;
    };
    const Seen first = search_by_keys(QStringLiteral("sel"));
    // Language text 258 of the Dutch file.
    QCOMPARE(first.offered, QStringLiteral("Koi"));
    QVERIFY(first.box_has_keys);
    QCOMPARE(first.after_tab, QStringLiteral("OKButton"));
    QCOMPARE(x.w->output().search().search_text(), QStringLiteral("sel"));
    // The disease and the logbook entry that hold "Sel".
    QCOMPARE(x.model()->rowCount(), 2);

    const Seen second = search_by_keys(QStringLiteral("vite"));
    QCOMPARE(second.offered, QStringLiteral("sel"));
    QVERIFY(second.box_has_keys);
    QCOMPARE(second.after_tab, QStringLiteral("OKButton"));
    QCOMPARE(x.w->output().search().search_text(), QStringLiteral("vite"));
    QCOMPARE(x.column(0), QStringList{x.w->texts().at(201)});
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

void tst_search::picked_row_looks_as_on_its_page_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("record");
    QTest::addColumn<QString>("button");
    // The caption box of the second field of the first tab, as the kind's empty sheet sets it.
    QTest::addColumn<int>("caption");
    using namespace output_fixtures;
    const struct {
        const char *kind, *word;
        int record;
        const char *button;
        int caption;
    } kinds[] = {{"pond", "Belle", pond, "cmd_étang", 122},
                 {"fish", "Kohaku", fish, "cmd_poisson", 22},
                 {"plant", "Nymphaea", plant, "cmd_plante", 50},
                 {"equipment", "Aquamax", pump, "cmd_matériel", 58},
                 {"analysis", "Matin", analysis_1, "cmd_analyse", 85},
                 {"logbook", "Nettoyage", pond_entry, "cmd_logbook", 110},
                 {"disease", "Ichthyo", disease, "cmd_maladie", 20}};
    for (const char *language : {"English", "deutsche"})
        for (const auto &k : kinds)
            QTest::addRow("%s %s", k.kind, language)
                << QString::fromUtf8(language) << QString::fromUtf8(k.word) << 0 << k.record
                << QString::fromUtf8(k.button) << k.caption;
    // After a hit of another kind, in a list of every record (an empty search text), so that what
    // that kind's sheet showed is seen to go.
    for (const auto &k : kinds)
        QTest::addRow("%s after another kind", k.kind)
            << QStringLiteral("English") << QString() << int(k.record == analysis_1 ? fish : analysis_2)
            << k.record << QString::fromUtf8(k.button) << k.caption;
}

// A record opened from the search list looks as when it is opened from its own kind's page: the
// same captions, tabs, fields, link, chart and buttons, shown or hidden alike.
void tst_search::picked_row_looks_as_on_its_page() {
    QFETCH(QString, language);
    QFETCH(QString, word);
    QFETCH(int, before);
    QFETCH(int, record);
    QFETCH(QString, button);
    QFETCH(int, caption);
    // The pump's use given: showing a record without it writes one into the record, which the
    // next suggestion list then offers besides the built-in one.
    QStringList lines = output_fixtures::records();
    lines[output_fixtures::pump - 1 + 8] = QStringLiteral("Bassin");
    // The logbook lists every entry, however old, as the search does.
    Session x(lines, {{2, source_resources() + "/" + language + ".lng"}, {6, QStringLiteral("0")}});
    QVERIFY(QTest::qWaitForWindowExposed(x.w));
    search(x, word.isNull() ? QStringLiteral("") : word);
    if (before != 0) {
        QVERIFY(x.w->list().row_of(before) >= 0);
        x.click_row(x.w->list().row_of(before));
        QCOMPARE(x.w->shown().index_fiche(), before);
    }
    QVERIFY(x.w->list().row_of(record) >= 0);
    x.click_row(x.w->list().row_of(record));
    QCOMPARE(x.w->shown().index_fiche(), record);
    Search &search_part = x.w->output().search();
    QVERIFY(search_part.in_search_mode());
    QVERIFY(search_part.recherche(x.w->shown().current_kind()));
    // The identical and similar commands stay hidden while the list shows search results.
    QVERIFY(control<QWidget>(*x.w, "cmd_identique")->isHidden());
    QVERIFY(control<QWidget>(*x.w, "cmd_semblable")->isHidden());
    QCOMPARE(control<QLineEdit>(*x.w, "txt_cbo_tab1_2")->text(), x.w->texts().at(caption));
    const QMap<QString, QString> from_search = seen(x);
    const QString name = QStringLiteral("search_hit_%1_%2").arg(QString::number(record), language);
    save_screenshot(x.w, name);

    control<QPushButton>(*x.w, button)->click();
    QVERIFY(!search_part.in_search_mode());
    QVERIFY(x.w->list().row_of(record) >= 0);
    x.click_row(x.w->list().row_of(record));
    QCOMPARE(x.w->shown().index_fiche(), record);
    const QMap<QString, QString> from_page = seen(x);
    const QStringList differ = differences(from_search, from_page);
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QChar('\n'))));
    // Every tab of the sheet, chosen by the user, looks alike too.
    QTabBar *bar = control<QTabBar>(*x.w, "TabStrip1");
    QList<QMap<QString, QString>> page_tabs;
    for (int tab = 0; tab < bar->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        page_tabs << seen(x);
    }
    // And so does the sheet opened for a Modify.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    control<QPushButton>(*x.w, "cmd_modifier")->click();
    const QMap<QString, QString> page_modify = seen(x);
    control<QPushButton>(*x.w, "cmd_annuler")->click();
    // A Modify marks the data unsaved, cancelled or not: saved again, as before.
    control<QPushButton>(*x.w, "cmd_sortir_sauver")->click();

    search(x, word.isNull() ? QStringLiteral("") : word);
    x.click_row(x.w->list().row_of(record));
    for (int tab = 0; tab < bar->count(); ++tab) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        const QStringList tab_differ = differences(seen(x), page_tabs.value(tab));
        QVERIFY2(tab_differ.isEmpty(),
                 qPrintable(QStringLiteral("tab %1:\n").arg(tab + 1) + tab_differ.join(QChar('\n'))));
    }
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    control<QPushButton>(*x.w, "cmd_modifier")->click();
    const QStringList modify_differ = differences(seen(x), page_modify);
    QVERIFY2(modify_differ.isEmpty(),
             qPrintable(QStringLiteral("Modify:\n") + modify_differ.join(QChar('\n'))));
    control<QPushButton>(*x.w, "cmd_annuler")->click();
    QVERIFY(search_part.in_search_mode());
}

void tst_search::identical_and_similar_follow_the_list_data() {
    QTest::addColumn<bool>("searching");
    QTest::addColumn<QString>("way");
    for (const bool searching : {true, false})
        for (const char *way : {"idle view clicked away", "help", "options", "language"})
            QTest::addRow("%s, %s", searching ? "search list" : "logbook list", way)
                << searching << QString::fromUtf8(way);
}

// The identical and similar commands list the logbook: a logbook entry picked in the search list
// leaves them hidden, and whatever shows the window's controls again keeps them so while the list
// shows the search results; picked in the logbook list they are there and come back.
void tst_search::identical_and_similar_follow_the_list() {
    QFETCH(bool, searching);
    QFETCH(QString, way);
    // A one-minute idle delay, and the logbook listing every entry however old.
    Session x(output_fixtures::records(), {{6, QStringLiteral("0")}, {20, QStringLiteral("1")}});
    QVERIFY(QTest::qWaitForWindowExposed(x.w));
    pick_logbook_entry(x, searching, QStringLiteral("Quarantaine"), output_fixtures::early_entry);
    QPushButton *identical = control<QPushButton>(*x.w, "cmd_identique");
    QPushButton *similar = control<QPushButton>(*x.w, "cmd_semblable");
    QCOMPARE(identical->isVisible(), !searching);
    QCOMPARE(similar->isVisible(), !searching);

    if (way == QStringLiteral("idle view clicked away")) {
        x.w->idle_countdown().tick();
        QVERIFY(!control<QTreeView>(*x.w, "ListView1")->isVisible());
        QVERIFY(!identical->isVisible());
        QVERIFY(!similar->isVisible());
        QTest::mouseClick(control<PictureBox>(*x.w, "Pct_background"), Qt::LeftButton, {}, QPoint(700, 600));
        QVERIFY(control<QTreeView>(*x.w, "ListView1")->isVisible());
    } else if (way == QStringLiteral("help")) {
        // The help document goes to a stand-in for the desktop's opener.
        UrlCatcher opener;
        x.trigger("mnu_help");
        QCOMPARE(opener.urls().size(), 1);
    } else if (way == QStringLiteral("options")) {
        bool answered = false;
        when_modal<Dialog3>([&answered](Dialog3 *d) {
            answered = true;
            control<QPushButton>(*d, "OKButton")->click();
        });
        x.trigger("mnu_option");
        QVERIFY(answered);
    } else {
        x.trigger("mnu_english");
        QCOMPARE(x.w->settings().get(SettingsLine::language_code), QStringLiteral("2"));
    }

    save_screenshot(x.w, QStringLiteral("identical_similar_%1_%2")
                             .arg(searching ? QStringLiteral("search") : QStringLiteral("logbook"),
                                  QString(way).replace(QChar(' '), QChar('_'))));
    QCOMPARE(x.w->shown().index_fiche(), int(output_fixtures::early_entry));
    QCOMPARE(x.w->output().search().in_search_mode(), searching);
    if (searching) {
        QCOMPARE(x.header(2), QStringLiteral("Recherche sur: Quarantaine"));
        QCOMPARE(x.column(3),
                 QStringList{QStringLiteral(" ") + QString::number(output_fixtures::early_entry)});
    }
    QCOMPARE(identical->isVisible(), !searching);
    QCOMPARE(similar->isVisible(), !searching);
}

void tst_search::emptied_sheet_takes_modify_and_delete_data() {
    QTest::addColumn<bool>("searching");
    QTest::addColumn<QString>("command");
    QTest::newRow("search list, similar entries menu") << true << "mnu_fiche_semblable";
    QTest::newRow("search list, identical entries menu") << true << "mnu_fiche_identique";
    QTest::newRow("logbook list, similar button") << false << "cmd_semblable";
    QTest::newRow("logbook list, identical button") << false << "cmd_identique";
}

// The identical and similar commands list other entries and empty the sheet: with no record
// shown there is nothing to modify or delete, and the two buttons say so.
void tst_search::emptied_sheet_takes_modify_and_delete() {
    QFETCH(bool, searching);
    QFETCH(QString, command);
    Session x(output_fixtures::records(), {{6, QStringLiteral("0")}});
    QVERIFY(QTest::qWaitForWindowExposed(x.w));
    pick_logbook_entry(x, searching, QStringLiteral("t214"), output_fixtures::early_entry);
    QPushButton *modify = control<QPushButton>(*x.w, "cmd_modifier");
    QPushButton *remove = control<QPushButton>(*x.w, "cmd_supprimer");
    QVERIFY(modify->isEnabled());
    QVERIFY(remove->isEnabled());

    if (command.startsWith(QStringLiteral("mnu_"))) {
        QVERIFY(x.w->menu(command)->isEnabled());
        x.w->menu(command)->trigger();
    } else {
        control<QPushButton>(*x.w, command)->click();
    }
    // The entries of the same category and subject: the one picked and the later one.
    QCOMPARE(x.w->shown().index_fiche(), 0);
    QVERIFY(x.w->list().row_of(output_fixtures::early_entry) >= 0);
    QVERIFY(x.w->list().row_of(output_fixtures::any_fish_entry) >= 0);
    QVERIFY(!modify->isEnabled());
    QVERIFY(!remove->isEnabled());
    // The list is the logbook's now, the search's no longer: an entry picked in it offers the
    // identical and similar searches, as on the logbook page.
    QVERIFY(!x.w->output().search().in_search_mode());
    QVERIFY(x.header(2) != x.w->output().search().search_text() &&
            !x.header(2).startsWith(QStringLiteral("Recherche sur")));
    x.click_row(x.w->list().row_of(output_fixtures::early_entry));
    QCOMPARE(x.w->shown().index_fiche(), int(output_fixtures::early_entry));
    QVERIFY(control<QPushButton>(*x.w, "cmd_identique")->isVisible());
    QVERIFY(control<QPushButton>(*x.w, "cmd_semblable")->isVisible());
    QVERIFY(modify->isEnabled());
}

QTEST_MAIN(tst_search)
#include "tst_search.moc"
