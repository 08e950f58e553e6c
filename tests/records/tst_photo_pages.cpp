// The photos of records on their pages, driven as the user drives them: the kind buttons and
// the list rows clicked, and checked on what the photo area shows.
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "../analyses/analysis_fixtures.h"
#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "support/fixture.h"
#include "support/program.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// The pond all the records in the data file belong to; Session picks it by this text in the pond
// box, so the two must match.
const QString pond = QStringLiteral("Bassin nord");

// Builds one photo entry as the photo line holds it: the number in brackets padded to three
// digits, the path closed by s254, the caption by s255, the GUID by s253, then two "00" fields
// closed by s252 and s251. For number 1 the entry starts "[001]". A whole line is entries simply
// joined, so expected lines after Accept are built the same way.
QString photo_entry(int number, const QString &path, const QString &caption, const QString &guid = guid_a) {
    return QStringLiteral("[%1]").arg(number, 3, 10, QChar('0')) + path + s254 + caption + s255 + guid +
           s253 + QStringLiteral("00") + s252 + QStringLiteral("00") + s251;
}

// Today's date in day/month/year form, the form the logbook and analysis fixtures receive their
// dates in here.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A keeper's data file: a pond, a logbook entry with two photos, a disease with one photo that
// is gone from the disk, an analysis and a fish with two photos; the photo files lie in
// `pictures`.
struct Files {
    // Files is declared before Session in each test, so the folder and the photos outlive the
    // window that reads them.
    ProgramFolder folder;
    // QTemporaryDir removes itself and its photos when Files goes, so each test starts with
    // freshly written files.
    QTemporaryDir pictures;
    // Full paths of the two photos carried by both the logbook entry and the fish, kept for
    // tooltips and expected lines.
    QString first, second;

    // `language`: the shipped language file the settings name; the fixture's own when empty.
    // `settings`: lines of the settings file besides the data file and the language.
    explicit Files(const QString &language = QString(), QMap<int, QString> settings = {}) {
        // One photo is landscape and one portrait, so the size of the picture label shows which of
        // them is displayed.
        first = photo(QStringLiteral("first.jpg"), QSize(640, 480));
        second = photo(QStringLiteral("second.jpg"), QSize(600, 800));
        QStringList lines = record(record_layout::pond, {{1, pond}, {18, header()}, {19, pond}});
        QStringList entry = analysis_fixtures::logbook(today(), QStringLiteral("Poissons"),
                                                       QStringLiteral("Nourriture"), pond);
        // The logbook entry's photo line is replaced with two entries, so it opens with two photos
        // to browse.
        entry[record_layout::photos_line] = photo_entry(1, first, QStringLiteral("au printemps")) +
                                            photo_entry(2, second, QStringLiteral("en été"));
        lines += entry;
        QStringList sick =
            analysis_fixtures::disease(QStringLiteral("04/05/2024"), QStringLiteral("Kohaku"),
                                       QStringLiteral("Points blancs"), QStringLiteral("Ichthyo"), pond);
        // The disease names a file under pictures that photo() never writes, which gives the
        // missing-photo case.
        sick[record_layout::photos_line] =
            photo_entry(1, pictures.filePath(QStringLiteral("gone.jpg")), QStringLiteral("parti"));
        lines += sick;
        lines += analysis_fixtures::analysis(today(), QStringLiteral("09:00:00"), QStringLiteral("Skimmer"),
                                             pond, {{1, QStringLiteral("18")}});
        // Field 7 of the fish holds its photos; Session::fish_photos_line reads that same line
        // back.
        lines += record(record_layout::fish, {{1, "Koi"}, {7, fish_photos()}, {18, header()}, {19, pond}});
        const QString path = folder.file(QStringLiteral("etang.qvr"));
        write_file(path, data_file_bytes(lines));
        // Setting 4 names the data file; setting 2 is written only when a language is given and
        // then points at a shipped language file.
        settings.insert(4, path);
        if (!language.isEmpty())
            settings.insert(2, source_resources() + QChar('/') + language + QStringLiteral(".lng"));
        folder.write_settings(settings);
        // Prompts recorded by earlier tests are dropped, so messages() sees none of them.
        prompts::record().clear();
    }
    // The fish's photo line exactly as written, for checking that the record line has not changed.
    QString fish_photos() const {
        return photo_entry(1, first, QStringLiteral("au printemps")) +
               photo_entry(2, second, QStringLiteral("en été"));
    }
    // Writes a plain green JPEG of the given size into pictures and returns its full path. A
    // failed write ends the run at once through qFatal, instead of letting later checks fail for
    // no clear reason.
    QString photo(const QString &name, QSize size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(40, 160, 60));
        const QString path = pictures.filePath(name);
        if (!QImageWriter(path, "jpeg").write(img)) qFatal("cannot write the test photo");
        return path;
    }
};

