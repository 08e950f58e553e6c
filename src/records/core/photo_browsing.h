#pragma once

#include <QString>
#include <optional>

// Going through a record's photos: the previous and next buttons, the photo selector and the
// slide show. Photos are numbered 1 to `count`; `current` 0 means none is shown.
namespace photo_browsing {

struct ButtonState {
    QString caption;
    bool enabled = false;
    friend bool operator==(const ButtonState &, const ButtonState &) = default;
};

// "<< 2 <<" when photo 3 is shown; "||" and disabled on the first photo.
ButtonState previous_button(int current);
// ">> 4 >>" when photo 3 of more is shown; "||" and disabled on the last photo.
ButtonState next_button(int current, int count);

// The photo the previous or next button goes to, or nothing when there is none that way.
std::optional<int> previous_photo(int current, int count);
std::optional<int> next_photo(int current, int count);

// The photo selector is only worth it from this many photos on.
inline constexpr int selector_from = 5;
bool selector_visible(int count);
// The photo of the selector's entry `index` (0-based), or nothing when no photo has it.
std::optional<int> photo_of_selector_index(int index, int count);

// A slide show needs two photos, and does not run while a record is edited.
bool slide_show_enabled(int count, bool editing);

// The slide show without its timer: the window calls tick() at each timer tick (once a
// second) and shows the photo it gives. A photo stays three ticks; after the last photo the
// show starts again with the first. It runs until its button or another command stops it.
class SlideShow {
public:
    static constexpr int ticks_per_photo = 3;

    bool running() const { return running_; }
    // Ticks left before the next photo.
    int countdown() const { return countdown_; }
    // The slide-show button: starts a stopped show, stops a running one, and counts a full
    // three ticks either way.
    void toggle();
    // The commands that end a show whatever its state (kind buttons, editing, list, search).
    void stop() { running_ = false; }
    // The photo to show at this tick, or nothing (stopped, still counting, or no photos).
    std::optional<int> tick(int current, int count);

private:
    bool running_ = false;
    int countdown_ = ticks_per_photo;
};

} // namespace photo_browsing
