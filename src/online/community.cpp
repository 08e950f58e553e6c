/*
 * Runs the community login, the level it grants, and the upload manager that marks records and
 * photos for rooms. The login window and the manager are made on first use by login_made and
 * manager_made and are connected once. Their actions come back as words: the login's words go
 * through the exporter, and the manager's words go into the hidden txt_manager box, whose
 * textChanged handler runs file_change, photo_change or cbo_click and then recounts the uploaded
 * photos. Logins are checked against the accounts file. For an automatic login, the settings keep
 * only a token issued by that file, or nothing. Mark edits go into the record sheet's upload
 * header first, and a change word writes them into the record store's header or photo line and
 * saves the data files.
 */
#include "online/community.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include "language/language_texts.h"
#include "online/advertising.h"
#include "online/core/community_accounts.h"
#include "online/core/community_lists.h"
#include "online/frm_manager.h"
#include "online/frm_z_h_log.h"
#include "output/export_commands.h"
#include "output/output.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/record_codecs.h"
#include "records/core/record_kind.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/kind_page.h"
#include "records/photo_image.h"
#include "records/photos.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/menus.h"
#include "widgets/status_panels.h"

namespace {

// Text for a room box with no room. It is also the fallback name passed to set_rooms and
// room_name.
const QString no_room = QStringLiteral("No room selected");
const QColor green(0, 255, 0), red(255, 0, 0), black(0, 0, 0);

// Mark fields are tested through this against 0, so a room or status that reads as zero counts as
// unset.
double number(const QString &text) {
    return value_text::val(text);
}

using Block = frm_manager::Block;

// The command word of the hidden command box for a change of a block's marks.
QString change_word(Block b) {
    // Only the file block gives "file change"; every other block gives "photo change". These words
    // must match those that txt_manager_Change compares.
    return b == Block::file ? QStringLiteral("file change") : QStringLiteral("photo change");
}

// Re-enables the main window however the command ends.
struct EnableAtEnd {
    QWidget &window;
    // Runs at every exit of the enclosing scope, so early returns also re-enable the window.
    ~EnableAtEnd() { window.setEnabled(true); }
};

} // namespace

// Stores references only. Neither window nor the command box exists until its first use.
Community::Community(Owners owners)
    : window_(owners.window), settings_(owners.settings), settings_file_(owners.settings_file),
      texts_(owners.texts), menus_(owners.menus), status_(owners.status), records_(owners.records),
      shown_(owners.shown), data_file_commands_(owners.data_file_commands), sheet_(owners.sheet),
      photos_(owners.photos), output_(owners.output) {}

Community::~Community() = default;

// Each call adds another connection in Qt, so this should run once or each click would run its
// handler twice.
void Community::connect_menus() {
    connect(menus_.action(QStringLiteral("mnu_zh_login")), &QAction::triggered, this,
            [this] { mnu_zh_login_Click(); });
    connect(menus_.action(QStringLiteral("mnu_zh_manager")), &QAction::triggered, this,
            [this] { mnu_zh_manager_Click(); });
}

void Community::set_niveau_z_h(qint16 level) {
    // Emits only on a real change. For example, setting 0 while the level is already 0 sends no
    // signal.
    if (level == niveau_z_h_) return;
    niveau_z_h_ = level;
    emit niveau_z_h_changed(level);
}

// The lists are read here and nowhere else in this part.
const QVector<QString> &Community::liste_classes_z_h() const {
    // set_advertising must have run first, because ads_ starts null.
    return ads_->community_classes();
}

const QVector<QString> &Community::liste_salles_z_h() const {
    return ads_->community_rooms();
}

QString Community::accounts_path() {
    return paths::in_program_folder(community_accounts::file_name);
}

// Asks for levels 3, 2 and 1 in that order, and each answer goes into accounts.level at the index
// of its level. An empty user name or an empty password leaves that level as it was made. If every
// level is left empty, a file without accounts is still written.
void Community::set_accounts(QWidget *parent) {
    community_accounts::Accounts accounts;
    for (int level = 3; level >= 1; --level) {
        const QString title = QStringLiteral("Zuvela Hof");
        const std::optional<QString> user = prompts::input(
            parent, QStringLiteral("Level %1: user name (empty: no account of this level)").arg(level),
            title);
        // A cancel (no value) ends the command before anything is saved, even after levels that
        // were already answered.
        if (!user) return;
        if (user->isEmpty()) continue;
        const std::optional<QString> password = prompts::password_input(
            parent, QStringLiteral("Level %1: password of %2").arg(level).arg(*user), title);
        if (!password) return;
        if (password->isEmpty()) continue;
        accounts.level[std::size_t(level)] = community_accounts::make(*user, *password);
    }
    const QString path = accounts_path();
    if (community_accounts::save(path, accounts))
        prompts::message(parent, texts_.own({own_messages::community_accounts_saved, {path}}));
    else
        prompts::message(parent, texts_.own({own_messages::community_accounts_not_saved, {path}}), {},
                         prompts::Icon::warning);
}

