#pragma once

// The desktop's own widget style with one picture drawn in code instead of read from an image
// file: the menu bar asks for its overflow arrow as it is made, and reading that first image
// file made Qt load and probe every installed image plugin before the window could appear.
// Buttons, combo boxes and date boxes of equal colours share the pictures the style keeps of
// their panels, where each control with colours of its own would have drawn its panel afresh.
namespace program_style {

// Puts the style in place for every window of the program; a second call does nothing.
void install();

} // namespace program_style
