#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <array>
#include <memory>
#include <optional>
#include <variant>

#include "platform/core/value_text.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_value.h"

class RecordTable;

// The record writer: what the sheet of a kind holds, turned into the 20 lines of its record.
// The sheet's fields are named after the controls they come from, so that the sheet copies
// them one to one; the line each one goes to and how it is stored are its row's in the field
// table (records/core/sheet_fields), which the writer walks.
namespace record_writer {

// Texts as the fields show them; numbers are read from their text by the number rule.
struct PondSheet {
    QString cbo_tab1_1; // volume, litres
    QString cbo_tab1_2; // type
    QString cbo_tab1_3; // surface, square metres
    QString cbo_tab1_4; // depth, centimetres
    QDate dtp_tab2_1;
    QString cbo_tab2_1; // country
    QString cbo_tab2_2; // region
};

struct FishSheet {
    QString cbo_tab1_1; // variety
    QString cbo_tab1_2; // second description
    QString cbo_tab1_3; // name
    QString cbo_tab1_4; // length of one fish
    QDate dtp_tab2_1;   // bought
    QString cbo_tab2_1; // retailer
    QString cbo_tab2_2; // price
    QString cbo_tab2_3;
    QString cbo_tab2_4; // age in months when bought
    QString cbo_tab2_5; // size class
    QDate dtp_tab3_1;   // gone
    bool chk_tab3_1 = false;
    QString cbo_tab3_2;
};

struct PlantSheet {
    QString cbo_tab1_1; // variety or group
    QString cbo_tab1_2; // name
    QString cbo_tab1_3;
    QString cbo_tab1_4; // quantity
    QDate dtp_tab2_1;   // added
    QString cbo_tab2_1; // retailer
    QString cbo_tab2_2; // price of one plant
    QString cbo_tab2_3;
    QString cbo_tab2_4;
    QString cbo_tab2_5;
    QDate dtp_tab3_1; // gone
    bool chk_tab3_1 = false;
    QString cbo_tab4_1;
    QString cbo_tab4_2;
    QString cbo_tab4_3;
};

struct EquipmentSheet {
    QString cbo_tab1_1; // type
    QString cbo_tab1_2;
    QString cbo_tab1_3;      // name
    QString cbo_tab1_4;      // usage
    QDate dtp_tab2_1;        // start
    QString cbo_tab2_1;      // retailer
    QString cbo_tab2_2;      // price
    QString cbo_tab2_3;      // warranty in months
    QDate dtp_tab3_1;        // end
    bool chk_tab3_1 = false; // out of service
    QString cbo_tab4_1;      // nominal flow
    QString cbo_tab4_2;      // measured flow
    QString cbo_tab4_3;      // filter volume
    QString cbo_tab5_1;      // price of one kWh
    QString cbo_tab5_2;      // hours a day
    QString cbo_tab5_3;      // days a week
    QString cbo_tab5_4;      // months a year
    QString cbo_tab5_5;      // power, watts
    bool chk_tab5_1 = false; // counted in the electricity figures
};

struct AnalysisSheet {
    // cbo_t°, cbo_ph, cbo_gh, cbo_kh, cbo_no2, cbo_no3, cbo_nh3, cbo_µS, cbo_o2, cbo_redox,
    // cbo_po4, cbo_co2: parameters 1 to 12.
    std::array<QString, 12> parameters;
    QTime DTP_time;
    QDate dtp_tab2_1;
    QString cbo_tab1_2; // free field
    QString cbo_tab1_3; // sampling point
};

struct LogbookSheet {
    QDate dtp_tab1_1;
    QString cbo_tab1_2; // category
    QString cbo_tab1_3; // subject
    QString cbo_tab1_4; // amount
};

struct DiseaseSheet {
    QDate dtp_tab1_1;
    QString cbo_tab1_2; // the fish concerned
    QString cbo_tab1_3;
    QString cbo_tab1_4;
    QDate dtp_tab2_1;
    QDate dtp_tab2_2;
    QDate dtp_tab2_3;
    bool chk_tab2_1 = false;
    bool chk_tab2_2 = false;
    QString cbo_tab2_3;
    QString cbo_tab2_4;
    QString cbo_tab2_5;
    QString txt_tab4_1; // treatment, as the text box gives it
};

using Sheet =
    std::variant<PondSheet, FishSheet, PlantSheet, EquipmentSheet, AnalysisSheet, LogbookSheet, DiseaseSheet>;

// What every sheet holds besides its kind's fields.
struct Common {
    QString cbo_nom;       // the pond selector: the owning pond, or a pond's own name
    QString txt_remarques; // as the text box gives it
    QString cbo_internet;  // link address
    QString txt_internet;  // link text
    // The photo table (photos[k] is place k + 1), the current photo (1 to 100, 0 for none)
    // and the caption box, which becomes the current photo's caption.
    QVector<PhotoEntry> photos;
    int photo_courante = 0;
    QString txt_photo;
};

enum class Mode {
    add,     // a new record; its lines are appended to the table
    modify,  // the current record, changed on its sheet
    rewrite, // the current record written again as shown (its photos' flags changed)
};

struct Input {
    Mode mode = Mode::add;
    Sheet sheet;
    Common common;
    // The record's first line (index_fiche); ignored when adding.
    qsizetype first = 0;
    // An identifier for a record that has none yet (a new one, or one from before the upload
    // header), as the GUID layer makes it.
    QString new_guid;
    // The separator the program's language writes before decimals ("," or "."): a number field
    // holding the other in the shape of a thousands group ("1.850" in German) is refused, as
    // value_text::typed_number says. Unset, such a number is refused with either separator.
    QChar decimal_point;
    // The record is written as typed, for a file of its own when the program ends with no one
    // there to answer: Accept's refusals of what the user typed (the region, a pond's name, the
    // owner, the usage) are passed over, and only what no data file can hold is refused.
    bool as_typed = false;
    // Written as typed, with `as_typed`: a date or time typed into a picker that names none, by
    // the picker's name. The record keeps the keeper's typing, never the value the picker held.
    QHash<QString, QString> typed_dates;
    // A modify: the sheet as it showed the record before the keeper changed anything. A line the
    // sheet gives alike then and now is one the keeper did not touch: it stays as it was read.
    std::shared_ptr<const Input> shown;
};

enum class Refusal {
    none,
    no_current_record, // modify or rewrite without a record shown: nothing may be written
    pond_name_empty,
    pond_name_all_ponds,
    pond_name_no_pond,
    pond_name_taken,
    region,          // a pond's region: shorter than 5 characters, empty, or a not-given text
    owner_all_ponds, // a record stored under the all-ponds entry would belong to no pond
    owner_unknown,   // an owner that is neither a pond of the table nor the no-pond text
    usage,           // hours 1-24, days 1-7, months 1-12, whole numbers only
    no_guid,         // no identifier could be made for the record
    caption,         // a photo caption holding the character that ends captions
    character,       // a field holding a character the data file cannot store
    number,          // a number field holding what is not one plain number, or one out of range
    number_grouped,  // a number field holding "1.850" where the language groups thousands with "."
};

struct PondRename {
    QStringList from; // the pond's former names (line 1, and line 19 when it differed)
    QString to;
};

struct Result {
    Refusal refusal = Refusal::none;
    QString field;     // object name of the field refused
    QString character; // the character refused (a whole code point), for `character`
    QString typed;     // the field's text, for `number` and `number_grouped`
    // For `number_grouped`: the number with its separator as the decimal point, and as a
    // thousands separator.
    value_text::TypedNumber::Readings readings;
    bool refused() const { return refusal != Refusal::none; }

