#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "records/core/kept_field.h"
#include "records/core/record_codecs.h"
#include "records/core/record_kind.h"
#include "records/core/record_writer.h"

class QCheckBox;
class QDate;
class QTime;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QTimeEdit;
class QWidget;
class CommandLine;
class DataFileCommands;
class IdleCountdown;
class KindPage;
class LanguageTexts;
class LayoutPass;
class Menus;
class RecordStore;
class SettingsFile;
class ShownRecord;

// The record sheet: the fields of the record shown, its tabs, the pond selector, the kind and
// editor buttons, the remarks and the web link, with the record shown and the kind and edit
// flags. It owns its controls, its state and the procedures of the compound record lines.
class RecordSheet {
public:
    struct Owners {
        // The main window: the font its controls take, the parent of the sheet's messages.
        QWidget &window;
        LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        IdleCountdown &idle;
        SettingsFile &settings_file;
        // The debug switch shows a record's upload header as the remarks' tool tip.
        const CommandLine &command_line;
        Menus &menus;
        // Saves the data file when a record first shown gets its upload header.
        DataFileCommands &data_file_commands;
    };
    explicit RecordSheet(const Owners &owners);
    // What the parts made after the sheet do for it; the frame sets them once, in its seam.
    struct Peers {
        // The pond the pond selector shows.
        std::function<QString()> pond;
        // The page of a record kind; null until the part that builds it registers it.
        std::function<KindPage *(RecordKind)> page;
        // The photo area locked as the sheet's fields are for viewing.
        std::function<void()> lock_photos;
        // The photo commands shown (true) or withdrawn.
        std::function<void(bool)> show_photo_commands;
        std::function<void()> stop_slide_show;
        // The photo list of the record shown filled and its photo shown.
        std::function<void()> show_photos;
    };
    void set_peers(Peers peers);
    // Makes the sheet's controls on the window's working area; the frame calls it once.
    void create_controls(QWidget *area);
    // Where the frame's layout pass puts the sheet: beside the record list `list`, the chart on
    // the photo box `photo`, the similar search beside the photo caption (`search_top`) and the
    // identical search beside the photo browsing (`identical_top`).
    struct Area {
        QRectF list, photo;
        double search_top = 0, identical_top = 0;
    };
    // The places the other parts lay out against.
    struct Placed {
        QRectF tab_strip;
        double kinds_left = 0, kinds_top = 0; // the leftmost kind button's left, their top
    };
    Placed lay_out(LayoutPass &pass, const Area &area);
    // The idle view hides the tabs, the fields, the remarks and the kind and editor buttons;
    // leaving it shows them for the kind shown.
    void hide_for_idle();
    void show_after_idle();

    // The kind of the page shown (the kind flag that is set); kind_shown() is false on no page.
    RecordKind current_kind() const;
    bool kind_shown() const;
    // Runs `action` at every double click in the remarks box, which still handles the click.
    void on_remarks_double_click(std::function<void()> action);

    // ------------------------------------------------------------ control states
    // Hides every sheet field and empties the elapsed-time text.
    void tout_invisible();
    // View state: every field read-only.
    void tout_disable();
    // Edit state: the fields of the kind shown become editable.
    void tout_enable();
    void désactiver_fiches();
    void activer_fiches();
    void menu_disable();
    void menu_enable();

    // ------------------------------------------------------------ tab strips
    void tabstrip_poisson();
    void tabstrip_plante();
    void tabstrip_matériel();
    void tabstrip_étang();
    void tabstrip_analyse();
    void tabstrip_logbook();
    void tabstrip_maladie();
    // The tab strip of `kind`'s sheets.
    void tabstrip_of(RecordKind kind);
    // Sets the kind flags `mode_*` to `kind` alone.
    void set_kind_flags(RecordKind kind);
    // Shows the fields of the selected tab for the kind shown.
    void TabStrip1_Click();
    // A click on the chart frame.
    void MSChart1_Click();
    // ------------------------------------------------------------ suggestions and field handlers
    // The values records of `kind_word` in the selected pond hold in `line` (only those whose
    // line `filter_line` reads as cbo_tab1_1 when it is not 0), then the built-in texts; each
    // once, empty ones left out.
    QStringList Remplir_combo(int line, int filter_line, const QString &kind_word);

