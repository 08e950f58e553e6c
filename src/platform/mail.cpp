/*
 * Starts the desktop's mail launcher on one mailto: address and, once the launcher ends, hands the
 * caller its outcome as a message in the mail wording.
 */
#include "platform/mail.h"

#include "platform/desktop_launch.h"

namespace mail {

namespace {

constexpr desktop_launch::Wording wording{own_messages::mail_no_program,
                                          own_messages::mail_launcher_not_started, own_messages::mail_failed,
                                          own_messages::mail_crashed};

} // namespace

void compose(QObject *owner, const QString &mailto,
             const std::function<void(const own_messages::Message &)> &done) {
    desktop_launch::start(owner, program(), mailto, [done](const desktop_launch::Ended &e) {
        // program() is named again here so the failure message can name the launcher.
        done(desktop_launch::failure(e, program(), wording, {}));
    });
}

} // namespace mail
