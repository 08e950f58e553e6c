// What a keeper pastes or types into the sheets reaches the data file and the settings file as the
// boxes showed it: a line break copied from a web page or a spreadsheet cell into a field of one
// line is a blank there, and the file read again holds every record in its place; a kWh price
// accepted on a device is the price of the next start; a number typed with a decimal comma is that
// number, and one that cannot be read as one number is refused, never stored as another.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString nord = QStringLiteral("Bassin Nord");

// The program started on the garden, its window active so that clicks put the keyboard where
// they land.
struct Keeper {
    StartedProgram p;

    explicit Keeper(const QStringList &records = one_of_each_kind(nord),
                    const QMap<int, QString> &settings = {})
        : p(records, settings) {
        p.window().activateWindow();
        if (!QTest::qWaitForWindowActive(&p.window())) qFatal("the window did not become active");
    }
    frm_merovandilstek &w() const { return p.window(); }
    void click(const QString &button) const {
        QTest::mouseClick(control<QPushButton>(w(), button), Qt::LeftButton);
    }
    // The box that takes the keyboard when the field `name` is clicked: a combo box's text, a
    // box of several lines' page, or the box itself.
    QWidget *box(const QString &name) const {
        QWidget *c = control<QWidget>(w(), name);
        if (auto *combo = qobject_cast<QComboBox *>(c)) return combo->lineEdit();
        if (auto *lines = qobject_cast<QPlainTextEdit *>(c)) return lines->viewport();
        return c;
    }
    QString shown(const QString &name) const {
        QWidget *c = control<QWidget>(w(), name);
        if (auto *combo = qobject_cast<QComboBox *>(c)) return combo->currentText();
        if (auto *lines = qobject_cast<QPlainTextEdit *>(c)) return lines->toPlainText();
        return qobject_cast<QLineEdit *>(c)->text();
    }
    // The tab of the sheet that shows the field, opened as the keeper looks for it, and a click
    // into the field: the keys then go there.
    void show_tab_of(QWidget *c) const {
        QTabBar *strip = control<QTabBar>(w(), "TabStrip1");
        for (int k = 0; k < strip->count() && !c->isVisible(); ++k)
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(k).center());
    }
    QWidget *click_into(const QString &name) const {
        show_tab_of(box(name));
        QTest::mouseClick(box(name), Qt::LeftButton);
        QWidget *keys = QApplication::focusWidget();
        const QWidget *field = control<QWidget>(w(), name);
        if (!keys || (keys != field && !field->isAncestorOf(keys)))
            qFatal("a click into %s leaves the keys on %s", qPrintable(name),
                   keys ? qPrintable(keys->objectName()) : "nothing");
        return keys;
    }
    // A click into the field, all of it selected, and `text` pasted over it from the clipboard.
    void paste_into(const QString &name, const QString &text) const {
        QWidget *keys = click_into(name);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    }
    // The check box `name` ticked by a click on its box.
    void tick(const QString &name) const {
        auto *box = control<QCheckBox>(w(), name);
        show_tab_of(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        if (!box->isChecked()) qFatal("%s is not ticked", qPrintable(name));
    }
    // What the field holds typed over, as the keeper types it.
    void type_into(const QString &name, const QString &text) const {
        QWidget *keys = click_into(name);
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(keys, text);
    }
    // A click on the list's row of the record at `first`.
    void click_row(qsizetype first) const {
        auto *v = control<QAbstractItemView>(w(), "ListView1");
        const int row = w().list().row_of(first);
        if (row < 0) qFatal("no row lists the record at %lld", static_cast<long long>(first));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(row, 0)).center());
    }
    // A click on tab `tab` of the sheet, 1 for the first.
    void click_tab(int tab) const {
        QTabBar *strip = control<QTabBar>(w(), "TabStrip1");
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(tab - 1).center());
    }
    QString lt(int n) const { return w().texts().at(n); }
    int messages(const QString &text) const {
        int n = 0;
        for (const prompts::Shown &m : prompts::record())
            n += m.kind == QStringLiteral("message") && m.text == text;
        return n;
    }
};

} // namespace

class TestPastedLineEnds : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void pasted_line_end_data();
    void pasted_line_end();
    void accepted_kwh_price_holds_at_the_next_start();
    void typed_number_data();
    void typed_number();
    void kwh_price_with_a_decimal_comma();
    void number_of_two_readings_data();
    void number_of_two_readings();
    void numbers_beyond_every_reading_from_a_file();
    void box_takes_what_its_record_keeps_data();
    void box_takes_what_its_record_keeps();
    void pasted_character_data();
    void pasted_character();
    void paste_is_one_undo_step();
    void context_menu_paste();
    void pasted_caption_data();
    void pasted_caption();
    void remarks_keep_only_line_ends_data();
    void remarks_keep_only_line_ends();
};

