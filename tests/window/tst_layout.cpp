/*
 * Checks the main window's layout pass (placement_boutons) and its resize handling (Form_Resize)
 * against fixed pixel rectangles, captions, list colours and fonts, screen-size rules and a full
 * start-up. Most tests build a window with window_ready_for_layout, which puts texts, list colour
 * and font size in place before the pass runs. Fields that exist only once their page is opened
 * are checked on a StartedProgram with one pond: page_of names the kind button, and the test
 * clicks it. The geometry rows share one laid-out window and one started program, kept in
 * laid_out_ and pages_opened_ and released in cleanupTestCase.
 */
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "language/core/language_file.h"
#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/side_panel.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "records/record_fixtures.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/offscreen_screen.h"
#include "support/program.h"
#include "widgets/date_picker.h"
#include "widgets/picture_box.h"
#include "window/core/layout_screen.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"

namespace {
// The inner size the window opens at. The fixed rectangles in geometry_data are for this size, and
// opens_at_design_inner_size checks that the window starts at it.
const int design_w = 1016;
const int design_h = 755;

// Reads the French language file from the source resources and keeps only its texts. initTestCase
// checks that it holds more than language_file::text_count entries.
QVector<QString> french_texts() {
    const language_file::Contents c =
        language_file::read(source_resources() + QStringLiteral("/Français.lng"));
    return c.texts;
}

// A main window as the start-up leaves it just before the layout: release texts, language
// texts, list colour and font size in place.
std::unique_ptr<frm_merovandilstek>
window_ready_for_layout(const QString &list_colour = QStringLiteral("&HEADFD7"), int font_size = 9) {
    auto w = std::make_unique<frm_merovandilstek>();
    // Reads an empty command line, as the start-up does before the layout.
    w->read_command_line(QString());
    w->texts().set_texts(french_texts());
    // The colour is a string in the settings' notation. list_look_data shows &HEADFD7 giving
    // (0xD7, 0xDF, 0xEA), a plain decimal such as 255 giving red, and empty or non-numeric text
    // giving black.
    w->list().set_couleur_liste(list_colour);
    w->list().set_taille_police(font_size);
    return w;
}

// Resizes a window that is not shown so that its inner area is `inner`.
void set_inner_size(frm_merovandilstek &w, QSize inner) {
    // Only the gap between the outer size and the inner size is known, so the outer size changes
    // by the difference. With an inner width of 1016 and an outer width of 1030, an inner width of
    // 1300 needs an outer width of 1314.
    const QSize now = w.inner_size();
    w.resize(w.width() + inner.width() - now.width(), w.height() + inner.height() - now.height());
}

// Finds a descendant by object name and type. On a miss it prints a warning naming the control and
// returns null, so the failing lookup is named in the test log.
template <typename T = QWidget> T *control(const frm_merovandilstek &w, const QString &name) {
    T *c = w.findChild<T *>(name);
    if (!c) qWarning("no control %s", qPrintable(name));
    return c;
}
} // namespace

// QtTest runs the private slots in declaration order, and each *_data slot fills the rows that its
// namesake then runs once per row.
class TestLayout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void opens_at_design_inner_size();
    void geometry_data();
    void geometry();
    void geometry_at_other_sizes_data();
    void geometry_at_other_sizes();
    void captions_data();
    void captions();
    void list_look_data();
    void list_look();
    void sheet_combos_take_text_without_completing();
    void a_missing_text_stops_the_pass();
    void a_colour_too_large_stops_the_pass();
    void second_pass_keeps_three_side_tabs();
    void resize_data();
    void resize();
    void resize_keeps_idle_thumbnails_at_the_edge();
    void resize_of_the_shown_window_runs_form_resize();
    void screen_rules_data();
    void screen_rules();
    void startup_lays_out_and_paints();

    void cleanupTestCase();

private:
    // Created in initTestCase and kept for the whole run.
    std::unique_ptr<ProgramFolder> folder_;
    // Laid out once at design size by the first geometry row and reused by every later row.
    std::unique_ptr<frm_merovandilstek> laid_out_;
    // A started program with a pond, its window laid out the same way, on which the user opens
    // the pages whose fields the first page does not show.
    std::unique_ptr<StartedProgram> pages_opened_;
};

