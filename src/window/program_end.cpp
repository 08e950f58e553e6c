#include "window/program_end.h"

#include <QApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "iks/iks.h"
#include "platform/prompts.h"
#include "platform/session_manager_link.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "settings/core/settings.h"
#include "widgets/dialog.h"
#include "window/frm_merovandilstek.h"

namespace {
// Qt's session manager hands the manager's "die" to the application as its quit event, sent on the
// spot; the program's own quit comes once its window has ended.
class QuitWatch : public QObject {
public:
    // `on_quit` (never empty): whether the quit event was taken, and goes no further.
    explicit QuitWatch(std::function<bool()> on_quit) : on_quit_(std::move(on_quit)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        return watched == QCoreApplication::instance() && event->type() == QEvent::Quit && on_quit_();
    }

private:
    std::function<bool()> on_quit_;
};

// The end whose records an exit the program did not make itself still has to keep.
ProgramEnd *end_at_exit = nullptr;

void keep_records_at_exit() {
    if (end_at_exit) end_at_exit->save_at_exit();
}
} // namespace

ProgramEnd::ProgramEnd(frm_merovandilstek &w) : w_(w) {}

ProgramEnd::~ProgramEnd() {
    if (end_at_exit == this) end_at_exit = nullptr;
}

void ProgramEnd::watch() {
    signals_ = std::make_unique<EndSignals::Watch>();
    connect(&EndSignals::instance(), &EndSignals::end_requested, this, [this] { end_unattended(); });
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // Asking the manager whether questions may be put is what lets them be put.
        const bool may_ask = manager.allowsInteraction();
        if (!session_save_request(may_ask)) manager.cancel();
        if (may_ask) manager.release();
    });
    die_watch_ = std::make_unique<QuitWatch>([this] {
        if (w_.unloaded()) return false;
        session_dies();
        return true;
    });
    qApp->installEventFilter(die_watch_.get());
    // A manager that goes away leaves the program running, without a session.
    session_manager_link::outlive_the_manager();
    // Qt ends the process itself where the display's connection breaks: the records are written
    // on the way out.
    static const bool at_exit = std::atexit(keep_records_at_exit) == 0;
    Q_UNUSED(at_exit);
    end_at_exit = this;
    // A "do not save" holds for the records and the measurements as they were when it was given:
    // any change the user makes since (a record written, an edit begun or ended, another file, a
    // setting, the accepted measurements) ends it for both.
    const auto changed = [this] { declined_at_save_request_ = false; };
    connect(&w_.records(), &RecordStore::records_changed, this, changed);
    connect(&w_.records(), &RecordStore::table_replaced, this, changed);
    connect(&w_.shown(), &ShownRecord::edit_changed, this, changed);
    connect(&w_.settings(), &Settings::line_changed, this, changed);
    w_.iks().follow_end([this] { return declined_at_save_request_; }, changed);
}

void ProgramEnd::stop_watching() {
    if (end_at_exit == this) end_at_exit = nullptr;
    signals_.reset();
}

void ProgramEnd::unload_question() {
    question_.reset();
}

bool ProgramEnd::session_save_request(bool may_ask) {
    // An end under way saves what it can by itself.
    if (w_.unloaded() || dying_ || prompts::unattended()) return true;
    // A new request means the manager's shutdown before it, if any, did not happen: what the user
    // declined then is asked about again.
    declined_at_save_request_ = false;
    if (!may_ask) {
        // As an unattended end's first save: written where that needs no question.
        const prompts::Unattended no_one_to_ask;
        return w_.data_file_commands().Enregistrer_fichiers(SaveStart::program);
    }
    const FailureReports::Scope one_message_per_file(w_.reported_failures());
    // A question window of its own, over whatever is open: the shared one may be asking already,
    // its loop running below, and nothing is closed or unloaded here, since the loops of the
    // windows open below this request still have to return. A checkpoint looks the same, and the
    // program goes on after it. One answer covers the records, the settings and the controller
    // window's measurements alike, whatever window is open.
    if (!question_) question_ = std::make_unique<Dialog>(w_);
    const DataFileCommands::SessionAnswer answer = w_.data_file_commands().session_save_question(
        *question_, w_.iks().unsaved_measurements(), [this] { return w_.iks().save_measurements(); });
    if (w_.unloaded() || dying_) return true;
    if (answer == DataFileCommands::SessionAnswer::declined) declined_at_save_request_ = true;
    // The third answer withdraws from the session's end: the manager cancels its shutdown.
    return answer == DataFileCommands::SessionAnswer::saved ||
           answer == DataFileCommands::SessionAnswer::declined;
}

void ProgramEnd::session_dies() {
    if (w_.unloaded() || dying_) return;
    if (!declined_at_save_request_) {
        end_unattended();
        return;
    }
    end_as_declined();
}

