#pragma once

class frm_merovandilstek;

// Start-up asks for the maker's page once the window is painted. Against the tests' closed port
// that run fails at once, with its beep; a test that counts what the program shows lets it end
// first, so that what it counts afterwards is its own.
void wait_for_startup_page(frm_merovandilstek &w);

// Runs of the shared transfer control (the advertisement page, the feeds, a refresh) go on
// from each answer after the call that starts them has returned: a test that reads what a run
// left waits for its end first.
void wait_for_runs();
// The start-up's deferred steps (page, feeds, notices, news window) go on from the event loop
// after Form_Load has returned: a test that counts what came after them waits for their end.
void wait_for_start_up(frm_merovandilstek &w);
