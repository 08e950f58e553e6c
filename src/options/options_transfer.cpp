// The options between the settings lines and the options dialog, and into force on the main
// window; the administrator menu's way in.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "options/core/option_values.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "platform/core/value_text.h"
#include "platform/inet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/menus.h"

namespace {

// A port as the transfers take it; 0 (their default port) when the text gives none they can use.
int port_of(const QString &text) {
    // A text that does not read as a number in quint16's range gives no port, and 0 is refused as
    // well; "8080" gives 8080, while "0" or "abc" give 0.
    const std::optional<quint16> port = value_text::integer<quint16>(value_text::val(text));
    return port && *port >= 1 ? *port : 0;
}

} // namespace

Options::Options(const Owners &owners)
    : window_(owners.window), settings_(owners.settings), settings_file_(owners.settings_file),
      texts_(owners.texts), menus_(owners.menus), idle_countdown_(owners.idle_countdown),
      transfer_(owners.transfer) {}

Options::~Options() = default;

// The window is the connection's context object, so the entry stops reaching these options once
// the main window is destroyed.
void Options::connect_options() {
    QObject::connect(menus_.action(QStringLiteral("mnu_option")), &QAction::triggered, &window_,
                     [this] { mnu_option_Click(); });
}

// While no button has chosen a background, the line in force stands as the choice, so OK rewrites
// the same value.
QString Options::fond_choisi() const {
    return fond_choisi_ ? *fond_choisi_ : settings_.get(SettingsLine::background);
}

void Options::cut_subject() {
    emit word_boxes_changed();
}

parameter_names::Markers Options::markers() const {
    return hooks_.markers();
}

void Options::set_markers(parameter_names::Markers markers) const {
    hooks_.set_markers(markers);
}

// The order matters: the settings reach the controls and the subject words are cut before the
// dialog shows. Any use_proxy text other than "0", empty included, opens on the proxy connection.
// The result is empty when the window was closed, and that is taken as Cancel, so only "OK"
// applies the options.
void Options::mnu_option_Click() {
    idle_countdown_.restart();
    Charge_option();
    cut_subject();
    Dialog3 *d = dialog3();
    d->select_tab(1);
    d->show_connection(settings_.get(SettingsLine::use_proxy) != QStringLiteral("0"));
    d->montrer();
    if (d->résultat_dialog().isEmpty() || d->résultat_dialog() == QStringLiteral("Annuler")) return;
    Applique_option();
}

void Options::Charge_option() {
    // The dialog is made up front only when the values cannot be shown without running the
    // controls' handling. The parameter names requested next may still make it, so dialog3_ is
    // tested again after the signal.
    if (!dialog3_ && !option_values::shown_plainly(settings_, values_)) dialog3();
    emit parameter_names_requested();
    // A name the boxes could not take as it stands has made the dialog.
    if (dialog3_)
        dialog3_->show_settings(settings_);
    else
        show_settings_in_values();
}

void Options::show_settings_in_values() {
    const Settings &s = settings_;
    values_.access_type = s.get(SettingsLine::access_type);
    values_.password = s.get(SettingsLine::proxy_password);
    values_.protocol = s.get(SettingsLine::protocol);
    values_.proxy = s.get(SettingsLine::proxy_address);
    values_.port = s.get(SettingsLine::proxy_port);
    values_.user = s.get(SettingsLine::proxy_user);
    values_.connection = s.get(SettingsLine::use_proxy) != QStringLiteral("0")
                             ? option_values::Connection::proxy
                             : option_values::Connection::direct;
    // The switches are numbered from 1 in the settings, hence k + 1; a negative reading is clamped
    // to 0.
    for (int k = 0; k < option_values::switch_count; ++k) {
        // A missing digit or another character reads as an unticked box.
        const option_values::Box now =
            option_values::box_of(std::max(0, s.search_switch(SearchSwitch(k + 1))));
        // Only a change between unticked and any ticked state counts; a box going from one ticked
        // state to another cuts nothing.
        const bool toggled =
            (values_.switches[k] == option_values::unticked) != (now == option_values::unticked);
        values_.switches[k] = now;
        // A word box ticked or unticked cuts the subject again at once.
        if (toggled && k < option_values::word_count) cut_subject();
    }
    values_.idle_delay = s.get(SettingsLine::idle_delay);
    values_.full_screen = option_values::box_of(value_text::val(s.get(SettingsLine::full_screen)));
}

option_values::Values Options::current() const {
    return dialog3_ ? dialog3_->values() : values_;
}

