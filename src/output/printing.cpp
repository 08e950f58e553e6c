/*
 * Turns the shown record, or the list as a grid form, into styled text in the print preview, then
 * sends that text to a print backend loaded from a module at run time. imprimer_fiche composes a
 * record sheet through sheet_text, apply_styles and style map its plain-text style ranges onto
 * document positions, and set_columns lays out analysis tables; Grille composes the grid instead.
 * cmd_ok_Click prints either at once or through a handover, which wait_for watches under a
 * one-minute timer. Every path ends in print_ended.
 */
#include "output/printing.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QTreeView>

#include "analyses/analysis_pages.h"
#include "analyses/core/analysis_rows.h"
#include "analyses/core/co2.h"
#include "language/language_texts.h"
#include "output/core/grid.h"
#include "output/frm_print.h"
#include "output/search.h"
#include "platform/core/own_messages.h"
#include "platform/core/release.h"
#include "platform/modules.h"
#include "platform/print_backend.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "widgets/design_font.h"

namespace {

// Where each character of a plain text lands in a text document: a CR LF pair, a lone CR and a
// lone LF each make one paragraph break there.
std::vector<int> document_positions(const QString &text) {
    // One entry per character plus one for the end, so a range's end index (start + length) also
    // has a position.
    std::vector<int> pos(static_cast<std::size_t>(text.size()) + 1);
    int p = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        pos[static_cast<std::size_t>(i)] = p;
        // The CR of a CR LF pair shares the break's position and only the LF advances. For
        // "a\r\nb" the positions are 0, 1, 1, 2 and the end is 3, matching the document's "a",
        // break, "b".
        if (text[i] == QChar('\r') && i + 1 < text.size() && text[i + 1] == QChar('\n')) continue;
        ++p;
    }
    pos.back() = p;
    return pos;
}

// The character and paragraph look of one sheet_text style, as look() returns it.
struct StyleLook {
    int size;
    QColor colour;
    int bold, italic, underline; // 1 on, 0 off, -1 left as it is
    int alignment;               // 0 left alone
};

StyleLook look(int style) {
    const QColor red(255, 0, 0), green(0, 255, 0), blue(0, 0, 255), black(0, 0, 0);
    switch (style) {
    case sheet_text::titre1:
        return {12, red, 1, -1, -1, Qt::AlignHCenter};
    case sheet_text::titre2:
        return {15, red, 1, -1, -1, Qt::AlignHCenter};
    case sheet_text::titre3:
        return {10, black, -1, -1, 1, 0};
    case sheet_text::titre4:
        return {15, green, 1, 0, 1, Qt::AlignHCenter};
    case sheet_text::titre5:
        return {10, red, -1, -1, 1, 0};
    case sheet_text::titre6:
        return {10, blue, 1, 0, 0, 0};
    // titre7, and any style without a case of its own, gets right-aligned bold blue at 10 points.
    default:
        return {10, blue, 1, 0, 0, Qt::AlignRight};
    }
}

