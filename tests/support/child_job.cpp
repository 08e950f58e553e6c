#include "support/child_job.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace child_job {

namespace {

// The word before a job's name on the command line: no argument of Qt Test's is spelt so.
const char *const job_switch = "-child-job";

const QString failed = QStringLiteral("child process failed");

QMap<QString, Work> &jobs() {
    static QMap<QString, Work> known;
    return known;
}

// The job's text, written whole into the file its starter named, or false.
bool write_result(const char *path, const QByteArray &text) {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    for (qsizetype sent = 0; sent < text.size();) {
        const ssize_t n = ::write(fd, text.constData() + sent, static_cast<size_t>(text.size() - sent));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        sent += n;
    }
    return ::close(fd) == 0;
}

} // namespace

Job::Job(const char *name, Work work) {
    const QString key = QString::fromUtf8(name);
    if (jobs().contains(key)) qFatal("two child jobs named %s", name);
    jobs().insert(key, std::move(work));
}

QString run(const char *name, const QStringList &arguments) {
    return run_together({{name, arguments}}).value(0);
}

QStringList run_together(const QList<Call> &calls) {
    for (const Call &c : calls)
        if (!jobs().contains(QString::fromUtf8(c.name))) qFatal("no child job named %s", c.name);
    QTemporaryDir dir;
    if (!dir.isValid()) qFatal("no folder for the child jobs' results");
    std::vector<std::unique_ptr<QProcess>> children;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        auto child = std::make_unique<QProcess>();
        // What a job says on its outputs is the test's to read with the test's own.
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     QStringList{QString::fromLatin1(job_switch), QString::fromUtf8(calls.at(i).name),
                                 dir.filePath(QString::number(i))} +
                         calls.at(i).arguments);
        children.push_back(std::move(child));
    }
    QStringList texts;
    for (qsizetype i = 0; i < calls.size(); ++i) {
        QProcess &child = *children.at(size_t(i));
        if (!child.waitForStarted(-1)) {
            texts << failed;
            continue;
        }
        // A job cuts itself after 100 seconds; this is for a child that cannot even do that.
        if (!child.waitForFinished(120000)) {
            child.kill();
            child.waitForFinished(-1);
            texts << failed;
            continue;
        }
        QFile f(dir.filePath(QString::number(i)));
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 ||
            !f.open(QIODevice::ReadOnly))
            texts << failed;
        else
            texts << QString::fromUtf8(f.readAll());
    }
    return texts;
}

int run_if_named(int argc, char **argv) {
    if (argc < 4 || qstrcmp(argv[1], job_switch) != 0) return -1;
    const auto found = jobs().constFind(QString::fromUtf8(argv[2]));
    if (found == jobs().constEnd()) {
        std::fprintf(stderr, "no child job named %s\n", argv[2]);
        return 3;
    }
    QStringList arguments;
    for (int i = 4; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // A job that waits without end (for a thread that never started, say) ends as a failure.
    ::alarm(100);
    const QByteArray text = (*found)(arguments).toUtf8();
    if (!write_result(argv[3], text)) return 2;
    std::fflush(nullptr);
    // What the job made is not taken down: under the limits it set that could fail in its turn.
    ::_exit(0);
}

} // namespace child_job
