// What the print system's answer to a job means for the user: the answers a real submission
// gets, as libcups gives them.
#include <QtTest>

#include <cups/cups.h>

#include "platform/print_backend.h"

Q_DECLARE_METATYPE(print::Failure)

class tst_print_submit : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void print_system_that_does_not_answer();
};

void tst_print_submit::answers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<print::Failure>("failure");
    QTest::newRow("taken") << int(IPP_STATUS_OK) << print::Failure::none;
    QTest::newRow("taken, some options changed")
        << int(IPP_STATUS_OK_IGNORED_OR_SUBSTITUTED) << print::Failure::none;
    QTest::newRow("taken, options in conflict") << int(IPP_STATUS_OK_CONFLICTING) << print::Failure::none;
    // cupsreject: the queue is there but refuses jobs.
    QTest::newRow("the queue refuses jobs")
        << int(IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS) << print::Failure::refused;
    QTest::newRow("the queue removed") << int(IPP_STATUS_ERROR_NOT_FOUND) << print::Failure::printer_gone;
    QTest::newRow("the queue gone for good") << int(IPP_STATUS_ERROR_GONE) << print::Failure::printer_gone;
    QTest::newRow("the print system stopped")
        << int(IPP_STATUS_ERROR_SERVICE_UNAVAILABLE) << print::Failure::system_down;
    QTest::newRow("the print system busy") << int(IPP_STATUS_ERROR_BUSY) << print::Failure::system_down;
    QTest::newRow("not allowed") << int(IPP_STATUS_ERROR_FORBIDDEN) << print::Failure::not_submitted;
    QTest::newRow("the document refused")
        << int(IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED) << print::Failure::not_submitted;
    // libcups's own answer when it cannot reach the print system.
    QTest::newRow("the print system not reached")
        << int(IPP_STATUS_ERROR_INTERNAL) << print::Failure::system_down;
}

void tst_print_submit::answers() {
    QFETCH(int, status);
    QFETCH(print::Failure, failure);
    QCOMPARE(print::submit_failure(status), failure);
}

// A job handed to a print system that does not answer (none listens where it is looked for) is
// not taken, and the answer says the print system is down, not that the job was printed.
void tst_print_submit::print_system_that_does_not_answer() {
    QTemporaryDir dir;
    const QByteArray pdf = QFile::encodeName(dir.filePath(QStringLiteral("sheet.pdf")));
    QFile f(QString::fromLocal8Bit(pdf));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n%%EOF\n");
    f.close();
    // A closed port of this computer: no print system of the machine is reached.
    cupsSetServer("127.0.0.1:9");
    const int job = cupsPrintFile("Jardin", pdf.constData(), "Fiche", 0, nullptr);
    QCOMPARE(job, 0);
    QCOMPARE(print::submit_failure(cupsLastError()), print::Failure::system_down);
}

QTEST_MAIN(tst_print_submit)
#include "tst_print_submit.moc"
