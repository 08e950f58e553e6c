// The printed sheets and the blank grid as the user makes them: the Print menu, the preview and
// its print button. The printer is a PDF file here (the dialog is skipped), read back with
// pdftotext, or a queue of the test's own print system, whose jobs are read back the same way.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeySequence>
#include <QLineEdit>
#include <QPageSize>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include "analyses/analysis_pages.h"
#include "language/language_texts.h"
#include "output/frm_print.h"
#include "output/output.h"
#include "output/printing.h"
#include "output_session.h"
#include "platform/prompts.h"
#include "printed_sheets.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/full_disk.h"
#include "support/program.h"
#include "support/startup_page.h"

using output_session::Session;
using namespace printed_sheets;

namespace {

// The title a PDF carries, the name of the job that made it, as pdfinfo reads it.
QString pdf_title(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(20000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(QChar('\n')))
        if (line.startsWith(QStringLiteral("Title:"))) return line.mid(6).trimmed();
    return {};
}

// Answers the next print dialog as the user does: Print to File, into `pdf`, the rest chosen by
// `choose`, then Print. The entry for a file is the dialog's last, after every queue the computer
// has, whatever their names. A dialog that does not offer what is asked is closed, the test
// failed, rather than left waiting. `proposed` gets the file name the dialog proposed.
void print_dialog_into(const QString &pdf, bool *answered, QString *proposed = nullptr,
                       const std::function<void(QDialog *)> &choose = {}) {
    *answered = false;
    when_modal<QDialog>([=](QDialog *d) {
        QPushButton *print = nullptr;
        [&] {
            QVERIFY(d->inherits("QPrintDialog"));
            auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
            QVERIFY(printers && printers->count() > 0);
            printers->setCurrentIndex(printers->count() - 1);
            auto *file = d->findChild<QLineEdit *>(QStringLiteral("filename"));
            QVERIFY(file && file->isEnabled());
            if (proposed) *proposed = file->text();
            file->setText(pdf);
            if (choose) choose(d);
            if (QTest::currentTestFailed()) return;
            auto *buttons = d->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            print = buttons->button(QDialogButtonBox::Ok);
        }();
        *answered = print != nullptr;
        if (print)
            print->click();
        else
            d->reject();
    });
}

// The lines of a PDF read back in its layout, each with its blanks run together, and its pages.
struct Printed {
    QStringList lines;
    int pages = 0;
};

Printed read_back(const QString &pdf) {
    const QString text = pdf_text(pdf);
    Printed p;
    p.pages = int(text.count(QChar('\f')));
    for (const QString &line : text.split(QChar('\n')))
        p.lines.append(QString(line).remove(QChar('\f')).simplified());
    return p;
}

// The lines of the preview that must each stay one printed line, as the PDF shows them.
QStringList whole_lines(const QString &preview, bool tab_lines_only) {
    QStringList out;
    for (const QString &line : preview.split(QChar('\n'))) {
        if (tab_lines_only && !line.contains(QChar('\t'))) continue;
        const QString s = QString(line).replace(QChar('\t'), QChar(' ')).simplified();
        if (!s.isEmpty()) out.append(s);
    }
    return out;
}

// The lines the preview's text box shows, a wrapped paragraph giving one per line it takes, each
// with its tabs and blanks run together into one blank, as a layout read-back of paper gives them.
QStringList shown_lines(const QTextEdit *box) {
    QStringList out;
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString s = b.text()
                                  .mid(line.textStart(), line.textLength())
                                  .replace(QChar('\t'), QChar(' '))
                                  .simplified();
            if (!s.isEmpty()) out.append(s);
        }
    }
    return out;
}

// A key pressed as the user presses it: to the control that has the focus in the active window.
// Shift+Tab comes as the keyboard sends it, a back-tab with Shift held.
void press(const QString &key) {
    if (key == QStringLiteral("Shift+Tab")) {
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Backtab, Qt::ShiftModifier);
        return;
    }
    const QKeyCombination k = QKeySequence::fromString(key)[0];
    QTest::keyClick(static_cast<QWidget *>(nullptr), k.key(), k.keyboardModifiers());
}

QString focus_name() {
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

// The preview shown, with the keyboard: its window active.
frm_print *active_preview() {
    frm_print *p = preview();
    if (!p || !p->isVisible() || !QTest::qWaitForWindowActive(p)) return nullptr;
    return p;
}

} // namespace

class tst_printing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void sheets_print_through_the_preview_data();
    void sheets_print_through_the_preview();
    void sheet_reads_the_boxes_shown_data();
    void sheet_reads_the_boxes_shown();
    void close_box_enables_the_main_window();
    void grid_keeps_the_main_window_usable();
    void grid_prints_whole_on_one_page_data();
    void grid_prints_whole_on_one_page();
    void analysis_sheet_keeps_its_columns_data();
    void analysis_sheet_keeps_its_columns();
    void sheet_prints_the_lines_the_preview_shows_data();
    void sheet_prints_the_lines_the_preview_shows();
    void preview_from_the_keyboard_data();
    void preview_from_the_keyboard();
    void typing_in_the_preview_is_printed();
    void grid_preview_from_the_keyboard();
    void copies_and_page_order_of_the_print_dialog_data();
    void copies_and_page_order_of_the_print_dialog();
    void analysis_values_under_their_headings_data();
    void analysis_values_under_their_headings();
    void each_line_printed_once_data();
    void each_line_printed_once();
    void headings_and_dates_never_end_a_page();
    void print_to_a_full_disk_is_told_data();
    void print_to_a_full_disk_is_told();
    void labels_and_dates_stay_with_what_follows_data();
    void labels_and_dates_stay_with_what_follows();
    void footer_closes_the_last_page_with_text_data();
    void footer_closes_the_last_page_with_text();
};

void tst_printing::initTestCase() {
    print_system =
        new PrintSystem({QStringLiteral("Jardin"), QStringLiteral("Atelier"), QStringLiteral("Cave")});
    QVERIFY(print_system->running());
    qputenv("CUPS_SERVER", print_system->address());
}

void tst_printing::cleanupTestCase() {
    delete print_system;
    print_system = nullptr;
}

void tst_printing::sheets_print_through_the_preview_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("tab");   // the sheet tab the layout leaves, 1-based
    QTest::addColumn<int>("title"); // the language text of the title
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name"); // the record's name after the title in the sheet's name
    QTest::newRow("fish") << int(RecordKind::fish) << int(output_fixtures::fish) << 1 << 159 << "Kohaku"
                          << " Taro";
    QTest::newRow("pond") << int(RecordKind::pond) << int(output_fixtures::pond) << 3 << 164 << "Bretagne"
                          << "";
    QTest::newRow("plant") << int(RecordKind::plant) << int(output_fixtures::plant) << 1 << 160 << "Nénuphar"
                           << " Nénuphar";
    QTest::newRow("equipment") << int(RecordKind::equipment) << int(output_fixtures::pump) << 5 << 161
                               << "Aquamax"
                               << " Aquamax";
}