// The analysis sheet's free field and twelve parameters, and their titles, are tab-separated
// columns: each as wide as its widest entry, as the entry is styled, and two blanks, and the
// width of the text box shared out among them where they need less. A line of columns stays one
// line: where they need more, the box scrolls sideways and the paper takes the widest line.
void set_columns(QTextDocument &doc, qreal width) {
    // widest[c] is the width of the widest entry in column c, over every line that holds a tab.
    std::vector<qreal> widest;
    auto entry = [&widest](std::size_t column, qreal w) {
        if (widest.size() <= column) widest.resize(column + 1, 0);
        widest[column] = std::max(widest[column], w);
    };
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        // A line without a tab takes no part in the columns and keeps the document's default tab
        // stops.
        if (!b.text().contains(QChar('\t'))) continue;
        std::size_t column = 0;
        qreal w = 0;
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // A fragment has a single char format, so it is measured in its own font. Properties
            // the format leaves unset come from the document's default font.
            const QFontMetricsF m(f.charFormat().font().resolve(doc.defaultFont()));
            const QStringList pieces = f.text().split(QChar('\t'));
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                // A tab inside the fragment closes the column being measured. Text after the last
                // tab keeps adding to the open column, even across fragments.
                if (i > 0) {
                    entry(column++, w);
                    w = 0;
                }
                w += m.horizontalAdvance(pieces.at(i));
            }
        }
        // The line's last column has no tab after it, so it is recorded here.
        entry(column, w);
    }
    // With fewer than two columns there are no stops to set.
    if (widest.size() < 2) return;
    const qreal gap = QFontMetricsF(doc.defaultFont()).horizontalAdvance(QStringLiteral("  "));
    // The last column needs only its own width; every earlier column also needs the gap before the
    // next one.
    qreal needed = widest.back();
    for (std::size_t c = 0; c + 1 < widest.size(); ++c)
        needed += widest[c] + gap;
    // Left-over width is shared equally among the gaps. Widths 80, 60 and 40, a gap of 6 and a
    // width of 400 need 40 + 86 + 66 = 192. That leaves 208, so 104 per gap and stops at 190 and
    // 360. If the columns need more than the width, spare is 0 and each stop sits just past its
    // widest entry and the gap.
    const qreal spare = std::max<qreal>(0, (width - needed) / qreal(widest.size() - 1));
    QList<QTextOption::Tab> stops;
    qreal x = 0;
    for (std::size_t c = 0; c + 1 < widest.size(); ++c) {
        x += widest[c] + gap + spare;
        stops.append(QTextOption::Tab(x, QTextOption::LeftTab));
    }
    // A paragraph's own tab stops are the ones its lines are laid out with.
    QTextBlockFormat columns;
    columns.setTabPositions(stops);
    // Non-breakable lines keep a row from wrapping when it is wider than the box.
    columns.setNonBreakableLines(true);
    // Every tab line gets the same set of stops, so their columns line up.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (!b.text().contains(QChar('\t'))) continue;
        QTextCursor c(b);
        c.mergeBlockFormat(columns);
    }
}

} // namespace

// Only references to the owners are kept here; preview_made makes the window later.
Printing::Printing(const Owners &owners)
    : window_(owners.window), settings_(owners.settings), texts_(owners.texts),
      idle_countdown_(owners.idle_countdown), records_(owners.records), shown_(owners.shown),
      sheet_(owners.sheet), ponds_(owners.ponds), list_(owners.list), analysis_pages_(owners.analysis_pages),
      search_(owners.search) {
    // A print system answers a job in a second or two; one that has not answered in a minute
    // has stopped, and the keeper is not left waiting on it.
    handover_bound_.setSingleShot(true);
    // A single-shot, one-minute timer. Its timeout is connected with the timer as context, so the
    // connection lasts as long as the timer.
    handover_bound_.setInterval(60 * 1000);
    QObject::connect(&handover_bound_, &QTimer::timeout, &handover_bound_,
                     [this] { handover_bound_reached(); });
}

// Any pending handover is dropped before the preview window is deleted.
Printing::~Printing() {
    handover_.reset();
    delete frm_print_.data();
}

frm_print &Printing::preview_made() {
    // The window is made on the first call only; later calls return the same window. Both
    // connections use the window as context, so they end when it is deleted.
    if (!frm_print_) {
        frm_print_ = new frm_print;
        QObject::connect(frm_print_, &frm_print::print_asked, frm_print_, [this] { cmd_ok_Click(); });
        QObject::connect(frm_print_, &frm_print::unloaded, frm_print_, [this] {
            // A job still on its way goes with the window that shows it.
            end_handover();
            // Re-enables the main window that imprimer_fiche disabled, however the preview is
            // closed.
            window_.setEnabled(true);
        });
    }
    return *frm_print_;
}

void Printing::print_to_file(const QString &pdf, const QPageSize &paper) {
    // A non-empty path makes cmd_ok_Click write a PDF on this paper instead of sending the job to
    // a printer; an empty path goes back to printing.
    pdf_file_ = pdf;
    pdf_paper_ = paper;
}

