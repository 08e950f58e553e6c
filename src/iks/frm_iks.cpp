#include "iks/frm_iks.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTimeEdit>
#include <QTreeView>
#include <new>

#include "analyses/analysis_page.h"
#include "analyses/analysis_pages.h"
#include "iks/core/iks_ini.h"
#include "iks/iks.h"
#include "iks/iks_list_model.h"
#include "language/language_texts.h"
#include "language/write_back.h"
#include "platform/core/kept_files.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/pond_selector.h"
#include "records/record_editor.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "widgets/colour.h"

namespace {

constexpr int column_widths[iks_rows::field_count] = {80, 80, 50, 50, 50, 50, 50, 50, 50, 50, 150};
const QColor yellow(255, 255, 0);

// A count as the status captions show it: a blank before a number that is not negative.
QString counted(qsizetype n) {
    return value_text::number_with_sign_blank(double(n));
}

} // namespace

frm_iks::frm_iks(const Iks &iks, const Iks::Owners &owners)
    : QMainWindow(nullptr), iks_(iks), window_(owners.window), texts_(owners.texts),
      idle_countdown_(owners.idle_countdown), shown_(owners.shown), sheet_(owners.sheet),
      ponds_(owners.ponds), list_(owners.list), analysis_pages_(owners.analysis_pages),
      editor_(owners.editor) {
    setObjectName(QStringLiteral("frm_iks"));
    setWindowTitle(QStringLiteral("MeroVandilStek IKS"));
    setFont(window_.font());
    create_controls();
}

frm_iks::~frm_iks() = default;

QString frm_iks::text(int n) const {
    return texts_.at(n);
}