void tst_printing::sheets_print_through_the_preview() {
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(int, tab);
    QFETCH(int, title);
    QFETCH(QString, value);
    QFETCH(QString, name);
    Session x;
    QPushButton *button = kind == int(RecordKind::fish)    ? control<QPushButton>(*x.w, "cmd_poisson")
                          : kind == int(RecordKind::pond)  ? control<QPushButton>(*x.w, "cmd_étang")
                          : kind == int(RecordKind::plant) ? control<QPushButton>(*x.w, "cmd_plante")
                                                           : control<QPushButton>(*x.w, "cmd_matériel");
    open(x, button, first);
    x.trigger("mnu_imp_fiche");
    Printing &printing = x.w->output().printing();
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    QVERIFY(!x.w->isEnabled());
    QVERIFY(p->isEnabled());
    QCOMPARE(p->windowTitle(), QStringLiteral("Print Preview"));
    QCOMPARE(print_button(p)->text(), x.w->texts().at(263));
    QCOMPARE(p->size(), QSize(797, 772));
    QCOMPARE(print_button(p)->geometry(), QRect(672, 8, 97, 33));
    QCOMPARE(control<QTabBar>(*x.w, "TabStrip1")->currentIndex(), tab - 1);
    const QString heading = x.w->texts().at(title) + QStringLiteral(": (Mare)");
    QVERIFY(text_box(p)->toPlainText().contains(heading));
    // The title in its style: red, bold, centred; the footer blue and right-aligned.
    QTextCursor c(text_box(p)->document());
    c.setPosition(int(text_box(p)->toPlainText().indexOf(heading)) + 1);
    QCOMPARE(c.charFormat().foreground().color(), QColor(255, 0, 0));
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(c.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    c.setPosition(int(text_box(p)->toPlainText().lastIndexOf(QStringLiteral("Merovandilstek"))) + 1);
    QCOMPARE(c.charFormat().foreground().color(), QColor(0, 0, 255));
    QCOMPARE(c.blockFormat().alignment() & Qt::AlignRight, Qt::AlignRight);
    save_screenshot(p, QStringLiteral("print_preview_") + QTest::currentDataTag());

    QTemporaryDir out;
    const QString pdf = out.path() + "/sheet.pdf";
    printing.print_to_file(pdf);
    prompts::record().clear();
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QVERIFY(x.w->isEnabled());
    QVERIFY(!p->isVisible());
    QVERIFY(QFileInfo(pdf).isFile());
    const QString printed = pdf_text(pdf);
    QVERIFY2(printed.contains(value), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("Merovandilstek Version 1.31")), qPrintable(printed));
    // The job bears the sheet's name: its title and the record's.
    QCOMPARE(pdf_title(pdf), heading + name);
    // The text stays in the hidden window.
    QVERIFY(text_box(p)->toPlainText().contains(heading));
}

void tst_printing::sheet_reads_the_boxes_shown_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("first");
    // Language texts and literal pieces, each a fragment the preview holds.
    QTest::addColumn<QList<QStringList>>("fragments");
    // The logbook history follows the name box: the fish's and the pump's in cbo_tab1_3, the
    // plant's in cbo_tab1_2; the fish's diseases follow it too.
    QTest::newRow("fish") << int(RecordKind::fish) << int(output_fixtures::fish)
                          << QList<QStringList>{{"Acclimaté"}, {"Ichthyo"}};
    QTest::newRow("plant") << int(RecordKind::plant) << int(output_fixtures::plant)
                           << QList<QStringList>{{"Rempoté"}};
    // The pump type in the type box gives the flow lines; the electricity box of tab 5 gives
    // its figures; the name box the history entry.
    QTest::newRow("pump") << int(RecordKind::equipment) << int(output_fixtures::pump)
                          << QList<QStringList>{{"65", ": 4000 ", "167"},
                                                {"66", ": 3000 ", "167"},
                                                {"188"},
                                                {"189"},
                                                {"247"},
                                                {" kWh"},
                                                {"Détartrée"}};
}

// The printed sheet takes the type, the name and the electricity figures from the sheet's boxes
// as the user sees them after the print has chosen its tabs.
void tst_printing::sheet_reads_the_boxes_shown() {
    QFETCH(int, kind);
    QFETCH(int, first);
    QFETCH(QList<QStringList>, fragments);
    using fixtures::record;
    const QString m = QStringLiteral("Mare");
    // Dated yesterday, within any logbook period, an entry for each name shown.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    QStringList lines = output_fixtures::records();
    for (const auto &[subject, remarks] : {std::pair{"Taro", "Acclimaté"}, std::pair{"Nénuphar", "Rempoté"},
                                           std::pair{"Aquamax", "Détartrée"}})
        lines += record("LOGBOOK", {{1, yesterday}, {2, "t118"}, {3, subject}, {18, remarks}, {19, m}});
    Session x(lines);
    QPushButton *button = kind == int(RecordKind::fish)    ? control<QPushButton>(*x.w, "cmd_poisson")
                          : kind == int(RecordKind::plant) ? control<QPushButton>(*x.w, "cmd_plante")
                                                           : control<QPushButton>(*x.w, "cmd_matériel");
    open(x, button, first);
    if (kind == int(RecordKind::equipment))
        QCOMPARE(control<QComboBox>(*x.w, "cbo_tab1_1")->currentText(), x.w->texts().at(70));
    x.trigger("mnu_imp_fiche");
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    const QString sheet = text_box(p)->toPlainText();
    for (const QStringList &pieces : fragments) {
        QString fragment;
        for (const QString &piece : pieces) {
            bool number = false;
            const int n = piece.toInt(&number);
            fragment += number ? x.w->texts().at(n) : piece;
        }
        QVERIFY2(sheet.contains(fragment), qPrintable(fragment + "\n---\n" + sheet));
    }
}

void tst_printing::close_box_enables_the_main_window() {
    Session x;
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), output_fixtures::fish);
    x.trigger("mnu_imp_fiche");
    QPointer<frm_print> p = preview();
    QVERIFY(!x.w->isEnabled());
    p->close();
    QVERIFY(x.w->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p);
    // A failed print is reported.
    x.trigger("mnu_imp_fiche");
    Printing &printing = x.w->output().printing();
    const QString pdf = QStringLiteral("/nonexistent-folder/sheet.pdf");
    printing.print_to_file(pdf);
    prompts::record().clear();
    QTest::mouseClick(print_button(preview()), Qt::LeftButton);
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QVERIFY(prompts::record().first().text.contains(QStringLiteral("/nonexistent-folder/sheet.pdf")));
    // The preview stays for another try; closed, the main window is usable again.
    p = preview();
    QVERIFY(p && p->isVisible());
    QVERIFY(!x.w->isEnabled());
    p->close();
    QVERIFY(x.w->isEnabled());
}

void tst_printing::grid_keeps_the_main_window_usable() {
    Session x;
    control<QPushButton>(*x.w, "cmd_analyse")->click();
    QVERIFY(x.w->menu(QStringLiteral("mnu_grille"))->isEnabled());
    x.trigger("mnu_grille");
    Printing &printing = x.w->output().printing();
    frm_print *p = preview();
    QVERIFY(p->isVisible());
    QVERIFY(x.w->isEnabled());
    const QStringList lines = text_box(p)->toPlainText().split(QChar('\n'));
    QVERIFY(lines.size() > 77);
    QCOMPARE(lines[0], QString());
    QVERIFY(lines[1].endsWith(x.w->texts().at(315) + QStringLiteral(" (") +
                              QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                              QStringLiteral(")")));
    QCOMPARE(lines[76], QStringLiteral("  Generated by Merovandilstek  Version 1.31 Player"));
    save_screenshot(p, QStringLiteral("print_preview_grid"));
    QTemporaryDir out;
    const QString pdf = out.path() + "/grid.pdf";
    printing.print_to_file(pdf);
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QVERIFY(pdf_text(pdf).contains(QStringLiteral("Generated by Merovandilstek")));
}

