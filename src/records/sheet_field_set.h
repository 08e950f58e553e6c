#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "records/core/kept_field.h"
#include "records/core/record_codecs.h"
#include "records/core/record_kind.h"
#include "records/core/record_writer.h"
#include "records/sheet_button.h"

class IdleCountdown;
class LanguageTexts;
class LayoutPass;
class PromptSelection;
class QCheckBox;
class QComboBox;
class QDate;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTime;
class QTimeEdit;
class QWidget;
class RecordStore;
class SheetTabs;
class ShownRecord;

// The record sheet's fields, as the field table describes them per kind: the boxes, pickers,
// tick boxes and text boxes with their caption boxes, the chart frame, the remarks and the web
// link. The fields the first page never shows are made when a page first needs them; what is
// written to them before waits in their kept state. The set shows a tab's fields, locks them for
// viewing and unlocks them for editing, fills them from a record and reads them back for the
// record writer.
class SheetFieldSet {
public:
    struct Owners {
        // The main window: the font the fields take, the parent of the link's message.
        QWidget &window;
        LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        IdleCountdown &idle;
        // The tab shown decides which fields a change must reach at once.
        const SheetTabs &tabs;
    };
    explicit SheetFieldSet(const Owners &owners);
    // The pond the pond selector shows, which the suggestions are drawn from. A sheet made alone
    // (a test's) has no pond selector and sets none: it counts as showing no pond.
    void set_pond(std::function<QString()> pond);
    // The caption the user reads for `field` of the kind shown: its caption box's text, else its
    // tooltip; empty for a field the kind's table does not name or that shows no caption.
    QString field_caption(QStringView field) const;
    // The photo caption and the pond selector: the field table names them, their own parts make
    // them after the sheet, and the set locks and unlocks them with its fields once handed them.
    void take_outside_fields(QWidget *photo_caption, QWidget *pond_selector);

    // Makes the chart frame on the work area, `clicked` run at each click on it; then, later in
    // the work area's order of making, the remarks, the first tab's fields and the link.
    void create_chart(QWidget *area, std::function<void()> clicked);
    void create(QWidget *area);
    // The chart on the photo box `photo`; the remarks and the fields inside and below the tab
    // strip `strip`, which lies above the record list `list`.
    void lay_out_chart(LayoutPass &pass, const QRectF &photo);
    void lay_out_link_button(LayoutPass &pass, const QRectF &strip);
    void lay_out(LayoutPass &pass, const QRectF &strip, const QRectF &list);

    // ------------------------------------------------------------ states
    // Every field hidden, the information text emptied.
    void hide_all();
    // View state: every field read-only.
    void lock_for_view();
    // Edit state: the fields of `kind` become editable.
    void unlock_for_edit(RecordKind kind);
    // Makes the fields `kind` shows, before its tabs are built.
    void make_kind(RecordKind kind);
    // The first tab's fields of `kind`, shown as its tab strip is built.
    void show_first_fields(RecordKind kind);
    // Shows the fields `kind` has on `tab` (1 for the first).
    void show_tab_fields(RecordKind kind, int tab);
    // The analysis page's parameter link usable on its second tab.
    void enable_parameter_link();
    // The pond's summary box, shown for reading on its tab.
    void open_summary();
    // Every field made so far, caption boxes included: what hide_all hides.
    QList<QWidget *> sheet_fields() const;
    // The Tab key goes from the tab strip through the fields line by line as the sheet lays
    // them out, each line left to right, and on to the remarks below them; the frame's layout
    // pass and every field made later put the fields in that order.
    void follow_reading_order();
    // The keyboard to the first field of the tab shown that takes it, in that order; else to the
    // remarks.
    void focus_first_field();
    // The boxes that keep the record list's font when the window gives its own to the rest.
    bool has_list_font(const QWidget *control) const;

    // ------------------------------------------------------------ the field table
    void show_prompts(RecordKind kind);
    void show_stored_lines(RecordKind kind, qsizetype first);
    record_writer::Sheet sheet_values(RecordKind kind) const;
    // A date or time typed into a picker of `kind`'s sheet that does not exist, which the picker
    // shows in place of the value it still holds.
    struct RefusedTyping {
        QString field; // the picker's name
        QString typed;
        bool time = false;
    };
    // The first such picker in the table's order; none when every picker holds what it shows. A
    // picker that follows a box left unticked is not in use and not asked. A typing still under
    // way is read first, as the keyboard leaving the picker would read it.
    std::optional<RefusedTyping> refused_typing(RecordKind kind);
    // Every such typing, by picker name, as typed: what a record kept at the end holds in place
    // of the picker's value.
    QHash<QString, QString> refused_typings(RecordKind kind);
    QStringList Remplir_combo(int line, int filter_line, const QString &kind_word);

