#pragma once

#include <QDate>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "kinds/core/pond_summary.h"
#include "platform/core/hook.h"
#include "records/core/record_kind.h"
#include "records/list_content.h"

class KindPage;
class LanguageTexts;
class Menus;
class Photos;
class PondSelector;
class QComboBox;
class QDateEdit;
class QPushButton;
class QWidget;
class RecordList;
class RecordSheet;
class RecordStore;
class Settings;
class ShownRecord;

// The pond, fish, plant and equipment pages: their kind buttons, list builders and record
// displays, the flow and electricity figures of the equipment sheet, the pond summary with its
// fish pie, and the information text of a record's first tab.
class KindPages {
public:
    // What the four pages use: the owners of the settings, texts, records and shown record, the
    // menu entries, the main window (the context of the connections), and the sheet, list,
    // photos and pond selector they fill.
    struct Owners {
        Settings &settings;
        LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        Menus &menus;
        QWidget &window;
        RecordSheet &sheet;
        RecordList &list;
        Photos &photos;
        PondSelector &ponds;
    };
    explicit KindPages(const Owners &owners);
    ~KindPages();
    // Connects the kind buttons and the fields whose changes recompute a figure, and gives the
    // seven kind buttons their pictures.
    void connect_controls();
    // The four pages, for the frame to register.
    std::array<KindPage *, 4> pages() const;
    // The sum of the amounts the logbook list shows, which the logbook's information text
    // carries; the frame hands it in from the logbook's owner.
    Hook<double()> logbook_amount_sum{"KindPages::logbook_amount_sum"};
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(logbook_amount_sum); }

    // ---------------------------------------------------------------- kind buttons
    void cmd_poisson_Click();
    void cmd_plante_Click();
    void cmd_matériel_Click();
    void cmd_étang_Click();

    // ---------------------------------------------------------------- lists
    // What the builder of `kind` hands the record list: the columns, the listed records in
    // table order, the count column and the stored order. A fish listed with an empty size
    // class gets "0-0 cm" in its line 15 here. Leaves the current record alone.
    ListBuild list_build(RecordKind kind);

    // ---------------------------------------------------------------- displays
    void affichage_poisson();
    void affichage_plante();
    void affichage_matériel();
    void affichage_étang();

    // ---------------------------------------------------------------- equipment figures
    // Lays out the flow tab for the type shown; shows the record again with the flow unit once
    // it is known, unless a record is being edited.
    void test_pompe();
    void rendement_pompe();
    // The electricity box; the yearly energy goes into the record shown, and only while it is
    // merely shown: an edit keeps it until Accept, and the empty sheet of an add has no record.
    void electrique();
    // The price of a kWh the electricity figures use and a new equipment sheet offers: settings
    // line 3, followed as it changes (the settings file read, an equipment record accepted).
    const QString &prix_kwh() const { return prix_kwh_; }
    // What the device last laid out by test_pompe is.
    bool flag_pompe() const { return flag_pompe_; }
    bool flag_pompe_a_air() const { return flag_pompe_a_air_; }
    bool flag_filtre() const { return flag_filtre_; }
    // The unit of the two flows of the last pump or air pump shown.
    const QString &unité_débit() const { return unité_débit_; }

    // ---------------------------------------------------------------- pond summary
    // The summary of the pond shown into txt_tab4_1 and its fish pie on MSChart1; nothing
    // without a current record.
    void info_étang();

    // ---------------------------------------------------------------- first tab
    // The information text of the record shown, on every kind's page (how long ago, a fish's age,
    // the warranty, the sum of the listed logbook amounts); empty with no current record.
    QString il_y_a() const;
    // The day the pages take as today; tests fix it.
    std::function<QDate()> today = [] { return QDate::currentDate(); };

private:
    bool flag_pompe_ = false, flag_pompe_a_air_ = false, flag_filtre_ = false;
    QString unité_débit_;

    pond_summary::Summary summary() const;
    void draw_chart(const pond_summary::Summary &summary);
    void open_page(RecordKind kind);
    // The sheets of `kind` made ready with no current record: its combos' entries, its tabs and
    // its empty sheet.
    void prepare_sheet(RecordKind kind);
    void show_list(RecordKind kind);
    void set_button_pictures();
    // The empty sheet's common end, and the common steps of a record display.
    void empty_sheet_end();
    void record_start();
    void record_end();
    void set_date(QStringView field, const QDate &date);
    QString line(int k) const;
    double number(int k) const;
    // Writes a default into the record shown, leaving the saved state as it is.
    void write_back(int k, const QString &value);
    void write_back_number(int k, double value);
    bool editing() const;

    Settings &settings_;
    LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    Menus &menus_;
    QWidget &window_;
    RecordSheet &sheet_;
    RecordList &list_;
    Photos &photos_;
    PondSelector &ponds_;
    QString prix_kwh_;
    class Page;
    std::unique_ptr<Page> pages_[4];
};
