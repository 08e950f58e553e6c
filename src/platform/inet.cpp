#include "platform/inet.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHash>
#include <QLibrary>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/modules.h"

namespace inet {
void wake_free_waiters();

namespace {
// Requests waiting for their answer, across the whole program: the refresh cycle's runs start
// only when none waits.
int waiting = 0;
int runs_under_way = 0;

// Runs waiting for the transfers to be free, oldest first.
QList<UntilFree *> &free_waiters() {
    static QList<UntilFree *> waiters;
    return waiters;
}

// After a transfer or a run ended: the waiters are woken from the event loop, once what the
// ended one's run does next (often another request) has been done.
void free_soon() {
    if (free_waiters().isEmpty() || waiting > 0 || runs_under_way > 0) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { wake_free_waiters(); }, Qt::QueuedConnection);
}

// A server that did not answer in time: the end of its rest and the longest deadline it let
// pass meanwhile.
struct Rest {
    QDeadlineTimer until = QDeadlineTimer(0);
    int deadline_ms = 0;
};
QHash<QString, Rest> &resting_servers() {
    static QHash<QString, Rest> servers;
    return servers;
}

QString server_key(const QUrl &url) {
    const int port = url.port(url.scheme().toLower() == QLatin1String("https") ? 443 : 80);
    return url.host().toLower() + QChar(':') + QString::number(port);
}

bool is_loopback(const QString &host) {
    return host == QLatin1String("localhost") || host == QLatin1String("127.0.0.1") ||
           host == QLatin1String("::1") || host == QLatin1String("[::1]");
}

// "host", "host:port" or "http://host:port/": host and port (0 when none is given).
std::pair<QString, int> split_proxy(const QString &text) {
    QString t = text.trimmed();
    if (t.contains(QLatin1String("://"))) {
        const QUrl u(t);
        return {u.host(), u.port(0)};
    }
    while (t.endsWith('/'))
        t.chop(1);
    const int colon = t.lastIndexOf(':');
    if (colon > 0 && t.indexOf(':') == colon) {
        const auto port = value_text::to_integer(t.mid(colon + 1), 1, 65535);
        if (port) return {t.left(colon), static_cast<int>(*port)};
    }
    return {t, 0};
}

bool declares_utf8(const QByteArray &content_type) {
    const QByteArray type = content_type.toLower();
    return type.contains("charset=utf-8") || type.contains("charset=\"utf-8\"");
}

const char *const module_file = "libmerovandilstek_net.so";

// The module's entry point, resolved once; a module not found is looked for again at the next
// transfer, which costs a few file look-ups.
net::MakeBackend load_module(QString *why) {
    static net::MakeBackend make = nullptr;
    if (make) return make;
    const QString path = module_path();
    if (path.isEmpty()) {
        *why = QStringLiteral("the network module was not found (%1 is missing), so nothing can be "
                              "fetched from the Internet")
                   .arg(QString::fromUtf8(module_file));
        return nullptr;
    }
    // The module stays loaded for the rest of the run: the backends' code lives in it.
    QLibrary library(path);
    make = reinterpret_cast<net::MakeBackend>(library.resolve(net::make_backend_symbol));
    if (!make)
        *why = QStringLiteral("the network module could not be loaded (%1), so nothing can be fetched "
                              "from the Internet")
                   .arg(library.errorString());
    return make;
}
} // namespace

void wake_free_waiters() {
    // The first waiter woken may start a run: the others then wait on.
    while (!Transfer::busy() && !free_waiters().isEmpty()) {
        UntilFree *next = free_waiters().takeFirst();
        next->awaiting_.resume();
    }
}

UntilFree::~UntilFree() {
    free_waiters().removeAll(this);
}

void UntilFree::await_suspend(std::coroutine_handle<> awaiting) {
    awaiting_ = awaiting;
    free_waiters().append(this);
}

