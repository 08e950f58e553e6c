#pragma once

#include <QString>
#include <QWidget>

// Every control carries the name tests and tools find it by; these make that one step.
template <typename T> T *named(T *control, const char *name) {
    control->setObjectName(QString::fromUtf8(name));
    return control;
}

// A new control of type T on `parent`, named.
template <typename T> T *make_named(QWidget *parent, const char *name) {
    return named(new T(parent), name);
}