// The main window started and set on the test pond, with helpers that drive it as a user would and
// read back what it shows.
struct Session {
    // When the Session goes out of scope the window is destroyed, which lets the save-and-reopen
    // test start a second window on the same file.
    std::unique_ptr<frm_merovandilstek> w;
    Session() {
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("start-up failed");
        QComboBox *c = control<QComboBox>(*w, "cbo_nom");
        // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is
        // emitted by hand to load the pond as if it had been picked.
        c->setCurrentIndex(c->findText(pond));
        emit c->activated(c->currentIndex());
        // Prompts from start-up and from choosing the pond are cleared, so messages() holds only
        // what the test causes.
        prompts::record().clear();
    }
    Photos &ph() { return w->photos(); }
    // Language text n of the window, so expectations follow whatever language file is loaded.
    QString text(int n) const { return w->texts().at(n); }
    void click(QPushButton *b) {
        // A click on a disabled button would silently do nothing, so the button is checked first
        // and a failure names it.
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void click_row(int row) {
        QTreeView *v = control<QTreeView>(*w, "ListView1");
        // Item views take mouse events on their viewport; the click lands at the centre of the
        // row's first column.
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(row, 0)).center());
    }
    QString line(qsizetype n) const { return w->records().text(n); }
    // isVisibleTo measures visibility against the window, so the result does not depend on whether
    // the window itself is on screen.
    bool edit_buttons_shown() {
        for (QPushButton *b :
             {control<QPushButton>(*w, "cmd_ajouter_image"), control<QPushButton>(*w, "cmd_modifier_image"),
              control<QPushButton>(*w, "cmd_supprimer_image"), control<QPushButton>(*w, "cmd_insérer")})
            if (!b->isVisibleTo(w.get())) return false;
        return true;
    }
    // This is not the negation of edit_buttons_shown: it needs all four hidden, so a set that is
    // half shown fails both.
    bool edit_buttons_hidden() {
        for (QPushButton *b :
             {control<QPushButton>(*w, "cmd_ajouter_image"), control<QPushButton>(*w, "cmd_modifier_image"),
              control<QPushButton>(*w, "cmd_supprimer_image"), control<QPushButton>(*w, "cmd_insérer")})
            if (b->isVisibleTo(w.get())) return false;
        return true;
    }
    QStringList paths() {
        QStringList out;
        // The photo table is numbered from 1 to nb_photos. Only file names are kept, so
        // comparisons do not depend on the temporary directory.
        for (int k = 1; k <= ph().nb_photos(); ++k)
            out << QFileInfo(ph().table_photos()[k].path).fileName();
        return out;
    }
    QStringList captions() {
        QStringList out;
        for (int k = 1; k <= ph().nb_photos(); ++k)
            out << ph().table_photos()[k].caption;
        return out;
    }
    // The fish page with the fish shown.
    void show_fish() {
        click(control<QPushButton>(*w, "cmd_poisson"));
        click_row(0);
        QCOMPARE(w->shown().index_fiche(), fish);
    }
    // In this data file records lie 20 lines apart: the logbook entry starts at 21, the disease at
    // 41 and the fish at 81.
    static constexpr qsizetype fish = 81;
    static constexpr qsizetype fish_photos_line = fish + 7;
    // isHidden tells whether a widget was hidden explicitly, regardless of whether the window is
    // shown.
    bool commands_shown() {
        for (QWidget *c : ph().photo_commands())
            if (c->isHidden()) return false;
        return true;
    }
    // Besides every photo command, the photo combo box must also be hidden.
    bool commands_hidden() {
        for (QWidget *c : ph().photo_commands())
            if (!c->isHidden()) return false;
        return control<QComboBox>(*w, "cbo_photos")->isHidden();
    }
    QStringList messages() {
        QStringList out;
        // Only prompts of kind "message" are counted.
        for (const prompts::Shown &s : prompts::record())
            if (s.kind == QStringLiteral("message")) out << s.text;
        return out;
    }
};

} // namespace

