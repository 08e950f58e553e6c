/*
 * Builds the four output parts, Search, ExportCommands, Sharing and Printing, and routes the main
 * menu's output entries to them. Each part gets only the owners it uses. Printing is handed the
 * Search part itself, so the search must exist before printing is built. unload_windows closes the
 * export and print windows together.
 */
#include "output/output.h"

#include <QAction>

#include "output/export_commands.h"
#include "output/printing.h"
#include "output/search.h"
#include "output/sharing.h"
#include "widgets/menus.h"

// Members are built in the order the class declares them, search_ first and printing_ last, so
// *search_ is already a live object when Printing takes it. Declaring printing_ above search_
// would dereference search_ before it holds anything.
Output::Output(const Owners &o)
    : search_(std::make_unique<Search>(Search::Owners{.texts = o.texts,
                                                      .menus = o.menus,
                                                      .dialogs = o.dialogs,
                                                      .idle_countdown = o.idle_countdown,
                                                      .records = o.records,
                                                      .shown = o.shown,
                                                      .sheet = o.sheet,
                                                      .list = o.list,
                                                      .photos = o.photos,
                                                      .pond_selector = o.pond_selector,
                                                      .kind_pages = o.kind_pages})),
      export_(std::make_unique<ExportCommands>(ExportCommands::Owners{.window = o.window,
                                                                      .texts = o.texts,
                                                                      .idle_countdown = o.idle_countdown,
                                                                      .records = o.records,
                                                                      .shown = o.shown,
                                                                      .photos = o.photos,
                                                                      .kind_pages = o.kind_pages})),
      sharing_(std::make_unique<Sharing>(Sharing::Owners{.window = o.window,
                                                         .texts = o.texts,
                                                         .records = o.records,
                                                         .shown = o.shown,
                                                         .sheet = o.sheet,
                                                         .photos = o.photos,
                                                         .pond_selector = o.pond_selector,
                                                         .kind_pages = o.kind_pages})),
      printing_(std::make_unique<Printing>(Printing::Owners{.window = o.window,
                                                            .settings = o.settings,
                                                            .texts = o.texts,
                                                            .idle_countdown = o.idle_countdown,
                                                            .records = o.records,
                                                            .shown = o.shown,
                                                            .sheet = o.sheet,
                                                            .list = o.list,
                                                            .ponds = o.pond_selector,
                                                            .analysis_pages = o.analysis_pages,
                                                            .search = *search_})) {}

// Defined here, where the four part types are complete, because unique_ptr needs a complete type
// to delete one.
Output::~Output() = default;

void Output::connect_menus(const Menus &menus) {
    // Looks the entry up by its object name and ties the handler to it. The action itself is the
    // connection's context, so the connection ends when the action is deleted.
    auto on = [&menus](const char *name, auto handler) {
        QAction *entry = menus.action(QString::fromUtf8(name));
        QObject::connect(entry, &QAction::triggered, entry, handler);
    };
    // Each handler calls through this Output, so the Output must outlive the actions wired here.
    on("mnu_rechercher", [this] { search_->mnu_rechercher_Click(); });
    on("mnu_export", [this] { export_->mnu_export_click(); });
    on("mnu_imp_fiche", [this] { printing_->mnu_imp_fiche_Click(); });
    on("mnu_grille", [this] { printing_->mnu_grille_Click(); });
    on("mnu_copie_fiche", [this] { sharing_->mnu_copie_fiche_Click(); });
    on("mnu_copy_tag", [this] { sharing_->mnu_copy_tag_Click(); });
    on("mnu_send_mail", [this] { sharing_->mnu_send_mail_Click(); });
    on("mnu_mail_qvr", [this] { sharing_->mnu_mail_qvr_Click(); });
}

// The export window is closed before the print preview.
void Output::unload_windows() {
    export_->unload_window();
    printing_->unload_window();
}
