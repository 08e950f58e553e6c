#pragma once

// The windows are designed for Arial at 8 points: every caption of a button was measured in it.
// Where Arial itself is missing its metric twin Liberation Sans stands in (same widths), so
// captions fit their buttons on every machine that has either.
namespace design_font {

// Makes the design font the font of every window of the program; a second call does nothing.
void install();

} // namespace design_font