void Community::enable_main() {
    window_.setEnabled(true);
}

// ============================================================================ login

frm_z_h_log &Community::login_made() {
    // The window is made once. Its two callbacks read the current level and z_h_actif_ each time
    // they are called, not copies taken here.
    if (!login_) {
        login_ =
            std::make_unique<frm_z_h_log>([this] { return int(niveau_z_h_); }, [this] { return z_h_actif_; });
        frm_z_h_log *login = login_.get();
        // The window's command words are handed to the exporter's command rather than handled here
        // directly.
        connect(login, &frm_z_h_log::command, this,
                [this](const QString &word) { output_.exporter().command(word); });
        // A logout drops everything the level allowed: the manager window, its menu item and the
        // level itself. The status then follows the level of 0.
        connect(login, &frm_z_h_log::logging_out, this, [this] {
            if (manager_) manager_->hide();
            menus_.action(QStringLiteral("mnu_zh_manager"))->setEnabled(false);
            set_niveau_z_h(0);
            z_h_status();
        });
        // This pairs with the setEnabled(false) in mnu_zh_login_Click, so closing the window also
        // gives the main window back.
        connect(login, &frm_z_h_log::unloaded, this, [this] { enable_main(); });
    }
    return *login_;
}

void Community::mnu_zh_login_Click() {
    frm_z_h_log &l = login_made();
    Settings &s = settings_;
    if (value_text::val(s.get(SettingsLine::community_auto_login)) != 1) {
        l.clear_user_and_password();
        l.set_auto_login(false);
    } else {
        l.set_user(s.get(SettingsLine::community_user));
        decoder_passe_zh();
        l.set_auto_login(true);
    }
    // The main window stays disabled until EnableAtEnd in a login or logout command, or the
    // unloaded signal, enables it again.
    window_.setEnabled(false);
    l.show();
    l.raise();
    l.Form_Load();
}

void Community::coder_passe_zh() {
    // The settings keep no password: the account's token, or nothing. A login with the password
    // gives out a new token, which the accounts file must know before the settings hold it.
    frm_z_h_log &l = login_made();
    const QString path = accounts_path();
    community_accounts::Accounts accounts = community_accounts::load(path);
    const QString user = l.user();
    QString token;
    if (l.stand_in()) {
        const QString stored = settings_.get(SettingsLine::community_password);
        if (community_accounts::match_token(accounts, user, stored) > 0) token = stored;
    } else if (const int level = community_accounts::match(accounts, user, l.password()); level > 0) {
        const QString fresh = community_accounts::new_token(accounts, level);
        if (community_accounts::save(path, accounts)) token = fresh;
    }
    // This is always written, so a failed check clears any token the settings held.
    settings_.set(SettingsLine::community_password, token);
}

void Community::forget_token() {
    // The token kept in the settings no longer logs in, wherever a copy of that file went.
    const QString path = accounts_path();
    community_accounts::Accounts accounts = community_accounts::load(path);
    const int level = community_accounts::match_token(accounts, settings_.get(SettingsLine::community_user),
                                                      settings_.get(SettingsLine::community_password));
    // Level 0 means the stored user and token match no account, and the file is left untouched.
    if (level == 0) return;
    // Only the matching level's login field is cleared; the other levels stay as stored.
    accounts.level[std::size_t(level)].login.clear();
    community_accounts::save(path, accounts);
}

void Community::decoder_passe_zh() {
    frm_z_h_log &l = login_made();
    // A line of an earlier version (a scrambled password) counts as empty: one manual login.
    if (community_accounts::is_token(settings_.get(SettingsLine::community_password)))
        l.show_stand_in();
    else
        l.clear_password();
}

