// A plugin of the desktop as Qt loads it while the program makes its application object (the
// X11 platform's event reader, a desktop's input plugins): it starts a thread that allocates, and
// says so on the program's output once the program's event loop runs, its start-up done.
#include <QGenericPlugin>
#include <QTimer>
#include <cstdlib>
#include <thread>
#include <unistd.h>

class ThreadAtStart : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "thread_at_start.json")

public:
    QObject *create(const QString &, const QString &) override {
        std::thread([] {
            void *volatile held = std::malloc(4096);
            std::free(held);
        }).join();
        QTimer::singleShot(0, [] {
            const char said[] = "started\n";
            if (::write(STDOUT_FILENO, said, sizeof said - 1) < 0) return;
        });
        return new QObject;
    }
};

#include "thread_at_start.moc"
