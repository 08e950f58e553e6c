#pragma once

class frm_merovandilstek;

// Start-up asks for the maker's page once the window is painted. Against the tests' closed port
// that run fails at once, with its beep; a test that counts what the program shows lets it end
// first, so that what it counts afterwards is its own.
void wait_for_startup_page(frm_merovandilstek &w);