QString module_path() {
    return modules::module_path(QString::fromUtf8(module_file));
}

Transfer::Transfer(QObject *parent) : QObject(parent), clock_(new QTimer(this)) {
    clock_->setSingleShot(true);
    connect(clock_, &QTimer::timeout, this, [this] { ran_out_of_time(); });
}

Transfer::~Transfer() {
    // The awaiting run is not taken up again: it belongs to a part that is going too.
    if (pending_) drop(pending_);
}

bool Transfer::busy() {
    return waiting > 0 || runs_under_way > 0;
}

RunUnderWay::RunUnderWay() {
    ++runs_under_way;
}

RunUnderWay::~RunUnderWay() {
    --runs_under_way;
    free_soon();
}

Proxy Transfer::proxy_for(const QUrl &url) const {
    switch (access_type) {
    case direct:
        return {};
    case named_proxy: {
        const auto [host, own_port] = split_proxy(proxy);
        if (host.isEmpty()) return {};
        int port = own_port;
        if (port == 0) port = remote_port >= 1 && remote_port <= 65535 ? remote_port : 80;
        return {Proxy::http, host, port, user_name, password};
    }
    default:
        break;
    }
    // The system's own settings; like those of every desktop, they never send the computer's
    // own addresses through a proxy.
    if (is_loopback(url.host())) return {};
    return {Proxy::system, {}, 0, {}, {}};
}

void Transfer::forget_resting_servers() {
    resting_servers().clear();
}

Transfer::Get::Get(Transfer *t, QString address, bool as_text, const Limits &limits)
    : t_(t), address_(std::move(address)), as_text_(as_text), limits_(limits) {}

Transfer::Get::~Get() {
    *alive_ = false;
    if (t_ && t_->pending_ == this) t_->drop(this);
}

bool Transfer::Get::await_suspend(std::coroutine_handle<> awaiting) {
    awaiting_ = awaiting;
    if (!t_) {
        reply_.cancelled = true;
        reply_.message = {own_messages::transfer_cancelled, {}};
        reply_.error = reply_.message.english();
        return false;
    }
    return t_->begin(this);
}

namespace {
Reply no_answer_reply(const QUrl &url, int deadline_ms) {
    Reply r;
    r.timed_out = true;
    r.message = {own_messages::no_answer, {url.host(), value_text::number(deadline_ms / 1000.0)}};
    r.error = r.message.english();
    return r;
}
} // namespace

bool Transfer::begin(Get *g) {
    Reply &r = g->reply_;
    if (pending_) {
        r.busy = true;
        r.message = {own_messages::transfer_busy, {}};
        r.error = r.message.english();
        return false;
    }
    const QUrl url(g->address_, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        r.message = {own_messages::not_web_address, {g->address_}};
        r.error = r.message.english();
        return false;
    }
    const Limits &limits = g->limits_;
    // A run past its end or its budget sends nothing more: it ends as if the server had not
    // answered within the run's time.
    if (limits.run_end.hasExpired()) {
        r = no_answer_reply(url, limits.deadline_ms);
        return false;
    }
    if (limits.budget && limits.budget->spent()) {
        r = no_answer_reply(url, limits.budget->total_ms());
        return false;
    }
    if (limits.rest_ms > 0) {
        const auto rest = resting_servers().constFind(server_key(url));
        // A host that let a short deadline pass may still answer a request that waits longer.
        if (rest != resting_servers().cend() && !rest->until.hasExpired() &&
            limits.deadline_ms <= rest->deadline_ms) {
            r = no_answer_reply(url, rest->deadline_ms);
            r.resting = true;
            return false;
        }
    }
    if (!backend_) {
        const net::MakeBackend make = load_module(&r.error);
        if (!make) return false;
        backend_.reset(make());
    }

    pending_ = g;
    url_ = url;
    rest_ms_ = limits.rest_ms;
    deadline_ms_ = limits.deadline_ms;
    ++waiting;
    const qint64 most = limits.max_bytes > 0 ? std::min(limits.max_bytes, largest_answer) : largest_answer;
    backend_->start({url, proxy_for(url), QByteArrayLiteral("Merovandilstek"), most},
                    [this](const net::Answer &a) { answered(a); });
    // The clock runs whichever ends first: the request's deadline, the run's end, its budget.
    budget_ = limits.budget;
    qint64 run_left = limits.run_end.remainingTime();
    run_ms_ = int(std::max<qint64>(run_left, 0));
    budget_clock_ = budget_ && (run_left < 0 || budget_->left_ms() < run_left);
    if (budget_clock_) {
        run_left = budget_->left_ms();
        run_ms_ = budget_->total_ms();
    }
    own_deadline_ = run_left < 0 || run_left >= limits.deadline_ms;
    clock_->start(own_deadline_ ? limits.deadline_ms : int(run_left));
    waited_.start();
    return true;
}

