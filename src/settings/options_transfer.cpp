// The options between the settings lines and the options dialog, and into force on the main
// window; the administrator menu's way in.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <functional>

#include "analyses/analysis_pages.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "records/core/shown_record.h"
#include "records/record_sheet.h"
#include "settings/admin_menu.h"
#include "settings/core/settings.h"
#include "settings/frm_menu_secret.h"
#include "settings/options_dialog.h"
#include "settings/options_transfer.h"
#include "settings/settings_file.h"
#include "widgets/colour.h"
#include "widgets/picture_box.h"
#include "window/frm_merovandilstek.h"

namespace {

// Runs `action` on every double click the watched widget receives, and lets the widget handle
// the click as usual (a double click in a text box still selects a word).
class DoubleClickWatcher : public QObject {
public:
    // The watcher is parented to the object it is given, and connect_options passes the notes box,
    // so it is deleted along with that box.
    DoubleClickWatcher(QObject *parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Every double click runs the action, and the event is still passed to the base filter,
        // which lets it go on to the widget.
        if (event->type() == QEvent::MouseButtonDblClick) action_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

// A box state kept in the settings as a digit: 0 unticked, 1 ticked, 2 greyed. Any other number
// is a state no box has; it counts as ticked, which is what a value that is not 0 meant to
// every reader of the line.
Qt::CheckState state_of(double value) {
    // These are exact comparisons on a double, so 0.5 or 3 both read as ticked.
    if (value == 0) return Qt::Unchecked;
    if (value == 2) return Qt::PartiallyChecked;
    return Qt::Checked;
}

// This is the inverse of state_of for the three box states. A value outside them reaches the final
// return and is written as "1".
QString digit_of(Qt::CheckState state) {
    switch (state) {
    case Qt::Unchecked:
        return QStringLiteral("0");
    case Qt::PartiallyChecked:
        return QStringLiteral("2");
    case Qt::Checked:
        break;
    }
    return QStringLiteral("1");
}

// A port as the transfers take it; 0 (their default port) when the text gives none they can use.
int port_of(const QString &text) {
    // The port is 0 when integer<quint16> gives no value for the number val reads, and also when
    // that number is 0.
    const std::optional<quint16> port = value_text::integer<quint16>(value_text::val(text));
    return port && *port >= 1 ? *port : 0;
}

} // namespace

// Only a reference to the window is kept, so the window must outlive these options.
Options::Options(frm_merovandilstek &w) : w_(w) {}

Options::~Options() = default;

void Options::connect_options() {
    // The window is the context object here, so the connection ends when the window is destroyed.
    QObject::connect(w_.menu(QStringLiteral("mnu_option")), &QAction::triggered, &w_,
                     [this] { mnu_option_Click(); });
    // The filter sits on the viewport because a plain text edit receives its mouse events there,
    // not on the edit itself.
    w_.sheet().txt_remarques->viewport()->installEventFilter(
        new DoubleClickWatcher(w_.sheet().txt_remarques, [this] { w_.admin().txt_remarques_DblClick(); }));
}

void Options::mnu_option_Click() {
    w_.initialisationTimer_bg();
    Charge_option();
    w_.analysis_pages().Coupe_sujet();
    Dialog3 *d = dialog3();
    d->select_tab(1);
    if (w_.settings().get(SettingsLine::use_proxy) != QStringLiteral("0"))
        d->Option2->setChecked(true);
    else
        d->Option1->setChecked(true);
    d->montrer();
    // A dialog closed with no result, or with "Annuler", leaves every line and the connection
    // untouched. Any other result applies the options and saves them.
    if (d->résultat_dialog.isEmpty() || d->résultat_dialog == QStringLiteral("Annuler")) return;
    Applique_option();
}

void Options::Charge_option() {
    Dialog3 *d = dialog3();
    w_.analysis_pages().nom_paramètres();
    d->cbo_acces_type->setEditText(w_.settings().get(SettingsLine::access_type));
    d->txt_password->setText(w_.settings().get(SettingsLine::proxy_password));
    d->cbo_Protocol->setEditText(w_.settings().get(SettingsLine::protocol));
    d->txt_proxy->setText(w_.settings().get(SettingsLine::proxy_address));
    d->txt_port->setText(w_.settings().get(SettingsLine::proxy_port));
    d->txt_user_name->setText(w_.settings().get(SettingsLine::proxy_user));

    // Only the exact text "0" means no proxy. An empty line or "00" selects the proxy.
    if (w_.settings().get(SettingsLine::use_proxy) != QStringLiteral("0")) {
        d->Option1->setChecked(false);
        d->Option2->setChecked(true);
    } else {
        d->Option1->setChecked(true);
        d->Option2->setChecked(false);
    }

    // Box k, counted from 0, shows search switch k + 1, so the boxes keep the order in which
    // Applique_option writes the digits.
    const QList<QCheckBox *> boxes = d->filter_boxes();
    for (int k = 0; k < boxes.size(); ++k)
        // A missing digit or another character reads as an unticked box.
        boxes[k]->setCheckState(state_of(std::max(0, w_.settings().search_switch(SearchSwitch(k + 1)))));

    d->txt_timer_bg->setText(w_.settings().get(SettingsLine::idle_delay));
    d->chk_co2->setChecked(value_text::val(w_.settings().get(SettingsLine::compute_co2)) != 0);
    // Full screen uses the three-state digit, while CO2 is only zero or not zero.
    d->chk_fscreen->setCheckState(state_of(value_text::val(w_.settings().get(SettingsLine::full_screen))));
}

void Options::Applique_option() {
    Dialog3 *d = dialog3();

    w_.settings().set_keeping_saved_state(SettingsLine::background, w_.fond_choisi);
    // A background that is not a path is read as a colour number. Text that gives no number paints
    // colour 0.
    if (paths::looks_like_path(w_.fond_choisi)) {
        w_.affiche_background();
    } else {
        w_.Pct_background->drop_picture();
        w_.Pct_background->set_back_colour(
            colour_number::to_colour(colour_number::from_text(w_.fond_choisi).value_or(0)));
    }

    w_.settings().set_keeping_saved_state(SettingsLine::ambience_colour, w_.couleur_ambiance);
    w_.settings().set_keeping_saved_state(SettingsLine::full_screen, digit_of(d->chk_fscreen->checkState()));

    w_.settings().set_keeping_saved_state(SettingsLine::access_type, d->cbo_acces_type->currentText());
    w_.settings().set_keeping_saved_state(SettingsLine::proxy_password, d->txt_password->text());
    w_.settings().set_keeping_saved_state(SettingsLine::protocol, d->cbo_Protocol->currentText());
    w_.settings().set_keeping_saved_state(SettingsLine::proxy_address, d->txt_proxy->text());
    w_.settings().set_keeping_saved_state(SettingsLine::proxy_port, d->txt_port->text());
    w_.settings().set_keeping_saved_state(SettingsLine::proxy_user, d->txt_user_name->text());

    // Without a proxy, the connection falls back to the default access and protocol 1. The proxy
    // fields are still saved for the next time.
    if (d->Option1->isChecked()) {
        w_.settings().set_keeping_saved_state(SettingsLine::use_proxy, QStringLiteral("0"));
        w_.Inet1->access_type = inet::use_default;
        w_.Inet1->protocol = 1;
    } else {
        w_.settings().set_keeping_saved_state(SettingsLine::use_proxy, QStringLiteral("1"));
        // These values are read back from the lines just written. An access type or protocol that
        // is not a whole number becomes 0.
        w_.Inet1->access_type =
            value_text::integer<int>(value_text::val(w_.settings().get(SettingsLine::access_type)))
                .value_or(0);
        w_.Inet1->password = w_.settings().get(SettingsLine::proxy_password);
        w_.Inet1->protocol =
            value_text::integer<int>(value_text::val(w_.settings().get(SettingsLine::protocol))).value_or(0);
        w_.Inet1->proxy = w_.settings().get(SettingsLine::proxy_address);
        w_.Inet1->remote_port = port_of(w_.settings().get(SettingsLine::proxy_port));
        w_.Inet1->user_name = w_.settings().get(SettingsLine::proxy_user);
    }

    // One digit per box, in box order, is written. For example, ticked, unticked and greyed give
    // "102".
    QString switches;
    for (QCheckBox *box : d->filter_boxes())
        switches += digit_of(box->checkState());
    w_.settings().set_keeping_saved_state(SettingsLine::search_switches, switches);

    // The delay is stored as the number val reads from the box. A zero stops the idle timer, and
    // anything else restarts it with the new delay.
    w_.settings().set_keeping_saved_state(SettingsLine::idle_delay,
                                          value_text::number(value_text::val(d->txt_timer_bg->text())));
    if (value_text::val(w_.settings().get(SettingsLine::idle_delay)) == 0)
        w_.Timer_bg->set_enabled(false);
    else
        w_.initialisationTimer_bg();

    QStringList names;
    // The twelve names are taken from txt_a[1] to txt_a[12], joined by tabs, and then handed to
    // the analysis pages again.
    for (int k = 1; k <= 12; ++k)
        names.append(d->txt_a[k]->text());
    w_.settings().set_keeping_saved_state(SettingsLine::parameter_names, names.join(QChar(9)));
    w_.analysis_pages().nom_paramètres();
    w_.settings().set_keeping_saved_state(
        SettingsLine::compute_co2, d->chk_co2->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    // In analysis mode the shown analysis is run again, now with the new names and the new CO2
    // choice.
    if (w_.shown().mode_analyse()) w_.analysis_pages().analysis().cmd_analyse_Click();

    // The file is written only after every line has been set, so one save covers all the changes.
    w_.settings_file().Sauve_ini();
}

Dialog3 *Options::dialog3() {
    // The dialog is built on first use and kept between openings. After unload_dialog, the next
    // call builds a new one.
    if (!dialog3_) dialog3_ = std::make_unique<Dialog3>(w_);
    return dialog3_.get();
}

void Options::unload_dialog() {
    dialog3_.reset();
}