void tst_printing::grid_prints_whole_on_one_page_data() {
    QTest::addColumn<QString>("names"); // settings line 28
    QTest::addColumn<int>("paper");     // a QPageSize::PageSizeId
    for (const auto &[paper, paper_name] :
         {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Letter"}}) {
        QTest::addRow("one parameter, %s", paper_name)
            << "t°\t--\t--\t--\t--\t--\t--\t--\t--\t--\t--\t--" << int(paper);
        QTest::addRow("three parameters, %s", paper_name)
            << "t°\tph\t--\tkH\t--\t--\t--\t--\t--\t--\t--\t--" << int(paper);
        QTest::addRow("five parameters, %s", paper_name)
            << "t°\tph\t--\tkH\t--\tno3\t--\t--\tO2\t--\t--\t--" << int(paper);
        QTest::addRow("all twelve, %s", paper_name)
            << "t°\tph\tGh\tkH\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2" << int(paper);
    }
}

// Every row of the form is one line in the preview, and one printed line on A4 or Letter, the
// form on one page.
void tst_printing::grid_prints_whole_on_one_page() {
    QFETCH(QString, names);
    QFETCH(int, paper);
    Session x(output_fixtures::records(), {{28, names}});
    control<QPushButton>(*x.w, "cmd_analyse")->click();
    x.trigger("mnu_grille");
    Printing &printing = x.w->output().printing();
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    const QStringList rows = whole_lines(text_box(p)->toPlainText(), false);
    QVERIFY(rows.size() > 70);
    for (QTextBlock b = text_box(p)->document()->begin(); b.isValid(); b = b.next())
        QVERIFY2(b.layout()->lineCount() == 1, qPrintable(b.text()));
    QTemporaryDir out;
    const QString pdf = out.path() + "/grid.pdf";
    printing.print_to_file(pdf, QPageSize(QPageSize::PageSizeId(paper)));
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    const Printed printed = read_back(pdf);
    QCOMPARE(printed.pages, 1);
    for (const QString &row : rows)
        QVERIFY2(printed.lines.contains(row), qPrintable(row + "\n---\n" + printed.lines.join('\n')));
}

void tst_printing::analysis_sheet_keeps_its_columns_data() {
    QTest::addColumn<bool>("after_grid");
    QTest::newRow("first sheet") << false;
    QTest::newRow("after a grid preview") << true;
}

// Each analysis's thirteen columns and their titles stay on one line in the preview and on
// paper; a sheet shown after the grid comes in the text box's own font, not the grid's.
void tst_printing::analysis_sheet_keeps_its_columns() {
    QFETCH(bool, after_grid);
    Session x;
    control<QPushButton>(*x.w, "cmd_analyse")->click();
    Printing &printing = x.w->output().printing();
    if (after_grid) {
        x.trigger("mnu_grille");
        QVERIFY(preview()->isVisible());
        QVERIFY(QFontInfo(text_box(preview())->document()->defaultFont()).fixedPitch());
    }
    x.click_row(x.w->list().row_of(output_fixtures::analysis_2));
    x.trigger("mnu_imp_fiche");
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    const QFont base = text_box(p)->document()->defaultFont();
    QCOMPARE(base.family(), QStringLiteral("Arial"));
    QCOMPARE(base.pointSizeF(), 9.75);
    // In the preview each column line is one line of the text box.
    const QString text = text_box(p)->toPlainText();
    int column_lines = 0;
    for (QTextBlock b = text_box(p)->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().count(QChar('\t')) < 12) continue;
        ++column_lines;
        QVERIFY2(b.layout()->lineCount() == 1, qPrintable(b.text()));
    }
    QVERIFY(column_lines >= 3); // the titles and the analyses shown in the list
    save_screenshot(p, QStringLiteral("print_preview_analysis_") + QTest::currentDataTag());
    QTemporaryDir out;
    const QString pdf = out.path() + "/analysis.pdf";
    printing.print_to_file(pdf);
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    const Printed printed = read_back(pdf);
    const QStringList lines = whole_lines(text, true);
    QVERIFY(lines.size() >= 3);
    for (const QString &line : lines)
        QVERIFY2(printed.lines.contains(line), qPrintable(line + "\n---\n" + printed.lines.join('\n')));
}

void tst_printing::sheet_prints_the_lines_the_preview_shows_data() {
    QTest::addColumn<QString>("kind_button");
    QTest::addColumn<int>("first");
    QTest::addColumn<QString>("language"); // the language file, "" for the French one of the fixture
    QTest::addColumn<int>("paper");        // a QPageSize::PageSizeId
    QTest::addColumn<int>("entries");      // logbook entries added to the fish's history
    struct Kind {
        const char *name;
        const char *button;
        int first;
    };
    const Kind kinds[] = {{"disease", "cmd_maladie", output_fixtures::disease},
                          {"pond", "cmd_étang", output_fixtures::pond},
                          {"logbook", "cmd_logbook", output_fixtures::pond_entry},
                          {"analysis", "cmd_analyse", output_fixtures::analysis_2},
                          {"fish", "cmd_poisson", output_fixtures::fish},
                          {"plant", "cmd_plante", output_fixtures::plant},
                          {"equipment", "cmd_matériel", output_fixtures::pump}};
    for (const auto &[paper, paper_name] :
         {std::pair{QPageSize::A4, "A4"}, std::pair{QPageSize::Letter, "Letter"}}) {
        for (const Kind &k : kinds)
            QTest::addRow("%s, %s", k.name, paper_name)
                << QString::fromUtf8(k.button) << k.first << QString() << int(paper) << 0;
        for (const Kind &k : {kinds[4], kinds[5]})
            QTest::addRow("%s in German, %s", k.name, paper_name)
                << QString::fromUtf8(k.button) << k.first << QStringLiteral("deutsche.lng") << int(paper)
                << 0;
        // Pages break between lines.
        QTest::addRow("fish with three pages of history, %s", paper_name)
            << QStringLiteral("cmd_poisson") << int(output_fixtures::fish) << QString() << int(paper) << 90;
    }
}

// Every line of a record sheet as the preview shows it (a label and its value, the tab columns
// after them) is one line on paper, A4 or Letter, and the sheet takes the width the paper leaves
// inside its margins of two centimetres.
void tst_printing::sheet_prints_the_lines_the_preview_shows() {
    QFETCH(QString, kind_button);
    QFETCH(int, first);
    QFETCH(QString, language);
    QFETCH(int, paper);
    QFETCH(int, entries);
    // Every logbook entry listed and in the histories, however old.
    QMap<int, QString> settings{{6, QStringLiteral("0")}};
    if (!language.isEmpty()) settings.insert(2, source_resources() + QChar('/') + language);
    // Values as long as the user's: the last label of a line of tab columns ends near the right
    // edge of the text box.
    QStringList lines = output_fixtures::records();
    auto set = [&lines](int record, int k, const QString &value) { lines[record + k - 1] = value; };
    set(output_fixtures::plant, 13, QStringLiteral("Profonde"));
    set(output_fixtures::fish, 6, QStringLiteral("Koi Center Bretagne"));
    set(output_fixtures::fish, 10, QStringLiteral("Japon"));
    for (int i = 0; i < entries; ++i)
        lines += fixtures::record("LOGBOOK",
                                  {{1, QDate(2013, 1, 1).addDays(i).toString(QStringLiteral("dd/MM/yyyy"))},
                                   {2, "t114"},
                                   {3, "Taro"},
                                   {18, QStringLiteral("Soin %1").arg(i + 1)},
                                   {19, "Mare"}});
    Session x(lines, settings);
    open(x, control<QPushButton>(*x.w, kind_button), first);
    x.trigger("mnu_imp_fiche");
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    const QStringList shown = shown_lines(text_box(p));
    QVERIFY(shown.size() >= 3);
    save_screenshot(p, QStringLiteral("print_preview_lines_") + QTest::currentDataTag());
    QTemporaryDir out;
    const QString pdf = out.path() + "/sheet.pdf";
    x.w->output().printing().print_to_file(pdf, QPageSize(QPageSize::PageSizeId(paper)));
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    const Printed printed = read_back(pdf);
    for (const QString &line : shown)
        QVERIFY2(printed.lines.contains(line), qPrintable(line + "\n---\n" + printed.lines.join('\n')));
    if (entries > 0) {
        QVERIFY(printed.pages >= 3);
        QVERIFY(printed.lines.contains(QStringLiteral("» Soin %1").arg(entries)));
    }
    // On the paper asked for, the sheet from its left margin to its right one (the footer ends
    // there), at least two centimetres from either edge and as far from the one as from the other.
    const Placed placed = pdf_words(pdf);
    const QSizeF size = QPageSize(QPageSize::PageSizeId(paper)).size(QPageSize::Point);
    QVERIFY(qAbs(placed.page.width() - size.width()) < 1 && qAbs(placed.page.height() - size.height()) < 1);
    const qreal two_cm = 72 * 2 / 2.54;
    qreal left = placed.page.width(), right = 0;
    for (const Word &w : placed.words) {
        left = std::min(left, w.box.left());
        right = std::max(right, w.box.right());
    }
    const QString edges = QString::number(left) + QChar(' ') + QString::number(placed.page.width() - right);
    QVERIFY2(left >= two_cm && left < 1.5 * two_cm, qPrintable(edges));
    QVERIFY2(qAbs(left - (placed.page.width() - right)) < 6, qPrintable(edges));
}

