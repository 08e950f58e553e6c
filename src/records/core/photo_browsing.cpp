/*
 * Works out the browsing controls for a record's photos from the number of the photo shown and the
 * photo count. It gives the button captions and whether they are enabled, the photo each button
 * leads to, and whether the selector and the slide show are offered. These functions keep no
 * state. SlideShow is the exception: its running flag and countdown carry over from one tick call
 * to the next.
 */
#include "records/core/photo_browsing.h"

namespace photo_browsing {
namespace {
const QString blocked = QStringLiteral("||");
}

ButtonState previous_button(int current) {
    if (current <= 1) return {blocked, false};
    return {QStringLiteral("<< ") + QString::number(current - 1) + QStringLiteral(" <<"), true};
}

ButtonState next_button(int current, int count) {
    if (current >= count) return {blocked, false};
    return {QStringLiteral(">> ") + QString::number(current + 1) + QStringLiteral(" >>"), true};
}

std::optional<int> previous_photo(int current, int count) {
    const int k = current - 1;
    if (k < 1 || k > count) return std::nullopt;
    return k;
}

std::optional<int> next_photo(int current, int count) {
    const int k = current + 1;
    if (k < 1 || k > count) return std::nullopt;
    return k;
}

bool selector_visible(int count) {
    return count >= selector_from;
}

// Entry 0 is photo 1. With 5 photos, index 4 gives photo 5 and index 5 gives nothing.
std::optional<int> photo_of_selector_index(int index, int count) {
    if (index < 0 || index >= count) return std::nullopt;
    return index + 1;
}

bool slide_show_enabled(int count, bool editing) {
    return !editing && count >= 2;
}

void SlideShow::toggle() {
    // The countdown is reset on a stop too, so a show started again waits the full three ticks.
    countdown_ = ticks_per_photo;
    running_ = !running_;
}

std::optional<int> SlideShow::tick(int current, int count) {
    if (!running_) return std::nullopt;
    // From 3, the first two ticks give nothing and the third advances.
    if (--countdown_ > 0) return std::nullopt;
    countdown_ = ticks_per_photo;
    // The countdown is already reset here, so even with no photos the next advance comes three
    // ticks later.
    if (count < 1) return std::nullopt;
    // Past the last photo, or from a negative number, the show wraps to 1. For example, photo 4 of
    // 4 gives 1.
    return current + 1 <= count && current >= 0 ? current + 1 : 1;
}

} // namespace photo_browsing
