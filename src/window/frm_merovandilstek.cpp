#include "window/frm_merovandilstek.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>

#include "analyses/analysis_pages.h"
#include "graphs/graphs.h"
#include "iks/iks.h"
#include "kinds/kind_pages.h"
#include "language/language_country_dialog.h"
#include "language/language_texts.h"
#include "media/media.h"
#include "online/advertising.h"
#include "online/community.h"
#include "online/feeds.h"
#include "online/frm_css.h"
#include "online/online_transfer.h"
#include "online/side_panel.h"
#include "online/usage_stats.h"
#include "online/web_links.h"
#include "options/admin_menu.h"
#include "options/options_transfer.h"
#include "output/output.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/core/settings.h"
#include "settings/settings_file.h"
#include "widgets/design_font.h"
#include "widgets/dialog.h"
#include "widgets/program_style.h"
#include "window/frm_start.h"
#include "window/seams_frame.h"
#include "window/seams_graphs.h"
#include "window/seams_layers.h"
#include "window/seams_online.h"
#include "window/seams_output.h"
#include "window/seams_records.h"
#include "window/seams_sheet.h"
#include "window/seams_shown.h"

namespace {

// The menu bar: name, design caption, parent menu (empty for the bar) and kind. The captions
// are those of the window's design; the language file replaces most of them at start-up.
enum class Kind { menu, entry, check, separator };
struct MenuEntry {
    const char *name;
    const char *caption;
    const char *parent;
    Kind kind;
};
const MenuEntry menu_table[] = {
    {"mnu_fichiers", "&Fichiers", "", Kind::menu},
    {"mnu_nouveau", "Nouveau", "mnu_fichiers", Kind::entry},
    {"mnu_charger", "Ouvrir", "mnu_fichiers", Kind::entry},
    {"mnu_enregistrer", "Enregistrer", "mnu_fichiers", Kind::entry},
    {"mnu_enregistrer_sous", "Enregistrer sous", "mnu_fichiers", Kind::entry},
    {"", "", "mnu_fichiers", Kind::separator},
    {"mnu_import", "Importer", "mnu_fichiers", Kind::entry},
    {"mnu_export", "Exporter", "mnu_fichiers", Kind::entry},
    {"", "", "mnu_fichiers", Kind::separator},
    {"mnu_quitter", "Quitter", "mnu_fichiers", Kind::entry},

    {"mnu_langue", "&Langue", "", Kind::menu},
    {"mnu_français", "Français", "mnu_langue", Kind::entry},
    {"mnu_english", "English", "mnu_langue", Kind::entry},
    {"mnu_allemand", "Deutsch", "mnu_langue", Kind::entry},
    {"mnu_néerlandais", "Nederlands", "mnu_langue", Kind::entry},
    {"mnu_espagnol", "Español", "mnu_langue", Kind::entry},
    {"mnu_italien", "Italiano", "mnu_langue", Kind::entry},
    {"", "", "mnu_langue", Kind::separator},
    {"mnu_choisir_langue", "Autre langue...", "mnu_langue", Kind::entry},

    {"mnu_affichage", "&Affichage", "", Kind::menu},
    {"mnu_tout_voir", "Tout voir", "mnu_affichage", Kind::check},
    {"mnu_logbook", "Logbook", "mnu_affichage", Kind::menu},
    {"mnu_historique", "Historique", "mnu_logbook", Kind::menu},
    {"mnu_pas_de_filtre", "Pas de filtre", "mnu_historique", Kind::check},
    {"mnu_1mois", "1 mois", "mnu_historique", Kind::check},
    {"mnu_6mois", "6 mois", "mnu_historique", Kind::check},
    {"mnu_1ans", "1 an", "mnu_historique", Kind::check},
    {"mnu_5ans", "5 ans", "mnu_historique", Kind::check},
    {"mnu_filtre", "Filtre", "mnu_logbook", Kind::menu},
    {"mnu_filtre_pas_de_filtre", "Pas de filtre", "mnu_filtre", Kind::check},
    {"mnu_filtre_poissons", "Poissons", "mnu_filtre", Kind::check},
    {"mnu_filtre_plantes", "Plantes", "mnu_filtre", Kind::check},
    {"mnu_filtre_matériel", "Matériel", "mnu_filtre", Kind::check},
    {"mnu_filtre_analyse", "Analyse", "mnu_filtre", Kind::check},
    {"mnu_filtre_étang", "Etang", "mnu_filtre", Kind::check},
    {"mnu_filtre_autre", "Autre", "mnu_filtre", Kind::check},
    {"mnu_analyse", "Analyses", "mnu_affichage", Kind::menu},
    {"mnu_historique_a", "Historique", "mnu_analyse", Kind::menu},
    {"mnu_pas_filtre_a", "Pas de filtre", "mnu_historique_a", Kind::check},
    {"mnu_1an_a", "1 an", "mnu_historique_a", Kind::check},
    {"mnu_2ans_a", "2 ans", "mnu_historique_a", Kind::check},
    {"mnu_3ans_a", "3 ans", "mnu_historique_a", Kind::check},
    {"mnu_filtre_a", "Filtre", "mnu_analyse", Kind::menu},
    {"mnu_afp1", "Point 1", "mnu_filtre_a", Kind::check},
    {"mnu_afp2", "Point 2", "mnu_filtre_a", Kind::check},
    {"mnu_afp3", "Point 3", "mnu_filtre_a", Kind::check},
    {"mnu_afp4", "Point 4", "mnu_filtre_a", Kind::check},
    {"mnu_afp5", "Point 5", "mnu_filtre_a", Kind::check},

    {"mnu_fiche", "Fi&che", "", Kind::menu},
    {"mnu_fiche_identique", "Fiches identiques", "mnu_fiche", Kind::entry},
    {"mnu_fiche_semblable", "Fiches semblables", "mnu_fiche", Kind::entry},
    {"", "", "mnu_fiche", Kind::separator},
    {"mnu_copy_tag", "Copier pour un forum", "mnu_fiche", Kind::entry},
    {"mnu_copie_fiche", "Copier la fiche", "mnu_fiche", Kind::entry},
    {"mnu_send_mail", "Envoyer par mail", "mnu_fiche", Kind::entry},

    {"mnu_imprimer", "&Imprimer", "", Kind::menu},
    {"mnu_imp_fiche", "Fiche", "mnu_imprimer", Kind::entry},
    {"mnu_grille", "Grille", "mnu_imprimer", Kind::entry},

    {"mnu_rechercher", "&Rechercher", "", Kind::entry},
    {"mnu_option", "&Options", "", Kind::entry},
    {"mnu_iks", "IKS", "", Kind::entry},

    {"mnu_qvr", "QVR", "", Kind::menu},
    {"mnu_internet_qvr", "QVR", "mnu_qvr", Kind::entry},
    {"mnu_piscine", "QVR Piscine", "mnu_qvr", Kind::entry},
    {"mnu_internet_bassin", "Forum_bassin", "mnu_qvr", Kind::entry},
    {"mnu_internet_aquarium", "forum_aquarium", "mnu_qvr", Kind::entry},
    {"mnu_internet_pêche", "forum_pêche", "mnu_qvr", Kind::entry},
    {"mnu_internet_jardin", "forum_jardin", "mnu_qvr", Kind::entry},
    {"mnu_forum_piscine", "Forum Piscine", "mnu_qvr", Kind::entry},
    {"", "", "mnu_qvr", Kind::separator},
    {"mnu_merovandilstek", "Merovandilstek", "mnu_qvr", Kind::entry},
    {"mnu_velostrim", "velostrim", "mnu_qvr", Kind::entry},
    {"mnu_plantes", "Base_plante", "mnu_qvr", Kind::entry},
    {"mnu_galerie", "Galerie membre", "mnu_qvr", Kind::entry},
    {"mnu_wiki", "WIKI", "mnu_qvr", Kind::entry},
    {"mnu_faq", "FAQ", "mnu_qvr", Kind::entry},
    {"", "", "mnu_qvr", Kind::separator},
    {"mnu_chat", "QVR Chat", "mnu_qvr", Kind::entry},
    {"mnu_radio", "QVR Radio", "mnu_qvr", Kind::menu},
    {"mnu_radio_winamp", "Radio", "mnu_radio", Kind::entry},
    {"mnu_radio_explorer", "Radio + Images", "mnu_radio", Kind::entry},
    {"", "", "mnu_qvr", Kind::separator},
    {"mnu_util1", "Lien utilisateur", "mnu_qvr", Kind::menu},
    {"mnu_ok1", "OK", "mnu_util1", Kind::entry},
    {"mnu_edit1", "Edit", "mnu_util1", Kind::entry},
    {"mnu_util2", "Lien utilisateur", "mnu_qvr", Kind::menu},
    {"mnu_ok2", "OK", "mnu_util2", Kind::entry},
    {"mnu_edit2", "Edit", "mnu_util2", Kind::entry},
    {"", "", "mnu_qvr", Kind::separator},
    {"mnu_mail_qvr", "Mail to Sendravolique", "mnu_qvr", Kind::entry},

    {"mnu_qtv", "QTV", "", Kind::entry},
    {"mnu_viewer", "Radio", "", Kind::entry},
    {"mnu_rss", "Forum/News", "", Kind::entry},

    {"mnu_zuvela_hof", "Zuvela Hof", "", Kind::menu},
    {"mnu_zh_login", "Login/Logout", "mnu_zuvela_hof", Kind::entry},
    {"mnu_zh_manager", "Manager", "mnu_zuvela_hof", Kind::entry},

    {"mnu_aide", "&?", "", Kind::menu},
    {"mnu_help", "Aide", "mnu_aide", Kind::entry},
    {"mnu_a_propos", "A propos", "mnu_aide", Kind::entry},
};
} // namespace