void Community::z_h_login() {
    frm_z_h_log &l = login_made();
    const community_accounts::Accounts accounts = community_accounts::load(accounts_path());
    const QString user = l.user();
    const QString password = l.password();
    const int level =
        l.stand_in()
            ? community_accounts::match_token(accounts, user, settings_.get(SettingsLine::community_password))
            : community_accounts::match(accounts, user, password);
    // On success, the level is set and the manager menu item is enabled. The login window is
    // hidden.
    if (level > 0) {
        set_niveau_z_h(qint16(level));
        l.hide();
        menus_.action(QStringLiteral("mnu_zh_manager"))->setEnabled(true);
        return;
    }
    menus_.action(QStringLiteral("mnu_zh_manager"))->setEnabled(false);
    set_niveau_z_h(0);
    if (manager_) manager_->hide();
    // On failure, the level and the manager are reset first. Empty boxes then fail without any
    // message, for example at a start with nothing stored.
    if (password.isEmpty() || user.isEmpty()) return;
    // The message tells a file with no account apart from a wrong name or password, and either way
    // a beep follows.
    if (!accounts.any())
        prompts::message(&l, texts_.own(own_messages::community_no_accounts));
    else
        prompts::message(&l, QStringLiteral("Login incorrect"));
    prompts::beep();
}

void Community::z_h_status() {
    // Without the community switch, neither the menu nor the status panel changes.
    if (!mode_z_h()) return;
    const community_lists::Status s = community_lists::status_for(liste_classes_z_h(), niveau_z_h_);
    QAction *menu = menus_.action(QStringLiteral("mnu_zuvela_hof"));
    // desactivated hides the community menu; not_activated and class_name show it. Each of these
    // three puts the status text into panel 7. unchanged leaves both as they are.
    switch (s.kind) {
    case community_lists::Status::desactivated:
        menu->setVisible(false);
        status_.set_text(7, s.text);
        break;
    case community_lists::Status::not_activated:
    case community_lists::Status::class_name:
        menu->setVisible(true);
        status_.set_text(7, s.text);
        break;
    case community_lists::Status::unchanged:
        break;
    }
    // This runs for every status kind, so the manager's room list follows the current level.
    remplir_combo_manager();
}

void Community::fill_login_at_start() {
    if (!mode_z_h()) return;
    frm_z_h_log &l = login_made();
    const Settings &s = settings_;
    l.set_user(s.get(SettingsLine::community_user));
    decoder_passe_zh();
    // As in mnu_zh_login_Click, only a stored 1 turns automatic login on.
    l.set_auto_login(value_text::val(s.get(SettingsLine::community_auto_login)) == 1);
}

void Community::login_at_start() {
    if (!mode_z_h()) return;
    // Once: a second check of the same boxes gives the same level.
    z_h_login();
    z_h_status();
}

// ============================================================================ command words

bool Community::txt_export_command(const QString &word) {
    // Returns true when the word is one of the three handled here, after its command has run.
    if (word == QStringLiteral("zuvela hof"))
        login_command();
    else if (word == QStringLiteral("zuvela hof logout"))
        logout_command();
    else if (word == QStringLiteral("auto_log"))
        auto_log_command();
    else
        return false;
    return true;
}

// Ends the login window's OK. With automatic login ticked, the user and a token are stored;
// without it, the token is forgotten and the stored user, token and flag are emptied. Then the
// settings are saved, the login is checked, the status is refreshed, the exporter gets an empty
// word, and the data files are saved.
void Community::login_command() {
    const EnableAtEnd enable{window_};
    frm_z_h_log &l = login_made();
    Settings &s = settings_;
    if (l.auto_login()) {
        s.set(SettingsLine::community_user, l.user());
        coder_passe_zh();
        s.set(SettingsLine::community_auto_login, QStringLiteral("1"));
    } else {
        // forget_token reads the user and token from the settings, so it must run before those
        // lines are emptied.
        forget_token();
        s.set(SettingsLine::community_user, QString());
        s.set(SettingsLine::community_password, QString());
        s.set(SettingsLine::community_auto_login, QStringLiteral("0"));
    }
    s.set_saved(false);
    settings_file_.Sauve_ini();
    z_h_login();
    z_h_status();
    output_.exporter().command({});
    data_file_commands_.Enregistrer_fichiers(SaveStart::program);
}

// The window is re-enabled on return by EnableAtEnd. The manager, if it exists, is hidden.
void Community::logout_command() {
    const EnableAtEnd enable{window_};
    z_h_status();
    output_.exporter().command({});
    if (manager_) manager_->hide();
}

