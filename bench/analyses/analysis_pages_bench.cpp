// The analysis page in the main window over a very large data file: every record an analysis
// that already carries its upload header, spread over 20 ponds, loaded at start-up as the
// program loads it. Times the switch to the analysis page, a change of the period filter and
// the drawing of the mini chart; each figure is the median of 21 runs.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "analyses/analysis_pages.h"
#include "language/core/own_messages.h"
#include "language/language_texts.h"
#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/pond_selector.h"
#include "records/record_sheet.h"
#include "settings/core/settings_lines.h"
#include "support/timing.h"
#include "window/frm_merovandilstek.h"

namespace {

constexpr int ponds = 20;

QString pond_name(int p) {
    return QStringLiteral("Bassin %1").arg(p + 1);
}

void generate(const QString &path, int records) {
    static const char *points[] = {"Skimmer", "Filtre", "Cascade", "IKS", "Bassin", "Sortie UV", "Fond"};
    const int year = QDate::currentDate().year();
    RecordTable t;
    t.dimension(qsizetype(records + ponds) * 20);
    for (int r = 0; r < records; ++r) {
        const qsizetype first = qsizetype(r) * 20 + 1;
        t.set(first, record_layout::analysis);
        for (int k = 1; k <= 11; ++k)
            t.set(first + k, QStringLiteral("%1.%2").arg(k + r % 7).arg(r % 10));
        t.set(first + 12, record_codecs::join_link(QString(), QString()));
        t.set(first + 13, QStringLiteral("%1").arg(r % 40));
        t.set(first + 14, QStringLiteral("%1:%2:00").arg(6 + r % 14).arg(r % 60, 2, 10, QChar('0')));
        t.set(first + 15, QStringLiteral("%1/%2/%3")
                              .arg(1 + r % 28, 2, 10, QChar('0'))
                              .arg(1 + (r / 28) % 12, 2, 10, QChar('0'))
                              .arg(year - (r / 7) % 15));
        t.set(first + 16, QStringLiteral("Kit JBL"));
        t.set(first + 17, QString::fromLatin1(points[r % 7]));
        t.set(first + 18,
              record_codecs::make_header({guid::create(), record_codecs::no_flag, record_codecs::no_flag}) +
                  QStringLiteral("Eau claire après la pluie"));
        t.set(first + 19, pond_name(r % ponds));
    }
    // The ponds themselves, after their analyses.
    for (int p = 0; p < ponds; ++p) {
        const qsizetype first = qsizetype(records + p) * 20 + 1;
        t.set(first, record_layout::pond);
        t.set(first + 1, pond_name(p));
        t.set(first + 18,
              record_codecs::make_header({guid::create(), record_codecs::no_flag, record_codecs::no_flag}));
        t.set(first + 19, pond_name(p));
    }
    own_messages::Message error;
    if (!data_file::write(path, t, records + ponds, 20, data_file::Form::data, &error))
        qFatal("%s", qPrintable(error.english()));
}

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    // The benchmark lives in its own folder of the build tree, away from the modules.
    qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    qputenv("MEROVANDILSTEK_SERVER", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const int records = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    const QString data = home.filePath(QStringLiteral("bench.qvr"));
    generate(data, records);
    QStringList lines = settings_lines::new_file();
    lines[1] = QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng");
    lines[3] = data;
    lines[8] = QStringLiteral("France");
    lines[26] = guid::create();
    lines[27] = QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");
    lines[28] = QStringLiteral("73");
    lines[29] = QStringLiteral("1");
    lines[36] = QStringLiteral("1");
    text_file::write_lines(home.filePath(QStringLiteral("merovandilstek.ini")), lines);

    frm_merovandilstek w;
    if (!w.Form_Load()) qFatal("start-up failed");
    // The user chooses a pond in the selector.
    QComboBox *selector = w.pond_selector().cbo_nom;
    selector->setCurrentIndex(selector->findText(pond_name(3)));
    emit selector->activated(selector->currentIndex());
    AnalysisPages &pages = w.analysis_pages();

    const double page_switch = median_ms(21, [&] { w.sheet().cmd_analyse->click(); });
    const size_t listed = pages.analysis().rows().size();
    int k = 0;
    const char *periods[] = {"mnu_1an_a", "mnu_3ans_a", "mnu_pas_filtre_a"};
    const double filter_change =
        median_ms(21, [&] { w.menu(QString::fromUtf8(periods[k++ % 3]))->trigger(); });
    w.menu(QStringLiteral("mnu_pas_filtre_a"))->trigger();
    const double chart = median_ms(21, [&] { pages.analysis().affichage_graphique(); });

    // Every pond at once: the whole file in the list.
    selector->setCurrentIndex(selector->findText(w.texts().at(26)));
    emit selector->activated(selector->currentIndex());
    const double all_ponds = median_ms(21, [&] { w.sheet().cmd_analyse->click(); });
    const size_t all_listed = pages.analysis().rows().size();

    std::printf("%d analyses in %d ponds (%zu of the chosen pond), median of 21 runs\n", records, ponds,
                listed);
    std::printf("  switch to the analysis page  %8.2f ms\n", page_switch);
    std::printf("  change of the period filter  %8.2f ms\n", filter_change);
    std::printf("  mini chart                   %8.2f ms\n", chart);
    std::printf("  switch, all ponds            %8.2f ms  (%zu rows)\n", all_ponds, all_listed);
    w.Form_Terminate();
    return 0;
}