void TestPastedLineEnds::pasted_line_end_data() {
    QTest::addColumn<QString>("page");  // the kind button
    QTest::addColumn<QString>("field"); // the box pasted into
    QTest::addColumn<QString>("end");   // the line end between the two lines copied
    QTest::addColumn<QString>("shown"); // what the box then shows
    struct Field {
        const char *what, *page, *field;
        bool lines; // a box of several lines
    } const fields[] = {
        {"a fish's name (a list box's text)", "cmd_poisson", "cbo_tab1_3", false},
        {"the link's address (a list box's text)", "cmd_plante", "cbo_internet", false},
        {"the link's text (a box of one line)", "cmd_poisson", "txt_internet", false},
        {"a pond's name (the pond selector)", "cmd_étang", "cbo_nom", false},
        {"the remarks", "cmd_logbook", "txt_remarques", true},
    };
    const struct { const char *name, *end; } ends[] = {{"CR LF", "\r\n"}, {"CR", "\r"}, {"LF", "\n"}};
    for (const Field &f : fields)
        for (const auto &e : ends)
            QTest::addRow("%s, %s", f.what, e.name)
                << QString::fromUtf8(f.page) << QString::fromUtf8(f.field) << QString::fromLatin1(e.end)
                << (f.lines ? QStringLiteral("Goldie\nBis") : QStringLiteral("Goldie Bis"));
}

// "Goldie", a line end and "Bis" pasted into a field of a new record, Accept, Save: the box shows
// the two words on one line (the remarks on two), and the data file reads as it announces, the
// new record last, holding what the box showed.
void TestPastedLineEnds::pasted_line_end() {
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, end);
    QFETCH(QString, shown);
    Keeper x;
    x.click(page);
    x.click(QStringLiteral("cmd_ajouter"));
    if (page == QStringLiteral("cmd_étang"))
        x.type_into(QStringLiteral("cbo_tab2_2"), QStringLiteral("Bourgogne"));
    x.paste_into(field, QStringLiteral("Goldie") + end + QStringLiteral("Bis"));
    QCOMPARE(x.shown(field), shown);
    x.click(QStringLiteral("cmd_accepter"));
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    x.click(QStringLiteral("cmd_sortir_sauver"));
    QVERIFY(x.w().records().data_sauvegardé());
    QCOMPARE(prompts::record().size(), 0);

    for (const QString &file : {x.p.data_path(), data_file::backup_path(x.p.data_path())}) {
        const data_file::Contents c = data_file::read(file, 20);
        QCOMPARE(c.status, data_file::Status::ok);
        QVERIFY2(c.as_announced(), qPrintable(file));
        QCOMPARE(c.nb_fiches, one_of_each_kind_records + 1);
        // The garden's records in their places, the pond's owner line last of them.
        QCOMPARE(c.table.text(1 + 19), nord);
        QCOMPARE(c.table.text(121 + 19), nord);
        const qsizetype added = 20 * one_of_each_kind_records + 1;
        if (field == QStringLiteral("cbo_tab1_3")) QCOMPARE(c.table.text(added + 3), shown);
        if (field == QStringLiteral("cbo_internet"))
            QCOMPARE(record_codecs::split_link(c.table.text(added + 12)).address, shown);
        if (field == QStringLiteral("txt_internet"))
            QCOMPARE(record_codecs::split_link(c.table.text(added + 12)).text, shown);
        if (field == QStringLiteral("cbo_nom")) QCOMPARE(c.table.text(added + 1), shown);
        if (field == QStringLiteral("txt_remarques")) {
            // A line break stored as "#" and its LF, and shown again as a line break.
            const QString remarks = record_codecs::stored_remarks(c.table.text(added + 18));
            QCOMPARE(remarks, QStringLiteral("Goldie#\nBis"));
            QCOMPARE(record_codecs::remarks_to_shown(remarks), shown);
        }
        QCOMPARE(c.table.text(added + 19), field == QStringLiteral("cbo_nom") ? shown : nord);
    }
}

