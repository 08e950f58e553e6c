/*
 * Builds the one record file every output test loads, and the language texts its layouts read.
 * records() appends thirteen records, and each one starts at the line its First entry names.
 * table_of() then loads such a list into a RecordTable. Every record names the pond in field 19
 * through the shared string m, so the pond's name is changed in that one place.
 */
#pragma once

// One data file for every output test, written as earlier versions of the program wrote it: a
// pond, two fish (one gone), a plant, a pump, a filter out of service, logbook entries, a
// disease and two analyses. Language text N reads "tN", but for the few texts a layout compares
// record values with.
#include <QString>
#include <QStringList>

#include "records/core/record_table.h"
#include "records/record_fixtures.h"

namespace output_fixtures {

// First lines of the records.
enum First : int {
    // Each record starts 20 lines after the one before it, in the order records() appends them, so
    // inserting a record shifts every later entry here and every test that finds records by these
    // numbers.
    pond = 1,
    fish = 21,
    gone_fish = 41,
    plant = 61,
    pump = 81,
    filter = 101,
    pond_entry = 121,
    fish_entry = 141,
    early_entry = 161,
    any_fish_entry = 181,
    disease = 201,
    analysis_1 = 221,
    analysis_2 = 241,
};

// Only 70, 71 and 174 give real words. Any other n yields "t" followed by n, so text(114) is
// "t114", the string the fish logbook entries store in field 2, and text(118) matches the pond
// entry's "t118".
inline QString text(int n) {
    switch (n) {
    case 70:
        return QStringLiteral("Pompe");
    case 71:
        return QStringLiteral("Pompe à air");
    case 174:
        return QStringLiteral("FILTRE");
    default:
        return QStringLiteral("t") + QString::number(n);
    }
}

inline QStringList records() {
    using fixtures::header;
    using fixtures::record;
    // Used as the pond's field 1 and as field 19 of every record, which ties them all to this one
    // pond.
    const QString m = QStringLiteral("Mare");
    QStringList l = record("ETANG", {{1, m},
                                     {2, "8000"},
                                     {3, "Naturel"},
                                     {4, "20"},
                                     {5, "01/03/2010"},
                                     {6, "90"},
                                     {9, "France"},
                                     {10, "Bretagne"},
                                     {18, header() + "Belle#\nmare"},
                                     {19, m}});
    // Its field 3, "Taro", is how the logbook entry and the disease below name this fish.
    l += record("POISSON", {{1, "Koi"},
                            {2, "Kohaku"},
                            {3, "Taro"},
                            {4, "01/06/2012"},
                            {5, "120"},
                            {6, "Koi Center"},
                            {9, "0"},
                            {10, "Nord"},
                            {11, "6"},
                            {12, "http://koi.example.org#Eleveur"},
                            {15, "20-25 cm"},
                            {17, "30"},
                            {18, header() + "Calme"},
                            {19, m}});
    // This fish differs from the first by a date in field 8 and "1" rather than "0" in field 9,
    // and it has no field 18.
    l += record("POISSON", {{1, "Shubunkin"},
                            {2, "Bleu"},
                            {3, "Bleu"},
                            {4, "01/05/2011"},
                            {5, "5"},
                            {8, "01/05/2015"},
                            {9, "1"},
                            {16, "Héron"},
                            {17, "12"},
                            {19, m}});
    l += record("PLANTE", {{1, "Nymphaea"},
                           {2, "Blanche"},
                           {3, "Nénuphar"},
                           {4, "10/04/2012"},
                           {5, "15"},
                           {6, "Jardinerie"},
                           {9, "0"},
                           {10, "80 cm"},
                           {11, "Soleil"},
                           {13, "Eté"},
                           {14, "Blanc"},
                           {15, "Juillet"},
                           {16, "Rustique"},
                           {17, "3"},
                           {18, header()},
                           {19, m}});
    // The pump and the filter each give two dates in field 4 and two flags in field 9; the pump's
    // flags read "0 1" and the filter's "1 0".
    l += record("MATERIEL", {{1, "Pompe"},
                             {2, "Oase"},
                             {3, "Aquamax"},
                             {4, "01/04/2012 01/04/2013"},
                             {5, "250"},
                             {6, "Jardiland"},
                             {9, "0 1"},
                             {10, "60"},
                             {11, "24"},
                             {15, "3000"},
                             {16, "4000"},
                             {18, header() + "Bruyante"},
                             {19, m}});
    l += record("MATERIEL", {{1, "Filtre"},
                             {2, "Biotec"},
                             {3, "Biotec 10"},
                             {4, "01/01/2010 15/06/2014"},
                             {5, "300"},
                             {9, "1 0"},
                             {11, "0"},
                             {17, "500"},
                             {18, header()},
                             {19, m}});
    l += record(
        "LOGBOOK",
        {{1, "05/03/2010"}, {2, "t118"}, {3, "Nettoyage"}, {18, header() + "Vidange#\nfaite"}, {19, m}});
    // Unlike the other entries, its field 18 carries no header().
    l += record("LOGBOOK", {{1, "01/06/2012"}, {2, "t114"}, {3, "Taro"}, {18, "Arrivée"}, {19, m}});
    // Dated 31/05/2012, one day before the fish's field 4 date of 01/06/2012, and naming "t214" in
    // field 3 rather than a fish.
    l += record("LOGBOOK",
                {{1, "31/05/2012"}, {2, "t114"}, {3, "t214"}, {18, header() + "Quarantaine"}, {19, m}});
    // Names the same "t214" as the entry before, but is dated after the fish's 01/06/2012.
    l += record("LOGBOOK", {{1, "02/07/2012"}, {2, "t114"}, {3, "t214"}, {18, header() + "Sel"}, {19, m}});
    // Names "Taro" in field 2 and, like the pond, holds "#\n" inside fields 13 and 18.
    l += record("MALADIE", {{1, "10/07/2012"},
                            {2, "Taro"},
                            {3, "Points blancs"},
                            {4, "Ichthyo"},
                            {5, "11/07/2012"},
                            {6, "12/07/2012"},
                            {8, "20/07/2012"},
                            {9, "Sel"},
                            {10, "Eau"},
                            {11, "Poisson"},
                            {13, "Bain#\nsalé"},
                            {14, "3"},
                            {18, header() + "Guéri#\nvite"},
                            {19, m}});
    // Field 3 is "-" and field 13 is empty here, where the second analysis fills them with "12"
    // and "3", so layouts meet both forms.
    l += record("ANALYSE", {{1, "20"},
                            {2, "7.5"},
                            {3, "-"},
                            {4, "6"},
                            {5, "0.1"},
                            {6, "10"},
                            {7, "0"},
                            {8, "300"},
                            {9, "8"},
                            {10, "200"},
                            {11, "0.5"},
                            {13, ""},
                            {14, "10:00:00"},
                            {15, "01/05/2013"},
                            {16, "Matin"},
                            {17, "Fond"},
                            {18, header() + "Eau claire"},
                            {19, m}});
    l += record("ANALYSE", {{1, "22"},
                            {2, "7.8"},
                            {3, "12"},
                            {4, "7"},
                            {5, "0"},
                            {6, "15"},
                            {7, "0.2"},
                            {8, "350"},
                            {9, "9"},
                            {10, "210"},
                            {11, "0.4"},
                            {13, "3"},
                            {14, "18:30:00"},
                            {15, "01/06/2013"},
                            {16, "Soir"},
                            {17, "Surface"},
                            {18, header()},
                            {19, m}});
    // Thirteen records in all; the First offsets depend on this exact order.
    return l;
}

// A record table holding `lines` as lines 1, 2, ..., as a loaded file holds them.
inline RecordTable table_of(const QStringList &lines) {
    RecordTable t;
    t.dimension(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        t.set(i + 1, RecordValue(lines[i]));
    return t;
}

} // namespace output_fixtures