class TestPhotoPages : public QObject {
    Q_OBJECT
private slots:
    void logbook_entry_shows_its_photos();
    void kind_button_hides_the_photos_and_stops_the_slide_show();
    void identical_and_similar_stop_the_slide_show_data();
    void identical_and_similar_stop_the_slide_show();
    void missing_photo_of_a_disease_data();
    void missing_photo_of_a_disease();
    void analysis_page_shows_the_bare_default_picture();
    void photo_changes_reach_the_record_at_accept();
    void cancel_brings_back_the_stored_photos();
    void saved_photos_come_back_after_open();
    void added_fish_keeps_its_photo();
};

void TestPhotoPages::logbook_entry_shows_its_photos() {
    Files f;
    Session s;
    s.click(control<QPushButton>(*s.w, "cmd_logbook"));
    // The empty sheet: the default picture, nothing to browse.
    QVERIFY(s.commands_hidden());
    // With no photo, the caption box holds language text 226; new photos receive the same text as
    // their caption.
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    // The default picture sits 90 pixels down; the missing-photo test checks the same position.
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry().top(), 90);
    s.click_row(0);
    QCOMPARE(s.w->shown().index_fiche(), 21);
    QCOMPARE(s.ph().nb_photos(), 2);
    // A record opens on its last photo, so photo 2 is current.
    QCOMPARE(s.ph().photo_courante(), 2);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("en été"));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), f.second);
    // 600x800 fitted into 320 pixels keeps its 3:4 shape as 240x320; photo 1, at 640x480, gives
    // 320x240 below.
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->size(), QSize(240, 320));
    QVERIFY(s.commands_shown());
    // The back button shows the number of the photo it leads to: 1 while photo 2 is shown.
    QCOMPARE(control<QPushButton>(*s.w, "cmd_image_moins")->text(), QStringLiteral("<< 1 <<"));
    QVERIFY(control<QPushButton>(*s.w, "cmd_slide_show")->isEnabled());
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("au printemps"));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->size(), QSize(320, 240));
    // Both photo files exist, so no message should appear.
    QVERIFY(s.messages().isEmpty());
}

void TestPhotoPages::kind_button_hides_the_photos_and_stops_the_slide_show() {
    Files f;
    Session s;
    s.click(control<QPushButton>(*s.w, "cmd_logbook"));
    s.click_row(0);
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    // Starting the slide show sets photo_en_cours to 1; the kind button must reset it to 0.
    QCOMPARE(s.ph().photo_en_cours(), 1);
    s.click(control<QPushButton>(*s.w, "cmd_maladie"));
    QCOMPARE(s.ph().photo_en_cours(), 0);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_slide_show")->text(), s.text(227));
    QVERIFY(s.commands_hidden());
    const int shown = s.ph().photo_courante();
    // Timer1_Timer is called directly six times rather than waiting on a real timer; neither the
    // shown photo nor the caption may change.
    for (int tick = 0; tick < 6; ++tick)
        s.ph().Timer1_Timer();
    QCOMPARE(s.ph().photo_courante(), shown);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
}

void TestPhotoPages::identical_and_similar_stop_the_slide_show_data() {
    QTest::addColumn<bool>("searching");
    QTest::addColumn<QString>("command");
    QTest::newRow("logbook list, identical button") << false << "cmd_identique";
    QTest::newRow("logbook list, similar button") << false << "cmd_semblable";
    QTest::newRow("logbook list, identical entries menu") << false << "mnu_fiche_identique";
    QTest::newRow("search list, identical entries menu") << true << "mnu_fiche_identique";
    QTest::newRow("search list, similar entries menu") << true << "mnu_fiche_semblable";
}

