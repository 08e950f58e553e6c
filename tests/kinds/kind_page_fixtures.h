/*
 * Builds the starting point for window tests. records() gives the lines of one pond and six
 * records tied to it. Session writes such lines as the data file of a fresh program folder, writes
 * the folder's settings so they open that file, then makes and loads the main window. Tests pass
 * records(), or a variant of it, to Session and work on Session::w once loaded holds true.
 */
#pragma once

// A data file with a pond, its fish, a plant and two devices, written as earlier versions of the
// program wrote it, and a started main window that has it open.
#include <QMap>
#include <QStringList>
#include <memory>

#include "records/record_fixtures.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

namespace kind_page_fixtures {

// Used as field 1 of the pond record and as field 19 of every record, so all seven records name
// the same pond.
inline const QString pond_name = QStringLiteral("Bassin du jardin");

// First lines: pond 1, fish 21, 41, 61 (gone), plant 81, pump 101, filter 121 (out of service).
inline QStringList records() {
    using fixtures::header;
    using fixtures::record;
    const QString p = pond_name;
    // Field 18 of each record begins with fixtures::header(); only the first fish adds a note
    // after it.
    QStringList lines = record(QStringLiteral("ETANG"), {{1, p},
                                                         {2, "10000"},
                                                         {3, "Naturel"},
                                                         {4, "12"},
                                                         {6, "80"},
                                                         {10, "Bretagne"},
                                                         {18, header()},
                                                         {19, p}});
    // A present fish: field 9 is 0 and there is no date in field 8.
    lines += record(QStringLiteral("POISSON"), {{1, "Shubunkin"},
                                                {2, "Rouge et blanc"},
                                                {3, "10 Shubunkin"},
                                                {4, "01/06/2012"},
                                                {5, "7"},
                                                {6, "Jardinerie"},
                                                {9, "0"},
                                                {10, "Bassin nord"},
                                                {15, "15-20 cm"},
                                                {16, "-"},
                                                {17, "12"},
                                                {18, header() + "Achetés au printemps"},
                                                {19, p}});
    // Field 11 holds 6, which the ages tests read as the fish's age in months when bought; field
    // 12 holds a link with a # part.
    lines += record(QStringLiteral("POISSON"), {{1, "Koi"},
                                                {2, "Kohaku"},
                                                {3, "3 Koi"},
                                                {4, "15/03/2013"},
                                                {5, "456.78"},
                                                {6, "Koi Center"},
                                                {9, "0"},
                                                {11, "6"},
                                                {12, "http://koi.example.org#Eleveur"},
                                                {17, "25"},
                                                {18, header()},
                                                {19, p}});
    // The gone fish: field 9 is 1 and field 8 gives the date it went, so this is the record the
    // show-all setting in Session keeps out of the lists.
    lines += record(QStringLiteral("POISSON"), {{1, "Koi Kohaku"},
                                                {3, "Koi Kohaku"},
                                                {4, "02/02/2014"},
                                                {5, "12.50"},
                                                {6, "Koi Center"},
                                                {8, "01/05/2015"},
                                                {9, "1"},
                                                {11, "4"},
                                                {15, "20-25 cm"},
                                                {17, "30"},
                                                {18, header()},
                                                {19, p}});
    lines += record(QStringLiteral("PLANTE"), {{1, "Nymphaea"},
                                               {2, "Blanche"},
                                               {3, "Nénuphar"},
                                               {4, "10/04/2012"},
                                               {5, "15"},
                                               {6, "Jardinerie"},
                                               {9, "0"},
                                               {10, "Profondeur 80 cm"},
                                               {11, "Plein soleil"},
                                               {13, "Eté"},
                                               {14, "Blanc"},
                                               {15, "Juillet"},
                                               {16, "Rustique"},
                                               {17, "2.5"},
                                               {18, header()},
                                               {19, p}});
    // Equipment keeps two dates in field 4 and two flags in field 9. The ages tests read a first
    // flag of 1 as out of service, ending at the second date. This pump is therefore in service,
    // with a 24-month warranty in field 11.
    lines += record(QStringLiteral("MATERIEL"), {{1, "Pompe"},
                                                 {2, "Oase"},
                                                 {3, "Aquamax"},
                                                 {4, "01/04/2012 01/04/2012"},
                                                 {5, "250"},
                                                 {6, "Jardiland"},
                                                 {8, "Filtration"},
                                                 {9, "0 1"},
                                                 {10, "60"},
                                                 {11, "24"},
                                                 {13, " 8 712"},
                                                 {15, "3000"},
                                                 {16, "4000"},
                                                 {18, header()},
                                                 {19, p}});
    // Its first flag is 1, so the filter counts as out of service from its second date,
    // 15/06/2014; field 11 at 0 gives it no warranty.
    lines += record(QStringLiteral("MATERIEL"), {{1, "Filtre"},
                                                 {2, "Biotec"},
                                                 {3, "Biotec 10"},
                                                 {4, "01/01/2010 15/06/2014"},
                                                 {5, "300"},
                                                 {9, "1 0"},
                                                 {11, "0"},
                                                 {13, "24 712"},
                                                 {17, "500"},
                                                 {18, header()},
                                                 {19, p}});
    return lines;
}

// A program folder whose settings open `lines` as the data file, and the window started on it.
struct Session {
    // Settings from the caller are kept, except key 4, which always points at the file written
    // here; keys 3 and 5 get defaults only when the caller left them out.
    explicit Session(const QStringList &lines, const QMap<int, QString> &settings = {}) {
        const QString qvr = folder.file(QStringLiteral("kinds.qvr"));
        fixtures::write_file(qvr, fixtures::data_file_bytes(lines));
        QMap<int, QString> s = settings;
        s.insert(4, qvr);
        if (!s.contains(3)) s.insert(3, QStringLiteral("0.15"));
        // Show-all off: gone fish and plants and equipment out of service stay out of the lists.
        if (!s.contains(5)) s.insert(5, QStringLiteral("0"));
        // Settings reach the folder before the window exists, so whatever the window reads from it
        // is already in place when it is built and loaded.
        folder.write_settings(s);
        w = std::make_unique<frm_merovandilstek>();
        // The constructor goes on even when Form_Load fails, so tests should check loaded before
        // using w.
        loaded = w->Form_Load();
    }
    // Declared before w, so it is built before the constructor body writes into it and is
    // destroyed after the window.
    ProgramFolder folder;
    std::unique_ptr<frm_merovandilstek> w;
    bool loaded = false;
};

} // namespace kind_page_fixtures
