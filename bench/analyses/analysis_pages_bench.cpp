// The analysis page in the main window over a data file shaped like a keeper's logbook of many
// years, loaded at start-up as the program loads it: of every 100 records 40 analyses, 20 logbook
// entries, 5 each plants, equipment and diseases, the rest fish and the ponds. The analyses lie
// unevenly over 20 ponds (the first pond holds the most, each next one fewer) and over 15 years
// (the recent years the most), in the order they were entered; a third of them came from the IKS
// window, 24 a day at the full hour.
// Times, from the click or the menu entry to the painted window, the switch to the analysis page
// of the main pond and of every pond, a change of the period filter, the mini chart, and the
// measurement graphs opened over every analysis by a click on the mini chart; then every kind
// page of the main pond and of every pond, from the page before it. The analysis button's
// clicks are also timed to the last paint once nothing more was painted for 300 ms, with the
// processor time of the window's thread and the widgets painted; on a display (QT_QPA_PLATFORM=xcb
// under xvfb-run) the button is then clicked through the display server, as a mouse clicks it:
// analysis_pages_bench [records] [rounds] (default 100000, 21).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "analyses/analysis_page.h"
#include "analyses/analysis_pages.h"
#include "graphs/frm_graph2.h"
#include "graphs/graphs.h"
#include "language/language_texts.h"
#include "platform/core/guid.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/record_layout.h"
#include "records/core/shown_record.h"
#include "records/pond_selector.h"
#include "records/record_sheet.h"
#include "settings/core/settings_lines.h"
#include "support/callgrind.h"
#include "support/display_input.h"
#include "support/generated_records.h"
#include "support/start_up.h"
#include "support/user_action.h"
#include "window/frm_merovandilstek.h"

