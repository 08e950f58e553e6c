// Choosing a language writes the settings file at once; the saved state shown in status panel 4
// and on the save button must follow that write, whatever was unsaved before the choice.
#include <QAction>
#include <QPushButton>
#include <QtTest>

#include "language/language_texts.h"
#include "platform/prompts.h"
#include "records/record_fixtures.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

class TestLanguageChoiceSavedState : public QObject {
    Q_OBJECT
private slots:
    void choice_shows_the_settings_saved_data();
    void choice_shows_the_settings_saved();
};

void TestLanguageChoiceSavedState::choice_shows_the_settings_saved_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("chosen"); // the own file's content; empty: the dialog is cancelled
    QTest::addColumn<bool>("written");
    QTest::newRow("English") << "mnu_english"
                             << "" << true;
    QTest::newRow("Italian") << "mnu_italien"
                             << "" << true;
    // The settings are written before the chosen file is looked at.
    QTest::newRow("own file with a wrong first line") << "mnu_choisir_langue"
                                                      << "not a language file\r\n"
                                                      << true;
    QTest::newRow("own file, dialog cancelled") << "mnu_choisir_langue"
                                                << "" << false;
}

void TestLanguageChoiceSavedState::choice_shows_the_settings_saved() {
    QFETCH(QString, menu);
    QFETCH(QString, chosen);
    QFETCH(bool, written);
    ProgramFolder home;
    home.write_settings({{31, QStringLiteral("Anjou")}});
    frm_merovandilstek w;
    QVERIFY(w.Form_Load());
    QPushButton *save_button = control<QPushButton>(w, "cmd_sortir_sauver");

    // A setting changed and not yet written.
    w.settings().set(SettingsLine::first_pond_region, QStringLiteral("Normandie"));
    QCOMPARE(w.StatusBar1()->text(4), w.texts().at(140));
    QVERIFY(save_button->isEnabled());

    prompts::record().clear();
    if (menu == QStringLiteral("mnu_choisir_langue")) {
        QString path;
        if (!chosen.isEmpty()) {
            path = home.file(QStringLiteral("own.lng"));
            write_file(path, chosen.toLatin1());
        }
        prompts::queue({path.isEmpty() ? prompts::Answer::cancel : prompts::Answer::ok, path, {}});
    }
    w.menu(menu)->trigger();

    QCOMPARE(home.read_settings().value(30), written ? QStringLiteral("Normandie") : QStringLiteral("Anjou"));
    QCOMPARE(w.settings().saved(), written);
    QCOMPARE(w.StatusBar1()->text(4), w.texts().at(written ? 139 : 140));
    QCOMPARE(save_button->isEnabled(), !written);
}

QTEST_MAIN(TestLanguageChoiceSavedState)
#include "tst_language_choice_saved_state.moc"
