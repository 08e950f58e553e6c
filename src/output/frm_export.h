#pragma once

#include <QWidget>

#include "output/core/export_run.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The export dialog: which kinds go out, whether photos, prices, retailers and removed records
// go with them, the target folder and the export's name, the counts of the current choice and
// the progress of a run. A window of its own, without a parent: the main window is disabled
// while it is open, and it must not be.
class frm_export : public QWidget {
    Q_OBJECT
public:
    frm_export();

    // The choice the boxes make, for the counts and for a run alike.
    export_run::Request request() const;
    // The counts of the current choice in the boxes' captions.
    void show_counts(const export_run::Counts &counts);
    // The folder the export goes into and the export's name, as typed or chosen.
    QString target_folder() const;
    QString export_name() const;
    // The progress bar: shown from 0 up to `copies` photo copies, moved on, or hidden.
    void start_progress(int copies);
    void show_progress(int copies_made);
    void hide_progress();

signals:
    // A box whose change counts again was clicked.
    void count_asked();
    // The Export button.
    void export_asked();
    // The window is closing.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cmd_all_Click();
    void cmd_default_Click();
    void cmd_dossier_Click();
    // The ten boxes Select All and Default Selection set, in their order.
    QList<QCheckBox *> ten_boxes() const;

    QCheckBox *chk_poisson = nullptr, *chk_plantes = nullptr, *chk_matériel = nullptr, *chk_analyse = nullptr,
              *chk_logbook = nullptr, *chk_maladie = nullptr, *chk_etang = nullptr, *chk_photo = nullptr,
              *chk_prix = nullptr, *chk_magasin = nullptr, *chk_removed = nullptr;
    QPushButton *cmd_default = nullptr, *cmd_all = nullptr, *cmd_export = nullptr;
    // The target folder, chosen with cmd_dossier in place of a drive and a folder list.
    QLineEdit *Dir1 = nullptr;
    QPushButton *cmd_dossier = nullptr;
    QLabel *lbl_nom = nullptr, *Label1 = nullptr;
    QLineEdit *txt_nom_fichier = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
};
