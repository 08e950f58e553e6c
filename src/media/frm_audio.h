#pragma once

#include "media/juke_box_window.h"

class PlayerView;

// The radio juke box: the maker's radio emissions listed like the videos, each played from its
// own configuration, with pictures in the viewer when it has an image-synchro file.
class frm_audio : public JukeBoxWindow {
    Q_OBJECT
public:
    frm_audio(Owners owners, Media &media);
    ~frm_audio() override;

    int nb_images() const { return int(heures_images.size()); }
    // The programme under way stops (the program ends).
    void stop_playing();

    // Starts the loading of the categories and the catalogue (and the play asked from the side
    // panel); the selector stays disabled until the catalogue is in.
    void Form_Load();
    // The same, for a run that goes on after it (the new-programme notice).
    Task load();
    Task charge_catégories() { return load_categories(); }
    Task charge_émission();
    void cbo_audio_Click();
    void ListView_audio_ItemClick();
    void lire_audio();
    Task play();
    void stat_audio() { send_statistic(1); }
    void Timer1_Timer();
    void Form_Resize();
    // Closing, by the user, a new-programme check or the start-up: the refresh cycle comes
    // back; at the program's end (`restart_refresh` false) it does not.
    void Form_Unload(bool restart_refresh = true);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    PlayerView *WMP1 = nullptr;
    QStringList dossiers_émission, titres_émission, numéros_émission, catégories_émission;
    int nb_émissions_catalogue = 0;
    bool chargement_en_cours = false;
    QString dossier_images, son_128, son_64, image_webcam, fichier_synchro;
    QStringList heures_images, noms_images;
    int image_affichée = 0, image_à_afficher = 0;
    QString position_lecteur;

    void start_viewer();
    Task show_due_picture(QString text);
    bool unloaded_ = false;
};
