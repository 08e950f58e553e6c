#pragma once

// The printed sheets read back and the print dialog answered, as the printing tests share them:
// a PDF's text, words and pages, the preview and its button, the fish whose sheets run over
// several pages, and the test's own print system with its queues.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <csignal>
#include <functional>

#include "output/frm_print.h"
#include "output_session.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "support/fixture.h"
#include "support/program.h"

namespace printed_sheets {

using output_session::Session;

inline QString pdf_text(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word's place on a printed page, in points from the page's top left corner.
struct Word {
    QString text;
    QRectF box;
};

// The test's own print system (support/print_server), which the print dialog lists and the
// program hands its jobs to: CUPS_SERVER names it for the whole test, set before anything reads
// it, so no test reaches the machine's printers.
class PrintSystem {
public:
    struct Job {
        QMap<QString, QString> attributes; // as the job came, "copies" -> "2"
        QString pdf;                       // empty until its document came whole
    };

    explicit PrintSystem(const QStringList &queues) {
        process_.setProgram(QStringLiteral(MEROVANDILSTEK_TEST_PRINT_SERVER));
        process_.setArguments(QStringList{folder_.path()} + queues);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        if (!process_.waitForStarted(20000)) return;
        while (process_.canReadLine() || process_.waitForReadyRead(20000)) {
            const QByteArray line = process_.readLine().trimmed();
            if (line.startsWith("port ")) {
                port_ = line.mid(5).toUShort();
                break;
            }
        }
    }
    ~PrintSystem() {
        wake();
        process_.kill();
        process_.waitForFinished(20000);
    }
    bool running() const { return port_ != 0; }
    QByteArray address() const { return "127.0.0.1:" + QByteArray::number(port_); }
    // Tells the print system `command` (see support/print_server) and waits until it is in force.
    bool ask(const QByteArray &command) {
        process_.write(command + '\n');
        while (process_.canReadLine() || process_.waitForReadyRead(20000))
            if (process_.readLine().trimmed() == "done") return true;
        return false;
    }
    // A print system stopped at a job answers again.
    void wake() {
        if (process_.state() == QProcess::Running) ::kill(pid_t(process_.processId()), SIGCONT);
    }
    // Every job taken so far, in the order of their numbers.
    QList<Job> jobs() const {
        QList<Job> out;
        for (int id = 1;; ++id) {
            QFile text(folder_.filePath(QStringLiteral("job-%1.txt").arg(id)));
            if (!text.open(QIODevice::ReadOnly)) break;
            Job job;
            for (const QByteArray &line : text.readAll().split('\n'))
                if (const qsizetype eq = line.indexOf('='); eq > 0)
                    job.attributes.insert(QString::fromUtf8(line.left(eq)),
                                          QString::fromUtf8(line.mid(eq + 1)));
            const QString pdf = folder_.filePath(QStringLiteral("job-%1.pdf").arg(id));
            if (QFileInfo::exists(pdf)) job.pdf = pdf;
            out.append(job);
        }
        return out;
    }

private:
    QTemporaryDir folder_;
    QProcess process_;
    quint16 port_ = 0;
};

// The print system of this test's run: made at its start.
inline PrintSystem *print_system = nullptr;

// Answers the next print dialog as the user does: `steps` on the dialog as it opened (choosing
// a printer among them), then Print. A dialog that does not offer what is asked is closed, the
// test failed, rather than left waiting.
inline void answer_print_dialog(bool *answered, const std::function<void(QDialog *)> &steps) {
    *answered = false;
    when_modal<QDialog>([=](QDialog *d) {
        QPushButton *print = nullptr;
        [&] {
            QVERIFY(d->inherits("QPrintDialog"));
            steps(d);
            if (QTest::currentTestFailed()) return;
            auto *buttons = d->findChild<QDialogButtonBox *>();
            QVERIFY(buttons);
            print = buttons->button(QDialogButtonBox::Ok);
        }();
        *answered = print != nullptr;
        if (print)
            print->click();
        else
            d->reject();
    });
}

// The queue `name` chosen in the print dialog `d`.
inline void choose_queue(QDialog *d, const QString &name) {
    auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
    QVERIFY(printers);
    const int at = printers->findText(name);
    QVERIFY2(at >= 0, qPrintable(name));
    printers->setCurrentIndex(at);
}

// Print to File into `pdf` chosen in the print dialog `d`: the dialog's last entry, after every
// queue.
inline void choose_file(QDialog *d, const QString &pdf) {
    auto *printers = d->findChild<QComboBox *>(QStringLiteral("printers"));
    QVERIFY(printers && printers->count() > 0);
    printers->setCurrentIndex(printers->count() - 1);
    auto *file = d->findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY(file && file->isEnabled());
    file->setText(pdf);
}

// The words of a PDF with their boxes on their pages, as pdftotext finds them, and the first
// page's size.
struct Placed {
    QSizeF page;
    QList<Word> words;
};

inline Placed pdf_words(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    Placed out;
    const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
    if (const auto m = page.match(html); m.hasMatch())
        out.page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QPointF top_left(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottom_right(m.captured(3).toDouble(), m.captured(4).toDouble());
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        out.words.append({text, QRectF(top_left, bottom_right)});
    }
    return out;
}

// The pages of a PDF read back in their layout, each a list of its lines with their blanks run
// together, empty lines left out.
inline QList<QStringList> pages_of(const QString &pdf) {
    QList<QStringList> out;
    const QStringList pages = pdf_text(pdf).split(QChar('\f'));
    // The text ends with a form feed after its last page.
    for (qsizetype n = 0; n + 1 < pages.size(); ++n) {
        QStringList lines;
        for (const QString &line : pages[n].split(QChar('\n')))
            if (const QString s = line.simplified(); !s.isEmpty()) lines.append(s);
        out.append(lines);
    }
    return out;
}

// The print preview, a window of its own, while it exists.
inline frm_print *preview() {
    return output_session::window_named<frm_print>(QStringLiteral("frm_print"));
}
inline QTextEdit *text_box(frm_print *p) {
    return control<QTextEdit>(*p, QStringLiteral("rtf_print"));
}
inline QPushButton *print_button(frm_print *p) {
    return control<QPushButton>(*p, QStringLiteral("cmd_ok"));
}

inline void open(Session &x, QPushButton *kind_button, int first) {
    kind_button->click();
    // Scrolled to, as the user does in a long list.
    control<QTreeView>(*x.w, QStringLiteral("ListView1"))
        ->scrollTo(x.model()->index(x.w->list().row_of(first), 0));
    x.click_row(x.w->list().row_of(first));
    QCOMPARE(x.w->shown().index_fiche(), first);
}

// The fixture's records, then `fish` fish of the pond whose remarks take one line for the first,
// two for the second and so on, each with `entries` logbook entries in its history, the remarks
// of each `words` words long ("e1w1 e1w2 ..."), and a disease. The first line of fish k (from 0)
// is fish_first(k).
inline QStringList with_histories(int fish, int entries, int words) {
    using fixtures::record;
    const QString m = QStringLiteral("Mare");
    QStringList lines = output_fixtures::records();
    for (int k = 0; k < fish; ++k) {
        QStringList remarks;
        for (int r = 0; r <= k; ++r)
            remarks.append(QStringLiteral("Remarque %1").arg(r + 1));
        lines += record("POISSON", {{1, "Koi"},
                                    {2, "Sanke"},
                                    {3, QStringLiteral("Poisson %1").arg(k + 1)},
                                    {4, "01/01/2010"},
                                    {9, "0"},
                                    {18, remarks.join(QChar('#'))},
                                    {19, m}});
    }
    for (int k = 0; k < fish; ++k) {
        const QString name = QStringLiteral("Poisson %1").arg(k + 1);
        for (int e = 1; e <= entries; ++e) {
            QStringList remarks;
            for (int w = 1; w <= words; ++w)
                remarks.append(QStringLiteral("e%1w%2").arg(e).arg(w));
            lines +=
                record("LOGBOOK", {{1, QDate(2013, 1, 1).addDays(e).toString(QStringLiteral("dd/MM/yyyy"))},
                                   {2, "t114"},
                                   {3, name},
                                   {18, remarks.join(QChar(' '))},
                                   {19, m}});
        }
        lines += record("MALADIE", {{1, "10/07/2014"}, {2, name}, {4, "Costia"}, {18, "Bain"}, {19, m}});
    }
    return lines;
}
inline int fish_first(int k) {
    return int(output_fixtures::records().size()) + 1 + 20 * k;
}

} // namespace printed_sheets