frm_merovandilstek::frm_merovandilstek(QWidget *parent)
    // clang-format off
    // The owners first, then the parts in the order of the layers, each with what it uses.
    : QMainWindow(parent),
      settings_(new Settings(this)),
      records_(new RecordStore(this)),
      shown_(new ShownRecord(this)),
      dialogs_(*this),
      StatusBar1_(new StatusPanels(this)),
      idle_countdown_(new IdleCountdown(*settings_, this)),
      idle_(std::make_unique<IdleView>(*this, *idle_countdown_)),
      online_transfer_(std::make_unique<OnlineTransfer>(*this)),
      settings_file_(std::make_unique<SettingsFile>(*settings_, reported_failures_, menus_, *this)),
      texts_(std::make_unique<LanguageTexts>(LanguageTexts::Owners{.window = *this,
                                                                   .settings = *settings_,
                                                                   .settings_file = *settings_file_,
                                                                   .menus = menus_,
                                                                   .status = *StatusBar1_})),
      data_file_commands_(std::make_unique<DataFileCommands>(DataFileCommands::Owners{
          .window = *this, .settings = *settings_, .settings_file = *settings_file_, .texts = *texts_,
          .records = *records_, .shown = *shown_, .status = *StatusBar1_, .menus = menus_,
          .idle = *idle_countdown_, .failures = reported_failures_, .dialogs = dialogs_})),
      options_(std::make_unique<Options>(Options::Owners{.window = *this,
                                                         .settings = *settings_,
                                                         .settings_file = *settings_file_,
                                                         .texts = *texts_,
                                                         .menus = menus_,
                                                         .idle_countdown = *idle_countdown_,
                                                         .transfer = *online_transfer_->Inet1()})),
      admin_(std::make_unique<AdminMenu>(*this, *texts_)),
      sheet_(std::make_unique<RecordSheet>(RecordSheet::Owners{
          .window = *this, .texts = *texts_, .records = *records_, .shown = *shown_,
          .idle = *idle_countdown_, .settings_file = *settings_file_, .command_line = command_line_,
          .menus = menus_, .data_file_commands = *data_file_commands_})),
      pond_selector_(std::make_unique<PondSelector>(*texts_, *records_, *shown_, *sheet_)),
      list_(std::make_unique<RecordList>(RecordList::Owners{
          .settings = *settings_, .settings_file = *settings_file_, .texts = *texts_, .records = *records_,
          .shown = *shown_, .sheet = *sheet_, .ponds = *pond_selector_, .idle = *idle_countdown_,
          .menus = menus_})),
      photos_(std::make_unique<Photos>(Photos::Owners{
          .window = *this, .records = *records_, .shown = *shown_, .texts = *texts_,
          .settings_file = *settings_file_, .idle = *idle_countdown_, .command_line = command_line_,
          .sheet = *sheet_, .list = *list_, .data_files = *data_file_commands_})),
      analysis_pages_(std::make_unique<AnalysisPages>(AnalysisPages::Owners{
          .settings = *settings_, .settings_file = *settings_file_, .texts = *texts_, .records = *records_,
          .shown = *shown_, .status = *StatusBar1_, .menus = menus_, .idle = *idle_countdown_, .window = *this,
          .sheet = *sheet_, .list = *list_, .photos = *photos_, .ponds = *pond_selector_})),
      kind_pages_(std::make_unique<KindPages>(KindPages::Owners{
          .settings = *settings_, .texts = *texts_, .records = *records_, .shown = *shown_, .menus = menus_,
          .window = *this, .sheet = *sheet_, .list = *list_, .photos = *photos_, .ponds = *pond_selector_})),
      editor_(std::make_unique<RecordEditor>(RecordEditor::Owners{
          .window = *this, .settings = *settings_, .settings_file = *settings_file_, .texts = *texts_,
          .records = *records_, .shown = *shown_, .idle = *idle_countdown_, .dialogs = dialogs_,
          .sheet = *sheet_, .photos = *photos_, .pond_selector = *pond_selector_})),
      graphs_(std::make_unique<Graphs>(*texts_, *list_, *this)),
      iks_(std::make_unique<Iks>(Iks::Owners{.window = *this,
                                             .texts = *texts_,
                                             .menus = menus_,
                                             .idle_countdown = *idle_countdown_,
                                             .shown = *shown_,
                                             .sheet = *sheet_,
                                             .ponds = *pond_selector_,
                                             .list = *list_,
                                             .analysis_pages = *analysis_pages_,
                                             .editor = *editor_})),
      output_(std::make_unique<Output>(Output::Owners{.window = *this,
                                                      .settings = *settings_,
                                                      .texts = *texts_,
                                                      .menus = menus_,
                                                      .dialogs = dialogs_,
                                                      .idle_countdown = *idle_countdown_,
                                                      .records = *records_,
                                                      .shown = *shown_,
                                                      .sheet = *sheet_,
                                                      .list = *list_,
                                                      .photos = *photos_,
                                                      .pond_selector = *pond_selector_,
                                                      .analysis_pages = *analysis_pages_,
                                                      .kind_pages = *kind_pages_})),
      links_(std::make_unique<WebLinks>(*this, menus_, *texts_, *sheet_)),
      usage_stats_(std::make_unique<UsageStats>(*settings_, *online_transfer_->Inet1())),
      community_(std::make_unique<Community>(Community::Owners{.window = *this, .settings = *settings_,
          .settings_file = *settings_file_, .texts = *texts_, .menus = menus_, .status = *StatusBar1_,
          .records = *records_, .shown = *shown_, .data_file_commands = *data_file_commands_, .sheet = *sheet_,
          .photos = *photos_, .output = *output_})),
      advertising_(std::make_unique<Advertising>(Advertising::Owners{.status = *StatusBar1_,
          .transfer = *online_transfer_->Inet1(), .texts = *texts_, .dialogs = dialogs_,
          .usage_stats = *usage_stats_, .links = *links_, .output = *output_})),
      feeds_(std::make_unique<Feeds>(Feeds::Owners{.window = *this, .settings = *settings_,
          .settings_file = *settings_file_, .texts = *texts_, .menus = menus_,
          .transfer = *online_transfer_->Inet1(), .dialogs = dialogs_, .list = *list_,
          .output = *output_, .links = *links_, .advertising = *advertising_})),
      side_panel_(std::make_unique<SidePanel>(SidePanel::Owners{.window = *this, .idle = *idle_countdown_,
          .texts = *texts_, .records = *records_, .list = *list_, .sheet = *sheet_, .photos = *photos_,
          .advertising = *advertising_, .links = *links_, .inner_size = [this] { return inner_size(); }})),
      media_(std::make_unique<Media>(Media::Owners{.settings = *settings_, .settings_file = *settings_file_,
          .texts = *texts_, .menus = menus_, .dialogs = dialogs_,
          .usage_stats = *usage_stats_, .advertising = *advertising_})) {
    // clang-format on
    // The window itself was made before the design font was in place: it takes it now, before
    // its controls are made.
    design_font::install();
    program_style::install();
    setFont(QApplication::font());
    setObjectName(QStringLiteral("frm_merovandilstek"));
    setWindowTitle(QStringLiteral("MeroVandilStek"));
    build_menus();
    build_status_bar();
    create_controls();
    options().connect_options();
    data_file_commands().connect_records();
    analysis_pages().connect_pages();
    kind_pages().connect_controls();
    editor().connect_buttons();
    iks().connect_menu();
    output().connect_menus(menus_);
    links().connect_handlers();
    community().connect_menus();
    feeds().connect_menu();
    wire_online_seams(*this);
    wire_output_seams(*this);
    wire_layers_seams(*this);
    wire_frame_seams(*this);
    wire_graphs_seams(*this);
    wire_shown_seams(*this);
    wire_sheet_seams(*this);
    wire_records_seams(*this);
}

