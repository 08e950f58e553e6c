// The export as the user runs it: the dialog opened from the File menu, its counts, Select All
// and Default Selection, Export pressed; the export folder checked byte for byte; then the
// program's own Import brings the same records and photos back.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "language/language_texts.h"
#include "output/frm_export.h"
#include "output_session.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "support/full_disk.h"
#include "support/startup_page.h"

using output_session::Session;
using namespace fixtures;

namespace {

QString entry(const QString &number, const QString &path, const QString &caption, const QString &guid,
              const QString &status = QStringLiteral("00")) {
    return "[" + number + "]" + path + s254 + caption + s255 + guid + s253 + "00" + s252 + status + s251;
}

QStringList messages() {
    QStringList out;
    for (const prompts::Shown &s : prompts::record()) {
        if (s.kind == QStringLiteral("message")) out.append(s.text);
    }
    return out;
}

QByteArray read(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The export dialog, a window of its own, while it exists.
frm_export *export_window() {
    return output_session::window_named<frm_export>(QStringLiteral("frm_export"));
}

// The control `name` of the export dialog.
template <typename T> T *in(QWidget *dialog, const char *name) {
    return control<T>(*dialog, QString::fromUtf8(name));
}

// The main window's hidden command box, through which the dialog starts a run.
QLineEdit &command_box(const Session &x) {
    return *control<QLineEdit>(*x.w, QStringLiteral("txt_export"));
}

// The fixture data file, its fish holding two photos of one file name from two folders.
struct PhotoSession {
    QTemporaryDir photos;
    QStringList lines = output_fixtures::records();
    std::unique_ptr<Session> x;
    PhotoSession() {
        for (const char *folder : {"a", "b"}) {
            QDir(photos.path()).mkdir(QString::fromUtf8(folder));
            QFile f(photos.path() + "/" + folder + "/koi.jpg");
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray("koi ") + folder);
        }
        lines[output_fixtures::fish - 1 + 7] = entry("001", photos.path() + "/a/koi.jpg", "Taro", guid_a) +
                                               entry("002", photos.path() + "/b/koi.jpg", "Jiro", guid_b);
        x = std::make_unique<Session>(lines);
    }
    frm_export *dialog() const { return export_window(); }
};

} // namespace

class tst_export : public QObject {
    Q_OBJECT
private slots:
    void counts_in_the_captions();
    void select_all_and_default_selection();
    void export_and_import_back();
    void existing_folder_keeps_the_dialog_open();
    void windows_paths_export_and_import_back();
    void failed_export_retried_with_the_same_name();
    void close_box_enables_the_main_window();
    void escape_closes_as_the_close_box_data();
    void escape_closes_as_the_close_box();
    void opening_brings_old_photo_lines_up_unseen();
};

void tst_export::counts_in_the_captions() {
    PhotoSession p;
    p.x->trigger("mnu_export");
    frm_export *d = p.dialog();
    QVERIFY(d && d->isVisible());
    QVERIFY(!p.x->w->isEnabled());
    QVERIFY(d->isEnabled());
    QCOMPARE(d->windowTitle(), QStringLiteral("Export data file"));
    QCOMPARE(in<QCheckBox>(d, "chk_poisson")->text(), QStringLiteral("Export fishes: 1/ 2"));
    QCOMPARE(in<QCheckBox>(d, "chk_plantes")->text(), QStringLiteral("Export plants: 1/ 0"));
    QCOMPARE(in<QCheckBox>(d, "chk_matériel")->text(), QStringLiteral("Export equipment: 1/ 0"));
    QCOMPARE(in<QCheckBox>(d, "chk_analyse")->text(), QStringLiteral("Export analysis: 2"));
    QCOMPARE(in<QCheckBox>(d, "chk_logbook")->text(), QStringLiteral("Export logbook: 4/ 0"));
    QCOMPARE(in<QCheckBox>(d, "chk_maladie")->text(), QStringLiteral("Export illness: 1/ 0"));
    QCOMPARE(in<QCheckBox>(d, "chk_etang")->text(), QStringLiteral("Export ponds: 1/ 0"));
    QCOMPARE(in<QCheckBox>(d, "chk_photo")->text(), QStringLiteral("Export pictures: 2"));
    QCOMPARE(p.x->w->shown().index_fiche(), 0);
    QVERIFY(p.x->w->shown().mode_poisson());
    save_screenshot(d, QStringLiteral("export_dialog"));
    // Removed records count once "Removed" is ticked.
    in<QCheckBox>(d, "chk_removed")->click();
    QCOMPARE(in<QCheckBox>(d, "chk_poisson")->text(), QStringLiteral("Export fishes: 2/ 2"));
    QCOMPARE(in<QCheckBox>(d, "chk_matériel")->text(), QStringLiteral("Export equipment: 2/ 0"));
    // The pictures box leaves the total alone.
    in<QCheckBox>(d, "chk_photo")->click();
    QCOMPARE(in<QCheckBox>(d, "chk_photo")->text(), QStringLiteral("Export pictures: 2"));
    // The fish box takes its photos out of the total.
    in<QCheckBox>(d, "chk_poisson")->click();
    QCOMPARE(in<QCheckBox>(d, "chk_photo")->text(), QStringLiteral("Export pictures: 0"));
}

