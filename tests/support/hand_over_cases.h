#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <QTest>

#include "support/fixture.h"

// The rows of a test of a hand-over to the desktop's opener as the user meets it: how the opener
// ends and what the user is then told, in English and in French, "%1" standing for what was
// handed over (nothing is told when a program took it). Columns: language (the language file),
// ending (a StandInLauncher::Ending), status (the opener's exit status), told.
inline void hand_over_cases() {
    using Ending = StandInLauncher::Ending;
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told");
    const QString e = QStringLiteral("English.lng");
    QTest::newRow("English, a program took it") << e << int(Ending::status) << 0 << QString();
    QTest::newRow("English, no program set up")
        << e << int(Ending::status) << 3
        << QStringLiteral("No program is set up on this computer to open \"%1\". Choose a web browser (or a "
                          "program for such files) in the desktop's settings, then try again.");
    QTest::newRow("English, status 4")
        << e << int(Ending::status) << 4
        << QStringLiteral("\"%1\" could not be opened: \"xdg-open\" ended with "
                          "status 4.");
    QTest::newRow("English, crashed") << e << int(Ending::signal) << 0
                                      << QStringLiteral("\"%1\" could not be opened: \"xdg-open\" crashed.");
    const QString not_started = QStringLiteral(
        "\"%1\" could not be opened: \"xdg-open\" could not be started (it is missing or cannot be run).");
    QTest::newRow("English, opener missing") << e << int(Ending::missing) << 0 << not_started;
    QTest::newRow("English, opener not runnable") << e << int(Ending::unrunnable) << 0 << not_started;

    // French keeps a no-break space inside its quotes and before a colon.
    const QString f = QStringLiteral("Français.lng");
    const QChar nb(0x00a0);
    const QString open = QStringLiteral("«") + nb + QStringLiteral("%1") + nb +
                         QStringLiteral("» n'a pas pu être ouvert") + nb + QStringLiteral(": «") + nb +
                         QStringLiteral("xdg-open") + nb + QStringLiteral("» ");
    QTest::newRow("French, a program took it") << f << int(Ending::status) << 0 << QString();
    QTest::newRow("French, no program set up")
        << f << int(Ending::status) << 3
        << QStringLiteral("Aucun programme n'est configuré sur cet ordinateur pour ouvrir «") + nb +
               QStringLiteral("%1") + nb +
               QStringLiteral("». Choisissez un navigateur web (ou un programme pour ce genre de fichier) "
                              "dans les réglages du bureau, puis recommencez.");
    QTest::newRow("French, status 4")
        << f << int(Ending::status) << 4 << open + QStringLiteral("s'est terminé avec le code 4.");
    QTest::newRow("French, crashed") << f << int(Ending::signal) << 0
                                     << open + QStringLiteral("s'est arrêté brutalement.");
    const QString pas_lancé =
        open + QStringLiteral("n'a pas pu être lancé (il est absent ou ne peut pas être exécuté).");
    QTest::newRow("French, opener missing") << f << int(Ending::missing) << 0 << pas_lancé;
    QTest::newRow("French, opener not runnable") << f << int(Ending::unrunnable) << 0 << pas_lancé;
}

// Whether `message` holds one of the English texts in which Qt tells why a program did not start
// or how it ended: the user is told that in their own language.
inline bool holds_process_error_text(const QString &message) {
    for (const char *t : {"Process crashed", "Process failed to start", "No such file", "Permission denied",
                          "execve", "Resource error"}) {
        if (message.contains(QLatin1String(t), Qt::CaseInsensitive)) return true;
    }
    return false;
}
