/*
 * Makes the program's main window and ties its parts together. The constructor first builds the
 * shared owners (settings, record store, shown record, dialogs, status panels, idle countdown). It
 * then builds each part, handing it references to the owners and parts it uses, installs font and
 * style, builds menus, status bar and controls, and lets each part connect its own handlers before
 * the seams between parts are wired. Closing goes through closeEvent and Form_Unload, and
 * unload_windows closes the secondary windows. The destructor ends the program itself when no
 * unload happened and silences every control before QWidget's teardown.
 */
#include "window/frm_merovandilstek.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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
#include "output/export_commands.h"
#include "output/output.h"
#include "output/search.h"
#include "platform/prompts.h"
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
#include "window/idle_view.h"
#include "window/program_end.h"
#include "window/seams_frame.h"
#include "window/seams_graphs.h"
#include "window/seams_layers.h"
#include "window/seams_online.h"
#include "window/seams_output.h"
#include "window/seams_records.h"
#include "window/seams_sheet.h"
#include "window/seams_shown.h"

// Members are initialised in the order they are declared, not the order written here, so a part
// may only be handed a reference to a member declared before it. Each part keeps references to its
// owners, which must outlive it. The inner_size lambdas capture this, so the side panel and idle
// view ask the window's size each time they need it rather than once at construction.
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
      graphs_(std::make_unique<Graphs>(*texts_, *list_, *analysis_pages_, *this)),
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
          .advertising = *advertising_, .feeds = *feeds_, .links = *links_, .inner_size = [this] { return inner_size(); }})),
      media_(std::make_unique<Media>(Media::Owners{.settings = *settings_, .settings_file = *settings_file_,
          .texts = *texts_, .menus = menus_, .dialogs = dialogs_,
          .usage_stats = *usage_stats_, .advertising = *advertising_})),
      idle_(std::make_unique<IdleView>(IdleView::Owners{.settings = *settings_, .shown = *shown_,
          .countdown = *idle_countdown_, .menus = menus_, .sheet = *sheet_, .list = *list_, .photos = *photos_,
          .pond_selector = *pond_selector_, .advertising = *advertising_, .side_panel = *side_panel_,
          .inner_size = [this] { return inner_size(); }})) {
    // clang-format on
    end_ = std::make_unique<ProgramEnd>(*this);
    // The window itself was made before the design font was in place: it takes it now, before
    // its controls are made.
    design_font::install();
    program_style::install();
    // Controls made afterwards by create_controls are children of the window and inherit this
    // font.
    setFont(QApplication::font());
    setObjectName(QStringLiteral("frm_merovandilstek"));
    setWindowTitle(QStringLiteral("MeroVandilStek"));
    // Menus come first because build_menus and the parts' connect calls look actions up by name,
    // and create_controls comes before every connect call, which attach handlers to those
    // controls.
    build_menus();
    build_status_bar();
    create_controls();
    // Each part connects only its own menus and controls here; these calls need every part already
    // made, which the initialiser list ensures.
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
    // The seams are wired last, after every part has connected its own handlers, so each seam can
    // reach every part and control.
    wire_online_seams(*this);
    wire_output_seams(*this);
    wire_layers_seams(*this);
    wire_frame_seams(*this);
    wire_graphs_seams(*this);
    wire_shown_seams(*this);
    wire_sheet_seams(*this);
    wire_records_seams(*this);
}

// Joins the lists the parts report, in the order given, keeping duplicates; Output contributes
// through its search and exporter. An empty list means no part reported a missing hook.
QStringList frm_merovandilstek::missing_hooks() const {
    QStringList missing;
    for (const QStringList &part :
         {settings_file_->missing_hooks(), data_file_commands_->missing_hooks(), options_->missing_hooks(),
          sheet_->missing_hooks(), list_->missing_hooks(), analysis_pages_->missing_hooks(),
          kind_pages_->missing_hooks(), editor_->missing_hooks(), iks_->missing_hooks(),
          output_->search().missing_hooks(), output_->exporter().missing_hooks(), community_->missing_hooks(),
          advertising_->missing_hooks(), feeds_->missing_hooks(), side_panel_->missing_hooks(),
          media_->missing_hooks()})
        missing += part;
    return missing;
}

// The window and its parts are still intact when the destructor body runs, so finish can still use
// them.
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

// Every handler is a lambda that reaches its part through an accessor when the action fires, so
// the parts only need to exist by the time the menus are used, not while the connections are made.
void frm_merovandilstek::build_menus() {
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("menu_bar"));
    menus_.build(*bar);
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
    // QMainWindow takes ownership of the status panels here.
    setStatusBar(StatusBar1_);
}

// Stops the timed work that keeps running on its own: the advertising timers, the photo slide show
// and the side panel's slide show.
void frm_merovandilstek::stop_timers() {
    advertising().stop_timers();
    photos().slide_show_timer()->set_enabled(false);
    side_panel().stop_slide_show();
}

// The sheet and the photos hold command_line_ by reference, so they see the newly read line. The
// start window is made here on first use and then loaded with that line.
void frm_merovandilstek::read_command_line(const QString &line) {
    command_line_ = CommandLine::read(line);
    start_window()->Form_Load(command_line_);
}

// Made once and kept in start_. The countdown connection is made only at creation, so show() is
// never connected twice; resetting start_ destroys the window and its connection with it.
frm_start *frm_merovandilstek::start_window() {
    if (!start_) {
        start_ = std::make_unique<frm_start>();
        // The version window shown at start-up hands over to this window when its time is up.
        connect(start_.get(), &frm_start::countdown_ended, this, [this] { show(); });
    }
    return start_.get();
}

// Each part closes the windows it owns, and the dialogs, the program-end question and the start
// window go as well. Resetting start_ means a later start_window() call builds a new start window.
void frm_merovandilstek::unload_windows(bool terminate) {
    media().terminate();
    output().unload_windows();
    graphs().close_window();
    iks().unload_window(true);
    dialogs_.unload();
    end_->unload_question();
    texts().unload_dialog();
    links().unload_dialog2();
    options().unload_dialog();
    feeds().unload_css();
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
    // Form_Unload decides whether the window may go: when it leaves the window not unloaded, the
    // close is refused and the window stays open.
    Form_Unload();
    if (!unloaded()) {
        event->ignore();
        return;
    }
    event->accept();
}

void frm_merovandilstek::resizeEvent(QResizeEvent *event) {
    // The base handler runs first so the window has its new size before Form_Resize lays the
    // controls out to it.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}
