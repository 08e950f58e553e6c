// A data file holds whatever bytes an earlier build or a paste put into its entries: a line feed
// inside a name, another control byte, a value of tens of thousands of characters. The program
// starts on such a file, every kind's page shows its records under their pond, a record added
// there joins them, and the file saved and read again keeps every record in its pond.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString pond_name = QStringLiteral("Bassin du jardin");

// Each kind's page and the first line of its record in the fixture.
struct Page {
    const char *button;
    int first; // first line of the kind's record in one_of_each_kind
};
const Page pages[] = {{"cmd_étang", 1},    {"cmd_poisson", 21},  {"cmd_plante", 41},  {"cmd_matériel", 61},
                      {"cmd_analyse", 81}, {"cmd_logbook", 101}, {"cmd_maladie", 121}};

void click(frm_merovandilstek &w, const char *button) {
    QTest::mouseClick(control<QPushButton>(w, QString::fromUtf8(button)), Qt::LeftButton);
}

QAbstractItemModel *list(frm_merovandilstek &w) {
    return control<QTreeView>(w, "ListView1")->model();
}

// A click on the list's first row, as the user opens a record.
void open_first_row(frm_merovandilstek &w) {
    QTreeView *v = control<QTreeView>(w, "ListView1");
    const QModelIndex first = v->model()->index(0, 0);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(first).center());
}

QString box_text(frm_merovandilstek &w, const QString &name) {
    return control<QComboBox>(w, name)->currentText();
}

} // namespace

class TestUnusualEntries : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void entry_data();
    void entry();
};

void TestUnusualEntries::entry_data() {
    QTest::addColumn<int>("line");    // the entry's line in the fixture (1 + 19: the pond's name)
    QTest::addColumn<QString>("box"); // the box the kind's page shows it in
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pond");     // the pond's name in the selector and in the lists
    QTest::addColumn<QString>("saved");    // the pond's name as the save writes it, line 1 and owners
    QTest::addColumn<QString>("selector"); // what the pond selector shows of the pond

    struct Entry {
        const char *what;
        int line;
        const char *box;
    } const entries[] = {
        {"the pond's name and its owners' lines", 1, "cbo_nom"},
        {"a fish's variety", 21 + 1, "cbo_tab1_1"},
        {"a plant's name", 41 + 1, "cbo_tab1_1"},
        {"a device's type", 61 + 1, ""},
        {"an analysis's temperature", 81 + 1, ""},
        {"a logbook entry's category", 101 + 2, "cbo_tab1_2"},
        {"a disease's fish", 121 + 2, "cbo_tab1_2"},
    };
    const QString long_value = QStringLiteral("Nénuphar ").repeated(70000 / 9 + 1).left(70000);
    struct Value {
        const char *what;
        QString value;
        QString pond_saved, pond_shown; // the pond's name when the value is the pond's name
    } const values[] = {
        // A line end is a blank where the name is shown; the records keep the name as read.
        {"LF", QStringLiteral("Bassin du\njardin"), QStringLiteral("Bassin du\njardin"), pond_name},
        // Any other control byte is the name's own: shown as the box draws it, written back.
        {"control byte 0x01", QStringLiteral("Bassin du") + QChar(0x01) + QStringLiteral("jardin"),
         QStringLiteral("Bassin du") + QChar(0x01) + QStringLiteral("jardin"),
         QStringLiteral("Bassin du") + QChar(0x01) + QStringLiteral("jardin")},
        // A pond's name keeps 30 characters: the selector and the lists go by those.
        {"70,000 characters", long_value, long_value, long_value.left(30)},
    };
    for (const Entry &e : entries) {
        for (const Value &v : values) {
            const bool pond_row = e.line == 1;
            QTest::addRow("%s, %s", e.what, v.what)
                << e.line << QString::fromUtf8(e.box) << v.value << (pond_row ? v.pond_shown : pond_name)
                << (pond_row ? v.pond_saved : pond_name) << (pond_row ? v.pond_shown : pond_name);
        }
    }
}

// The program started on the garden with the odd value in one entry: every kind's page lists its
// record of the pond and shows it; a fish added under the pond joins its list; Save writes the
// pond's name and its owners as they were read, and the next start lists every record again.
void TestUnusualEntries::entry() {
    QFETCH(int, line);
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, pond);
    QFETCH(QString, saved);
    QFETCH(QString, selector);

    QStringList lines = one_of_each_kind(pond_name);
    if (line == 1) {
        for (int k = 0; k < one_of_each_kind_records; ++k)
            lines[20 * k + 19] = value;
        lines[1] = value;
    } else {
        lines[line - 1] = value;
    }
    auto first = std::make_unique<StartedProgram>(lines);
    frm_merovandilstek &w = first->window();
    QCOMPARE(w.records().nb_fiches(), one_of_each_kind_records);

    for (const Page &page : pages) {
        click(w, page.button);
        // On the other pages the selector names the pond whose records the list shows.
        if (page.first != 1) QCOMPARE(box_text(w, QStringLiteral("cbo_nom")), selector);
        QCOMPARE(list(w)->rowCount(), 1);
        open_first_row(w);
        QTRY_COMPARE(w.shown().index_fiche(), page.first);
        if (!box.isEmpty() && page.first <= line && line < page.first + 20) {
            // What the program sets into a box stays as the record holds it; a box holds at most
            // 32,767 characters.
            const QString shown = box_text(w, box);
            if (box == QStringLiteral("cbo_nom"))
                QCOMPARE(shown, selector);
            else
                QCOMPARE(shown, value.left(32767));
        }
    }

    // A fish added on the pond's page joins the pond's fish.
    click(w, "cmd_poisson");
    click(w, "cmd_ajouter");
    auto *name = control<QComboBox>(w, "cbo_tab1_3");
    QTest::mouseClick(name->lineEdit(), Qt::LeftButton);
    QTest::keyClicks(name->lineEdit(), QStringLiteral("Shiro"));
    click(w, "cmd_accepter");
    QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
    QCOMPARE(w.records().nb_fiches(), one_of_each_kind_records + 1);
    QCOMPARE(list(w)->rowCount(), 2);
    click(w, "cmd_sortir_sauver");
    QVERIFY(w.records().data_sauvegardé());
    QCOMPARE(prompts::record().size(), 0);

    const data_file::Contents c = data_file::read(first->data_path(), 20);
    QCOMPARE(c.status, data_file::Status::ok);
    QCOMPARE(c.nb_fiches, one_of_each_kind_records + 1);
    QCOMPARE(c.table.text(1 + 1), saved);
    for (int k = 0; k < one_of_each_kind_records; ++k)
        QCOMPARE(c.table.text(20 * k + 1 + 19), saved);
    // The new record's owner is the pond chosen in the selector, named whole as its records name it.
    QCOMPARE(c.table.text(20 * one_of_each_kind_records + 1 + 19), saved);

    first->end();
    StartedProgram next(*first);
    frm_merovandilstek &n = next.window();
    for (const prompts::Shown &shown : next.start_prompts())
        QVERIFY2(shown.kind == QStringLiteral("beep"), qPrintable(shown.kind + QChar(' ') + shown.text));
    for (const Page &page : pages) {
        click(n, page.button);
        QCOMPARE(list(n)->rowCount(),
                 QString::fromUtf8(page.button) == QStringLiteral("cmd_poisson") ? 2 : 1);
    }
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestUnusualEntries t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_unusual_entries.moc"
