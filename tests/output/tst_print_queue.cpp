// Printing to a queue of the test's own print system, as the user does it through the print
// dialog: what the print system gets when the temporary folder is full, a queue removed while the
// dialog is open, a print system that stops answering, and the page set the dialog greys for a
// file after it was chosen for a queue.
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>

#include "language/language_texts.h"
#include "output/frm_print.h"
#include "output/output.h"
#include "output/printing.h"
#include "output_session.h"
#include "platform/prompts.h"
#include "printed_sheets.h"
#include "support/full_disk.h"
#include "support/program.h"
#include "support/window_pulse.h"

using namespace printed_sheets;

class tst_print_queue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void page_set_greyed_for_a_file_is_not_applied_data();
    void page_set_greyed_for_a_file_is_not_applied();
    void queue_with_the_temporary_folder_full_data();
    void queue_with_the_temporary_folder_full();
    void queue_removed_while_the_dialog_is_open_data();
    void queue_removed_while_the_dialog_is_open();
    void print_system_that_stops_answering_data();
    void print_system_that_stops_answering();
};

void tst_print_queue::initTestCase() {
    print_system =
        new PrintSystem({QStringLiteral("Jardin"), QStringLiteral("Atelier"), QStringLiteral("Cave")});
    QVERIFY(print_system->running());
    qputenv("CUPS_SERVER", print_system->address());
}

void tst_print_queue::cleanupTestCase() {
    delete print_system;
    print_system = nullptr;
}

void tst_print_queue::page_set_greyed_for_a_file_is_not_applied_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("set"); // the page set chosen for the queue: 1 odd pages, 2 even pages
    QTest::newRow("odd pages, English") << "English.lng" << 1;
    QTest::newRow("odd pages, German") << "deutsche.lng" << 1;
    QTest::newRow("even pages, French") << "Français.lng" << 2;
}

// Odd or even pages chosen while a queue is chosen, then Print to File, where the dialog greys
// the page set: the file gets every page, as the dialog shows.
void tst_print_queue::page_set_greyed_for_a_file_is_not_applied() {
    QFETCH(QString, language);
    QFETCH(int, set);
    Session x(with_histories(1, 160, 3),
              {{6, QStringLiteral("0")}, {2, source_resources() + QChar('/') + language}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), fish_first(0));
    Printing &printing = x.w->output().printing();
    QTemporaryDir out;
    const QString pdf = out.path() + "/dialog.pdf";
    bool answered = false, offered = false, greyed = false;
    answer_print_dialog(&answered, [&offered, &greyed, pdf, set](QDialog *d) {
        auto *page_set = d->findChild<QComboBox *>(QStringLiteral("pageSetCombo"));
        QVERIFY(page_set && page_set->count() == 3);
        choose_queue(d, QStringLiteral("Jardin"));
        offered = page_set->isEnabled();
        page_set->setCurrentIndex(set);
        choose_file(d, pdf);
        greyed = !page_set->isEnabled();
    });
    x.trigger("mnu_imp_fiche");
    prompts::record().clear();
    QTest::mouseClick(print_button(preview()), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(offered);
    QVERIFY(greyed);
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);

    // The sheet's pages as they come without a dialog, on the paper the dialog had.
    x.trigger("mnu_imp_fiche");
    printing.print_to_file(out.path() + "/plain.pdf", QPageSize(pdf_words(pdf).page, QPageSize::Point));
    QTest::mouseClick(print_button(preview()), Qt::LeftButton);
    const QList<QStringList> sheet = pages_of(out.path() + "/plain.pdf");
    QVERIFY(sheet.size() >= 5);
    QCOMPARE(pages_of(pdf), sheet);
}

void tst_print_queue::queue_with_the_temporary_folder_full_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("room"); // the bytes left in the temporary folder
    QTest::newRow("no room, English") << "English.lng" << qint64(0);
    QTest::newRow("no room, German") << "deutsche.lng" << qint64(0);
    QTest::newRow("8 KB, French") << "Français.lng" << qint64(8192);
    QTest::newRow("8 KB, German") << "deutsche.lng" << qint64(8192);
}

