/*
 * Reruns one test function in a copy of the test executable. The copy sits in a temporary folder's
 * bin/ with an empty modules/ beside it, and is marked by an environment variable that
 * running_without_modules() checks. The caller gets the copy's merged output, and passes only on a
 * normal exit with code 0 and a PASS line for that function.
 */
#include "without_modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
const char *const alone_variable = "MEROVANDILSTEK_TEST_WITHOUT_MODULES";
}

bool running_without_modules() {
    return qEnvironmentVariableIsSet(alone_variable);
}

QByteArray rerun_without_modules(const char *function, bool *passed) {
    *passed = false;
    QTemporaryDir dir;
    if (!dir.isValid() || !QDir(dir.path()).mkpath(QStringLiteral("bin")) ||
        !QDir(dir.path()).mkpath(QStringLiteral("modules")))
        return "could not make the folder of the copy";
    const QString executable = QCoreApplication::applicationFilePath();
    const QString copy = dir.filePath(QStringLiteral("bin/") + QFileInfo(executable).fileName());
    if (!QFile::copy(executable, copy)) return "could not copy the test";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromUtf8(alone_variable), QStringLiteral("1"));
    // Points MEROVANDILSTEK_MODULES at the empty modules folder made above.
    env.insert(QStringLiteral("MEROVANDILSTEK_MODULES"), dir.filePath(QStringLiteral("modules")));
    QProcess run;
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::MergedChannels);
    // QTest runs only the function named as the argument.
    run.start(copy, {QString::fromUtf8(function)});
    // After 60 seconds the copy is killed, and its output so far is returned with a note.
    if (!run.waitForFinished(60000)) {
        run.kill();
        run.waitForFinished();
        return run.readAll() + "\nthe copy did not end";
    }
    const QByteArray output = run.readAll();
    // The copy names its own test class: "PASS   : <class>::<function>()".
    const QRegularExpression pass(
        QStringLiteral("^PASS   : \\w+::%1\\(\\)$").arg(QString::fromUtf8(function)),
        QRegularExpression::MultilineOption);
    *passed = run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0 &&
              pass.match(QString::fromUtf8(output)).hasMatch();
    return output;
}
