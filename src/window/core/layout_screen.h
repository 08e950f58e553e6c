#pragma once

// Screen-width rules of the main window. Widths are measured as the window was designed: in
// twips, 15 to a pixel at 96 dots per inch.
namespace layout_screen {

inline constexpr int twips_per_pixel = 15;

inline constexpr int twips(int pixels) {
    return pixels * twips_per_pixel;
}
// A screen of exactly 1024 pixels is the one the window was laid out for: it opens maximised.
inline constexpr bool maximise_at_start(int screen_pixels) {
    return twips(screen_pixels) == 15360;
}
// Full screen is offered from 1200 pixels on, where the side panel fits beside the window.
inline constexpr bool full_screen_allowed(int screen_pixels) {
    return twips(screen_pixels) >= 18000;
}

} // namespace layout_screen