QAction *frm_iks::menu(const QString &name) const {
    for (QAction *a : mnu_fichier->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

void frm_iks::create_controls() {
    auto *area = new QWidget(this);
    area->setObjectName(QStringLiteral("iks_area"));
    setCentralWidget(area);
    area->setFixedSize(1000, 690);

    mnu_fichier = menuBar()->addMenu(QStringLiteral("Fichier"));
    mnu_fichier->setObjectName(QStringLiteral("mnu_fichier"));
    auto entry = [this](const char *name, void (frm_iks::*handler)()) {
        QAction *a = mnu_fichier->addAction(QString::fromUtf8(name));
        a->setObjectName(QString::fromUtf8(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    entry("mnu_nouveau", &frm_iks::mnu_nouveau_Click);
    entry("mnu_charger", &frm_iks::mnu_charger_Click);
    entry("mnu_ajouter", &frm_iks::mnu_ajouter_Click);
    mnu_fichier->addSeparator()->setObjectName(QStringLiteral("mnu_ligne1"));
    entry("mnu_sauver", &frm_iks::mnu_sauver_Click);
    QAction *save_as = mnu_fichier->addAction(QStringLiteral("mnu_sauver_sous"));
    save_as->setObjectName(QStringLiteral("mnu_sauver_sous"));
    connect(save_as, &QAction::triggered, this, [this] { mnu_sauver_sous_Click(); });
    entry("mnu_csv", &frm_iks::mnu_csv_Click);

    for (int k = 1; k <= 8; ++k) {
        auto *f = new QGroupBox(QStringLiteral("IKS %1").arg(k), area);
        f->setObjectName(QStringLiteral("fra_iks%1").arg(k));
        f->setGeometry(5 + (k - 1) * 124, 4, 119, 122);
        auto *l = new QLabel(f);
        l->setObjectName(QStringLiteral("lbl_iks%1").arg(k));
        l->setGeometry(6, 18, 107, 18);
        auto *c = new QComboBox(f);
        c->setObjectName(QStringLiteral("cbo_iks%1").arg(k));
        c->setGeometry(6, 38, 107, 24);
        auto *mx = new QLineEdit(f);
        mx->setObjectName(QStringLiteral("txt_iks%1_max").arg(k));
        mx->setToolTip(QStringLiteral("Max."));
        mx->setGeometry(6, 66, 107, 22);
        auto *mn = new QLineEdit(f);
        mn->setObjectName(QStringLiteral("txt_iks%1_min").arg(k));
        mn->setToolTip(QStringLiteral("Min."));
        mn->setGeometry(6, 93, 107, 22);
        fra_iks[k - 1] = f;
        lbl_iks[k - 1] = l;
        cbo_iks[k - 1] = c;
        txt_iks_max[k - 1] = mx;
        txt_iks_min[k - 1] = mn;
        // Programmatic changes run the handlers too: the clash refusal sets the list back and
        // relies on its handler running again with the former choice.
        connect(c, &QComboBox::currentIndexChanged, this, [this, k] { cbo_iks_Click(k); });
        connect(mx, &QLineEdit::textChanged, this, [this, k] { txt_iks_max_Change(k); });
        connect(mn, &QLineEdit::textChanged, this, [this, k] { txt_iks_min_Change(k); });
    }

    auto button = [area](const char *name, int x) {
        auto *b = new QPushButton(area);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(x, 132, 136, 28);
        return b;
    };
    cmd_accepter = button("cmd_accepter", 5);
    cmd_effacer = button("cmd_effacer", 146);
    cmd_raz = button("cmd_raz", 287);
    cmd_ajouter = button("cmd_ajouter", 428);
    cmd_sauver = button("cmd_sauver", 569);
    cmd_exporter = button("cmd_exporter", 710);
    cmd_graph = button("cmd_graph", 851);
    connect(cmd_graph, &QPushButton::clicked, this, [this] { cmd_graph_Click(); });
    connect(cmd_accepter, &QPushButton::clicked, this, [this] { cmd_accepter_Click(); });
    connect(cmd_effacer, &QPushButton::clicked, this, [this] { cmd_effacer_Click(); });
    connect(cmd_raz, &QPushButton::clicked, this, [this] { cmd_raz_Click(); });
    connect(cmd_ajouter, &QPushButton::clicked, this, [this] { cmd_ajouter_Click(); });
    connect(cmd_sauver, &QPushButton::clicked, this, [this] { cmd_sauver_Click(); });
    connect(cmd_exporter, &QPushButton::clicked, this, [this] { cmd_exporter_Click(); });

    auto label = [area](const char *name, int y) {
        auto *l = new QLabel(area);
        l->setObjectName(QString::fromUtf8(name));
        l->setGeometry(5, y, 990, 18);
        return l;
    };
    auto list = [area](const char *name, int y, IksListModel *model) {
        auto *v = new QTreeView(area);
        v->setObjectName(QString::fromUtf8(name));
        v->setGeometry(5, y, 990, 240);
        v->setRootIsDecorated(false);
        v->setUniformRowHeights(true);
        v->setAllColumnsShowFocus(true);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        v->setSelectionMode(QAbstractItemView::SingleSelection);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setModel(model);
        return v;
    };
    lbl_listview1 = label("lbl_listview1", 166);
    import_list = new IksListModel(true, this);
    ListView1 = list("ListView1", 186, import_list);
    lbl_listview2 = label("lbl_listview2", 430);
    accepted_list = new IksListModel(false, this);
    ListView2 = list("ListView2", 450, accepted_list);
    for (QTreeView *v : {ListView1, ListView2})
        set_columns(v);
    connect(import_list, &IksListModel::user_checked, this, [this] { ListView1_ItemCheck(); });
    connect(ListView2, &QTreeView::clicked, this,
            [this](const QModelIndex &i) { ListView2_ItemClick(i.row()); });

    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->set_interval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frm_iks::set_columns(QTreeView *view) {
    for (int c = 0; c < iks_rows::field_count; ++c)
        view->header()->resizeSection(c, column_widths[c]);
    // The check boxes of the import list take room from its date column.
    if (view == ListView1) view->header()->resizeSection(0, column_widths[0] + 22);
}

void frm_iks::show_lists_look(QTreeView *view, int point_size) {
    QFont f = view->font();
    if (point_size > 0) f.setPointSize(point_size);
    f.setBold(false);
    // A font set again lays out every row of the list once more: only a change is worth it.
    if (view->testAttribute(Qt::WA_SetFont) && view->font() == f) return;
    view->setFont(f);
}

// ==================================================================== life cycle

void frm_iks::Form_Load() {
    // The main window waits, its idle countdown stopped, until this window closes.
    timer_bg_actif = idle_countdown_.running();
    idle_countdown_.stop();
    window_.setEnabled(false);
    chargement_en_cours = true;
    for (QPushButton *b :
         {cmd_effacer, cmd_raz, cmd_accepter, cmd_ajouter, cmd_sauver, cmd_exporter, cmd_graph})
        b->setEnabled(false);
    for (const char *m : {"mnu_sauver", "mnu_sauver_sous", "mnu_csv", "mnu_ajouter"})
        menu(QString::fromUtf8(m))->setEnabled(false);
    window_.setEnabled(false);
    data_iks_sauvegardé = true;
    kept_at_end_tried = false;
    nb_cochées = 0;
    lignes_iks = {};
    rows_importées.reset();
    ligne_choisie = 0;
    // The window object outlives a close, but its controls start empty at every opening, as a
    // window loaded anew does.
    for (IksListModel *m : {import_list, accepted_list}) {
        m->clear_rows();
        m->set_titles({});
    }
    for (QLabel *l : {lbl_listview1, lbl_listview2})
        l->clear();
    for (QLabel *l : lbl_iks)
        l->clear();
    cmd_raz->setText(text(278));
    cmd_effacer->setText(text(44));
    cmd_ajouter->setText(text(43));
    cmd_accepter->setText(text(42));
    cmd_sauver->setText(text(101));
    cmd_exporter->setText(text(279));
    mnu_fichier->setTitle(text(4));
    menu(QStringLiteral("mnu_nouveau"))->setText(text(5));
    menu(QStringLiteral("mnu_charger"))->setText(text(16));
    menu(QStringLiteral("mnu_ajouter"))->setText(text(43));
    menu(QStringLiteral("mnu_sauver"))->setText(text(101));
    menu(QStringLiteral("mnu_sauver_sous"))->setText(text(18));
    menu(QStringLiteral("mnu_csv"))->setText(text(280));
    cmd_graph->setText(text(304));
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(137, 158, 186));
    setPalette(p);
    centralWidget()->setAutoFillBackground(true);

    charge_ini();
    // Settings line 38 holds the colour in the "&H" form.
    const std::optional<qint32> colour = colour_number::from_text(list_.couleur_liste());
    auto list_look = [&](QWidget *c) {
        if (colour) {
            QPalette lp = c->palette();
            lp.setColor(QPalette::Base, colour_number::to_colour(*colour));
            c->setPalette(lp);
        }
        QFont f = c->font();
        if (list_.taille_police() > 0) f.setPointSize(list_.taille_police());
        c->setFont(f);
    };
    const std::array<QString, 13> &names = analysis_pages_.nom_paramètre();
    for (int k = 1; k <= 8; ++k) {
        QComboBox *c = cbo_iks[k - 1];
        {
            // The stored choice is shown as it is: a file that holds one parameter on two
            // channels loads without a refusal loop.
            const QSignalBlocker quiet(c);
            c->clear();
            c->addItem(text(277));
            for (int n = 1; n <= 12; ++n)
                c->addItem(names[n]);
            c->setCurrentIndex(iks_ini::parameter_index(lignes_iks_ini[iks_ini::parameter_line(k) - 1]));
        }
        list_look(c);
        txt_iks_max[k - 1]->setText(lignes_iks_ini[iks_ini::max_line(k) - 1]);
        txt_iks_min[k - 1]->setText(lignes_iks_ini[iks_ini::min_line(k) - 1]);
    }
    list_look(ListView1);
    list_look(ListView2);
    chargement_en_cours = false;
    if (!lignes_iks_ini[0].isEmpty()) {
        fichier_data_iks = lignes_iks_ini[0];
        iks_data_file::ReadResult r = iks_data_file::read(fichier_data_iks);
        if (r.status == iks_data_file::Status::missing) {
            lbl_listview1->setText(text(13));
            lignes_iks_ini[0].clear();
        } else if (r.status == iks_data_file::Status::refused) {
            // Line 1 still names it: a save must not write the accepted set over it.
            data_file_known_.refused(fichier_data_iks);
            prompts::message(this, texts_.own(r.message));
        } else {
            note_data_file(fichier_data_iks, r.stamp, r.partly_read);
            ouvrir_data(std::move(r.contents));
            if (!r.message.isEmpty()) prompts::message(this, texts_.own(r.message));
        }
    }
    chargé = true;
    Timer1->set_enabled(true);
}

bool frm_iks::Form_Unload(bool terminate) {
    if (!chargé) return true;
    if (!data_iks_sauvegardé) {
        if (prompts::unattended()) {
            keep_at_end();
        } else {
            const prompts::Answer a = prompts::question(this, text(288), text(285), prompts::Buttons::yes_no,
                                                        prompts::Icon::warning);
            // The user chose to keep the measurements: when they were not written the window stays.
            if (a == prompts::Answer::yes && !cmd_sauver_Click() && !terminate) return false;
        }
    }
    chargé = false;
    own_messages::Message error;
    if (write_back::allowed(this, texts_, ini_known_, chemin_iks_ini)) {
        if (iks_ini::write(chemin_iks_ini, lignes_iks_ini, &error))
            ini_known_.note(chemin_iks_ini, FileStamp::of(chemin_iks_ini));
        else
            prompts::message(this, texts_.own(error));
    }
    window_.setEnabled(true);
    if (timer_bg_actif) idle_countdown_.resume();
    Timer1->set_enabled(false);
    hide();
    return true;
}

bool frm_iks::keep_at_end(QString *kept, QString *error) {
    QString kept_here, error_here;
    if (!kept) kept = &kept_here;
    if (!error) error = &error_here;
    // The measurements are kept where that needs no question, as a save the user started would
    // keep them. A list that New emptied holds nothing to keep: it would only empty the file.
    // Tried once per end: what a save that needs an answer did not write, a second try would only
    // log again, unless the set changed since.
    if (!chargé || data_iks_sauvegardé || accepted_list->size() == 0 || iks_.declined_at_end()) return true;
    if (!kept_at_end_tried) {
        kept_at_end_tried = true;
        // A set this end kept in a file of its own goes there again; only the first try may write
        // the data file, where no question is needed.
        kept_at_end_error.clear();
        kept_at_end_done =
            (kept_file.isEmpty() && cmd_sauver_Click()) || keep_in_new_file(&kept_at_end_error);
    }
    // Said again to each caller: the last one reports it.
    *kept = kept_file;
    *error = kept_at_end_error;
    return kept_at_end_done;
}

bool frm_iks::keep_in_new_file(QString *error) {
    own_messages::Message failure;
    if (!kept_file.isEmpty() &&
        iks_data_file::write(kept_file, accepted_list->titles(), accepted_list->rows(), &failure))
        return true;
    const QString chosen = lignes_iks_ini[0];
    // Named after the data file, or after the program where none was chosen.
    const QString name = chosen.isEmpty() ? QStringLiteral("merovandilstek.da1") : chosen;
    for (const QString &folder : kept_files::places(chosen)) {
        // A name free when looked at may be taken before the file is put there: the next one.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int free = text_file::first_free_try(
                [&](int n) { return QStringList{iks_data_file::kept_path(folder, name, n)}; });
            const QString path = iks_data_file::kept_path(folder, name, free);
            if (iks_data_file::write_new(path, accepted_list->titles(), accepted_list->rows(), &failure)) {
                kept_file = path;
                DataFileCommands::note_kept_file(path, error);
                return true;
            }
            if (!QFileInfo::exists(path)) break;
        }
    }
    *error = failure.english();
    return false;
}

QString frm_iks::unsaved_summary() const {
    if (!chargé || data_iks_sauvegardé || accepted_list->size() == 0) return {};
    return text(282) + (lignes_iks_ini[0].isEmpty() ? QString() : nom_data) + counted(accepted_list->size()) +
           text(283);
}

void frm_iks::closeEvent(QCloseEvent *event) {
    // While the graphs chart the accepted set, this window waits for them to close.
    if (iks_.graphs_shown()) {
        event->ignore();
        return;
    }
    if (Form_Unload(false))
        event->accept();
    else
        event->ignore();
}

void frm_iks::keyPressEvent(QKeyEvent *event) {
    // The keys the controls leave reach the window: Escape closes it as a dialog is closed, by
    // the close box's way, so the question about unsaved measurements comes as there.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frm_iks::cmd_graph_Click() {
    iks_rows::AcceptedSet set;
    set.rows = accepted_list->shared_rows();
    for (int k = 0; k < iks_rows::channel_count; ++k)
        set.channels[k] = accepted_list->titles()[iks_rows::first_value_field + k];
    iks_.open_graphs(std::move(set), this);
}

void frm_iks::check_status() {
    for (QLabel *l : {lbl_listview1, lbl_listview2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, yellow);
        l->setPalette(p);
    }
    const qsizetype n1 = import_list->size(), n2 = accepted_list->size();
    cmd_graph->setEnabled(n2 >= 1);
    if (n1 >= 1) {
        if (nb_cochées > 0 && entêtes_identiques)
            lbl_listview1->setText(text(290) + counted(n1) + text(283) + QChar(' ') + counted(nb_cochées) +
                                   text(291));
        else
            lbl_listview1->setText(text(290) + counted(n1) + text(283));
    }
    if (n1 >= 1 && n2 >= 1 && !entêtes_identiques) {
        lbl_listview1->setText(text(292));
        menu(QStringLiteral("mnu_ajouter"))->setEnabled(true);
        cmd_ajouter->setEnabled(true);
    }
    if (n2 >= 1) {
        menu(QStringLiteral("mnu_ajouter"))->setEnabled(true);
        cmd_ajouter->setEnabled(true);
    }
    cmd_effacer->setEnabled(nb_cochées > 0);
    cmd_raz->setEnabled(nb_cochées > 0);
}

// ==================================================================== channels and iks.ini

void frm_iks::charge_ini() {
    chemin_iks_ini = paths::in_program_folder(QStringLiteral("iks.ini"));
    const FileStamp before = FileStamp::of(chemin_iks_ini);
    const iks_ini::ReadResult r = iks_ini::read(chemin_iks_ini);
    write_back::note_read(ini_known_, chemin_iks_ini, before, r.created || r.message.isEmpty(), r.created);
    lignes_iks_ini = r.lines;
    fichier_data_iks = lignes_iks_ini[0];
    if (!r.message.isEmpty()) prompts::message(this, texts_.own(r.message));
}

void frm_iks::cbo_iks_Click(int k) {
    QComboBox *c = cbo_iks[k - 1];
    QString &line = lignes_iks_ini[iks_ini::parameter_line(k) - 1];
    if (c->currentText() == QStringLiteral("--")) {
        line = iks_ini::index_text(c->currentIndex());
        return;
    }
    for (int j = 1; j <= 8; ++j) {
        if (j != k && cbo_iks[j - 1]->currentText() == c->currentText()) {
            // Setting the former choice back runs this handler again with it.
            c->setCurrentIndex(iks_ini::parameter_index(line));
            prompts::beep();
            return;
        }
    }
    line = iks_ini::index_text(c->currentIndex());
    txt_iks_min_Change(k);
}

void frm_iks::limit_changed(int k, bool upper) {
    if (chargement_en_cours) return;
    QLineEdit *box = upper ? txt_iks_max[k - 1] : txt_iks_min[k - 1];
    lignes_iks_ini[(upper ? iks_ini::max_line(k) : iks_ini::min_line(k)) - 1] = box->text();
    if (import_list->size() >= 1 && cbo_iks[k - 1]->currentText() != text(277)) {
        nb_cochées = 0;
        import_pass(true);
    } else {
        import_list->sort();
    }
}

iks_file::Channels frm_iks::channels() const {
    iks_file::Channels ch{};
    for (int k = 1; k <= 8; ++k) {
        ch[k - 1].has_parameter = cbo_iks[k - 1]->currentText() != text(277);
        ch[k - 1].max = iks_file::number(lignes_iks_ini[iks_ini::max_line(k) - 1]);
        ch[k - 1].min = iks_file::number(lignes_iks_ini[iks_ini::min_line(k) - 1]);
    }
    return ch;
}

bool frm_iks::import_pass(bool again) {
    try {
        if (again && rows_importées && !rows_importées->empty()) {
            // The same lines and year give the same rows in the same order: only their marks change.
            qsizetype ticked = 0;
            std::vector<iks_file::Marks> marks =
                iks_file::check_again(*rows_importées, channels(), accepted_list->rows(), &ticked);
            nb_cochées = ticked;
            import_list->share_rows(rows_importées, std::move(marks));
            return true;
        }
        iks_file::Imported im =
            iks_file::import(lignes_iks, année_iks, channels(), accepted_list->rows(), nom_iks);
        iks_file::put_in_order(im);
        auto rows = std::make_shared<std::vector<iks_rows::Row>>(std::move(im.rows));
        nb_cochées = im.nb_cochées;
        rows_importées = std::move(rows);
        import_list->share_rows(rows_importées, std::move(im.marks));
        return true;
    } catch (const std::bad_alloc &) {
        // The rows of a file take several times its size: the lists keep the rows and marks they
        // showed, and the file is named.
        prompts::message(this, texts_.own(text_file::no_memory(chemin_iks)));
        return false;
    }
}

// ==================================================================== import

QString frm_iks::start_folder() const {
    if (!fichier_data_iks.isEmpty()) return QFileInfo(fichier_data_iks).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool frm_iks::storable(const QString &path) {
    if (text_file::representable(path)) return true;
    prompts::message(this, texts_.own({own_messages::name_not_storable, {path}}));
    return false;
}

std::optional<int> frm_iks::year_answer() {
    const QDate today = QDate::currentDate();
    int year = année_iks;
    for (;;) {
        const std::optional<QString> a = prompts::input(this, text(275), text(285), QString::number(year));
        // Asked again until a year comes, but no one answers once the program ends.
        if (prompts::unattended()) return std::nullopt;
        year = 0;
        if (a) {
            const double v = value_text::val(*a);
            year = value_text::integer<int>(std::trunc(v)).value_or(0);
            // A year with a fraction would go into the dates as it was typed.
            if (v != std::trunc(v)) year = 0;
        }
        if (iks_file::year_accepted(year, today)) return year;
        prompts::beep();
    }
}

void frm_iks::mnu_nouveau_Click() {
    if (!data_iks_sauvegardé && !mode_ajout) {
        const prompts::Answer a =
            prompts::question(this, text(288), text(285), prompts::Buttons::yes_no, prompts::Icon::warning);
        // The accepted measurements the user chose to keep are not dropped when they could not be
        // written.
        if (a == prompts::Answer::yes && !cmd_sauver_Click()) {
            mode_ajout = false;
            return;
        }
    }
    // The file is chosen and read before either list changes: a cancelled dialog or a refused
    // file leaves both lists and the current data file as they were.
    const QString path = prompts::open_file(this, text(16), start_folder(),
                                            QStringLiteral("data file (From IKS *.iks) (*.iks)"));
    if (path.isEmpty() || !storable(path)) {
        mode_ajout = false;
        return;
    }
    iks_file::ReadResult r = iks_file::read(path);
    if (!r.ok) {
        prompts::message(this, texts_.own(r.message));
        mode_ajout = false;
        return;
    }
    entêtes_identiques = true;
    if (!mode_ajout) {
        accepted_list->clear_rows();
        accepted_list->set_titles({});
        accepted_changed();
    }
    lbl_listview2->clear();
    import_list->clear_rows();
    import_list->set_titles({});
    lbl_listview1->clear();
    chemin_iks = path;
    nom_iks = iks_rows::without_controls(QFileInfo(path).fileName());
    lignes_iks = std::move(r.lines);
    cmd_exporter->setEnabled(false);

    const iks_file::Header h = iks_file::header(lignes_iks);
    std::array<QString, 8> names = h.channels;
    if (accepted_list->size() >= 1) {
        for (int k = 0; k < 8; ++k) {
            const QString &title = accepted_list->titles()[iks_rows::first_value_field + k];
            if (names[k] != title && title != QStringLiteral("--")) {
                names[k] = QStringLiteral("!!") + names[k] + QStringLiteral("!!");
                entêtes_identiques = false;
            }
        }
    }
    for (int k = 0; k < 8; ++k)
        lbl_iks[k]->setText(names[k]);
    const int month = iks_file::month_of(lignes_iks.line(4));
    année_iks = iks_file::proposed_year(month, QDate::currentDate());
    const std::optional<int> year = year_answer();
    if (!year) {
        // The import stops as a cancelled file dialog stops it; the lines read go with it.
        lignes_iks = {};
        mode_ajout = false;
        return;
    }
    année_iks = *year;

    IksListModel::Titles titles;
    titles[0] = h.date_title;
    titles[1] = h.time_title;
    for (int k = 0; k < 8; ++k)
        titles[iks_rows::first_value_field + k] = names[k];
    titles[iks_rows::source_field] = text(276);
    import_list->set_titles(titles);
    show_lists_look(ListView1, 8);
    if (!mode_ajout) {
        accepted_list->set_titles(titles);
        show_lists_look(ListView2, 8);
    }
    nb_cochées = 0;
    if (!import_pass(false)) {
        // Nothing of the file is imported; its lines go, to give their memory back.
        lignes_iks = {};
        rows_importées.reset();
        import_list->clear_rows();
        import_list->set_titles({});
        mode_ajout = false;
        return;
    }
    cmd_ajouter->setEnabled(false);
    menu(QStringLiteral("mnu_ajouter"))->setEnabled(false);
    if (nb_cochées > 0) {
        cmd_raz->setEnabled(true);
        cmd_effacer->setEnabled(true);
    }
    if (entêtes_identiques) cmd_accepter->setEnabled(true);
    if (!mode_ajout) lignes_iks_ini[0].clear();
    mode_ajout = false;
    if (r.cut_line != 0)
        prompts::message(this,
                         texts_.own({own_messages::iks_last_line_cut, {path, QString::number(r.cut_line)}}),
                         QString(), prompts::Icon::warning);
}

void frm_iks::mnu_ajouter_Click() {
    mode_ajout = true;
    mnu_nouveau_Click();
    lbl_listview2->setText(text(289) + counted(accepted_list->size()) + text(283));
}

// ==================================================================== review

void frm_iks::accepted_changed() {
    // A row position kept for the export means nothing once the list has changed.
    ligne_choisie = 0;
    kept_at_end_tried = false;
    cmd_exporter->setEnabled(false);
    // The end's "do not save" was for the set as it stood; the one the window opens with is that
    // set still.
    if (chargé) iks_.measurements_changed();
}

void frm_iks::cmd_accepter_Click() {
    accepted_list->append(import_list->rows());
    for (int c = iks_rows::first_value_field; c < iks_rows::source_field; ++c)
        accepted_list->set_title(c, import_list->titles()[c]);
    import_list->clear_rows();
    rows_importées.reset();
    import_list->set_titles({});
    accepted_list->sort();
    accepted_changed();
    lbl_listview1->setText(text(281));
    lbl_listview2->setText(text(282) + counted(accepted_list->size()) + text(283));
    for (QPushButton *b : {cmd_accepter, cmd_effacer, cmd_raz})
        b->setEnabled(false);
    for (QPushButton *b : {cmd_sauver, cmd_ajouter})
        b->setEnabled(true);
    for (const char *m : {"mnu_sauver", "mnu_sauver_sous", "mnu_csv", "mnu_ajouter"})
        menu(QString::fromUtf8(m))->setEnabled(true);
    data_iks_sauvegardé = false;
}

void frm_iks::cmd_effacer_Click() {
    if (prompts::question(this, text(284), text(285), prompts::Buttons::ok_cancel, prompts::Icon::warning) ==
        prompts::Answer::cancel)
        return;
    import_list->edit([](std::vector<iks_rows::Row> &rows, std::vector<iks_file::Marks> &marks) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (marks[i].ticked) continue;
            rows[out] = std::move(rows[i]);
            marks[out] = marks[i];
            ++out;
        }
        rows.resize(out);
        marks.resize(out);
    });
    nb_cochées = 0;
}

void frm_iks::cmd_raz_Click() {
    if (prompts::question(this, text(287), text(285), prompts::Buttons::ok_cancel, prompts::Icon::warning) ==
        prompts::Answer::cancel)
        return;
    import_list->edit([](std::vector<iks_rows::Row> &rows, std::vector<iks_file::Marks> &marks) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            iks_file::Marks &m = marks[i];
            if (!m.ticked || m.duplicate) continue;
            m.ticked = false;
            if (m.red == 0) continue;
            std::array<QString, iks_rows::field_count> f = rows[i].fields();
            for (int k = 0; k < 8; ++k) {
                if (!(m.red >> k & 1)) continue;
                f[iks_rows::first_value_field + k] = QStringLiteral("xxxx");
                m.green |= quint8(1u << k);
            }
            m.red = 0;
            rows[i] = iks_rows::Row(f);
        }
    });
    nb_cochées = 0;
    import_list->sort();
}