// A sheet printed to a queue while the temporary folder is full, or takes only a piece of it:
// the print system gets the whole sheet, or nothing and the keeper is told; never a part of it
// reported as printed. Where the test may not mount a small file system for the temporary
// folder, every file of the test's process is held below the size instead.
void tst_print_queue::queue_with_the_temporary_folder_full() {
    QFETCH(QString, language);
    QFETCH(qint64, room);
    Session x(with_histories(1, 40, 3),
              {{6, QStringLiteral("0")}, {2, source_resources() + QChar('/') + language}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), fish_first(0));
    x.trigger("mnu_imp_fiche");
    QPointer<frm_print> p = preview();
    QVERIFY(p && p->isVisible());
    Printing &printing = x.w->output().printing();
    const qsizetype jobs_before = print_system->jobs().size();
    FullDisk disk;
    auto action = [&] {
        bool answered = false;
        answer_print_dialog(&answered, [](QDialog *d) { choose_queue(d, QStringLiteral("Cave")); });
        prompts::record().clear();
        QTest::mouseClick(print_button(p), Qt::LeftButton);
        const bool ended = QTest::qWaitFor([&printing] { return !printing.handing_over(); }, 30000);
        QStringList out{answered ? QStringLiteral("answered") : QStringLiteral("no dialog")};
        if (!ended) out << QStringLiteral("still handing over");
        for (const auto &shown : prompts::record())
            out << shown.kind + QStringLiteral(": ") + shown.text;
        out << QStringLiteral("preview %1").arg(p && p->isVisible() ? "open" : "closed");
        return out.join(QChar('\n'));
    };
    QString seen;
    if (disk.mounted()) {
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(disk.file(QString())));
        const auto back = qScopeGuard([&tmp] { qputenv("TMPDIR", tmp); });
        seen = disk.run(action, room);
    } else {
        // No file of the process grows past `room` bytes while the sheet is printed.
        const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit before = limit;
        limit.rlim_cur = static_cast<rlim_t>(std::max<qint64>(room, 1));
        QVERIFY(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
        seen = action();
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, old_handler);
    }
    const QList<PrintSystem::Job> jobs = print_system->jobs();
    const QStringList lines = seen.split(QChar('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("answered"));
    if (lines.size() == 2) {
        // Printed: the print system has the whole sheet.
        QCOMPARE(lines[1], QStringLiteral("preview closed"));
        QCOMPARE(jobs.size(), jobs_before + 1);
        QFile job(jobs.last().pdf);
        QVERIFY(job.open(QIODevice::ReadOnly));
        QVERIFY2(job.readAll().trimmed().endsWith("%%EOF"), qPrintable(jobs.last().pdf));
        const QString text = pdf_text(jobs.last().pdf);
        // The sheet from its first entry to its footer.
        QVERIFY(text.contains(QStringLiteral("Poisson 1")));
        QVERIFY(text.contains(QStringLiteral("e1w1")) && text.contains(QStringLiteral("e40w3")));
        QVERIFY(text.contains(QStringLiteral("Merovandilstek Version 1.31")));
        QVERIFY(x.w->isEnabled());
    } else {
        // Not printed: told, the preview open, and the print system has no part of it.
        QVERIFY2(lines.size() == 3 && lines[1].startsWith(QStringLiteral("message: ")), qPrintable(seen));
        QCOMPARE(lines[2], QStringLiteral("preview open"));
        QVERIFY(std::none_of(jobs.cbegin() + jobs_before, jobs.cend(),
                             [](const PrintSystem::Job &j) { return !j.pdf.isEmpty(); }));
    }
}

void tst_print_queue::queue_removed_while_the_dialog_is_open_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("wording"); // a piece of the message in that language
    QTest::newRow("English") << "English.lng"
                             << "no longer exists";
    QTest::newRow("German") << "deutsche.lng"
                            << "gibt es nicht mehr";
    QTest::newRow("French") << "Français.lng"
                            << "n'existe plus";
}

// The queue chosen in the print dialog is removed before Print is pressed: the keeper is told
// that this printer is no longer there, in the keeper's language, and the preview stays open
// over the main window for another try.
void tst_print_queue::queue_removed_while_the_dialog_is_open() {
    QFETCH(QString, language);
    QFETCH(QString, wording);
    Session x(output_fixtures::records(), {{2, source_resources() + QChar('/') + language}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), output_fixtures::fish);
    x.trigger("mnu_imp_fiche");
    QPointer<frm_print> p = preview();
    QVERIFY(p && p->isVisible());
    Printing &printing = x.w->output().printing();
    const auto restored = qScopeGuard([] { print_system->ask("restore Atelier"); });
    bool answered = false, removed = false;
    answer_print_dialog(&answered, [&removed](QDialog *d) {
        choose_queue(d, QStringLiteral("Atelier"));
        removed = print_system->ask("remove Atelier");
    });
    prompts::record().clear();
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(removed);
    QTRY_VERIFY_WITH_TIMEOUT(!printing.handing_over(), 30000);
    QCOMPARE(prompts::record().size(), 1);
    const prompts::Shown told = prompts::record().first();
    QCOMPARE(told.kind, QStringLiteral("message"));
    QVERIFY2(told.text.contains(wording) && told.text.contains(QStringLiteral("Atelier")),
             qPrintable(told.text));
    QVERIFY(p->isVisible());
    QVERIFY(!x.w->isEnabled());
    const QList<PrintSystem::Job> jobs = print_system->jobs();
    QVERIFY(std::none_of(jobs.cbegin(), jobs.cend(), [](const PrintSystem::Job &j) {
        return j.attributes.value(QStringLiteral("printer-uri")).endsWith(QStringLiteral("/Atelier"));
    }));
}

