#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "analyses/core/parameter_names.h"
#include "options/core/option_values.h"
#include "platform/core/hook.h"

class Dialog3;
class IdleCountdown;
class LanguageTexts;
class Menus;
class QWidget;
class Settings;
class SettingsFile;
namespace inet {
class Transfer;
}

// The options: the options dialog, made on first use, and the transfer of the settings lines
// into it and, after OK, back into the lines and into force. Until the dialog is first asked
// for, its values are kept without its controls: the start-up fills them and puts them into
// force, the searches read them, and the dialog takes them over when it is made.
class Options : public QObject {
    Q_OBJECT
public:
    // `window` is the main window the dialog stands over; `transfer` is the main window's
    // transfer control, whose proxy the options set.
    struct Owners {
        QWidget &window;
        Settings &settings;
        SettingsFile &settings_file;
        LanguageTexts &texts;
        Menus &menus;
        IdleCountdown &idle_countdown;
        inet::Transfer &transfer;
    };
    // What the options ask of the analysis pages, made after them: the columns of the pH and KH
    // markers the CO2 computation reads. The frame sets them once, before the options can be
    // opened.
    struct Hooks {
        Hook<parameter_names::Markers()> markers{"Options::markers"};
        Hook<void(parameter_names::Markers)> set_markers{"Options::set_markers"};
    };
    explicit Options(const Owners &owners);
    ~Options();
    void set_hooks(Hooks hooks) { hooks_ = std::move(hooks); }
    // The hooks no seam set.
    QStringList missing_hooks() const { return hooks::unset(hooks_.markers, hooks_.set_markers); }

    // The options menu entry: the settings into the options dialog, the dialog shown, and after
    // OK the options back into the settings and into force.
    void mnu_option_Click();
    // Settings lines 12 to 20, 37 and 39 into the options dialog.
    void Charge_option();
    // The options dialog into settings lines 11 to 20, 37 to 39, then into force: background,
    // proxy of Inet1, idle countdown; then the settings are saved.
    void Applique_option();
    // The dialog, made now if it is not yet, standing as the options left it.
    Dialog3 *dialog3();
    void unload_dialog();

    // The search's kind switches as they stand: fish, plant, equipment, analysis, logbook, pond,
    // disease.
    std::array<bool, 7> kinds_ticked() const;
    // The four word boxes of the similar search (k from 0): which are ticked, and their captions.
    std::array<bool, 4> words_ticked() const;
    void show_word(int k, const QString &caption);
    // The name box of parameter k (1 to 12), with its change handling.
    void show_parameter_name(int k, const QString &name);
    // The full-screen box is offered only on a screen that allows it.
    void allow_full_screen(bool allowed);
    // Wires the options menu entry; the frame calls it once its menus exist.
    void connect_options();
    // The ambience colour in force (a colour number as text): settings line 38 at start-up, the
    // dialog's choice afterwards.
    const QString &couleur_ambiance() const { return couleur_ambiance_; }
    void set_couleur_ambiance(const QString &colour) { couleur_ambiance_ = colour; }
    // The background OK puts into force (a picture path or a colour number): the dialog's
    // buttons choose it, Cancel takes the choice back. While nothing is chosen it is the
    // setting in force, settings line 11.
    QString fond_choisi() const;
    void set_fond_choisi(const QString &choice) { fond_choisi_ = choice; }
    // The choice itself, none while the setting stands; the dialog keeps it at its opening and
    // puts it back on Cancel.
    const std::optional<QString> &background_choice() const { return fond_choisi_; }
    void set_background_choice(const std::optional<QString> &choice) { fond_choisi_ = choice; }

    // The analysis pages as the dialog changes them (see Hooks and the signals).
    void cut_subject();
    parameter_names::Markers markers() const;
    void set_markers(parameter_names::Markers markers) const;

signals:
    // A word box of the similar search was ticked or unticked, or the boxes are about to be
    // shown: the subject words are cut again from them.
    void word_boxes_changed();
    // The parameter names of settings line 28 are to be read into the analysis pages and the
    // name boxes: before the options are shown, and after OK wrote the line.
    void parameter_names_requested();
    // The background of settings line 11 was just put into force.
    void background_applied();
    // OK put the analysis options (the names, the CO2 computation) into force: the analysis
    // page, when it is the one shown, shows them.
    void analysis_options_applied();

private:
    // What the dialog holds now, made or not.
    option_values::Values current() const;
    // Settings lines 12 to 20, 37 and 39 into the values, as the dialog's controls would take
    // them; `shown_plainly` has said that their handling has nothing more to do.
    void show_settings_in_values();

    QWidget &window_;
    Settings &settings_;
    SettingsFile &settings_file_;
    LanguageTexts &texts_;
    Menus &menus_;
    IdleCountdown &idle_countdown_;
    inet::Transfer &transfer_;
    Hooks hooks_;
    std::optional<QString> fond_choisi_;
    // The dialog's values while it is not made.
    option_values::Values values_;
    QString couleur_ambiance_;
    std::unique_ptr<Dialog3> dialog3_;
};