namespace {
// A data file of one pond, so that every page opens.
QStringList one_pond() {
    return fixtures::record(record_layout::pond, {{1, QStringLiteral("Bassin")},
                                                  {record_layout::region_line, QStringLiteral("Bretagne")},
                                                  {record_layout::header_line, fixtures::header()},
                                                  {record_layout::pond_line, QStringLiteral("Bassin")}});
}

// The kind button whose page first shows `field`; null for a field of the first page.
const char *page_of(const QString &field) {
    // Exact names are tried before the pattern rules below. Without them, dtp_tab2_2, which
    // contains tab2_, would be sent to the plant page instead of cmd_maladie.
    static const std::pair<const char *, const char *> pages[] = {
        {"dtp_tab1_1", "cmd_logbook"},  {"dtp_tab2_2", "cmd_maladie"},     {"txt_dtp_tab2_2", "cmd_maladie"},
        {"dtp_tab2_3", "cmd_maladie"},  {"txt_dtp_tab2_3", "cmd_maladie"}, {"chk_tab2_1", "cmd_maladie"},
        {"chk_tab2_2", "cmd_maladie"},  {"DTP_time", "cmd_analyse"},       {"cmd_velostrym", "cmd_analyse"},
        {"txt_tab4_2", "cmd_matériel"}, {"chk_tab5_1", "cmd_matériel"},    {"txt_tab5_1", "cmd_matériel"},
    };
    for (const auto &[name, button] : pages)
        if (field == QString::fromUtf8(name)) return button;
    // The plant page makes its later tabs with its strip; the fish page at their first use.
    if (field.contains(QStringLiteral("tab2_")) || field.contains(QStringLiteral("tab3_")) ||
        field.contains(QStringLiteral("tab4_")))
        return "cmd_plante";
    // tab5_ fields missing from the table, such as cbo_tab5_1, open with cmd_matériel.
    if (field.contains(QStringLiteral("tab5_"))) return "cmd_matériel";
    // The parameter boxes and their captions, with or without the txt_ prefix. The expression is
    // static, so it is built once.
    static const QRegularExpression parameter(
        QStringLiteral("^(txt_)?cbo_(t°|ph|gh|kh|no2|no3|nh3|µS|o2|redox|po4|co2)$"));
    if (parameter.match(field).hasMatch()) return "cmd_analyse";
    // Fields such as cbo_tab1_1 or ListView1 exist on the first page and are read from laid_out_.
    return nullptr;
}
} // namespace

void TestLayout::initTestCase() {
    // Made once so that every test runs with its program folder in place.
    folder_ = std::make_unique<ProgramFolder>();
    // Stops the run early if the language file is too short, so that later failures are not
    // mistaken for layout faults.
    QVERIFY(french_texts().size() > language_file::text_count);
}

void TestLayout::sheet_combos_take_text_without_completing() {
    auto w = window_ready_for_layout();
    // The later tabs' boxes are made when first named.
    w->sheet().fields().field_text(u"cbo_tab2_1");
    // Collects every cbo_tab box now present: the first-page boxes and those made by the call
    // above.
    const auto combos = w->findChildren<QComboBox *>(QRegularExpression(QStringLiteral("^cbo_tab")));
    // At least ten, so the test fails if the later tabs' boxes were not made.
    QVERIFY(combos.size() >= 10);
    for (QComboBox *c : combos) {
        QVERIFY2(c->isEditable(), qPrintable(c->objectName()));
        // Without a completer, typed text is not replaced by a matching list entry.
        QVERIFY2(!c->completer(), qPrintable(c->objectName()));
    }
    // Typing keeps exactly what was typed, even when a list entry starts the same way.
    QComboBox *c = combos.first();
    c->addItems({QStringLiteral("Koi"), QStringLiteral("Koi Kohaku")});
    // The edit text is emptied first, so the typed keys make up the whole text.
    c->setEditText(QString());
    QTest::keyClicks(c->lineEdit(), QStringLiteral("Ko"));
    QCOMPARE(c->currentText(), QStringLiteral("Ko"));
}

// Releases the windows kept across the geometry rows.
void TestLayout::cleanupTestCase() {
    laid_out_.reset();
    pages_opened_.reset();
}

// The inner size is checked both before and after showing. Once shown, the central widget takes
// the full 1016 width, and its height plus the status bar's height makes 755.
void TestLayout::opens_at_design_inner_size() {
    frm_merovandilstek w;
    QCOMPARE(w.inner_size(), QSize(design_w, design_h));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.centralWidget()->width(), design_w);
    QCOMPARE(w.centralWidget()->height() + w.statusBar()->height(), design_h);
}

