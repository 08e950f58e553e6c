/*
 * Turns the shown record into text for the clipboard and for mails, and starts mails through the
 * platform mail launcher. copy() builds the text from the record store, the sheet's fields and the
 * kind page's flags; both copy menus and the record mail go through it. The record mail adds the
 * photo list to the body and attaches only the photo files found on disk within the size bound.
 * mail_to() stores the address and subject that mail_qvr() checks before sending. Both mails go
 * through start_mail(), which shows a failure as a warning over the window.
 */
#include "output/sharing.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "output/core/mail_text.h"
#include "output/core/record_text.h"
#include "platform/core/release.h"
#include "platform/mail.h"
#include "platform/prompts.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_sheet.h"

#include <QComboBox>

Sharing::Sharing(const Owners &owners)
    : window_(owners.window), texts_(owners.texts), records_(owners.records), shown_(owners.shown),
      sheet_(owners.sheet), photos_(owners.photos), pond_selector_(owners.pond_selector),
      kind_pages_(owners.kind_pages) {}

QString Sharing::copy(bool forum) {
    QClipboard *clipboard = QGuiApplication::clipboard();
    // The clipboard is emptied before the shown record is checked, so with no record (index 0) it
    // stays empty and an empty text is returned.
    clipboard->clear();
    RecordSheet &s = sheet_;
    if (shown_.index_fiche() == 0) return {};
    QString text;
    // With no kind shown, the text stays empty and that empty text is still set on the clipboard.
    if (s.kind_shown()) {
        const RecordKind kind = s.current_kind();
        RecordStore &store = records_;
        if (kind == RecordKind::pond) kind_pages_.info_étang();
        // A record from before the upload header gets one, as showing its remarks gives it.
        if (!store.text(shown_.index_fiche() + 18).isEmpty()) s.Remet_CR();
        record_text::Input in;
        in.kind = kind;
        in.lines = output::record_lines(store.table_fiches(), shown_.index_fiche());
        in.text = [this](int n) { return texts_.at(n); };
        in.release = release::version();
        // True only from the copy-tag menu; the plain copy and the record mail pass false.
        in.forum = forum;
        const KindPages &pages = kind_pages_;
        in.electricity = s.fields().electricity_counted();
        in.pump = pages.flag_pompe();
        in.air_pump = pages.flag_pompe_a_air();
        in.filter = pages.flag_filtre();
        in.pond_summary = s.fields().tab4_text();
        in.pond_selector = pond_selector_.text();
        in.table = &store.table_fiches();
        in.end = store.end();
        in.lines_per_record = store.lines_per_record();
        text = record_text::compose(in);
    }
    clipboard->setText(text);
    return text;
}

void Sharing::mnu_copie_fiche_Click() {
    copy(false);
}

void Sharing::mnu_copy_tag_Click() {
    copy(true);
}

void Sharing::mnu_send_mail_Click() {
    // The text goes to the mail as built; the clipboard keeps it too.
    const QString text = copy(false);
    const RecordSheet &s = sheet_;
    const Photos &ph = photos_;
    QVector<PhotoEntry> photos;
    // Entries 1 to nb_photos are taken and entry 0 is skipped; the size bound keeps k inside the
    // table, so nb_photos 5 with a table of 4 takes entries 1 to 3.
    for (int k = 1; k <= ph.nb_photos() && k < ph.table_photos().size(); ++k)
        photos.append(ph.table_photos()[k]);
    std::optional<QString> subject;
    // Without a shown record or kind, the subject stays unset and the mail carries none.
    if (shown_.index_fiche() != 0 && s.kind_shown())
        subject = mail_text::subject(s.current_kind(),
                                     output::record_lines(records_.table_fiches(), shown_.index_fiche()),
                                     [this](int n) { return texts_.at(n); });
    // Only photo files that are there go with the mail.
    QStringList attachments;
    for (const QString &path : mail_text::attachments(photos)) {
        const QFileInfo file(path);
        // A photo left out here is still listed in the body, which is built from every entry
        // taken.
        if (file.isFile() && file.size() <= photo_list::max_file_bytes) attachments.append(path);
    }
    start_mail(mail_text::mailto_address({}, subject, mail_text::body(text, photos), attachments));
}

void Sharing::mnu_mail_qvr_Click() {
    mail_to(contact_address(), {});
}

void Sharing::mail_to(const QString &address, const QString &subject) {
    mail_destinataire = address;
    mail_sujet = subject;
    mail_qvr();
}

void Sharing::mail_qvr() {
    const std::optional<QString> address = mail_text::plain_address(mail_destinataire);
    // An address that plain_address() rejects is named in a warning, and no mail is started.
    if (!address) {
        prompts::message(&window_, texts_.own({own_messages::mail_address_refused, {mail_destinataire}}), {},
                         prompts::Icon::warning);
        return;
    }
    start_mail(mail_text::mailto_address(*address, mail_sujet, {}, {}));
}

void Sharing::start_mail(const QString &mailto) {
    // The callback runs once the launcher has ended; an empty message means there is nothing to
    // tell.
    mail::compose(&window_, mailto, [this](const own_messages::Message &failure) {
        if (!failure.isEmpty()) prompts::message(&window_, texts_.own(failure), {}, prompts::Icon::warning);
    });
}
