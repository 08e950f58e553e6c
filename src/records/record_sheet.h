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
#include "records/kind_buttons.h"
#include "records/sheet_button.h"
#include "records/sheet_button_bar.h"
#include "records/sheet_field_set.h"
#include "records/sheet_tabs.h"
#include "widgets/arrangement.h"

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

// The record sheet: the tab strip (SheetTabs), the fields with the chart, the remarks and the web
// link (SheetFieldSet), the editor and search buttons (SheetButtonBar) and the kind buttons
// (KindButtons). It composes them in the work area's order of making, shows a tab's fields as a
// tab is chosen, moves the whole sheet between viewing and editing, and keeps the procedures of
// the compound record lines (remarks with their upload header, the web link, the dates). The
// rest of the program reaches the parts through it.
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
    void on_remarks_double_click(std::function<void()> action) {
        fields_.on_remarks_double_click(std::move(action));
    }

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
    QStringList Remplir_combo(int line, int filter_line, const QString &kind_word) {
        return fields_.Remplir_combo(line, filter_line, kind_word);
    }

    // The first steps every kind button takes: the idle countdown restarted, the kind selector
    // set to `kind` with its button red and the six others the button face, the identical and
    // similar logbook modes left, the photo commands and the slide show withdrawn.
    void enter_kind(RecordKind kind);
    void cbo_internet_Change() { fields_.cbo_internet_Change(); }
    void cbo_internet_Click() { fields_.cbo_internet_Click(); }
    void cmd_internet_Click() { fields_.cmd_internet_Click(); }
    void cbo_tab1_1_LostFocus() { fields_.cbo_tab1_1_LostFocus(); }
    void cbo_tab1_1_Click() { fields_.cbo_tab1_1_Click(); }
    void cbo_tab1_2_Change() { fields_.cbo_tab1_2_Change(); }
    void cbo_tab2_5_Change() { fields_.cbo_tab2_5_Change(); }
    void cbo_tab2_5_Click(int index) { fields_.cbo_tab2_5_Click(index); }
    void chk_tab2_1_Click() { fields_.chk_tab2_1_Click(); }
    void chk_tab2_2_Click() { fields_.chk_tab2_2_Click(); }
    void chk_tab3_1_Click() { fields_.chk_tab3_1_Click(); }

    // The empty sheet of `kind`: each field with a prompt shows it (a box as its text), as its
    // tool tip and in its caption box. Dates and the page's own texts are the page's.
    void show_prompts(RecordKind kind) { fields_.show_prompts(kind); }
    // The fields of `kind` that show their record line as stored, from the record at `first`.
    void show_stored_lines(RecordKind kind, qsizetype first) { fields_.show_stored_lines(kind, first); }
    // What the fields of `kind` hold, as the record writer reads a sheet.
    record_writer::Sheet sheet_values(RecordKind kind) const { return fields_.sheet_values(kind); }

    // The upload header of the record shown, as its remarks were last read or written; the
    // community's mark fields change its room and status.
    record_codecs::UploadHeader upload_header() const;
    void set_upload_header(const record_codecs::UploadHeader &header);
    // The logbook category and the fish size class last chosen from their lists, which the
    // boxes keep to while a record is edited.
    int catégorie_choisie() const { return fields_.catégorie_choisie(); }
    void choose_category(int index) { fields_.choose_category(index); }
    int taille_choisie() const { return fields_.taille_choisie(); }
    // Whether the fish, plant or device shown is gone or out of service, as its row click left
    // the gone box; note_gone() reads the box.
    bool fiche_disparue() const { return fields_.fiche_disparue(); }
    void note_gone() { fields_.note_gone(); }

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
    using Button = SheetButton;
    // Runs `action` at every click of `button`.
    void on_click(Button button, std::function<void()> action);
    void enable(Button button, bool on);
    // The buttons of the identical and similar logbook searches, shown or hidden together.
    void show_search_buttons(bool on);
    // The picture a kind button wears.
    void set_kind_picture(RecordKind kind, const QPixmap &picture);
    // No kind chosen: every kind button wears the button face.
    void unmark_kind_buttons();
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
    QWidget *chart_frame() const { return fields_.chart_frame(); }
    void hide_chart();
    void enable_chart(bool on);
    // The chart lies over the photo box, whose rectangle it takes.
    void raise_chart();
    // The boxes that keep the record list's font when the window gives its own to the rest.
    bool has_list_font(const QWidget *control) const { return fields_.has_list_font(control); }

    // ------------------------------------------------------------ remarks, link and text boxes
    QString remarks() const { return fields_.remarks(); }
    void show_remarks(const QString &text) { fields_.show_remarks(text); }
    // The prompt of an empty record's remarks, also its tool tip.
    void show_remarks_prompt(const QString &text) { fields_.show_remarks_prompt(text); }
    // The web link of the record: its address in the link box, its text in the caption.
    QString link_address() const { return fields_.link_address(); }
    QString link_text() const { return fields_.link_text(); }
    void show_link(const record_codecs::WebLink &link) { fields_.show_link(link); }
    // The prompts of an empty record's link.
    void show_empty_link() { fields_.show_empty_link(); }
    // What every page shows last of the record whose first line is `first`: its link, its photos
    // where the page has them, and the record and print menus made usable.
    void show_record_end(int first, bool with_photos);
    // The information box of the first tab.
    QString information() const { return fields_.information(); }
    void show_information(const QString &text) { fields_.show_information(text); }
    void clear_information() { fields_.clear_information(); }
    // The text box of the fourth tab (the pond's summary, a disease's treatment).
    QString tab4_text() const { return fields_.tab4_text(); }
    void show_tab4_text(const QString &text) { fields_.show_tab4_text(text); }
    void clear_tab4_text() { fields_.clear_tab4_text(); }
    // The efficiency of the pump shown, beside its flows: shown with its text, or emptied and
    // hidden.
    void show_pump_efficiency(const QString &text) { fields_.show_pump_efficiency(text); }
    void hide_pump_efficiency() { fields_.hide_pump_efficiency(); }
    // The electricity a device uses, as the fifth tab works it out.
    QString electricity_text() const { return fields_.electricity_text(); }
    void show_electricity_text(const QString &text) { fields_.show_electricity_text(text); }
    void clear_electricity_text() { fields_.clear_electricity_text(); }

    // ------------------------------------------------------------ check boxes
    // The gone box of a fish, plant or device.
    void show_gone(bool gone) { fields_.show_gone(gone); }
    void set_gone_tip(const QString &tip) { fields_.set_gone_tip(tip); }
    // The box that counts a device's electricity, with its handler `action` at every change.
    bool electricity_counted() const { return fields_.electricity_counted(); }
    void show_electricity_counted(bool counted) { fields_.show_electricity_counted(counted); }
    void show_electricity_caption(const QString &caption) { fields_.show_electricity_caption(caption); }
    void on_electricity_ticked(std::function<void()> action) {
        fields_.on_electricity_ticked(std::move(action));
    }
    // The two tick boxes of a disease.
    void show_disease_ticks(bool first, bool second) { fields_.show_disease_ticks(first, second); }

    // ------------------------------------------------------------ date and time pickers
    // The date picker `field` (its object name, as the field tables give it): its date, set
    // quietly as a display fills it (no handler runs) or entered as the user does (its handlers
    // run); shown again where a page brings it back.
    QDate date(QStringView field) const { return fields_.date(field); }
    void show_date(QStringView field, const QDate &date) { fields_.show_date(field, date); }
    void enter_date(QStringView field, const QDate &date) { fields_.enter_date(field, date); }
    void show_date_picker(QStringView field) { fields_.show_date_picker(field); }
    // The analysis time, set quietly.
    void show_time(const QTime &time) { fields_.show_time(time); }

    // ------------------------------------------------------------ analysis parameters
    // Parameter `k` (1 to 12) of the analysis shown: its text, shown as a display writes it or
    // entered as typed into the box; both run the box's own handlers.
    QString parameter(int k) const { return fields_.parameter(k); }
    void show_parameter(int k, const QString &text) { fields_.show_parameter(k, text); }
    void enter_parameter(int k, const QString &text) { fields_.enter_parameter(k, text); }

    // ------------------------------------------------------------ fields
    // The field `field`, a box that takes typed text or an entry of its list (its object name, as
    // the field tables give it). Each change runs the handlers the box's own signals reach, as
    // the same change made on the box does; fill_field alone is quiet.
    QString field_text(QStringView field) const { return fields_.field_text(field); }
    // The entry chosen, -1 for none.
    int field_index(QStringView field) const { return fields_.field_index(field); }
    // The text shown, as a display writes it.
    void show_field(QStringView field, const QString &text) { fields_.show_field(field, text); }
    // The text entered, as typed, or picked when an entry reads so.
    void enter_field(QStringView field, const QString &text) { fields_.enter_field(field, text); }
    void set_field_tip(QStringView field, const QString &tip) { fields_.set_field_tip(field, tip); }
    // The entries gone (and the text with them when it was an entry's).
    void clear_entries(QStringView field) { fields_.clear_entries(field); }
    // The entries and the text gone.
    void clear_field(QStringView field) { fields_.clear_field(field); }
    void add_entry(QStringView field, const QString &entry) { fields_.add_entry(field, entry); }
    void add_entries(QStringView field, const QStringList &entries) { fields_.add_entries(field, entries); }
    // The first entry chosen, when there is one.
    void choose_first_entry(QStringView field) { fields_.choose_first_entry(field); }
    // A suggestion list: the entries emptied, `first` (when given) at its head, then every
    // suggestion that is not empty.
    void suggest(QStringView field, const QStringList &suggestions, const QString &first = QString()) {
        fields_.suggest(field, suggestions, first);
    }
    // The entries replaced by `entries` quietly (no handler runs), the text kept.
    void fill_field(QStringView field, const QStringList &entries) { fields_.fill_field(field, entries); }
    // Runs `action` at every choice from the field's list, and at every change of its text.
    void on_field_chosen(QStringView field, std::function<void()> action) {
        fields_.on_field_chosen(field, std::move(action));
    }
    void on_field_edited(QStringView field, std::function<void()> action) {
        fields_.on_field_edited(field, std::move(action));
    }
    // The caption box `caption` (its object name) shows `text`.
    void show_caption(QStringView caption, const QString &text) { fields_.show_caption(caption, text); }
    // Shows or hides the fields, caption boxes and text boxes named.
    void show_fields(std::initializer_list<QStringView> names, bool visible) {
        fields_.show_fields(names, visible);
    }

    // Every sheet field made so far, caption boxes included: what tout_invisible hides.
    QList<QWidget *> sheet_fields() const { return fields_.sheet_fields(); }

    // Line 18 of the record shown, its line breaks restored (the remarks start after the 43
    // characters of the header); gives an old record its header first.
    QString Remet_CR();
    QString Retire_CR(const QString &remarques);
    QString assemble_internet();
    record_codecs::WebLink sépare_internet(int index);
    record_codecs::DatePair Séparer_date();

