#include "settings/core/idle_countdown.h"

#include <algorithm>
#include <limits>

#include "platform/core/value_text.h"
#include "platform/core/vb_timer.h"
#include "settings/core/settings.h"

namespace {
constexpr int idle_tick_ms = 60000;
} // namespace

IdleCountdown::IdleCountdown(Settings &settings, QObject *timer_parent)
    : QObject(timer_parent), settings_(settings), timer_(new VbTimer(timer_parent)) {
    timer_->setObjectName(QStringLiteral("Timer_bg"));
    connect(timer_, &QTimer::timeout, this, [this] { tick(); });
}

// Minutes as the countdown holds them: a whole number that fits its 16 bits.
qint16 IdleCountdown::setting_minutes() const {
    constexpr double lo = std::numeric_limits<qint16>::min(), hi = std::numeric_limits<qint16>::max();
    return *value_text::integer<qint16>(
        std::clamp(value_text::kept_number(settings_.get(SettingsLine::idle_delay)), lo, hi));
}

void IdleCountdown::restart() {
    if (value_text::kept_number(settings_.get(SettingsLine::idle_delay)) != 0) {
        minutes_left_ = setting_minutes();
        // Off and on again, so the next tick is a full minute away.
        timer_->set_enabled(false);
        timer_->set_interval(idle_tick_ms);
        timer_->set_enabled(true);
    }
    idle_ = false;
}

void IdleCountdown::tick() {
    // The count rests at 0 however long the idle view lasts.
    if (minutes_left_ > 0) --minutes_left_;
    if (minutes_left_ >= 1) return;
    idle_ = true;
    emit reached();
}

void IdleCountdown::start_over() {
    minutes_left_ = setting_minutes();
}

bool IdleCountdown::running() const {
    return timer_->enabled();
}

void IdleCountdown::stop() {
    timer_->set_enabled(false);
}

void IdleCountdown::resume() {
    timer_->set_enabled(true);
}