void Printing::unload_window() {
    // Closing emits unloaded, which ends any handover and re-enables the main window.
    if (frm_print_) frm_print_->close();
}

void Printing::select_tab(int tab) {
    sheet_.choose_tab(tab);
}

void Printing::mnu_imp_fiche_Click() {
    // index_impression must be set before composing, because imprimer_fiche reads it.
    idle_countdown_.restart();
    index_impression = shown_.index_fiche();
    imprimer_fiche();
    frm_print &p = preview_made();
    p.set_print_caption(button_caption());
    // show, raise and activateWindow bring the parentless window to the front and give it focus.
    p.show();
    p.raise();
    p.activateWindow();
}

void Printing::imprimer_fiche() {
    RecordSheet &s = sheet_;
    SheetFieldSet &fields = s.fields();
    // The main window stays disabled until the preview is closed or a print ends in anything but
    // failure.
    window_.setEnabled(false);
    frm_print &p = preview_made();
    p.clear_text();
    // A sheet starts from the text box's own font and tab stops, whatever the grid left there.
    p.document()->setDefaultFont(frm_print::text_font());
    QTextOption tabs = p.document()->defaultTextOption();
    tabs.setTabStopDistance(QTextOption().tabStopDistance());
    p.document()->setDefaultTextOption(tabs);
    p.wrap_lines(true);
    // one_page_ false lets the sheet run over as many pages as it needs. The job name is set again
    // only once a sheet is composed.
    one_page_ = false;
    job_name_.clear();
    // With no kind shown or index 0, the preview stays empty, and the main window stays disabled
    // until the preview is closed.
    if (!s.kind_shown() || index_impression == 0) return;
    const RecordKind kind = s.current_kind();
    const RecordStore &store = records_;

    sheet_text::Input in;
    in.kind = kind;
    in.lines = output::record_lines(store.table_fiches(), index_impression);
    in.text = [this](int n) { return texts_.at(n); };
    in.release = release::version();
    in.today = QDate::currentDate();
    in.locale = QLocale();
    in.table = &store.table_fiches();
    in.end = store.end();
    in.lines_per_record = store.lines_per_record();
    in.logbook_period = analysis_pages_.période_logbook();
    // Every kind but analysis reads its information after tab 1 is chosen; tabs 3 and 5 are
    // likewise chosen before their fields are read.
    if (kind != RecordKind::analysis) {
        select_tab(1);
        in.tab1 = fields.information();
    }
    in.remarks = fields.remarks();
    in.type_box = fields.field_text(u"cbo_tab1_1");
    // Plants take their name from cbo_tab1_2; every other kind takes it from cbo_tab1_3.
    in.name_box = fields.field_text(kind == RecordKind::plant ? u"cbo_tab1_2" : u"cbo_tab1_3");
    in.electricity = fields.electricity_counted();
    in.start_date = fields.date(u"dtp_tab2_1");
    if (kind == RecordKind::pond || kind == RecordKind::disease) {
        select_tab(3);
        in.tab4 = fields.tab4_text();
    }
    if (kind == RecordKind::equipment) {
        select_tab(5);
        in.tab5 = fields.electricity_text();
    }
    if (kind == RecordKind::analysis) {
        analysis_rows::CellOptions cells;
        cells.all_ponds = ponds_.tous_les_étangs();
        cells.co2 = co2::switch_on(settings_.get(SettingsLine::compute_co2));
        cells.markers = parameter_names::Markers{analysis_pages_.num_ph(), analysis_pages_.num_kh()};
        // Builds one table row from the record at `first`, with one cell for each column from 1 to
        // column_count.
        auto row_of = [&](qsizetype first) {
            QStringList row;
            for (int c = 1; c <= analysis_rows::column_count; ++c)
                row.append(analysis_rows::cell(store.table_fiches(), first, c, cells));
            return row;
        };
        // From the search list the analysis is printed alone: that list has no analysis columns.
        if (search_.in_search_mode()) {
            in.analysis_rows.append(row_of(index_impression));
        } else {
            // Otherwise every row the list shows is printed, in list order, each row mapped to its
            // record.
            const RecordList &list = list_;
            for (int r = 0; r < list.row_count(); ++r)
                in.analysis_rows.append(row_of(list.record_at(r)));
        }
    }
    // The composed sheet is kept in a member, because style() reads its text to map each range.
    texte_impression = sheet_text::compose(in);
    p.set_text(texte_impression.text);
    apply_styles(texte_impression);
    // kept_with_next and foot are plain-text offsets; the same position map turns them into
    // document positions.
    const std::vector<int> pos = document_positions(texte_impression.text);
    // Each offset marks the paragraph that holds it with the keep_with_next property.
    for (const qsizetype start : texte_impression.kept_with_next) {
        QTextCursor c(p.document());
        c.setPosition(pos[static_cast<std::size_t>(start)]);
        QTextBlockFormat keep;
        keep.setProperty(print::keep_with_next, true);
        c.mergeBlockFormat(keep);
    }
    // A negative foot means the sheet has no page foot.
    if (texte_impression.foot >= 0) {
        QTextCursor c(p.document());
        c.setPosition(pos[static_cast<std::size_t>(texte_impression.foot)]);
        QTextBlockFormat foot;
        foot.setProperty(print::page_foot, true);
        c.mergeBlockFormat(foot);
    }
    job_name_ = texte_impression.name;
    // Columns are set last, after the styles, because widths are measured in the styled fonts.
    if (kind == RecordKind::analysis) set_columns(*p.document(), p.text_width());
}