void tst_export::select_all_and_default_selection() {
    PhotoSession p;
    p.x->trigger("mnu_export");
    frm_export *d = p.dialog();
    in<QPushButton>(d, "cmd_all")->click();
    for (QCheckBox *c :
         {in<QCheckBox>(d, "chk_poisson"), in<QCheckBox>(d, "chk_plantes"), in<QCheckBox>(d, "chk_matériel"),
          in<QCheckBox>(d, "chk_analyse"), in<QCheckBox>(d, "chk_logbook"), in<QCheckBox>(d, "chk_maladie"),
          in<QCheckBox>(d, "chk_photo"), in<QCheckBox>(d, "chk_prix"), in<QCheckBox>(d, "chk_magasin"),
          in<QCheckBox>(d, "chk_removed")})
        QVERIFY2(c->isChecked(), qPrintable(c->objectName()));
    QCOMPARE(in<QCheckBox>(d, "chk_etang")->checkState(), Qt::PartiallyChecked);
    QVERIFY(!in<QCheckBox>(d, "chk_etang")->isEnabled());
    QCOMPARE(in<QCheckBox>(d, "chk_poisson")->text(), QStringLiteral("Export fishes: 2/ 2"));
    in<QPushButton>(d, "cmd_default")->click();
    const QList<QPair<QCheckBox *, bool>> ticks = {
        {in<QCheckBox>(d, "chk_poisson"), true},  {in<QCheckBox>(d, "chk_plantes"), true},
        {in<QCheckBox>(d, "chk_matériel"), true}, {in<QCheckBox>(d, "chk_analyse"), false},
        {in<QCheckBox>(d, "chk_logbook"), false}, {in<QCheckBox>(d, "chk_maladie"), false},
        {in<QCheckBox>(d, "chk_photo"), true},    {in<QCheckBox>(d, "chk_prix"), false},
        {in<QCheckBox>(d, "chk_magasin"), false}, {in<QCheckBox>(d, "chk_removed"), false}};
    for (const auto &[box, ticked] : ticks)
        QVERIFY2(box->isChecked() == ticked, qPrintable(box->objectName()));
    QCOMPARE(in<QCheckBox>(d, "chk_etang")->checkState(), Qt::PartiallyChecked);
    QCOMPARE(in<QCheckBox>(d, "chk_poisson")->text(), QStringLiteral("Export fishes: 1/ 2"));
}

