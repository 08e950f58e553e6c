#pragma once

#include <QObject>
#include <memory>

#include "platform/core/end_signals.h"

class Dialog;
class frm_merovandilstek;
namespace prompts {
class Unattended;
}

// The ends that come to the program from outside its window: SIGTERM, SIGHUP and SIGINT, the
// desktop session manager's save request, checkpoint and "die", and an exit() the program did not
// make itself. Each keeps the records as closing keeps them, and asks only where someone can
// answer.
class ProgramEnd : public QObject {
public:
    explicit ProgramEnd(frm_merovandilstek &w);
    ~ProgramEnd() override;

    // From the end of the start-up to the shutdown, the signals and the session's end come here.
    void watch();
    // The shutdown has begun: a second request to end takes the signal's default, and an exit()
    // finds nothing more to keep.
    void stop_watching();
    // The session manager asks for what the program holds to be kept, before a shutdown or for a
    // checkpoint alike (it does not say which). With `may_ask`, the save question of closing, put
    // over whatever window is open; without, the save an unattended end makes. The program goes
    // on either way; false (the manager then cancels a shutdown) where the records were to be
    // saved and were not.
    bool session_save_request(bool may_ask);
    // The session manager's "die": the program ends as closing does once the windows open over
    // it have returned, asking nothing more. Records the user chose not to save at the save
    // request stay unsaved; anything else unsaved ends as `end_unattended` ends it.
    void session_dies();
    // The process ends by an exit() the program did not make (Qt's, at a broken display
    // connection): the records are written where that needs no question, nothing else is done.
    void save_at_exit();
    // The program ends with no one there to answer (SIGTERM, SIGHUP, SIGINT, a session end without
    // questions): nothing is asked; the record being added or modified is stored as the close
    // question's Yes stores it, and the records are saved where that needs no question, else kept
    // in a new file the next start names.
    void end_unattended();
    // The process's exit status once the program has ended: not 0 when records or measurements
    // were lost (an unattended end found no file to keep them in, and said so on standard error).
    int exit_status() const { return records_lost_ || measurements_lost_ ? 1 : 0; }
    // The save request's own question window goes with the program's other windows.
    void unload_question();

private:
    frm_merovandilstek &w_;
    std::unique_ptr<EndSignals::Watch> signals_;
    // Held from an unattended end's start, whatever code runs until the end.
    std::unique_ptr<prompts::Unattended> no_one_to_ask_;
    // The times an end waited for a question's own loop to return.
    int end_waits_ = 0;
    int die_waits_ = 0;
    // The last keep of this end found no file for them.
    bool records_lost_ = false;
    bool measurements_lost_ = false;
    // The user answered the save request's question "do not save", and nothing changed since
    // (records, settings or measurements): whatever ends the program keeps to it, for all alike.
    bool declined_at_save_request_ = false;
    // The manager's "die" came: nothing asks, and the end waits for the open windows' loops.
    bool dying_ = false;
    // Takes the "die", which Qt sends as the application's quit event.
    std::unique_ptr<QObject> die_watch_;
    // Put over whatever is open: the shared question window may be asking already.
    std::unique_ptr<Dialog> question_;

    // The unattended end's keeping of records its saves could not write; `report`: the last one,
    // which says on standard error what could not be kept.
    void keep_unsaved_records(bool report);
    // The end once the windows' loops have returned, after a "die" the user answered for.
    void end_after_die();
    // The end after the user chose not to save at the save request, nothing changed since:
    // nothing is written.
    void end_as_declined();
    // The controller window's measurements kept as the records are; `report` as there.
    void keep_measurements(bool report);
    // True (`again` then runs a little later) while a window's own loop still runs below the end;
    // each time, the window waiting for an answer is closed as its close box closes it.
    bool wait_for_open_loops(int &waits, void (ProgramEnd::*again)());
};
