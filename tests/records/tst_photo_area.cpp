/*
 * Drives the photo area of the main window through its real widgets and checks what a user would
 * see. Each test builds a Session, which writes its settings, opens the window, writes
 * solid-colour JPEG files into a temporary folder, and loads a data file whose photo line names
 * them. The tests then check the frame, caption box, browse buttons, photo list, slide show,
 * enlargement window and editing commands. Dialog answers are queued before the click that opens
 * the dialog, and the prompt record is read back afterwards. Photo table entries are read from
 * index 1, as the loops in captions and paths show.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QImageIOHandler>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <cmath>
#include <memory>
#include <sys/stat.h>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "platform/core/guid.h"
#include "platform/core/own_messages.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/photo_list.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/frm_bg.h"
#include "records/kind_page.h"
#include "records/list_content.h"
#include "records/photos.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

// Fill colour of every generated test photo; near() compares frame pixels against it to tell photo
// from frame background.
const QColor photo_green(40, 160, 60);

// One photo of a record as the data file holds it.
struct Stored {
    // Absolute path written into the record's photo line; tests may also name files that do not
    // exist.
    QString path;
    // Text shown in the caption box and after the number in the photo list.
    QString caption;
    // Tests set "01" to get the red marking on the frame and the warnings and refusals of the
    // replace and delete commands.
    QString status = QStringLiteral("00");
};

// Builds the value of field 7, one block per photo: a bracketed three-digit number from 1, the
// path, s254, the caption, s255, a guid, s253, a fixed "00", s252, the status and s251. For two
// photos the blocks begin "[001]" and "[002]". An empty vector gives an empty line, which is what
// a record without photos holds.
QString photo_line(const QVector<Stored> &photos) {
    // Only two guids exist, so photos 1, 3 and 5 share guid_a; tests of added photos check the new
    // guid differs from both.
    const QStringList guids = {guid_a, guid_b};
    QString line;
    for (int k = 0; k < photos.size(); ++k) {
        // arg(k + 1, 3, 10, '0') pads the number to three digits in base 10, so k = 9 gives
        // "[010]".
        line += QStringLiteral("[%1]").arg(k + 1, 3, 10, QChar('0')) + photos[k].path + s254 +
                photos[k].caption + s255 + guids[k % 2] + s253 + QStringLiteral("00") + s252 +
                photos[k].status + s251;
    }
    return line;
}

bool near(const QColor &a, const QColor &b) {
    // Each channel must be within 39 of the other colour, which allows for the drift that JPEG
    // encoding and scaling put into a flat colour.
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// How many pixels of `area` are a clear red: the labels drawn over a photo.
int red_pixels(const QImage &img, const QRect &area) {
    // Both edges are included, since QRect::bottom() and right() are the last row and column. A
    // QRect(10, 10, 50, 20) therefore scans 50 × 20 pixels.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++n;
        }
    return n;
}

// A page whose record display shows the record's photos, as every display of a kind with
// photos does.
class PhotoPage : public KindPage {
public:
    // The window is given a pointer to this page in open_ponds, so the page must stay alive as
    // long as the test uses the window.
    PhotoPage(frm_merovandilstek &w, RecordKind kind) : w_(w), kind_(kind) {}
    RecordKind kind() const override { return kind_; }
    void open() override {}
    void build_list() override {}
    void prepare_sheet() override {}
    void display() override {
        // Index 0 means no record is shown, as after open_ponds: the empty area is drawn instead
        // of reading a photo table. Otherwise the table is filled from the record and then drawn.
        if (w_.shown().index_fiche() == 0) {
            w_.photos().image_vide();
            return;
        }
        w_.photos().remplire_photos();
        w_.photos().affiche_photos();
    }

private:
    frm_merovandilstek &w_;
    RecordKind kind_;
};

// A list of records by their first line: one "Nom" column and the hidden "index".
class RecordsContent : public ListContent {
public:
    // The "index" column has width 0 so it stays out of sight while still carrying the record
    // number.
    QVector<ListColumn> columns() const override {
        return {{QStringLiteral("Nom"), 100, sort_keys::Type::text},
                {QStringLiteral("index"), 0, sort_keys::Type::number}};
    }
    QString cell(qsizetype first, int column) const override {
        return column == 0 ? QStringLiteral("record %1").arg(first) : QStringLiteral(" %1").arg(first);
    }
    sort_keys::Key sort_key(qsizetype first, int column) const override {
        // Every column, the number one included, is keyed as text.
        return sort_keys::text_key(cell(first, column));
    }
};

// The main window after the start-up, with a fish record whose photo files lie in a folder of
// their own; the record is shown as every record display shows its photos.
struct Session {
    ProgramFolder folder;
    QTemporaryDir pictures;
    std::unique_ptr<frm_merovandilstek> w;

    // The settings file is written before the window is built, so charge_ini reads the fixture's
    // settings. French is loaded so that message texts can be compared with own_messages::french.
    // The window is shown so that geometry and visibility reflect a laid-out form.
    Session() {
        prompts::record().clear();
        folder.write_settings();
        w = std::make_unique<frm_merovandilstek>();
        w->settings_file().charge_ini();
        use_language(QStringLiteral("Français"));
        w->list().set_couleur_liste(QStringLiteral("&HEADFD7"));
        w->placement_boutons();
        w->show();
    }
    // The shipped language file `name`, as if it were loaded: its texts and its own messages.
    void use_language(const QString &name) {
        // The path is stored first, because read takes it back from chemin_lng.
        w->texts().set_chemin_lng(source_resources() + QChar('/') + name + QStringLiteral(".lng"));
        w->texts().set_texts(language_file::read(w->texts().chemin_lng()).texts);
    }
    Photos &ph() { return w->photos(); }
    // The n-th text of the loaded language; comparing against it keeps the expectations true in
    // whatever language is loaded.
    QString text(int n) { return w->texts().at(n); }

    QString photo(const QString &name, QSize size, const QColor &colour = photo_green,
                  QImageIOHandler::Transformations turn = QImageIOHandler::TransformationNone) {
        // RGB32 with one fill colour, so every pixel of the decoded photo is close to `colour`.
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = pictures.filePath(name);
        QImageWriter writer(path, "jpeg");
        writer.setQuality(95);
        // The transformation is stored in the file, so a reader that applies orientation sees the
        // image turned while its stored size stays as given.
        writer.setTransformation(turn);
        // A write failure aborts the whole run with qFatal rather than failing one test, since no
        // test could go on without the file.
        if (!writer.write(img)) qFatal("cannot write the test photo");
        return path;
    }
    // `count` photos 640 × 480 named p1.jpg ... with the captions "photo 1" ...
    QVector<Stored> photos(int count) {
        // count 3 gives p1.jpg, p2.jpg, p3.jpg with captions "photo 1" to "photo 3" and status
        // "00"; count 0 gives an empty vector.
        QVector<Stored> out;
        for (int k = 1; k <= count; ++k)
            out.append({photo(QStringLiteral("p%1.jpg").arg(k), QSize(640, 480)),
                        QStringLiteral("photo %1").arg(k)});
        return out;
    }

    // Loads a data file holding one fish with these photos and shows it.
    void open_fish(const QVector<Stored> &stored) {
        // Every call rewrites the same fish.qvr, so a test can open several fish in turn, as
        // screenshots does.
        const QString path = folder.file(QStringLiteral("fish.qvr"));
        // Field 1 "Koi", field 7 the photo line, field 18 the fixture header and field 19 "Bassin"
        // make one fish record.
        write_file(path, data_file_bytes(
                             record(record_layout::fish,
                                    {{1, "Koi"}, {7, photo_line(stored)}, {18, header()}, {19, "Bassin"}})));
        w->records().set_chemin_qvr(path);
        // A data file that does not load ends the run, since every check after it would be
        // meaningless.
        if (!w->data_file_commands().Charge_qvr()) qFatal("fixture did not load");
        w->shown().set_kind(RecordKind::fish);
        w->shown().show_record(1);
        // Fills the photo table and draws it, as the record display does when a fish is shown.
        show_record();
    }
    // Two ponds on the pond page, listed; the first with `stored` photos, the second with none.
    void open_ponds(const QVector<Stored> &stored, PhotoPage &page) {
        const QString path = folder.file(QStringLiteral("ponds.qvr"));
        // The second pond has no field 7, so it has no photos at all.
        write_file(
            path,
            data_file_bytes(record(record_layout::pond,
                                   {{1, "Bassin"}, {7, photo_line(stored)}, {18, header()}, {19, "Bassin"}}) +
                            record(record_layout::pond, {{1, "Mare"}, {18, header()}, {19, "Mare"}})));
        w->records().set_chemin_qvr(path);
        if (!w->data_file_commands().Charge_qvr()) qFatal("fixture did not load");
        // The page is registered before the kind is set, so the pond display runs
        // PhotoPage::display.
        w->set_page(RecordKind::pond, &page);
        w->shown().set_kind(RecordKind::pond);
        // show_record(0) leaves no record shown until a row is clicked; PhotoPage then draws the
        // empty area.
        w->shown().show_record(0);
        // Builds the pond tabs that click_tab clicks.
        w->sheet().tabstrip_étang();
        ListBuild b;
        b.content = std::make_unique<RecordsContent>();
        b.records = {1, 21};
        w->list().show(std::move(b));
    }
    void click_row(int row) {
        // The click goes to the viewport, at the centre of the row's first cell, because a tree
        // view takes mouse events on its viewport.
        QTreeView *v = control<QTreeView>(*w, "ListView1");
        const QRect r = v->visualRect(v->model()->index(row, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    void click_tab(int index) {
        QTabBar *bar = control<QTabBar>(*w, "TabStrip1");
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void show_record() {
        // The procedure name is set before filling; unreadable_photo_shows_the_default_picture
        // expects it empty again after the load.
        w->photos().set_nom_procédure(QStringLiteral("affichage poisson"));
        ph().remplire_photos();
        ph().affiche_photos();
    }
    // What an edit of the record looks like to the photo area.
    void start_editing() {
        // Messages from loading are cleared, so only those of the edit are counted.
        prompts::record().clear();
        w->shown().set_edit(ShownRecord::Edit::modifying);
        ph().boutons_photo_on();
        ph().stop_slide_show();
        // The four edit buttons are enabled directly, so click() can press them; the refusal tests
        // call the slots to get past disabled buttons.
        for (QPushButton *b :
             {control<QPushButton>(*w, "cmd_ajouter_image"), control<QPushButton>(*w, "cmd_modifier_image"),
              control<QPushButton>(*w, "cmd_supprimer_image"), control<QPushButton>(*w, "cmd_insérer")})
            b->setEnabled(true);
    }
    void click(QPushButton *b) {
        // A click on a disabled button does nothing, so the check turns that silent no-op into a
        // failure naming the button. QVERIFY2 returns only from this helper; the test carries on
        // but is marked failed.
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Frame positions are checked relative to this box: the frame ends just above it.
    QRect caption_box() const { return control<QLineEdit>(*w, "txt_photo")->geometry(); }
    QImage frame_picture() { return control<QLabel>(*w, "pct_image")->pixmap().toImage(); }
    // Keeps only "message" prompts, in the order shown; beeps and open dialogs are counted
    // separately with prompts::count.
    QStringList messages() {
        QStringList out;
        for (const prompts::Shown &s : prompts::record())
            if (s.kind == QStringLiteral("message")) out << s.text;
        return out;
    }
    QStringList captions() {
        QStringList out;
        // Runs from 1 to nb_photos, so freed slots past the count are not read.
        for (int k = 1; k <= ph().nb_photos(); ++k)
            out << ph().table_photos()[k].caption;
        return out;
    }
    QStringList paths() {
        QStringList out;
        for (int k = 1; k <= ph().nb_photos(); ++k)
            out << QFileInfo(ph().table_photos()[k].path).fileName();
        return out;
    }
};

// Button text names the neighbouring photo, as "<< 2 <<", or is "||" when there is none.
struct Buttons {
    QString previous;
    bool previous_on;
    QString next;
    bool next_on;
};
Buttons buttons(const frm_merovandilstek &w) {
    const QPushButton *previous = control<QPushButton>(w, "cmd_image_moins");
    const QPushButton *next = control<QPushButton>(w, "cmd_image_plus");
    return {previous->text(), previous->isEnabled(), next->text(), next->isEnabled()};
}

} // namespace

// Each slot ending in _data fills rows for the test of the same name, which then runs once per
// row.
class TestPhotoArea : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test and every data row, so no prompt from one test is seen by the next.
    void init() { prompts::record().clear(); }

    void start_up_hides_the_editing_buttons();

    void record_opens_on_its_last_photo_data();
    void record_opens_on_its_last_photo();
    void record_without_photos_shows_the_empty_area();
    void analysis_page_empty_area_without_text();
    void browsing_captions_data();
    void browsing_captions();
    void photo_list_jumps_to_the_chosen_photo();
    void photo_list_cannot_be_typed_into();
    void slide_show_every_third_tick();
    void slide_show_stopped_by_its_button_and_by_commands();
    void idle_countdown_holds_during_the_slide_show();
    void frame_fits_the_photo_data();
    void frame_fits_the_photo();
    void zoom_judged_after_orientation_data();
    void zoom_judged_after_orientation();
    void uploaded_photo_marked();
    void double_click_opens_the_enlargement_window();
    void enlargement_window_keeps_proportions_data();
    void enlargement_window_keeps_proportions();
    void small_photo_is_not_enlarged();
    void unload_closes_the_enlargement_window();
    void terminate_closes_the_enlargement_window();
    void unreadable_photo_shows_the_default_picture_data();
    void unreadable_photo_shows_the_default_picture();
    void missing_photo_reported_once_a_run();
    void slide_show_skips_missing_photos();
    void not_found_notice_lines_apart_data();
    void not_found_notice_lines_apart();
    void add_a_photo();
    void add_cancelled_shows_the_last_photo_again();
    void insert_before_the_photo_shown();
    void replace_an_uploaded_photo_after_a_warning();
    void delete_an_uploaded_photo_refused();
    void delete_the_only_photo();
    void hundred_photos_refuse_more();
    void no_photo_refusals_data();
    void no_photo_refusals();
    void refused_paths_data();
    void refused_paths();
    void unreadable_choice_changes_nothing();
    void caption_stored_while_editing_data();
    void caption_stored_while_editing();
    void caption_separator_refused();
    void caption_box_loses_its_return();
    void row_click_shows_the_record_photos();
    void pond_summary_tab_hides_the_photo_commands();
    void screenshots();
};

// The photo editing buttons belong to an edit: after the start-up they are hidden, and so is
// the photo list.
void TestPhotoArea::start_up_hides_the_editing_buttons() {
    // Form_Load is used here instead of Session so that only the start-up state is seen.
    ProgramFolder folder;
    folder.write_settings();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    for (const char *name :
         {"cmd_ajouter_image", "cmd_modifier_image", "cmd_supprimer_image", "cmd_insérer", "cbo_photos"}) {
        auto *c = w.findChild<QWidget *>(QString::fromUtf8(name));
        QVERIFY2(c, name);
        QVERIFY2(!c->isVisibleTo(&w), name);
    }
    // The timer runs from the start at 1000 ms; photo_en_cours is the flag that tells whether a
    // tick moves the show.
    QVERIFY(w.photos().slide_show_timer()->enabled());
    QCOMPARE(w.photos().slide_show_timer()->interval_ms(), 1000);
    QCOMPARE(w.photos().photo_en_cours(), 0);
}

// A record opens on its last photo; the list of photos appears from 5 photos on, the slide
// show from 2.
void TestPhotoArea::record_opens_on_its_last_photo_data() {
    // No row has exactly 2 photos. In every row, next reads "||" because the last photo is shown.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("previous_on");
    QTest::addColumn<bool>("list_shown");
    QTest::addColumn<bool>("slide_show_on");
    QTest::newRow("1 photo") << 1 << "||" << false << false << false;
    QTest::newRow("3 photos") << 3 << "<< 2 <<" << true << false << true;
    QTest::newRow("4 photos") << 4 << "<< 3 <<" << true << false << true;
    QTest::newRow("5 photos") << 5 << "<< 4 <<" << true << true << true;
}

void TestPhotoArea::record_opens_on_its_last_photo() {
    QFETCH(int, count);
    QFETCH(QString, previous);
    QFETCH(bool, previous_on);
    QFETCH(bool, list_shown);
    QFETCH(bool, slide_show_on);
    Session s;
    s.open_fish(s.photos(count));
    QCOMPARE(s.ph().nb_photos(), count);
    QCOMPARE(s.ph().photo_courante(), count);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("photo %1").arg(count));
    const Buttons b = buttons(*s.w);
    QCOMPARE(b.previous, previous);
    QCOMPARE(b.previous_on, previous_on);
    QCOMPARE(b.next, QStringLiteral("||"));
    QVERIFY(!b.next_on);
    // isHidden checks the widget's own hide state, independent of whether its parents are shown.
    QCOMPARE(!control<QComboBox>(*s.w, "cbo_photos")->isHidden(), list_shown);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_slide_show")->isEnabled(), slide_show_on);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(!c->isHidden(), qPrintable(c->objectName()));
    // The list holds one item per photo, so text 230 sits in the combo box's edit field rather
    // than among the items.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->count(), count);
    QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->currentText(), s.text(230));
    // The tooltip carries the full path of the photo shown.
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), s.ph().table_photos()[count].path);
    QVERIFY(s.messages().isEmpty());
}

void TestPhotoArea::record_without_photos_shows_the_empty_area() {
    Session s;
    s.open_fish({});
    QCOMPARE(s.ph().nb_photos(), 0);
    QCOMPARE(s.ph().photo_courante(), 0);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    QVERIFY(control<QComboBox>(*s.w, "cbo_photos")->isHidden());
    QCOMPARE(control<QPushButton>(*s.w, "cmd_image_moins")->text(), QStringLiteral("||"));
    QCOMPARE(control<QPushButton>(*s.w, "cmd_image_plus")->text(), QStringLiteral("||"));
    // The empty area takes the wide frame size, 320 × 240, with its top at 90 and its left at the
    // caption box's left.
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry(), QRect(s.caption_box().x(), 90, 320, 240));
    QVERIFY(!s.ph().photo_affichée());
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), QString());
    // The default picture with "no photo" written in yellow near its foot.
    const QImage img = s.frame_picture();
    QCOMPARE(img.size(), QSize(320, 240));
    int yellow = 0;
    // Band y 200–219, x 10–119; more than 20 pixels with strong red and green and little blue show
    // the text is drawn there.
    for (int y = 200; y < 220; ++y)
        for (int x = 10; x < 120; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 90) ++yellow;
        }
    QVERIFY(yellow > 20);
    QVERIFY(s.messages().isEmpty());
}

// The analysis page has no photos: its empty area is the default picture alone.
void TestPhotoArea::analysis_page_empty_area_without_text() {
    Session s;
    s.open_fish(s.photos(1));
    // The kind is switched after loading a fish with a photo, so the empty area is drawn while a
    // photo table still exists.
    s.w->shown().set_kind(RecordKind::analysis);
    s.ph().image_vide();
    const QImage img = s.frame_picture();
    QCOMPARE(img.size(), QSize(320, 240));
    int yellow = 0;
    // The whole picture is scanned: not one yellow pixel may be found.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 90) ++yellow;
        }
    QCOMPARE(yellow, 0);
    QVERIFY(!s.ph().photo_affichée());
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
}

void TestPhotoArea::browsing_captions_data() {
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<bool>("previous_on");
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("next_on");
    // From photo 4 of 4, 0, 2 and 3 clicks back show photos 4, 2 and 1; previous names shown − 1
    // and next names shown + 1 when they exist.
    QTest::newRow("last") << 0 << 4 << "<< 3 <<" << true << "||" << false;
    QTest::newRow("middle") << 2 << 2 << "<< 1 <<" << true << ">> 3 >>" << true;
    QTest::newRow("first") << 3 << 1 << "||" << false << ">> 2 >>" << true;
}

// With 4 photos, the previous button walks back from the last one.
void TestPhotoArea::browsing_captions() {
    QFETCH(int, back);
    QFETCH(int, shown);
    QFETCH(QString, previous);
    QFETCH(bool, previous_on);
    QFETCH(QString, next);
    QFETCH(bool, next_on);
    Session s;
    s.open_fish(s.photos(4));
    for (int k = 0; k < back; ++k)
        s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    QCOMPARE(s.ph().photo_courante(), shown);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("photo %1").arg(shown));
    const Buttons b = buttons(*s.w);
    QCOMPARE(b.previous, previous);
    QCOMPARE(b.previous_on, previous_on);
    QCOMPARE(b.next, next);
    QCOMPARE(b.next_on, next_on);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), s.ph().table_photos()[shown].path);
    // Next is clicked only when it is enabled, since click() fails on a disabled button.
    if (next_on) {
        s.click(control<QPushButton>(*s.w, "cmd_image_plus"));
        QCOMPARE(s.ph().photo_courante(), shown + 1);
    }
}

void TestPhotoArea::photo_list_jumps_to_the_chosen_photo() {
    Session s;
    QVector<Stored> stored = s.photos(6);
    // The third photo gets status "01"; its list entry differs from the plain "[n]  caption" form,
    // as the expected text shows.
    stored[2].status = QStringLiteral("01");
    s.open_fish(stored);
    QComboBox *list = control<QComboBox>(*s.w, "cbo_photos");
    QVERIFY(!list->isHidden());
    QCOMPARE(list->itemText(0), QStringLiteral("[1]  photo 1"));
    QCOMPARE(list->itemText(2), QStringLiteral("[3ZH]  photo 3"));
    // The user opens the list and clicks the third entry.
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    const QRect row = view->visualRect(view->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(s.ph().photo_courante(), 3);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("photo 3"));
    const Buttons b = buttons(*s.w);
    QCOMPARE(b.previous, QStringLiteral("<< 2 <<"));
    QCOMPARE(b.next, QStringLiteral(">> 4 >>"));
    // After a choice the combo box goes back to text 230 instead of showing the chosen entry.
    QCOMPARE(list->currentText(), s.text(230));
}

void TestPhotoArea::photo_list_cannot_be_typed_into() {
    Session s;
    s.open_fish(s.photos(5));
    QComboBox *list = control<QComboBox>(*s.w, "cbo_photos");
    list->setFocus();
    // The typed text must neither change the edit field nor move to another photo.
    QTest::keyClicks(list->lineEdit(), QStringLiteral("abc"));
    QCOMPARE(list->currentText(), s.text(230));
    QCOMPARE(s.ph().photo_courante(), 5);
}

// Started on photo 3 of 3, the show moves at the third, sixth and ninth tick to photos 1, 2, 3.
void TestPhotoArea::slide_show_every_third_tick() {
    Session s;
    s.open_fish(s.photos(3));
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    // The flag becomes 1 and the countdown starts at 3 ticks.
    QCOMPARE(s.ph().photo_en_cours(), 1);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_slide_show")->text(), QStringLiteral("Stop"));
    QCOMPARE(s.ph().compteur_diaporama(), 3);
    // Ticks 1 and 2 keep photo 3; tick 3 goes to 1, tick 6 to 2 and tick 9 to 3. At tick 12 the
    // show wraps from photo 3 back to 1.
    const QList<int> expected = {3, 3, 1, 1, 1, 2, 2, 2, 3, 3, 3, 1};
    for (int tick = 0; tick < expected.size(); ++tick) {
        s.ph().Timer1_Timer();
        QCOMPARE(s.ph().photo_courante(), expected[tick]);
        QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(),
                 QStringLiteral("photo %1").arg(expected[tick]));
    }
    // On photo 1 the previous button is blocked, the next one offers photo 2.
    QCOMPARE(buttons(*s.w).previous, QStringLiteral("||"));
    QCOMPARE(buttons(*s.w).next, QStringLiteral(">> 2 >>"));
    QVERIFY(s.messages().isEmpty());
}

void TestPhotoArea::slide_show_stopped_by_its_button_and_by_commands() {
    Session s;
    s.open_fish(s.photos(3));
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    // One tick counts down without moving, so the photo is still 3 when the show is stopped.
    s.ph().Timer1_Timer();
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    QCOMPARE(s.ph().photo_en_cours(), 0);
    // Stopping puts text 227 back on the button in place of "Stop".
    QCOMPARE(control<QPushButton>(*s.w, "cmd_slide_show")->text(), s.text(227));
    for (int tick = 0; tick < 6; ++tick)
        s.ph().Timer1_Timer();
    QCOMPARE(s.ph().photo_courante(), 3);

    // A command that stops the show (a kind button, an edit, a row click) clears the flag.
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    QCOMPARE(s.ph().photo_en_cours(), 1);
    // Called directly, as the commands named above would call it.
    s.ph().stop_slide_show();
    for (int tick = 0; tick < 6; ++tick)
        s.ph().Timer1_Timer();
    QCOMPARE(s.ph().photo_courante(), 3);
    // Started again, it counts three whole ticks.
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    s.ph().Timer1_Timer();
    s.ph().Timer1_Timer();
    QCOMPARE(s.ph().photo_courante(), 3);
    s.ph().Timer1_Timer();
    QCOMPARE(s.ph().photo_courante(), 1);
}

void TestPhotoArea::idle_countdown_holds_during_the_slide_show() {
    Session s;
    // An idle delay of 2, with tick() called by hand, one call per loop step.
    s.w->settings().set_keeping_saved_state(SettingsLine::idle_delay, QStringLiteral("2"));
    s.open_fish(s.photos(2));
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    for (int minute = 0; minute < 10; ++minute)
        s.w->idle_countdown().tick();
    QVERIFY(!control<QTreeView>(*s.w, "ListView1")->isHidden());
    QVERIFY(!control<QLabel>(*s.w, "pct_image")->isHidden());
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    // Three ticks after the stop are enough to pass the delay of 2 and hide them.
    for (int minute = 0; minute < 3; ++minute)
        s.w->idle_countdown().tick();
    QVERIFY(control<QTreeView>(*s.w, "ListView1")->isHidden());
    QVERIFY(control<QLabel>(*s.w, "pct_image")->isHidden());
}

// The frame ends just above the caption box: upright photos (width below 0.9 of the height) get
// 240 × 320, 40 pixels in; the others 320 × 240. The photo keeps its proportions, centred.
void TestPhotoArea::frame_fits_the_photo_data() {
    // Wide 640 × 360 scales by 0.5 to 320 × 180, centred down at (240 − 180) / 2 = 30. Tall 300 ×
    // 600 scales to 160 × 320 in the 240-wide frame, x = 40. Square 640 is not upright, since 640
    // ≥ 0.9 × 640, and draws 240 × 240 at x 40. Small 200 × 150 has the frame's 4:3 shape and
    // fills it. 480 × 100 scales to 320 × 67; (240 − 67) / 2 = 86.5 comes out as 86.
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<bool>("upright");
    QTest::addColumn<QRect>("drawn");
    QTest::addColumn<bool>("zoom");
    QTest::newRow("wide 640 x 360") << QSize(640, 360) << false << QRect(0, 30, 320, 180) << true;
    QTest::newRow("tall 600 x 800") << QSize(600, 800) << true << QRect(0, 0, 240, 320) << true;
    QTest::newRow("tall 300 x 600") << QSize(300, 600) << true << QRect(40, 0, 160, 320) << true;
    QTest::newRow("square 640 x 640") << QSize(640, 640) << false << QRect(40, 0, 240, 240) << true;
    QTest::newRow("small 200 x 150") << QSize(200, 150) << false << QRect(0, 0, 320, 240) << false;
    // These two rows differ by one pixel of width and fall on either side of the limit for "zoom".
    QTest::newRow("479 x 480") << QSize(479, 480) << false << QRect(40, 0, 240, 240) << false;
    QTest::newRow("480 x 480") << QSize(480, 480) << false << QRect(40, 0, 240, 240) << true;
    QTest::newRow("480 x 100") << QSize(480, 100) << false << QRect(0, 86, 320, 67) << true;
}

void TestPhotoArea::frame_fits_the_photo() {
    QFETCH(QSize, photo);
    QFETCH(bool, upright);
    QFETCH(QRect, drawn);
    QFETCH(bool, zoom);
    Session s;
    s.open_fish({{s.photo(QStringLiteral("one.jpg"), photo), QStringLiteral("one")}});
    const QRect box = s.caption_box();
    const QRect expected =
        upright ? QRect(box.x() + 40, box.y() - 320, 240, 320) : QRect(box.x(), box.y() - 240, 320, 240);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry(), expected);
    if (upright) QVERIFY(control<QLabel>(*s.w, "pct_ban2")->isHidden());
    const QImage img = s.frame_picture();
    QCOMPARE(img.size(), expected.size());
    // Inside the drawn place the photo, outside it the frame's own colour.
    QVERIFY(near(img.pixelColor(drawn.center()), photo_green));
    QVERIFY(near(img.pixelColor(drawn.left() + 2, drawn.bottom() - 2), photo_green));
    // Points 3 pixels outside the drawn place are checked only where there is room for them, since
    // a drawn edge at 0 has no outside.
    if (drawn.top() > 2) QVERIFY(!near(img.pixelColor(drawn.center().x(), drawn.top() - 3), photo_green));
    if (drawn.left() > 2) QVERIFY(!near(img.pixelColor(drawn.left() - 3, drawn.center().y()), photo_green));
    QCOMPARE(s.ph().photo_affichée(), zoom);
    // Red labels in the top-left area appear exactly when the photo counts as zoomed.
    QCOMPARE(red_pixels(img, QRect(10, 10, 50, 20)) > 10, zoom);
}

// "Zoom" is judged on the photo as it is seen: a photo stored 300 × 480 and turned a quarter is
// seen 480 × 300.
void TestPhotoArea::zoom_judged_after_orientation_data() {
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<bool>("upright");
    // Turned 300 × 480 is seen as 480 × 300: wide, 240 high, zoomed. Turned 480 × 300 is seen as
    // 300 × 480: upright, since 300 < 0.9 × 480, and not zoomed.
    QTest::newRow("300 x 480 turned: 480 x 300") << QSize(300, 480) << true << false;
    QTest::newRow("480 x 300 turned: 300 x 480") << QSize(480, 300) << false << true;
}

void TestPhotoArea::zoom_judged_after_orientation() {
    QFETCH(QSize, stored);
    QFETCH(bool, zoom);
    QFETCH(bool, upright);
    Session s;
    s.open_fish(
        {{s.photo(QStringLiteral("turned.jpg"), stored, photo_green, QImageIOHandler::TransformationRotate90),
          QStringLiteral("turned")}});
    QCOMPARE(s.ph().photo_affichée(), zoom);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->height(), upright ? 320 : 240);
}

void TestPhotoArea::uploaded_photo_marked() {
    Session s;
    QVector<Stored> stored = s.photos(2);
    stored[1].status = QStringLiteral("01");
    s.open_fish(stored);
    // The last photo has status "01" and is shown first: the red mark lies in the band x 10–109, y
    // 210–227; photo 1 has status "00" and shows none.
    QVERIFY(red_pixels(s.frame_picture(), QRect(10, 210, 100, 18)) > 10);
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    QCOMPARE(red_pixels(s.frame_picture(), QRect(10, 210, 100, 18)), 0);
}

void TestPhotoArea::double_click_opens_the_enlargement_window() {
    Session s;
    s.open_fish({{s.photo(QStringLiteral("tall.jpg"), QSize(600, 800)), QStringLiteral("tall")}});
    QVERIFY(s.ph().photo_affichée());
    QVERIFY(!s.ph().enlargement());
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    // QPointer turns null if the window is deleted, so the checks after the click that closes it
    // stay valid.
    QPointer<frm_bg> big = s.ph().enlargement();
    QVERIFY(big);
    QVERIFY(big->isVisible());
    QCOMPARE(big->windowTitle(), QStringLiteral("Photos"));
    // The enlargement window takes the main window's size, and its picture fills it.
    QCOMPARE(big->size(), s.w->size());
    QCOMPARE(control<PhotoPicture>(*big, "pct_lg")->geometry(), QRect(QPoint(0, 0), big->size()));
    // Height filled, proportions kept, centred across.
    const int LW = big->width(), LH = big->height();
    // DW fills the height with the 600:800 shape kept, and x centres it; nearbyint rounds halves
    // to even. At 1000 × 700, DW = 525 and x = 237.5 → 238.
    const int DW = static_cast<int>(std::nearbyint(LH * 600.0 / 800.0));
    const int x = static_cast<int>(std::nearbyint((LW - DW) / 2.0));
    QCOMPARE(control<PhotoPicture>(*big, "pct_lg")->photo_rect(), QRect(x, 0, DW, LH));
    QCOMPARE(control<PhotoPicture>(*big, "pct_lg")->photo().size(), QSize(DW, LH));
    const QImage shown = control<PhotoPicture>(*big, "pct_lg")->grab().toImage();
    QVERIFY(near(shown.pixelColor(LW / 2, LH / 2), photo_green));
    // The border pixel is compared exactly, not with near(), because it is the fill beside the
    // photo rather than decoded JPEG data.
    QCOMPARE(shown.pixelColor(2, LH / 2), QColor(137, 158, 186));

    // A click on the photo closes the window; the next double click opens it anew.
    QTest::mouseClick(control<PhotoPicture>(*big, "pct_lg"), Qt::LeftButton);
    QVERIFY(!s.ph().enlargement());
    QVERIFY(!big || !big->isVisible());
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    QVERIFY(s.ph().enlargement());
    QVERIFY(s.ph().enlargement()->isVisible());
}

// The window's picture area of 1000 × 700: an upright photo fills the height, centred across; a
// wide one (a mend) keeps its proportions too, centred down.
void TestPhotoArea::enlargement_window_keeps_proportions_data() {
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRect>("drawn");
    // 600 × 800: 700 high, 525 wide, x = 237.5 → 238. 800 × 600: 700 × 933.33 → 933 wide, x = 33.5
    // → 34. 1600 × 600 is width-limited: 1000 × 375, y = 162.5 → 162. Halves round to even.
    QTest::newRow("600 x 800") << QSize(600, 800) << QRect(238, 0, 525, 700);
    QTest::newRow("square 700 x 700") << QSize(700, 700) << QRect(150, 0, 700, 700);
    QTest::newRow("800 x 600") << QSize(800, 600) << QRect(34, 0, 933, 700);
    QTest::newRow("1600 x 600") << QSize(1600, 600) << QRect(0, 162, 1000, 375);
}

void TestPhotoArea::enlargement_window_keeps_proportions() {
    QFETCH(QSize, photo);
    QFETCH(QRect, drawn);
    Session s;
    s.open_fish({{s.photo(QStringLiteral("big.jpg"), photo), QStringLiteral("big")}});
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    frm_bg *big = s.ph().enlargement();
    QVERIFY(big);
    // The size changes after opening, so the drawn place must be worked out again on resize.
    big->resize(1000, 700);
    QCOMPARE(control<PhotoPicture>(*big, "pct_lg")->size(), QSize(1000, 700));
    QCOMPARE(control<PhotoPicture>(*big, "pct_lg")->photo_rect(), drawn);
    // Decoded at the window's own size, not the frame's.
    QCOMPARE(control<PhotoPicture>(*big, "pct_lg")->photo().size(), drawn.size());
}

void TestPhotoArea::small_photo_is_not_enlarged() {
    Session s;
    s.open_fish({{s.photo(QStringLiteral("small.jpg"), QSize(200, 150)), QStringLiteral("small")}});
    // A 200 × 150 photo is not counted as zoomed, so a double click opens no window.
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    QVERIFY(!s.ph().enlargement());
}

void TestPhotoArea::unload_closes_the_enlargement_window() {
    Session s;
    s.open_fish({{s.photo(QStringLiteral("tall.jpg"), QSize(600, 800)), QStringLiteral("tall")}});
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    QVERIFY(s.ph().enlargement());
    // Unloading the form must close the enlargement window.
    s.w->Form_Unload();
    QVERIFY(!s.ph().enlargement());
}

void TestPhotoArea::terminate_closes_the_enlargement_window() {
    Session s;
    s.open_fish({{s.photo(QStringLiteral("tall.jpg"), QSize(600, 800)), QStringLiteral("tall")}});
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    QVERIFY(s.ph().enlargement());
    // Terminating the form must close it as well.
    s.w->Form_Terminate();
    QVERIFY(!s.ph().enlargement());
}

// A photo that cannot be shown leaves its entry in the record, shows the default picture with
// its notice, and gives one message in the user's language naming the photo.
void TestPhotoArea::unreadable_photo_shows_the_default_picture_data() {
    // A missing file and a missing folder are "not found"; a text file, a FIFO and an oversized
    // file are "not a picture".
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    QTest::newRow("missing file") << "gone.jpg" << own_messages::photo_not_found;
    QTest::newRow("missing folder") << "gone/gone.jpg" << own_messages::photo_not_found;
    QTest::newRow("not a picture") << "text.jpg" << own_messages::photo_not_a_picture;
    // Opening a FIFO for reading blocks while no writer is present, so this row would hang if the
    // path were read like a plain file.
    QTest::newRow("a pipe") << "pipe.jpg" << own_messages::photo_not_a_picture;
    // A real photo followed by more bytes than any camera writes: never read, so never shown.
    QTest::newRow("larger than any photo") << "huge.jpg" << own_messages::photo_not_a_picture;
}

void TestPhotoArea::unreadable_photo_shows_the_default_picture() {
    QFETCH(QString, name);
    QFETCH(int, message);
    Session s;
    // All three odd files are made for every row; the row's name picks which one the record names.
    QFile text(s.pictures.filePath(QStringLiteral("text.jpg")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no photo\n");
    text.close();
    QCOMPARE(mkfifo(QFile::encodeName(s.pictures.filePath(QStringLiteral("pipe.jpg"))).constData(), 0600), 0);
    const QString huge = s.pictures.filePath(QStringLiteral("huge.jpg"));
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(small.save(huge, "JPG"));
    // The file is stretched one byte past photo_list::max_file_bytes while its start stays a valid
    // JPEG, so only its size makes it unreadable.
    QVERIFY(QFile::resize(huge, photo_list::max_file_bytes + 1)); // sparse: no room taken
    const QString path = s.pictures.filePath(name);
    QVector<Stored> stored = s.photos(1);
    // The unreadable photo comes last, so the record opens on it.
    stored.append({path, QStringLiteral("lost")});
    s.open_fish(stored);

    // Exactly one message, the French text with the path filled in.
    QCOMPARE(s.messages(), QStringList{own_messages::text(message, own_messages::french).arg(path)});
    QVERIFY(s.w->photos().nom_procédure().isEmpty());
    // The record opened all the same, on its last photo, which stays in the table.
    QCOMPARE(s.ph().nb_photos(), 2);
    QCOMPARE(s.ph().photo_courante(), 2);
    QCOMPARE(s.ph().table_photos()[2].path, path);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("lost"));
    // The frame goes back to the empty-area geometry, and a double click opens nothing.
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry(), QRect(s.caption_box().x(), 90, 320, 240));
    QVERIFY(!s.ph().photo_affichée());
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    QVERIFY(!s.ph().enlargement());
    // The photo before it is still there to go to.
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    QCOMPARE(s.ph().photo_courante(), 1);
    QVERIFY(s.ph().photo_affichée());
    // Moving to photo 1 and showing it adds no second message.
    QCOMPARE(s.messages().size(), 1);
}

// A data file from another computer names photos that are not here: each one is reported the
// first time it is met, in the language loaded, and never again while the program runs,
// whichever command shows it; the notice is drawn every time.
void TestPhotoArea::missing_photo_reported_once_a_run() {
    Session s;
    s.use_language(QStringLiteral("Italiano"));
    // A Windows path, so it is missing here, and a file in the pictures folder that is never
    // written.
    const QString gone = QStringLiteral("C:\\Photos\\photo_110.jpg");
    const QString also_gone = s.pictures.filePath(QStringLiteral("photo_111.jpg"));
    QVector<Stored> stored = s.photos(1);
    stored.append({gone, QStringLiteral("perso")});
    stored.append({also_gone, QStringLiteral("perso anche")});
    s.open_fish(stored);
    const QString italian_gone = own_messages::text(own_messages::photo_not_found, own_messages::italian);
    // Only the last photo is shown on load, so only also_gone is reported at first.
    QCOMPARE(s.messages(), QStringList{italian_gone.arg(also_gone)});
    // The substring check makes sure the Italian text itself was shown.
    QVERIFY(s.messages().first().contains(QStringLiteral("non è stato trovato")));

    // Shown again by the record display, the browsing buttons and the photo list.
    s.show_record();
    // Photo 2 is reached for the first time here, so it gives the second message.
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    QCOMPARE(s.messages().size(), 2);
    QCOMPARE(s.messages().last(), italian_gone.arg(gone));
    s.click(control<QPushButton>(*s.w, "cmd_image_plus"));
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    s.click(control<QPushButton>(*s.w, "cmd_image_plus"));
    // show_record fills the table anew and opens on the last photo again, which is why the photo
    // is 3 though the browsing left it at 2.
    s.show_record();
    QCOMPARE(s.messages().size(), 2);
    // The notice itself is drawn each time.
    QCOMPARE(s.ph().photo_courante(), 3);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry(), QRect(s.caption_box().x(), 90, 320, 240));
    QVERIFY(!s.ph().photo_affichée());
}

// The slide show never stops on a message: it goes past a photo it cannot show to the next one
// it can, and only shows the notice when none of them can be shown.
void TestPhotoArea::slide_show_skips_missing_photos() {
    Session s;
    QVector<Stored> stored = s.photos(4);
    s.open_fish(stored);
    // The files are removed after loading, so the record opens cleanly on photo 4 and only the
    // slide show meets the missing ones.
    QVERIFY(QFile::remove(stored[0].path));
    QVERIFY(QFile::remove(stored[1].path));
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    for (int tick = 0; tick < 3; ++tick)
        s.ph().Timer1_Timer();
    // From photo 4 the show starts again at photo 1, gone as photo 2 is: photo 3 is shown.
    QCOMPARE(s.ph().photo_courante(), 3);
    QVERIFY(s.ph().photo_affichée());
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("photo 3"));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), stored[2].path);
    QCOMPARE(buttons(*s.w).previous, QStringLiteral("<< 2 <<"));
    QCOMPARE(buttons(*s.w).next, QStringLiteral(">> 4 >>"));
    for (int tick = 0; tick < 3; ++tick)
        s.ph().Timer1_Timer();
    // Three more ticks move on to photo 4, whose file is still there.
    QCOMPARE(s.ph().photo_courante(), 4);
    QVERIFY(s.messages().isEmpty());

    // With no photo left to show, the notice stays and the show goes on quietly.
    QVERIFY(QFile::remove(stored[2].path));
    QVERIFY(QFile::remove(stored[3].path));
    // Nine ticks move three times, and none of those photos can be shown.
    for (int tick = 0; tick < 9; ++tick)
        s.ph().Timer1_Timer();
    QVERIFY(s.messages().isEmpty());
    QCOMPARE(s.ph().photo_en_cours(), 1);
    QVERIFY(!s.ph().photo_affichée());
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry(), QRect(s.caption_box().x(), 90, 320, 240));
}

// The not-found notice writes its two lines apart, in from the frame's border and whole, in
// every shipped language.
void TestPhotoArea::not_found_notice_lines_apart_data() {
    // Adds one row per shipped language, in the column "language".
    language_rows("language");
}

void TestPhotoArea::not_found_notice_lines_apart() {
    QFETCH(QString, language);
    Session s;
    s.use_language(language);
    s.open_fish({{s.pictures.filePath(QStringLiteral("gone.jpg")), QStringLiteral("gone")}});
    // grab() renders the label with what is painted on it, so the notice's pixels are read as
    // shown.
    const QImage frame = control<QLabel>(*s.w, "pct_image")->grab().toImage();
    save_screenshot(control<QLabel>(*s.w, "pct_image"), QStringLiteral("photo_frame_not_found_") + language);
    // The notice is the only yellow on the default picture: the rows holding it form one band
    // per line (the anti-aliased foot of a "g" may leave a row of its own), with rows free of it
    // between them.
    QVector<QPair<int, int>> bands;
    // left and right collect the extent of every yellow pixel over the whole picture.
    int left = frame.width(), right = -1;
    for (int y = 0; y < frame.height(); ++y) {
        bool yellow_row = false;
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 90) {
                yellow_row = true;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        if (!yellow_row) continue;
        // A yellow row within 3 rows of the band's end joins it; a band ending at 120 takes row
        // 123, while row 124 starts a new band.
        if (!bands.isEmpty() && bands.last().second >= y - 3)
            bands.last().second = y;
        else
            bands.append({y, y});
    }
    // Exactly two bands; more than 10 free rows between them; at least 4 pixels kept from each
    // side edge.
    QCOMPARE(bands.size(), 2);
    QVERIFY2(bands[1].first - bands[0].second > 10, "the two lines touch");
    QVERIFY2(left >= 4, qPrintable(QStringLiteral("a line starts at x = %1, on the border").arg(left)));
    QVERIFY2(right < frame.width() - 4, qPrintable(QStringLiteral("a line is cut at x = %1").arg(right)));
}

void TestPhotoArea::add_a_photo() {
    Session s;
    s.open_fish(s.photos(2));
    s.start_editing();
    const QString added = s.photo(QStringLiteral("added.jpg"), QSize(800, 600));
    // The answer is queued before the click, so the open dialog takes this path at once.
    prompts::queue({prompts::Answer::ok, added, {}});
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    const prompts::Shown &dialog = prompts::record().first();
    QCOMPARE(dialog.kind, QStringLiteral("open"));
    QCOMPARE(dialog.title, QStringLiteral("Selectionnez l'image à afficher"));
    QCOMPARE(s.ph().nb_photos(), 3);
    QCOMPARE(s.ph().photo_courante(), 3);
    const PhotoEntry &e = s.ph().table_photos()[3];
    QCOMPARE(e.path, added);
    // A new photo gets text 226 as its caption, the same text the caption box shows for a record
    // without photos.
    QCOMPARE(e.caption, s.text(226));
    QVERIFY(guid::is_guid(e.guid));
    QVERIFY(e.guid != guid_a && e.guid != guid_b);
    QCOMPARE(e.room, QStringLiteral("00"));
    QCOMPARE(e.status, QStringLiteral("00"));
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), added);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_image_moins")->text(), QStringLiteral("<< 2 <<"));
    QVERIFY(control<QPushButton>(*s.w, "cmd_insérer")->isEnabled());
    // Only the table changed: the record's line is written when the record is accepted.
    QVERIFY(!s.w->records().text(1 + record_layout::photos_line).contains(QStringLiteral("added.jpg")));
}

void TestPhotoArea::add_cancelled_shows_the_last_photo_again() {
    Session s;
    s.open_fish(s.photos(2));
    s.start_editing();
    // Photo 1 is shown before the add, so the check after it tells the return to the last photo
    // apart from staying put.
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    const QVector<PhotoEntry> before = s.ph().table_photos();
    // No answer is queued, and the test expects the dialog to end as cancelled.
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    QCOMPARE(s.ph().table_photos(), before);
    QCOMPARE(s.ph().nb_photos(), 2);
    QCOMPARE(s.ph().photo_courante(), 2);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("photo 2"));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), before[2].path);
}

// With photos 1 to 3 and photo 2 shown, the inserted file becomes photo 2.
void TestPhotoArea::insert_before_the_photo_shown() {
    Session s;
    s.open_fish(s.photos(3));
    s.start_editing();
    // Back from photo 3 to photo 2, the place where the new file goes in.
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    const QString inserted = s.photo(QStringLiteral("new.jpg"), QSize(300, 400));
    prompts::queue({prompts::Answer::ok, inserted, {}});
    s.click(control<QPushButton>(*s.w, "cmd_insérer"));
    QCOMPARE(prompts::record().first().title, s.text(257));
    // The new file takes position 2 and the old photos 2 and 3 move to positions 3 and 4.
    QCOMPARE(s.paths(), (QStringList{"p1.jpg", "new.jpg", "p2.jpg", "p3.jpg"}));
    QCOMPARE(s.captions(), (QStringList{"photo 1", s.text(226), "photo 2", "photo 3"}));
    QCOMPARE(s.ph().table_photos()[2].status, QStringLiteral("00"));
    QVERIFY(guid::is_guid(s.ph().table_photos()[2].guid));
    QCOMPARE(s.ph().nb_photos(), 4);
    QCOMPARE(s.ph().photo_courante(), 2);
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), inserted);
    // 300 × 400 is upright, since 300 < 0.9 × 400, so the frame is 320 high.
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->height(), 320);
    const Buttons b = buttons(*s.w);
    QCOMPARE(b.previous, QStringLiteral("<< 1 <<"));
    QCOMPARE(b.next, QStringLiteral(">> 3 >>"));
    // The list is rebuilt: its second item now names the inserted photo.
    QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->itemText(1), QStringLiteral("[2]  ") + s.text(226));
}

void TestPhotoArea::replace_an_uploaded_photo_after_a_warning() {
    Session s;
    QVector<Stored> stored = s.photos(2);
    stored[1].status = QStringLiteral("01");
    s.open_fish(stored);
    s.start_editing();
    const QString guid_before = s.ph().table_photos()[2].guid;
    // The typed caption must survive the replace.
    control<QLineEdit>(*s.w, "txt_photo")->setText(QStringLiteral("new caption"));
    const QString other = s.photo(QStringLiteral("other.jpg"), QSize(640, 480));
    // The first answer closes the warning; the second picks the new file in the open dialog.
    prompts::queue({prompts::Answer::ok, QString(), {}});
    prompts::queue({prompts::Answer::ok, other, {}});
    s.click(control<QPushButton>(*s.w, "cmd_modifier_image"));
    QCOMPARE(s.messages(), QStringList{"This picture is uploaded on the Zuvela Hof !"});
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    const PhotoEntry &e = s.ph().table_photos()[2];
    QCOMPARE(e.path, other);
    QCOMPARE(e.caption, QStringLiteral("new caption"));
    QVERIFY(guid::is_guid(e.guid) && e.guid != guid_before);
    // The replaced photo is a new one: fresh guid and status "00", so the red mark goes.
    QCOMPARE(e.status, QStringLiteral("00"));
    QCOMPARE(e.room, QStringLiteral("00"));
    QCOMPARE(s.ph().nb_photos(), 2);
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->toolTip(), other);
    QCOMPARE(red_pixels(s.frame_picture(), QRect(10, 210, 100, 18)), 0);
}

void TestPhotoArea::delete_an_uploaded_photo_refused() {
    Session s;
    QVector<Stored> stored = s.photos(2);
    stored[1].status = QStringLiteral("01");
    s.open_fish(stored);
    s.start_editing();
    const QVector<PhotoEntry> before = s.ph().table_photos();
    // An uploaded photo is refused with one message and a beep, leaving the table as it was.
    s.click(control<QPushButton>(*s.w, "cmd_supprimer_image"));
    QCOMPARE(s.messages(), QStringList{"This picture is uploaded on the Zuvela Hof, first delete it !"});
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    QCOMPARE(s.ph().table_photos(), before);
    // The photo before it is not uploaded and goes.
    s.click(control<QPushButton>(*s.w, "cmd_image_moins"));
    // Photo 1 has status "00" and can go; p2.jpg then becomes photo 1.
    s.click(control<QPushButton>(*s.w, "cmd_supprimer_image"));
    QCOMPARE(s.paths(), QStringList{"p2.jpg"});
    QCOMPARE(s.ph().photo_courante(), 1);
}

void TestPhotoArea::delete_the_only_photo() {
    Session s;
    s.open_fish(s.photos(1));
    s.start_editing();
    s.click(control<QPushButton>(*s.w, "cmd_supprimer_image"));
    QCOMPARE(s.ph().nb_photos(), 0);
    QCOMPARE(s.ph().photo_courante(), 0);
    // Slot 1 stays in the table, marked free.
    QVERIFY(s.ph().table_photos()[1].is_free());
    // With no photo, only adding stays possible.
    QVERIFY(!control<QPushButton>(*s.w, "cmd_insérer")->isEnabled());
    QVERIFY(!control<QPushButton>(*s.w, "cmd_modifier_image")->isEnabled());
    QVERIFY(!control<QPushButton>(*s.w, "cmd_supprimer_image")->isEnabled());
    QVERIFY(control<QPushButton>(*s.w, "cmd_ajouter_image")->isEnabled());
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), s.text(226));
    QCOMPARE(control<QLabel>(*s.w, "pct_image")->geometry(), QRect(s.caption_box().x(), 90, 320, 240));
    QVERIFY(s.messages().isEmpty());
}

// The hundredth photo blocks the add and insert buttons; the commands themselves refuse too.
void TestPhotoArea::hundred_photos_refuse_more() {
    Session s;
    QVector<Stored> stored;
    // One small file serves all 99 entries, keeping the set-up cheap.
    const QString one = s.photo(QStringLiteral("one.jpg"), QSize(64, 48));
    for (int k = 1; k <= 99; ++k)
        stored.append({one, QStringLiteral("photo %1").arg(k)});
    s.open_fish(stored);
    s.start_editing();
    prompts::queue({prompts::Answer::ok, one, {}});
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    QCOMPARE(s.ph().nb_photos(), 100);
    QVERIFY(!control<QPushButton>(*s.w, "cmd_ajouter_image")->isEnabled());
    QVERIFY(!control<QPushButton>(*s.w, "cmd_insérer")->isEnabled());
    // Replacing still works at the limit, since it does not add a photo.
    QVERIFY(control<QPushButton>(*s.w, "cmd_modifier_image")->isEnabled());

    prompts::record().clear();
    // The slots are called directly because their buttons are disabled; each must refuse with the
    // "full" message naming 100.
    s.ph().cmd_insérer_Click();
    s.ph().cmd_ajouter_image_Click();
    const QString full = s.w->texts().own(own_messages::photos_full).arg(100);
    QCOMPARE(s.messages(), (QStringList{full, full}));
    QCOMPARE(prompts::count(QStringLiteral("open")), 0);
    QCOMPARE(s.ph().nb_photos(), 100);
    // 101 slots: index 0 plus photos 1 to 100, so the refusals did not grow the table.
    QVERIFY(s.ph().table_photos().size() == 101);

    s.click(control<QPushButton>(*s.w, "cmd_supprimer_image"));
    // After one delete, both buttons are enabled again at 99 photos.
    QCOMPARE(s.ph().nb_photos(), 99);
    QVERIFY(control<QPushButton>(*s.w, "cmd_ajouter_image")->isEnabled());
    QVERIFY(control<QPushButton>(*s.w, "cmd_insérer")->isEnabled());
}

void TestPhotoArea::no_photo_refusals_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("insert") << "insert";
    QTest::newRow("replace") << "replace";
    QTest::newRow("delete") << "delete";
}

void TestPhotoArea::no_photo_refusals() {
    QFETCH(QString, command);
    Session s;
    s.open_fish({});
    s.start_editing();
    // The slots are called directly; each refuses with no_photo_shown and opens no dialog.
    if (command == "insert") s.ph().cmd_insérer_Click();
    if (command == "replace") s.ph().cmd_modifier_image_Click();
    if (command == "delete") s.ph().cmd_supprimer_image_Click();
    QCOMPARE(s.messages(), QStringList{s.w->texts().own(own_messages::no_photo_shown)});
    QCOMPARE(prompts::count(QStringLiteral("open")), 0);
    QCOMPARE(s.ph().nb_photos(), 0);
    QVERIFY(s.ph().table_photos()[1].is_free());
}

// Paths the photo list or the data file cannot hold are refused, naming the path.
void TestPhotoArea::refused_paths_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    // U+00FE, code 254 as the row name says, is a separator of the photo line and cannot appear in
    // a path.
    QTest::newRow("separator 254") << QStringLiteral("lac\u00fe.jpg") << own_messages::photo_separator;
    QTest::newRow("outside Windows-1252")
        << QStringLiteral("\u03bb\u03af\u03bc\u03bd\u03b7.jpg") << own_messages::photo_path_not_storable;
}

void TestPhotoArea::refused_paths() {
    QFETCH(QString, name);
    QFETCH(int, message);
    Session s;
    s.open_fish(s.photos(1));
    s.start_editing();
    const QString path = s.photo(name, QSize(640, 480));
    prompts::queue({prompts::Answer::ok, path, {}});
    s.click(control<QPushButton>(*s.w, "cmd_ajouter_image"));
    QCOMPARE(s.messages().size(), 1);
    QVERIFY(s.messages().first().contains(path));
    // The separator message takes the path and the offending character; the other takes only the
    // path.
    const QString expected = message == own_messages::photo_separator
                                 ? s.w->texts().own(message).arg(path, QString(QChar(0xfe)))
                                 : s.w->texts().own(message).arg(path);
    QCOMPARE(s.messages().first(), expected);
    QCOMPARE(s.paths(), QStringList{"p1.jpg"});
    QCOMPARE(s.ph().photo_courante(), 1);
}

void TestPhotoArea::unreadable_choice_changes_nothing() {
    Session s;
    s.open_fish(s.photos(2));
    s.start_editing();
    const QVector<PhotoEntry> before = s.ph().table_photos();
    // nothing.jpg is never written, so the choice cannot be read.
    prompts::queue({prompts::Answer::ok, s.pictures.filePath(QStringLiteral("nothing.jpg")), {}});
    s.click(control<QPushButton>(*s.w, "cmd_insérer"));
    QCOMPARE(s.messages(), QStringList{s.text(221)});
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
    QCOMPARE(s.ph().table_photos(), before);
    // The photo shown stays at 2.
    QCOMPARE(s.ph().photo_courante(), 2);
}

// Leaving the caption box while editing stores its first 40 characters as the caption of the
// photo shown; outside an edit nothing is stored.
void TestPhotoArea::caption_stored_while_editing_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("editing") << true;
    QTest::newRow("not editing") << false;
}

void TestPhotoArea::caption_stored_while_editing() {
    QFETCH(bool, editing);
    Session s;
    s.open_fish(s.photos(2));
    if (editing) s.start_editing();
    QLineEdit *box = control<QLineEdit>(*s.w, "txt_photo");
    box->setFocus();
    box->selectAll();
    // Fifty characters, so the limit of 40 shows in the result.
    const QString fifty = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN");
    QTest::keyClicks(box, fifty);
    // Sending FocusOut straight to the box does what leaving it does, without depending on which
    // window has focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    // Outside an edit the caption stays "photo 2".
    QCOMPARE(s.ph().table_photos()[2].caption, editing ? fifty.left(40) : QStringLiteral("photo 2"));
    // The list entry is updated with the new caption too.
    if (editing)
        QCOMPARE(control<QComboBox>(*s.w, "cbo_photos")->itemText(1),
                 QStringLiteral("[2]  ") + fifty.left(40));
}

void TestPhotoArea::caption_separator_refused() {
    Session s;
    s.open_fish(s.photos(1));
    s.start_editing();
    QLineEdit *box = control<QLineEdit>(*s.w, "txt_photo");
    box->setFocus();
    box->selectAll();
    // U+00FF in a caption is refused as a separator; the message names the whole caption and that
    // character.
    const QString caption = QStringLiteral("Koi \u00ff");
    QTest::keyClicks(box, caption);
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    QCOMPARE(s.messages(),
             QStringList{s.w->texts().own(own_messages::photo_separator).arg(caption, QString(QChar(0xff)))});
    QCOMPARE(s.ph().table_photos()[1].caption, QStringLiteral("photo 1"));
}

void TestPhotoArea::caption_box_loses_its_return() {
    Session s;
    s.open_fish(s.photos(1));
    // No edit and no focus are needed: the return is removed as soon as the text is set, with one
    // beep.
    control<QLineEdit>(*s.w, "txt_photo")->setText(QStringLiteral("Koi\r"));
    QCOMPARE(control<QLineEdit>(*s.w, "txt_photo")->text(), QStringLiteral("Koi"));
    QCOMPARE(prompts::count(QStringLiteral("beep")), 1);
}

// A row click hides the photo commands and stops the slide show; the record's display brings
// back those of its own photos.
void TestPhotoArea::row_click_shows_the_record_photos() {
    Session s;
    PhotoPage page(*s.w, RecordKind::pond);
    s.open_ponds(s.photos(3), page);
    s.click_row(0);
    QCOMPARE(s.w->shown().index_fiche(), 1);
    QCOMPARE(s.ph().nb_photos(), 3);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(!c->isHidden(), qPrintable(c->objectName()));
    s.click(control<QPushButton>(*s.w, "cmd_slide_show"));
    QCOMPARE(s.ph().photo_en_cours(), 1);
    s.click_row(1);
    QCOMPARE(s.w->shown().index_fiche(), 21);
    QCOMPARE(s.ph().photo_en_cours(), 0);
    QCOMPARE(control<QPushButton>(*s.w, "cmd_slide_show")->text(), s.text(227));
    QCOMPARE(s.ph().nb_photos(), 0);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    // Going back to the first pond brings the commands back.
    s.click_row(0);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(!c->isHidden(), qPrintable(c->objectName()));
}

// The pond's third tab is its summary: the photo commands go while it is shown, come back with
// the other tabs, and stay away when a pond row is clicked on that tab.
void TestPhotoArea::pond_summary_tab_hides_the_photo_commands() {
    Session s;
    PhotoPage page(*s.w, RecordKind::pond);
    // Five photos, so the photo list is shown.
    QVector<Stored> stored = s.photos(5);
    s.open_ponds(stored, page);
    s.click_row(0);
    QVERIFY(!control<QComboBox>(*s.w, "cbo_photos")->isHidden());
    s.click_tab(2);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    QVERIFY(control<QComboBox>(*s.w, "cbo_photos")->isHidden());
    // A row click while the summary tab is up must not bring the commands back.
    s.click_row(0);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    s.click_tab(3);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(!c->isHidden(), qPrintable(c->objectName()));
    QVERIFY(!control<QComboBox>(*s.w, "cbo_photos")->isHidden());
    // A pond without photos gets none back.
    s.click_row(1);
    s.click_tab(0);
    for (QWidget *c : s.ph().photo_commands())
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
}

// Pictures for people to look at: the frame with a wide, a tall and a small photo, the empty
// area, the not-found notice and the enlargement window.
void TestPhotoArea::screenshots() {
    Session s;
    // A gradient: red grows across, green grows down and blue stays fixed, so any cropping or
    // stretching of the photo can be seen.
    const QImage scene = [] {
        QImage img(1200, 700, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixelColor(x, y, QColor(40 + x * 150 / 1200, 90 + y * 100 / 700, 160));
        return img;
    }();
    // scaled(size) ignores the aspect ratio, giving exactly the size asked for. A QVERIFY here
    // returns only from the lambda.
    auto shot = [&](const QString &name, QSize size) {
        const QString path = s.pictures.filePath(name + QStringLiteral(".jpg"));
        QImage img = scene.scaled(size);
        QImageWriter writer(path, "jpeg");
        QVERIFY(writer.write(img));
        prompts::record().clear();
        s.open_fish({{path, name}});
        QVERIFY(s.messages().isEmpty());
        save_screenshot(control<QLabel>(*s.w, "pct_image"), QStringLiteral("photo_frame_") + name);
        // One shot of the frame alone and one of the whole window.
        save_screenshot(s.w.get(), QStringLiteral("photo_window_") + name);
    };
    shot(QStringLiteral("wide"), QSize(1200, 500));
    shot(QStringLiteral("tall"), QSize(600, 900));
    shot(QStringLiteral("small"), QSize(200, 150));
    s.open_fish({});
    save_screenshot(control<QLabel>(*s.w, "pct_image"), QStringLiteral("photo_frame_empty"));
    s.open_fish({{s.pictures.filePath(QStringLiteral("gone.jpg")), QStringLiteral("gone")}});
    save_screenshot(control<QLabel>(*s.w, "pct_image"), QStringLiteral("photo_frame_not_found"));
    // The tall photo is loaded again, since the missing photo before it could not be enlarged.
    shot(QStringLiteral("tall"), QSize(600, 900));
    QTest::mouseDClick(control<QLabel>(*s.w, "pct_image"), Qt::LeftButton);
    QVERIFY(s.ph().enlargement());
    // save_screenshot returns the path it wrote, and the file must exist there.
    QVERIFY(QFileInfo::exists(save_screenshot(s.ph().enlargement(), QStringLiteral("photo_enlarged"))));
}

// Creates the application object and runs every slot; the .moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPhotoArea)
#include "tst_photo_area.moc"