// Every line is written with set_keeping_saved_state, and the file is written once, at the end, by
// Sauve_ini.
void Options::Applique_option() {
    Settings &settings = settings_;
    settings.set_keeping_saved_state(SettingsLine::background, fond_choisi());
    // The choice is the setting now: the background area paints what the line holds.
    fond_choisi_.reset();
    emit background_applied();

    settings.set_keeping_saved_state(SettingsLine::ambience_colour, couleur_ambiance_);
    const option_values::Values shown = current();
    settings.set_keeping_saved_state(SettingsLine::full_screen, option_values::digit_of(shown.full_screen));
    settings.set_keeping_saved_state(SettingsLine::access_type, shown.access_type);
    settings.set_keeping_saved_state(SettingsLine::proxy_password, shown.password);
    settings.set_keeping_saved_state(SettingsLine::protocol, shown.protocol);
    settings.set_keeping_saved_state(SettingsLine::proxy_address, shown.proxy);
    settings.set_keeping_saved_state(SettingsLine::proxy_port, shown.port);
    settings.set_keeping_saved_state(SettingsLine::proxy_user, shown.user);

    // A direct connection puts the transfer on its default access with protocol 1 and leaves its
    // proxy fields as they were.
    if (shown.connection == option_values::Connection::direct) {
        settings.set_keeping_saved_state(SettingsLine::use_proxy, QStringLiteral("0"));
        transfer_.access_type = inet::use_default;
        transfer_.protocol = 1;
    } else {
        settings.set_keeping_saved_state(SettingsLine::use_proxy, QStringLiteral("1"));
        // These fields are read back from the lines just written, so an access type or protocol
        // that does not read as an integer becomes 0.
        transfer_.access_type =
            value_text::integer<int>(value_text::val(settings.get(SettingsLine::access_type))).value_or(0);
        transfer_.password = settings.get(SettingsLine::proxy_password);
        transfer_.protocol =
            value_text::integer<int>(value_text::val(settings.get(SettingsLine::protocol))).value_or(0);
        transfer_.proxy = settings.get(SettingsLine::proxy_address);
        transfer_.remote_port = port_of(settings.get(SettingsLine::proxy_port));
        transfer_.user_name = settings.get(SettingsLine::proxy_user);
    }

    settings.set_keeping_saved_state(SettingsLine::search_switches, option_values::switches_line(shown));
    // The delay is normalised by kept_number before it is written; a line that keeps 0 stops the
    // idle countdown, and any other value restarts it.
    settings.set_keeping_saved_state(SettingsLine::idle_delay,
                                     value_text::number(value_text::kept_number(shown.idle_delay)));
    if (value_text::kept_number(settings.get(SettingsLine::idle_delay)) == 0)
        idle_countdown_.stop();
    else
        idle_countdown_.restart();

    // The names line is written before parameter_names_requested, so the pages read the new line.
    // current() is then read again, so the CO2 box is taken as it stands after the names came
    // back.
    settings.set_keeping_saved_state(SettingsLine::parameter_names, option_values::names_line(current()));
    emit parameter_names_requested();
    settings.set_keeping_saved_state(SettingsLine::compute_co2,
                                     current().co2 ? QStringLiteral("1") : QStringLiteral("0"));
    emit analysis_options_applied();

    settings_file_.Sauve_ini();
}

// Without the dialog, the kind switches are the ones stored after the word boxes, at word_count +
// k, and any state other than unticked counts as ticked.
std::array<bool, 7> Options::kinds_ticked() const {
    if (dialog3_) return dialog3_->kinds_ticked();
    std::array<bool, 7> ticked{};
    for (int k = 0; k < 7; ++k)
        ticked[k] = values_.switches[option_values::word_count + k] != option_values::unticked;
    return ticked;
}

std::array<bool, 4> Options::words_ticked() const {
    if (dialog3_) return dialog3_->words_ticked();
    std::array<bool, 4> ticked{};
    for (int k = 0; k < 4; ++k)
        ticked[k] = values_.switches[k] != option_values::unticked;
    return ticked;
}

void Options::show_word(int k, const QString &caption) {
    if (dialog3_)
        dialog3_->show_word(k, caption);
    else
        values_.word_captions[k] = caption;
}

// A name the values can take plainly is stored only while the dialog is not made. Any other name
// makes the dialog, so that the box's change handling, such as the CO2 marker search, runs on it.
void Options::show_parameter_name(int k, const QString &name) {
    if (!dialog3_ && option_values::name_taken_plainly(name))
        values_.names[k] = name;
    else
        dialog3()->show_parameter_name(k, name);
}

void Options::allow_full_screen(bool allowed) {
    if (dialog3_)
        dialog3_->allow_full_screen(allowed);
    else
        values_.full_screen_allowed = allowed;
}

// The dialog is made on first use and takes the values kept so far, so it stands as if it had been
// made at start-up.
Dialog3 *Options::dialog3() {
    if (!dialog3_) {
        dialog3_ = std::make_unique<Dialog3>(window_, settings_, texts_, *this);
        dialog3_->take(values_);
    }
    return dialog3_.get();
}

// The values are reset as well, so that a dialog made afterwards does not inherit the switches or
// names of the one destroyed.
void Options::unload_dialog() {
    dialog3_.reset();
    // A dialog made again starts as a new one.
    values_ = option_values::Values();
}
