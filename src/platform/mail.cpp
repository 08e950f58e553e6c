#include "platform/mail.h"

#include "platform/desktop_launch.h"

namespace mail {

namespace {

// The launcher's own exit status when no mail program is set up for mailto: addresses.
constexpr int no_method = 3;

own_messages::Message outcome(const desktop_launch::Ended &e) {
    if (!e.started) return {own_messages::mail_not_started, {program(), e.error}};
    if (e.crashed) return {own_messages::mail_failed, {program(), e.error}};
    if (e.status == 0) return {};
    if (e.status == no_method) return {own_messages::mail_no_program, {}};
    return {own_messages::mail_failed, {program(), QString::number(e.status)}};
}

} // namespace

void compose(QObject *owner, const QString &mailto,
             const std::function<void(const own_messages::Message &)> &done) {
    desktop_launch::start(owner, program(), mailto,
                          [done](const desktop_launch::Ended &e) { done(outcome(e)); });
}

} // namespace mail