frm_merovandilstek::~frm_merovandilstek() {
    // A window destroyed without having been closed ends without the usage record: its transfer
    // waits in an event loop, and events must not reach a window that is being destroyed (a
    // pending focus change would run the handlers of its controls).
    if (!déchargé) finish(true, false);
    // QWidget's destructor, which runs after the parts are gone, closes the window and so moves
    // the focus out of the control holding it: no handler may run against the parts then.
    for (QWidget *control : findChildren<QWidget *>())
        control->blockSignals(true);
}

void frm_merovandilstek::build_menus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menu_bar"));
    for (const MenuEntry &e : menu_table) {
        const QString name = QString::fromUtf8(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        const QString parent_name = QString::fromUtf8(e.parent);
        QMenu *parent_menu = parent_name.isEmpty() ? nullptr : menus_.submenu(parent_name);
        if (e.kind == Kind::separator) {
            if (parent_menu) parent_menu->addSeparator();
            continue;
        }
        QAction *action = nullptr;
        if (e.kind == Kind::menu) {
            auto *m = parent_menu ? parent_menu->addMenu(caption) : bar->addMenu(caption);
            m->setObjectName(name);
            menus_.add(name, m);
            action = m->menuAction();
        } else {
            action = parent_menu ? parent_menu->addAction(caption) : bar->addAction(caption);
            action->setCheckable(e.kind == Kind::check);
        }
        action->setObjectName(name);
        menus_.add(name, action);
    }
    connect(menu(QStringLiteral("mnu_quitter")), &QAction::triggered, this, [this] { mnu_quitter_Click(); });
    connect(menu(QStringLiteral("mnu_help")), &QAction::triggered, this, [this] { mnu_help_Click(); });
    connect(menu(QStringLiteral("mnu_qtv")), &QAction::triggered, this, [this] { media().mnu_qtv_Click(); });
    connect(menu(QStringLiteral("mnu_viewer")), &QAction::triggered, this,
            [this] { media().mnu_viewer_Click(); });
    connect(menu(QStringLiteral("mnu_a_propos")), &QAction::triggered, this,
            [this] { mnu_a_propos_Click(); });
    connect(menu(QStringLiteral("mnu_français")), &QAction::triggered, this,
            [this] { texts().mnu_français_Click(); });
    connect(menu(QStringLiteral("mnu_english")), &QAction::triggered, this,
            [this] { texts().mnu_english_Click(); });
    connect(menu(QStringLiteral("mnu_allemand")), &QAction::triggered, this,
            [this] { texts().mnu_allemand_Click(); });
    connect(menu(QStringLiteral("mnu_néerlandais")), &QAction::triggered, this,
            [this] { texts().mnu_néerlandais_Click(); });
    connect(menu(QStringLiteral("mnu_espagnol")), &QAction::triggered, this,
            [this] { texts().mnu_espagnol_Click(); });
    connect(menu(QStringLiteral("mnu_italien")), &QAction::triggered, this,
            [this] { texts().mnu_italien_Click(); });
    connect(menu(QStringLiteral("mnu_choisir_langue")), &QAction::triggered, this,
            [this] { texts().mnu_choisir_langue_Click(); });
    // The community menu appears only once a community status has been shown.
    menu(QStringLiteral("mnu_zuvela_hof"))->setVisible(false);
}