// Expects the preview to exist, as imprimer_fiche made it before calling.
void Printing::apply_styles(const sheet_text::Sheet &sheet) {
    for (const sheet_text::StyleRange &r : sheet.styles) {
        switch (r.style) {
        case sheet_text::titre1:
            titre1(r);
            break;
        case sheet_text::titre2:
            titre2(r);
            break;
        case sheet_text::titre3:
            titre3(r);
            break;
        case sheet_text::titre4:
            titre4(r);
            break;
        case sheet_text::titre5:
            titre5(r);
            break;
        case sheet_text::titre6:
            titre6(r);
            break;
        // A style value with no case of its own gets titre7's look.
        default:
            titre7(r);
            break;
        }
    }
    // After styling, the cursor and view go back to the start of the text.
    frm_print_->to_top();
}

// Each titreN passes on the range's start and length with its own style constant, so the look
// applied is the one named by the function called.
void Printing::titre1(const sheet_text::StyleRange &range) {
    style({sheet_text::titre1, range.start, range.length});
}
void Printing::titre2(const sheet_text::StyleRange &range) {
    style({sheet_text::titre2, range.start, range.length});
}
void Printing::titre3(const sheet_text::StyleRange &range) {
    style({sheet_text::titre3, range.start, range.length});
}
void Printing::titre4(const sheet_text::StyleRange &range) {
    style({sheet_text::titre4, range.start, range.length});
}
void Printing::titre5(const sheet_text::StyleRange &range) {
    style({sheet_text::titre5, range.start, range.length});
}
void Printing::titre6(const sheet_text::StyleRange &range) {
    style({sheet_text::titre6, range.start, range.length});
}
void Printing::titre7(const sheet_text::StyleRange &range) {
    style({sheet_text::titre7, range.start, range.length});
}