// Ticking only stores the flag; the user and token are stored at the next login command. Unticking
// forgets the token in the accounts file before the settings lines are emptied, and it empties the
// window's boxes too.
void Community::auto_log_command() {
    frm_z_h_log &l = login_made();
    Settings &s = settings_;
    const bool ticked = l.auto_login();
    s.set(SettingsLine::community_auto_login, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    if (!ticked) {
        forget_token();
        s.set(SettingsLine::community_user, QString());
        s.set(SettingsLine::community_password, QString());
        l.clear_user_and_password();
    }
    s.set_saved(false);
    settings_file_.Sauve_ini();
    output_.exporter().command({});
}

// ============================================================================ upload manager

frm_manager &Community::manager_made() {
    // The manager is made and connected once. Later calls return the same window.
    if (!manager_) {
        manager_ = std::make_unique<frm_manager>();
        connect_manager();
    }
    return *manager_;
}

void Community::connect_manager() {
    frm_manager &m = *manager_;
    connect(&m, &frm_manager::room_changed, this, [this](Block b) {
        if (b == Block::file)
            txt_classe_f_Change();
        else
            txt_classe_p_Change();
    });
    connect(&m, &frm_manager::status_changed, this, [this](Block b) {
        if (b == Block::file)
            txt_status_f_Change();
        else
            txt_status_p_Change();
    });
    connect(&m, &frm_manager::uploaded_changed, this, [this] { txt_uploaded_Change(); });

    // The index is turned into the room code. Writing the change word then runs file_change or
    // photo_change through txt_manager's textChanged.
    connect(&m, &frm_manager::room_chosen, this, [this](Block b, int i) {
        manager_->set_room(b, manager_->room_code(i));
        mark_changed();
        txt_manager()->setText(change_word(b));
    });
    connect(&m, &frm_manager::upload_clicked, this, [this](Block b) {
        // Status "01" marks the block as uploaded. For a file, the list of uploaded records is
        // refilled; for a photo, the photo is checked again and shown again.
        manager_->set_status(b, QStringLiteral("01"));
        mark_changed();
        txt_manager()->setText(change_word(b));
        if (b == Block::file) {
            remplir_cbo_zh();
        } else {
            photos_.check_lg_photo();
            photo_shown();
        }
    });
    connect(&m, &frm_manager::erase_clicked, this, [this](Block b) {
        // Erasing sets both the status and the room to no_flag.
        manager_->set_status(b, record_codecs::no_flag);
        manager_->set_room(b, record_codecs::no_flag);
        mark_changed();
        txt_manager()->setText(change_word(b));
        if (b == Block::file)
            remplir_cbo_zh();
        else
            photos_.cadre_photo();
    });
    connect(&m, &frm_manager::record_chosen, this, [this](int first) {
        // Choices made while remplir_cbo_zh refills the list are ignored, so filling the list does
        // not jump to a record.
        if (remplissage_cbo_zh) return;
        index_fiche_zh_ = first;
        txt_manager()->setText(QStringLiteral("cbo_click"));
    });
}

void Community::mark_changed() {
    records_.mark_unsaved();
}

// The rooms and the record list are filled before Form_Load. The shown record's marks are put in
// after it.
void Community::mnu_zh_manager_Click() {
    frm_manager &m = manager_made();
    remplir_combo_manager();
    remplir_cbo_zh();
    m.Form_Load(debug_switch_());
    record_shown();
    m.show();
    m.raise();
}

QStringList Community::missing_hooks() const {
    return hooks::unset(community_switch_, debug_switch_, kind_page_);
}

// The class entries are always emitted, for the administrator menu. The rooms are set only when
// the manager exists, filtered by the current level.
void Community::remplir_combo_manager() {
    const QVector<QString> &classes = liste_classes_z_h();
    emit classes_listed(community_lists::class_entries(classes));
    if (!manager_) return;
    manager_->set_rooms(community_lists::rooms_for_level(classes, liste_salles_z_h(), niveau_z_h_), no_room);
}

void Community::remplir_cbo_zh() {
    if (!manager_) return;
    frm_manager &m = *manager_;
    // remplissage_cbo_zh stays set while set_records runs, so the record_chosen handler returns
    // early for anything emitted during filling.
    remplissage_cbo_zh = true;
    const RecordStore &store = records_;
    // The entries are made as the list shows them, from the records as they are then.
    m.set_records(community_lists::uploaded_list(store.table_fiches(), store.end(), store.lines_per_record()),
                  [this](const community_lists::Listed &l) {
                      // Each entry's text is made when the list asks for it, from the records
                      // table as it is then.
                      return community_lists::entry_text(
                          texts_.at(l.kind_text), community_lists::describe(records_.table_fiches(), l));
                  });
    remplissage_cbo_zh = false;
}

// Shows how many photos count_uploaded finds in the photo table. Nothing happens while the manager
// does not exist.
void Community::compter_uploaded() {
    if (!manager_) return;
    manager_->set_uploaded(QStringLiteral("*"));
    const QVector<PhotoEntry> &photos = photos_.table_photos();
    manager_->set_uploaded(QString::number(community_lists::count_uploaded(photos)));
}

// The box is made once, hidden, with the main window as its Qt parent, which owns it. Its text is
// the manager's command word.
QLineEdit *Community::txt_manager() {
    if (!txt_manager_) {
        txt_manager_ = new QLineEdit(&window_);
        txt_manager_->setObjectName(QStringLiteral("txt_manager"));
        txt_manager_->hide();
        connect(txt_manager_, &QLineEdit::textChanged, this,
                [this](const QString &t) { txt_manager_Change(t); });
    }
    return txt_manager_;
}

// Any other text, including the empty text that each handler's clear() sets, only recounts. The
// handlers clear the box so that the same word changes the text again and fires next time.
void Community::txt_manager_Change(const QString &text) {
    if (text == QStringLiteral("file change"))
        file_change();
    else if (text == QStringLiteral("photo change"))
        photo_change();
    else if (text == QStringLiteral("cbo_click"))
        cbo_click();
    compter_uploaded();
}

void Community::file_change() {
    // Only the marks are written: the remarks stay as stored, and an edit in progress keeps its
    // fields for its own Accept (which writes these marks too).
    RecordSheet &s = sheet_;
    RecordStore &store = records_;
    // An index below 1 means no record is shown. In that case nothing is written, but the data
    // files are still saved.
    if (shown_.index_fiche() >= 1) {
        const qsizetype line = qsizetype(shown_.index_fiche()) + record_layout::header_line;
        const QString stored = store.text(line);
        const record_codecs::UploadHeader shown = s.upload_header();
        record_codecs::UploadHeader h;
        const bool old = record_codecs::has_header(stored);
        // The GUID comes from the sheet if it has one, else from the stored header, else it is
        // empty.
        h.guid =
            !shown.guid.isEmpty() ? shown.guid : (old ? record_codecs::header_of(stored).guid : QString());
        h.room = shown.room;
        h.status = shown.status;
        // The header is written only with a 36-character GUID, a 2-character room and a
        // 2-character status. For example, an empty room writes nothing.
        if (h.guid.size() == 36 && h.room.size() == 2 && h.status.size() == 2) {
            // A line that had a header keeps the remarks stored after it. A line without one keeps
            // the whole line as its remarks.
            store.set_line(line, record_codecs::make_header(h) +
                                     (old ? record_codecs::stored_remarks(stored) : stored));
        }
    }
    txt_manager()->clear();
    store.mark_unsaved();
    data_file_commands_.Enregistrer_fichiers(SaveStart::program);
}

void Community::photo_change() {
    RecordStore &store = records_;
    Photos &p = photos_;
    frm_manager &m = manager_made();
    const int row = p.photo_courante();
    // Row 0 and rows past the table's end count as no photo, like index 0 for the record.
    if (shown_.index_fiche() >= 1 && row >= 1 && row < p.table_photos().size()) {
        p.mark_shown_photo(m.guid(Block::photo), m.room(Block::photo), m.status(Block::photo));
        const PhotoEntry &e = p.table_photos()[row];
        // The stored entry with that GUID takes the marks; the rest of the list stays as stored.
        const qsizetype line = qsizetype(shown_.index_fiche()) + record_layout::photos_line;
        photo_list::Parsed parsed = photo_list::parse(store.text(line));
        bool found = false;
        for (PhotoEntry &stored : parsed.entries) {
            // An empty GUID never matches, so an entry without a GUID cannot take marks.
            if (!e.guid.isEmpty() && stored.guid == e.guid) {
                stored.room = e.room;
                stored.status = e.status;
                found = true;
            }
        }
        // The line is rewritten only if an entry matched and the stored list parsed without errors
        // or dropped entries. Otherwise the line stays as stored and a message says so.
        if (found && !parsed.malformed && parsed.dropped == 0)
            store.set_line(line, photo_list::format(parsed.entries));
        else
            prompts::message(&m, texts_.own(own_messages::community_photo_marks_not_stored));
    }
    txt_manager()->clear();
    store.mark_unsaved();
    data_file_commands_.Enregistrer_fichiers(SaveStart::program);
}

void Community::cbo_click() {
    // This ensures the manager exists, because the messages and the list belong to it.
    manager_made();
    // A jump would drop the edit in progress: it waits for its Accept or Cancel.
    if (shown_.ajout_en_cours() || shown_.modification_en_cours()) {
        prompts::beep();
        txt_manager()->clear();
        return;
    }
    const int first = index_fiche_zh_;
    // The record's first line holds its kind word, which picks the page to open.
    const QString kind = records_.text(first);
    // The kinds in the order the list names them; the first that matches is shown.
    for (RecordKind k : {RecordKind::fish, RecordKind::plant, RecordKind::equipment, RecordKind::analysis,
                         RecordKind::logbook, RecordKind::pond, RecordKind::disease}) {
        KindPage *page = kind_page_(k);
        // A kind with no page is skipped. If no kind matches, nothing opens.
        if (kind != kind_word(k) || !page) continue;
        page->open();
        // Its page follows the record shown.
        shown_.show_record(first);
        txt_manager()->clear();
        break;
    }
}

// ============================================================================ record side

void Community::record_marks_shown() {
    // Without a manager there is nothing to fill.
    if (!manager_) return;
    if (shown_.index_fiche() < 1)
        no_record_marks();
    else
        show_record_marks();
}

void Community::record_shown() {
    if (!manager_) return;
    record_marks_shown();
    if (photos_.photo_courante() >= 1)
        photo_shown();
    else
        no_photo_shown();
}

// The file block is always enabled here. The photo block is enabled only when the status reads
// nonzero and the record is not an analysis. The marks come from the sheet, so edits that are not
// yet stored show too.
void Community::show_record_marks() {
    frm_manager &m = *manager_;
    const RecordSheet &s = sheet_;
    const int first = shown_.index_fiche();
    const QString kind = records_.text(first);
    const bool analysis = kind == record_layout::analysis;
    m.set_block_enabled(Block::file, true);
    m.set_block_enabled(Block::photo, !analysis);
    const community_lists::DescribingLines l = community_lists::describing_lines(kind);
    // describing_lines gives, for each kind, the offsets from the record's first line of the three
    // lines the manager shows.
    m.set_record_lines(records_.text(first + l.a), records_.text(first + l.b), records_.text(first + l.c));
    const record_codecs::UploadHeader shown = s.upload_header();
    const QString guid = shown.guid, room = shown.room, status = shown.status;
    m.set_guid(Block::file, guid);
    m.set_room(Block::file, room);
    m.set_status(Block::file, status);
    // A zero status means the file is not uploaded. Its photo block stays disabled, because photo
    // marks follow the file's upload.
    if (value_text::val(status) == 0) {
        m.set_block_enabled(Block::photo, false);
        m.set_block_colour(Block::file, black);
    } else {
        m.set_block_colour(Block::file, green);
        m.set_block_enabled(Block::photo, !analysis);
    }
    set_room_combo_texts();
}

void Community::no_record_marks() {
    frm_manager &m = *manager_;
    m.set_block_enabled(Block::photo, false);
    m.set_block_enabled(Block::file, false);
    m.clear_record_lines();
}

void Community::photo_shown() {
    if (!manager_) return;
    frm_manager &m = *manager_;
    const Photos &p = photos_;
    const int row = p.photo_courante();
    // An out-of-range row or a free entry is treated as having no photo.
    if (row < 1 || row >= p.table_photos().size() || p.table_photos()[row].is_free()) {
        no_photo_shown();
        return;
    }
    const PhotoEntry &e = p.table_photos()[row];
    const photo_image::Header h = photo_image::read_header(e.path);
    // If the image header cannot be read, the size fields are left empty. The size is shown in
    // thousands of bytes.
    m.set_photo(e.path, h.ok() ? QString::number(h.size.width()) : QString(),
                h.ok() ? QString::number(h.size.height()) : QString(),
                h.ok() ? QString::number(h.bytes / 1000) + QStringLiteral(" kB") : QString());
    m.set_guid(Block::photo, e.guid);
    m.set_room(Block::photo, e.room);
    m.set_status(Block::photo, e.status);
    compter_uploaded();
    set_room_combo_texts();
}

// The photo block is always emptied. Only when no record is shown is the file block emptied and
// disabled too; otherwise the uploaded count is refreshed.
void Community::no_photo_shown() {
    if (!manager_) return;
    frm_manager &m = *manager_;
    m.set_photo(QStringLiteral("No picture"), {}, {}, {});
    m.set_room(Block::photo, {});
    m.set_status(Block::photo, {});
    m.set_guid(Block::photo, {});
    m.set_room_box_text(Block::file, no_room);
    m.set_room_box_text(Block::photo, no_room);
    if (shown_.index_fiche() < 1) {
        m.set_room(Block::file, {});
        m.set_status(Block::file, {});
        m.set_guid(Block::file, {});
        m.set_uploaded({});
        no_record_marks();
        return;
    }
    compter_uploaded();
}

// This needs the manager to exist. A room code without a name shows no_room.
void Community::set_room_combo_texts() {
    frm_manager &m = *manager_;
    m.set_room_box_text(Block::file, m.room_name(m.room(Block::file), no_room));
    m.set_room_box_text(Block::photo, m.room_name(m.room(Block::photo), no_room));
}

// ============================================================================ mark fields

void Community::txt_classe_f_Change() {
    // The file room goes back into the sheet's upload header right away. A zero room disables
    // upload and the photo block and colours the room red.
    frm_manager &m = *manager_;
    record_codecs::UploadHeader shown = sheet_.upload_header();
    shown.room = m.room(Block::file);
    sheet_.set_upload_header(shown);
    if (number(m.room(Block::file)) != 0) {
        m.set_upload_enabled(Block::file, true);
        m.set_room_colour(Block::file, black);
    } else {
        m.set_upload_enabled(Block::file, false);
        m.set_room_colour(Block::file, red);
        m.set_block_enabled(Block::photo, false);
        m.set_room_box_text(Block::file, no_room);
    }
}

// Unlike the file room, the photo room changes only the manager's fields. The photo line gets it
// at photo_change.
void Community::txt_classe_p_Change() {
    frm_manager &m = *manager_;
    if (number(m.room(Block::photo)) != 0) {
        m.set_upload_enabled(Block::photo, true);
        m.set_room_colour(Block::photo, black);
    } else {
        m.set_upload_enabled(Block::photo, false);
        m.set_room_colour(Block::photo, red);
        m.set_room_box_text(Block::photo, no_room);
    }
}

void Community::txt_status_f_Change() {
    frm_manager &m = *manager_;
    record_codecs::UploadHeader shown = sheet_.upload_header();
    shown.status = m.status(Block::file);
    sheet_.set_upload_header(shown);
    // A nonzero status turns the block green. The photo block is enabled unless the record shown
    // is in analysis mode.
    if (number(m.status(Block::file)) != 0) {
        m.set_block_colour(Block::file, green);
        m.set_block_title(Block::file, QStringLiteral("Data file uploaded"));
        if (!shown_.mode_analyse()) m.set_block_enabled(Block::photo, true);
    } else {
        m.set_block_enabled(Block::photo, false);
        m.set_block_colour(Block::file, black);
        m.set_block_title(Block::file, QStringLiteral("Data file"));
    }
}

void Community::txt_status_p_Change() {
    frm_manager &m = *manager_;
    if (number(m.status(Block::photo)) != 0) {
        m.set_block_colour(Block::photo, green);
        m.set_block_title(Block::photo, QStringLiteral("Picture data uploaded"));
    } else {
        m.set_block_colour(Block::photo, black);
        m.set_block_title(Block::photo, QStringLiteral("Picture data"));
    }
}

void Community::txt_uploaded_Change() {
    frm_manager &m = *manager_;
    // The file block's erase button is enabled only while the uploaded count reads as zero.
    m.set_erase_enabled(Block::file, number(m.uploaded()) == 0);
}

void Community::unload_windows() {
    // The windows are closed before they are destroyed. Afterwards, login_made and manager_made
    // make fresh windows.
    if (login_) login_->close();
    if (manager_) manager_->close();
    login_.reset();
    manager_.reset();
}