void frm_iks::ListView1_ItemCheck() {
    nb_cochées = import_list->ticked_count();
}

// ==================================================================== data file

void frm_iks::note_data_file(const QString &path, const FileStamp &stamp, bool partly_read) {
    data_file_known_.note(path, stamp);
    data_file_partly_read_ = partly_read;
    data_file_copy_ = {};
}

bool frm_iks::cmd_sauver_Click() {
    const QString path = lignes_iks_ini[0];
    const QFileInfo fi(path);
    // Only a regular file, or a new file in a folder that exists, is written without asking.
    const bool writable_target = fi.exists() ? fi.isFile() : QFileInfo(fi.absolutePath()).isDir();
    if (path.isEmpty() || !writable_target || !text_file::representable(path)) return mnu_sauver_sous_Click();
    // Yes writes over the file, No saves elsewhere, Cancel saves nothing.
    enum class Go { write, elsewhere, nowhere };
    const auto ask = [&](const own_messages::Message &question) {
        switch (prompts::question(this, texts_.own(question), QString(), prompts::Buttons::yes_no_cancel,
                                  prompts::Icon::warning)) {
        case prompts::Answer::yes:
            return Go::write;
        case prompts::Answer::no:
            return Go::elsewhere;
        default:
            return Go::nowhere;
        }
    };
    const KnownFile::Over over = data_file_known_.over(path);
    if (over == KnownFile::Over::not_read) {
        // A file the window refused holds none of these measurements: writing over it would only
        // destroy it.
        prompts::message(this, texts_.own({own_messages::data_file_not_loaded, {path}}), QString(),
                         prompts::Icon::warning);
        return mnu_sauver_sous_Click();
    }
    Go go = Go::write;
    QString copy;
    bool kept = false;
    if (data_file_partly_read_ && over != KnownFile::Over::nothing_there) {
        // The lines after the rows its count announced were never loaded, whatever happened to the
        // file since: the bytes lying there are kept beside it before it is written over. A copy
        // an earlier Yes made may still hold them; a new one never goes over a file that is
        // there, nor through a link.
        kept = data_file_copy_.holds(path);
        copy = kept ? data_file_copy_.path
                    : iks_data_file::as_read_copy_path(path, text_file::first_free_try([&path](int n) {
                                                           return QStringList{
                                                               iks_data_file::as_read_copy_path(path, n)};
                                                       }));
        go = ask({over == KnownFile::Over::changed ? own_messages::iks_changed_partly_read_copy
                                                   : own_messages::iks_partly_read_copy,
                  {path, copy}});
    } else if (over == KnownFile::Over::changed) {
        // Written anew since, perhaps with measurements this window does not hold.
        go = ask({own_messages::data_file_changed, {path}});
    }
    if (go == Go::elsewhere) return mnu_sauver_sous_Click();
    if (go == Go::nowhere) return false;
    // The question stayed open as long as the keeper took: another program may have written the
    // file meanwhile, and the bytes a copy from an earlier Yes holds are then no longer the ones
    // the save replaces. Those lying there now are kept, under the name the question gave (taken
    // by now: nothing is written, and the message says so).
    if (!copy.isEmpty() && QFileInfo::exists(path) && !data_file_copy_.holds(path)) {
        own_messages::Message error;
        if (!text_file::keep_copy(path, copy, data_file_copy_, &error)) {
            // Without the copy the lines never loaded would be lost: the file stays as it is.
            prompts::message(this,
                             texts_.own(error) + QChar('\n') +
                                 texts_.own({own_messages::iks_copy_not_made, {path, copy}}),
                             QString(), prompts::Icon::warning);
            return false;
        }
    }
    own_messages::Message error;
    FileStamp written;
    if (!iks_data_file::write(path, accepted_list->titles(), accepted_list->rows(), &error, &written)) {
        prompts::message(this, texts_.own(error));
        return false;
    }
    note_data_file(path, written, false);
    fichier_data_iks = path;
    cmd_sauver->setEnabled(false);
    menu(QStringLiteral("mnu_sauver"))->setEnabled(false);
    data_iks_sauvegardé = true;
    return true;
}

