// A whole session as a user runs it, from the first start to Quit, with the bytes of every file
// it writes compared to the files kept beside this test. It reaches the window only through
// what a user sees (menu entries and buttons found by name), so it holds whatever shape the
// code behind them takes.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include "platform/prompts.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

namespace {

QString golden(const QString &name) {
    return QStringLiteral(MEROVANDILSTEK_TEST_SOURCE) + QStringLiteral("/window/golden/") + name;
}

QByteArray read_bytes(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// What varies from run to run becomes a fixed word: the program folder (a fresh temporary
// folder), the resource folder (the checkout's place) and the installation GUID the first
// start makes (any GUID in a settings line of its own).
QByteArray masked(QByteArray bytes, const QString &home) {
    bytes.replace(QDir(home).canonicalPath().toUtf8(), "@HOME@");
    bytes.replace(home.toUtf8(), "@HOME@");
    bytes.replace(QDir(source_resources()).canonicalPath().toUtf8(), "@RESOURCES@");
    bytes.replace(source_resources().toUtf8(), "@RESOURCES@");
    static const QRegularExpression guid_line(
        QStringLiteral("(^|\\r\\n)[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\r\\n"));
    QString text = QString::fromLatin1(bytes);
    text.replace(guid_line, QStringLiteral("\\1@GUID@\r\n"));
    return text.toLatin1();
}

// Clicks the named buttons of the next modal window, in order.
void click_in_next_modal(const QStringList &names) {
    when_modal<QDialog>([names](QDialog *d) {
        for (const QString &name : names) {
            auto *b = d->findChild<QWidget *>(name);
            if (!b) {
                qWarning("no control %s", qPrintable(name));
                continue;
            }
            QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() / 2, b->height() / 2));
        }
    });
}

void answer_file(const QString &path) {
    prompts::Queued q;
    q.text = path;
    prompts::queue(q);
}

void trigger(QWidget *w, const char *name) {
    auto *a = w->findChild<QAction *>(QString::fromUtf8(name));
    QVERIFY2(a, name);
    a->trigger();
}

} // namespace

class TestGoldenSession : public QObject {
    Q_OBJECT
private slots:
    void session_writes_the_same_bytes_data();
    void session_writes_the_same_bytes();
};

void TestGoldenSession::session_writes_the_same_bytes_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("expected");
    QTest::newRow("settings file") << "merovandilstek.ini"
                                   << "expected_merovandilstek.ini";
    QTest::newRow("data file saved under a new name") << "copie.qvr"
                                                      << "expected_copie.qvr";
    QTest::newRow("backup copy") << "copie.bak"
                                 << "expected_copie.bak";
    QTest::newRow("opened file, untouched") << "jardin.qvr"
                                            << "jardin.qvr";
}

void TestGoldenSession::session_writes_the_same_bytes() {
    QFETCH(QString, written);
    QFETCH(QString, expected);
    ProgramFolder home;
    QVERIFY(QFile::copy(golden(QStringLiteral("jardin.qvr")), home.file(QStringLiteral("jardin.qvr"))));
    {
        // First start: no settings file, so the country dialog comes; the French flag and OK.
        click_in_next_modal({QStringLiteral("pct_F_FR"), QStringLiteral("OKButton")});
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());

        answer_file(home.file(QStringLiteral("jardin.qvr")));
        trigger(&w, "mnu_charger");

        click_in_next_modal({QStringLiteral("OKButton")});
        trigger(&w, "mnu_option");

        answer_file(home.file(QStringLiteral("copie.qvr")));
        trigger(&w, "mnu_enregistrer_sous");

        trigger(&w, "mnu_quitter");
        QVERIFY(w.unloaded());
    }
    const QByteArray actual = masked(read_bytes(home.file(written)), home.path());
    const QByteArray wanted = read_bytes(golden(expected));
    if (actual != wanted) {
        // Left in the build tree, so a change can be looked at byte by byte.
        const QString out = QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT) + QStringLiteral("/golden_") + written;
        QDir().mkpath(QStringLiteral(MEROVANDILSTEK_TEST_OUTPUT));
        QFile f(out);
        if (f.open(QIODevice::WriteOnly)) f.write(actual);
    }
    QCOMPARE(actual, wanted);
}

QTEST_MAIN(TestGoldenSession)
#include "tst_golden_session.moc"