// 0.30 typed over the kWh price on a new pump's electricity tab, Accept, Quit: nothing is asked,
// and the next start prices electricity at 0.30, as a new device's sheet shows.
void TestPastedLineEnds::accepted_kwh_price_holds_at_the_next_start() {
    auto first = std::make_unique<Keeper>();
    QCOMPARE(first->w().settings().get(SettingsLine::kwh_price), QStringLiteral("0.15"));
    first->click(QStringLiteral("cmd_matériel"));
    first->click(QStringLiteral("cmd_ajouter"));
    first->type_into(QStringLiteral("cbo_tab1_3"), QStringLiteral("Vijverpomp"));
    // The electricity fields show once the device counts in the electricity figures.
    first->tick(QStringLiteral("chk_tab5_1"));
    first->type_into(QStringLiteral("cbo_tab5_5"), QStringLiteral("60"));
    first->type_into(QStringLiteral("cbo_tab5_1"), QStringLiteral("0.30"));
    first->click(QStringLiteral("cmd_accepter"));
    QCOMPARE(first->w().records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(first->w().kind_pages().prix_kwh(), QStringLiteral("0.30"));

    QSignalSpy ended(&first->w(), &frm_merovandilstek::program_ended);
    first->w().menu(QStringLiteral("mnu_quitter"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 10000);
    QCOMPARE(prompts::record().size(), 0);

    StartedProgram next(first->p);
    QCOMPARE(next.window().settings().get(SettingsLine::kwh_price), QStringLiteral("0.30"));
    QCOMPARE(next.window().records().nb_fiches(), one_of_each_kind_records + 1);
    QTest::mouseClick(control<QPushButton>(next.window(), "cmd_matériel"), Qt::LeftButton);
    QTest::mouseClick(control<QPushButton>(next.window(), "cmd_ajouter"), Qt::LeftButton);
    QCOMPARE(control<QComboBox>(next.window(), "cbo_tab5_1")->currentText(), QStringLiteral("0.30"));
}

void TestPastedLineEnds::typed_number_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");       // the record line it goes to; 0: the kWh price of the settings
    QTest::addColumn<QString>("stored"); // empty: refused
    QTest::addColumn<int>("caption");    // the language text naming the field
    const QString refused;
    QTest::newRow("a fish's price, decimal comma") << "cmd_poisson"
                                                   << "cbo_tab2_2"
                                                   << "12,50" << 5 << "12.5" << 24;
    QTest::newRow("a fish's price with its cents") << "cmd_poisson"
                                                   << "cbo_tab2_2"
                                                   << "89,95" << 5 << "89.95" << 24;
    QTest::newRow("a fish's length, half") << "cmd_poisson"
                                           << "cbo_tab1_4"
                                           << "0,5" << 17 << "0.5" << 32;
    QTest::newRow("a fish's length with its unit") << "cmd_poisson"
                                                   << "cbo_tab1_4"
                                                   << "12,5 cm" << 17 << "12.5" << 32;
    QTest::newRow("a device's power, half") << "cmd_matériel"
                                            << "cbo_tab5_5"
                                            << "0,5" << 10 << "0.5" << 61;
    QTest::newRow("a logbook amount, negative") << "cmd_logbook"
                                                << "cbo_tab1_4"
                                                << "-12,5" << 5 << "-12.5" << 24;
    QTest::newRow("the kWh price") << "cmd_matériel"
                                   << "cbo_tab5_1"
                                   << "0,27" << 0 << "0.27" << 76;
    QTest::newRow("point thousands, comma decimals") << "cmd_poisson"
                                                     << "cbo_tab2_2"
                                                     << "1.234,56" << 5 << refused << 24;
    QTest::newRow("comma thousands, point decimals") << "cmd_poisson"
                                                     << "cbo_tab2_2"
                                                     << "1,234.56" << 5 << refused << 24;
    QTest::newRow("blank thousands") << "cmd_poisson"
                                     << "cbo_tab2_2"
                                     << "1 234,56" << 5 << refused << 24;
    QTest::newRow("apostrophe thousands") << "cmd_poisson"
                                          << "cbo_tab2_2"
                                          << "1'234.50" << 5 << refused << 24;
    QTest::newRow("a power out of range") << "cmd_matériel"
                                          << "cbo_tab5_5"
                                          << "1e308" << 10 << refused << 61;
    QTest::newRow("a quantity with letters") << "cmd_plante"
                                             << "cbo_tab1_4"
                                             << "12abc" << 17 << refused << 52;
    QTest::newRow("an amount with two points") << "cmd_logbook"
                                               << "cbo_tab1_4"
                                               << "1.5.3" << 5 << refused << 24;
    QTest::newRow("a kWh price with two commas") << "cmd_matériel"
                                                 << "cbo_tab5_1"
                                                 << "0,2,7" << 0 << refused << 76;
}

// A number typed into a new record's field, Accept: a decimal comma is the decimal point, the
// record and the saved file hold the number with "." (a device's yearly energy made from it); a
// text that is not one number is refused naming the field, and nothing is stored.
void TestPastedLineEnds::typed_number() {
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(QString, stored);
    QFETCH(int, caption);
    Keeper x;
    const QString price = x.w().settings().get(SettingsLine::kwh_price);
    x.click(page);
    x.click(QStringLiteral("cmd_ajouter"));
    // A device's power and price are seen once it counts in the electricity figures.
    if (page == QStringLiteral("cmd_matériel")) x.tick(QStringLiteral("chk_tab5_1"));
    x.type_into(field, typed);
    QCOMPARE(x.shown(field), typed);
    x.click(QStringLiteral("cmd_accepter"));

    if (stored.isEmpty()) {
        QCOMPARE(x.messages(x.w().texts().own(own_messages::field_not_a_number).arg(x.lt(caption), typed)),
                 1);
        QCOMPARE(prompts::record().size(), 1);
        QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records);
        QCOMPARE(x.w().settings().get(SettingsLine::kwh_price), price);
        // The edit stays open, the field as typed, for the keeper to mend it.
        QVERIFY(x.w().shown().ajout_en_cours());
        QCOMPARE(x.shown(field), typed);
        return;
    }
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    const qsizetype added = 20 * one_of_each_kind_records + 1;
    x.click(QStringLiteral("cmd_sortir_sauver"));
    QVERIFY(x.w().records().data_sauvegardé());
    const data_file::Contents c = data_file::read(x.p.data_path(), 20);
    QCOMPARE(c.nb_fiches, one_of_each_kind_records + 1);
    if (line == 0) {
        QCOMPARE(x.w().settings().get(SettingsLine::kwh_price), stored);
        return;
    }
    QCOMPARE(c.table.text(added + line), stored);
    if (field == QStringLiteral("cbo_tab5_5")) {
        // 24 hours × 0.5 W / 1000 × 7 days × 4 × 12 months, the usage a new device starts with.
        QCOMPARE(c.table.text(added + 14), QStringLiteral("4.032"));
    }
}

