// The menu bar of the main window, entry by entry.
#include "widgets/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// The menu bar: name, design caption, parent menu (empty for the bar) and kind. The captions
// are those of the window's design; the language file replaces most of them at start-up.
enum class Kind { menu, entry, check, separator };
// One row of the menu table. The strings are UTF-8 C strings, turned into QString only while the
// bar is built.
struct MenuEntry {
    // Object name and lookup key in `Menus`. Empty for separators, which are never registered. A
    // name used twice would leave only the later entry reachable, since the hash insert replaces
    // the earlier one.
    const char *name;
    // Caption shown until the language file replaces it; "&" marks the letter Qt underlines for
    // the keyboard.
    const char *caption;
    // Name of a menu row listed earlier in the table, or empty to place the row on the bar itself.
    const char *parent;
    // Chooses what `build` makes of the row: a submenu, a plain action, a tickable action or a
    // separator.
    Kind kind;
};
// Order matters twice: rows appear on screen in table order, and a parent's menu row must come
// before its children. `build` finds parents only among menus it has already made. A child whose
// parent is not found goes on the bar itself, and such a separator is dropped.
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

// Walks the table once, top to bottom, registering each menu as soon as it exists so that later
// rows can name it as their parent. A second call on the same object would add every entry again
// and replace the lookups with the new ones.
void Menus::build(QMenuBar &bar) {
    for (const MenuEntry &e : menu_table) {
        // UTF-8 is needed because some names and captions hold accented letters, such as
        // "mnu_français".
        const QString name = QString::fromUtf8(e.name);
        const QString caption = QString::fromUtf8(e.caption);
        const QString parent_name = QString::fromUtf8(e.parent);
        // Looks the parent up among the menus registered by earlier rows; an empty parent means
        // the bar.
        QMenu *parent_menu = parent_name.isEmpty() ? nullptr : submenu(parent_name);
        // Separators are only put inside menus, never on the bar, and have no name to register.
        if (e.kind == Kind::separator) {
            if (parent_menu) parent_menu->addSeparator();
            continue;
        }
        // Set on both paths below, so the naming and registering at the end apply to every row
        // that is not a separator.
        QAction *action = nullptr;
        // A submenu is registered twice under one name: as a QMenu, so that children can be added
        // to it, and through its menu action, so that parts can show, hide or enable its entry
        // like any other.
        if (e.kind == Kind::menu) {
            auto *m = parent_menu ? parent_menu->addMenu(caption) : bar.addMenu(caption);
            m->setObjectName(name);
            add(name, m);
            // The menu action is the entry that opens this submenu inside its parent or on the
            // bar.
            action = m->menuAction();
        } else {
            // A plain row with an empty parent, such as "&Rechercher", becomes an action directly
            // on the bar, triggered by one click rather than opening a menu.
            action = parent_menu ? parent_menu->addAction(caption) : bar.addAction(caption);
            // Only check rows can be ticked. No action group is made here, so each tick stands on
            // its own.
            action->setCheckable(e.kind == Kind::check);
        }
        // Gives the action the row's name as well, so that it can also be found by object name.
        action->setObjectName(name);
        add(name, action);
    }
}