bool frm_iks::mnu_sauver_sous_Click() {
    const QString path = prompts::save_file(this, text(18), start_folder(),
                                            QStringLiteral("@QV IKS data file (*.da1) (*.da1)"));
    if (path.isEmpty() || !storable(path)) return false;
    if (QFileInfo::exists(path) &&
        prompts::question(this, texts_.own({own_messages::replace_file, {path}}), text(18),
                          prompts::Buttons::yes_no, prompts::Icon::warning) != prompts::Answer::yes)
        return false;
    own_messages::Message error;
    FileStamp written;
    if (!iks_data_file::write(path, accepted_list->titles(), accepted_list->rows(), &error, &written)) {
        prompts::message(this, texts_.own(error));
        return false;
    }
    note_data_file(path, written, false);
    fichier_data_iks = path;
    lignes_iks_ini[0] = path;
    cmd_sauver->setEnabled(false);
    menu(QStringLiteral("mnu_sauver"))->setEnabled(false);
    data_iks_sauvegardé = true;
    nom_data = iks_data_file::display_name(path);
    lbl_listview2->setText(text(282) + nom_data + counted(accepted_list->size()) + text(283));
    return true;
}

void frm_iks::mnu_charger_Click() {
    if (!data_iks_sauvegardé) {
        const prompts::Answer a =
            prompts::question(this, text(288), text(285), prompts::Buttons::yes_no, prompts::Icon::warning);
        if (a == prompts::Answer::yes && !cmd_sauver_Click()) return;
    }
    const QString path =
        prompts::open_file(this, text(16), start_folder(), QStringLiteral("data file (*.da1) (*.da1)"));
    if (path.isEmpty() || !storable(path)) return;
    iks_data_file::ReadResult r = iks_data_file::read(path);
    if (r.status == iks_data_file::Status::missing) {
        lbl_listview1->setText(text(13));
        lignes_iks_ini[0].clear();
        return;
    }
    if (r.status == iks_data_file::Status::refused) {
        prompts::message(this, texts_.own(r.message));
        return;
    }
    lignes_iks_ini[0] = path;
    fichier_data_iks = path;
    note_data_file(path, r.stamp, r.partly_read);
    ouvrir_data(std::move(r.contents));
    if (!r.message.isEmpty()) prompts::message(this, texts_.own(r.message));
}

