#pragma once

#include <QString>
#include <optional>

#include "window/startup_error.h"

class frm_merovandilstek;
class Settings;

// Values of the window that Sauve_ini copies back into settings lines.
enum LoadedValue : unsigned {
    loaded_chemin_lng = 1u << 0,
    loaded_période_logbook = 1u << 1,
    loaded_filtre_logbook = 1u << 2,
    loaded_options_pub = 1u << 3,
    loaded_période_analyses = 1u << 4,
    loaded_points = 1u << 5,
};

// The settings file: reading it at start-up (with its repairs and the first-start test) and
// writing it when the settings object says it is unsaved. The lines themselves are in the
// settings object the frame hands out.
class SettingsFile {
public:
    explicit SettingsFile(frm_merovandilstek &w);

    // Reads the file into the settings object, creating it when it is missing. A failure that
    // must end the start-up comes back as the result.
    std::optional<StartupError> charge_ini();
    // Writes the settings when they changed. Returns false (after telling the user, naming the
    // file) when the write failed; the settings then stay unsaved.
    bool Sauve_ini();
    // Writes the lines as they stand, whatever the saved state; false (the user was told) when
    // the write failed.
    bool write_settings_file();
    // The values the window keeps apart from their lines go back into them.
    void copy_window_values_to_lines();
    QString CreateGUID() const;
    // The first-start condition: no country, no language file or no country index.
    bool premier_démarrage_requis() const;

    QString chemin_ini;
    int nb_lignes_ini = 50;
    // Which values that Sauve_ini copies back into their lines the start-up has loaded yet
    // (a mask of LoadedValue): until then the line read from the file is written back unchanged.
    unsigned valeurs_chargées = 0;

private:
    frm_merovandilstek &w_;
};
