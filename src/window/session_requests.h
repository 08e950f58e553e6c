#pragma once

#include <QObject>
#include <memory>

#include "widgets/dialog.h"

// What the frame keeps of the desktop session manager's requests from one to the next: the
// question window of its own, the user's answer at the save request, and the "die" under way.
struct SessionRequests {
    // The user answered the save request's question "do not save": the "die" keeps to it.
    bool declined_at_save_request = false;
    // The manager's "die" came: nothing asks, and the end waits for the open windows' loops.
    bool dying = false;
    int die_waits = 0;
    // Takes the "die", which Qt sends as the application's quit event.
    std::unique_ptr<QObject> die_watch;
    // Put over whatever is open: the shared question window may be asking already.
    std::unique_ptr<Dialog> question;
};