void tst_printing::preview_from_the_keyboard_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("focus"); // the control with the focus after the keys, "" once it is gone
    QTest::addColumn<bool>("printed");  // the keys printed the sheet
    QTest::addColumn<bool>("closed");   // the keys closed the preview
    const QString button = QStringLiteral("cmd_ok"), text = QStringLiteral("rtf_print");
    QTest::newRow("as it opens") << QStringList{} << button << false << false;
    QTest::newRow("Return prints") << QStringList{"Return"} << QString() << true << false;
    QTest::newRow("Enter prints") << QStringList{"Enter"} << QString() << true << false;
    QTest::newRow("Tab to the text") << QStringList{"Tab"} << text << false << false;
    QTest::newRow("Tab to the text and back") << QStringList{"Tab", "Tab"} << button << false << false;
    QTest::newRow("Shift+Tab to the text and back")
        << QStringList{"Shift+Tab", "Shift+Tab"} << button << false << false;
    QTest::newRow("moving in the text")
        << QStringList{"Tab",  "Down",     "Down", "Up",        "Right", "Left", "PgDown",
                       "PgUp", "Ctrl+End", "End",  "Ctrl+Home", "Home",  "Down"}
        << text << false << false;
    QTest::newRow("Return in the text")
        << QStringList{"Tab", "Return", "Enter", "Shift+Return", "Ctrl+Return", "Down", "Return"} << text
        << false << false;
    QTest::newRow("Tab keys in the text")
        << QStringList{"Tab", "Down", "Ctrl+Tab", "Shift+Tab", "Shift+Tab", "Down", "Tab"} << button << false
        << false;
    QTest::newRow("from the text back to the button, Return")
        << QStringList{"Tab", "Down", "Return", "Shift+Tab", "Return"} << QString() << true << false;
    QTest::newRow("Escape on the button") << QStringList{"Esc"} << QString() << false << true;
    QTest::newRow("Escape in the text") << QStringList{"Tab", "Down", "Esc"} << QString() << false << true;
}

// The preview opens with the focus on its print button, which Return presses; Tab and Shift+Tab
// go between the button and the text, and no key that moves changes the text, so the sheet
// printed after them is the sheet printed without them; Escape closes the preview as its close
// box does.
void tst_printing::preview_from_the_keyboard() {
    QFETCH(QStringList, keys);
    QFETCH(QString, focus);
    QFETCH(bool, printed);
    QFETCH(bool, closed);
    Session x;
    // The news window the start-up shows at its end does not come in the middle.
    wait_for_start_up(*x.w);
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), output_fixtures::fish);
    Printing &printing = x.w->output().printing();
    QTemporaryDir out;
    // The sheet printed without a key.
    x.trigger("mnu_imp_fiche");
    QPointer<frm_print> p = active_preview();
    QVERIFY(p);
    QCOMPARE(focus_name(), QStringLiteral("cmd_ok"));
    const QString sheet = text_box(p)->toPlainText();
    printing.print_to_file(out.path() + "/plain.pdf");
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QVERIFY(!p->isVisible());

    // The desktop gives the keyboard back to the main window once the preview is gone.
    x.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(x.w));
    x.trigger("mnu_imp_fiche");
    p = active_preview();
    QVERIFY(p);
    QTRY_COMPARE(focus_name(), QStringLiteral("cmd_ok"));
    const QString pdf = out.path() + "/keys.pdf";
    printing.print_to_file(pdf);
    for (const QString &key : keys) {
        press(key);
        if (p && p->isVisible()) QVERIFY2(text_box(p)->toPlainText() == sheet, qPrintable(key));
    }
    QCOMPARE(QFileInfo(pdf).isFile(), printed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (closed) {
        // Closed as by its close box: gone, nothing printed, the main window usable.
        QVERIFY(!p);
        QVERIFY(x.w->isEnabled());
        return;
    }
    QVERIFY(p);
    if (printed) {
        QVERIFY(!p->isVisible());
        QVERIFY(x.w->isEnabled());
    } else {
        QVERIFY(p->isVisible());
        QCOMPARE(focus_name(), focus);
        QVERIFY(!x.w->isEnabled());
        QTest::mouseClick(print_button(p), Qt::LeftButton);
    }
    // The title and every word where they were.
    const Placed plain = pdf_words(out.path() + "/plain.pdf"), keyed = pdf_words(pdf);
    QVERIFY(plain.words.size() > 10);
    QCOMPARE(keyed.words.size(), plain.words.size());
    for (qsizetype i = 0; i < plain.words.size(); ++i) {
        QCOMPARE(keyed.words[i].text, plain.words[i].text);
        QVERIFY2(qAbs(keyed.words[i].box.top() - plain.words[i].box.top()) < 0.1 &&
                     qAbs(keyed.words[i].box.left() - plain.words[i].box.left()) < 0.1,
                 qPrintable(plain.words[i].text));
    }
}

// The text stays the user's to change before printing: what is typed into it is printed.
void tst_printing::typing_in_the_preview_is_printed() {
    Session x;
    wait_for_start_up(*x.w);
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), output_fixtures::fish);
    x.trigger("mnu_imp_fiche");
    frm_print *p = active_preview();
    QVERIFY(p);
    press(QStringLiteral("Tab"));
    QTest::keyClicks(static_cast<QWidget *>(nullptr), QStringLiteral("Vu le 3 mai"));
    QVERIFY(text_box(p)->toPlainText().startsWith(QStringLiteral("Vu le 3 mai\n")));
    QTemporaryDir out;
    const QString pdf = out.path() + "/sheet.pdf";
    x.w->output().printing().print_to_file(pdf);
    press(QStringLiteral("Shift+Tab"));
    press(QStringLiteral("Return"));
    QVERIFY(read_back(pdf).lines.contains(QStringLiteral("Vu le 3 mai")));
}