    // The first steps every kind button takes: the idle countdown restarted, the kind selector
    // set to `kind` with its button red and the six others the button face, the identical and
    // similar logbook modes left, the photo commands and the slide show withdrawn.
    void enter_kind(RecordKind kind);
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

    // The empty sheet of `kind`: each field with a prompt shows it (a box as its text), as its
    // tool tip and in its caption box. Dates and the page's own texts are the page's.
    void show_prompts(RecordKind kind);
    // The fields of `kind` that show their record line as stored, from the record at `first`.
    void show_stored_lines(RecordKind kind, qsizetype first);
    // What the fields of `kind` hold, as the record writer reads a sheet.
    record_writer::Sheet sheet_values(RecordKind kind) const;

    // The upload header of the record shown, as its remarks were last read or written; the
    // community's mark fields change its room and status.
    record_codecs::UploadHeader upload_header() const;
    void set_upload_header(const record_codecs::UploadHeader &header);
    // The logbook category and the fish size class last chosen from their lists, which the
    // boxes keep to while a record is edited.
    int catégorie_choisie() const { return catégorie_choisie_; }
    void choose_category(int index) { catégorie_choisie_ = index; }
    int taille_choisie() const { return taille_choisie_; }
    // Whether the fish, plant or device shown is gone or out of service, as its row click left
    // the gone box; note_gone() reads the box.
    bool fiche_disparue() const { return fiche_disparue_; }
    void note_gone();

    // What parts above the records supply or do for the sheet; the frame sets them once.
    struct Followers {
        // The information text of the record shown (its age, what it cost, ...).
        std::function<QString()> information;
        // The upload marks of the record shown were read from its remarks line.
        std::function<void()> record_marks_shown;
        // A click on the analysis page's chart.
        std::function<void()> analysis_chart_clicked;
    };
    void set_followers(Followers followers);
    // The information text of the record shown; empty for none.
    QString information_text() const;

    // ------------------------------------------------------------ buttons, tabs and chart
    // The sheet's buttons, named as their controls are without "cmd_".
    enum class Button {
        annuler,
        supprimer,
        ajouter,
        accepter,
        modifier,
        sortir_sauver,
        semblable,
        identique,
        internet,
        velostrym,
        poisson,
        plante,
        matériel,
        analyse,
        logbook,
        étang,
        maladie,
    };
    // Runs `action` at every click of `button`.
    void on_click(Button button, std::function<void()> action);
    void enable(Button button, bool on);
    // The buttons of the identical and similar logbook searches, shown or hidden together.
    void show_search_buttons(bool on);
    // The picture a kind button wears.
    void set_kind_picture(RecordKind kind, const QPixmap &picture);
    // No kind chosen: every kind button wears the button face.
    void unmark_kind_buttons();
    // The six editor buttons stacked in a column from (`left`, `top`), 35 pixels apart.
    void stack_editor_buttons(int left, int top);
    // The tab selected, 0 for the first; -1 while the strip has none.
    int current_tab() const;
    // Selects `tab` (1 for the first) as a click on it does; a tab already selected runs its
    // display again. A tab the strip does not have is ignored.
    void choose_tab(int tab);
    // The first tab selected without running its display.
    void rewind_tabs();
    // The left edge of the tab strip, which the banners are placed against.
    int tabs_left() const;
    // The frame the pages draw their charts in.
    QWidget *chart_frame() const;
    void hide_chart();
    void enable_chart(bool on);
    // The chart lies over the photo box, whose rectangle it takes.
    void raise_chart();
    // The boxes that keep the record list's font when the window gives its own to the rest.
    bool has_list_font(const QWidget *control) const;
    // Whether the pond selector shows the every-pond entry; the selector notes it at each
    // choice.
    bool tous_les_étangs() const { return tous_les_étangs_; }
    void note_all_ponds(bool all) { tous_les_étangs_ = all; }