void TestLayout::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect"); // a height of -1: the combo box's own height
    // Each row gives a control's expected left, top, width and height in the inner area at the
    // design size of 1016 by 755.
    const struct {
        const char *name;
        int l, t, w, h;
    } rows[] = {
        {"lbl_flash", 0, 705, 1016, 27},
        {"Pct_background", 0, 0, 1016, 705},
        {"ListView1", 5, 430, 866, 255},
        {"pct_image", 541, 90, 320, 240},
        {"txt_photo", 541, 331, 320, 28},
        {"MSChart1", 541, 90, 320, 240},
        {"cmd_ajouter_image", 462, 214, 75, 25},
        {"cmd_modifier_image", 462, 243, 75, 25},
        {"cmd_supprimer_image", 462, 272, 75, 25},
        {"cmd_insérer", 462, 301, 75, 25},
        // A third of 320 each, one pixel apart, kept exact until the widget takes whole pixels.
        {"cmd_image_moins", 541, 360, 107, 21},
        {"cmd_slide_show", 649, 360, 107, 21},
        {"cmd_image_plus", 756, 360, 107, 21},
        {"cbo_photos", 541, 382, 320, -1},
        {"cmd_annuler", 879, 415, 90, 25},
        {"cmd_supprimer", 879, 450, 90, 25},
        {"cmd_ajouter", 879, 485, 90, 25},
        {"cmd_accepter", 879, 520, 90, 25},
        {"cmd_modifier", 879, 555, 90, 25},
        {"cmd_sortir_sauver", 879, 590, 90, 25},
        {"cmd_semblable", 462, 331, 75, 25},
        {"cmd_identique", 462, 360, 75, 25},
        {"TabStrip1", 5, 186, 450, 165},
        {"cmd_internet", 125, 311, 200, 25},
        {"cmd_poisson", 391, 146, 64, 40},
        {"cmd_plante", 327, 146, 64, 40},
        {"cmd_matériel", 263, 146, 64, 40},
        {"cmd_analyse", 199, 146, 64, 40},
        {"cmd_logbook", 135, 146, 64, 40},
        {"cmd_étang", 71, 146, 64, 40},
        {"cmd_maladie", 6, 146, 65, 40},
        {"txt_remarques", 5, 351, 450, 65},
        {"pct_ban1", 5, 10, 468, 60},
        {"pct_ban2", 503, 10, 468, 60},
        {"pct_vign1", 871, 90, 100, 50},
        {"pct_vign2", 871, 165, 100, 50},
        {"pct_vign3", 871, 240, 100, 50},
        {"pct_vign4", 871, 315, 100, 50},
        {"cbo_nom", 51, 106, 281, -1},
        {"cbo_tab1_1", 15, 231, 195, -1},
        {"txt_cbo_tab1_1", 15, 210, 195, 19},
        {"cbo_tab1_2", 15, 276, 195, -1},
        {"txt_cbo_tab1_2", 15, 255, 195, 19},
        {"cbo_tab1_3", 15, 321, 195, -1},
        {"txt_cbo_tab1_3", 15, 300, 195, 19},
        {"cbo_tab1_4", 240, 231, 195, -1},
        {"txt_cbo_tab1_4", 240, 210, 195, 19},
        {"dtp_tab1_1", 15, 231, 195, -1},
        {"dtp_tab2_1", 15, 231, 195, 20},
        {"txt_dtp_tab2_1", 15, 210, 195, 19},
        {"dtp_tab2_2", 15, 276, 195, 20},
        {"txt_dtp_tab2_2", 15, 255, 195, 19},
        {"dtp_tab2_3", 15, 321, 195, 20},
        {"txt_dtp_tab2_3", 15, 300, 195, 19},
        {"DTP_time", 240, 231, 195, 20},
        {"cbo_tab2_1", 15, 276, 195, -1},
        {"txt_cbo_tab2_1", 15, 255, 195, 19},
        {"cbo_tab2_2", 15, 321, 195, -1},
        {"txt_cbo_tab2_2", 15, 300, 195, 19},
        {"cbo_tab2_3", 240, 231, 195, -1},
        {"txt_cbo_tab2_3", 240, 210, 195, 19},
        {"cbo_tab2_4", 240, 276, 195, -1},
        {"txt_cbo_tab2_4", 240, 255, 195, 19},
        {"cbo_tab2_5", 240, 321, 195, -1},
        {"txt_cbo_tab2_5", 240, 300, 195, 19},
        {"chk_tab2_1", 218, 255, 20, 16},
        {"chk_tab2_2", 218, 300, 20, 16},
        {"chk_tab3_1", 15, 321, 105, 25},
        {"dtp_tab3_1", 15, 231, 105, 20},
        {"txt_dtp_tab3_1", 15, 210, 105, 19},
        {"cbo_tab3_2", 15, 276, 195, -1},
        {"txt_cbo_tab3_2", 15, 255, 195, 19},
        {"cbo_tab4_1", 15, 231, 195, -1},
        {"txt_cbo_tab4_1", 15, 210, 195, 19},
        {"cbo_tab4_2", 15, 276, 195, -1},
        {"txt_cbo_tab4_2", 15, 255, 195, 19},
        {"cbo_tab4_3", 15, 321, 195, -1},
        {"txt_cbo_tab4_3", 15, 300, 195, 19},
        {"txt_tab1_1", 240, 276, 195, 67},
        {"txt_tab4_1", 15, 231, 430, 115},
        {"txt_tab4_2", 240, 276, 195, 63},
        {"chk_tab5_1", 15, 231, 195, 25},
        {"cbo_tab5_1", 15, 276, 195, -1},
        {"txt_cbo_tab5_1", 15, 255, 195, 19},
        // 53.75 pixels wide each.
        {"cbo_tab5_2", 15, 321, 54, -1},
        {"cbo_tab5_3", 70, 321, 54, -1},
        {"cbo_tab5_4", 125, 321, 54, -1},
        {"txt_cbo_tab5_234", 15, 300, 195, 19},
        {"cbo_tab5_5", 240, 231, 195, -1},
        {"txt_cbo_tab5_5", 240, 210, 195, 19},
        {"txt_tab5_1", 240, 255, 195, 91},
        {"cbo_t°", 15, 231, 60, -1},
        {"txt_cbo_t°", 15, 210, 60, 19},
        {"cbo_ph", 89, 231, 60, -1},
        {"txt_cbo_ph", 89, 210, 60, 19},
        {"cbo_gh", 165, 231, 60, -1},
        {"txt_cbo_gh", 165, 210, 60, 19},
        {"cbo_kh", 240, 231, 60, -1},
        {"txt_cbo_kh", 240, 210, 60, 19},
        {"cbo_no2", 15, 276, 60, -1},
        {"txt_cbo_no2", 15, 255, 60, 19},
        {"cbo_no3", 89, 276, 60, -1},
        {"cbo_nh3", 165, 276, 60, -1},
        {"cbo_µS", 240, 276, 60, -1},
        {"txt_cbo_µS", 240, 255, 60, 19},
        {"cbo_o2", 15, 321, 60, -1},
        {"cbo_redox", 89, 321, 60, -1},
        {"cbo_po4", 165, 321, 60, -1},
        {"cbo_co2", 240, 321, 60, -1},
        {"txt_cbo_co2", 240, 300, 60, 19},
        {"cmd_velostrym", 315, 220, 120, 120},
        {"cbo_internet", 15, 276, 430, -1},
        {"txt_internet", 15, 231, 430, 19},
        {"TabStrip2", 976, 10, 35, 685},
        {"pct_bg", 50, 50, 100, 84},
    };
    // Each row is named after its control, so a failure names it.
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.name) << QRect(r.l, r.t, r.w, r.h);
}