// The grid's preview, beside a main window that stays usable, answers the keys as a sheet's
// does, and Return prints the form as it was.
void tst_printing::grid_preview_from_the_keyboard() {
    Session x;
    wait_for_start_up(*x.w);
    control<QPushButton>(*x.w, "cmd_analyse")->click();
    x.trigger("mnu_grille");
    QPointer<frm_print> p = active_preview();
    QVERIFY(p);
    QCOMPARE(focus_name(), QStringLiteral("cmd_ok"));
    const QString form = text_box(p)->toPlainText();
    for (const char *key : {"Tab", "Down", "Return", "End", "Shift+Tab", "Tab", "Ctrl+Home", "Return"}) {
        press(QString::fromUtf8(key));
        QCOMPARE(text_box(p)->toPlainText(), form);
    }
    QCOMPARE(focus_name(), QStringLiteral("rtf_print"));
    press(QStringLiteral("Shift+Tab"));
    QCOMPARE(focus_name(), QStringLiteral("cmd_ok"));
    QTemporaryDir out;
    const QString pdf = out.path() + "/grid.pdf";
    x.w->output().printing().print_to_file(pdf);
    press(QStringLiteral("Return"));
    QVERIFY(!p->isVisible());
    const Printed printed = read_back(pdf);
    QCOMPARE(printed.pages, 1);
    for (const QString &row : whole_lines(form, false))
        QVERIFY2(printed.lines.contains(row), qPrintable(row));
    // Shown again, Escape closes it; the main window was usable throughout.
    x.w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(x.w));
    x.trigger("mnu_grille");
    p = active_preview();
    QVERIFY(p);
    QTRY_COMPARE(focus_name(), QStringLiteral("cmd_ok"));
    QVERIFY(x.w->isEnabled());
    press(QStringLiteral("Esc"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!p);
    QVERIFY(x.w->isEnabled());
}

void tst_printing::copies_and_page_order_of_the_print_dialog_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<bool>("reverse");
    // The pages asked for: "" all of them, "2-5" from and to. (A list of pages is offered for a
    // queue only, which the test's print system has.)
    QTest::addColumn<QString>("range");
    QTest::addColumn<int>("set"); // the page set: 0 all pages, 1 odd pages, 2 even pages
    // Printed to a queue of the test's print system, else into a file. The page set is offered
    // for a queue only.
    QTest::addColumn<bool>("queue");
    QTest::newRow("one copy") << 1 << false << false << "" << 0 << false;
    QTest::newRow("two copies, collated") << 2 << true << false << "" << 0 << false;
    QTest::newRow("two copies, not collated") << 2 << false << false << "" << 0 << false;
    QTest::newRow("last page first") << 1 << false << true << "" << 0 << false;
    QTest::newRow("two copies, collated, last page first") << 2 << true << true << "" << 0 << false;
    QTest::newRow("two copies, not collated, last page first") << 2 << false << true << "" << 0 << false;
    QTest::newRow("pages 2 to 4") << 1 << false << false << "2-4" << 0 << false;
    // Odd pages, then even pages with Reverse: both sides by hand.
    QTest::newRow("queue, odd pages") << 1 << false << false << "" << 1 << true;
    QTest::newRow("queue, odd pages, last page first") << 1 << false << true << "" << 1 << true;
    QTest::newRow("queue, even pages, last page first") << 1 << false << true << "" << 2 << true;
    QTest::newRow("queue, even pages, two copies, collated") << 2 << true << false << "" << 2 << true;
    QTest::newRow("queue, odd pages, two copies, not collated, last page first")
        << 2 << false << true << "" << 1 << true;
    QTest::newRow("queue, pages 2 to 5, odd, last page first") << 1 << false << true << "2-5" << 1 << true;
    QTest::newRow("queue, pages 2 to 5, even") << 1 << false << false << "2-5" << 2 << true;
    QTest::newRow("queue, pages 3 to 5, odd, two copies, collated")
        << 2 << true << false << "3-5" << 1 << true;
    QTest::newRow("queue, two copies, not collated, last page first")
        << 2 << false << true << "" << 0 << true;
    QTest::newRow("queue, pages 2 to 4") << 1 << false << false << "2-4" << 0 << true;
}

// The pages, copies and page order chosen in the print dialog are what comes out: the pages
// asked for that are in the page set asked for, odd and even counted on the sheet's own page
// numbers, from the last to the first when asked. Where the printer makes no copies of its own,
// a PDF file, collated copies come one whole set after the other, the others each page so many
// times over; a queue gets each page once and the copies and their collation as the job's, for
// the print system to make. The print system gets the pages so chosen, and no choice of its own
// to make on them. The dialog proposes a file named after the sheet.
void tst_printing::copies_and_page_order_of_the_print_dialog() {
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(bool, reverse);
    QFETCH(QString, range);
    QFETCH(int, set);
    QFETCH(bool, queue);
    Session x(with_histories(1, 160, 3), {{6, QStringLiteral("0")}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), fish_first(0));
    Printing &printing = x.w->output().printing();
    QTemporaryDir out;
    // Each print through the dialog, into a PDF file or to the queue, as the user does; the
    // queue's job read back from the print system.
    const qsizetype jobs_before = print_system->jobs().size();
    auto print = [&](const QString &pdf, QString *proposed, const std::function<void(QDialog *)> &choose) {
        bool answered = false;
        answer_print_dialog(&answered, [=](QDialog *d) {
            if (proposed) *proposed = d->findChild<QLineEdit *>(QStringLiteral("filename"))->text();
            if (queue)
                choose_queue(d, QStringLiteral("Jardin"));
            else
                choose_file(d, pdf);
            if (!QTest::currentTestFailed()) choose(d);
        });
        x.trigger("mnu_imp_fiche");
        prompts::record().clear();
        QTest::mouseClick(print_button(preview()), Qt::LeftButton);
        QVERIFY(answered);
        QTRY_VERIFY_WITH_TIMEOUT(!printing.handing_over(), 30000);
        QCOMPARE(prompts::count(QStringLiteral("message")), 0);
        QVERIFY(x.w->isEnabled());
        if (!queue) return;
        const QList<PrintSystem::Job> jobs = print_system->jobs();
        QVERIFY(!jobs.isEmpty() && !jobs.last().pdf.isEmpty());
        QVERIFY(QFile::copy(jobs.last().pdf, pdf));
    };
    const QString pdf = out.path() + "/dialog.pdf";
    QString proposed;
    print(pdf, &proposed, [&](QDialog *d) {
        auto *count = d->findChild<QSpinBox *>(QStringLiteral("copies"));
        auto *collated = d->findChild<QCheckBox *>(QStringLiteral("collate"));
        auto *last_first = d->findChild<QCheckBox *>(QStringLiteral("reverse"));
        QVERIFY(count && collated && last_first);
        count->setValue(copies);
        if (collated->isChecked() != collate) collated->click();
        if (last_first->isChecked() != reverse) last_first->click();
        if (!range.isEmpty()) {
            auto *from_to = d->findChild<QRadioButton *>(QStringLiteral("printRange"));
            auto *from = d->findChild<QSpinBox *>(QStringLiteral("from"));
            auto *to = d->findChild<QSpinBox *>(QStringLiteral("to"));
            QVERIFY(from_to && from && to && from_to->isEnabled());
            from_to->click();
            to->setValue(range.section(QChar('-'), 1).toInt());
            from->setValue(range.section(QChar('-'), 0, 0).toInt());
        }
        auto *page_set = d->findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
        QVERIFY(page_set && page_set->count() == 3);
        QCOMPARE(page_set->isEnabled(), queue);
        page_set->setCurrentIndex(set);
    });
    if (QTest::currentTestFailed()) return;
    QMap<QString, QString> job;
    if (queue) {
        QCOMPARE(print_system->jobs().size(), jobs_before + 1);
        job = print_system->jobs().last().attributes;
    }

    // The sheet's pages as they come on the same paper: without a dialog for a file, through the
    // dialog with nothing chosen for the queue.
    const QString plain = out.path() + "/plain.pdf";
    if (queue) {
        print(plain, nullptr, [](QDialog *) {});
        if (QTest::currentTestFailed()) return;
    } else {
        x.trigger("mnu_imp_fiche");
        printing.print_to_file(plain, QPageSize(pdf_words(pdf).page, QPageSize::Point));
        QTest::mouseClick(print_button(preview()), Qt::LeftButton);
    }
    const QList<QStringList> sheet = pages_of(plain);
    QVERIFY(sheet.size() >= 5);
    for (qsizetype n = 1; n < sheet.size(); ++n)
        QVERIFY(sheet[n] != sheet[n - 1]);

    // Which of the sheet's pages each printed page is.
    QList<int> printed;
    for (const QStringList &page : pages_of(pdf))
        printed.append(int(sheet.indexOf(page)) + 1);
    const int last = int(sheet.size());
    QList<QPair<int, int>> ranges;
    if (range.isEmpty())
        ranges.append({1, last});
    else
        ranges.append({range.section(QChar('-'), 0, 0).toInt(), range.section(QChar('-'), 1).toInt()});
    QList<int> order;
    for (int n = 1; n <= last; ++n) {
        const bool asked = std::any_of(ranges.cbegin(), ranges.cend(), [n](const QPair<int, int> &r) {
            return n >= r.first && n <= r.second;
        });
        if (asked && (set == 0 || (set == 1) == (n % 2 == 1))) order.append(n);
    }
    if (reverse) std::reverse(order.begin(), order.end());
    QList<int> expected;
    if (queue || collate) {
        for (int c = 0; c < (queue ? 1 : copies); ++c)
            expected += order;
    } else {
        for (const int n : order)
            for (int c = 0; c < copies; ++c)
                expected.append(n);
    }
    QCOMPARE(printed, expected);
    if (queue) {
        // The copies are the print system's to make, collated as asked; the pages are not.
        const QString attributes = QStringList(job.keys()).join(QChar(' '));
        QCOMPARE(job.value(QStringLiteral("copies"), QStringLiteral("1")).toInt(), copies);
        if (copies > 1)
            QCOMPARE(job.value(QStringLiteral("Collate")), collate ? QStringLiteral("true") : QString());
        QVERIFY2(!job.contains(QStringLiteral("page-set")) && !job.contains(QStringLiteral("page-ranges")),
                 qPrintable(attributes));
    }
    // The file proposed bears the sheet's name: its title and the fish's.
    QCOMPARE(QFileInfo(proposed).fileName(), x.w->texts().at(159) + QStringLiteral(" (Mare) Poisson 1.pdf"));
}