void TestPastedLineEnds::number_of_two_readings_data() {
    QTest::addColumn<QString>("language"); // the language file
    QTest::addColumn<QString>("page");
    QTest::addColumn<qsizetype>("first"); // the record modified
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("stored");    // empty: refused
    QTest::addColumn<int>("caption");       // the language text naming the field
    QTest::addColumn<QString>("decimal");   // when refused: the number read with a decimal separator
    QTest::addColumn<QString>("thousands"); // and with a thousands separator, as the language writes
    const QString de = QStringLiteral("deutsche.lng"), en = QStringLiteral("English.lng"), refused;
    const qsizetype pond = 1, fish = 21;
    // German groups thousands with a point: 1.850 litres are 1850, or 1,85 as a decimal.
    QTest::newRow("German pond volume 1.850") << de << "cmd_étang" << pond << "cbo_tab1_1"
                                              << "1.850" << 2 << refused << 123 << "1,85"
                                              << "1850";
    QTest::newRow("German fish price 1.250") << de << "cmd_poisson" << fish << "cbo_tab2_2"
                                             << "1.250" << 5 << refused << 24 << "1,25"
                                             << "1250";
    QTest::newRow("German pond volume 1.850 l") << de << "cmd_étang" << pond << "cbo_tab1_1"
                                                << "1.850 l" << 2 << refused << 123 << "1,85"
                                                << "1850";
    QTest::newRow("German pond volume 1,850") << de << "cmd_étang" << pond << "cbo_tab1_1"
                                              << "1,850" << 2 << "1.85" << 123 << ""
                                              << "";
    QTest::newRow("German pond volume 1850") << de << "cmd_étang" << pond << "cbo_tab1_1"
                                             << "1850" << 2 << "1850" << 123 << ""
                                             << "";
    QTest::newRow("German fish price 0,250") << de << "cmd_poisson" << fish << "cbo_tab2_2"
                                             << "0,250" << 5 << "0.25" << 24 << ""
                                             << "";
    QTest::newRow("German fish price 1.8500") << de << "cmd_poisson" << fish << "cbo_tab2_2"
                                              << "1.8500" << 5 << "1.85" << 24 << ""
                                              << "";
    QTest::newRow("German fish price 7.5") << de << "cmd_poisson" << fish << "cbo_tab2_2"
                                           << "7.5" << 5 << "7.5" << 24 << ""
                                           << "";
    // English groups thousands with a comma.
    QTest::newRow("English pond volume 1,500") << en << "cmd_étang" << pond << "cbo_tab1_1"
                                               << "1,500" << 2 << refused << 123 << "1.5"
                                               << "1500";
    QTest::newRow("English fish price 1,250") << en << "cmd_poisson" << fish << "cbo_tab2_2"
                                              << "1,250" << 5 << refused << 24 << "1.25"
                                              << "1250";
    QTest::newRow("English pond volume 1.500") << en << "cmd_étang" << pond << "cbo_tab1_1"
                                               << "1.500" << 2 << "1.5" << 123 << ""
                                               << "";
    QTest::newRow("English fish price 12,5") << en << "cmd_poisson" << fish << "cbo_tab2_2"
                                             << "12,5" << 5 << "12.5" << 24 << ""
                                             << "";
}

