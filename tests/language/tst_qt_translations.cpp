// Qt's own dialogs speak the language of the loaded language file: Qt's translations of that
// language are installed when the language file is loaded.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtTest>

#include "language/language_texts.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void dialogs_in_the_chosen_language_data();
    void dialogs_in_the_chosen_language();
};

namespace {
// Texts of Qt's file and colour dialogs and of its standard buttons.
struct QtText {
    const char *context, *source;
};
const QtText qt_texts[] = {
    {"QFileDialog", "Look in:"}, {"QColorDialog", "&Red:"}, {"QPlatformTheme", "Cancel"}};
} // namespace

void TestQtTranslations::dialogs_in_the_chosen_language_data() {
    QTest::addColumn<QString>("file"); // the language file of settings line 2
    QTest::addColumn<QString>("qm");   // Qt's translation of that language, none for English
    QTest::newRow("French") << "Français.lng"
                            << "qtbase_fr";
    QTest::newRow("Italian") << "Italiano.lng"
                             << "qtbase_it";
    QTest::newRow("German") << "deutsche.lng"
                            << "qtbase_de";
    QTest::newRow("English") << "English.lng"
                             << "";
}

void TestQtTranslations::dialogs_in_the_chosen_language() {
    QFETCH(QString, file);
    QFETCH(QString, qm);
    QTranslator expected;
    if (!qm.isEmpty()) QVERIFY(expected.load(qm, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    ProgramFolder folder;
    folder.write_settings({{2, source_resources() + QChar('/') + file}});
    {
        frm_merovandilstek w;
        QVERIFY(w.Form_Load());
        for (const QtText &t : qt_texts) {
            const QString shown = QCoreApplication::translate(t.context, t.source);
            if (qm.isEmpty()) {
                QCOMPARE(shown, QString::fromUtf8(t.source));
            } else {
                QCOMPARE(shown, expected.translate(t.context, t.source));
                QVERIFY(shown != QString::fromUtf8(t.source));
            }
        }
    }
    // The window gone, Qt speaks English again.
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