void TestLayout::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    // Only the first row builds and lays out the shared window, so the layout pass runs once for
    // all the rows.
    if (!laid_out_) {
        laid_out_ = window_ready_for_layout();
        QCOMPARE(laid_out_->inner_size(), QSize(design_w, design_h));
        laid_out_->placement_boutons();
    }
    frm_merovandilstek *w = laid_out_.get();
    // Fields of later pages come from the started program instead. It is made on the first such
    // row, set to design size and laid out the same way.
    if (const char *button = page_of(name)) {
        if (!pages_opened_) {
            pages_opened_ = std::make_unique<StartedProgram>(one_pond());
            set_inner_size(pages_opened_->window(), QSize(design_w, design_h));
            pages_opened_->window().placement_boutons();
        }
        w = &pages_opened_->window();
        // The page button is clicked only while the field is absent, so a page opened by an
        // earlier row is not clicked again.
        if (!w->findChild<QWidget *>(name))
            QTest::mouseClick(control<QPushButton>(*w, button), Qt::LeftButton);
    }
    QWidget *c = control(*w, name);
    QVERIFY(c);
    // Every control stands in the window's inner area, so its coordinates are the area's.
    QCOMPARE(c->parentWidget(), w->centralWidget());
    // Combo box heights come from the style, so rows with -1 take the size hint of cbo_tab1_1, a
    // first-page box, rather than a fixed number.
    if (rect.height() == -1)
        rect.setHeight(control<QComboBox>(*w, QStringLiteral("cbo_tab1_1"))->sizeHint().height());
    QCOMPARE(c->geometry(), rect);
}

