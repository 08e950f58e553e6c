#pragma once

class QFont;

// The windows are designed for Arial at 8 points: every caption of a button was measured in it.
// Where Arial itself is missing its metric twin Liberation Sans stands in (same widths), so
// captions fit their buttons on every machine that has either.
namespace design_font {

// Makes the design font the font of every window of the program; a second call does nothing.
void install();

// The family of the texts that line up in columns of characters (the blank grid). The program's
// own "TeleText" where the machine really has it; else the fixed-pitch fonts the set-up
// installs, DejaVu Sans Mono and then Liberation Mono; only then the desktop's monospace, which
// differs from one machine to the next (Noto Sans Mono, for one, is not laid out fixed-pitch).
// A family is taken only when Qt lays it out fixed-pitch. Chosen at the first call, once for the
// program's run; the size is the caller's.
QFont fixed_pitch();

} // namespace design_font