// A number whose one separator could group thousands, typed over a field of a record shown and
// modified: in the way the program's language writes decimals it is that decimal number; the
// other separator is refused naming the field and both readings, nothing stored, the edit open.
void TestPastedLineEnds::number_of_two_readings() {
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(qsizetype, first);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, line);
    QFETCH(QString, stored);
    QFETCH(int, caption);
    QFETCH(QString, decimal);
    QFETCH(QString, thousands);
    Keeper x(one_of_each_kind(nord), {{2, source_resources() + QChar('/') + language}});
    const QString before = x.w().records().table_fiches().text(first + line);
    x.click(page);
    x.click_row(first);
    x.click(QStringLiteral("cmd_modifier"));
    prompts::record().clear();
    x.type_into(field, typed);
    QCOMPARE(x.shown(field), typed);
    x.click(QStringLiteral("cmd_accepter"));

    if (stored.isEmpty()) {
        const QString message = x.w().texts().own(
            {own_messages::number_grouping_unclear, {x.lt(caption), typed, decimal, thousands}});
        QVERIFY(message.contains(decimal) && message.contains(thousands));
        QCOMPARE(prompts::record().size(), 1);
        QVERIFY2(x.messages(message) == 1, qPrintable(prompts::record().value(0).text));
        QCOMPARE(x.w().records().table_fiches().text(first + line), before);
        QVERIFY(x.w().shown().modification_en_cours());
        QCOMPARE(x.shown(field), typed);
        return;
    }
    QCOMPARE(prompts::record().size(), 0);
    QVERIFY(!x.w().shown().modification_en_cours());
    x.click(QStringLiteral("cmd_sortir_sauver"));
    QVERIFY(x.w().records().data_sauvegardé());
    const data_file::Contents c = data_file::read(x.p.data_path(), 20);
    QCOMPARE(c.table.text(first + line), stored);
}

// 0,27 typed as the kWh price of a new device of 60 W running all year: its electricity tab prices
// the 483.84 kWh at 0.27 (130.64, shown as 131 €), and once accepted the pond's summary does too.
void TestPastedLineEnds::kwh_price_with_a_decimal_comma() {
    Keeper x;
    x.click(QStringLiteral("cmd_matériel"));
    x.click(QStringLiteral("cmd_ajouter"));
    x.type_into(QStringLiteral("cbo_tab1_3"), QStringLiteral("Vijverpomp"));
    x.tick(QStringLiteral("chk_tab5_1"));
    x.type_into(QStringLiteral("cbo_tab5_5"), QStringLiteral("60"));
    x.type_into(QStringLiteral("cbo_tab5_1"), QStringLiteral("0,27"));
    const QString electricity = x.shown(QStringLiteral("txt_tab5_1"));
    QVERIFY2(electricity.contains(x.lt(189) + QStringLiteral(" 131 €")), qPrintable(electricity));
    x.click(QStringLiteral("cmd_accepter"));
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(prompts::record().size(), 0);

    x.click(QStringLiteral("cmd_étang"));
    x.click_row(1);
    x.click_tab(3);
    const QString summary = x.shown(QStringLiteral("txt_tab4_1"));
    QVERIFY2(summary.contains(x.lt(184) + QStringLiteral(" 483.84 kWh =  131 €")), qPrintable(summary));
}

