#pragma once

#include <QString>

// A failure of the start-up that ends it: the number and description the user is shown.
struct StartupError {
    int number = 0;
    QString description;
};
