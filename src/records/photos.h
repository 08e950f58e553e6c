#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "records/core/photo_browsing.h"
#include "records/core/photo_list.h"
#include "records/photo_ahead.h"
#include "records/photo_image.h"

class PhotoTable;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class LayoutPass;
class QRect;
class VbTimer;
class frm_bg;
struct CommandLine;
class DataFileCommands;
class IdleCountdown;
class LanguageTexts;
class RecordList;
class RecordSheet;
class RecordStore;
class SettingsFile;
class ShownRecord;
struct PhotoChange;

// The photos of the record shown: the photo area and its buttons, the photo list of the record
// and the upgrade of photo lines from before it, browsing, the slide show on the window's
// Timer1, and the enlargement window frm_bg.
//
// The photo table lives here while a record is shown or edited; the editing buttons change it
// in memory only, and the record's photo line is written from it when the record is accepted.
class Photos : public QObject {
    Q_OBJECT
public:
    // The window is the parent of the messages and of the slide-show clock, and the place the
    // enlargement window opens on; the data file commands save a photo line made whole.
    struct Owners {
        QWidget &window;
        RecordStore &records;
        ShownRecord &shown;
        LanguageTexts &texts;
        SettingsFile &settings_file;
        IdleCountdown &idle;
        const CommandLine &command_line;
        const RecordSheet &sheet;
        RecordList &list;
        DataFileCommands &data_files;
    };
    explicit Photos(Owners owners);
    ~Photos();
    // Makes the photo controls on the window's working area and starts the slide-show timer;
    // the frame calls it once.
    void create_controls(QWidget *area);
    // Places the photo box on `photo`, its caption and browsing below it, and the four editing
    // buttons in the column at `button_column`.
    // The result is where the photo box, its caption and the browsing commands were put.
    struct Placed {
        QRectF photo;
        double caption_top = 0;
        double browsing_top = 0;
    };
    Placed lay_out(LayoutPass &pass, const QRectF &photo, double button_column);
    // The idle view hides the photo box and, while the record has photos, its commands and its
    // list; leaving it shows what the record shown offers.
    void hide_for_idle();
    void show_after_idle();

    // The photo table and list of the record shown, its photo line first brought to the
    // current form.
    void remplire_photos();
    // The photo line of the record at `first` in the current form: an old form upgraded and
    // every photo given its upload part, the file saved when that changed the line.
    void upgrade_photo_line(qsizetype first);
    void remplir_liste_photo();
    void check_multi_photo();
    // The photo caption and the three navigation buttons, which come and go together.
    QList<QWidget *> photo_commands() const;

    // ---- showing photos
    // Shows the record's last photo (or the empty photo area) after the table was filled.
    void affiche_photos();
    // Draws photo photo_courante in the frame. False when it could not be read: the error is
    // kept for image_pas_trouvée() and the caller decides what the user sees.
    bool cadre_photo();
    // Measures the photo shown: whether it can be enlarged ("Zoom"), and whether it is uploaded.
    void check_lg_photo();
    // The empty photo area: the default picture, the empty caption, the browsing blocked.
    void image_vide();
    // The default picture with the not-found notice, for the photo shown that could not be read
    // (the error cadre_photo() kept); the first time in the program's run that a file fails, one message in
    // the user's language names it.
    void image_pas_trouvée();

    // ---- the edit of the record shown
    // An Accept wrote the record: the table holds the photos as stored (stored[k] is entry
    // k + 1) and the caption is read-only again.
    void take_stored_photos(const QVector<PhotoEntry> &stored);
    // The editing commands of an accepted edit go: the photo commands and the photo choices.
    void close_accepted_edit();
    // The photo editing commands are withdrawn after an Accept; on the disease page the insert
    // command too.
    void withdraw_edit_commands(bool disease);
    // The table without photos, as the empty sheet of an Add has it. Rooms and upload states
    // stay: they belong to the places, not to a record's photos.
    void empty_table();
    // The slide show is offered when the record has more than one photo.
    void offer_slide_show();

    void commande_photo_on();
    void commande_photo_off();
    void boutons_photo_on();
    void boutons_photo_off();

    // ---- handlers
    void cmd_ajouter_image_Click();
    void cmd_insérer_Click();
    void cmd_modifier_image_Click();
    void cmd_supprimer_image_Click();
    void cmd_image_moins_Click();
    void cmd_image_plus_Click();
    void cmd_slide_show_Click();
    void cbo_photos_Change();
    void cbo_photos_Click(int index);
    void pct_image_DblClick();
    void Timer1_Timer();
    // The caption box of the photo shown, which the sheet locks and unlocks with its fields.
    QWidget *caption_box() const;
    void txt_photo_Change();
    void txt_photo_LostFocus();

    // ---- enlargement window
    // Null until the first double click on a photo large enough; unloaded by a click on it and
    // by the window's shutdown.
    frm_bg *enlargement() const { return frm_bg_.get(); }
    void unload_frm_bg();
    // Starts decoding the photo the record whose first line is `first` would show (its last),
    // at the frame's size, on a worker thread: the list does it for the records it goes to
    // next, nearest first, so that a key finds the next record's photo ready.
    void decode_ahead(qsizetype first);
    // Runs `display` (the record display of a record the list moved to) without waiting for a
    // photo that is not decoded yet: the frame takes the photo's place and marks at once, empty,
    // and the picture when its decoding ends, unless the frame has shown something else since.
    // A photo that cannot be read is still known, and said, at its place in the display.
    void show_without_waiting(const std::function<void()> &display);

    // The slide show's clock (the window's Timer1), stopped with the other timers at shutdown.
    VbTimer *slide_show_timer() const { return Timer1; }
    // The record display running, named in the message of image_pas_trouvée, which empties it.
    const QString &nom_procédure() const { return nom_procédure_; }
    void set_nom_procédure(const QString &name) { nom_procédure_ = name; }