// A data file another program wrote, with a device of 1E+308 W counted in the electricity figures
// and two plants of 1E+308 each: the device shown on its electricity tab keeps its yearly energy
// (its power reads as no number), and the pond's summary and the saved file hold no "inf".
void TestPastedLineEnds::numbers_beyond_every_reading_from_a_file() {
    const QString huge = QStringLiteral("1E+308");
    QStringList records = one_of_each_kind(nord);
    records += record(record_layout::equipment, {{1, "Pompe"},
                                                 {3, "Géante"},
                                                 {9, "0 1"},
                                                 {10, huge},
                                                 {13, "24 712"},
                                                 {14, "12"},
                                                 {18, header()},
                                                 {19, nord}});
    for (const char *name : {"Iris", "Lotus"})
        records +=
            record(record_layout::plant, {{3, name}, {9, "0"}, {17, huge}, {18, header()}, {19, nord}});
    Keeper x(records);
    const qsizetype device = 20 * one_of_each_kind_records + 1;
    x.click(QStringLiteral("cmd_matériel"));
    x.click_row(device);
    x.click_tab(5);
    QVERIFY(!control<QWidget>(x.w(), "txt_tab5_1")->isHidden());
    QCOMPARE(x.w().records().text(device + 14), QStringLiteral("12"));

    x.click(QStringLiteral("cmd_étang"));
    x.click_row(1);
    x.click_tab(3);
    const QString summary = x.shown(QStringLiteral("txt_tab4_1"));
    QVERIFY2(!summary.contains(QRegularExpression(QStringLiteral("\\b(inf|nan)\\b"))), qPrintable(summary));

    x.w().menu(QStringLiteral("mnu_enregistrer"))->trigger();
    const data_file::Contents c = data_file::read(x.p.data_path(), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    for (qsizetype i = 1; i <= 20 * c.nb_fiches; ++i) {
        const QString line = c.table.text(i);
        QVERIFY2(line != QStringLiteral("inf") && line != QStringLiteral("nan"),
                 qPrintable(QString::number(i)));
    }
    QCOMPARE(c.table.text(device + 14), QStringLiteral("12"));
}

void TestPastedLineEnds::box_takes_what_its_record_keeps_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("line");  // the record line it is stored in
    QTest::addColumn<int>("keeps"); // characters the record keeps, 0 for all
    QTest::newRow("a fish's name") << "cmd_poisson"
                                   << "cbo_tab1_3" << 3 << 30;
    QTest::newRow("a fish's cause of leaving") << "cmd_poisson"
                                               << "cbo_tab3_2" << 16 << 20;
    QTest::newRow("a plant's name") << "cmd_plante"
                                    << "cbo_tab1_1" << 1 << 30;
    QTest::newRow("a device's make (kept whole)") << "cmd_matériel"
                                                  << "cbo_tab1_2" << 2 << 0;
    QTest::newRow("an analysis's pH") << "cmd_analyse"
                                      << "cbo_ph" << 2 << 20;
    QTest::newRow("an analysis's sampling point") << "cmd_analyse"
                                                  << "cbo_tab1_2" << 16 << 20;
    QTest::newRow("a logbook entry's subject") << "cmd_logbook"
                                               << "cbo_tab1_3" << 3 << 30;
    QTest::newRow("a disease's name") << "cmd_maladie"
                                      << "cbo_tab1_3" << 3 << 30;
    QTest::newRow("a pond's name") << "cmd_étang"
                                   << "cbo_nom" << 1 << 30;
    QTest::newRow("a pond's region") << "cmd_étang"
                                     << "cbo_tab2_2" << 10 << 30;
}

// 45 characters typed into a field of a new record: the box takes as many as the record keeps,
// and Accept stores what the box shows.
void TestPastedLineEnds::box_takes_what_its_record_keeps() {
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(int, line);
    QFETCH(int, keeps);
    const QString typed = QStringLiteral("Abcdefghi ").repeated(5).left(45);
    const QString kept = keeps > 0 ? typed.left(keeps) : typed;
    Keeper x;
    x.click(page);
    x.click(QStringLiteral("cmd_ajouter"));
    if (field == QStringLiteral("cbo_tab3_2")) x.tick(QStringLiteral("chk_tab3_1"));
    if (page == QStringLiteral("cmd_étang") && field != QStringLiteral("cbo_tab2_2"))
        x.type_into(QStringLiteral("cbo_tab2_2"), QStringLiteral("Bourgogne"));
    x.type_into(field, typed);
    QCOMPARE(x.shown(field), kept);
    x.click(QStringLiteral("cmd_accepter"));
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(x.w().records().text(20 * one_of_each_kind_records + 1 + line), kept);
}

void TestPastedLineEnds::pasted_character_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept"); // what the box shows and the file or the settings keep
    const QString name = QStringLiteral("cbo_tab1_3");
    QTest::newRow("NUL in a fish's name")
        << "cmd_poisson" << name << QStringLiteral("Goldie") + QChar(0) + QStringLiteral("Bis")
        << QStringLiteral("GoldieBis");
    QTest::newRow("line separator U+2028 in a fish's name")
        << "cmd_poisson" << name << QStringLiteral("Goldie") + QChar(0x2028) + QStringLiteral("Bis")
        << QStringLiteral("Goldie Bis");
    QTest::newRow("next line U+0085 in a fish's name")
        << "cmd_poisson" << name << QStringLiteral("Goldie") + QChar(0x85) + QStringLiteral("Bis")
        << QStringLiteral("Goldie Bis");
    QTest::newRow("decomposed accent in a fish's name")
        << "cmd_poisson" << name << QStringLiteral("Cre") + QChar(0x301) + QStringLiteral("me")
        << QStringLiteral("Créme");
    QTest::newRow("NUL in the kWh price")
        << "cmd_matériel"
        << "cbo_tab5_1" << QStringLiteral("0.30") + QChar(0) << QStringLiteral("0.30");
}

