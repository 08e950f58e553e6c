#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "platform/core/hook.h"
#include "records/core/record_kind.h"

class DialogHost;
class IdleCountdown;
class KindPages;
class LanguageTexts;
class Menus;
class Photos;
class QWidget;
class PondSelector;
class RecordList;
class RecordSheet;
class RecordStore;
class ShownRecord;

// The full-text search: asks for a text, lists the records of every kind that hold it, and
// keeps the search mode in which a row of that list opens its record on its own kind's sheets.
class Search {
public:
    struct Owners {
        LanguageTexts &texts;
        Menus &menus;
        DialogHost &dialogs;
        IdleCountdown &idle_countdown;
        RecordStore &records;
        ShownRecord &shown;
        RecordSheet &sheet;
        RecordList &list;
        Photos &photos;
        PondSelector &pond_selector;
        KindPages &kind_pages;
    };
    explicit Search(const Owners &owners);
    // The options' kind switches as they stand (fish, plant, equipment, analysis, logbook, pond,
    // disease). They are the options dialog's, above this part: the frame hands their reading in.
    void set_kinds_ticked(std::function<std::array<bool, 7>()> read);
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(kinds_ticked_); }

    void mnu_rechercher_Click();
    // A row of the search list was clicked: the record's kind becomes the kind shown, with its
    // search flag, and its tabs and empty sheet are made ready for the row's display. False for a
    // record whose kind word names no kind: nothing is shown.
    bool pick(qsizetype first);
    // A record of `kind` opened from the search list was accepted: the search list comes back,
    // searched again with the text, the pond and the switches as they now stand.
    void search_again(RecordKind kind);
    // A kind page was opened: the search mode and the search flags end.
    void leave_search_mode();
    // The record list is the search list: a row clicked there opens its record through pick().
    bool in_search_mode() const { return mode_recherche; }
    // The record shown was opened from the search list as a record of `kind`.
    bool recherche(RecordKind kind) const { return recherche_kind == kind; }
    // The last search text, kept until the program ends and never saved; empty before the first.
    const QString &search_text() const { return texte_recherche; }

private:
    void enter_search_mode();
    // The answered dialog's area of the main window painted at once, before the search runs.
    static void uncover(const QWidget &dialog);
    // Rebuilds the record list as the search list of `texte_recherche`.
    void Rechercher_log();

    LanguageTexts &texts_;
    Menus &menus_;
    DialogHost &dialogs_;
    IdleCountdown &idle_countdown_;
    RecordStore &records_;
    ShownRecord &shown_;
    RecordSheet &sheet_;
    RecordList &list_;
    Photos &photos_;
    PondSelector &pond_selector_;
    KindPages &kind_pages_;
    QString texte_recherche;
    bool mode_recherche = false;
    // recherche_poisson ... recherche_maladie: at most one is set, so they are one value.
    std::optional<RecordKind> recherche_kind;
    Hook<std::array<bool, 7>()> kinds_ticked_{"Search::kinds_ticked"};
};
