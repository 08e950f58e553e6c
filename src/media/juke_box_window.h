#pragma once

#include <QList>
#include <QWidget>

#include "media/core/catalogue.h"
#include "media/core/juke_box.h"
#include "platform/core/task.h"
#include "platform/core/vb_timer.h"

class Advertising;
class LanguageTexts;
class Media;
class MediaTransfer;
class QComboBox;
class QPlainTextEdit;
class QTreeWidget;
class UsageStats;

// What the video and the radio juke box share: the category selector, the programme list and
// its side-panel twin, the text box, the display timer and the window's own transfer control.
// The list shows `rows`: every reading, naming, filter and sort works on them and shows them.
class JukeBoxWindow : public QWidget {
    Q_OBJECT
public:
    // The last programme catalogue arrived (an empty one too): a failed download changes no count.
    bool catalogue_lu() const { return catalogue_lu_; }
    // The title on the list's first row; empty for an empty list.
    QString first_title() const;

    void catégorisation();
    void filtre();
    // The column click: the shared direction flips and the list is sorted by text.
    void column_click(int column);
    // The position, from 1, of the selected row; 0 when none is.
    int selected_position() const;
    // Whether the window waits for its catalogue or for a programme's files.
    bool fetching() const { return load_task_.running() || play_task_.running(); }

    // What a juke box reads of the other parts: the language texts, the usage record's identity
    // and program version for its statistic, and the advertisement mode that may silence it.
    struct Owners {
        const LanguageTexts &texts;
        const UsageStats &stats;
        const Advertising &ads;
    };

protected:
    JukeBoxWindow(Owners owners, Media &media, const QString &selector_name, const QString &list_name,
                  const QString &number_caption);
    // Downloads and reads "Category.xml" and fills the selector (its two fixed entries first),
    // running no choice handler.
    Task load_categories();
    // The rows of a catalogue, shown; the result is their titles, in the catalogue's order, for
    // the side panel's list.
    QStringList show_catalogue(const catalogue::Records &r, int title, int number, int category);
    void show_rows();
    // The statistic of the programme under way (`kind` 0 video, 1 radio).
    void send_statistic(int kind);
    // The player window or viewer next to this window, held on the screen.
    void place_beside(QWidget *other) const;
    QString text_of_selector() const;
    // A fetch that ended for want of memory: the window is usable again and says why it shows
    // less than asked.
    void run_failed();

    QComboBox *selector = nullptr;
    QTreeWidget *list = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    VbTimer *Timer1 = nullptr;
    MediaTransfer *Inet1 = nullptr;
    // The statistic goes on its own, so that its wait never holds a picture back.
    MediaTransfer *statistic_transfer = nullptr;

    QList<catalogue::Category> catégories; // numbers and labels of "Category.xml"
    QList<juke_box::Row> rows;
    bool tri_décroissant = false;
    QString titre_en_cours, numéro_en_cours, durée_en_cours;
    bool stat_envoyée = false;
    bool catalogue_lu_ = false;

    Owners owners_;
    Media &media_;
    // What the window fetches: the catalogue (loading, choosing a category), a programme's
    // play, the statistic. Each goes on from its answers and goes with the window. A catalogue or
    // a play that ran out of memory says so in the text box, where the window tells what it
    // shows; a statistic tells nothing.
    TaskSlot load_task_{TaskSlot::Rule::replace, [this] { run_failed(); }},
        play_task_{TaskSlot::Rule::replace, [this] { run_failed(); }}, statistic_task_;
    bool filling_ = false; // the selector is being filled: no choice is the user's
};
