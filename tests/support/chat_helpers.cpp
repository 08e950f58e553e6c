/*
 * Finds the still-running merovandilstek_chat helpers this test process started by reading each
 * /proc/<pid>/stat: the parent must be this process, the state not Z, and the name need only begin
 * that program's name, as the kernel cuts it.
 */
#include "support/chat_helpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

QList<pid_t> chat_helpers() {
    QList<pid_t> helpers;
    const QString me = QString::number(QCoreApplication::applicationPid());
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + pid + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QString line = QString::fromUtf8(stat.readAll());
        // pid (name) state ppid ...; the name is cut to 15 characters.
        const qsizetype close = line.lastIndexOf(QChar(')'));
        const QString name = line.mid(line.indexOf(QChar('(')) + 1, close - line.indexOf(QChar('(')) - 1);
        // Splitting after the last ')' keeps a name holding spaces or parentheses from shifting
        // the state and parent fields.
        const QStringList rest = line.mid(close + 2).split(QChar(' '));
        if (rest.size() > 1 && rest.at(0) != QLatin1String("Z") && rest.at(1) == me &&
            QStringLiteral("merovandilstek_chat").startsWith(name))
            helpers.append(pid_t(pid.toInt()));
    }
    return helpers;
}
