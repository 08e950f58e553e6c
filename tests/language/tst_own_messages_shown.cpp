// The program's own messages, as the user meets them, follow the language file chosen in the
// settings: a data file that cannot be opened and a settings line set back at start.
#include <QAction>
#include <QFile>
#include <QtTest>

#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

// Both tests read their data rows from languages(), so each check runs once per language file.
class TestOwnMessagesShown : public QObject {
    Q_OBJECT
private slots:
    void empty_data_file_at_open_data();
    void empty_data_file_at_open();
    void settings_line_reset_at_start_data();
    void settings_line_reset_at_start();
};

namespace {

// Each row pairs a language file from the source resources with the own_messages language whose
// texts that file should produce.
void languages() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("language");
    QTest::newRow("French") << "Français.lng" << own_messages::french;
    QTest::newRow("English") << "English.lng" << own_messages::english;
    QTest::newRow("German") << "deutsche.lng" << own_messages::german;
    QTest::newRow("Dutch") << "nederlands.lng" << own_messages::dutch;
    QTest::newRow("Spanish") << "espanol.lng" << own_messages::spanish;
    QTest::newRow("Italian") << "Italiano.lng" << own_messages::italian;
}

// Keeps only the recorded prompts of kind "message", in the order shown, so other prompt kinds do
// not affect the comparisons.
QStringList messages() {
    QStringList found;
    for (const prompts::Shown &m : prompts::record()) {
        if (m.kind == QStringLiteral("message")) found.append(m.text);
    }
    return found;
}

} // namespace

void TestOwnMessagesShown::empty_data_file_at_open_data() {
    languages();
}

void TestOwnMessagesShown::empty_data_file_at_open() {
    QFETCH(QString, file);
    QFETCH(int, language);
    ProgramFolder folder;
    folder.write_settings({{2, source_resources() + QChar('/') + file}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    const QString empty = folder.file(QStringLiteral("vide.qvr"));
    QFile f(empty);
    // Opened for writing and closed at once, the file exists with zero bytes.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // Cleared after Form_Load, the record holds only what the open itself shows.
    prompts::record().clear();

    // The queued answer stands in for the user's choice in the open dialog, which picks the empty
    // file.
    prompts::Queued chosen;
    chosen.text = empty;
    prompts::queue(chosen);
    w.menu(QStringLiteral("mnu_charger"))->trigger();

    const QString expected = own_messages::text(own_messages::file_empty, language).arg(empty);
    QCOMPARE(messages(), QStringList{expected});
    // Without this check, a text that fell back to English in both places would still pass the
    // comparison.
    if (language != own_messages::english)
        QVERIFY(expected != own_messages::text(own_messages::file_empty, own_messages::english).arg(empty));
}

void TestOwnMessagesShown::settings_line_reset_at_start_data() {
    languages();
}

void TestOwnMessagesShown::settings_line_reset_at_start() {
    QFETCH(QString, file);
    QFETCH(int, language);
    ProgramFolder folder;
    // The logbook period holds a whole number; this one fits no number type.
    folder.write_settings({{2, source_resources() + QChar('/') + file}, {6, QStringLiteral("1e308")}});
    // Cleared before the window is made, because the reset message comes during Form_Load.
    prompts::record().clear();
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());

    // The message is filled with the settings file's path and the number of the line that was
    // reset.
    const QString expected = own_messages::text(own_messages::settings_number_reset, language)
                                 .arg(folder.settings_path(), QStringLiteral("6"));
    QCOMPARE(messages(), QStringList{expected});
}

QTEST_MAIN(TestOwnMessagesShown)
#include "tst_own_messages_shown.moc"
