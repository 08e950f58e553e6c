/*
 * Forwards each chart to the charts module's backend, looked up at the first call that needs it. A
 * failed load is tried only once: it prints one line on standard error, and every later call draws
 * nothing.
 */
#include "platform/charts.h"

#include <cstdio>

#include "platform/modules.h"

namespace charts {

namespace {

Backend *backend_ = nullptr;
bool tried_ = false;

Backend *backend() {
    if (backend_ || tried_) return backend_;
    // Set before the load, so a module that cannot be had is not looked for again at each chart.
    tried_ = true;
    QString error;
    auto get = reinterpret_cast<GetBackend>(
        modules::resolve(QStringLiteral("libmerovandilstek_charts.so"), backend_symbol, error));
    if (!get) {
        std::fprintf(stderr, "merovandilstek: no charts: the charts module %s\n", qPrintable(error));
        return nullptr;
    }
    backend_ = get();
    return backend_;
}

} // namespace

void show_pie(QWidget *host, const QString &title, const QList<Slice> &slices) {
    if (Backend *b = backend()) b->show_pie(host, title, slices);
}

void show_lines(QWidget *host, const Lines &lines) {
    if (Backend *b = backend()) b->show_lines(host, lines);
}

bool loaded() {
    return backend_ != nullptr;
}

} // namespace charts