    // ------------------------------------------------------------ buttons and chart
    // The link button and the parameter link; null for another part's button. The parameter
    // link is made when asked for.
    QPushButton *button(SheetButton button) const;
    // Runs `action` at every click of the link button or the parameter link, once it is made.
    void on_click(SheetButton button, std::function<void()> action);
    QWidget *chart_frame() const;

    // ------------------------------------------------------------ remarks, link and text boxes
    QString remarks() const;
    void show_remarks(const QString &text);
    // The remarks show `prompt`, which the user's typing replaces (see PromptSelection); the
    // second also makes it their tooltip.
    void show_remarks_as_prompt(const QString &prompt);
    void show_remarks_prompt(const QString &text);
    void set_remarks_tip(const QString &tip);
    void set_remarks_visible(bool on);
    // The remarks box, which the Tab key reaches after the fields.
    QWidget *remarks_box() const;
    void on_remarks_double_click(std::function<void()> action);
    // The link's address and text; empty before the link is made.
    QString link_address() const;
    QString link_text() const;
    void show_link(const record_codecs::WebLink &link);
    void show_empty_link();
    // The link button may open the address shown.
    void update_link_button();
    QString information() const;
    void show_information(const QString &text);
    void clear_information();
    QString tab4_text() const;
    void show_tab4_text(const QString &text);
    // The long text shows `prompt`, which the user's typing replaces.
    void show_tab4_prompt(const QString &prompt);
    void clear_tab4_text();
    void show_pump_efficiency(const QString &text);
    void hide_pump_efficiency();
    QString electricity_text() const;
    void show_electricity_text(const QString &text);
    void clear_electricity_text();

    // ------------------------------------------------------------ check boxes
    void show_gone(bool gone);
    void set_gone_tip(const QString &tip);
    bool electricity_counted() const;
    void show_electricity_counted(bool counted);
    void show_electricity_caption(const QString &caption);
    void on_electricity_ticked(std::function<void()> action);
    void show_disease_ticks(bool first, bool second);
    int catégorie_choisie() const { return catégorie_choisie_; }
    void choose_category(int index) { catégorie_choisie_ = index; }
    int taille_choisie() const { return taille_choisie_; }
    bool fiche_disparue() const { return fiche_disparue_; }
    void note_gone();

    // ------------------------------------------------------------ date and time pickers
    QDate date(QStringView field) const;
    void show_date(QStringView field, const QDate &date);
    void enter_date(QStringView field, const QDate &date);
    void show_date_picker(QStringView field);
    void show_time(const QTime &time);

    // ------------------------------------------------------------ analysis parameters
    QString parameter(int k) const;
    void show_parameter(int k, const QString &text);
    void enter_parameter(int k, const QString &text);

    // ------------------------------------------------------------ fields
    QString field_text(QStringView field) const;
    int field_index(QStringView field) const;
    void show_field(QStringView field, const QString &text);
    void enter_field(QStringView field, const QString &text);
    void set_field_tip(QStringView field, const QString &tip);
    void clear_entries(QStringView field);
    void clear_field(QStringView field);
    void add_entry(QStringView field, const QString &entry);
    void add_entries(QStringView field, const QStringList &entries);
    void choose_first_entry(QStringView field);
    void suggest(QStringView field, const QStringList &suggestions, const QString &first = QString());
    void fill_field(QStringView field, const QStringList &entries);
    void on_field_chosen(QStringView field, std::function<void()> action);
    void on_field_edited(QStringView field, std::function<void()> action);
    void show_caption(QStringView caption, const QString &text);
    void show_fields(std::initializer_list<QStringView> names, bool visible);

