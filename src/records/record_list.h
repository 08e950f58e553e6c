#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

#include "platform/core/hook.h"
#include "records/core/record_kind.h"
#include "records/list_content.h"
#include "settings/core/settings.h"
#include "widgets/arrangement.h"

class QAbstractItemModel;
class QRect;
class QTreeView;
class QWidget;
class LayoutPass;
class QRectF;
class RecordListModel;
class IdleCountdown;
class KindPage;
class LanguageTexts;
class Menus;
class PondSelector;
class RecordSheet;
class RecordStore;
class SettingsFile;
class ShownRecord;

// The record list of the page shown: a view over what the page's list builder hands it, the
// row of the record shown marked, and the clicks on rows and column headers.
class RecordList {
public:
    struct Owners {
        Settings &settings;
        SettingsFile &settings_file;
        const LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        RecordSheet &sheet;
        // Whether every pond is listed: a record of the all-ponds list is not edited there.
        const PondSelector &ponds;
        IdleCountdown &idle;
        Menus &menus;
    };
    explicit RecordList(Owners owners);
    ~RecordList();
    // Makes the list on the window's working area; the frame calls it once, in the order the
    // controls stack.
    void create_controls(QWidget *area);
    // Places the list on `area` of the window's layout pass.
    void lay_out(LayoutPass &pass, const QRectF &area);
    // The idle view hides the list; leaving it shows the list again.
    void set_shown(bool shown);

    // Shows a page's list: its columns, its rows sorted by its sort pair, nothing marked.
    void show(ListBuild build);
    // No rows and no columns.
    void clear();

    // The pages and the photos, made after the list; the frame sets them once.
    struct Followers {
        // The page of a kind; null until it is built.
        Hook<KindPage *(RecordKind)> page{"RecordList::page"};
        // A row click stops the slide show and takes the photo commands away before the
        // record's display brings its own back.
        Hook<void()> stop_slide_show{"RecordList::stop_slide_show"};
        Hook<void()> photo_commands_off{"RecordList::photo_commands_off"};
        // Runs the display of the record picked without waiting for its photo's decoding.
        Hook<void(const std::function<void()> &display)> show_without_waiting{
            "RecordList::show_without_waiting"};
        // Starts decoding the photo of the record whose first line is given.
        Hook<void(qsizetype first)> decode_ahead{"RecordList::decode_ahead"};
    };
    void set_followers(Followers followers);
    // The hooks no seam set.
    QStringList missing_hooks() const;

    // The search list, which the search keeps: whether the list shows it, and the pick of one
    // of its rows (false when the pick ends there). The frame sets them once.
    void set_search(std::function<bool()> searching, std::function<bool(qsizetype first)> pick);

    // A click on the row at `row` (0-based, as shown).
    void ListView1_ItemClick(int row);
    // A click on the header of `column` (0-based).
    void ListView1_ColumnClick(int column);

    // Marks the row of the record shown, and gives the marked row its own colour back.
    void mettre_en_bleu();
    void remettre_couleur();

    // The rows shown.
    int row_count() const;
    // The first line of the record in `row`.
    qsizetype record_at(int row) const;
    // The row of the record whose first line is `first`; -1 when it is not listed.
    int row_of(qsizetype first) const;
    // The column whose header is "index"; -1 when the list has none.
    int index_column() const;
    // The first lines of the records shown, row after row, and the content that makes their
    // cells (none while the list is empty): what a reader of the whole list reads instead of
    // the cells' texts.
    const QVector<qsizetype> &records_in_order() const;
    const ListContent *content() const;
    // Show-all: gone fish, plants and equipment are listed too (settings line 5, "1").
    bool tout_voir() const { return tout_voir_; }
    void set_show_all(bool all) { tout_voir_ = all; }
    // The back colour of the list, as settings line 38 gives it.
    const QString &couleur_liste() const { return couleur_liste_; }
    void set_couleur_liste(const QString &colour) { couleur_liste_ = colour; }
    // The font size of the lists (the record list, the sheet's fields, the side panel's and the
    // juke boxes' lists).
    int taille_police() const { return taille_police_; }
    void set_taille_police(int size) { taille_police_ = size; }
    // The first line of the record whose row is marked; 0 when none.
    int fiche_surlignée() const { return fiche_surlignée_; }
    // The text colour the marked row had before it was marked.
    QColor couleur_fiche_surlignée() const { return couleur_fiche_surlignée_; }
    // The list is sorted in descending order.
    bool tri_descendant() const { return tri_descendant_; }

    // The list's rows as the view shows them.
    QAbstractItemModel *model() const;
    // Where the list lies in the window's working area.
    QRect geometry() const;
    void set_height(int height);
    // The idle view has not hidden the list.
    bool is_shown() const;
    // The keys go to the list again, when it may be used.
    void take_focus();
    // The list's own box, which keeps the list font the window gives the work area.
    const QWidget *box() const;

    // The colour and weight of a marked row.
    static QColor marked_colour() { return QColor(0, 0, 255); }
    // Gone and out-of-service records.
    static QColor red_colour() { return QColor(255, 0, 0); }

private:
    QTreeView *ListView1 = nullptr;
    bool tout_voir_ = false;
    QString couleur_liste_;
    int fiche_surlignée_ = 0;
    QColor couleur_fiche_surlignée_;
    bool tri_descendant_ = false;
    int taille_police_ = 9;
    bool searching() const;
    // The settings pair that keeps the order of the page shown; none for the lists that keep
    // their own.
    std::optional<SortedList> sorted_list() const;
    void apply_look();
    // The view moved its current row or its selection: a selected current row is picked.
    void follow_current_row();
    // Puts the selection bar on `row` without running the row click.
    void select_row(int row);
    // A key that picks a row or moves the pick, pressed on the list; false when the view's own
    // handling of it is left to run.
    bool list_key(int key);

    Settings &settings_;
    SettingsFile &settings_file_;
    const LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    RecordSheet &sheet_;
    const PondSelector &ponds_;
    IdleCountdown &idle_;
    Menus &menus_;
    Followers followers_;
    RecordListModel *model_ = nullptr;
    // Set while the program moves the current row itself: no row click runs.
    bool quiet_ = false;
    // The record whose row the view last picked (0 for none), so that the two signals of one
    // move show it once.
    qsizetype followed_ = 0;
    // A row was picked since the mouse button last went down.
    bool followed_since_press_ = false;
    // The row shown before, for the direction the user goes through the list.
    int row_shown_ = -1;
    Hook<bool()> searching_{"RecordList::searching"};
    Hook<bool(qsizetype)> search_pick_{"RecordList::search_pick"};

public:
    // The list's height in `arrangement`, in a work area `inner_height` high: the sheet below it
    // in a narrow window, the forum and news lists too beside the side panel.
    void place_for(Arrangement arrangement, int inner_height);
};