// The identical and similar commands show the logbook list with an empty sheet, as the logbook
// button does: its button marked, the slide show of the entry left stopped, and the idle view
// free to come after the idle delay (one minute here).
void TestPhotoPages::identical_and_similar_stop_the_slide_show() {
    QFETCH(bool, searching);
    QFETCH(QString, command);
    // Setting 20 is given 1: the one-minute idle delay that the single tick at the end must reach.
    Files f(QString(), {{20, QStringLiteral("1")}});
    Session s;
    constexpr qsizetype entry = 21;
    if (searching) {
        // The handler is registered before the menu is triggered, because the search dialog is
        // modal and has to be answered while it is open. It types the search text and presses OK.
        when_modal<Dialog>([](Dialog *d) {
            control<QPlainTextEdit>(*d, "txt_texte")->setPlainText(QStringLiteral("Nourriture"));
            control<QPushButton>(*d, "OKButton")->click();
        });
        s.w->menu(QStringLiteral("mnu_rechercher"))->trigger();
    } else {
        s.click(control<QPushButton>(*s.w, "cmd_logbook"));
    }
    const QColor red(255, 0, 0);
    // The logbook button turns red only when the list came from that button, not from a search.
    QCOMPARE(control<QPushButton>(*s.w, "cmd_logbook")->palette().color(QPalette::Button) == red, !searching);
    // The entry is found by its record line rather than assumed to be at a given row.
    const int row = s.w->list().row_of(entry);
    QVERIFY(row >= 0);
    s.click_row(row);
    QCOMPARE(s.w->shown().index_fiche(), int(entry));
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    QCOMPARE(s.ph().photo_en_cours(), 1);

    // Menu commands are checked for being enabled and then triggered as actions; button commands
    // go through click().
    if (command.startsWith(QStringLiteral("mnu_"))) {
        QVERIFY(s.w->menu(command)->isEnabled());
        s.w->menu(command)->trigger();
    } else {
        s.click(control<QPushButton>(*s.w, command));
    }
    // No record is shown now, yet the entry is still listed.
    QCOMPARE(s.w->shown().index_fiche(), 0);
    QVERIFY(s.w->list().row_of(entry) >= 0);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_logbook")->palette().color(QPalette::Button), red);
    for (const char *other :
         {"cmd_poisson", "cmd_plante", "cmd_matériel", "cmd_analyse", "cmd_étang", "cmd_maladie"})
        QVERIFY2(control<QPushButton>(*s.w, other)->palette().color(QPalette::Button) != red, other);
    QCOMPARE(s.ph().photo_en_cours(), 0);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_slide_show")->text(), s.text(227));
    QVERIFY(s.commands_hidden());

    // The slide show's clock goes on ticking: the empty sheet keeps its default picture.
    QLabel *picture = control<QLabel>(*s.w, "pct_image");
    // The default picture is captured as an image so it can be compared after the ticks.
    const QImage empty = picture->pixmap().toImage();
    for (int tick = 0; tick < 6; ++tick)
        s.ph().Timer1_Timer();
    QCOMPARE(picture->pixmap().toImage(), empty);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));

    // A minute without work brings the idle view.
    s.w->idle_countdown().tick();
    // With the delay set to one minute, a single tick of the idle countdown is enough to reach the
    // idle view, which hides both the list and the picture.
    QVERIFY(s.w->idle_countdown().idle());
    QVERIFY(control<QTreeView>(*s.w, "ListView1")->isHidden());
    QVERIFY(picture->isHidden());
}

// A photo gone from the disk: the disease still shows, with the default picture, and one
// message in the user's language names the photo. It is said once while the program runs: the
// disease shown again, other pages, a save and the disease page again say nothing more.
void TestPhotoPages::missing_photo_of_a_disease_data() {
    // Each row gives a shipped language file and that language's number for own_messages, so the
    // expected message is built in the same language.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("number");
    QTest::newRow("English") << "English" << own_messages::english;
    QTest::newRow("Italian") << "Italiano" << own_messages::italian;
}

void TestPhotoPages::missing_photo_of_a_disease() {
    QFETCH(QString, language);
    QFETCH(int, number);
    Files f(language);
    Session s;
    const QString gone = f.pictures.filePath(QStringLiteral("gone.jpg"));
    // The single message expected, naming the full path of the missing file.
    const QStringList once = {own_messages::text(own_messages::photo_not_found, number).arg(gone)};
    s.click(control<QPushButton>(*s.w, "cmd_maladie"));
    s.click_row(0);
    QCOMPARE(s.w->shown().index_fiche(), 41);
    QCOMPARE(control<QComboBox>(*s.w, "cbo_tab1_2")->currentText(), QStringLiteral("Kohaku"));
    QCOMPARE(s.messages(), once);
    QCOMPARE(s.ph().nb_photos(), 1);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry().top(), 90);
    QVERIFY(!s.ph().photo_affichée());
    // A screenshot is saved for each language, under a name that carries the language.
    save_screenshot(s.w.get(), QStringLiteral("photo_missing_window_") + language);

    // The disease is shown again, then the logbook, then the disease once more, then a save and
    // the disease again; none of these may add a second message.
    s.click_row(0);
    s.click(control<QPushButton>(*s.w, "cmd_logbook"));
    s.click_row(0);
    s.click(control<QPushButton>(*s.w, "cmd_maladie"));
    s.click_row(0);
    // The data is marked unsaved first, so that data_sauvegardé being true afterwards shows the
    // save actually ran.
    s.w->records().set_data_sauvegardé(false);
    s.w->menu(QStringLiteral("mnu_enregistrer"))->trigger();
    QVERIFY(s.w->records().data_sauvegardé());
    s.click_row(0);
    QCOMPARE(s.messages(), once);
    QCOMPARE(s.w->shown().index_fiche(), 41);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry().top(), 90);
    QVERIFY(!s.ph().photo_affichée());
}

