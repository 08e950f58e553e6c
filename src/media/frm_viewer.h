#pragma once

#include <QWidget>

class QLabel;
class QPixmap;

// The radio viewer: one picture, the window's size following it within the screen.
class frm_viewer : public QWidget {
    Q_OBJECT
public:
    frm_viewer();

    // The user closed the window: it stays closed until the next emission is started.
    bool fermé_par_utilisateur() const { return fermé_par_utilisateur_; }
    void set_fermé_par_utilisateur(bool closed) { fermé_par_utilisateur_ = closed; }

    void Form_Load();
    void adaptation();
    // Shows `bytes` when they are a picture; false (the picture kept) otherwise.
    bool show_picture(const QByteArray &bytes);
    bool show_picture_file(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *pct_image = nullptr;
    bool fermé_par_utilisateur_ = false;
    // The largest picture the window can show and stay within its screen.
    QSize room() const;
    void put(const QPixmap &picture);
};
