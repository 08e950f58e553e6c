// A data file holds whatever bytes an earlier build, another program or a paste left in its
// entries. A save writes back every record the keeper did not change as it was read, byte for
// byte; a record the keeper changed differs only in what was changed.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_kind.h"
#include "records/core/record_store.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString garden = QStringLiteral("Bassin du jardin");

// Each kind: its button, its record's first line in the garden below, a field the keeper
// changes and the record line that field is stored in.
struct Kind {
    const char *what, *button;
    int first;
    const char *field;
    int line;
};
const Kind kinds[] = {
    {"pond", "cmd_étang", 1, "cbo_tab2_2", 10},       {"fish", "cmd_poisson", 21, "cbo_tab1_3", 3},
    {"plant", "cmd_plante", 41, "cbo_tab1_1", 1},     {"device", "cmd_matériel", 61, "cbo_tab1_2", 2},
    {"analysis", "cmd_analyse", 81, "cbo_ph", 2},     {"logbook entry", "cmd_logbook", 101, "cbo_tab1_3", 3},
    {"disease", "cmd_maladie", 121, "cbo_tab1_3", 3},
};

// Odd values as files hold them.
struct Odd {
    const char *what;
    QString value;
};
QList<Odd> odd_values() {
    const QString long_value = QStringLiteral("Nénuphar ").repeated(29).left(255);
    return {
        {"a bare LF", QStringLiteral("Pompe\nfiltre")},
        {"LF, CR LF and # in the remarks' form", QStringLiteral("#\nPompe#filtre\n\n#")},
        {"control bytes", QStringLiteral("a") + QChar(0x01) + QChar(0x09) + QChar(0x1b) + QChar(0x7f) +
                              QChar(0x00) + QStringLiteral("b")},
        {"255 characters", long_value},
        {"#", QStringLiteral("50 # 60#")},
    };
}

// The garden: a pond of Brittany and one record of each other kind, its lines filled so that
// neither the load nor a display mends them (a fish's size class, an analysis's time), each
// record with a remark and a link.
QStringList garden_records(const QString &pond = garden) {
    QStringList lines = one_of_each_kind(pond);
    for (int k = 0; k < one_of_each_kind_records; ++k) {
        lines[20 * k + 12] = QStringLiteral("http://example.org#Notre site");
        lines[20 * k + 18] = header() + QStringLiteral("Vu le 3 mai");
    }
    // The lines a display fills when they are empty or hold no number.
    lines[5] = QStringLiteral("14/05/2011");
    lines[20 + 11] = QStringLiteral("6");
    lines[60 + 10] = QStringLiteral("60");
    lines[100 + 8] = QStringLiteral("Entretien");
    lines[20 + 15] = QStringLiteral("10-15 cm");
    lines[80 + 14] = QStringLiteral("08:30:00");
    lines[60 + 13] = QStringLiteral("24 712");
    return lines;
}

// `value` in every line of the record at `first` but its kind word, its photos (an old photo line
// is converted at the load), its owner, the lines whose value Accept checks (a pond's region,
// a device's usage), the load mends (an analysis's time) or the display sets to the number 0 when
// they hold no number (a fish's age at purchase, a device's power), and, when `all` is false, the
// lines a picker or a tick shows (a date, a time, a tick: Accept writes what they show); the
// remarks after their upload header.
// The lines of dates, times and ticks of the record at `first` of the garden, as its sheet's
// fields name them.
QList<int> picked_lines(int first) {
    QList<int> picked;
    const RecordKind kinds_by_first[] = {RecordKind::pond,      RecordKind::fish,     RecordKind::plant,
                                         RecordKind::equipment, RecordKind::analysis, RecordKind::logbook,
                                         RecordKind::disease};
    for (const sheet_fields::Field &f : sheet_fields::of(kinds_by_first[(first - 1) / 20])) {
        using F = sheet_fields::Form;
        const F form = f.stored.form;
        if (form == F::date || form == F::time || form == F::tick || form == F::date_pair ||
            form == F::tick_pair || form == F::tick_sum)
            picked << f.line;
    }
    return picked;
}

