#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>

#include "online/core/community_lists.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The community upload manager window: the marks of the record shown and of its current photo,
// and the list of uploaded records. The part that owns it connects its controls.
class frm_manager : public QWidget {
    Q_OBJECT
public:
    frm_manager();
    ~frm_manager() override;

    QComboBox *cbo_info_zh = nullptr;
    QComboBox *cbo_liste_zh = nullptr;
    QComboBox *cbo_classes = nullptr;

    QGroupBox *Frame2 = nullptr;
    QLineEdit *txt_ifo1 = nullptr, *txt_ifo2 = nullptr, *txt_ifo3 = nullptr;
    QComboBox *cbo_level_f = nullptr;
    QLineEdit *txt_classe_f = nullptr, *txt_status_f = nullptr, *txt_guid_f = nullptr,
              *txt_uploaded = nullptr;
    QPushButton *cmd_upload_f = nullptr, *cmd_erase_f = nullptr;
    QLabel *lbl_guid_f = nullptr;

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txt_nom_photo = nullptr, *txt_largeur = nullptr, *txt_hauteur = nullptr, *txt_poids = nullptr;
    QComboBox *cbo_level_p = nullptr;
    QLineEdit *txt_classe_p = nullptr, *txt_status_p = nullptr, *txt_guid_p = nullptr;
    QPushButton *cmd_upload_p = nullptr, *cmd_erase_p = nullptr;
    QLabel *lbl_guid_p = nullptr;

    // The first line of the record chosen in the list of uploaded records.
    int index_fiche_zh = 0;

    // Fills the list of uploaded records and the first lines behind it. An entry's text is made
    // by `entry` when the list shows it: a whole file's records list without a text each.
    void set_records(QVector<community_lists::Listed> records,
                     std::function<QString(const community_lists::Listed &)> entry);
    // Shows the GUID boxes and their labels in debug mode only.
    void Form_Load(bool debug);

    // A frame's caption colour, a text box's text colour.
    static void set_colour(QWidget *w, const QColor &c);
    static QColor colour(const QWidget *w);
};
