#pragma once

#include <QApplication>
#include <QString>
#include <QStringList>
#include <QTest>
#include <functional>

// Work a test runs in a process of its own that is the test program started anew, named on its
// command line, rather than a copy of the test's process. A copy made after Qt's threads exist
// holds their locks as they stood at that moment, some held by threads that do not run there:
// the first wait on one (the system's proxy look-up of a page fetch, for one) never ends. A
// program started anew makes its first step, its application object and its threads as any
// start does, whatever the test's process was doing.
namespace child_job {

// What a job does with the arguments it was given; its text goes back to the test.
using Work = std::function<QString(const QStringList &arguments)>;

// A job of the test program, known by its name from the program's start on: declared at
// namespace scope in the test's source.
class Job {
public:
    Job(const char *name, Work work);
};

// Starts the test program again to do the job `name` with `arguments`, and gives back the text
// the job returned there. A job that did not end normally (an abort, a crash, a wait without end,
// cut after 100 seconds) gives "child process failed".
QString run(const char *name, const QStringList &arguments = {});
// The same for several jobs done at once, each by a child of its own: their texts in the order
// of `calls`.
struct Call {
    const char *name;
    QStringList arguments;
};
QStringList run_together(const QList<Call> &calls);

// For the test's main, once its application object is made: when the command line names a job,
// does it and gives the process's exit status; otherwise gives -1 and the tests run.
int run_if_named(int argc, char **argv);

} // namespace child_job

// QTEST_MAIN for a test with jobs: the same first step (the test's initMain) and application
// object, then either the job its command line names or the tests.
#define TEST_MAIN_WITH_CHILD_JOBS(TestObject)                                                                \
    int main(int argc, char *argv[]) {                                                                       \
        QTest::Internal::callInitMain<TestObject>();                                                         \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        if (const int status = child_job::run_if_named(argc, argv); status >= 0) return status;              \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