void fill_record(QStringList &lines, int first, const QString &value, bool all = true) {
    const QList<int> picked = picked_lines(first);
    for (int k = 1; k < 19; ++k) {
        if (!all && picked.contains(k)) continue;
        if (k == record_layout::photos_line) continue;
        if (first == 1 && k == record_layout::region_line) continue;
        if (first == 21 && k == 11) continue;
        if (first == 61 && (k == record_layout::usage_line || k == 10)) continue;
        if (first == 81 && k == record_layout::time_line) continue;
        lines[first - 1 + k] = k == record_layout::header_line ? header() + value : value;
    }
}

// Where the file written differs from the file `lines` make, line by line (a line ends at CR, an
// LF of its own stays in it), but in the record at `first` the lines the file left empty or a
// picker or a tick shows: Accept writes what the sheet shows in them.
QString differing(const QStringList &lines, const QByteArray &written, int first) {
    const QList<QByteArray> want = data_file_bytes(lines).split('\r'), got = written.split('\r');
    if (want.size() != got.size())
        return QStringLiteral("%1 lines written for %2").arg(got.size()).arg(want.size());
    const QList<int> picked = picked_lines(first);
    for (qsizetype i = 0; i < want.size(); ++i) {
        const qsizetype entry = i - 1; // the marker and the count come first
        if (first > 0 && entry >= first && entry < first + 20 &&
            (lines.at(entry - 1).isEmpty() || picked.contains(int(entry - first))))
            continue;
        if (want.at(i) != got.at(i))
            return QStringLiteral("record line %1: \"%2\" written as \"%3\"")
                .arg(QString::number(entry), QString::fromLatin1(want.at(i).toPercentEncoding(" ")),
                     QString::fromLatin1(got.at(i).toPercentEncoding(" ")));
    }
    return QString();
}

// The program started on the records, its window active so that clicks put the keyboard where
// they land.
struct Keeper {
    StartedProgram p;
    QByteArray bytes; // the data file as the start found it

    explicit Keeper(const QStringList &records) : p(records), bytes(data_file_bytes(records)) {
        if (read_file(p.data_path()) != bytes) qFatal("the start wrote the data file");
        p.window().activateWindow();
        if (!QTest::qWaitForWindowActive(&p.window())) qFatal("the window did not become active");
    }
    frm_merovandilstek &w() const { return p.window(); }
    void click(const QString &button) const {
        QTest::mouseClick(control<QPushButton>(w(), button), Qt::LeftButton);
    }
    void click_row(qsizetype first) const {
        auto *v = control<QAbstractItemView>(w(), "ListView1");
        const int row = w().list().row_of(first);
        if (row < 0) qFatal("no row lists the record at %lld", static_cast<long long>(first));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(row, 0)).center());
    }
    // The record shown as the keeper opens it: its page, its row.
    void open(const Kind &k) const {
        click(QString::fromUtf8(k.button));
        click_row(k.first);
        if (w().shown().index_fiche() != k.first) qFatal("the %s is not shown", k.what);
    }
    // A click into the field (its tab opened first), all of it selected and `text` typed over it.
    void type_into(const QString &name, const QString &text) const {
        auto *combo = control<QComboBox>(w(), name);
        QTabBar *strip = control<QTabBar>(w(), "TabStrip1");
        for (int k = 0; k < strip->count() && !combo->isVisible(); ++k)
            QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(k).center());
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        QTest::keyClick(combo->lineEdit(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(combo->lineEdit(), text);
    }
    // The save button, as the keeper saves; no question and no message.
    void save() const {
        QVERIFY(control<QPushButton>(w(), "cmd_sortir_sauver")->isEnabled());
        click(QStringLiteral("cmd_sortir_sauver"));
        QVERIFY(w().records().data_sauvegardé());
        QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
    }
    QByteArray saved() const { return read_file(p.data_path()); }
};

} // namespace