void TestPhotoPages::analysis_page_shows_the_bare_default_picture() {
    Files f;
    Session s;
    s.click(control<QPushButton>(*s.w, "cmd_logbook"));
    s.click_row(0);
    s.click(control<QPushButton>(*s.w, "cmd_analyse"));
    QVERIFY(s.commands_hidden());
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    QVERIFY(!s.ph().photo_affichée());
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->size(), QSize(320, 240));
    const QImage img = control<QLabel>(*s.w, "pct_image")->pixmap().toImage();
    // Counts pixels with strong red and green and little blue; the analysis page must show its
    // default picture with none of them.
    int yellow = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 90) ++yellow;
        }
    QCOMPARE(yellow, 0);
}

// While a fish is modified, photos are added, inserted and deleted in the photo table only;
// Accept writes them into the record's photo line, in their new order.
void TestPhotoPages::photo_changes_reach_the_record_at_accept() {
    Files f;
    Session s;
    s.show_fish();
    // The photo edit buttons stay hidden until Modify is pressed.
    QVERIFY(s.edit_buttons_hidden());
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    s.click(control<QPushButton>(*s.w, "cmd_modifier"));
    // Modify stops the slide show that was started just before.
    QCOMPARE(s.ph().photo_en_cours(), 0);
    QVERIFY(s.edit_buttons_shown());
    const QString third = f.photo(QStringLiteral("third.jpg"), QSize(800, 600));
    const QString inserted = f.photo(QStringLiteral("inserted.jpg"), QSize(300, 400));
    // The queued answer is what the file prompt receives: OK with this path, so no dialog waits
    // for a user.
    prompts::queue({prompts::Answer::ok, third, {}});
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    // Add puts the new photo at the end, whichever photo is shown.
    QCOMPARE(s.paths(), (QStringList{"first.jpg", "second.jpg", "third.jpg"}));
    // Two steps back from photo 3 reach photo 1, and Insert places the new photo before it.
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    prompts::queue({prompts::Answer::ok, inserted, {}});
    s.click(control<QPushButton>(*s.w, "cmd_insérer"));
    QCOMPARE(s.paths(), (QStringList{"inserted.jpg", "first.jpg", "second.jpg", "third.jpg"}));
    // One step forward reaches photo 2, first.jpg, which is then deleted.
    s.click(control<QPushButton>(*s.w, "cmd_image_plus"));
    s.click(control<QPushButton>(*s.w, "cmd_supprimer_image"));
    QCOMPARE(s.paths(), (QStringList{"inserted.jpg", "second.jpg", "third.jpg"}));
    // Nothing reaches the record before Accept.
    QCOMPARE(s.line(Session::fish_photos_line), f.fish_photos());
    // New photos receive fresh GUIDs, so theirs are read from the table to build the expected
    // line.
    const QString guid_inserted = s.ph().table_photos()[1].guid;
    const QString guid_third = s.ph().table_photos()[3].guid;

    s.click(control<QPushButton>(*s.w, "cmd_accepter"));
    // The photos are numbered in their new order. The two new ones carry language text 226 and
    // their own GUIDs, while second.jpg keeps its caption and the GUID it was written with.
    QCOMPARE(s.line(Session::fish_photos_line), photo_entry(1, inserted, s.text(226), guid_inserted) +
                                                    photo_entry(2, f.second, QStringLiteral("en été")) +
                                                    photo_entry(3, third, s.text(226), guid_third));
    QVERIFY(s.edit_buttons_hidden());
    QCOMPARE(s.ph().nb_photos(), 3);
    // After Accept the last photo is the one shown.
    QCOMPARE(s.ph().photo_courante(), 3);
    QVERIFY(s.commands_shown());
    QVERIFY(control<QPushButton>(*s.w, "cmd_slide_show")->isEnabled());
    QVERIFY(s.messages().isEmpty());
}