void tst_export::export_and_import_back() {
    PhotoSession p;
    QTemporaryDir target;
    p.x->trigger("mnu_export");
    frm_export *d = p.dialog();
    QVERIFY(in<QLineEdit>(d, "txt_nom_fichier")->text().contains(QRegularExpression("^QVR_\\d{8}_\\d{6}$")));
    in<QLineEdit>(d, "Dir1")->setText(target.path());
    in<QLineEdit>(d, "txt_nom_fichier")->setText(QStringLiteral("Sortie"));
    const QByteArray data_before = read(p.x->qvr);
    prompts::record().clear();
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    QVERIFY(p.x->w->isEnabled());
    QVERIFY(p.x->w->shown().mode_poisson());
    QCOMPARE(command_box(*p.x).text(), QString());
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);

    // Fish, plant, pump, then the pond; prices 0 and retailers emptied; photos by their copies.
    const QStringList r = p.lines;
    auto record_of = [&](int first) { return r.mid(first - 1, 20); };
    QStringList fish = record_of(output_fixtures::fish);
    fish[5] = " 0 ";
    fish[6] = "";
    fish[7] = entry("001", "koi.jpg", "Taro", guid_a) + entry("002", "koi_2.jpg", "Jiro", guid_b);
    QStringList plant = record_of(output_fixtures::plant);
    plant[5] = " 0 ";
    plant[6] = "";
    QStringList pump = record_of(output_fixtures::pump);
    pump[5] = " 0 ";
    pump[6] = "";
    const QStringList expected =
        QStringList{"<torvalemnistro>", " 4 "} + fish + plant + pump + record_of(output_fixtures::pond);
    const QString folder = target.path() + "/Sortie";
    QCOMPARE(read(folder + "/Sortie.exp"), file_bytes(expected));
    QCOMPARE(read(folder + "/photo/koi.jpg"), QByteArray("koi a"));
    QCOMPARE(read(folder + "/photo/koi_2.jpg"), QByteArray("koi b"));
    // The open data file is untouched.
    QCOMPARE(read(p.x->qvr), data_before);
    QVERIFY(p.x->w->records().data_sauvegardé());

    // The program's own Import reads it back: the same records, the photos in the export's folder.
    prompts::queue({prompts::Answer::ok, folder + "/Sortie.exp", QColor()});
    p.x->trigger("mnu_import");
    const RecordStore &store = p.x->w->records();
    QCOMPARE(store.chemin_qvr(), folder + "/Sortie.qvr");
    QCOMPARE(store.nb_fiches(), 4);
    for (int k = 0; k < 20; ++k) {
        if (k == 7) continue;
        QCOMPARE(store.text(1 + k), fish[k]);
    }
    QCOMPARE(store.text(1 + 7), entry("001", folder + "/photo/koi.jpg", "Taro", guid_a) +
                                    entry("002", folder + "/photo/koi_2.jpg", "Jiro", guid_b));
    QCOMPARE(read(folder + "/photo/koi_2.jpg"), QByteArray("koi b"));
    QCOMPARE(store.text(61), QStringLiteral("ETANG"));
    QCOMPARE(store.text(61 + 1), QStringLiteral("Mare"));
}

void tst_export::existing_folder_keeps_the_dialog_open() {
    PhotoSession p;
    QTemporaryDir target;
    QDir(target.path()).mkdir(QStringLiteral("Pris"));
    p.x->trigger("mnu_export");
    frm_export *d = p.dialog();
    in<QLineEdit>(d, "Dir1")->setText(target.path());
    in<QLineEdit>(d, "txt_nom_fichier")->setText(QStringLiteral("Pris"));
    prompts::record().clear();
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QCOMPARE(prompts::record().size(), 1);
    QCOMPARE(prompts::record().first().text, QStringLiteral("dossier existe déja"));
    QVERIFY(d->isVisible());
    // The progress bar stays shown, at 0.
    QVERIFY(in<QProgressBar>(d, "ProgressBar1")->isVisible());
    QCOMPARE(in<QProgressBar>(d, "ProgressBar1")->value(), 0);
    QVERIFY(!p.x->w->isEnabled());
    QCOMPARE(command_box(*p.x).text(), QString());
    QCOMPARE(QDir(target.path() + "/Pris").entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{});
    // Another name, and the next press exports.
    in<QLineEdit>(d, "txt_nom_fichier")->setText(QStringLiteral("Libre"));
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QVERIFY(QFileInfo(target.path() + "/Libre/Libre.exp").isFile());
    QVERIFY(p.x->w->isEnabled());
    // Reopened, the dialog keeps the name, and the same name is now taken.
    p.x->trigger("mnu_export");
    QCOMPARE(in<QLineEdit>(d, "txt_nom_fichier")->text(), QStringLiteral("Libre"));
    prompts::record().clear();
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QCOMPARE(prompts::record().first().text, QStringLiteral("dossier existe déja"));
    // A missing target folder is named in its own message.
    in<QLineEdit>(d, "Dir1")->setText(target.path() + "/absent");
    prompts::record().clear();
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QVERIFY(prompts::record().first().text.contains(target.path() + "/absent"));
    QVERIFY(d->isVisible());
}