class TestRecordsAsRead : public QObject {
    Q_OBJECT
private slots:
    void init() { prompts::record().clear(); }
    void unchanged_record_is_written_as_read_data();
    void unchanged_record_is_written_as_read();
    void changed_field_changes_its_line_only_data();
    void changed_field_changes_its_line_only();
};

void TestRecordsAsRead::unchanged_record_is_written_as_read_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind"); // in `kinds`; -1: the pond's own name
    for (const Odd &odd : odd_values()) {
        for (int k = 0; k < int(std::size(kinds)); ++k)
            QTest::addRow("%s, %s", kinds[k].what, odd.what) << odd.value << k;
        // The pond's own name, in its lines 1 and 19 and in every record's owner line.
        QTest::addRow("the pond's name, %s", odd.what) << odd.value << -1;
    }
}

// The record with odd bytes in its lines opened, Modify, Cancel, Save: the file is written as it
// was read. Modify and Accept with nothing changed, Save: every other record as it was read, and
// the record's odd lines too (but those of a date, a time or a tick, which the sheet shows as a
// picker or a box shows them; its empty lines take what the sheet shows in them).
void TestRecordsAsRead::unchanged_record_is_written_as_read() {
    QFETCH(QString, value);
    QFETCH(int, kind);
    const Kind &k = kinds[std::max(kind, 0)];
    for (const bool accept : {false, true}) {
        QStringList lines = garden_records(kind < 0 ? value : garden);
        if (kind >= 0) fill_record(lines, k.first, value, !accept);
        Keeper x(lines);
        QCOMPARE(x.w().records().nb_fiches(), one_of_each_kind_records);
        x.open(k);
        x.click(QStringLiteral("cmd_modifier"));
        x.click(QString::fromLatin1(accept ? "cmd_accepter" : "cmd_annuler"));
        QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
        // The records count as unsaved after a Cancel too: the save writes them.
        QVERIFY(!x.w().records().data_sauvegardé());
        x.save();
        if (!accept) {
            QVERIFY2(x.saved() == x.bytes, qPrintable(first_difference(x.bytes, x.saved())));
            continue;
        }
        const QString d = differing(lines, x.saved(), kind >= 0 ? k.first : 1);
        QVERIFY2(d.isEmpty(), qPrintable(d));
    }
}

void TestRecordsAsRead::changed_field_changes_its_line_only_data() {
    QTest::addColumn<int>("kind");
    for (int k = 0; k < int(std::size(kinds)); ++k)
        QTest::addRow("%s", kinds[k].what) << k;
}

// Every record of the garden holds a bare LF, control bytes and "#" in its lines (but those of
// dates, times and ticks). One field of one record changed by typing, Accept, Save: the file
// differs from the one read in that line, and in the record's lines that held nothing or a date.
void TestRecordsAsRead::changed_field_changes_its_line_only() {
    QFETCH(int, kind);
    const Kind &k = kinds[kind];
    QStringList lines = garden_records();
    const QList<Odd> odds = odd_values();
    for (int r = 0; r < one_of_each_kind_records; ++r)
        fill_record(lines, 20 * r + 1, odds.at(r % odds.size()).value, false);
    Keeper x(lines);
    x.open(k);
    x.click(QStringLiteral("cmd_modifier"));
    const QString typed = QStringLiteral("Bourgogne");
    x.type_into(QString::fromUtf8(k.field), typed);
    x.click(QStringLiteral("cmd_accepter"));
    QVERIFY2(prompts::record().isEmpty(), qPrintable(prompts::record().value(0).text));
    x.save();

    QStringList expected = lines;
    expected[k.first - 1 + k.line] = typed;
    const QString d = differing(expected, x.saved(), k.first);
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

int main(int argc, char **argv) {
    QTemporaryDir config_dir;
    if (!use_offscreen_screen(config_dir, 1920, 1200)) return 1;
    QApplication app(argc, argv);
    TestRecordsAsRead t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_records_as_read.moc"