    // ------------------------------------------------------------ remarks, link and text boxes
    QString remarks() const;
    void show_remarks(const QString &text);
    // The prompt of an empty record's remarks, also its tool tip.
    void show_remarks_prompt(const QString &text);
    // The web link of the record: its address in the link box, its text in the caption.
    QString link_address() const;
    QString link_text() const;
    void show_link(const record_codecs::WebLink &link);
    // The prompts of an empty record's link.
    void show_empty_link();
    // What every page shows last of the record whose first line is `first`: its link, its photos
    // where the page has them, and the record and print menus made usable.
    void show_record_end(int first, bool with_photos);
    // The information box of the first tab.
    QString information() const;
    void show_information(const QString &text);
    void clear_information();
    // The text box of the fourth tab (the pond's summary, a disease's treatment).
    QString tab4_text() const;
    void show_tab4_text(const QString &text);
    void clear_tab4_text();
    // The efficiency of the pump shown, beside its flows: shown with its text, or emptied and
    // hidden.
    void show_pump_efficiency(const QString &text);
    void hide_pump_efficiency();
    // The electricity a device uses, as the fifth tab works it out.
    QString electricity_text() const;
    void show_electricity_text(const QString &text);
    void clear_electricity_text();

    // ------------------------------------------------------------ check boxes
    // The gone box of a fish, plant or device.
    void show_gone(bool gone);
    void set_gone_tip(const QString &tip);
    // The box that counts a device's electricity, with its handler `action` at every change.
    bool electricity_counted() const;
    void show_electricity_counted(bool counted);
    void show_electricity_caption(const QString &caption);
    void on_electricity_ticked(std::function<void()> action);
    // The two tick boxes of a disease.
    void show_disease_ticks(bool first, bool second);

    // ------------------------------------------------------------ date and time pickers
    // The date picker `field` (its object name, as the field tables give it): its date, set
    // quietly as a display fills it (no handler runs) or entered as the user does (its handlers
    // run); shown again where a page brings it back.
    QDate date(QStringView field) const;
    void show_date(QStringView field, const QDate &date);
    void enter_date(QStringView field, const QDate &date);
    void show_date_picker(QStringView field);
    // The analysis time, set quietly.
    void show_time(const QTime &time);

    // ------------------------------------------------------------ analysis parameters
    // Parameter `k` (1 to 12) of the analysis shown: its text, shown as a display writes it or
    // entered as typed into the box; both run the box's own handlers.
    QString parameter(int k) const;
    void show_parameter(int k, const QString &text);
    void enter_parameter(int k, const QString &text);

    // ------------------------------------------------------------ fields
    // The field `field`, a box that takes typed text or an entry of its list (its object name, as
    // the field tables give it). Each change runs the handlers the box's own signals reach, as
    // the same change made on the box does; fill_field alone is quiet.
    QString field_text(QStringView field) const;
    // The entry chosen, -1 for none.
    int field_index(QStringView field) const;
    // The text shown, as a display writes it.
    void show_field(QStringView field, const QString &text);
    // The text entered, as typed, or picked when an entry reads so.
    void enter_field(QStringView field, const QString &text);
    void set_field_tip(QStringView field, const QString &tip);
    // The entries gone (and the text with them when it was an entry's).
    void clear_entries(QStringView field);
    // The entries and the text gone.
    void clear_field(QStringView field);
    void add_entry(QStringView field, const QString &entry);
    void add_entries(QStringView field, const QStringList &entries);
    // The first entry chosen, when there is one.
    void choose_first_entry(QStringView field);
    // A suggestion list: the entries emptied, `first` (when given) at its head, then every
    // suggestion that is not empty.
    void suggest(QStringView field, const QStringList &suggestions, const QString &first = QString());
    // The entries replaced by `entries` quietly (no handler runs), the text kept.
    void fill_field(QStringView field, const QStringList &entries);
    // Runs `action` at every choice from the field's list, and at every change of its text.
    void on_field_chosen(QStringView field, std::function<void()> action);
    void on_field_edited(QStringView field, std::function<void()> action);
    // The caption box `caption` (its object name) shows `text`.
    void show_caption(QStringView caption, const QString &text);
    // Shows or hides the fields, caption boxes and text boxes named.
    void show_fields(std::initializer_list<QStringView> names, bool visible);

    // Every sheet field made so far, caption boxes included: what tout_invisible hides.
    QList<QWidget *> sheet_fields() const;

    // Line 18 of the record shown, its line breaks restored (the remarks start after the 43
    // characters of the header); gives an old record its header first.
    QString Remet_CR();
    QString Retire_CR(const QString &remarques);
    QString assemble_internet();
    record_codecs::WebLink sépare_internet(int index);
    record_codecs::DatePair Séparer_date();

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
    // `control` stacked and put in the tab order where the sheet's order of making puts it.
    void take_place(QWidget *control);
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