// Photo lines written by the earlier Windows version: every entry goes out by its bare name and
// comes back with its caption, GUID and upload status, and the photo that was there with it.
void tst_export::windows_paths_export_and_import_back() {
    QTemporaryDir photos, target;
    // On this system a Windows path is one file name: a photo kept under it is there to copy.
    const QString kept = photos.path() + "/D:\\Bilder\\Hana.jpg";
    {
        QFile f(kept);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hana");
    }
    QStringList lines = output_fixtures::records();
    lines[output_fixtures::fish - 1 + 7] =
        entry("001", "C:\\Fotos\\Koi\\Taro.jpg", "Taro", guid_a, "01") + entry("002", kept, "Hana", guid_b);
    Session x(lines);
    x.trigger("mnu_export");
    frm_export *d = export_window();
    in<QLineEdit>(d, "Dir1")->setText(target.path());
    in<QLineEdit>(d, "txt_nom_fichier")->setText(QStringLiteral("Sortie"));
    prompts::record().clear();
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QVERIFY(!d->isVisible());
    // The photo that is not on this computer is named once, at the end.
    QCOMPARE(messages().size(), 1);
    QVERIFY(messages().first().contains(QStringLiteral("C:\\Fotos\\Koi\\Taro.jpg")));
    const QString folder = target.path() + "/Sortie";
    QVERIFY(read(folder + "/Sortie.exp")
                .contains((entry("001", "Taro.jpg", "Taro", guid_a, "01") +
                           entry("002", "Hana.jpg", "Hana", guid_b))
                              .toLatin1()));
    QCOMPARE(read(folder + "/photo/Hana.jpg"), QByteArray("hana"));

    prompts::record().clear();
    prompts::queue({prompts::Answer::ok, folder + "/Sortie.exp", {}});
    x.trigger("mnu_import");
    const RecordStore &store = x.w->records();
    QCOMPARE(store.chemin_qvr(), folder + "/Sortie.qvr");
    QCOMPARE(store.text(1), QStringLiteral("POISSON"));
    QCOMPARE(store.text(1 + 7), entry("001", folder + "/photo/Taro.jpg", "Taro", guid_a, "01") +
                                    entry("002", folder + "/photo/Hana.jpg", "Hana", guid_b));
    QCOMPARE(messages(), QStringList{});
}

// A full disk stops the export: what it had made is taken away, the message fits, the dialog
// stays with its progress bar at 0, and Export with the same name works once there is room.
void tst_export::failed_export_retried_with_the_same_name() {
    PhotoSession p;
    FullDisk disk;
    const QString target = QFileInfo(disk.file(QStringLiteral("x"))).absolutePath();
    const QString folder = target + "/Sortie";
    p.x->trigger("mnu_export");
    frm_export *d = p.dialog();
    in<QLineEdit>(d, "Dir1")->setText(target);
    in<QLineEdit>(d, "txt_nom_fichier")->setText(QStringLiteral("Sortie"));
    const LanguageTexts &t = p.x->w->texts();
    const QString removed = t.own({own_messages::export_removed, {folder}});
    const QString seen = disk.run([&] {
        prompts::record().clear();
        QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
        const QStringList shown = messages();
        const QString text = shown.value(0);
        return QStringLiteral(
                   "messages: %1; ends telling the folder is removed: %2; says an old file was kept: %3; "
                   "left: '%4'; dialog: %5; progress bar: %6 at %7; command box: '%8'; main window: %9")
            .arg(shown.size())
            .arg(text.endsWith(QStringLiteral("\n\n") + removed) ? "yes" : "no")
            .arg(text.contains(t.own({own_messages::disk_full, {QStringLiteral("X")}}).section(QChar('.'), 1))
                     ? "yes"
                     : "no")
            .arg(QDir(target).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).join(','))
            .arg(d->isVisible() ? "open" : "closed")
            .arg(in<QProgressBar>(d, "ProgressBar1")->isVisible() ? "shown" : "hidden")
            .arg(in<QProgressBar>(d, "ProgressBar1")->value())
            .arg(command_box(*p.x).text())
            .arg(p.x->w->isEnabled() ? "enabled" : "disabled");
    });
    QCOMPARE(seen, QStringLiteral(
                       "messages: 1; ends telling the folder is removed: yes; says an old file was kept: "
                       "no; left: ''; dialog: open; progress bar: shown at 0; command box: ''; main "
                       "window: disabled"));
    prompts::record().clear();
    QTest::mouseClick(in<QPushButton>(d, "cmd_export"), Qt::LeftButton);
    QCOMPARE(messages(), QStringList{});
    QVERIFY(!d->isVisible());
    QVERIFY(QFileInfo(folder + "/Sortie.exp").isFile());
    QCOMPARE(read(folder + "/photo/koi.jpg"), QByteArray("koi a"));
}