void Printing::style(const sheet_text::StyleRange &r) {
    // Nothing is styled when there is no preview, or when the range runs outside the composed
    // text.
    if (!frm_print_) return;
    const QString &text = texte_impression.text;
    if (r.start < 0 || r.start + r.length > text.size()) return;
    QTextDocument *doc = frm_print_->document();
    // Ranges index the plain text, where CR LF counts as two characters but the document has one
    // break, so both ends are mapped through document_positions.
    const std::vector<int> pos = document_positions(text);
    const StyleLook l = look(r.style);
    QTextCursor c(doc);
    c.setPosition(pos[static_cast<std::size_t>(r.start)]);
    c.setPosition(pos[static_cast<std::size_t>(r.start + r.length)], QTextCursor::KeepAnchor);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(l.size);
    f.setForeground(l.colour);
    // A field of -1 leaves that property out of the merged format, so the text keeps what it
    // already had.
    if (l.bold >= 0) f.setFontWeight(l.bold ? QFont::Bold : QFont::Normal);
    if (l.italic >= 0) f.setFontItalic(l.italic == 1);
    if (l.underline >= 0) f.setFontUnderline(l.underline == 1);
    c.mergeCharFormat(f);
    if (l.alignment != 0) {
        // A styled text that ends with its line break aligns its own paragraphs, not the one the
        // break opens.
        const QChar last = r.length > 0 ? text.at(r.start + r.length - 1) : QChar();
        // For "Title\n" at offset 0 the end position is 6, the start of the next paragraph.
        // Backing off to 5 keeps the selection inside the title's paragraph, so only that
        // paragraph is aligned. std::max keeps end from passing back over the start.
        int end = pos[static_cast<std::size_t>(r.start + r.length)];
        if (last == QChar('\n') || last == QChar('\r'))
            end = std::max(end - 1, pos[static_cast<std::size_t>(r.start)]);
        QTextCursor paragraphs(doc);
        paragraphs.setPosition(pos[static_cast<std::size_t>(r.start)]);
        paragraphs.setPosition(end, QTextCursor::KeepAnchor);
        QTextBlockFormat b;
        b.setAlignment(Qt::Alignment(l.alignment));
        paragraphs.mergeBlockFormat(b);
    }
}

void Printing::mnu_grille_Click() {
    frm_print &p = preview_made();
    // The preview is emptied first, so the grid makes up its whole text.
    p.clear_text();
    Grille();
    p.set_print_caption(button_caption());
    p.show();
    p.raise();
    p.activateWindow();
}

void Printing::Grille() {
    frm_print &p = preview_made();
    // A row of the form stays one line, however narrow the box.
    p.wrap_lines(false);
    // one_page_ reaches the backend as layout.one_page when the grid is printed.
    one_page_ = true;
    // The grid lines up only in a fixed-pitch font; it keeps the text box's size.
    QFont font = design_font::fixed_pitch();
    // Uses the text box's 9.75 points, so only the family changes.
    font.setPointSizeF(frm_print::text_font().pointSizeF());
    p.document()->setDefaultFont(font);
    grid::Input in;
    const QAbstractItemModel *model = list_.model();
    // The headings are the list's columns 4 to 15, so at most twelve: fewer when the model has
    // fewer columns, none when there is no model.
    for (int c = 4; c < 16 && model && c < model->columnCount(); ++c)
        in.headings.append(model->headerData(c, Qt::Horizontal).toString());
    in.title = texts_.at(315);
    in.date_heading = texts_.at(316);
    in.time_heading = texts_.at(317);
    in.indent_text_length = static_cast<int>(texts_.at(35).size());
    in.today = QDate::currentDate();
    in.release = release::version();
    in.edition = release::edition();
    // Appends to what the preview holds, which is nothing after clear_text.
    p.set_text(p.text() + grid::compose(in));
    // The grid's title becomes the print job's name.
    job_name_ = in.title;
}