void tst_print_queue::print_system_that_stops_answering_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("cancel");     // the keeper cancels, else the wait reaches its bound
    QTest::addColumn<QString>("wording"); // a piece of the message at the bound
    QTest::newRow("bound, English") << "English.lng" << false << "does not answer";
    QTest::newRow("bound, German") << "deutsche.lng" << false << "antwortet nicht";
    QTest::newRow("cancelled, Italian") << "Italiano.lng" << true << "";
}

// The print system stops (SIGSTOP) as the job comes in. The window goes on meanwhile: the preview
// says it is printing and its button cancels, which closes the preview as a cancel in the dialog
// does; else, when the print system has not answered within the bound, the keeper is told it does
// not answer, and the preview stays open for another try.
void tst_print_queue::print_system_that_stops_answering() {
    QFETCH(QString, language);
    QFETCH(bool, cancel);
    QFETCH(QString, wording);
    Session x(output_fixtures::records(), {{2, source_resources() + QChar('/') + language}});
    open(x, control<QPushButton>(*x.w, "cmd_poisson"), output_fixtures::fish);
    x.trigger("mnu_imp_fiche");
    QPointer<frm_print> p = preview();
    QVERIFY(p && p->isVisible());
    Printing &printing = x.w->output().printing();
    // However the test ends, the print system answers again for the next.
    const auto wake = qScopeGuard([] { print_system->wake(); });
    bool answered = false, armed = false;
    answer_print_dialog(&answered, [&armed](QDialog *d) {
        choose_queue(d, QStringLiteral("Jardin"));
        armed = print_system->ask("stop at job");
    });
    prompts::record().clear();
    QTest::mouseClick(print_button(p), Qt::LeftButton);
    QVERIFY(answered);
    QVERIFY(armed);
    QVERIFY(printing.handing_over());
    QVERIFY(p->isVisible());
    QVERIFY(!x.w->isEnabled());
    const QLabel *status = control<QLabel>(*p, QStringLiteral("lbl_printing"));
    QVERIFY(status->isVisible());
    QCOMPARE(status->text(),
             x.w->texts().own({own_messages::print_handing_over, {QStringLiteral("Jardin")}}));
    QCOMPARE(print_button(p)->text(), x.w->texts().at(45));
    save_screenshot(p, QStringLiteral("print_preview_handing_over_") +
                           QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(printing.handover_bound().isActive());
    QCOMPARE(printing.handover_bound().interval(), 60 * 1000);
    // The window answers while the print system does not.
    WindowPulse pulse;
    QVERIFY(pulse.beats(20));
    QVERIFY2(pulse.longest_ms() < 2000, qPrintable(QString::number(pulse.longest_ms())));
    QVERIFY(printing.handing_over());
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);

    if (cancel) {
        QTest::mouseClick(print_button(p), Qt::LeftButton);
        QVERIFY(!printing.handing_over());
        QCOMPARE(prompts::count(QStringLiteral("message")), 0);
        QVERIFY(!p->isVisible());
        QVERIFY(x.w->isEnabled());
    } else {
        printing.handover_bound_reached();
        QVERIFY(!printing.handing_over());
        QCOMPARE(prompts::record().size(), 1);
        const prompts::Shown told = prompts::record().first();
        QCOMPARE(told.kind, QStringLiteral("message"));
        QVERIFY2(told.text.contains(wording) && told.text.contains(QStringLiteral("Jardin")),
                 qPrintable(told.text));
        QVERIFY(p->isVisible());
        QVERIFY(!x.w->isEnabled());
    }
    QVERIFY(!status->isVisible());
    QCOMPARE(print_button(p)->text(), x.w->texts().at(263));
    QVERIFY(!printing.handover_bound().isActive());
}

QTEST_MAIN(tst_print_queue)
#include "tst_print_queue.moc"