void tst_export::close_box_enables_the_main_window() {
    PhotoSession p;
    p.x->trigger("mnu_export");
    QPointer<frm_export> d = p.dialog();
    QVERIFY(!p.x->w->isEnabled());
    d->close();
    QVERIFY(p.x->w->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d);
    QVERIFY(!export_window());
}

void tst_export::escape_closes_as_the_close_box_data() {
    QTest::addColumn<QString>("click"); // the box clicked into first, "" for none
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("as it opens") << QString() << QStringList{"Esc"};
    QTest::newRow("in the folder box") << "Dir1" << QStringList{"Esc"};
    QTest::newRow("in the name box, a name typed") << "txt_nom_fichier" << QStringList{"End", "X", "Esc"};
    QTest::newRow("a box back by Shift+Tab") << "txt_nom_fichier" << QStringList{"Shift+Tab", "Esc"};
    QTest::newRow("a box on by Tab") << "txt_nom_fichier" << QStringList{"Tab", "Esc"};
    QTest::newRow("a tick box clicked") << "chk_prix" << QStringList{"Esc"};
}

// Escape, wherever the focus is in the export dialog, closes it as its close box does: the
// dialog is gone, the main window usable again, and nothing is exported.
void tst_export::escape_closes_as_the_close_box() {
    QFETCH(QString, click);
    QFETCH(QStringList, keys);
    PhotoSession p;
    // The news window the start-up shows at its end does not come in the middle.
    wait_for_start_up(*p.x->w);
    QTemporaryDir target;
    p.x->trigger("mnu_export");
    QPointer<frm_export> d = p.dialog();
    QVERIFY(d && d->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(d));
    QVERIFY(!p.x->w->isEnabled());
    in<QLineEdit>(d, "Dir1")->setText(target.path());
    if (!click.isEmpty()) QTest::mouseClick(in<QWidget>(d, click.toUtf8().constData()), Qt::LeftButton);
    prompts::record().clear();
    for (const QString &key : keys) {
        QVERIFY(d);
        QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == d);
        const QKeyCombination k = key == QStringLiteral("Shift+Tab")
                                      ? QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)
                                      : QKeySequence::fromString(key)[0];
        QTest::keyClick(static_cast<QWidget *>(nullptr), k.key(), k.keyboardModifiers());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!d);
    QVERIFY(!export_window());
    QVERIFY(p.x->w->isEnabled());
    QCOMPARE(prompts::record().size(), 0);
    QCOMPARE(QDir(target.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

// Opening the export brings a photo line of the oldest form (a bare path) to the current one and
// saves it, as showing its record would; the record is not shown for that: the fish page's empty
// sheet stays as the export opened it.
void tst_export::opening_brings_old_photo_lines_up_unseen() {
    QStringList lines = output_fixtures::records();
    lines[output_fixtures::fish - 1 + 7] = QStringLiteral("/photos/koi.jpg");
    Session x(lines);
    QTest::mouseClick(control<QPushButton>(*x.w, "cmd_poisson"), Qt::LeftButton);
    auto *name = control<QComboBox>(*x.w, "cbo_tab1_1");
    const QString empty_sheet = name->currentText();
    QVERIFY(empty_sheet != QStringLiteral("Koi"));
    x.trigger("mnu_export");
    QVERIFY(export_window() && export_window()->isVisible());
    const QString upgraded = x.w->records().text(output_fixtures::fish + 7);
    QVERIFY2(upgraded.startsWith(QStringLiteral("[001]/photos/koi.jpg")), qPrintable(upgraded));
    const photo_list::Parsed parsed = photo_list::parse(upgraded);
    QCOMPARE(parsed.entries.size(), 1);
    QVERIFY(!parsed.entries.first().guid.isEmpty());
    QVERIFY(read(x.qvr).contains(upgraded.toLatin1()));
    QCOMPARE(x.w->shown().index_fiche(), 0);
    QCOMPARE(name->currentText(), empty_sheet);
}

QTEST_MAIN(tst_export)
#include "tst_export.moc"