void ProgramEnd::end_as_declined() {
    // The user chose not to save at the save request: nothing is written and nothing more is asked.
    dying_ = true;
    if (!no_one_to_ask_) no_one_to_ask_ = std::make_unique<prompts::Unattended>();
    w_.stop_timers();
    end_after_die();
}

bool ProgramEnd::wait_for_open_loops(int &waits, void (ProgramEnd::*again)()) {
    // A window waiting for an answer runs an event loop of its own, with the code that opened it
    // still below: it is closed as its close box closes it, and the end comes once that code has
    // gone on. A loop that does not end soon is not waited for.
    QWidget *waiting = QApplication::activePopupWidget();
    if (!waiting) waiting = QApplication::activeModalWidget();
    if ((!waiting && QThread::currentThread()->loopLevel() <= 1) || waits >= 100) return false;
    ++waits;
    if (waiting) waiting->close();
    QTimer::singleShot(20, this, [this, again] { (this->*again)(); });
    return true;
}

void ProgramEnd::end_after_die() {
    if (w_.unloaded()) return;
    if (wait_for_open_loops(die_waits_, &ProgramEnd::end_after_die)) return;
    w_.iks().unload_window(true);
    w_.finish(false);
    w_.hide();
}

void ProgramEnd::save_at_exit() {
    // What the user chose not to save at the session's question stays unsaved here too.
    if (w_.unloaded() || declined_at_save_request_) return;
    // No window may run now, nor will the event loop turn again: the records and settings are
    // written where that needs no question, and no view follows.
    const prompts::Unattended no_one_to_ask;
    const QSignalBlocker records_quiet(&w_.records());
    const QSignalBlocker settings_quiet(&w_.settings());
    // As at any other end: the record being added or modified is stored, its values read from
    // the sheet's boxes, which hold them without the display.
    w_.data_file_commands().accept_edit_in_progress();
    w_.data_file_commands().Enregistrer_fichiers(SaveStart::program);
    // Records their data file cannot take go into a file of their own, as at any other end, and
    // so do the controller window's measurements.
    keep_unsaved_records(true);
    keep_measurements(true);
}

void ProgramEnd::end_unattended() {
    if (w_.unloaded()) return;
    // What the user chose not to save at the session's question, nothing changed since, stays
    // unsaved: the data file and its backup keep what they hold.
    if (!no_one_to_ask_ && declined_at_save_request_) {
        end_as_declined();
        return;
    }
    if (!no_one_to_ask_) {
        // From now on no one is there to answer, whatever code runs until the end.
        no_one_to_ask_ = std::make_unique<prompts::Unattended>();
        w_.stop_timers();
        // The record being added or modified is part of what the close question's Yes keeps.
        w_.data_file_commands().accept_edit_in_progress();
        // As Quit's last save: written where no question is needed; a file that may be written
        // over only on the user's word is left as it is, and the records go into a file of their
        // own. At once: the code below a question that waits goes on once the question is closed
        // (as No, which drops what it asked about), and may end the program itself.
        w_.data_file_commands().Enregistrer_fichiers(SaveStart::program);
        keep_unsaved_records(false);
        keep_measurements(false);
    }
    if (wait_for_open_loops(end_waits_, &ProgramEnd::end_unattended)) return;
    // What the code below a closed question did since; the measurements while their window still
    // holds them.
    keep_measurements(true);
    w_.iks().unload_window(true);
    w_.data_file_commands().Enregistrer_fichiers(SaveStart::program);
    keep_unsaved_records(true);
    w_.finish(true);
    w_.hide();
}

void ProgramEnd::keep_unsaved_records(bool report) {
    QString kept, error;
    const bool done = w_.data_file_commands().keep_unsaved_records(&kept, &error);
    records_lost_ = !done;
    if (!report) return;
    // No window is left to tell it in, and the next start could not name a file, or finds it
    // only where it looks.
    if (!done)
        std::fprintf(stderr,
                     "merovandilstek: the unsaved records could not be kept in any file, and are lost: %s\n",
                     qPrintable(error));
    else if (!error.isEmpty())
        std::fprintf(stderr,
                     "merovandilstek: the unsaved records were kept in \"%s\"; the list of kept files could "
                     "not be written: %s\n",
                     qPrintable(kept), qPrintable(error));
}

void ProgramEnd::keep_measurements(bool report) {
    QString kept, error;
    if (w_.iks().keep_at_end(&kept, &error)) {
        if (report && !kept.isEmpty() && !error.isEmpty())
            std::fprintf(stderr,
                         "merovandilstek: the unsaved measurements were kept in \"%s\"; the list of kept "
                         "files could not be written: %s\n",
                         qPrintable(kept), qPrintable(error));
        measurements_lost_ = false;
        return;
    }
    measurements_lost_ = true;
    if (report)
        std::fprintf(
            stderr,
            "merovandilstek: the unsaved measurements could not be kept in any file, and are lost: %s\n",
            qPrintable(error));
}