void tst_printing::analysis_values_under_their_headings_data() {
    QTest::addColumn<QString>("ph"); // the values of the analysis's pH and NO2, parameters 2 and 5
    QTest::addColumn<QString>("no2");
    QTest::newRow("short values") << "7.2"
                                  << "1";
    QTest::newRow("a value of two words") << "7.2 (strip)"
                                          << "1";
    QTest::newRow("two values of two words") << "7.2 (strip)"
                                             << "< 1 (drops)";
    // The columns then need more than the text box's width.
    QTest::newRow("a long value") << "7.2 (strip, read in the morning after the rain)"
                                  << "< 1 (drops)";
}

// On paper each value of an analysis stands under the title of its column, between the start of
// its title and the start of the next, and each analysis's values are one line, however long
// the values are.
void tst_printing::analysis_values_under_their_headings() {
    QFETCH(QString, ph);
    QFETCH(QString, no2);
    QStringList lines = output_fixtures::records();
    lines[output_fixtures::analysis_2 - 1 + 2] = ph;
    lines[output_fixtures::analysis_2 - 1 + 5] = no2;
    Session x(lines);
    control<QPushButton>(*x.w, "cmd_analyse")->click();
    x.click_row(x.w->list().row_of(output_fixtures::analysis_2));
    x.trigger("mnu_imp_fiche");
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    save_screenshot(p, QStringLiteral("print_preview_analysis_values_") + QTest::currentDataTag());
    QTemporaryDir out;
    const QString pdf = out.path() + "/analysis.pdf";
    x.w->output().printing().print_to_file(pdf);
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    const Placed placed = pdf_words(pdf);

    // The words of the PDF by line, each line's words from left to right.
    QMap<int, QList<Word>> by_line;
    for (const Word &w : placed.words)
        by_line[qRound(w.box.bottom())].append(w);
    QList<QList<Word>> rows;
    for (QList<Word> &row : by_line) {
        std::sort(row.begin(), row.end(),
                  [](const Word &a, const Word &b) { return a.box.left() < b.box.left(); });
        rows.append(row);
    }
    // Takes the words of `text` from the front of `row`: where its first word starts, -1 when
    // they are not there.
    auto take = [](QList<Word> &row, const QString &text) -> qreal {
        const QStringList words = text.split(QChar(' '), Qt::SkipEmptyParts);
        if (words.isEmpty()) return 0;
        if (row.size() < words.size()) return -1;
        for (qsizetype i = 0; i < words.size(); ++i)
            if (row[i].text != words[i]) return -1;
        const qreal x = row.first().box.left();
        row.remove(0, words.size());
        return x;
    };

    // The parameters' titles: the line that begins with the first one.
    const int names[] = {86, 87, 88, 89, 90, 91, 92, 93, 95, 148, 149, 150};
    QList<qreal> starts;
    for (const QList<Word> &row : rows) {
        QList<Word> rest = row;
        QList<qreal> xs;
        for (const int n : names) {
            const qreal x0 = take(rest, x.w->texts().at(n));
            if (x0 < 0) break;
            xs.append(x0);
        }
        if (xs.size() == 12 && rest.isEmpty()) starts = xs;
    }
    QCOMPARE(starts.size(), 12);

    // Each analysis listed: the line after its date holds its pond or free field and its twelve
    // values, each from the start of its title on and before the next title's start.
    QAbstractItemModel *model = x.model();
    QVERIFY(model->rowCount() >= 2);
    for (int r = 0; r < model->rowCount(); ++r) {
        const QString date = model->index(r, 0).data().toString();
        qsizetype at = -1;
        for (qsizetype i = 0; i + 1 < rows.size() && at < 0; ++i)
            if (!rows[i].isEmpty() && rows[i].first().text == date) at = i + 1;
        QVERIFY2(at > 0, qPrintable(date));
        QList<Word> rest = rows[at];
        QVERIFY(take(rest, model->index(r, 3).data().toString()) >= 0);
        for (int k = 0; k < 12; ++k) {
            const QString value = model->index(r, 4 + k).data().toString();
            const qreal x0 = take(rest, value);
            QVERIFY2(x0 >= 0, qPrintable(QStringLiteral("%1: %2").arg(date, value)));
            if (value.trimmed().isEmpty()) continue;
            QVERIFY2(
                x0 > starts[k] - 1 && (k == 11 || x0 < starts[k + 1]),
                qPrintable(QStringLiteral("%1 at %2, its title at %3").arg(value).arg(x0).arg(starts[k])));
        }
        QVERIFY2(rest.isEmpty(), qPrintable(rest.first().text));
    }
}

void tst_printing::each_line_printed_once_data() {
    QTest::addColumn<int>("paper");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
}

