// The analysis page in the main window over a very large data file: every record an analysis
// that already carries its upload header, spread over 20 ponds, loaded at start-up as the
// program loads it. Times, from the click or the menu entry to the painted window, the switch
// to the analysis page of one pond and of every pond, a change of the period filter, the mini
// chart, and the measurement graphs opened over every analysis by a click on the mini chart:
// analysis_pages_bench [analyses] [rounds] (default 100000, 21).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "analyses/analysis_pages.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "language/language_texts.h"
#include "platform/core/guid.h"
#include "platform/core/own_messages.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_codecs.h"
#include "records/core/record_layout.h"
#include "records/pond_selector.h"
#include "records/record_sheet.h"
#include "settings/core/settings_lines.h"
#include "support/start_up.h"
#include "support/user_action.h"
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
    const int records = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 21;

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
    start_up::let_end(w);
    QComboBox *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    auto choose = [&](const QString &entry) {
        selector->setCurrentIndex(selector->findText(entry));
        emit selector->activated(selector->currentIndex());
        user_action::until_painted();
    };
    AnalysisPages &pages = w.analysis_pages();
    const QString all = w.texts().at(26);
    auto click = [&](QPushButton *b) { return [b] { user_action::click(b); }; };

    // Round after round, each step once, a first round not counted: the fish page of the pond
    // (not timed), the click on the analysis button to the painted page with its list and mini
    // chart; a period filter chosen from the menu; the same click with every pond shown.
    std::vector<double> one_pond, filter, every_pond, chart, graph_window;
    size_t listed = 0, all_listed = 0;
    const char *periods[] = {"mnu_1an_a", "mnu_3ans_a", "mnu_pas_filtre_a"};
    for (int round = 0; round <= runs; ++round) {
        choose(pond_name(3));
        user_action::to_frame_ms(click(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        const double page =
            user_action::to_frame_ms(click(w.findChild<QPushButton *>(QStringLiteral("cmd_analyse"))));
        listed = pages.analysis().rows().size();
        const double period =
            user_action::to_frame_ms([&] { w.menu(QString::fromUtf8(periods[round % 3]))->trigger(); });
        w.menu(QStringLiteral("mnu_pas_filtre_a"))->trigger();
        user_action::until_painted();
        // The mini chart alone, drawn and painted.
        const double mini = user_action::to_frame_ms([&] { pages.analysis().affichage_graphique(); });
        choose(all);
        user_action::to_frame_ms(click(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        const double every =
            user_action::to_frame_ms(click(w.findChild<QPushButton *>(QStringLiteral("cmd_analyse"))));
        all_listed = pages.analysis().rows().size();
        // A click on the mini chart opens the measurement graphs over the whole list.
        const double graphs = user_action::to_frame_ms(
            [&] { user_action::click(w.findChild<QWidget *>(QStringLiteral("MSChart1"))); },
            [&] { return w.graphs().window() != nullptr; });
        if (w.graphs().window()) w.graphs().window()->close();
        user_action::until_painted();
        if (round == 0) continue;
        graph_window.push_back(graphs);
        one_pond.push_back(page);
        filter.push_back(period);
        chart.push_back(mini);
        every_pond.push_back(every);
    }

    std::printf("%d analyses in %d ponds (%zu of the chosen pond), median of %d rounds, from the input "
                "event to the painted window\n",
                records, ponds, listed, runs);
    std::printf("  click on the analysis button, one pond   %8.2f ms (slowest %.2f)\n",
                user_action::median(one_pond), *std::max_element(one_pond.begin(), one_pond.end()));
    std::printf("  period filter from the menu              %8.2f ms\n", user_action::median(filter));
    std::printf("  mini chart drawn and painted             %8.2f ms\n", user_action::median(chart));
    std::printf("  click on the analysis button, all ponds  %8.2f ms (slowest %.2f, %zu rows)\n",
                user_action::median(every_pond), *std::max_element(every_pond.begin(), every_pond.end()),
                all_listed);
    std::printf("  click on the mini chart, graph window    %8.2f ms (slowest %.2f)\n",
                user_action::median(graph_window),
                *std::max_element(graph_window.begin(), graph_window.end()));
    w.Form_Terminate();
    return 0;
}