    QWidget *area_ = nullptr;
    std::array<bool, group_count> made_{};
    std::array<std::vector<std::function<void()>>, group_count> hookups_;
    std::optional<Grid> grid_;
    // The view state has locked the fields at least once: a control made later starts locked.
    bool view_locked_ = false;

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
    // The field box, caption box or any other sheet control of object name `name`.
    QWidget *sheet_control(QStringView name) const;
    QComboBox *field_box(QStringView field) const;
    // Empties `combo` and gives it `entries` quietly, keeping its text.
    static void fill_combo(QComboBox *combo, const QStringList &entries);
    // Analysis parameters; "cbo_t°" and "txt_cbo_t°" are their object names.
    QComboBox *cbo_t_deg = nullptr, *cbo_ph = nullptr, *cbo_gh = nullptr, *cbo_kh = nullptr,
              *cbo_no2 = nullptr, *cbo_no3 = nullptr, *cbo_nh3 = nullptr, *cbo_µS = nullptr,
              *cbo_o2 = nullptr, *cbo_redox = nullptr, *cbo_po4 = nullptr, *cbo_co2 = nullptr;
    // The box of parameter `k` (1 to 12).
    QComboBox *parameter_box(int k) const;
    // The tab bar rebuilt with the captions of `texts`, tab 1 selected and its fields shown.
    void build_tabs(const QList<int> &texts, bool hide_first);
    // Shows the fields `kind` has on `tab` (1 for the first).
    void show_tab_fields(RecordKind kind, int tab);
    // The fields that follow the check box `box` on the tab shown.
    void follow_tick(const QString &box, bool on);
    bool ticked(const char *box) const;
    // A control of the sheet (or the photo caption, or the pond selector) by object name.
    QWidget *control(const char *name) const;
    void connect_handlers();
    // The link button may open the address shown.
    void update_link_button();
    void set_locked(QWidget *control, bool locked);
    void set_locked(const QList<QWidget *> &controls, bool locked);
    QPushButton *button_of(Button button) const;
    // The kind and editor buttons, which the idle view hides.
    QList<QWidget *> idle_buttons() const;
    // The kind buttons, each with its kind.
    QList<std::pair<QPushButton *, RecordKind>> kind_buttons() const;

    QWidget &window_;
    LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    IdleCountdown &idle_;
    SettingsFile &settings_file_;
    const CommandLine &command_line_;
    Menus &menus_;
    DataFileCommands &data_file_commands_;
    Peers peers_;
    KindPage *page_of(RecordKind kind) const;
    QWidget *MSChart1 = nullptr;
    QPushButton *cmd_annuler = nullptr, *cmd_supprimer = nullptr, *cmd_ajouter = nullptr,
                *cmd_accepter = nullptr, *cmd_modifier = nullptr;
    QPushButton *cmd_sortir_sauver = nullptr;
    QPushButton *cmd_semblable = nullptr, *cmd_identique = nullptr;
    QTabBar *TabStrip1 = nullptr;
    QPushButton *cmd_internet = nullptr;
    QPushButton *cmd_poisson = nullptr, *cmd_plante = nullptr, *cmd_matériel = nullptr,
                *cmd_analyse = nullptr, *cmd_logbook = nullptr, *cmd_étang = nullptr, *cmd_maladie = nullptr;
    QPushButton *cmd_velostrym = nullptr;
    bool tous_les_étangs_ = false;
    QCheckBox *chk_tab2_1 = nullptr, *chk_tab2_2 = nullptr, *chk_tab3_1 = nullptr, *chk_tab5_1 = nullptr;
    QPlainTextEdit *txt_remarques = nullptr;
    QPlainTextEdit *txt_tab1_1 = nullptr, *txt_tab4_1 = nullptr;
    QComboBox *cbo_internet = nullptr;
    QLineEdit *txt_internet = nullptr;
    // The caption boxes of the fields; the field tables name them and the sheet alone fills them.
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
    // The upload header of the record shown.
    QString guid_fiche, flag_a_fiche, flag_b_fiche;
    // Values through which the remarks, link and date procedures hand over their results.
    QString var_travail_1, var_travail_2, var_travail_3, var_travail_4, var_travail_5, var_travail_6,
        var_travail_7;
    int catégorie_choisie_ = 0, taille_choisie_ = 0;
    bool fiche_disparue_ = false;
    Followers followers_;
};