// A sheet of several pages, whose logbook entries take several lines each, prints each line
// once: on one page, never again at the top of the next.
void tst_printing::each_line_printed_once() {
    QFETCH(int, paper);
    Session x(with_histories(1, 40, 40), {{6, QStringLiteral("0")}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), fish_first(0));
    x.trigger("mnu_imp_fiche");
    frm_print *p = preview();
    QVERIFY(p && p->isVisible());
    QTemporaryDir out;
    const QString pdf = out.path() + "/sheet.pdf";
    x.w->output().printing().print_to_file(pdf, QPageSize(QPageSize::PageSizeId(paper)));
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QVERIFY2(pages_of(pdf).size() >= 3, qPrintable(pdf_text(pdf)));
    const QString text = pdf_text(pdf);
    QMap<QString, int> seen;
    const QRegularExpression word(QStringLiteral(R"(\be\d+w\d+\b)"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        ++seen[it.next().captured()];
    QCOMPARE(seen.size(), 40 * 40);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() == 1, qPrintable(it.key()));
}

// Whatever the lines above them, a history's heading, the disease list's heading and the date
// of a logbook entry never end a page that more follows: they go on the next page with the line
// after them. The fish's remarks, one line longer from fish to fish, bring each line of the
// sheet to every place of a page, on cards of a few lines each.
void tst_printing::headings_and_dates_never_end_a_page() {
    constexpr int fish = 16;
    Session x(with_histories(fish, 12, 1), {{6, QStringLiteral("0")}});
    Printing &printing = x.w->output().printing();
    const QPageSize card(QSizeF(127, 76.2), QPageSize::Millimeter, QStringLiteral("Card 5x3 across"));
    const QRegularExpression date(QStringLiteral(R"(^\d\d/\d\d/\d{4}$)"));
    const QString headings[] = {x.w->texts().at(163), x.w->texts().at(201)};
    QTemporaryDir out;
    int pages = 0;
    for (int k = 0; k < fish; ++k) {
        open(x, control<QPushButton>(*x.w, "cmd_poisson"), fish_first(k));
        x.trigger("mnu_imp_fiche");
        const QString pdf = out.path() + QStringLiteral("/fish%1.pdf").arg(k + 1);
        printing.print_to_file(pdf, card);
        QTest::mouseClick(print_button(preview()), Qt::LeftButton);
        const QList<QStringList> sheet = pages_of(pdf);
        QVERIFY(sheet.size() >= 3);
        for (qsizetype n = 0; n + 1 < sheet.size(); ++n) {
            const QString last = sheet[n].last();
            const QString where = QStringLiteral("fish %1, page %2: %3").arg(k + 1).arg(n + 1).arg(last);
            QVERIFY2(!date.match(last).hasMatch(), qPrintable(where));
            QVERIFY2(last != headings[0] && last != headings[1], qPrintable(where));
            ++pages;
        }
        // Every entry is there once, its date above it.
        QStringList all;
        for (const QStringList &page : sheet)
            all += page;
        for (int e = 1; e <= 12; ++e) {
            const QString remark = QStringLiteral("» e%1w1").arg(e);
            QCOMPARE(all.count(remark), 1);
            QVERIFY(date.match(all[all.indexOf(remark) - 1]).hasMatch());
        }
    }
    QVERIFY(pages > fish);
}

void tst_printing::print_to_a_full_disk_is_told_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("room");     // the bytes left on the disk
    QTest::addColumn<QString>("wording"); // a piece of the message in that language
    QTest::newRow("no room, English") << "English.lng" << qint64(0) << "could not be written whole";
    QTest::newRow("no room, German") << "deutsche.lng" << qint64(0) << "nicht vollständig geschrieben";
    QTest::newRow("8 KB, English") << "English.lng" << qint64(8192) << "could not be written whole";
    QTest::newRow("8 KB, German") << "deutsche.lng" << qint64(8192) << "nicht vollständig geschrieben";
}

// Printing into a file on a disk that is full, or that takes only a piece of the PDF, says so in
// the user's language naming the file, and leaves the preview open over the still disabled main
// window; once there is room, printing again from there writes the whole sheet. A queue that
// refuses the job cannot be had here without the machine's print system: what the print system's
// answers mean is the print-submit test's.
void tst_printing::print_to_a_full_disk_is_told() {
    QFETCH(QString, language);
    QFETCH(qint64, room);
    QFETCH(QString, wording);
    Session x(output_fixtures::records(), {{2, source_resources() + QChar('/') + language}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), output_fixtures::fish);
    x.trigger("mnu_imp_fiche");
    QPointer<frm_print> p = preview();
    QVERIFY(p && p->isVisible());
    FullDisk disk;
    const QString pdf = disk.file(QStringLiteral("sheet.pdf"));
    const QString seen = disk.run(
        [&] {
            // Through the dialog where the disk is a small file system of its own; in the child
            // process of a file-size limit, where no dialog can run, straight into the file.
            bool answered = true;
            if (disk.mounted())
                print_dialog_into(pdf, &answered);
            else
                x.w->output().printing().print_to_file(pdf);
            prompts::record().clear();
            QTest::mouseClick(print_button(p), Qt::LeftButton);
            QStringList out{answered ? QStringLiteral("answered") : QStringLiteral("no dialog")};
            for (const auto &shown : prompts::record())
                out << shown.kind + QStringLiteral(": ") + shown.text;
            out << QStringLiteral("preview %1").arg(p && p->isVisible() ? "open" : "closed");
            out << QStringLiteral("main window %1").arg(x.w->isEnabled() ? "enabled" : "disabled");
            out << QStringLiteral("%1 bytes").arg(QFileInfo(pdf).size());
            return out.join(QChar('\n'));
        },
        room);
    const QStringList lines = seen.split(QChar('\n'));
    QVERIFY2(lines.size() == 5, qPrintable(seen));
    QCOMPARE(lines[0], QStringLiteral("answered"));
    QVERIFY2(lines[1].startsWith(QStringLiteral("message: ")) && lines[1].contains(pdf) &&
                 lines[1].contains(wording),
             qPrintable(seen));
    QCOMPARE(lines[2], QStringLiteral("preview open"));
    QCOMPARE(lines[3], QStringLiteral("main window disabled"));
    QVERIFY2(lines[4].section(QChar(' '), 0, 0).toLongLong() <= std::max<qint64>(room, 4096),
             qPrintable(seen));

    // Room again: the same preview prints the sheet whole (into a file of another name, which
    // the dialog does not ask to write over).
    const QString again = disk.file(QStringLiteral("sheet again.pdf"));
    bool answered = false;
    print_dialog_into(again, &answered);
    prompts::record().clear();
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QVERIFY(answered);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    QVERIFY(!p->isVisible());
    QVERIFY(x.w->isEnabled());
    QFile file(again);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().trimmed().endsWith("%%EOF"));
    QVERIFY(pdf_text(again).contains(QStringLiteral("Kohaku")));
}

void tst_printing::labels_and_dates_stay_with_what_follows_data() {
    QTest::addColumn<QString>("kind_button");
    QTest::addColumn<QString>("paper"); // "card", "A4" or "Letter"
    QTest::newRow("disease, card") << "cmd_maladie"
                                   << "card";
    QTest::newRow("disease, A4") << "cmd_maladie"
                                 << "A4";
    QTest::newRow("analysis, card") << "cmd_analyse"
                                    << "card";
    QTest::newRow("analysis, A4") << "cmd_analyse"
                                  << "A4";
}