void TestLayout::geometry_at_other_sizes_data() {
    QTest::addColumn<QSize>("inner");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Two sizes larger than the design size. At W 1016 and H 755 the formulas below give the
    // design rows, for instance ListView1 at 866 by 255, cmd_annuler at x 879 and TabStrip2 at 35
    // by 685.
    for (const QSize inner : {QSize(1300, 900), QSize(1100, 800)}) {
        const int W = inner.width(), H = inner.height();
        // The controls that follow the inner size: the ticker and background along the bottom,
        // the list growing with the window, the photo box and everything placed from it at the
        // right, the editor buttons beside the list, and the side-panel strip.
        const struct {
            const char *name;
            QRect rect;
        } rows[] = {
            {"lbl_flash", QRect(0, H - 50, W, 27)},
            {"Pct_background", QRect(0, 0, W, H - 50)},
            {"ListView1", QRect(5, 430, W - 150, H - 500)},
            {"pct_image", QRect(W - 475, 90, 320, 240)},
            {"MSChart1", QRect(W - 475, 90, 320, 240)},
            {"txt_photo", QRect(W - 475, 331, 320, 28)},
            // A third of 320 each, one pixel apart: W - 475, W - 367.33 and W - 259.67.
            {"cmd_image_moins", QRect(W - 475, 360, 107, 21)},
            {"cmd_slide_show", QRect(W - 367, 360, 107, 21)},
            {"cmd_image_plus", QRect(W - 260, 360, 107, 21)},
            {"cmd_ajouter_image", QRect(462, 214, 75, 25)},
            {"cmd_insérer", QRect(462, 301, 75, 25)},
            {"cmd_annuler", QRect(W - 137, 415, 90, 25)},
            {"cmd_sortir_sauver", QRect(W - 137, 590, 90, 25)},
            {"cmd_semblable", QRect(462, 331, 75, 25)},
            {"cmd_identique", QRect(462, 360, 75, 25)},
            {"TabStrip1", QRect(5, 186, 450, 165)},
            {"pct_ban2", QRect(503, 10, 468, 60)},
            {"pct_vign1", QRect(W - 145, 90, 100, 50)},
            {"pct_vign4", QRect(W - 145, 315, 100, 50)},
            {"TabStrip2", QRect(976, 10, W - 981, H - 70)},
        };
        // Row names carry the size, for instance "1300x900 ListView1", whose rectangle is (5, 430,
        // 1150, 400); cmd_annuler is then at x 1163.
        for (const auto &r : rows)
            QTest::addRow("%dx%d %s", W, H, r.name) << inner << QString::fromUtf8(r.name) << r.rect;
    }
}

// Each row builds a fresh window and sizes it before the pass, so the pass places the controls for
// that size directly rather than after a resize.
void TestLayout::geometry_at_other_sizes() {
    QFETCH(QSize, inner);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    auto w = window_ready_for_layout();
    set_inner_size(*w, inner);
    // Confirms that the resize reached the wanted inner size before the layout relies on it.
    QCOMPARE(w->inner_size(), inner);
    w->placement_boutons();
    QWidget *c = control(*w, name);
    QVERIFY(c);
    QCOMPARE(c->geometry(), rect);
}

void TestLayout::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hover");
    // The number of the language text the caption should carry.
    QTest::addColumn<int>("text");
    const struct {
        const char *name;
        bool hover;
        int text;
    } rows[] = {
        {"cmd_ajouter_image", false, 46},   {"cmd_modifier_image", false, 228},
        {"cmd_supprimer_image", false, 47}, {"cmd_insérer", false, 229},
        {"cmd_slide_show", false, 227},     {"cmd_annuler", false, 45},
        {"cmd_supprimer", false, 44},       {"cmd_ajouter", false, 43},
        {"cmd_accepter", false, 42},        {"cmd_modifier", false, 41},
        {"cmd_sortir_sauver", false, 3},    {"cmd_semblable", false, 256},
        {"cmd_identique", false, 255},      {"cmd_poisson", true, 159},
        {"cmd_plante", true, 160},          {"cmd_matériel", true, 161},
        {"cmd_analyse", true, 162},         {"cmd_logbook", true, 163},
        {"cmd_étang", true, 164},           {"cmd_maladie", true, 201},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString::fromUtf8(r.name) << r.hover << r.text;
}

void TestLayout::captions() {
    QFETCH(QString, name);
    QFETCH(bool, hover);
    QFETCH(int, text);
    auto w = window_ready_for_layout();
    // Numbered texts that cannot be mistaken for one another, so a wrong number shows.
    for (int i = 1; i < w->texts().textes_lng().size(); ++i)
        w->texts().set_text(i, QStringLiteral("T%1").arg(i));
    // Laid out after the numbering, so every caption comes from the numbered texts.
    w->placement_boutons();
    auto *b = control<QPushButton>(*w, name);
    QVERIFY(b);
    // Kind buttons carry their text as a tooltip; the other buttons carry it as their label.
    QCOMPARE(hover ? b->toolTip() : b->text(), QStringLiteral("T%1").arg(text));
    // The title and cmd_internet's label are fixed strings, not numbered texts.
    QCOMPARE(w->windowTitle(), QStringLiteral("MeroVandilStek Version 1.31 Player"));
    QCOMPARE(control<QPushButton>(*w, QStringLiteral("cmd_internet"))->text(), QStringLiteral("Internet"));
}

