#pragma once

#include "media/juke_box_window.h"

// The video juke box: the maker's videos listed by number, narrowed by category or language,
// sorted by any column, and played in the player window beside it.
class frm_video : public JukeBoxWindow {
    Q_OBJECT
public:
    frm_video(Owners owners, Media &media);
    ~frm_video() override;

    // Starts the loading of the categories and the catalogue (and the play asked from the side
    // panel); the selector stays disabled until the catalogue is in.
    void Form_Load();
    // The same, for a run that goes on after it (the new-programme notice).
    Task load();
    Task charge_catégorie();
    Task charge_vidéo();
    void cbo_vidéo_Click();
    void ListView_vidéo_ColumnClick(int column) { column_click(column); }
    void ListView_vidéo_ItemClick();
    void lire_vidéo();
    void Timer1_Timer();
    void stat_vidéo() { send_statistic(0); }
    // Closing, by the user, a new-programme check or the start-up: the refresh cycle comes
    // back; at the program's end (`restart_refresh` false) it does not.
    void Form_Unload(bool restart_refresh = true);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QStringList fichiers_vidéo, titres_vidéo, numéros_vidéo, catégories_vidéo;
    int nb_vidéos_catalogue = 0;
    bool unloaded_ = false;
};