void Printing::cmd_ok_Click() {
    if (!frm_print_) return;
    frm_print &p = *frm_print_;
    if (handover_) {
        // The button is Cancel while a job is on its way: giving it up closes the preview, as a
        // cancel in the print dialog does.
        end_handover();
        // Cancelled is not a failure, so print_ended re-enables the main window and hides the
        // preview.
        print_ended({print::Outcome::cancelled, {}, print::Failure::none, {}, {}});
        return;
    }
    QString error;
    // The backend is looked up in a module at run time. If the lookup fails, the loader's error is
    // shown and the preview stays open.
    auto get = reinterpret_cast<print::GetBackend>(
        modules::resolve(print::module_file, print::backend_symbol, error));
    if (!get) {
        prompts::message(&p, texts_.own({own_messages::module_missing, {print::module_file, error}}), {},
                         prompts::Icon::warning);
        return;
    }
    print::Backend *backend = get();
    print::Layout layout;
    layout.one_page = one_page_;
    layout.name = job_name_;
    // An empty pdf_file_ prints to a printer, with the preview as the parent; otherwise a PDF is
    // written to that path on the paper print_to_file gave.
    const print::Result r = pdf_file_.isEmpty()
                                ? backend->print(&p, *p.document(), layout)
                                : backend->print_pdf(*p.document(), pdf_file_, pdf_paper_, layout);
    // handing_over means the job is still on its way; any other outcome is final.
    if (r.outcome == print::Outcome::handing_over)
        wait_for(r);
    else
        print_ended(r);
}

void Printing::print_ended(const print::Result &r) {
    if (!frm_print_) return;
    frm_print &p = *frm_print_;
    // Hiding, unlike closing, sends no close event, so unloaded is not emitted and the main window
    // is re-enabled here instead. The window is kept for the next print.
    if (r.outcome != print::Outcome::failed) {
        window_.setEnabled(true);
        p.hide();
        return;
    }
    // Nothing was printed: the preview stays as it is, for the user to try again or close it.
    prompts::message(&p, texts_.own(failure_message(r)), {}, prompts::Icon::warning);
}

void Printing::wait_for(const print::Result &r) {
    // handover_ must be set before button_caption is read below, since the caption depends on
    // whether a handover exists.
    handover_ = r.handover;
    handover_printer_ = r.printer;
    // The callback ends the handover first, so the status and caption are back to normal before
    // print_ended reports the answer.
    handover_->finished = [this](const print::Result &answer) {
        end_handover();
        print_ended(answer);
    };
    // From here the job has one minute to answer before handover_bound_reached treats the print
    // system as down.
    handover_bound_.start();
    if (frm_print_) {
        frm_print_->show_printing(texts_.own({own_messages::print_handing_over, {r.printer}}));
        frm_print_->set_print_caption(button_caption());
    }
}

void Printing::handover_bound_reached() {
    // A timeout that arrives after the handover has ended does nothing.
    if (!handover_) return;
    // The printer's name is copied first, because end_handover clears it and the failure message
    // still needs it.
    const QString printer = handover_printer_;
    end_handover();
    print_ended({print::Outcome::failed, printer, print::Failure::system_down, {}, {}});
}

void Printing::end_handover() {
    // The timer is stopped even when there is no handover, so no late timeout follows.
    handover_bound_.stop();
    if (!handover_) return;
    // The handover is cancelled before it is released; then the status line and the button caption
    // go back to their idle state.
    handover_->cancel();
    handover_.reset();
    handover_printer_.clear();
    if (frm_print_) {
        frm_print_->show_printing({});
        frm_print_->set_print_caption(button_caption());
    }
}

QString Printing::button_caption() const {
    // One button serves both uses: text 45 while a job is being handed over, text 263 otherwise.
    return texts_.at(handover_ ? 45 : 263);
}

own_messages::Message Printing::failure_message(const print::Result &r) {
    // Most failures name the printer. not_submitted also adds the detail, no_pages names nothing,
    // and any other failure gets the general message.
    switch (r.failure) {
    case print::Failure::refused:
        return {own_messages::print_refused, {r.printer}};
    case print::Failure::printer_gone:
        return {own_messages::print_printer_gone, {r.printer}};
    case print::Failure::system_down:
        return {own_messages::print_system_down, {r.printer}};
    case print::Failure::not_submitted:
        return {own_messages::print_not_submitted, {r.printer, r.detail}};
    case print::Failure::file_incomplete:
        return {own_messages::print_file_incomplete, {r.printer}};
    case print::Failure::no_pages:
        return {own_messages::print_no_pages, {}};
    default:
        return {own_messages::print_failed, {r.printer}};
    }
}
