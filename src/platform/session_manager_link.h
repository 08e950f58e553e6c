#pragma once

// The program's link to the desktop's session manager, which Qt opens at start-up when the
// desktop names one.
namespace session_manager_link {

// From now on, a manager that goes away (it crashed, or its connection broke) costs the program
// only its session: the ICE library's own handler would end the process on the spot, with
// whatever the user had not saved.
void outlive_the_manager();

} // namespace session_manager_link