void frm_iks::ouvrir_data(iks_data_file::Contents contents) {
    accepted_list->set_titles(contents.titles);
    show_lists_look(ListView2, 8);
    accepted_list->set_rows(std::move(contents.rows));
    nom_data = iks_data_file::display_name(lignes_iks_ini[0]);
    lbl_listview2->setText(text(282) + nom_data + counted(accepted_list->size()) + text(283));
    for (int k = 0; k < 8; ++k)
        lbl_iks[k]->setText(contents.titles[iks_rows::first_value_field + k]);
    accepted_list->sort();
    accepted_changed();
    cmd_ajouter->setEnabled(true);
    for (const char *m : {"mnu_sauver_sous", "mnu_csv", "mnu_ajouter"})
        menu(QString::fromUtf8(m))->setEnabled(true);
}

void frm_iks::mnu_csv_Click() {
    const QString path = prompts::save_file(this, text(18), start_folder(),
                                            QStringLiteral("@QV IKS data file (*.csv) (*.csv)"));
    if (path.isEmpty() || !storable(path)) return;
    if (QFileInfo::exists(path) &&
        prompts::question(this, texts_.own({own_messages::replace_file, {path}}), text(18),
                          prompts::Buttons::yes_no, prompts::Icon::warning) != prompts::Answer::yes)
        return;
    own_messages::Message error;
    if (!iks_data_file::write_csv(path, accepted_list->titles(), accepted_list->rows(), &error))
        prompts::message(this, texts_.own(error));
}

