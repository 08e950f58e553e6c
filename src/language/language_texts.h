#pragma once

#include <QObject>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "platform/core/startup_error.h"

class Dialog1;
class Menus;
class QWidget;
class Settings;
class SettingsFile;
class StatusPanels;
namespace own_messages {
struct Message;
}

// The language texts and everything that chooses them: loading the language file, the
// captions of the menus, the language menus, and the language and country dialog of the first
// start. Every text of the language file is read through at().
class QTranslator;

class LanguageTexts : public QObject {
    Q_OBJECT
public:
    // What the texts are read for and written to: the settings lines and their file, the menu
    // captions, the status panel of the language, and the window the messages stand over.
    struct Owners {
        QWidget &window;
        Settings &settings;
        SettingsFile &settings_file;
        Menus &menus;
        StatusPanels &status;
    };
    explicit LanguageTexts(const Owners &owners);
    ~LanguageTexts() override;

    // Text `n` of the loaded language file; empty when the file has no such text.
    QString at(int n) const { return textes_lng_.value(n); }
    // The program's own message `number` (see own_messages) in the language of the loaded
    // language file, placeholders left for QString::arg.
    QString own(int number) const;
    // A message chosen by the code that reads and writes the files, in the same language.
    QString own(const own_messages::Message &m) const;
    // The separator the language of the own messages writes before decimals, as a typed number
    // reads it (language_file::decimal_point).
    QChar decimal_point() const;
    // The default name of analysis parameter k (1 to 12) in the loaded language.
    QString nom_paramètre(int k) const;

    // Loads the language file `chemin_lng` into textes_lng, sets the menu captions, status
    // panel 1 and the view and filter check marks. The result is the failure that ends the
    // start-up (53 when no language file can be opened).
    std::optional<StartupError> charge_lng();
    void mnu_français_Click();
    void mnu_english_Click();
    void mnu_allemand_Click();
    void mnu_néerlandais_Click();
    void mnu_espagnol_Click();
    void mnu_italien_Click();
    void mnu_choisir_langue_Click();
    void Choisir_fichier_langue();
    void Vérifier_fichier_langue(const QString &chemin_choisi);
    void Message_langue();
    // Settings line 28 empty or unset: the twelve default parameter names of the loaded
    // language go into it, and the settings are saved.
    void fill_default_parameter_names();
    // The first-start condition: no country, no language file or no country index.
    bool premier_démarrage_requis() const;
    // The language and country dialog, shown until both are chosen; writes lines 2, 9, 29, 30.
    void choix_pays();
    Dialog1 *dialog1();
    void unload_dialog();

signals:
    // The show-all mark was read from the settings with the language file: the record list
    // follows it.
    void show_all_read(bool all);
    // A language file was read, with the view menus' captions in place: the list filters take
    // their ticks and values from the settings again.
    void view_menus_restored();

public:
    // The texts of the loaded language file, from 1 (index 0 unused).
    const QVector<QString> &textes_lng() const { return textes_lng_; }
    // Puts `texts` in force, as read from a language file.
    void set_texts(QVector<QString> texts);
    // Text `n` becomes `text` (the parameter names the user chose replace the language's).
    void set_text(int n, const QString &text);
    // The key of the loaded language file (its first line).
    const QString &nom_fichier_lng() const { return nom_fichier_lng_; }
    // The language file to load, as settings line 2 names it.
    const QString &chemin_lng() const { return chemin_lng_; }
    void set_chemin_lng(const QString &path) { chemin_lng_ = path; }
    // The country and language chosen at the first start (settings lines 29 and 30).
    int num_pays() const { return num_pays_; }
    void set_num_pays(int country) { num_pays_ = country; }
    int num_langue() const { return num_langue_; }
    void set_num_langue(int language) { num_langue_ = language; }
    // The mark of the language in the juke boxes' category titles, e.g. "(Fr)".
    const QString &code_langue() const { return code_langue_; }
    void set_code_langue(const QString &code) { code_langue_ = code; }
    // The word of the language menu last chosen ("autre" for a file of the user's).
    const QString &langue_choisie() const { return langue_choisie_; }

private:
    // The owners the language and country choice writes to, and the window its dialog
    // belongs to.
    Settings &settings() const { return settings_; }
    SettingsFile &settings_file() const { return settings_file_; }
    QWidget *window() const { return &window_; }
    // The shipped file of language `number` (1 to 6) in the resource folder, whatever the case
    // of its letters; the plain resource path when the folder lacks it.
    QString standard_language_path(int number) const;
    // A language file that cannot be found where `path` says: the file of that name in the
    // resource folder, found ignoring case; empty when there is none either.
    QString relocated_language_file(const QString &path) const;
    void set_language_captions();
    void restore_view_check_marks();
    // A language menu: stores the shipped file of language `number` and the menu's word.
    void choose_standard_language(int number, const QString &word);

    // Qt's own texts (file, print and colour dialogs, standard buttons) in the language of the
    // loaded file, from Qt's translations; none for English, Qt's own language.
    void install_qt_translations();

    QVector<QString> textes_lng_;
    QString nom_fichier_lng_;
    QString chemin_lng_;
    QString langue_défaut = QStringLiteral("Français");
    int num_pays_ = 0;
    int num_langue_ = 0;
    QString code_langue_;
    QString langue_choisie_;

    QWidget &window_;
    Settings &settings_;
    SettingsFile &settings_file_;
    Menus &menus_;
    StatusPanels &status_;
    std::unique_ptr<Dialog1> dialog1_;
    std::unique_ptr<QTranslator> qt_translator_;
};