void frm_merovandilstek::build_status_bar() {
    setStatusBar(StatusBar1_);
}

void frm_merovandilstek::stop_timers() {
    advertising().stop_timers();
    photos().slide_show_timer()->set_enabled(false);
    side_panel().stop_slide_show();
}

void frm_merovandilstek::read_command_line(const QString &line) {
    command_line_ = CommandLine::read(line);
    start_window()->Form_Load(command_line_);
}

frm_start *frm_merovandilstek::start_window() {
    if (!start_) {
        start_ = std::make_unique<frm_start>();
        // The version window shown at start-up hands over to this window when its time is up.
        start_->set_on_countdown_end([this] { show(); });
    }
    return start_.get();
}

void frm_merovandilstek::unload_windows(bool terminate) {
    media().terminate();
    output().unload_windows();
    graphs().close_window();
    iks().unload_window(true);
    dialogs_.unload();
    texts().unload_dialog();
    links().unload_dialog2();
    options().unload_dialog();
    feeds().unload_css();
    links().close_chat();
    admin().unload_window();
    community().unload_windows();
    photos().unload_frm_bg();
    start_.reset();
}

void frm_merovandilstek::closeEvent(QCloseEvent *event) {
    // The graph window keeps the main window disabled; the window manager's close box still
    // reaches it and is refused, as a disabled window takes no input.
    if (graphs().window()) {
        event->ignore();
        return;
    }
    Form_Unload();
    if (!unloaded()) {
        event->ignore();
        return;
    }
    event->accept();
}

void frm_merovandilstek::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}