private:
    // The tab strip of `texts`' captions, tab 1 chosen and its fields shown.
    void build_tabs(const QList<int> &texts, bool hide_first);
    QPushButton *button_of(Button button) const;
    KindPage *page_of(RecordKind kind) const;

    RecordStore &records_;
    ShownRecord &shown_;
    IdleCountdown &idle_;
    SettingsFile &settings_file_;
    const CommandLine &command_line_;
    Menus &menus_;
    DataFileCommands &data_file_commands_;
    Peers peers_;
    Followers followers_;

    // In the work area's order of making: the strip, the chart, the button bar, the kind
    // buttons, then the remarks and the fields.
    SheetTabs tabs_;
    SheetButtonBar buttons_;
    KindButtons kinds_;
    SheetFieldSet fields_;
    // The upload header of the record shown.
    QString guid_fiche, flag_a_fiche, flag_b_fiche;
    // Values through which the remarks, link and date procedures hand over their results.
    QString var_travail_1, var_travail_2, var_travail_3, var_travail_4, var_travail_5, var_travail_6,
        var_travail_7;

public:
    // The editor buttons in a column right of the record list at `list`: close to it beside the
    // side panel, further off and a little higher in a narrow window.
    void place_editor_buttons(Arrangement arrangement, const QRect &list);
};
