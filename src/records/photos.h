#pragma once

#include <QList>
#include <QVector>

#include "records/core/photo_list.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class frm_merovandilstek;

// The photos of the record shown: the photo area and its buttons, the photo list of the record
// and the upgrade of photo lines from before the photo list.
class Photos {
public:
    explicit Photos(frm_merovandilstek &w);
    // Makes the photo controls on the window's working area; the frame calls it once.
    void create_controls(QWidget *area);

    void remplire_photos();
    void remplir_liste_photo();
    void check_multi_photo();
    // The photo caption and the three navigation buttons, which come and go together.
    QList<QWidget *> photo_commands() const;

    QLabel *pct_image = nullptr;
    QLineEdit *txt_photo = nullptr;
    QPushButton *cmd_ajouter_image = nullptr, *cmd_modifier_image = nullptr, *cmd_supprimer_image = nullptr,
                *cmd_insérer = nullptr;
    QPushButton *cmd_image_moins = nullptr, *cmd_slide_show = nullptr, *cmd_image_plus = nullptr;
    QComboBox *cbo_photos = nullptr;

    // The photos of the record shown, entries 1 to max_photos (entry 0 unused).
    QVector<PhotoEntry> table_photos = QVector<PhotoEntry>(101);
    int nb_photos = 0;
    int photo_courante = 0;
    int max_photos = 100;
    int photo_en_cours = 0;
    // The "_old.qvr" copy that could not be made since the data file was last loaded: the
    // start-up's second look at the photo lines must not report it again.
    QString old_copy_failed;

private:
    frm_merovandilstek &w_;
};