// ==================================================================== export

void frm_iks::ListView2_ItemClick(int row) {
    if (row < 0 || row >= accepted_list->size()) return;
    ligne_choisie = row + 1;
    cmd_exporter->setEnabled(true);
}

void frm_iks::cmd_exporter_Click() {
    if (ligne_choisie < 1 || ligne_choisie > accepted_list->size()) {
        prompts::message(this, texts_.own({own_messages::iks_export_no_row, {}}));
        return;
    }
    RecordSheet &sheet = sheet_;
    // The main window is locked while this window is open: an edit it had under way could be
    // neither finished nor cancelled, and the new analysis would be written over it.
    if (shown_.ajout_en_cours() || shown_.modification_en_cours()) {
        prompts::message(this, texts_.own({own_messages::iks_export_edit_under_way, {}}));
        return;
    }
    // A record is never stored under the all-ponds entry.
    if (ponds_.tous_les_étangs()) {
        prompts::message(this, texts_.own({own_messages::iks_export_all_ponds, {}}));
        return;
    }
    const iks_rows::Row row = accepted_list->rows()[static_cast<std::size_t>(ligne_choisie - 1)];
    const QString date_text = row.field(iks_rows::date_field), time_text = row.field(iks_rows::time_field);
    const QDate date = QDate::fromString(date_text, QStringLiteral("yyyy/MM/dd"));
    const QTime time = value_text::parse_time(time_text);
    if (!date.isValid() || !time.isValid()) {
        prompts::message(this, texts_.own({own_messages::iks_export_unreadable, {date_text, time_text}}));
        return;
    }
    analysis_pages_.analysis().cmd_analyse_Click();
    QAbstractItemModel *listed = list_.model();
    for (int i = 0; i < listed->rowCount(); ++i) {
        if (listed->index(i, 0).data().toString() == date_text &&
            listed->index(i, 1).data().toString() == time_text) {
            idle_countdown_.stop();
            prompts::message(this, text(286));
            return;
        }
    }
    editor_.cmd_ajouter_Click();
    sheet.fields().show_date(u"dtp_tab2_1", date);
    sheet.fields().show_time(time);
    sheet.fields().enter_field(u"cbo_tab1_2", row.field(iks_rows::source_field));
    sheet.fields().enter_field(u"cbo_tab1_3", QStringLiteral("IKS"));
    for (int k = 1; k <= 8; ++k) {
        const int p = cbo_iks[k - 1]->currentIndex();
        if (p < 1 || p > 12) continue;
        sheet.fields().enter_parameter(p, row.field(iks_rows::first_value_field + k - 1));
        if (sheet.fields().parameter(p) == QStringLiteral("xxxx"))
            sheet.fields().enter_parameter(p, QStringLiteral("-"));
    }
    editor_.cmd_accepter_Click();
    // An accept the main window refused would leave an edit open behind its lock.
    if (shown_.ajout_en_cours()) editor_.cmd_annuler_Click();
    // The main window's commands restart its idle countdown; it stays stopped while this window
    // is open.
    idle_countdown_.stop();
    cmd_exporter->setEnabled(false);
}
