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

#include "analyses/analysis_pages.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "options/options_dialog.h"
#include "options/options_transfer.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/colour.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"

namespace {

// A port as the transfers take it; 0 (their default port) when the text gives none they can use.
int port_of(const QString &text) {
    const std::optional<quint16> port = value_text::integer<quint16>(value_text::val(text));
    return port && *port >= 1 ? *port : 0;
}

} // namespace

Options::Options(frm_merovandilstek &w) : w_(w) {}

Options::~Options() = default;

void Options::connect_options() {
    QObject::connect(w_.menu(QStringLiteral("mnu_option")), &QAction::triggered, &w_,
                     [this] { mnu_option_Click(); });
    w_.sheet().on_remarks_double_click([this] { w_.admin().txt_remarques_DblClick(); });
}

void Options::mnu_option_Click() {
    w_.initialisationTimer_bg();
    Charge_option();
    w_.analysis_pages().Coupe_sujet();
    Dialog3 *d = dialog3();
    d->select_tab(1);
    d->show_connection(w_.settings().get(SettingsLine::use_proxy) != QStringLiteral("0"));
    d->montrer();
    if (d->résultat_dialog().isEmpty() || d->résultat_dialog() == QStringLiteral("Annuler")) return;
    Applique_option();
}

void Options::Charge_option() {
    Dialog3 *d = dialog3();
    w_.analysis_pages().nom_paramètres();
    d->show_settings(w_.settings());
}

void Options::Applique_option() {
    Dialog3 *d = dialog3();

    w_.settings().set_keeping_saved_state(SettingsLine::background, w_.fond_choisi());
    if (paths::looks_like_path(w_.fond_choisi())) {
        w_.affiche_background();
    } else {
        w_.show_background_colour(
            colour_number::to_colour(colour_number::from_text(w_.fond_choisi()).value_or(0)));
    }

    w_.settings().set_keeping_saved_state(SettingsLine::ambience_colour, couleur_ambiance_);
    d->store_display_and_proxy(w_.settings());

    if (d->direct_connection()) {
        w_.settings().set_keeping_saved_state(SettingsLine::use_proxy, QStringLiteral("0"));
        w_.Inet1()->access_type = inet::use_default;
        w_.Inet1()->protocol = 1;
    } else {
        w_.settings().set_keeping_saved_state(SettingsLine::use_proxy, QStringLiteral("1"));
        w_.Inet1()->access_type =
            value_text::integer<int>(value_text::val(w_.settings().get(SettingsLine::access_type)))
                .value_or(0);
        w_.Inet1()->password = w_.settings().get(SettingsLine::proxy_password);
        w_.Inet1()->protocol =
            value_text::integer<int>(value_text::val(w_.settings().get(SettingsLine::protocol))).value_or(0);
        w_.Inet1()->proxy = w_.settings().get(SettingsLine::proxy_address);
        w_.Inet1()->remote_port = port_of(w_.settings().get(SettingsLine::proxy_port));
        w_.Inet1()->user_name = w_.settings().get(SettingsLine::proxy_user);
    }

    d->store_switches_and_delay(w_.settings());
    if (value_text::val(w_.settings().get(SettingsLine::idle_delay)) == 0)
        w_.stop_idle_count();
    else
        w_.initialisationTimer_bg();

    w_.settings().set_keeping_saved_state(SettingsLine::parameter_names, d->parameter_names());
    w_.analysis_pages().nom_paramètres();
    w_.settings().set_keeping_saved_state(SettingsLine::compute_co2,
                                          d->co2_ticked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (w_.sheet().kind_shown() && w_.sheet().current_kind() == RecordKind::analysis)
        w_.analysis_pages().analysis().cmd_analyse_Click();

    w_.settings_file().Sauve_ini();
}

Dialog3 *Options::dialog3() {
    if (!dialog3_) dialog3_ = std::make_unique<Dialog3>(w_);
    return dialog3_.get();
}

void Options::unload_dialog() {
    dialog3_.reset();
}