namespace {

constexpr int ponds = 20;
constexpr int years = 15;

using generated_records::pond_name;

struct Analysis {
    QDate date;
    int hour = 8, minute = 0;
    bool iks = false;
    int pond = 0;
};

// The analyses of a keeper's years, oldest first as they were entered: a pond is picked with
// weight 1/(p+1), a year with weight (15 - years back) squared; a manual analysis is taken at
// some minute of the day, an IKS export brings 24 of one pond and one day, at the full hours.
std::vector<Analysis> keeper_analyses(int count, std::mt19937 &random) {
    std::vector<double> pond_weights, year_weights;
    for (int p = 0; p < ponds; ++p)
        pond_weights.push_back(1.0 / (p + 1));
    for (int y = 0; y < years; ++y)
        year_weights.push_back(double((years - y) * (years - y)));
    std::discrete_distribution<int> pond_of(pond_weights.begin(), pond_weights.end());
    std::discrete_distribution<int> years_back(year_weights.begin(), year_weights.end());
    const int this_year = QDate::currentDate().year();
    std::vector<Analysis> out;
    out.reserve(size_t(count));
    while (int(out.size()) < count) {
        const int year = this_year - years_back(random);
        const QDate day = QDate(year, 1, 1).addDays(int(random() % 365));
        const int pond = pond_of(random);
        if (random() % 3 == 0) {
            for (int h = 0; h < 24 && int(out.size()) < count; ++h)
                out.push_back(Analysis{day, h, 0, true, pond});
        } else {
            out.push_back(Analysis{day, 7 + int(random() % 13), int(random() % 60), false, pond});
        }
    }
    // Entered in the order they were taken, give or take a few entered days late.
    std::stable_sort(out.begin(), out.end(), [](const Analysis &a, const Analysis &b) {
        return a.date.addDays(a.iks ? 0 : 3) < b.date.addDays(b.iks ? 0 : 3);
    });
    return out;
}

QString date_of(int r) {
    return QStringLiteral("%1/%2/20%3")
        .arg(1 + r % 28, 2, 10, QChar('0'))
        .arg(1 + r % 12, 2, 10, QChar('0'))
        .arg(10 + r % 14);
}

// A logbook entry of a keeper's categories (as the French language file names them), its
// subject one of a few hundred, some with an amount.
void fill_logbook(QStringList &l, int r) {
    static const char *categories[] = {"Poissons", "Plantes", "Matériel", "Analyses",
                                       "Étang",    "Divers",  "Étang"};
    static const char *subjects[] = {"Vidange partielle", "Nettoyage du filtre", "Traitement", "Achat",
                                     "Nourriture",        "Tonte des berges",    "Lampe UV",   "Pompe"};
    l[0] = record_layout::logbook;
    // Noted over the keeper's fifteen years, a few a week.
    l[1] = QDate::currentDate()
               .addDays(-((qint64(r) * 7919) % (years * 365)))
               .toString(QStringLiteral("dd/MM/yyyy"));
    l[2] = QString::fromUtf8(categories[(r / 5) % 7]);
    l[3] = QStringLiteral("%1 %2").arg(QString::fromUtf8(subjects[(r / 35) % 8])).arg(r % 300);
    if (r % 3 == 0) l[5] = QStringLiteral("%1.50").arg(r % 90);
}

// A plant (1), an equipment (2) or a disease (3) made from record number `r`.
void fill_other(QStringList &l, int r, int kind) {
    if (kind == 1) {
        l[0] = record_layout::plant;
        l[1] = QStringLiteral("Nymphaea %1").arg(r % 200);
        l[2] = QStringLiteral("Rose %1").arg(r % 40);
        l[3] = QStringLiteral("Plante %1").arg(r % 300);
        l[4] = date_of(r);
        l[9] = r % 11 == 0 ? QStringLiteral("1") : QStringLiteral("0");
    } else if (kind == 2) {
        l[0] = record_layout::equipment;
        l[1] = QStringLiteral("Pompe %1").arg(r % 100);
        l[2] = QStringLiteral("Marque %1").arg(r % 30);
        l[3] = QStringLiteral("Matériel %1").arg(r % 300);
        l[4] = date_of(r);
        l[9] = r % 13 == 0 ? QStringLiteral("1") : QStringLiteral("0");
    } else {
        l[0] = record_layout::disease;
        l[1] = date_of(r);
        l[2] = QStringLiteral("Koi %1").arg(r % 500);
        l[3] = QStringLiteral("Points blancs");
        l[4] = QStringLiteral("Ichthyo %1").arg(r % 20);
    }
}

QByteArray generate(int records) {
    static const char *points[] = {"Skimmer", "Skimmer", "Skimmer",   "Filtre", "Filtre",
                                   "Cascade", "Bassin",  "Sortie UV", "Fond"};
    std::mt19937 random(20240611);
    const int analysis_count = records * 2 / 5;
    const std::vector<Analysis> analyses = keeper_analyses(analysis_count, random);
    QByteArray out = generated_records::file_head(records);
    size_t next = 0;
    for (int r = 0; r < records; ++r) {
        QStringList l(20);
        int pond = r % ponds;
        // The ponds first; then, of every five records, two analyses in their order.
        const bool is_analysis = r >= ponds && next < analyses.size() &&
                                 ((r % 5 < 2) || records - r <= int(analyses.size() - next));
        if (r < ponds) {
            generated_records::fill_pond(l, pond);
        } else if (is_analysis) {
            const Analysis &a = analyses[next++];
            pond = a.pond;
            l[0] = record_layout::analysis;
            const double values[] = {
                4 + random() % 240 / 10.0,    6.5 + random() % 20 / 10.0,   double(4 + random() % 14),
                double(2 + random() % 10),    random() % 30 / 100.0,        double(random() % 50),
                random() % 20 / 100.0,        double(300 + random() % 700), 5 + random() % 60 / 10.0,
                double(200 + random() % 200), random() % 15 / 10.0};
            for (int k = 1; k <= 11; ++k)
                // A keeper leaves the parameters not measured empty.
                l[k] = random() % 8 == 0 ? QString() : QString::number(values[k - 1]);
            l[13] = random() % 4 == 0 ? QString() : QString::number(random() % 40);
            l[14] = QStringLiteral("%1:%2:00").arg(a.hour).arg(a.minute, 2, 10, QChar('0'));
            l[15] = a.date.toString(QStringLiteral("dd/MM/yyyy"));
            l[16] = a.iks ? QStringLiteral("iks_%1.dat").arg(a.date.year()) : QStringLiteral("Kit JBL");
            l[17] = a.iks ? QStringLiteral("IKS") : QString::fromLatin1(points[random() % 9]);
        } else if (r % 5 == 3 && (r / 5) % 4 != 0) {
            // Of every twenty records one a plant, one an equipment and one a disease.
            fill_other(l, r, (r / 5) % 4);
        } else if (r % 5 < 4) {
            generated_records::fill_fish(l, r);
        } else {
            fill_logbook(l, r);
        }
        generated_records::append(out, l, r, pond);
    }
    return out;
}

// Every kind page of the main pond and of every pond, each button pressed by `press` from the
// page before it in the kind buttons' order (the pond page from the disease page), as a keeper
// goes through them, timed to the last paint: the median and the slowest of each over the
// rounds, the first round not counted.
using Press = std::function<user_action::Settled(QPushButton *, const std::function<bool()> &)>;
void kind_pages(frm_merovandilstek &w, int runs, const Press &press, const char *how) {
    struct Kind {
        const char *button;
        bool (ShownRecord::*mode)() const;
        std::vector<double> one, every;
    };
    std::vector<Kind> kinds = {{"cmd_étang", &ShownRecord::mode_étang, {}, {}},
                               {"cmd_poisson", &ShownRecord::mode_poisson, {}, {}},
                               {"cmd_plante", &ShownRecord::mode_plante, {}, {}},
                               {"cmd_matériel", &ShownRecord::mode_matériel, {}, {}},
                               {"cmd_analyse", &ShownRecord::mode_analyse, {}, {}},
                               {"cmd_logbook", &ShownRecord::mode_logbook, {}, {}},
                               {"cmd_maladie", &ShownRecord::mode_maladie, {}, {}}};
    QComboBox *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    auto button = [&](const char *name) { return w.findChild<QPushButton *>(QString::fromUtf8(name)); };
    for (int round = 0; round <= runs; ++round) {
        for (const bool all : {false, true}) {
            for (size_t n = 0; n < kinds.size(); ++n) {
                Kind &k = kinds[n];
                const Kind &before = kinds[(n + kinds.size() - 1) % kinds.size()];
                const int entry = all ? 0 : selector->findText(pond_name(0));
                selector->setCurrentIndex(entry);
                emit selector->activated(entry);
                user_action::until_painted();
                press(button(before.button), [&] { return (w.shown().*before.mode)(); });
                // Under callgrind (--instr-atstart=no) the logbook page of every pond is counted.
                const bool counted = round == 1 && all && k.mode == &ShownRecord::mode_logbook;
                if (counted) CALLGRIND_START_INSTRUMENTATION;
                const user_action::Settled s = press(button(k.button), [&] { return (w.shown().*k.mode)(); });
                if (counted) {
                    CALLGRIND_DUMP_STATS_AT("logbook page, every pond");
                    CALLGRIND_STOP_INSTRUMENTATION;
                }
                if (round > 0) (all ? k.every : k.one).push_back(s.last_paint_ms);
            }
        }
    }
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("every kind page, %s, to the last paint (load %.2f)\n", how, load[0]);
    std::printf("  %-14s %22s %22s\n", "button", "main pond", "every pond");
    for (const Kind &k : kinds)
        std::printf("  %-14s %10.2f (slowest %6.2f) %10.2f (slowest %6.2f)\n", k.button + 4,
                    user_action::median(k.one), *std::max_element(k.one.begin(), k.one.end()),
                    user_action::median(k.every), *std::max_element(k.every.begin(), k.every.end()));
}

// The analysis button clicked as a mouse clicks it, through the display server: the pointer moved
// onto it, pressed and released by another client, so the window gets what a user's click brings
// (the pointer's entry, the focus, the pressed look). Timed from the release sent to the last
// paint once nothing more was painted for a while, the list of the main pond and of every pond.
void clicks_on_the_display(frm_merovandilstek &w, int runs) {
    XServer mouse;
    if (!mouse.ok()) {
        std::printf("the display server has no test extension: no click through it\n");
        return;
    }
    // The news window the start-up shows stands over the kind buttons: the user closes it first.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top != &w && top->isVisible()) top->close();
    user_action::until_painted();
    QComboBox *selector = w.findChild<QComboBox *>(QStringLiteral("cbo_nom"));
    auto *fish = w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"));
    auto *analyses = w.findChild<QPushButton *>(QStringLiteral("cmd_analyse"));
    auto press_through = [&](QPushButton *b, const std::function<bool()> &arrived) {
        const QPoint at = b->mapToGlobal(b->rect().center());
        mouse.input(6, 0, at.x(), at.y());
        mouse.input(4, 1);
        user_action::until_painted([&] { return b->isDown(); });
        return user_action::to_settled_frame([&] { mouse.input(5, 1); }, arrived);
    };
    std::vector<double> one, every;
    std::map<QString, int> after_idle;
    long paints_after_idle = 0, paints = 0;
    for (int round = 0; round <= runs; ++round) {
        for (const bool all : {false, true}) {
            const int entry = all ? 0 : selector->findText(pond_name(0));
            selector->setCurrentIndex(entry);
            emit selector->activated(entry);
            user_action::until_painted();
            press_through(fish, [&] { return w.shown().mode_poisson(); });
            const user_action::Settled s = press_through(analyses, [&] { return w.shown().mode_analyse(); });
            if (round == 0) continue;
            (all ? every : one).push_back(s.last_paint_ms);
            paints += s.paints;
            paints_after_idle += s.paints_after_idle;
            for (const auto &[what, n] : s.after_idle)
                after_idle[what] += n;
        }
    }
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    std::printf("the analysis button clicked through the display, release to the last paint (load %.2f)\n",
                load[0]);
    std::printf("  one pond                                 %8.2f ms (slowest %.2f)\n",
                user_action::median(one), *std::max_element(one.begin(), one.end()));
    std::printf("  all ponds                                %8.2f ms (slowest %.2f)\n",
                user_action::median(every), *std::max_element(every.begin(), every.end()));
    std::printf("  paint events a click                     %8.1f\n", double(paints) / (2 * runs));
    std::printf("  after the first quiet moment, over %d clicks: %ld paints\n", 2 * runs, paints_after_idle);
    for (const auto &[what, n] : after_idle)
        std::printf("    %5d  %s\n", n, qPrintable(what));
    kind_pages(
        w, runs,
        [&](QPushButton *b, const std::function<bool()> &arrived) { return press_through(b, arrived); },
        "clicked through the display, release");
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("MEROVANDILSTEK_HOME", home.path().toLocal8Bit());
    qputenv("MEROVANDILSTEK_RESOURCES", MEROVANDILSTEK_SOURCE_RESOURCES);
    // The benchmark lives in its own folder of the build tree, away from the modules.
    qputenv("MEROVANDILSTEK_MODULES", MEROVANDILSTEK_BUILD_MODULES);
    qputenv("MEROVANDILSTEK_SERVER", "http://127.0.0.1:9");
    QApplication app(argc, argv);
    prompts::set_test_mode(true);
    const int records = argc > 1 ? std::max(1000, QString::fromLocal8Bit(argv[1]).toInt()) : 100000;
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 21;

    const QString data = home.filePath(QStringLiteral("bench.qvr"));
    {
        QFile f(data);
        const QByteArray bytes = generate(records);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("no data file");
    }
    QStringList lines = settings_lines::new_file();
    lines[1] = QStringLiteral(MEROVANDILSTEK_SOURCE_RESOURCES) + QStringLiteral("/Français.lng");
    lines[3] = data;
    lines[8] = QStringLiteral("France");
    lines[26] = guid::create();
    lines[27] = QStringLiteral("t°\tpH*\tGh\tKH*\tno2\tno3\tnh4\tµS\tO2\tRedox\tPO4\tCO2");
    lines[28] = QStringLiteral("73");
    lines[29] = QStringLiteral("1");
    lines[36] = QStringLiteral("1");
    // The whole logbook listed: no period filter.
    lines[6] = QStringLiteral("0");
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
    std::vector<double> one_pond, filter, every_pond, chart, graph_window, one_pond_settled,
        every_pond_settled;
    std::map<QString, int> after_idle, painted;
    std::vector<double> one_pond_cpu, every_pond_cpu;
    long paints_after_idle = 0, paints = 0;
    // The click timed to the painted frame, and on to the last paint once nothing more came for
    // a while: what a timer, a second layout or a late paint adds after the first quiet moment.
    auto settled_click = [&](const char *button, std::vector<double> &settled, std::vector<double> &cpu,
                             bool counted) {
        const user_action::Settled s = user_action::to_settled_frame(
            [&] { user_action::click(w.findChild<QPushButton *>(QString::fromLatin1(button))); });
        if (counted) {
            settled.push_back(s.last_paint_ms);
            cpu.push_back(s.first_idle_cpu_ms);
            paints += s.paints;
            paints_after_idle += s.paints_after_idle;
            for (const auto &[what, n] : s.after_idle)
                after_idle[what] += n;
            for (const auto &[what, n] : s.painted)
                painted[what] += n;
        }
        return s.first_idle_ms;
    };
    size_t listed = 0, all_listed = 0;
    const char *periods[] = {"mnu_1an_a", "mnu_3ans_a", "mnu_pas_filtre_a"};
    for (int round = 0; round <= runs; ++round) {
        // The main pond, which holds the most analyses.
        choose(pond_name(0));
        user_action::to_frame_ms(click(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        const double page = settled_click("cmd_analyse", one_pond_settled, one_pond_cpu, round > 0);
        listed = pages.analysis().rows().size();
        const double period =
            user_action::to_frame_ms([&] { w.menu(QString::fromUtf8(periods[round % 3]))->trigger(); });
        w.menu(QStringLiteral("mnu_pas_filtre_a"))->trigger();
        user_action::until_painted();
        // The mini chart alone, drawn and painted.
        const double mini = user_action::to_frame_ms([&] { pages.analysis().affichage_graphique(); });
        choose(all);
        user_action::to_frame_ms(click(w.findChild<QPushButton *>(QStringLiteral("cmd_poisson"))));
        const double every = settled_click("cmd_analyse", every_pond_settled, every_pond_cpu, round > 0);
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

    std::printf("%d records, %d analyses in %d ponds (%zu of the main pond), median of %d rounds, from the "
                "input event to the painted window\n",
                records, records * 2 / 5, ponds, listed, runs);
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
    std::printf("the analysis button to its last paint, nothing painted for 300 ms after it\n");
    std::printf("  one pond                                 %8.2f ms (slowest %.2f)\n",
                user_action::median(one_pond_settled),
                *std::max_element(one_pond_settled.begin(), one_pond_settled.end()));
    std::printf("  all ponds                                %8.2f ms (slowest %.2f)\n",
                user_action::median(every_pond_settled),
                *std::max_element(every_pond_settled.begin(), every_pond_settled.end()));
    std::printf("the analysis button to the painted window, processor time of the window's thread\n");
    std::printf("  one pond                                 %8.2f ms\n", user_action::median(one_pond_cpu));
    std::printf("  all ponds                                %8.2f ms\n", user_action::median(every_pond_cpu));
    std::printf("  paint events a click                     %8.1f\n", double(paints) / (2 * runs));
    for (const auto &[what, n] : painted)
        std::printf("    %7.1f  %s\n", double(n) / (2 * runs), qPrintable(what));
    std::printf("  after the first quiet moment, over %d clicks: %ld paints\n", 2 * runs, paints_after_idle);
    for (const auto &[what, n] : after_idle)
        std::printf("    %5d  %s\n", n, qPrintable(what));
    kind_pages(
        w, runs,
        [](QPushButton *b, const std::function<bool()> &) {
            return user_action::to_settled_frame([b] { user_action::click(b); });
        },
        "the click sent to the window");
    if (QGuiApplication::platformName() == QLatin1String("xcb")) clicks_on_the_display(w, runs);
    w.Form_Terminate();
    return 0;
}