    std::array<RecordValue, 20> lines;  // the record's lines 0 to 19 as they are to be stored
    QVector<PhotoEntry> photos;         // the photo table with the caption box stored
    record_codecs::UploadHeader header; // the record's GUID and flags after writing
    // The record was uploaded to the community before this change (its status flag in line 18).
    bool was_uploaded = false;
    std::optional<QString> settings_region; // pond: into settings line 31
    std::optional<QString> kwh_price;       // equipment: into settings line 3
    std::optional<PondRename> rename;       // pond modify: the records of the pond follow
};

// `texts` are the language texts (text n at position n): the prompts and not-given texts.
// `end` is the last line of the table's records (record count × 20). Nothing is written
// anywhere; store() does that. A line that would hold a character the data file cannot store
// (or a kWh price the settings file cannot) is refused, naming the field it was typed into.
Result write(const Input &input, const RecordTable &table, qsizetype end, const QStringList &texts);

// A number field's text as the keeper typed it (value_text::typed_number), the units the sheets
// show beside their numbers allowed after it. `texts` are the language texts, one of which is a
// unit; `decimal_point` the language's, as `Input` has it. A field still showing its prompt is
// the writer's to tell, not this reading's.
value_text::TypedNumber typed_number(const QString &field, const QStringList &texts, QChar decimal_point);

// Puts a result that was not refused into the table: at `first` (modify, rewrite), or appended
// after `end` when adding, the table growing by one record. Then carries a pond's new name into
// the records that held its former one. Returns the record's first line, 0 when refused.
qsizetype store(RecordTable &table, qsizetype end, qsizetype first, Mode mode, const Result &result);

// Whether the record at `first` is uploaded to the community: its line 18 carries an upload
// header whose status reads as a number above 0.
bool is_uploaded(const RecordTable &table, qsizetype first);

// Whether `first` is the first line of a record of the table.
bool is_record(const RecordTable &table, qsizetype end, qsizetype first);

} // namespace record_writer
