/*
 * Builds the export dialog's widgets at fixed places and passes their state to whoever listens; it
 * counts and exports nothing itself. request() reads the boxes into an export_run::Request, and
 * show_counts() writes the resulting counts back into the captions. target_folder() and
 * export_name() return what is typed. A change to some boxes emits count_asked, the Export button
 * emits export_asked, and closing emits unloaded. During a run the bar follows start_progress,
 * then show_progress, then hide_progress.
 */
#include "output/frm_export.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "platform/prompts.h"

// Each widget's object name is its member's name. WA_DeleteOnClose deletes the dialog once it is
// closed, so a holder must not use it after unloaded.
frm_export::frm_export() {
    setObjectName(QStringLiteral("frm_export"));
    setWindowTitle(QStringLiteral("Export data file"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(430, 370);
    // Makes one check box, a child of the dialog, 200 by 22 pixels at (x, y), ticked or not from
    // the start.
    auto box = [this](const char *name, const QString &caption, int x, int y, bool ticked) {
        auto *c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromUtf8(name));
        c->setGeometry(x, y, 200, 22);
        c->setChecked(ticked);
        return c;
    };
    Label1 = new QLabel(QStringLiteral("Back-up or share your Data Base"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(12, 8, 400, 20);
    // The boxes ticked here are the same four that Default Selection ticks: fishes, plants,
    // equipments and pictures.
    chk_poisson = box("chk_poisson", QStringLiteral("Export fishes"), 12, 36, true);
    chk_plantes = box("chk_plantes", QStringLiteral("Export plants"), 12, 60, true);
    chk_matériel = box("chk_matériel", QStringLiteral("Export equipments"), 12, 84, true);
    chk_analyse = box("chk_analyse", QStringLiteral("Export analysis"), 12, 108, false);
    chk_logbook = box("chk_logbook", QStringLiteral("Export logbook"), 12, 132, false);
    chk_maladie = box("chk_maladie", QStringLiteral("Export illness"), 12, 156, false);
    chk_etang = box("chk_etang", QStringLiteral("Export ponds"), 12, 180, false);
    // Ponds always go out: the box shows it, grayed, and nothing changes it.
    chk_etang->setTristate(true);
    chk_etang->setCheckState(Qt::PartiallyChecked);
    chk_etang->setEnabled(false);
    chk_photo = box("chk_photo", QStringLiteral("Export pictures"), 220, 36, true);
    chk_prix = box("chk_prix", QStringLiteral("Export prices"), 220, 60, false);
    chk_magasin = box("chk_magasin", QStringLiteral("Export retailers"), 220, 84, false);
    chk_removed = box("chk_removed", QStringLiteral("Export \"Removed\""), 220, 108, false);
    // Makes one push button, a child of the dialog, 26 pixels high and w wide.
    auto button = [this](const char *name, const QString &caption, int x, int y, int w) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(x, y, w, 26);
        return b;
    };
    cmd_default = button("cmd_default", QStringLiteral("Default Selection"), 220, 140, 190);
    cmd_all = button("cmd_all", QStringLiteral("Select All"), 220, 172, 190);
    // Starts at the process's current working directory, which the user may type over or replace
    // through the folder button.
    Dir1 = new QLineEdit(QDir::currentPath(), this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(12, 216, 362, 24);
    cmd_dossier = button("cmd_dossier", QStringLiteral("..."), 380, 215, 36);
    lbl_nom = new QLabel(QStringLiteral("Name of the export file"), this);
    lbl_nom->setObjectName(QStringLiteral("lbl_nom"));
    lbl_nom->setGeometry(12, 250, 400, 20);
    // One reading of the clock, so the day and the time belong to one instant.
    const QDateTime now = QDateTime::currentDateTime();
    // The name is QVR_, then the zero-padded day, month and four-digit year, an underscore, and
    // the 24-hour hours, minutes and seconds, so two exports a second apart get different names.
    txt_nom_fichier = new QLineEdit(QStringLiteral("QVR_") + now.toString(QStringLiteral("ddMMyyyy")) +
                                        QStringLiteral("_") + now.toString(QStringLiteral("HHmmss")),
                                    this);
    txt_nom_fichier->setObjectName(QStringLiteral("txt_nom_fichier"));
    txt_nom_fichier->setGeometry(12, 272, 404, 24);
    cmd_export = button("cmd_export", QStringLiteral("Export"), 316, 306, 100);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(12, 340, 404, 20);
    ProgressBar1->setVisible(false);

    // Only these seven boxes emit count_asked; a change to analysis, pictures, prices or retailers
    // emits nothing.
    for (QCheckBox *c :
         {chk_poisson, chk_plantes, chk_matériel, chk_logbook, chk_maladie, chk_etang, chk_removed})
        connect(c, &QCheckBox::stateChanged, this, &frm_export::count_asked);
    connect(cmd_all, &QPushButton::clicked, this, [this] { cmd_all_Click(); });
    connect(cmd_default, &QPushButton::clicked, this, [this] { cmd_default_Click(); });
    connect(cmd_dossier, &QPushButton::clicked, this, [this] { cmd_dossier_Click(); });
    connect(cmd_export, &QPushButton::clicked, this, &frm_export::export_asked);
}

// Each box is read at the moment of the call. The seventh kind is always true, whatever chk_etang
// shows, so ponds are in every request.
export_run::Request frm_export::request() const {
    export_run::Request r;
    r.kinds = {chk_poisson->isChecked(),
               chk_plantes->isChecked(),
               chk_matériel->isChecked(),
               chk_analyse->isChecked(),
               chk_logbook->isChecked(),
               chk_maladie->isChecked(),
               true};
    r.removed = chk_removed->isChecked();
    r.pictures = chk_photo->isChecked();
    r.prices = chk_prix->isChecked();
    r.retailers = chk_magasin->isChecked();
    return r;
}

namespace {

// A number as the counts have always shown it: a blank in front.
QString str(int n) {
    // For example, 7 gives " 7" and -1 gives "-1": the minus sign takes the blank's place.
    return n < 0 ? QString::number(n) : QStringLiteral(" ") + QString::number(n);
}

} // namespace

// Each caption is its text, the record count, a slash and the photo count: 12 records with 3
// photos gives "Export fishes: 12/ 3". Analysis shows records only and pictures shows the photo
// total. Prices, retailers and removed keep their captions.
void frm_export::show_counts(const export_run::Counts &c) {
    auto caption = [&](QCheckBox *box, const QString &text, int kind) {
        const auto k = static_cast<std::size_t>(kind);
        box->setText(text + str(c.records[k]) + QStringLiteral("/") + str(c.photos[k]));
    };
    caption(chk_poisson, QStringLiteral("Export fishes:"), export_run::fish);
    caption(chk_plantes, QStringLiteral("Export plants:"), export_run::plant);
    caption(chk_matériel, QStringLiteral("Export equipment:"), export_run::equipment);
    chk_analyse->setText(QStringLiteral("Export analysis:") + str(c.records[export_run::analysis]));
    caption(chk_logbook, QStringLiteral("Export logbook:"), export_run::logbook);
    caption(chk_maladie, QStringLiteral("Export illness:"), export_run::disease);
    caption(chk_etang, QStringLiteral("Export ponds:"), export_run::pond);
    chk_photo->setText(QStringLiteral("Export pictures:") + str(c.photo_total));
}

QString frm_export::target_folder() const {
    return Dir1->text();
}

QString frm_export::export_name() const {
    return txt_nom_fichier->text();
}

// A run with no copies still gets the range 0 to 1, because a QProgressBar with a range of 0 to 0
// shows an endless busy indicator.
void frm_export::start_progress(int copies) {
    ProgressBar1->setRange(0, std::max(copies, 1));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
}

void frm_export::show_progress(int copies_made) {
    ProgressBar1->setValue(copies_made);
}

void frm_export::hide_progress() {
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(false);
}

// cmd_default_Click relies on this order: entry i of its table sets box i here. chk_etang is not
// in the list.
QList<QCheckBox *> frm_export::ten_boxes() const {
    return {chk_analyse, chk_logbook, chk_magasin, chk_maladie, chk_matériel,
            chk_photo,   chk_plantes, chk_poisson, chk_prix,    chk_removed};
}

void frm_export::cmd_all_Click() {
    for (QCheckBox *c : ten_boxes())
        c->setChecked(true);
}

void frm_export::cmd_default_Click() {
    // Read against ten_boxes, the true entries fall on matériel, photo, plantes and poisson, which
    // is the constructor's starting choice. The other six are cleared.
    const bool ticks[] = {false, false, false, false, true, true, true, true, false, false};
    const QList<QCheckBox *> boxes = ten_boxes();
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setChecked(ticks[i]);
}

void frm_export::cmd_dossier_Click() {
    // The current folder is the starting point, and an empty answer leaves Dir1 as it was.
    const QString folder = prompts::choose_folder(this, lbl_nom->text(), Dir1->text());
    if (!folder.isEmpty()) Dir1->setText(folder);
}

void frm_export::keyPressEvent(QKeyEvent *event) {
    // Closing goes through closeEvent, so Escape emits unloaded just as the close box does. Other
    // keys get QWidget's default handling.
    if (event->matches(QKeySequence::Cancel)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frm_export::closeEvent(QCloseEvent *event) {
    // Emitted before the close is accepted, while the widgets still exist, so a listener can still
    // read them.
    emit unloaded();
    event->accept();
}
