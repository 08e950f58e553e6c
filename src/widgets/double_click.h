#pragma once

#include <functional>

class QWidget;

// Runs `action` at every double click `watched` receives, and lets the widget handle the click
// as usual (a double click in a text box still selects a word). The watch ends with `owner`.
void on_double_click(QWidget *watched, QWidget *owner, std::function<void()> action);