    // ------------------------------------------------------------ field handlers
    void cbo_internet_Change();
    void cbo_internet_Click();
    void cmd_internet_Click();
    void cbo_tab1_1_LostFocus();
    void cbo_tab1_1_Click();
    void cbo_tab1_2_Change();
    void cbo_tab2_5_Change();
    void cbo_tab2_5_Click(int index);
    void chk_tab2_1_Click();
    void chk_tab2_2_Click();
    void chk_tab3_1_Click();

private:
    // The fields the first page (fish, or ponds) never shows are made when a page first needs
    // them: each group belongs to the kinds named.
    enum class Group {
        later_tabs, // the purchase and the end: the fish page's second and third tabs
        dated,      // the date of a logbook entry or a disease
        disease,    // a disease's end dates and their ticks
        analysis,   // the time, the twelve parameters and the parameter link of an analysis
        flows,      // the fourth tab of plants and devices
        equipment,  // a device's efficiency and electricity
        summary,    // the text box of a pond's summary and a disease's treatment
    };
    static constexpr std::size_t group_count = 7;
    // The group of the control named `name`; none for a control made with the sheet.
    static std::optional<Group> group_of(QStringView name);
    // Makes `group`'s controls as the sheet would have made them at start: the place, look,
    // lock, handlers, stacking and tab order they would have by now.
    void make_group(Group group) const;
    void make_group_controls(Group group);
    // The groups `kind` shows.
    static std::vector<Group> groups_of(RecordKind kind);
    // `control` stacked where the sheet's order of making puts it.
    void take_place(QWidget *control);
    // The fields made that the keyboard can reach, in the order of reading the sheet.
    QList<QWidget *> reading_order() const;
    // The fish and pond pages write their later tabs' fields, and every page the summary box,
    // at every display while the user may never open those tabs: what is written waits here, by
    // field name, until the fields are made. kept() gives the state a change of the field `name`
    // goes into, or null when the change must go to the control: made already, outside those
    // groups, or about to run a handler (the group is made then). Whatever reads a field other
    // than the gone box makes it.
    KeptField *kept(QStringView name);
    QHash<QString, KeptField> kept_;
    // The kept state put into the control just made, as the changes would have left it.
    void take_kept(QWidget *control);
    // A handler hookup for a control of `group`: now when it is made, else once it is.
    void when_made(Group group, std::function<void()> hookup);
    // Where the fields stand, as the last layout pass worked it out; the controls made later are
    // placed from it.
    struct Grid {
        QColor list_colour;
        int font_size = 0;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0, y3 = 0;
        double width = 0;         // of the first tab's fields
        double field_height = 0;  // of the first field
        double right_width = 0;   // of the right column's first field
        double caption_2_top = 0; // the second and third rows' caption boxes
        double caption_3_top = 0;
        double strip_width = 0, strip_height = 0;
    };
    void lay_out_group(LayoutPass &pass, Group group, const Grid &grid);
    // The controls the view state locks, and those it disables (null where not made).
    QList<QWidget *> view_locked() const;
    QList<QWidget *> view_disabled() const;
    // The kind of the page shown, and whether a page is shown.
    RecordKind current_kind() const;
    bool kind_shown() const;

    QWidget &window_;
    LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    IdleCountdown &idle_;
    const SheetTabs &tabs_;
    std::function<QString()> pond_;

    QWidget *area_ = nullptr;
    std::array<bool, group_count> made_{};
    std::array<std::vector<std::function<void()>>, group_count> hookups_;
    std::optional<Grid> grid_;
    // The view state has locked the fields at least once: a control made later starts locked.
    bool view_locked_ = false;
    // The kind whose record is typed, while one is: a field made then takes what its record keeps.
    std::optional<RecordKind> typed_kind_;
    // While a record is typed, the Tab key stops only where what is typed goes: the boxes shown
    // only to be read (an information text, the pond's country, a summary) are passed by, and
    // take the key again in the view state, where every box is read.
    void pass_read_only_by();
    QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> passed_by_;
    // Each box among `controls` (all when empty) takes no more characters than the record typed
    // keeps of it, and all a box holds when no record is typed.
    void limit_typing(const QList<QWidget *> &controls);