void TestLayout::list_look_data() {
    QTest::addColumn<QString>("list_colour");
    QTest::addColumn<int>("font_size");
    QTest::addColumn<QColor>("colour");
    // The &H form reads its bytes as blue, green, red: EADFD7 gives red D7, green DF and blue EA.
    QTest::newRow("default list colour") << "&HEADFD7" << 9 << QColor(0xD7, 0xDF, 0xEA);
    QTest::newRow("red, larger font") << "255" << 12 << QColor(255, 0, 0);
    // 16711680 sets only the third byte, which the same order makes blue.
    QTest::newRow("blue as a decimal number") << "16711680" << 8 << QColor(0, 0, 255);
    QTest::newRow("empty gives black") << "" << 9 << QColor(0, 0, 0);
    QTest::newRow("not a number gives black") << "bleu" << 9 << QColor(0, 0, 0);
}

void TestLayout::list_look() {
    QFETCH(QString, list_colour);
    QFETCH(int, font_size);
    QFETCH(QColor, colour);
    // A started program with a pond, so every page can be opened.
    StartedProgram p(one_pond());
    frm_merovandilstek *const w = &p.window();
    w->list().set_couleur_liste(list_colour);
    w->list().set_taille_police(font_size);
    // The colour and font are set before the pass, which applies them to the fields.
    w->placement_boutons();
    // The pages whose fields are read below, opened by the user after the layout pass.
    for (const char *page : {"cmd_plante", "cmd_matériel", "cmd_analyse", "cmd_logbook", "cmd_maladie"})
        control<QPushButton>(*w, QString::fromUtf8(page))->click();
    // Fields from every page that should take the list's base colour and font size.
    const QStringList coloured = {"cbo_photos", "txt_remarques", "cbo_nom",     "cbo_tab1_1", "cbo_tab1_4",
                                  "cbo_tab2_5", "cbo_tab3_2",    "cbo_tab4_3",  "cbo_tab5_1", "cbo_tab5_3",
                                  "cbo_tab5_5", "cbo_t°",        "cbo_µS",      "cbo_co2",    "txt_tab1_1",
                                  "txt_tab4_1", "txt_tab4_2",    "cbo_internet"};
    for (const QString &name : coloured) {
        QWidget *c = control(*w, name);
        QVERIFY2(c, qPrintable(name));
        QVERIFY2(c->palette().color(QPalette::Base) == colour, qPrintable(name));
        QVERIFY2(c->font().pointSize() == font_size, qPrintable(name));
    }
    for (const QString name : {"dtp_tab1_1", "dtp_tab2_1", "dtp_tab2_2", "dtp_tab2_3", "dtp_tab3_1"}) {
        // The calendar is made when first opened, and then has the list colour.
        auto *d = dynamic_cast<DatePicker *>(control<QDateEdit>(*w, name));
        QVERIFY2(d, qPrintable(name));
        // Both the colour the picker keeps and the calendar's own palette must match the list
        // colour.
        QCOMPARE(d->calendar_colour(), colour);
        QVERIFY2(d->calendar()->palette().color(QPalette::Base) == colour, qPrintable(name));
    }
    for (const QString name : {"chk_tab2_1", "chk_tab2_2", "chk_tab3_1"})
        QVERIFY2(control(*w, name)->font().pointSize() == font_size, qPrintable(name));
    // The electricity text, its check box and the caption boxes keep the window's look: the
    // colours of their kind of control in the shown window (a check box's are those of the gone
    // box, made with the window and never given the list's).
    const int default_size = QApplication::font().pointSize();
    for (const QString name :
         {"txt_tab5_1", "chk_tab5_1", "txt_cbo_tab1_1", "txt_cbo_tab5_234", "txt_cbo_t°"}) {
        QWidget *c = control(*w, name);
        const QColor base = qobject_cast<QCheckBox *>(c)
                                ? control(*w, "chk_tab3_1")->palette().color(QPalette::Base)
                                : QApplication::palette(c).color(QPalette::Base);
        QVERIFY2(c->palette().color(QPalette::Base) == base, qPrintable(name));
        QVERIFY2(c->font().pointSize() == default_size, qPrintable(name));
    }
}

void TestLayout::a_missing_text_stops_the_pass() {
    auto w = window_ready_for_layout();
    w->texts().set_texts(w->texts().textes_lng().mid(0, 200)); // texts 200 and up are missing
    // The pass reports a failure as a returned StartupError rather than stopping the program. A
    // missing text gives number 9.
    const std::optional<StartupError> e = w->placement_boutons();
    QVERIFY2(e, "the layout went on without its texts");
    QCOMPARE(e->number, 9);
    // The pass did its work where it had its texts.
    QCOMPARE(control(*w, QStringLiteral("ListView1"))->geometry(), QRect(5, 430, 866, 255));
}

void TestLayout::a_colour_too_large_stops_the_pass() {
    // Eleven digits, more than 32 bits hold, so the pass reports error 6.
    auto w = window_ready_for_layout(QStringLiteral("99999999999"));
    const std::optional<StartupError> e = w->placement_boutons();
    QVERIFY2(e, "a colour beyond 32 bits was taken");
    QCOMPARE(e->number, 6);
}

