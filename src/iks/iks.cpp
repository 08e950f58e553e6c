/*
 * Forwards the part's calls to its window, made on the first use of the menu entry and kept.
 * Opening raises a window that is already loaded, else loads the same object again and shows it,
 * so its state carries over from one opening to the next. Before any window exists, the end and
 * session calls answer as having nothing to save. The data file's name then comes from iks.ini,
 * read straight from the program folder.
 */
#include "iks/iks.h"

#include <QAction>
#include <QFile>

#include "iks/core/iks_ini.h"
#include "iks/frm_iks.h"
#include "platform/core/paths.h"
#include "widgets/menus.h"

Iks::Iks(const Owners &owners) : owners_(owners) {}

Iks::~Iks() = default;

void Iks::connect_menu() {
    QObject::connect(owners_.menus.action(QStringLiteral("mnu_iks")), &QAction::triggered, &owners_.window,
                     [this] { mnu_iks_Click(); });
}

void Iks::mnu_iks_Click() {
    if (frm_iks_ && frm_iks_->loaded()) {
        frm_iks_->raise();
        frm_iks_->activateWindow();
        return;
    }
    if (!frm_iks_) frm_iks_ = std::make_unique<frm_iks>(*this, owners_);
    frm_iks_->Form_Load();
    frm_iks_->show();
}

bool Iks::unload_window(bool terminate) {
    // A window never made or already closed counts as closed, so the caller's close goes on.
    if (!frm_iks_ || !frm_iks_->loaded()) return true;
    return frm_iks_->Form_Unload(terminate);
}

bool Iks::keep_at_end(QString *kept, QString *error) {
    return !frm_iks_ || frm_iks_->keep_at_end(kept, error);
}

QString Iks::unsaved_measurements() const {
    return frm_iks_ ? frm_iks_->unsaved_summary() : QString();
}

QString Iks::data_file_named() const {
    // An open window answers from its own settings, which its close writes to iks.ini.
    if (frm_iks_ && frm_iks_->loaded()) return frm_iks_->settings().value(0);
    // Read as the window reads it, but never made here: a start that did not open the window
    // leaves the program folder as it found it.
    QFile ini(paths::in_program_folder(QStringLiteral("iks.ini")));
    if (!ini.open(QIODevice::ReadOnly)) return {};
    return iks_ini::parse(ini.read(iks_ini::max_bytes)).value(0);
}

bool Iks::save_measurements() {
    // With no window or nothing unsaved, this counts as saved, so save_for_session runs only when
    // there is something to write.
    return !frm_iks_ || frm_iks_->unsaved_summary().isEmpty() || frm_iks_->save_for_session();
}

void Iks::follow_end(std::function<bool()> declined, std::function<void()> changed) {
    end_declined_ = std::move(declined);
    end_changed_ = std::move(changed);
}

void Iks::set_graphs(std::function<void(iks_rows::AcceptedSet set, QWidget *opener)> open,
                     std::function<bool()> shown) {
    open_graphs_ = std::move(open);
    graphs_shown_ = std::move(shown);
}

void Iks::open_graphs(iks_rows::AcceptedSet set, QWidget *opener) const {
    open_graphs_(std::move(set), opener);
}

bool Iks::graphs_shown() const {
    return graphs_shown_();
}
