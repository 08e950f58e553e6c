#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Every control carries the name tests and tools find it by; these make that one step.
template <typename T> T *named(T *control, const char *name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// A new control of type T on `parent`, named.
template <typename T> T *make_named(QWidget *parent, const char *name) {
    return named(new T(parent), name);
}

// The kinds of control the main window's parts are made of, each made the one way the window
// wants it.
namespace controls {

// A button that Return and Enter press, as the space bar and a click do.
QPushButton *button(QWidget *area, const char *name);
// A box that takes typed text, of one line as line() makes it, and offers its list without
// completing as one types. An
// editable combo box would make a completer of its own, which costs more at start-up than the
// box itself: each box is handed one completer, made once for the program, and lets it go at
// once.
QComboBox *combo(QWidget *area, const char *name);
// A box of one line: each line end the user brings into it (typed, pasted or dropped) becomes a
// blank and any other control character is left out, while a text the program sets stays as it
// is; `to_handler` leaves a line end that ends the text, as a return, to the box's own change
// handler.
enum class FinalReturn { blank, to_handler };
QLineEdit *line(QWidget *area, const char *name, FinalReturn final_return = FinalReturn::blank);
// The caption boxes show the caption of the field below them; the user does not type there,
// and the Tab key passes them by.
QLineEdit *caption(QWidget *area, const char *name, int height);
// A box of several lines, which the Tab key leaves as it leaves a line. It keeps the line ends
// the user brings into it and takes the rest as a box of one line does (typed_text).
QPlainTextEdit *multi_line(QWidget *area, const char *name);
// A click on a picture is the picture's, not a click on the window around it.
QLabel *picture(QWidget *area, const char *name);
QDateEdit *date(QWidget *area, const char *name);
QCheckBox *check(QWidget *area, const char *name);

} // namespace controls