void TestPhotoPages::cancel_brings_back_the_stored_photos() {
    Files f;
    Session s;
    s.show_fish();
    s.click(control<QPushButton>(*s.w, "cmd_modifier"));
    // The fish opens on photo 2, so Delete removes second.jpg.
    s.click(control<QPushButton>(*s.w, "cmd_supprimer_image"));
    prompts::queue({prompts::Answer::ok, f.photo(QStringLiteral("third.jpg"), QSize(640, 480)), {}});
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    QCOMPARE(s.paths(), (QStringList{"first.jpg", "third.jpg"}));
    // Cancel reloads the table from the record line, which still holds both original photos.
    s.click(control<QPushButton>(*s.w, "cmd_annuler"));
    QVERIFY(s.edit_buttons_hidden());
    QCOMPARE(s.paths(), (QStringList{"first.jpg", "second.jpg"}));
    QCOMPARE(s.captions(), (QStringList{"au printemps", "en été"}));
    // The caption of the last photo, the one shown after the reload.
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("en été"));
    QCOMPARE(s.line(Session::fish_photos_line), f.fish_photos());
}

// Saved and opened again, the photos, their captions and their order come back.
void TestPhotoPages::saved_photos_come_back_after_open() {
    Files f;
    // The file is written before the first session, so it exists when the prompt returns its path.
    const QString third = f.photo(QStringLiteral("third.jpg"), QSize(640, 480));
    {
        Session s;
        s.show_fish();
        s.click(control<QPushButton>(*s.w, "cmd_modifier"));
        // Inserted before photo 2, the one shown.
        prompts::queue({prompts::Answer::ok, third, {}});
        s.click(control<QPushButton>(*s.w, "cmd_insérer"));
        QLineEdit *box = control<QLineEdit>(*s.w, "txt_photo");
        box->setFocus();
        // Selecting all first makes the typed caption replace the default one.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("le bassin"));
        // The focus-out event is sent directly; the caption found after reopening shows that
        // leaving the box is what stores it.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box, &out);
        s.click(control<QPushButton>(*s.w, "cmd_accepter"));
        // Exit with save writes the data file; the window then goes with the Session, before a
        // second one opens the same file through the settings.
        s.click(control<QPushButton>(*s.w, "cmd_sortir_sauver"));
        QVERIFY(s.messages().isEmpty());
    }
    Session again;
    again.show_fish();
    // third.jpg sits between the two others because it was inserted before photo 2.
    QCOMPARE(again.paths(), (QStringList{"first.jpg", "third.jpg", "second.jpg"}));
    QCOMPARE(again.captions(), (QStringList{"au printemps", "le bassin", "en été"}));
    // The photo combo box holds one item for each photo.
    QCOMPARE(control<QComboBox>(*again.w, "cbo_photos")->count(), 3);
    QCOMPARE(control<QLineEdit>(*again.w, "txt_photo")->text(), QStringLiteral("en été"));
}

void TestPhotoPages::added_fish_keeps_its_photo() {
    Files f;
    Session s;
    s.click(control<QPushButton>(*s.w, "cmd_poisson"));
    s.click(control<QPushButton>(*s.w, "cmd_ajouter"));
    QVERIFY(s.edit_buttons_shown());
    QCOMPARE(s.ph().nb_photos(), 0);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    // The file name contains a space, and the path still has to reach the record unchanged.
    const QString photo = f.photo(QStringLiteral("new fish.jpg"), QSize(640, 480));
    prompts::queue({prompts::Answer::ok, photo, {}});
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    QCOMPARE(s.ph().nb_photos(), 1);
    // Insert needs a photo to be shown, so it becomes enabled only now.
    QVERIFY(control<QPushButton>(*s.w, "cmd_insérer")->isEnabled());
    const QString guid = s.ph().table_photos()[1].guid;
    s.click(control<QPushButton>(*s.w, "cmd_accepter"));
    QVERIFY(s.edit_buttons_hidden());
    // The new fish follows the last record, 20 lines after the fish at 81. Its first line is
    // record_layout::fish, as for the fish in Files, and its photos are in field 7.
    const qsizetype added = Session::fish + 20;
    QCOMPARE(s.line(added), record_layout::fish);
    QCOMPARE(s.line(added + 7), photo_entry(1, photo, s.text(226), guid));
}

QTEST_MAIN(TestPhotoPages)
#include "tst_photo_pages.moc"
