#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class KindPages;
class LanguageTexts;
class Photos;
class PondSelector;
class QWidget;
class RecordSheet;
class RecordStore;
class ShownRecord;

// The record shown as text on the clipboard, plain or with forum mark-up, and the mails: the
// record with its photos, and a short mail to an address.
class Sharing {
public:
    // `window` stands under the messages and the mail program's window.
    struct Owners {
        QWidget &window;
        LanguageTexts &texts;
        RecordStore &records;
        ShownRecord &shown;
        RecordSheet &sheet;
        Photos &photos;
        PondSelector &pond_selector;
        KindPages &kind_pages;
    };
    explicit Sharing(const Owners &owners);

    void mnu_copie_fiche_Click();
    void mnu_copy_tag_Click();
    void mnu_send_mail_Click();
    void mnu_mail_qvr_Click();
    // A mail to `address` with `subject`, no text and no attachment; an address that is not a
    // plain one is refused with a message.
    void mail_to(const QString &address, const QString &subject);
    // The address of "Mail to Sendravolique".
    static QString contact_address() { return QStringLiteral("contact@sendravolique.example"); }

private:
    // The record's text, also placed on the clipboard; the clipboard is emptied first and keeps
    // nothing when no record is shown.
    QString copy(bool forum);
    // Hands the mail to the mail program; a failure other than the user's cancel is told when
    // the launcher has ended, the window answering meanwhile.
    void start_mail(const QString &mailto);
    // A mail to `mail_destinataire` with the subject `mail_sujet`.
    void mail_qvr();

    QWidget &window_;
    LanguageTexts &texts_;
    RecordStore &records_;
    ShownRecord &shown_;
    RecordSheet &sheet_;
    Photos &photos_;
    PondSelector &pond_selector_;
    KindPages &kind_pages_;
    QString mail_destinataire, mail_sujet;
};