// A label above its text (the remarks, the treatment), the column titles of the analyses and the
// date line of an analysis never end a page that more follows: they go on the next page with the
// line after them. A disease's treatment one line longer from disease to disease, and the
// analyses' remarks one line longer from sheet to sheet, bring each line of the sheet to every
// place of a page.
void tst_printing::labels_and_dates_stay_with_what_follows() {
    QFETCH(QString, kind_button);
    QFETCH(QString, paper);
    const bool disease = kind_button == QStringLiteral("cmd_maladie");
    // A4 takes about seventy lines a page: the treatments grow past it.
    const int variants = paper == QStringLiteral("A4") ? 80 : 24;
    using fixtures::record;
    QStringList lines = output_fixtures::records();
    const int first_added = int(lines.size()) + 1;
    for (int k = 1; k <= variants && disease; ++k) {
        QStringList treatment;
        for (int t = 1; t <= k; ++t)
            treatment.append(QStringLiteral("Soin %1.%2").arg(k).arg(t));
        lines += record("MALADIE", {{1, QDate(2014, 1, 1).addDays(k).toString(QStringLiteral("dd/MM/yyyy"))},
                                    {2, "Taro"},
                                    {4, QStringLiteral("Maladie %1").arg(k)},
                                    {9, "Sel"},
                                    {13, treatment.join(QStringLiteral("#\n"))},
                                    {14, "0"},
                                    {18, QStringLiteral("Remarque %1").arg(k)},
                                    {19, "Mare"}});
    }
    // Eight analyses more: the sheet lists them all, the first one's remarks growing.
    for (int a = 1; a <= 8 && !disease; ++a)
        lines += record("ANALYSE", {{1, "20"},
                                    {2, "7.5"},
                                    {14, "10:00:00"},
                                    {15, QDate(2013, 7, 1).addDays(a).toString(QStringLiteral("dd/MM/yyyy"))},
                                    {16, "Matin"},
                                    {17, "Fond"},
                                    {18, QStringLiteral("Analyse %1").arg(a)},
                                    {19, "Mare"}});
    const QPageSize size = paper == QStringLiteral("card")
                               ? QPageSize(QSizeF(127, 76.2), QPageSize::Millimeter, QStringLiteral("Card"))
                               : QPageSize(QPageSize::A4);
    // An analysis's date line: its date as the list shows it, its time and its sampling point.
    const QRegularExpression date(QStringLiteral(R"(^\d{2,4}/\d\d/\d{2,4} \d\d:\d\d:\d\d \S+$)"));
    QTemporaryDir out;
    int breaks = 0;
    // The sheet of the record at `first`, printed, checked page by page.
    auto check = [&](Session &s, int first, int k) {
        const QString remarks_label = s.w->texts().at(27) + QChar(':'),
                      treatment_label = s.w->texts().at(206) + QChar(':');
        open(s, control<QPushButton>(*s.w, kind_button), first);
        s.trigger("mnu_imp_fiche");
        const QString pdf = out.path() + QStringLiteral("/sheet%1.pdf").arg(k);
        s.w->output().printing().print_to_file(pdf, size);
        QTest::mouseClick(print_button(preview()), Qt::LeftButton);
        const QList<QStringList> sheet = pages_of(pdf);
        QVERIFY(!sheet.isEmpty());
        for (qsizetype n = 0; n + 1 < sheet.size(); ++n) {
            const QString last = sheet[n].last();
            const QString where = QStringLiteral("sheet %1, page %2: %3").arg(k).arg(n + 1).arg(last);
            QVERIFY2(last != remarks_label && last != treatment_label, qPrintable(where));
            QVERIFY2(!date.match(last).hasMatch(), qPrintable(where));
            ++breaks;
        }
        // What the label heads is right under it.
        QStringList all;
        for (const QStringList &page : sheet)
            all += page;
        if (disease) {
            QCOMPARE(all.value(all.indexOf(remarks_label) + 1), QStringLiteral("Remarque %1").arg(k));
            QCOMPARE(all.value(all.indexOf(treatment_label) + 1), QStringLiteral("Soin %1.1").arg(k));
        } else {
            QVERIFY2(all.contains(QStringLiteral("Ligne %1").arg(k)), qPrintable(all.join(QChar('\n'))));
        }
    };
    if (disease) {
        Session s(lines, {{6, QStringLiteral("0")}});
        for (int k = 1; k <= variants && !QTest::currentTestFailed(); ++k)
            check(s, first_added + 20 * (k - 1), k);
    } else {
        for (int k = 1; k <= 12 && !QTest::currentTestFailed(); ++k) {
            // Every analysis added has remarks of k lines.
            QStringList remarks;
            for (int r = 1; r <= k; ++r)
                remarks.append(QStringLiteral("Ligne %1").arg(r));
            QStringList with_remarks = lines;
            for (int a = 0; a < 8; ++a)
                with_remarks[first_added - 1 + 20 * a + 18] = remarks.join(QChar('\n'));
            Session s(with_remarks, {{6, QStringLiteral("0")}});
            check(s, first_added, k);
        }
    }
    QVERIFY(breaks > 1);
}

void tst_printing::footer_closes_the_last_page_with_text_data() {
    QTest::addColumn<QString>("paper"); // "card", "A4" or "Letter"
    QTest::addColumn<int>("lines");     // the remarks of the longest of the fish
    QTest::newRow("card") << "card" << 24;
    QTest::newRow("A4") << "A4" << 80;
    QTest::newRow("Letter") << "Letter" << 80;
}

// The footer line closes the last page that holds the sheet: never a sheet of paper of its own.
// The fish's remarks, one line longer from fish to fish, bring the footer to every place of a
// page.
void tst_printing::footer_closes_the_last_page_with_text() {
    QFETCH(QString, paper);
    QFETCH(int, lines);
    const QPageSize size = paper == QStringLiteral("card")
                               ? QPageSize(QSizeF(127, 76.2), QPageSize::Millimeter, QStringLiteral("Card"))
                           : paper == QStringLiteral("A4") ? QPageSize(QPageSize::A4)
                                                           : QPageSize(QPageSize::Letter);
    Session x(with_histories(lines, 0, 1), {{6, QStringLiteral("0")}});
    Printing &printing = x.w->output().printing();
    QTemporaryDir out;
    int several = 0;
    for (int k = 0; k < lines; ++k) {
        open(x, control<QPushButton>(*x.w, "cmd_poisson"), fish_first(k));
        x.trigger("mnu_imp_fiche");
        const QString pdf = out.path() + QStringLiteral("/fish%1.pdf").arg(k + 1);
        printing.print_to_file(pdf, size);
        QTest::mouseClick(print_button(preview()), Qt::LeftButton);
        const QList<QStringList> sheet = pages_of(pdf);
        QVERIFY(!sheet.isEmpty());
        if (sheet.size() > 1) ++several;
        const QString where =
            QStringLiteral("fish %1: %2").arg(k + 1).arg(sheet.last().join(QStringLiteral(" | ")));
        // The footer is the last page's last line, once in the sheet, with the sheet above it.
        QVERIFY2(sheet.last().last().startsWith(QStringLiteral("Merovandilstek Version 1.31")),
                 qPrintable(where));
        QVERIFY2(sheet.last().size() > 1, qPrintable(where));
        int footers = 0;
        for (const QStringList &page : sheet)
            footers += int(page.filter(QStringLiteral("Merovandilstek Version 1.31")).size());
        QCOMPARE(footers, 1);
        // Every remark of the fish is there.
        QStringList all;
        for (const QStringList &page : sheet)
            all += page;
        QVERIFY2(all.contains(QStringLiteral("Remarque %1").arg(k + 1)), qPrintable(where));
    }
    QVERIFY(several > 0);
}

QTEST_MAIN(tst_printing)
#include "tst_printing.moc"