    // The photo the frame last loaded, which the enlargement window shows; empty for none.
    QString photo_chargée() const { return photo_chargée_; }

    // ---- what other parts read or ask of the photos
    // The photos of the record shown, entries 1 to max_photos() (entry 0 unused).
    const QVector<PhotoEntry> &table_photos() const { return table_photos_; }
    int nb_photos() const { return nb_photos_; }
    // The entry shown; 0 for none.
    int photo_courante() const { return photo_courante_; }
    int max_photos() const { return max_photos_; }
    // The upload marks of the entry shown (its GUID, room and status); nothing without one.
    void mark_shown_photo(const QString &guid, const QString &room, const QString &status);
    // 1 while the slide show runs.
    int photo_en_cours() const { return photo_en_cours_; }
    // The slide show stops and its command offers it again.
    void stop_slide_show();
    // Ticks left before the slide show moves on.
    int compteur_diaporama() const { return slide_show_.countdown(); }
    // The photo shown is large enough to be enlarged.
    bool photo_affichée() const { return photo_affichée_; }
    // A data file was loaded: its "_old.qvr" copy may be reported again.
    void forget_failed_old_copy() { old_copy_failed_.clear(); }
    // The caption typed for the photo shown.
    QString caption() const;
    // Where the caption lies in the window's working area.
    QRect caption_geometry() const;
    // The photo box comes back (the pages that show a chart over it take it away).
    void show_frame();
    // The photo list's entries go, and it is hidden.
    void clear_choices();
    void hide_choices();
    // The photo commands of an Add: no photos yet, only Add offered.
    void begin_add();
    // The photo commands of a Modify: those the record's photos allow.
    void begin_modify();
    // The photo commands an accepted edit leaves: the slide show when the record has more than
    // one photo, no Add or Delete.
    void end_edit();
    // Locked with the sheet: the commands that change a photo or show them in turn are off.
    void lock_with_sheet();
    // The editing commands are off until an edit starts.
    void disable_edit_commands();

signals:
    // A photo was drawn (`upright`: it covers the second banner's place) or the empty frame
    // (false).
    void frame_drawn(bool upright);
    // The frame shows a photo of the record, or none.
    void photo_shown();
    void no_photo_shown();

private:
    QLabel *pct_image = nullptr;
    QLineEdit *txt_photo = nullptr;
    QPushButton *cmd_ajouter_image = nullptr, *cmd_modifier_image = nullptr, *cmd_supprimer_image = nullptr,
                *cmd_insérer = nullptr;
    QPushButton *cmd_image_moins = nullptr, *cmd_slide_show = nullptr, *cmd_image_plus = nullptr;
    QComboBox *cbo_photos = nullptr;
    QVector<PhotoEntry> table_photos_ = QVector<PhotoEntry>(101);
    int nb_photos_ = 0;
    int photo_courante_ = 0;
    int max_photos_ = 100;
    // 1 while the slide show runs; the commands that stop it set it to 0.
    int photo_en_cours_ = 0;
    bool photo_affichée_ = false;
    // The "_old.qvr" copy that could not be made since the data file was last loaded: the
    // start-up's second look at the photo lines must not report it again.
    QString old_copy_failed_;
    // The end of the records the last check of the old photo lines looked at; -1 once the
    // records or the file's path have changed since.
    qsizetype checked_end_ = -1;

    VbTimer *Timer1 = nullptr;
    QString nom_procédure_;
    PhotoTable table() const;
    void store(const PhotoTable &t);
    bool editing() const;
    // The refusal's message; false when the change went through.
    bool refused(const PhotoChange &c);
    void set_browsing_buttons();
    void fill_cbo_photos();
    void enable_edit_buttons();
    // Shows the photo chosen by the browsing commands; false when it cannot be read, with
    // nothing drawn.
    bool show_browsed_photo();
    // The default picture with the two lines saying that the photo was not found.
    void not_found_notice();
    // The path of photo photo_courante; empty for none.
    QString current_path() const;
    QString choose_photo(const QString &title, const QString &filter);
    // A chosen file that is no photo: the table stays as it was.
    bool unreadable_choice(const QString &path);

    QWidget &window_;
    RecordStore &records_;
    ShownRecord &shown_;
    LanguageTexts &texts_;
    SettingsFile &settings_file_;
    IdleCountdown &idle_;
    const CommandLine &command_line_;
    const RecordSheet &sheet_;
    RecordList &list_;
    DataFileCommands &data_files_;
    photo_browsing::SlideShow slide_show_;
    photo_image::Header last_error_;
    QImage frame_base_;
    std::unique_ptr<PhotoAhead> ahead_;
    // False while the list's display runs: the frame does not wait for a decoding.
    bool display_waits_ = true;
    // The photo the frame waits for, at the frame's size.
    struct Pending {
        QString path;
        QSize target;
    };
    std::optional<Pending> pending_;
    void photo_landed(const QString &path, QSize target);
    // `decoded` in the frame's picture, centred on the frame's colour.
    QImage framed(const photo_image::Decoded &decoded, QSize frame) const;
    // The frame's picture with "Zoom" and "Zuvela Hof" written on it as the photo shown asks.
    void draw_frame_marks();
    // The empty frame is shown by every kind button and every emptied sheet; it is drawn once
    // for the colour, label and language it was drawn with.
    QImage empty_frame_;
    QString empty_frame_key_;
    QString photo_chargée_;
    std::unique_ptr<frm_bg> frm_bg_;
    // A message is open: the timer's ticks wait until it is answered.
    bool in_message_ = false;
    // The photo files already reported as unreadable in this run of the program.
    QSet<QString> reported_photos_;
};