void TestLayout::second_pass_keeps_three_side_tabs() {
    auto w = window_ready_for_layout();
    auto *tabs = control<QTabBar>(*w, QStringLiteral("TabStrip2"));
    // Before any pass the strip holds a single tab.
    QCOMPARE(tabs->count(), 1);
    // After both the first and the second pass there are exactly three tabs in the same order, so
    // a repeated pass does not add tabs.
    for (int pass = 0; pass < 2; ++pass) {
        w->placement_boutons();
        QCOMPARE(tabs->count(), 3);
        QCOMPARE(tabs->tabText(0), QStringLiteral("QVR +"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Audio-Video"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("QVR Chat"));
    }
}

void TestLayout::resize_data() {
    QTest::addColumn<QSize>("inner");
    // Narrow means below 1200 wide, whatever the height; the design size of 1016 is narrow too.
    QTest::addColumn<bool>("narrow");
    QTest::newRow("1199 wide") << QSize(1199, 755) << true;
    QTest::newRow("1199 wide and higher") << QSize(1199, 900) << true;
    QTest::newRow("design size") << QSize(1016, 755) << true;
    QTest::newRow("1200 wide") << QSize(1200, 755) << false;
    QTest::newRow("1400 wide and higher") << QSize(1400, 900) << false;
}

void TestLayout::resize() {
    QFETCH(QSize, inner);
    QFETCH(bool, narrow);
    auto w = window_ready_for_layout();
    w->placement_boutons();
    // The side panel is on, as a wide window leaves it; a window that stays wide keeps every
    // place the panel gave.
    w->side_panel().qvr_plus();
    const QList<QPushButton *> editors = {
        control<QPushButton>(*w, "cmd_annuler"),  control<QPushButton>(*w, "cmd_supprimer"),
        control<QPushButton>(*w, "cmd_ajouter"),  control<QPushButton>(*w, "cmd_accepter"),
        control<QPushButton>(*w, "cmd_modifier"), control<QPushButton>(*w, "cmd_sortir_sauver")};
    QList<QPoint> editors_before;
    for (QPushButton *b : editors)
        editors_before.append(b->pos());
    // Places before the resize, compared against in the rows that stay wide.
    const int thumbnails_before = control<QLabel>(*w, "pct_vign1")->x();
    const int ban2_before = control<QLabel>(*w, "pct_ban2")->x();
    const int list_height_before = control<QTreeView>(*w, "ListView1")->height();
    set_inner_size(*w, inner);
    QCOMPARE(w->inner_size(), inner);
    // Called directly, because the window is not shown and receives no resize event.
    w->Form_Resize();

    const int W = inner.width(), H = inner.height();
    QCOMPARE(control<QLabel>(*w, "lbl_flash")->geometry(), QRect(0, H - 50, W, 27));
    QCOMPARE(static_cast<QWidget *>(control<PictureBox>(*w, "Pct_background"))->geometry(),
             QRect(0, 0, W, H - 50));
    // The background was painted for the new size: the default colour of a fresh setting.
    QCOMPARE(w->settings().get(SettingsLine::background), QStringLiteral("12230281"));

    for (int i = 0; i < editors.size(); ++i)
        QCOMPARE(editors[i]->pos(), narrow ? QPoint(5 + 866 + 30, 415 + 35 * i) : editors_before[i]);
    for (QLabel *v : {control<QLabel>(*w, "pct_vign1"), control<QLabel>(*w, "pct_vign2"),
                      control<QLabel>(*w, "pct_vign3"), control<QLabel>(*w, "pct_vign4")})
        QCOMPARE(v->x(), narrow ? 541 + 320 + 30 : thumbnails_before);
    // When narrow, pct_ban2 sits right of the first banner at x 523 (5 + 468 + 50).
    QCOMPARE(control<QLabel>(*w, "pct_ban2")->x(), narrow ? 5 + 468 + 50 : ban2_before);
    // A narrow window hides the side strip and turns the side panel off.
    QCOMPARE(control<QTabBar>(*w, "TabStrip2")->isHidden(), narrow);
    QCOMPARE(w->side_panel().qvr_plus_actif(), !narrow);
    // When narrow, the list height follows the window: 255 at 755 high and 400 at 900 high. The
    // width stays 866 in both cases.
    QCOMPARE(control<QTreeView>(*w, "ListView1")->height(), narrow ? H - 500 : list_height_before);
    QCOMPARE(control<QTreeView>(*w, "ListView1")->width(), 866);
}

void TestLayout::resize_keeps_idle_thumbnails_at_the_edge() {
    auto w = window_ready_for_layout();
    w->placement_boutons();
    w->side_panel().qvr_plus();
    // The idle countdown runs out.
    w->settings().set_keeping_saved_state(SettingsLine::idle_delay, QStringLiteral("1"));
    w->idle_countdown().restart();
    w->idle_countdown().tick();
    QVERIFY(w->idle_countdown().idle());
    set_inner_size(*w, QSize(1300, 800));
    w->Form_Resize();
    for (QLabel *v : {control<QLabel>(*w, "pct_vign1"), control<QLabel>(*w, "pct_vign2"),
                      control<QLabel>(*w, "pct_vign3"), control<QLabel>(*w, "pct_vign4")})
        QCOMPARE(v->x(), 1300 - 125);
    // Out of the idle view the side panel's layout decides where they go.
    // Work restarts the countdown and ends the idle view.
    w->idle_countdown().restart();
    QVERIFY(!w->idle_countdown().idle());
    set_inner_size(*w, QSize(1250, 800));
    w->Form_Resize();
    // Out of the idle view, a resize to 1250 leaves them at 1175 rather than moving them to the
    // new edge at 1125.
    QCOMPARE(control<QLabel>(*w, "pct_vign1")->x(), 1300 - 125);
}

void TestLayout::resize_of_the_shown_window_runs_form_resize() {
    auto w = window_ready_for_layout();
    w->placement_boutons();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    set_inner_size(*w, QSize(1100, 700));
    // QTRY_ waits for the platform to apply the size and deliver the resize event.
    QTRY_COMPARE(w->inner_size(), QSize(1100, 700));
    // Form_Resize ran through the resize event: the ticker's top is H - 50, 650 at 700 high.
    QTRY_COMPARE(control<QLabel>(*w, "lbl_flash")->geometry(), QRect(0, 650, 1100, 27));
    // 700 - 500 gives the list height of 200.
    QCOMPARE(control<QTreeView>(*w, "ListView1")->height(), 200);
    // 1100 is narrow, so the editor column sits at 5 + 866 + 30.
    QCOMPARE(control<QPushButton>(*w, "cmd_annuler")->x(), 901);
}

void TestLayout::screen_rules_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<bool>("full_screen");
    QTest::newRow("800") << 800 << false << false;
    QTest::newRow("1023") << 1023 << false << false;
    // Only a 1024-pixel screen maximises the window at start.
    QTest::newRow("1024 is 15360 twips") << 1024 << true << false;
    QTest::newRow("1025") << 1025 << false << false;
    QTest::newRow("1199") << 1199 << false << false;
    // Full screen is allowed from 1200 pixels up.
    QTest::newRow("1200 is 18000 twips") << 1200 << false << true;
    QTest::newRow("1920") << 1920 << false << true;
}

void TestLayout::screen_rules() {
    QFETCH(int, pixels);
    QFETCH(bool, maximised);
    QFETCH(bool, full_screen);
    // Both rules take the screen's width in pixels.
    QCOMPARE(layout_screen::maximise_at_start(pixels), maximised);
    QCOMPARE(layout_screen::full_screen_allowed(pixels), full_screen);
}

void TestLayout::startup_lays_out_and_paints() {
    // A folder of its own with a settings file, separate from folder_.
    ProgramFolder folder;
    folder.write_settings();
    // Clears the recorded prompts, so the count below sees only those of this start-up.
    prompts::record().clear();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    // The start-up shows no message prompt.
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QVERIFY(w.isVisible());
    // A screen 1600 pixels wide is not the one the window was laid out for.
    QVERIFY(!w.isMaximized());
    QCOMPARE(w.windowTitle(), QStringLiteral("MeroVandilStek Version 1.31 Player"));
    QCOMPARE(control<QPushButton>(w, "cmd_annuler")->text(), w.texts().textes_lng()[45]);
    QCOMPARE(control<QTabBar>(w, "TabStrip2")->tabText(2), QStringLiteral("QVR Chat"));
    // A settings file without a background gets the default colour, painted.
    QCOMPARE(w.settings().get(SettingsLine::background), QStringLiteral("12230281"));
    // The default setting 12230281 paints as (137, 158, 186), with no picture.
    QCOMPARE(control<PictureBox>(w, "Pct_background")->back_colour(), QColor(137, 158, 186));
    QVERIFY(!control<PictureBox>(w, "Pct_background")->has_picture());
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Lets pending paints run before the screenshot is taken.
    QCoreApplication::processEvents();
    const QString shot = save_screenshot(&w, QStringLiteral("main_window"));
    QVERIFY(QFile::exists(shot));
}

// The offscreen screen is made wide enough for the wide layout.
int main(int argc, char **argv) {
    // Holds the offscreen platform's configuration and lives until main returns.
    QTemporaryDir config_dir;
    // Must run before QApplication is made, because the platform is chosen when the application
    // starts.
    if (!use_offscreen_screen(config_dir, 1600, 1200)) return 1;
    QApplication app(argc, argv);
    TestLayout t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_layout.moc"