// A text holding a character the boxes of one line do not take, pasted as the user pastes it
// into a field of a new record, Accept, Save: the box shows it mended, nothing is refused, and
// the data file or the settings file hold what the box showed, with no NUL byte.
void TestPastedLineEnds::pasted_character() {
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    Keeper x;
    x.click(page);
    x.click(QStringLiteral("cmd_ajouter"));
    const bool price = field == QStringLiteral("cbo_tab5_1");
    if (price) {
        x.type_into(QStringLiteral("cbo_tab1_3"), QStringLiteral("Vijverpomp"));
        x.tick(QStringLiteral("chk_tab5_1"));
        x.type_into(QStringLiteral("cbo_tab5_5"), QStringLiteral("60"));
    }
    x.paste_into(field, pasted);
    QCOMPARE(x.shown(field), kept);
    x.click(QStringLiteral("cmd_accepter"));
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    x.click(QStringLiteral("cmd_sortir_sauver"));
    QVERIFY(x.w().records().data_sauvegardé());
    QCOMPARE(prompts::record().size(), 0);

    const QByteArray bytes = read_file(x.p.data_path());
    QVERIFY(!bytes.contains('\0'));
    const data_file::Contents c = data_file::read(x.p.data_path(), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, one_of_each_kind_records + 1);
    const qsizetype added = 20 * one_of_each_kind_records + 1;
    if (price) {
        // Settings line 3 holds the price.
        QCOMPARE(x.p.folder().read_settings().value(2), kept);
    } else {
        QCOMPARE(c.table.text(added + 3), kept);
    }
}

// "abc" typed over a new fish's name, "x", a line end and "y" pasted: Ctrl+Z takes the paste back,
// and a second Ctrl+Z the typing, which gives back what the box held before.
void TestPastedLineEnds::paste_is_one_undo_step() {
    Keeper x;
    x.click(QStringLiteral("cmd_poisson"));
    x.click(QStringLiteral("cmd_ajouter"));
    const QString name = QStringLiteral("cbo_tab1_3");
    QWidget *keys = x.click_into(name);
    const QString before = x.shown(name);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(keys, QStringLiteral("abc"));
    QApplication::clipboard()->setText(QStringLiteral("x\ny"));
    QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(x.shown(name), QStringLiteral("abcx y"));
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(x.shown(name), QStringLiteral("abc"));
    QTest::keyClick(keys, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(x.shown(name), before);
}

void TestPastedLineEnds::remarks_keep_only_line_ends_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("line"); // the record line that keeps the box
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");  // what the box then shows
    QTest::addColumn<QString>("stored"); // what the record line keeps of it, after the remarks' header
    const QString remarks = QStringLiteral("txt_remarques");
    const QString goldie = QStringLiteral("Goldie"), bis = QStringLiteral("Bis");
    QTest::newRow("a TAB") << "cmd_poisson" << remarks << 18 << "Ctrl+V" << goldie + QChar('\t') + bis
                           << "Goldie Bis"
                           << "Goldie Bis";
    QTest::newRow("a NUL") << "cmd_poisson" << remarks << 18 << "Ctrl+V" << goldie + QChar(0) + bis
                           << "GoldieBis"
                           << "GoldieBis";
    QTest::newRow("a NUL and a TAB by the context menu")
        << "cmd_logbook" << remarks << 18 << "menu" << goldie + QChar(0) + QChar('\t') + bis << "Goldie Bis"
        << "Goldie Bis";
    QTest::newRow("a TAB dropped") << "cmd_logbook" << remarks << 18 << "drop" << goldie + QChar('\t') + bis
                                   << "Goldie Bis"
                                   << "Goldie Bis";
    QTest::newRow("an escape and a bell") << "cmd_poisson" << remarks << 18 << "Ctrl+V"
                                          << goldie + QChar(0x1B) + QChar(0x07) + bis << "GoldieBis"
                                          << "GoldieBis";
    QTest::newRow("a vertical tab, a line end")
        << "cmd_poisson" << remarks << 18 << "Ctrl+V" << goldie + QChar(0x0B) + bis << "Goldie\nBis"
        << "Goldie#\nBis";
    QTest::newRow("CR LF kept, a TAB and a NUL not")
        << "cmd_poisson" << remarks << 18 << "Ctrl+V"
        << goldie + QChar('\t') + QChar(0) + QStringLiteral("x\r\n") + bis << "Goldie x\nBis"
        << "Goldie x#\nBis";
    QTest::newRow("a disease's treatment, a TAB and a NUL")
        << "cmd_maladie" << QStringLiteral("txt_tab4_1") << 13 << "Ctrl+V"
        << goldie + QChar('\t') + QChar(0) + bis << "Goldie Bis"
        << "Goldie Bis";
}

