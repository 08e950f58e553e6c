/*
 * Checks the record sheet's procedures on a window built around a data file written into a program
 * folder. The areas covered are photo lists completed with guids and codes and saved, remarks
 * given a header once and their "#" marks turned into line feeds, the debug tooltip, date pairs
 * and web links split and joined, and recognition of the all-ponds entry. Each test builds a
 * Setup, shows a record, calls one procedure, then compares the store, the file read back from
 * disk and the window's controls. A test removes the file before a second call and finds it still
 * absent afterwards to show that the call saved nothing.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "platform/core/guid.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/data_file.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_sheet.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"

using namespace fixtures;

namespace {

// Settings are written before the window is made, so that charge_ini finds them. Records, when
// given, are written as a data file and loaded; a fixture that fails to load ends the run rather
// than leaving a test on an empty store. The prompt record is cleared last, so that it starts
// empty in each test.
struct Setup {
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    QString path;

    explicit Setup(const QStringList &records, const QString &language = QStringLiteral("Français.lng")) {
        folder.write_settings();
        w = std::make_unique<frm_merovandilstek>();
        w->settings_file().charge_ini();
        w->texts().set_texts(language_file::read(source_resources() + QChar('/') + language).texts);
        if (!records.isEmpty()) {
            path = folder.file(QStringLiteral("jardin.qvr"));
            write_file(path, data_file_bytes(records));
            w->records().set_chemin_qvr(path);
            if (!w->data_file_commands().Charge_qvr()) qFatal("fixture did not load");
        }
        prompts::record().clear();
    }
    QString text(int n) const { return w->texts().at(n); }
    // Reads the data file back from disk, so that a comparison shows what was saved rather than
    // what the store holds in memory.
    QString on_disk(qsizetype line) const { return data_file::read(path, 20).table.text(line); }
};

// Item texts in order, so that a combo's whole list can be compared at once.
QStringList combo_items(const QComboBox *c) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

} // namespace

class TestRecordProcedures : public QObject {
    Q_OBJECT
private slots:
    void second_generation_photos_are_completed();
    void current_photos_are_listed();
    void no_photos();
    void old_remarks_get_a_header_once();
    void remarks_of_a_current_record();
    void debug_hint_shows_the_header();
    void link_dates_and_remarks_procedures();
    void all_ponds_entry_data();
    void all_ponds_entry();
};

void TestRecordProcedures::second_generation_photos_are_completed() {
    // Both photo entries hold a path and caption only. Filling the photos completes each with a
    // fresh guid and "00" codes, rewrites the line and saves it.
    Setup s(record(record_layout::fish, {{1, "Koi"},
                                         {7, "[001]/photos/a.jpg" + s254 + "Premier" + s255 +
                                                 "[002]/photos/ü.jpg" + s254 + "Blüte û" + s255},
                                         {18, header()}}));
    s.w->shown().show_record(1);
    s.w->photos().remplire_photos();
    QCOMPARE(s.w->photos().nb_photos(), 2);
    QCOMPARE(s.w->photos().photo_courante(), 0);
    // The photo table is counted from 1; entry 3, just past the two photos, stays free.
    const PhotoEntry a = s.w->photos().table_photos()[1];
    const PhotoEntry b = s.w->photos().table_photos()[2];
    QCOMPARE(a.path, QStringLiteral("/photos/a.jpg"));
    QCOMPARE(b.caption, QStringLiteral("Blüte û"));
    QVERIFY(guid::is_guid(a.guid) && guid::is_guid(b.guid));
    QVERIFY(a.guid != b.guid);
    QCOMPARE(a.room, QStringLiteral("00"));
    QCOMPARE(b.status, QStringLiteral("00"));
    QVERIFY(s.w->photos().table_photos()[3].is_free());
    // The line is in the current form, numbered 001 and 002, and already on disk.
    const QString line = "[001]/photos/a.jpg" + s254 + "Premier" + s255 + a.guid + s253 + "00" + s252 + "00" +
                         s251 + "[002]/photos/ü.jpg" + s254 + "Blüte û" + s255 + b.guid + s253 + "00" + s252 +
                         "00" + s251;
    QCOMPARE(s.w->records().table_fiches().text(8), line);
    QCOMPARE(s.on_disk(8), line);
    QVERIFY(s.w->records().data_sauvegardé());
    QCOMPARE(combo_items(control<QComboBox>(*s.w, "cbo_photos")),
             (QStringList{"[1]  Premier", "[2]  Blüte û"}));
    // The combo lists one item per photo, yet its current text is language text 230 and not one of
    // the photos.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->currentText(), s.text(230));

    // Shown again, nothing changes any more.
    QVERIFY(QFile::remove(s.path));
    s.w->photos().remplire_photos();
    QCOMPARE(s.w->photos().table_photos()[1].guid, a.guid);
    QVERIFY(!QFile::exists(s.path));
}

void TestRecordProcedures::current_photos_are_listed() {
    const QString line = "[001]/p/a.jpg" + s254 + "Un" + s255 + guid_a + s253 + "00" + s252 + "00" + s251 +
                         "[002]/p/b.jpg" + s254 + "Deux" + s255 + guid_b + s253 + "05" + s252 + "01" + s251;
    Setup s(record(record_layout::plant, {{1, "Iris"}, {18, header()}}) +
            record(record_layout::plant, {{1, "Nénuphar"}, {7, line}, {18, header()}}));
    const QByteArray before = read_file(s.path);
    s.w->shown().show_record(21);
    s.w->photos().remplire_photos();
    QCOMPARE(s.w->photos().nb_photos(), 2);
    QCOMPARE(s.w->photos().table_photos()[2], (PhotoEntry{"/p/b.jpg", "Deux", guid_b, "05", "01"}));
    QCOMPARE(combo_items(control<QComboBox>(*s.w, "cbo_photos")), (QStringList{"[1]  Un", "[2ZH]  Deux"}));
    QCOMPARE(read_file(s.path), before);
    QVERIFY(s.w->records().data_sauvegardé());
}

void TestRecordProcedures::no_photos() {
    // The record shown before had five photos.
    QString earlier;
    // Five complete entries; the fifth has the path "left over" so that this entry can be checked
    // once another record is shown.
    for (int k = 1; k <= 5; ++k)
        earlier += QStringLiteral("[%1]").arg(k, 3, 10, QChar('0')) +
                   (k == 5 ? QStringLiteral("left over") : "/p/" + QString::number(k) + ".jpg") + s254 +
                   s255 + guid_a + s253 + "00" + s252 + "00" + s251;
    Setup s(record(record_layout::fish, {{1, "Koi"}, {18, header()}}) +
            record(record_layout::fish, {{1, "Orfe"}, {7, earlier}, {18, header()}}));
    s.w->shown().show_record(21);
    s.w->photos().remplire_photos();
    QCOMPARE(s.w->photos().table_photos()[5].path, QStringLiteral("left over"));
    // Showing a record without photos must clear the entries left by the one before, not only
    // lower the count.
    s.w->shown().show_record(1);
    s.w->photos().remplire_photos();
    QCOMPARE(s.w->photos().nb_photos(), 0);
    QVERIFY(s.w->photos().table_photos()[5].is_free());
    QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->count(), 0);
    QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->currentText(), s.text(230));
    QVERIFY(s.w->records().data_sauvegardé());
}

void TestRecordProcedures::old_remarks_get_a_header_once() {
    // Remarks with no header in front, and a "#" before their line feed.
    Setup s(record(record_layout::fish, {{1, "Koi"}, {18, "Avant#\nla mise à jour"}}));
    s.w->shown().show_record(1);
    const QString decoded = s.w->sheet().Remet_CR();
    const QString stored = s.w->records().table_fiches().text(19);
    // 43 is the 36 characters of the guid plus 7 for the three separators and the two "00" codes,
    // as the comparisons below bear out.
    QCOMPARE(stored.size(), 43 + QStringLiteral("Avant#\nla mise à jour").size());
    QVERIFY(guid::is_guid(stored.left(36)));
    QCOMPARE(stored.mid(36), s253 + "00" + s252 + "00" + s251 + "Avant#\nla mise à jour");
    // Remet_CR keeps the header in front of the text and turns "#\n" into a plain line feed.
    QCOMPARE(decoded.mid(43), QStringLiteral("Avant\nla mise à jour"));
    QCOMPARE(s.w->sheet().upload_header().guid, stored.left(36));
    QCOMPARE(s.w->sheet().upload_header().room, QStringLiteral("00"));
    QCOMPARE(s.w->sheet().upload_header().status, QStringLiteral("00"));
    // Saved at once.
    QCOMPARE(s.on_disk(19), stored);
    QVERIFY(s.w->records().data_sauvegardé());

    // Shown again: no new header, no save.
    QVERIFY(QFile::remove(s.path));
    QCOMPARE(s.w->sheet().Remet_CR(), decoded);
    QCOMPARE(s.w->records().table_fiches().text(19), stored);
    QVERIFY(!QFile::exists(s.path));
}

void TestRecordProcedures::remarks_of_a_current_record() {
    Setup s(record(record_layout::pond,
                   {{1, "Mare"}, {18, header(guid_b, "03", "01") + "Ligne 1#\nLigne 2 # fin"}}));
    const QByteArray before = read_file(s.path);
    s.w->shown().show_record(1);
    // A "#" standing alone also becomes a line feed: "Ligne 2 # fin" comes out as "Ligne 2 \n
    // fin". The header already present is read from the remarks, not rewritten.
    QCOMPARE(s.w->sheet().Remet_CR().mid(43), QStringLiteral("Ligne 1\nLigne 2 \n fin"));
    QCOMPARE(s.w->sheet().upload_header().guid, guid_b);
    QCOMPARE(s.w->sheet().upload_header().room, QStringLiteral("03"));
    QCOMPARE(s.w->sheet().upload_header().status, QStringLiteral("01"));
    QCOMPARE(read_file(s.path), before);
    // Without a current record nothing is read or changed.
    s.w->shown().show_record(0);
    QCOMPARE(s.w->sheet().Remet_CR(), QString());
    QCOMPARE(read_file(s.path), before);
}

void TestRecordProcedures::debug_hint_shows_the_header() {
    Setup s(record(record_layout::fish, {{1, "Koi"}, {18, header() + "Notes"}}));
    s.w->shown().show_record(1);
    // The switch is read from the command line, as the program is started.
    s.w->read_command_line(QString());
    s.w->start_window()->stop_countdown();
    // The tooltip is emptied first, so that an empty one afterwards shows that Remet_CR set none
    // without the switch.
    control<QPlainTextEdit>(*s.w, "txt_remarques")->setToolTip(QString());
    s.w->sheet().Remet_CR();
    QVERIFY(control<QPlainTextEdit>(*s.w, "txt_remarques")->toolTip().isEmpty());
    // With debug_on on the command line, Remet_CR puts the remarks' header, and not the notes
    // after it, in the tooltip.
    s.w->read_command_line(QStringLiteral("debug_on"));
    s.w->start_window()->stop_countdown();
    s.w->sheet().Remet_CR();
    QCOMPARE(control<QPlainTextEdit>(*s.w, "txt_remarques")->toolTip(), header());
}

void TestRecordProcedures::link_dates_and_remarks_procedures() {
    Setup s(record(record_layout::equipment, {{1, "Pompe"},
                                              {4, "01/04/2019 30/09/2023"},
                                              {12, "http://example.org/pompe#Fiche # technique"},
                                              {18, header()}}));
    s.w->shown().show_record(1);
    // The date field holds the start and the end, separated by a blank.
    const record_codecs::DatePair d = s.w->sheet().Séparer_date();
    QCOMPARE(d.start, QStringLiteral("01/04/2019"));
    QCOMPARE(d.end, QStringLiteral("30/09/2023"));

    // The link is split at its first "#" only; any later "#" stays in the text.
    const record_codecs::WebLink link = s.w->sheet().sépare_internet(1);
    QCOMPARE(link.address, QStringLiteral("http://example.org/pompe"));
    QCOMPARE(link.text, QStringLiteral("Fiche # technique"));

    control<QComboBox>(*s.w, "cbo_internet")->setEditText(QStringLiteral("http://a.org"));
    control<QLineEdit>(*s.w, "txt_internet")->setText(QStringLiteral("Site"));
    // assemble_internet joins address and text with "#", and writes the "#" even when both are
    // empty.
    QCOMPARE(s.w->sheet().assemble_internet(), QStringLiteral("http://a.org#Site"));
    control<QComboBox>(*s.w, "cbo_internet")->setEditText(QString());
    control<QLineEdit>(*s.w, "txt_internet")->clear();
    QCOMPARE(s.w->sheet().assemble_internet(), QStringLiteral("#"));

    control<QPlainTextEdit>(*s.w, "txt_remarques")->setPlainText(QStringLiteral("Nettoyé\nle filtre"));
    // Retire_CR stores each line feed with a "#" in front of it, the form that Remet_CR decodes.
    QCOMPARE(s.w->sheet().Retire_CR(control<QPlainTextEdit>(*s.w, "txt_remarques")->toPlainText()),
             QStringLiteral("Nettoyé#\nle filtre"));
}

void TestRecordProcedures::all_ponds_entry_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("all");
    const QString fr = QStringLiteral("Français.lng"), it = QStringLiteral("Italiano.lng");
    // With the French texts, the all-ponds names of French, German, English, Dutch and Spanish are
    // all accepted. The match is exact, so lower case or a trailing blank is refused.
    QTest::newRow("French") << fr << "Tous les étangs" << true;
    QTest::newRow("German, whatever the language") << fr << "Alle Teiche" << true;
    QTest::newRow("English") << fr << "All ponds" << true;
    QTest::newRow("Dutch") << fr << "Alle vijvers" << true;
    QTest::newRow("Spanish") << fr << "Todos los estanques" << true;
    QTest::newRow("lower case") << fr << "all ponds" << false;
    QTest::newRow("trailing blank") << fr << "All ponds " << false;
    QTest::newRow("a pond") << fr << "Bassin du jardin" << false;
    // The Italian name is accepted only when the Italian texts are loaded.
    QTest::newRow("Italian, with the Italian texts") << it << "Tutti gli stagni" << true;
    QTest::newRow("Italian, with the French texts") << fr << "Tutti gli stagni" << false;
    QTest::newRow("empty") << fr << "" << false;
}

void TestRecordProcedures::all_ponds_entry() {
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QFETCH(bool, all);
    // No records: only the texts and the pond combo are needed.
    Setup s({}, language);
    // The flag starts the other way, so that the check is seen to set it.
    control<QComboBox>(*s.w, "cbo_nom")->setEditText(all ? QStringLiteral("Nord") : s.w->texts().at(26));
    s.w->pond_selector().check_étang();
    QCOMPARE(s.w->pond_selector().tous_les_étangs(), !all);
    control<QComboBox>(*s.w, "cbo_nom")->setEditText(shown);
    s.w->pond_selector().check_étang();
    QCOMPARE(s.w->pond_selector().tous_les_étangs(), all);
}

QTEST_MAIN(TestRecordProcedures)
#include "tst_record_procedures.moc"
