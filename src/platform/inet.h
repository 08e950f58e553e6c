#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <coroutine>
#include <memory>

#include "platform/core/own_messages.h"
#include "platform/net_backend.h"

class QTimer;
#include <QElapsedTimer>
#include <QUrl>
#include <algorithm>

// Page transfers that never hold the window: a run awaits each answer (co_await) and goes on
// from the event loop when it is in, so clicks, keys and paints go on meanwhile. Every request
// carries its own limits (deadline, largest answer, rest of a silent host) and, for a run of
// several requests, the end of the run's time budget. One transfer control serves one request
// at a time: a second one asked for while the first waits is refused as busy. The network code
// itself is a module loaded at the first transfer, not at start.
namespace inet {

using Proxy = net::Proxy;

// How a transfer reaches the server, numbered as the settings lines store them.
enum AccessType { use_default = 0, direct = 1, named_proxy = 2 };

// The largest answer any request takes when its caller names no smaller limit.
inline constexpr qint64 largest_answer = 4 * 1024 * 1024;

struct Reply {
    bool ok = false;               // an answer with a 2xx status arrived
    int status = 0;                // the HTTP status; 0 when no answer arrived
    QByteArray bytes;              // the body as received (also the body of an error page)
    QString text;                  // the body as text (get_text only)
    QString error;                 // a readable reason when !ok, in English; never holds a password
    own_messages::Message message; // the same, to be shown in the user's language (empty when the
                                   // reason is the network layer's own text)
    bool timed_out = false;
    bool cancelled = false;
    bool busy = false;      // refused: this transfer control was still waiting for an answer
    bool too_large = false; // the answer passed the size limit and was dropped
    bool resting = false;   // not sent: the host did not answer in time a short while ago
};

// The deadline of an ordinary request; a host that lets it pass is silent, not merely slow.
inline constexpr int standard_deadline_ms = 5000;

// The time a run of several requests may spend waiting for the network. It is spent only while
// one of the run's requests waits for its answer: while the run waits for anything else (the
// user's answer to a question it asked, above all) the budget stands still, so a question
// answered late never costs the requests that follow it. Ended at once when the run is
// cancelled. Held by the run's owner for as long as the run goes on.
class RunBudget {
public:
    explicit RunBudget(int total_ms = 0) : total_ms_(total_ms) {}
    int total_ms() const { return total_ms_; }
    qint64 left_ms() const { return ended_ ? 0 : std::max<qint64>(0, total_ms_ - spent_ms_); }
    bool spent() const { return left_ms() == 0; }
    void end() { ended_ = true; }

private:
    friend class Transfer;
    void spend(qint64 ms) { spent_ms_ += ms; }
    int total_ms_;
    qint64 spent_ms_ = 0;
    bool ended_ = false;
};

// What one request may take. `run_end` is a fixed end for the request's run and `budget` the
// network time left to it: a request of a run past either is not sent and fails as one the
// server did not answer in time, its message naming the time that ran out.
struct Limits {
    int deadline_ms = 10000;
    qint64 max_bytes = largest_answer; // 0 or less: largest_answer
    // After a time-out the host is left alone this long by requests that would wait no longer
    // than the one that ran out: a host silent for two seconds may still answer within five.
    int rest_ms = 0;
    QDeadlineTimer run_end{QDeadlineTimer::Forever};
    RunBudget *budget = nullptr;
};

class Transfer : public QObject {
public:
    explicit Transfer(QObject *parent = nullptr);
    ~Transfer() override;

    // Connection settings. The address's scheme decides the protocol of a request, so
    // `protocol` is only kept for the settings. With a named proxy, `proxy` is "host" or
    // "host:port"; without a port of its own the proxy is reached on `remote_port`.
    int access_type = use_default;
    int protocol = 1;
    QString proxy;
    int remote_port = 80;
    QString user_name;
    QString password;

    // One request, awaited by a run: `co_await t.get_text(address, limits)` gives the Reply.
    // Dropping the awaiting run abandons the request.
    class Get {
    public:
        Get(Transfer *t, QString address, bool as_text, const Limits &limits);
        ~Get();
        Get(const Get &) = delete;
        Get &operator=(const Get &) = delete;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> awaiting);
        Reply await_resume() { return std::move(reply_); }

    private:
        friend class Transfer;
        QPointer<Transfer> t_;
        QString address_;
        bool as_text_;
        Limits limits_;
        Reply reply_;
        std::coroutine_handle<> awaiting_;
        std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    };

    Get get_bytes(const QString &address, const Limits &limits) { return Get(this, address, false, limits); }
    // The body decoded as the page declares it (UTF-8), else as Windows-1252 like the
    // program's own files.
    Get get_text(const QString &address, const Limits &limits) { return Get(this, address, true, limits); }

    // Every server is asked again at once (tests start each case afresh).
    static void forget_resting_servers();

    // Abandons the request under way, if any; its run goes on with a cancelled reply.
    void cancel();
    bool still_executing() const { return pending_ != nullptr; }

    // The proxy a request to `url` goes through with the settings above; `system` leaves the
    // choice to the desktop's settings, looked up when the request is sent.
    Proxy proxy_for(const QUrl &url) const;

    // Whether any transfer of the program is waiting for an answer, or a run of the shared
    // transfer control is under way (it may be between two requests, awaiting a question).
    static bool busy();

private:
    // Sends `g`'s request; false when its reply was decided at once (refused, resting, ...).
    bool begin(Get *g);
    void complete(Reply r);
    void answered(const net::Answer &a);
    void ran_out_of_time();
    void drop(Get *g);

    std::unique_ptr<net::Backend> backend_;
    Get *pending_ = nullptr;
    QUrl url_;
    QTimer *clock_ = nullptr;
    // What the clock runs: the request's own deadline, else the time left of its run.
    bool own_deadline_ = true;
    int rest_ms_ = 0;
    int deadline_ms_ = 0;
    int run_ms_ = 0; // the whole of the run's time, named when it runs out
    RunBudget *budget_ = nullptr;
    bool budget_clock_ = false; // the clock runs what is left of the budget
    QElapsedTimer waited_;
};

// Held by a run of the shared transfer control for as long as it goes on: the runs of the
// refresh cycle start only when no other is under way.
class RunUnderWay {
public:
    RunUnderWay();
    ~RunUnderWay();
    RunUnderWay(const RunUnderWay &) = delete;
    RunUnderWay &operator=(const RunUnderWay &) = delete;
};

// Awaited by a run that must not start beside another: it goes on from the event loop once no
// transfer of the program waits and no run is under way (at once when none is). Dropping the
// awaiting run drops the wait.
class UntilFree {
public:
    UntilFree() = default;
    ~UntilFree();
    UntilFree(const UntilFree &) = delete;
    UntilFree &operator=(const UntilFree &) = delete;
    bool await_ready() const { return !Transfer::busy(); }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const {}

private:
    friend void wake_free_waiters();
    std::coroutine_handle<> awaiting_;
};

// The network module's file: MEROVANDILSTEK_MODULES, else "lib" beside the executable or one
// folder up (the build tree), else "../lib/merovandilstek" from the executable (installed).
// Empty when none is found.
QString module_path();

} // namespace inet
