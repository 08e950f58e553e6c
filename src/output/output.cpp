#include "output/output.h"

#include <QAction>

#include "output/export_commands.h"
#include "output/printing.h"
#include "output/search.h"
#include "output/sharing.h"

Output::Output(frm_merovandilstek &w)
    : search_(std::make_unique<Search>(w)), export_(std::make_unique<ExportCommands>(w)),
      sharing_(std::make_unique<Sharing>(w)), printing_(std::make_unique<Printing>(w)) {}

Output::~Output() = default;

void Output::connect_menus(const std::function<QAction *(const QString &)> &menu) {
    auto on = [&menu](const char *name, auto handler) {
        QAction *entry = menu(QString::fromUtf8(name));
        QObject::connect(entry, &QAction::triggered, entry, handler);
    };
    on("mnu_rechercher", [this] { search_->mnu_rechercher_Click(); });
    on("mnu_export", [this] { export_->mnu_export_click(); });
    on("mnu_imp_fiche", [this] { printing_->mnu_imp_fiche_Click(); });
    on("mnu_grille", [this] { printing_->mnu_grille_Click(); });
    on("mnu_copie_fiche", [this] { sharing_->mnu_copie_fiche_Click(); });
    on("mnu_copy_tag", [this] { sharing_->mnu_copy_tag_Click(); });
    on("mnu_send_mail", [this] { sharing_->mnu_send_mail_Click(); });
    on("mnu_mail_qvr", [this] { sharing_->mnu_mail_qvr_Click(); });
}

void Output::unload_windows() {
    export_->unload_window();
    printing_->unload_window();
}
