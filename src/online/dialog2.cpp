/*
 * A fixed-size modal editor for a link's name and address. montrer fills both boxes, resets the
 * answer to "Cancel" and runs exec. Each button stores its word, hides the window and ends the
 * loop, and reject sends Escape and the frame's close through the Cancel path. Callers read
 * résultat_dialog, name() and link() after montrer returns.
 */
#include "online/dialog2.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Dialog2::Dialog2(QWidget &parent) : QDialog(&parent) {
    setObjectName(QStringLiteral("Dialog2"));
    setWindowTitle(QStringLiteral("Liens internet utilisateur"));
    setModal(true);
    setFixedSize(420, 150);
    auto *nom = new QLabel(QStringLiteral("Nom du site"), this);
    nom->setGeometry(12, 8, 396, 18);
    txt_nom = new QLineEdit(this);
    txt_nom->setObjectName(QStringLiteral("txt_nom"));
    txt_nom->setGeometry(12, 26, 396, 22);
    auto *lien = new QLabel(QStringLiteral("Lien internet"), this);
    lien->setGeometry(12, 56, 396, 18);
    txt_link = new QLineEdit(this);
    txt_link->setObjectName(QStringLiteral("txt_link"));
    txt_link->setGeometry(12, 74, 396, 22);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(210, 110, 95, 27);
    // Enter pressed in either box presses OK.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(313, 110, 95, 27);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

QString Dialog2::name() const {
    return txt_nom->text();
}

QString Dialog2::link() const {
    return txt_link->text();
}

void Dialog2::montrer(const QString &name, const QString &link) {
    txt_nom->setText(name);
    txt_link->setText(link);
    // A word left from the last showing must not answer this one.
    résultat_dialog_ = QStringLiteral("Cancel");
    exec();
}

void Dialog2::OKButton_Click() {
    résultat_dialog_ = QStringLiteral("OK");
    hide();
    // The result code passed to done matches the stored word.
    done(Accepted);
}

void Dialog2::CancelButton_Click() {
    résultat_dialog_ = QStringLiteral("Cancel");
    hide();
    done(Rejected);
}

void Dialog2::reject() {
    // Escape and the frame's close end through the Cancel handler, so the stored word is "Cancel"
    // for them too.
    CancelButton_Click();
}
