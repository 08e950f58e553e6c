#pragma once

#include <QString>
#include <QStringList>

class frm_merovandilstek;

// The record shown as text on the clipboard, plain or with forum mark-up, and the mails: the
// record with its photos, and a short mail to an address.
class Sharing {
public:
    explicit Sharing(frm_merovandilstek &w);

    void mnu_copie_fiche_Click();
    void mnu_copy_tag_Click();
    void mnu_send_mail_Click();
    void mnu_mail_qvr_Click();
    // A mail to `mail_destinataire` with the subject `mail_sujet`, no text and no attachment.
    void mail_qvr();

    QString mail_destinataire, mail_sujet;
    // The address of "Mail to Sendravolique".
    static QString contact_address() { return QStringLiteral("contact@sendravolique.example"); }
    // The mail program, started with an argument list and never through a shell.
    static QString mail_program() { return QStringLiteral("xdg-email"); }

private:
    // The record's text, also placed on the clipboard; the clipboard is emptied first and keeps
    // nothing when no record is shown.
    QString copy(bool forum);
    void start_mail(const QStringList &arguments);
    frm_merovandilstek &w_;
};