    // Sheet fields and their caption boxes.
    QComboBox *cbo_tab1_1 = nullptr, *cbo_tab1_2 = nullptr, *cbo_tab1_3 = nullptr, *cbo_tab1_4 = nullptr;
    QComboBox *cbo_tab2_1 = nullptr, *cbo_tab2_2 = nullptr, *cbo_tab2_3 = nullptr, *cbo_tab2_4 = nullptr,
              *cbo_tab2_5 = nullptr;
    QComboBox *cbo_tab3_2 = nullptr;
    QComboBox *cbo_tab4_1 = nullptr, *cbo_tab4_2 = nullptr, *cbo_tab4_3 = nullptr;
    QComboBox *cbo_tab5_1 = nullptr, *cbo_tab5_2 = nullptr, *cbo_tab5_3 = nullptr, *cbo_tab5_4 = nullptr,
              *cbo_tab5_5 = nullptr;
    QLineEdit *txt_cbo_tab4_1 = nullptr, *txt_cbo_tab4_2 = nullptr, *txt_cbo_tab4_3 = nullptr;
    QLineEdit *txt_cbo_tab5_1 = nullptr, *txt_cbo_tab5_234 = nullptr, *txt_cbo_tab5_5 = nullptr;
    QPlainTextEdit *txt_tab4_2 = nullptr, *txt_tab5_1 = nullptr;
    QDateEdit *dtp_tab1_1 = nullptr, *dtp_tab2_1 = nullptr, *dtp_tab2_2 = nullptr, *dtp_tab2_3 = nullptr,
              *dtp_tab3_1 = nullptr;
    QTimeEdit *DTP_time = nullptr;
    // The date picker of object name `field`.
    QDateEdit *picker(QStringView field) const;
    static void forget_typing(QWidget *picker);
    // The date and time pickers of `kind`'s sheet in use, in the table's order.
    QList<QWidget *> typed_pickers(RecordKind kind) const;
    // The field box, caption box or any other sheet control of object name `name`.
    QWidget *sheet_control(QStringView name) const;
    QComboBox *field_box(QStringView field) const;
    // Empties `combo` and gives it `entries` quietly, keeping its text with the entry of that text.
    static void fill_combo(QComboBox *combo, const QStringList &entries);
    // Analysis parameters; "cbo_t°" and "txt_cbo_t°" are their object names.
    QComboBox *cbo_t_deg = nullptr, *cbo_ph = nullptr, *cbo_gh = nullptr, *cbo_kh = nullptr,
              *cbo_no2 = nullptr, *cbo_no3 = nullptr, *cbo_nh3 = nullptr, *cbo_µS = nullptr,
              *cbo_o2 = nullptr, *cbo_redox = nullptr, *cbo_po4 = nullptr, *cbo_co2 = nullptr;
    // The box of parameter `k` (1 to 12).
    QComboBox *parameter_box(int k) const;
    // The fields that follow the check box `box` on the tab shown.
    void follow_tick(const QString &box, bool on);
    bool ticked(const char *box) const;
    // A control of the sheet (or the photo caption, or the pond selector) by object name.
    QWidget *control(const char *name) const;
    void connect_handlers();
    void set_locked(QWidget *control, bool locked);
    void set_locked(const QList<QWidget *> &controls, bool locked);

    QWidget *MSChart1 = nullptr;
    QPushButton *cmd_internet = nullptr;
    QPushButton *cmd_velostrym = nullptr;
    QCheckBox *chk_tab2_1 = nullptr, *chk_tab2_2 = nullptr, *chk_tab3_1 = nullptr, *chk_tab5_1 = nullptr;
    QPlainTextEdit *txt_remarques = nullptr;
    QPlainTextEdit *txt_tab1_1 = nullptr, *txt_tab4_1 = nullptr;
    PromptSelection *remarks_prompt_ = nullptr, *tab4_prompt_ = nullptr;
    // The long text's prompt, kept for the box until it is made.
    QString tab4_prompt_text_;
    QComboBox *cbo_internet = nullptr;
    QLineEdit *txt_internet = nullptr;
    // The caption boxes of the fields; the field tables name them and the set alone fills them.
    QLineEdit *txt_cbo_tab1_1 = nullptr, *txt_cbo_tab1_2 = nullptr, *txt_cbo_tab1_3 = nullptr,
              *txt_cbo_tab1_4 = nullptr;
    QLineEdit *txt_cbo_tab2_1 = nullptr, *txt_cbo_tab2_2 = nullptr, *txt_cbo_tab2_3 = nullptr,
              *txt_cbo_tab2_4 = nullptr, *txt_cbo_tab2_5 = nullptr;
    QLineEdit *txt_cbo_tab3_2 = nullptr;
    QLineEdit *txt_dtp_tab2_1 = nullptr, *txt_dtp_tab2_2 = nullptr, *txt_dtp_tab2_3 = nullptr,
              *txt_dtp_tab3_1 = nullptr;
    QLineEdit *txt_cbo_t_deg = nullptr, *txt_cbo_ph = nullptr, *txt_cbo_gh = nullptr, *txt_cbo_kh = nullptr,
              *txt_cbo_no2 = nullptr, *txt_cbo_no3 = nullptr, *txt_cbo_nh3 = nullptr, *txt_cbo_µS = nullptr,
              *txt_cbo_o2 = nullptr, *txt_cbo_redox = nullptr, *txt_cbo_po4 = nullptr, *txt_cbo_co2 = nullptr;
    QHash<QString, QWidget *> by_name_;
    QWidget *photo_caption_ = nullptr;
    QWidget *pond_selector_box_ = nullptr;
    int catégorie_choisie_ = 0, taille_choisie_ = 0;
    // What the sheet showed last in the category and the size-class boxes, which a typed text
    // goes back to while none of their entries is chosen.
    QString catégorie_montrée_, taille_montrée_;
    // A display wrote `text` into the box `field`, whose entry `entry` (-1 for none) it chose.
    void note_shown(QStringView field, int entry, const QString &text);
    bool fiche_disparue_ = false;
};
