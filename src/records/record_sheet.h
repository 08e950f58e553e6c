#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

#include "platform/core/hook.h"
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
class RecordSheet : public QObject {
    Q_OBJECT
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
    // What the sheet asks of the parts made after it; the frame sets them once, in its seam.
    struct Peers {
        // The pond the pond selector shows.
        Hook<QString()> pond{"RecordSheet::pond"};
        // The page of a record kind; null until the part that builds it registers it.
        Hook<KindPage *(RecordKind)> page{"RecordSheet::page"};
        // The information text of the record shown (its age, what it cost, ...).
        Hook<QString()> information{"RecordSheet::information"};
        // Whether the record list shows search results, which hold records of every kind.
        Hook<bool()> searching{"RecordSheet::searching"};
    };
    void set_peers(Peers peers);
    // The hooks no seam set.
    QStringList missing_hooks() const;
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
    // The keyboard to the first field of the tab shown, as Add and Modify leave it.
    void focus_first_field();
    // The idle view hides the tabs, the fields, the remarks and the kind and editor buttons;
    // leaving it shows them for the kind shown.
    void hide_for_idle();
    void show_after_idle();

    // The kind of the page shown (the kind flag that is set); kind_shown() is false on no page.
    RecordKind current_kind() const;
    bool kind_shown() const;
    // The fields with the chart, the remarks and the web link, which the pages fill and read.
    SheetFieldSet &fields() { return fields_; }
    const SheetFieldSet &fields() const { return fields_; }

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
    // The sheets of `kind` made ready with no current record as its page makes them when it
    // opens (its combos' entries, tabs, empty sheet with its captions), for a record of that kind
    // picked from a list that is not its page's.
    void prepare_for(RecordKind kind);
    // Shows the fields of the selected tab for the kind shown.
    void TabStrip1_Click();
    // A click on the chart frame.
    void MSChart1_Click();

    // The first steps every kind button takes: the idle countdown restarted, the kind selector
    // set to `kind` with its button red and the six others the button face, the identical and
    // similar logbook modes left, the photo commands and the slide show withdrawn.
    void enter_kind(RecordKind kind);

    // The upload header of the record shown, as its remarks were last read or written; the
    // community's mark fields change its room and status.
    record_codecs::UploadHeader upload_header() const;
    void set_upload_header(const record_codecs::UploadHeader &header);

    // The information text of the record shown; empty for none.
    QString information_text() const;

    // ------------------------------------------------------------ buttons, tabs and chart
    // The sheet's buttons, named as their controls are without "cmd_".
    using Button = SheetButton;
    // Runs `action` at every click of `button`.
    void on_click(Button button, std::function<void()> action);
    void enable(Button button, bool on);
    // The identical and similar logbook searches offered (true) or withdrawn, together. They list
    // the logbook from the entry shown, so they are seen only on the logbook page, while the list
    // does not show search results and the idle view does not hide them.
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
    void hide_chart();
    void enable_chart(bool on);
    // The chart lies over the photo box, whose rectangle it takes.
    void raise_chart();

    // What every page shows last of the record whose first line is `first`: its link, its photos
    // where the page has them, and the record and print menus made usable.
    void show_record_end(int first, bool with_photos);

    // Line 18 of the record shown, its line breaks restored (the remarks start after the 43
    // characters of the header); gives an old record its header first.
    QString Remet_CR();
    QString Retire_CR(const QString &remarques);
    QString assemble_internet();
    record_codecs::WebLink sépare_internet(int index);
    record_codecs::DatePair Séparer_date();

signals:
    // The fields were locked for viewing: the photo area follows.
    void locked_for_viewing();
    // The photo commands belong shown (true) or withdrawn.
    void photo_commands_wanted(bool on);
    // A kind was entered: its photo commands go and the slide show stops.
    void kind_marked();
    // A record was shown with its photos: its photo list belongs filled and its photo shown.
    void photos_wanted();
    // The upload marks of the record shown were read from its remarks line.
    void record_marks_read();
    // A click on the analysis page's chart.
    void analysis_chart_clicked();

private:
    // Tab and Shift+Tab go through the sheet's parts in the order they are read on the screen.
    void follow_reading_order();
    // The tab strip of `texts`' captions, tab 1 chosen and its fields shown.
    void build_tabs(const QList<int> &texts, bool hide_first);
    QPushButton *button_of(Button button) const;
    // Shows or hides the identical and similar searches by the rule above.
    void follow_search_buttons();
    KindPage *page_of(RecordKind kind) const;

    RecordStore &records_;
    ShownRecord &shown_;
    IdleCountdown &idle_;
    SettingsFile &settings_file_;
    const CommandLine &command_line_;
    Menus &menus_;
    DataFileCommands &data_file_commands_;
    Peers peers_;

    // In the work area's order of making: the strip, the chart, the button bar, the kind
    // buttons, then the remarks and the fields.
    SheetTabs tabs_;
    SheetButtonBar buttons_;
    KindButtons kinds_;
    SheetFieldSet fields_;
    // The identical and similar searches are offered, and the idle view hides them.
    bool search_offered_ = false;
    bool hidden_for_idle_ = false;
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