void Transfer::answered(const net::Answer &a) {
    Reply r;
    r.status = a.status;
    r.bytes = a.bytes;
    r.too_large = a.too_large;
    if (a.error.isEmpty() && !a.too_large && r.status >= 200 && r.status < 300) {
        r.ok = true;
    } else if (a.too_large) {
        r.error = a.error;
    } else if (r.status != 0) {
        r.message = {own_messages::server_answered, {url_.host(), QString::number(r.status), a.reason}};
        r.error = r.message.english();
    } else {
        r.error = a.error;
    }
    if (pending_ && pending_->as_text_ && r.status != 0)
        r.text = declares_utf8(a.content_type) ? QString::fromUtf8(r.bytes) : text_file::decode(r.bytes);
    complete(std::move(r));
}

void Transfer::ran_out_of_time() {
    if (!pending_) return;
    backend_->abort();
    // Only a host that let the request's own deadline pass rests; a run that ran out of time
    // says nothing about the host. The message names the time that ran out.
    // A timer may fire a little early: the budget it ran is spent all the same.
    if (!own_deadline_ && budget_clock_) budget_->end();
    if (own_deadline_ && rest_ms_ > 0) {
        Rest &rest = resting_servers()[server_key(url_)];
        const int longest = rest.until.hasExpired() ? 0 : rest.deadline_ms;
        rest = {QDeadlineTimer(rest_ms_), std::max(longest, deadline_ms_)};
    }
    complete(no_answer_reply(url_, own_deadline_ ? deadline_ms_ : run_ms_));
}

void Transfer::cancel() {
    if (!pending_) return;
    backend_->abort();
    Reply r;
    r.cancelled = true;
    r.message = {own_messages::transfer_cancelled, {}};
    r.error = r.message.english();
    complete(std::move(r));
}

void Transfer::complete(Reply r) {
    Get *g = std::exchange(pending_, nullptr);
    clock_->stop();
    --waiting;
    free_soon();
    if (!g) return;
    if (RunBudget *budget = std::exchange(budget_, nullptr)) budget->spend(waited_.elapsed());
    g->reply_ = std::move(r);
    // The run goes on from the event loop, never inside the network code's signal or the
    // caller of cancel(): what it does next (another request, closing a window) is then safe.
    // Not bound to this object: what the run does next may end the window that owns it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [owner = QPointer<Transfer>(this), awaiting = g->awaiting_, alive = std::weak_ptr<bool>(g->alive_)] {
            const std::shared_ptr<bool> still = alive.lock();
            // A run whose transfer control went (its window closed) is not taken up again.
            if (owner && still && *still) awaiting.resume();
        },
        Qt::QueuedConnection);
}

void Transfer::drop(Get *g) {
    if (pending_ != g) return;
    pending_ = nullptr;
    budget_ = nullptr;
    clock_->stop();
    --waiting;
    free_soon();
    if (backend_) backend_->abort();
}

} // namespace inet