// A text holding control characters pasted over the remarks of a new record (or a disease's
// treatment), Accept, Save: the box keeps the line ends and shows a TAB as a blank and no other
// control character, and the data file holds what the box showed, with no NUL or TAB byte.
void TestPastedLineEnds::remarks_keep_only_line_ends() {
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(int, line);
    QFETCH(QString, how);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    Keeper x;
    x.click(page);
    x.click(QStringLiteral("cmd_ajouter"));
    QWidget *keys = x.click_into(field);
    auto *box = control<QPlainTextEdit>(x.w(), field);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Delete);
    QCOMPARE(box->toPlainText(), QString());
    if (how == QStringLiteral("Ctrl+V")) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
    } else if (how == QStringLiteral("menu")) {
        QApplication::clipboard()->setText(pasted);
        // The box's menu may hold the keys until it closes: its Paste is chosen as it shows.
        bool chosen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu) return;
            watch.stop();
            const QString keys_named = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction *a : menu->actions())
                if (a->text().endsWith(QChar('\t') + keys_named)) {
                    a->trigger();
                    chosen = true;
                }
            menu->close();
        });
        watch.start(10);
        QContextMenuEvent asked(QContextMenuEvent::Mouse, QPoint(5, 5),
                                box->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box->viewport(), &asked);
        QTRY_VERIFY(chosen);
    } else {
        QMimeData data;
        data.setText(pasted);
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &drop);
    }
    QCOMPARE(box->toPlainText(), shown);
    x.click(QStringLiteral("cmd_accepter"));
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records + 1);
    x.click(QStringLiteral("cmd_sortir_sauver"));
    QVERIFY(x.w().records().data_sauvegardé());

    const QByteArray bytes = read_file(x.p.data_path());
    QVERIFY(!bytes.contains('\0'));
    QVERIFY(!bytes.contains('\t'));
    const data_file::Contents c = data_file::read(x.p.data_path(), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, one_of_each_kind_records + 1);
    const QString kept = c.table.text(20 * one_of_each_kind_records + 1 + line);
    QCOMPARE(line == 18 ? record_codecs::stored_remarks(kept) : kept, stored);
}

// "Goldie", a NUL, a line separator and "Bis" pasted over a new fish's name by the Paste of the
// box's context menu: the box takes them as the paste keys do.
void TestPastedLineEnds::context_menu_paste() {
    Keeper x;
    x.click(QStringLiteral("cmd_poisson"));
    x.click(QStringLiteral("cmd_ajouter"));
    const QString name = QStringLiteral("cbo_tab1_3");
    QWidget *keys = x.click_into(name);
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QApplication::clipboard()->setText(QStringLiteral("Goldie") + QChar(0) + QChar(0x2028) +
                                       QStringLiteral("Bis"));
    QContextMenuEvent menu_asked(QContextMenuEvent::Mouse, QPoint(5, 5), keys->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(keys, &menu_asked);
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QAction *paste = nullptr;
    // The entry that names the paste keys, in whatever language the menu speaks.
    const QString keys_named = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *a : menu->actions())
        if (a->text().endsWith(QChar('\t') + keys_named)) paste = a;
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QCOMPARE(x.shown(name), QStringLiteral("Goldie Bis"));
}

void TestPastedLineEnds::pasted_caption_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept"); // the caption the box shows and the record keeps
    const QString caption = QStringLiteral("Koi au soleil");
    QTest::newRow("a final CR LF") << caption + QStringLiteral("\r\n") << caption;
    QTest::newRow("a final LF") << caption + QStringLiteral("\n") << caption;
    QTest::newRow("a final CR") << caption + QStringLiteral("\r") << caption;
    QTest::newRow("a final line separator U+2028") << caption + QChar(0x2028) << caption;
    QTest::newRow("45 characters") << QStringLiteral("Abcdefghi ").repeated(5).left(45)
                                   << QStringLiteral("Abcdefghi ").repeated(4);
}

// A caption pasted over the caption of a fish's photo while the fish is modified: the box and
// the record keep it without its final line end, whatever its form, and no longer than a
// caption is kept.
void TestPastedLineEnds::pasted_caption() {
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QTemporaryDir pictures;
    const QString photo = pictures.filePath(QStringLiteral("koi.jpg"));
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QVERIFY(img.save(photo, "JPEG"));
    QStringList lines = one_of_each_kind(nord);
    lines[20 + 7] = QStringLiteral("[001]") + photo + s254 + QStringLiteral("Koi") + s255 + guid_a + s253 +
                    QStringLiteral("00") + s252 + QStringLiteral("00") + s251;
    StartedProgram p{lines};
    frm_merovandilstek &w = p.window();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(control<QPushButton>(w, "cmd_poisson"), Qt::LeftButton);
    QTreeView *list = control<QTreeView>(w, "ListView1");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    QTRY_COMPARE(w.shown().index_fiche(), 21);
    QTest::mouseClick(control<QPushButton>(w, "cmd_modifier"), Qt::LeftButton);
    auto *box = control<QLineEdit>(w, "txt_photo");
    QVERIFY(!box->isReadOnly());
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::clipboard()->setText(pasted);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->text(), kept);
    QTest::mouseClick(control<QPushButton>(w, "cmd_accepter"), Qt::LeftButton);
    QCOMPARE(w.records().text(21 + 7), QStringLiteral("[001]") + photo + s254 + kept + s255 + guid_a + s253 +
                                           QStringLiteral("00") + s252 + QStringLiteral("00") + s251);
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestPastedLineEnds t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pasted_line_ends.moc"
