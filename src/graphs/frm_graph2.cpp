/*
 * Shows two graphs, each with up to eight series, drawn from the accepted controller measurements
 * or from the rows of the analysis list, depending on which constructor made the window. The
 * constructors build the controls; Form_Load reads the settings file into lignes_graph_ini and the
 * links of internet.dat, reads the rows, fills the controls from the settings lines and draws both
 * graphs. Each user event edits the settings lines and redraws through the tracer flags, which
 * graphique1 consults, and table_x maps a clicked x back to a row for the read-out. Form_Unload
 * writes the lines back, gives control back to the opener or the main window, and releases the
 * rows.
 */
#include "graphs/frm_graph2.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeView>
#include <optional>

#include "graphs/core/analysis_graph_rows.h"
#include "graphs/core/controller_graph_rows.h"
#include "graphs/core/graph_settings.h"
#include "graphs/graph_picture.h"
#include "graphs/graph_view.h"
#include "language/language_texts.h"
#include "language/write_back.h"
#include "platform/core/free_memory.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "records/record_list.h"
#include "widgets/colour.h"
#include "widgets/date_picker.h"
#include "widgets/flask_picture.h"
#include "widgets/named_controls.h"

namespace {

// The colour number holds red in its low byte, then green, then blue, so 255 gives pure red and
// 0xFF0000 gives pure blue.
QColor colour_of(quint32 n) {
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Indexed [g - 1][b], where b is the GraphBounds::Bound order used by show_bounds and dtp_Change:
// 0 and 1 are the range start and end, 2 and 3 the zoom start and end.
const char *const picker_names[2][4] = {
    {"dtp_g1_début", "dtp_g1_fin", "dtp_g1_début_zoom", "dtp_g1_fin_zoom"},
    {"dtp_g2_début", "dtp_g2_fin", "dtp_g2_début_zoom", "dtp_g2_fin_zoom"},
};
const char *const label_names[2][4] = {
    {"lbl_g1_début", "lbl_g1_fin", "lbl_g1_début_zoom", "lbl_g1_fin_zoom"},
    {"lbl_g2_début", "lbl_g2_fin", "lbl_g2_début_zoom", "lbl_g2_fin_zoom"},
};

// Puts the graph number into %1: name(1, "pct_g%1") gives "pct_g1".
QByteArray name(int g, const char *pattern) {
    return QString::fromUtf8(pattern).arg(g).toUtf8();
}
// Graph number into %1 and slot into %2: name(2, "cbo_g%1_a%2", 3) gives "cbo_g2_a3".
QByteArray name(int g, const char *pattern, int k) {
    return QString::fromUtf8(pattern).arg(g).arg(k).toUtf8();
}

// Sets both Base and Button, so the colour shows on line edits and on combo boxes alike.
void set_base(QWidget *w, const QColor &c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    w->setPalette(p);
}

// The default colours are taken from a freshly made widget's palette, not from the widget's own
// palette, which may already hold a series colour.
void reset_base(QWidget *w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QWidget().palette().color(QPalette::Base));
    p.setColor(QPalette::Button, QWidget().palette().color(QPalette::Button));
    w->setPalette(p);
}

// The online analysis tool is opened only as a web page.
bool web_address(const QString &a) {
    return a.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
           a.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
}

} // namespace

// Over the controller's accepted set: no parent, so the window stands on its own and is deleted
// when closed.
frm_graph2::frm_graph2(Owners owners, iks_rows::AcceptedSet set, QWidget *opener)
    : QWidget(nullptr), texts_(owners.texts), record_list_(owners.list), main_window_(owners.window),
      source_(Source::controller), set_(std::move(set)), opener_(opener) {
    setObjectName(QStringLiteral("frm_graph2"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The blank pictures must exist before create_controls, because create_graph shows pictures_[g
    // - 1] at once.
    for (int g = 1; g <= 2; ++g)
        pictures_[g - 1] = graph_picture::blank();
    create_controls();
}

// Over the analysis list: the rows come from `listed`, called again on each read_rows.
frm_graph2::frm_graph2(Owners owners, std::function<analysis_rows::Listed()> listed)
    : QWidget(nullptr), texts_(owners.texts), record_list_(owners.list), main_window_(owners.window),
      source_(Source::analyses), list_(owners.list.model()), listed_(std::move(listed)) {
    setObjectName(QStringLiteral("frm_graph2"));
    setAttribute(Qt::WA_DeleteOnClose);
    for (int g = 1; g <= 2; ++g)
        pictures_[g - 1] = graph_picture::blank();
    create_controls();
    // Every change of the list model reads the rows again; it does not redraw, so the graphs show
    // the new rows at the next draw.
    if (list_) {
        auto reparse = [this] { read_rows(); };
        list_connections_ << connect(list_, &QAbstractItemModel::modelReset, this, reparse)
                          << connect(list_, &QAbstractItemModel::rowsInserted, this, reparse)
                          << connect(list_, &QAbstractItemModel::rowsRemoved, this, reparse)
                          << connect(list_, &QAbstractItemModel::dataChanged, this, reparse)
                          << connect(list_, &QAbstractItemModel::layoutChanged, this, reparse);
    }
}

// The list model may outlive the window, so the connections made in the constructor are cut here.
frm_graph2::~frm_graph2() {
    for (const QMetaObject::Connection &c : list_connections_)
        disconnect(c);
}

// ---------------------------------------------------------------- controls

void frm_graph2::create_controls() {
    setFixedSize(1177, 690);
    // Graph 2 is laid out 342 pixels below graph 1, with the same controls.
    create_graph(1, 0);
    create_graph(2, 342);

    fra_tolérences = named(new QGroupBox(this), "fra_tolérences");
    fra_tolérences->setGeometry(867, 283, 305, 56);
    g_[0].chk_tol = named(new QCheckBox(fra_tolérences), "chk_tol_g1");
    g_[0].chk_tol->setGeometry(8, 24, 20, 20);
    g_[1].chk_tol = named(new QCheckBox(fra_tolérences), "chk_tol_g2");
    g_[1].chk_tol->setGeometry(30, 24, 20, 20);
    txt_g1_min = named(new QLineEdit(fra_tolérences), "txt_g1_min");
    txt_g1_min->setGeometry(56, 22, 76, 22);
    txt_g1_max = named(new QLineEdit(fra_tolérences), "txt_g1_max");
    txt_g1_max->setGeometry(136, 22, 76, 22);
    txt_g1_scale = named(new QLineEdit(fra_tolérences), "txt_g1_scale");
    txt_g1_scale->setGeometry(216, 22, 80, 22);
    txt_g1_scale->setToolTip(QStringLiteral("Echelle"));
    // Each toggle stores the graph's tolerance line and redraws, except while chargement_graphes
    // is set.
    for (int g = 1; g <= 2; ++g)
        connect(g_[g - 1].chk_tol, &QCheckBox::toggled, this, [this, g] { chk_tol_g_Click(g); });
    // The minimum and maximum boxes edit the limits of the series in série_choisie; with
    // série_choisie 0 the handlers do nothing.
    connect(txt_g1_max, &QLineEdit::textChanged, this, [this] { txt_g1_max_Change(); });
    connect(txt_g1_min, &QLineEdit::textChanged, this, [this] { txt_g1_min_Change(); });
    // A left click released on the minimum box makes both boxes editable (see eventFilter); a
    // click on the frame drops the chosen series.
    txt_g1_min->installEventFilter(this);
    fra_tolérences->installEventFilter(this);

    cmd_velostrym = named(new QPushButton(this), "cmd_velostrym");
    cmd_velostrym->setGeometry(1127, 640, 45, 45);
    cmd_velostrym->setIcon(QIcon(flask_picture(28)));
    cmd_velostrym->setIconSize(QSize(28, 28));
    connect(cmd_velostrym, &QPushButton::clicked, this, [this] { cmd_velostrym_Click(); });
}

void frm_graph2::create_graph(int g, int top) {
    GraphControls &c = g_[g - 1];
    c.pct = named(new GraphView(this), name(g, "pct_g%1").constData());
    c.pct->setGeometry(5, top + 5, graph_plot::picture_width, graph_plot::picture_height);
    c.pct->show_picture(pictures_[g - 1]);
    // A press passes its button and x to pct_g_MouseDown; the global position is not used.
    c.pct->on_press = [this, g](Qt::MouseButton b, double x, const QPoint &global) {
        pct_g_MouseDown(g, b, x);
        Q_UNUSED(global);
    };
    c.pct->on_move = [this, g](double x) { pct_g_MouseMove(g, x); };
    // A click on the picture drops the chosen series.
    c.pct->on_click = [this] { disable_tolérences(); };

    c.fra_mesures = named(new QGroupBox(this), name(g, "fra_g%1_mesures").constData());
    c.fra_mesures->setGeometry(5, top + 280, 428, 58);
    c.fra_zoom = named(new QGroupBox(this), name(g, "fra_g%1_zoom").constData());
    c.fra_zoom->setGeometry(438, top + 280, 424, 58);
    // b 0 and 1 go in the measurement frame, b 2 and 3 in the zoom frame; the second of each pair
    // is shifted 166 pixels right.
    for (int b = 0; b < 4; ++b) {
        QGroupBox *frame = b < 2 ? c.fra_mesures : c.fra_zoom;
        const int x = (b % 2) * 166;
        c.lbl[b] = named(new QLabel(frame), label_names[g - 1][b]);
        c.lbl[b]->setGeometry(8 + x, 26, 50, 20);
        c.dtp[b] = named(new DatePicker(frame), picker_names[g - 1][b]);
        c.dtp[b]->setGeometry(60 + x, 24, 102, 24);
        c.dtp[b]->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        c.dtp[b]->setCalendarPopup(true);
        c.dtp[b]->setKeyboardTracking(false);
        connect(c.dtp[b], &QDateEdit::dateChanged, this, [this, g, b] { dtp_Change(g, b); });
        // The calendar is made when the picker first opens it, not with the window.
        c.dtp[b]->when_calendar_made([this, g, b](QCalendarWidget *cal) {
            connect(cal, &QCalendarWidget::clicked, this, [this, g, b] { dtp_Change(g, b); });
        });
        c.lbl[b]->installEventFilter(this);
    }
    c.cmd_reset = named(new QPushButton(c.fra_mesures), name(g, "cmd_g%1_reset").constData());
    c.cmd_reset->setGeometry(340, 22, 80, 28);
    connect(c.cmd_reset, &QPushButton::clicked, this, [this, g] { cmd_g_reset_Click(g); });
    c.cmd_zoom = named(new QPushButton(c.fra_zoom), name(g, "cmd_g%1_zoom").constData());
    c.cmd_zoom->setGeometry(338, 22, 80, 28);
    c.cmd_zoom->setAutoFillBackground(true);
    connect(c.cmd_zoom, &QPushButton::clicked, this, [this, g] { cmd_g_zoom_Click(g); });

    c.fra_valeurs = named(new QGroupBox(this), name(g, "fra_g%1_valeurs").constData());
    c.fra_valeurs->setGeometry(867, top + 2, 305, 278);
    // Series number s = 8 × (g - 1) + k: graph 1 holds series 1 to 8, graph 2 series 9 to 16 (g 2,
    // k 3 gives 11).
    for (int k = 1; k <= 8; ++k) {
        const int s = 8 * (g - 1) + k;
        const int y = 18 + (k - 1) * 27;
        c.cbo[k - 1] = named(new QComboBox(c.fra_valeurs), name(g, "cbo_g%1_a%2", k).constData());
        c.cbo[k - 1]->setGeometry(8, y, 158, 24);
        c.cbo[k - 1]->setAutoFillBackground(true);
        c.chk[k - 1] = named(new QCheckBox(c.fra_valeurs), name(g, "chk_g%1_a%2", k).constData());
        c.chk[k - 1]->setGeometry(172, y + 2, 20, 20);
        c.txt[k - 1] = named(new QLineEdit(c.fra_valeurs), name(g, "txt_g%1_a%2", k).constData());
        c.txt[k - 1]->setGeometry(196, y, 100, 24);
        c.txt[k - 1]->setReadOnly(true);
        c.txt[k - 1]->installEventFilter(this);
        // A new combo index stores the series' parameter; a toggled box stores its visibility.
        connect(c.cbo[k - 1], &QComboBox::currentIndexChanged, this, [this, s] { cbo_ak_Click(s); });
        connect(c.chk[k - 1], &QCheckBox::toggled, this, [this, s] { chk_ak_Click(s); });
    }
    c.txt_date = named(new QLineEdit(c.fra_valeurs), name(g, "txt_g%1_date").constData());
    c.txt_date->setGeometry(8, 238, 100, 24);
    c.txt_heure = named(new QLineEdit(c.fra_valeurs), name(g, "txt_g%1_heure").constData());
    c.txt_heure->setGeometry(114, 238, 90, 24);
    for (QLineEdit *t : {c.txt_date, c.txt_heure}) {
        t->setReadOnly(true);
        t->installEventFilter(this);
    }
    c.lbl_rem = named(new QLabel(c.fra_valeurs), name(g, "lbl_rem_g%1").constData());
    c.lbl_rem->setGeometry(214, 240, 30, 20);
    QFont bold = c.lbl_rem->font();
    bold.setBold(true);
    c.lbl_rem->setFont(bold);
    for (QGroupBox *f : {c.fra_mesures, c.fra_zoom, c.fra_valeurs})
        f->installEventFilter(this);

    // The right-click menu sets a zoom bound from the point clicked.
    c.mnu_pop = named(new QMenu(this), name(g, "mnu_pop_g%1").constData());
    c.mnu_pop->setTitle(QString::fromUtf8(name(g, "pop_g%1")));
    c.mnu_début_zoom = named(c.mnu_pop->addAction(QStringLiteral("Date de début Zoom")),
                             name(g, "mnu_début_zoom_g%1").constData());
    c.mnu_fin_zoom = named(c.mnu_pop->addAction(QStringLiteral("Date de fin Zoom")),
                           name(g, "mnu_fin_zoom_g%1").constData());
    connect(c.mnu_début_zoom, &QAction::triggered, this, [this, g] { mnu_début_zoom_g_Click(g); });
    connect(c.mnu_fin_zoom, &QAction::triggered, this, [this, g] { mnu_fin_zoom_g_Click(g); });

    // Each graph's bounds are built over the settings lines and the graph number.
    bounds_[g - 1] = std::make_unique<GraphBounds>(lignes_graph_ini, g);
}

// ---------------------------------------------------------------- mode and texts

bool frm_graph2::analyses() const {
    return source_ == Source::analyses;
}
bool frm_graph2::iks() const {
    return source_ == Source::controller;
}
// The marker text handed to graph_plot with each series and read-out, one per source.
QString frm_graph2::marker() const {
    return analyses() ? QStringLiteral("-") : QStringLiteral("xxxx");
}
// Window texts are looked up by number in the owner's text list.
QString frm_graph2::text(int n) const {
    return texts_.at(n);
}
QString frm_graph2::none_entry() const {
    return text(277);
}
// Column of parameter p in a row is p plus this offset (columns 0 and 1 hold date and time):
// parameter 2 reads column 5 over the analyses and column 3 over the controller.
int frm_graph2::value_offset() const {
    return analyses() ? 3 : 1;
}

const QImage &frm_graph2::picture(int g) const {
    return pictures_[g - 1];
}

void frm_graph2::read_rows() {
    // The accepted measurements are read as the rows they are, shared with their owner.
    if (iks()) {
        // Without accepted rows the window works on an empty row set, so every later step sees a
        // count of 0.
        rows_ = set_.rows ? controller_graph_rows::build(set_.rows) : graph_plot::parse_rows(0, 0, {});
        return;
    }
    // Over the analysis list, the rows are read from the analyses themselves, in the list's
    // order, as the analysis pages hand them; a cell's text is made only when the window shows it.
    analysis_rows::Listed listed = listed_ ? listed_() : analysis_rows::Listed();
    names_ = listed.names;
    // No table gives the empty row set, as for the controller without rows.
    if (!listed.table) {
        rows_ = graph_plot::parse_rows(0, 0, {});
        return;
    }
    rows_ = analysis_graph_rows::build(*listed.table, listed.order, listed.cells,
                                       [order = listed.order, cell = std::move(listed.cell)](int r, int c) {
                                           // Row numbers start at 1 and pass through the list's
                                           // order: row 1 reads the cell of order[0].
                                           return cell(order[r - 1], c);
                                       });
}

// ---------------------------------------------------------------- start-up and close-down

void frm_graph2::Form_Load() {
    // The main window is locked while the graphs are open; Form_Unload unlocks it or the opener.
    main_window_.setEnabled(false);
    // Over the accepted measurements, the controller window waits for the graphs too.
    if (iks() && opener_) opener_->setEnabled(false);
    txt_g1_scale->setEnabled(false);
    // While set, graphique1 draws nothing and the combo and tolerance handlers return, so filling
    // the controls below does not overwrite the settings lines just read.
    chargement_graphes = true;
    fra_tolérences->setEnabled(true);
    nb_lignes_graph_ini = graph_settings::nb_lignes_graph_ini;
    // The list of 151 elements is replaced by the file's lines in read_settings; it only gives the
    // right size if no file is read.
    lignes_graph_ini = QStringList(nb_lignes_graph_ini + 1);
    if (analyses()) charge_ini_0();
    if (iks()) charge_ini_1();
    Charge_internet();
    read_rows();
    retranslate();

    QStringList names;
    if (analyses()) {
        // names_ must hold at least 13 elements: parameters 1 to 12 are names_[1] to names_[12].
        for (int k = 1; k <= 12; ++k)
            names << names_[k];
    } else {
        // Channels first, then four none entries; any combo still short of 13 items is padded
        // below, so index 0 to 12 always exists.
        for (const QString &channel : set_.channels)
            names << channel;
        for (int k = 0; k < 4; ++k)
            names << none_entry();
    }
    for (int s = 1; s <= 16; ++s) {
        QComboBox *c = cbo(s);
        c->clear();
        c->addItem(none_entry());
        c->addItems(names);
        while (c->count() < 13)
            c->addItem(none_entry());
        // An unreadable parameter line or one outside 0 to 12 selects index 0, the none entry; "5"
        // selects the fifth parameter.
        const auto p = value_text::integer<int>(value_text::val(line(graph_settings::parameter_line(s))));
        c->setCurrentIndex(p && *p >= 0 && *p <= 12 ? *p : 0);
        set_base(c, colour_of(graph_settings::colour(line(graph_settings::colour_line(s)))));
        const auto shown =
            value_text::integer<int>(value_text::val(line(graph_settings::visibility_line(s))));
        // A series is checked only for a readable non-zero value; checking it runs chk_ak_Click,
        // which writes the line back as "1" and whose redraw does nothing yet.
        chk(s)->setChecked(shown && *shown != 0);
        // Over the analyses a series' box is usable only if it has a parameter or is already
        // checked.
        if (analyses()) chk(s)->setEnabled(c->currentText() != none_entry() || chk(s)->isChecked());
    }
    disable_tolérences();
    marge_gauche = graph_plot::marge_gauche;
    marge_verticale = graph_plot::marge_verticale;
    x_droite = graph_plot::x_droite;
    hauteur_graphe = graph_plot::hauteur_graphe;
    for (graph_plot::TableX &t : table_x)
        t.clear();
    for (int g = 1; g <= 2; ++g) {
        const auto v = value_text::integer<int>(value_text::val(line(4 + g)));
        g_[g - 1].chk_tol->setChecked(v && *v != 0);
    }
    // Cleared before the bounds, limits and drawing below, which need it off to take effect.
    chargement_graphes = false;
    init_date();
    affiche_limites();
    reset_affichage_g(1);
    reset_affichage_g(2);
    for (GraphControls &c : g_)
        c.lbl_rem->setVisible(analyses());
    for (GraphControls &c : g_)
        c.chk_tol->setToolTip(text(301));
    // An unreadable list colour falls back to white (0xFFFFFF) for the calendars.
    const QColor list_colour =
        colour_number::to_colour(colour_number::from_text(record_list_.couleur_liste()).value_or(0xFFFFFF));
    for (GraphControls &c : g_)
        for (DatePicker *d : c.dtp)
            d->set_calendar_colour(list_colour);
    redraw(1);
    redraw(2);
}

// The texts come from the language list by number; "Zoom" stays the same in every language.
void frm_graph2::retranslate() {
    for (GraphControls &c : g_) {
        c.fra_mesures->setTitle(text(296));
        c.fra_valeurs->setTitle(text(300));
        c.cmd_reset->setText(text(297));
        c.lbl[0]->setText(text(298));
        c.lbl[2]->setText(text(298));
        c.lbl[1]->setText(text(299));
        c.lbl[3]->setText(text(299));
        c.fra_zoom->setTitle(QStringLiteral("Zoom"));
        c.cmd_zoom->setText(QStringLiteral("Zoom"));
    }
    fra_tolérences->setTitle(text(301));
    txt_g1_min->setToolTip(text(302));
    txt_g1_max->setToolTip(text(303));
}

// Settings of the analysis graphs; charge_ini_1 reads the controller's file the same way.
void frm_graph2::charge_ini_0() {
    chemin_graph_ini = paths::in_program_folder(graph_settings::analyses_file);
    read_settings();
}

void frm_graph2::charge_ini_1() {
    chemin_graph_ini = paths::in_program_folder(graph_settings::iks_file);
    read_settings();
}

// The stamp taken before the read and whether the content really came from the file (created, or
// read with no message) are noted, and Form_Unload hands this record to write_back::allowed before
// writing.
void frm_graph2::read_settings() {
    const FileStamp before = FileStamp::of(chemin_graph_ini);
    graph_settings::Loaded l = graph_settings::read(chemin_graph_ini);
    write_back::note_read(ini_known_, chemin_graph_ini, before, l.created || l.message.isEmpty(), l.created);
    lignes_graph_ini = std::move(l.lines);
}

void frm_graph2::Charge_internet() {
    chemin_internet = paths::in_program_folder(QStringLiteral("internet.dat"));
    const text_file::ReadResult r = text_file::read_lines(chemin_internet, 1 << 20);
    // Element 0 stays empty so index k is line k of internet.dat; an unreadable file leaves only
    // that element, and value(12) then gives an empty address.
    liens_internet = QStringList{QString()} + (r.ok ? r.lines : QStringList());
}

// The window closes whatever Form_Unload finds.
void frm_graph2::closeEvent(QCloseEvent *event) {
    Form_Unload();
    event->accept();
}

void frm_graph2::keyPressEvent(QKeyEvent *event) {
    // The keys the controls leave reach the window: Escape closes it as a dialog is closed, by
    // the close box's way, which writes the settings back as there.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Goes through close, so closeEvent and Form_Unload run as for the close box.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frm_graph2::Form_Unload() {
    // Form_Unload runs at most once, whatever calls it.
    if (unloaded_) return;
    unloaded_ = true;
    own_messages::Message why;
    bool written = true;
    // The file is written only when write_back::allowed agrees; after a good write the new stamp
    // is noted so a later write sees the file as this window left it.
    if (write_back::allowed(this, texts_, ini_known_, chemin_graph_ini)) {
        written = graph_settings::write(chemin_graph_ini, lignes_graph_ini, &why);
        if (written) ini_known_.note(chemin_graph_ini, FileStamp::of(chemin_graph_ini));
    }
    // Opened from the controller window, the graphs give the control back to it: the main
    // window stays locked while that window is open.
    QWidget *k = iks() ? opener_.data() : nullptr;
    // An opener that is still shown gets control back; otherwise the main window is unlocked.
    if (k && k->isVisible())
        k->setEnabled(true);
    else
        main_window_.setEnabled(true);
    zoom_g1 = zoom_g2 = false;
    tracer_g1 = tracer_g2 = false;
    // The rows and what was read of them go with the window, not at its deletion later.
    rows_ = graph_plot::Rows();
    // The accepted set is dropped with the rows so their memory can go back at give_back.
    set_ = iks_rows::AcceptedSet();
    free_memory::give_back();
    // The window closes whatever the write gave; the old file stays and the user learns why.
    if (!written) prompts::message(&main_window_, texts_.own(why), QString(), prompts::Icon::warning);
}

void frm_graph2::cmd_velostrym_Click() {
    const QString address = liens_internet.value(12).trimmed();
    // The opener may end after this window: the main window hears how.
    auto told = [this](const own_messages::Message &failure) {
        if (!failure.isEmpty())
            prompts::message(&main_window_, texts_.own(failure), QString(), prompts::Icon::warning);
    };
    // Beeps when the line is not an http or https address or the opener refuses at once.
    if (!web_address(address) || !shell::open_address(&main_window_, address, told)) prompts::beep();
}

// ---------------------------------------------------------------- range, limits and read-out

void frm_graph2::init_date() {
    // Over the analyses the rows run newest first, so with 10 rows the oldest is row 10 and the
    // newest row 1; over the controller the oldest is row 1.
    setWindowTitle(analyses() ? text(294) : text(295));
    nb_mesures = rows_.count();
    graph_plot::DataEnds e;
    e.count = rows_.count();
    if (e.count > 0) {
        const int oldest = analyses() ? e.count : 1, newest = analyses() ? 1 : e.count;
        e.oldest_date = rows_.text(oldest, 0);
        e.oldest_time = rows_.text(oldest, 1);
        e.newest_date = rows_.text(newest, 0);
        e.newest_time = rows_.text(newest, 1);
    }
    // graph_plot fills the range and zoom date lines from the data ends; the pickers are then set
    // from those lines for both graphs.
    graph_plot::init_date(lignes_graph_ini, e);
    for (int g = 1; g <= 2; ++g)
        bounds(g).set_pickers_from_lines(QDate::currentDate());
    show_all_bounds();
}

void frm_graph2::show_bounds(int g) {
    for (int b = 0; b < 4; ++b) {
        DatePicker *d = g_[g - 1].dtp[b];
        // Blocked so setting the date does not run dtp_Change and redraw for each of the four
        // pickers.
        const QSignalBlocker quiet(d);
        // The bounds shown replace a date typed and refused there.
        d->forget_typing();
        d->setDate(bounds(g).picker(GraphBounds::Bound(b)));
        d->setToolTip(bounds(g).time_text(GraphBounds::Bound(b)));
    }
}

void frm_graph2::show_all_bounds() {
    show_bounds(1);
    show_bounds(2);
}

// Each series' tooltip shows its minimum and maximum lines.
void frm_graph2::affiche_limites() {
    for (int s = 1; s <= 16; ++s)
        cbo(s)->setToolTip(text(302) + QChar(' ') + line(graph_settings::minimum_line(s)) +
                           QStringLiteral(" / ") + text(303) + QChar(' ') +
                           line(graph_settings::maximum_line(s)));
}

// Clears the read-out to the none entry and default colours.
void frm_graph2::reset_affichage_g(int g) {
    GraphControls &c = g_[g - 1];
    c.txt_date->setText(none_entry());
    c.txt_heure->setText(none_entry());
    for (QLineEdit *t : c.txt) {
        t->setText(none_entry());
        reset_base(t);
    }
    c.lbl_rem->setText(QString());
}

void frm_graph2::affiche_val_g(int g) {
    // Row 0 means no point at that x; a row past the count is left out too, since table_x is
    // filled at the last draw.
    const int r = table_x[g - 1].at(x_clic);
    if (r == 0 || r > rows_.count()) return;
    GraphControls &c = g_[g - 1];
    const QDate d = graph_plot::parse_date(rows_.text(r, 0));
    // A readable date is shown in the program's date form, any other text as it stands.
    c.txt_date->setText(d.isValid() ? value_text::date(d) : rows_.text(r, 0));
    c.txt_heure->setText(rows_.text(r, 1));
    for (int k = 1; k <= 8; ++k) {
        const int s = 8 * (g - 1) + k;
        QLineEdit *t = c.txt[k - 1];
        if (cbo(s)->currentText() == none_entry()) {
            t->setText(none_entry());
            reset_base(t);
            continue;
        }
        const auto p = value_text::integer<int>(value_text::val(line(graph_settings::parameter_line(s))));
        // The value is the row's column parameter + value_offset; an unreadable parameter shows an
        // empty box.
        t->setText(p && *p >= 1 && *p <= 12 ? rows_.text(r, *p + value_offset()) : QString());
        // graph_plot decides from the value, the marker and the series' limits whether the box
        // turns red.
        if (graph_plot::read_out_red(t->text(), marker(), line(graph_settings::minimum_line(s)),
                                     line(graph_settings::maximum_line(s))))
            set_base(t, colour_of(graph_plot::red));
        else
            reset_base(t);
    }
    if (analyses()) {
        c.lbl_rem->setText(QStringLiteral("?"));
        // Column 17 holds the analysis remark shown in the tooltip.
        c.lbl_rem->setToolTip(graph_plot::remark_tooltip(rows_.text(r, 17)));
    }
}

// ---------------------------------------------------------------- drawing

void frm_graph2::redraw(int g) {
    // Only graph g's flag is set and cleared here; graphique1 also draws the other graph if its
    // flag is already set.
    tracer(g) = true;
    graphique1();
    tracer(g) = false;
}

void frm_graph2::graphique1() {
    // Nothing is drawn while the window is loading.
    if (chargement_graphes) return;
    if (tracer_g1) draw_graph(1);
    if (tracer_g2 && !chargement_graphes) draw_graph(2);
}

void frm_graph2::draw_graph(int g) {
    QImage &image = pictures_[g - 1];
    // The view lets go of the picture before it is repainted.
    g_[g - 1].pct->release_picture();
    graph_picture::clear_with_axes(image);
    table_x[g - 1].clear();
    GraphBounds &b = bounds(g);
    const bool zoomed = zoom(g);
    const QDate today = QDate::currentDate();
    const int first = g == 1 ? 1 : 7;
    const int start_line = zoomed ? first + 2 : first, end_line = zoomed ? first + 3 : first + 1;
    if (zoomed) {
        // Zoomed, the day window runs from the zoom start time to the zoom end time; an unreadable
        // start becomes 0 and an unreadable end 86399, the last second of the day.
        heure_début_plage = std::max(graph_plot::seconds_of(b.time_text(GraphBounds::zoom_start)), 0);
        const int end = graph_plot::seconds_of(b.time_text(GraphBounds::zoom_end));
        heure_fin_plage = end < 0 ? 86399 : end;
    } else {
        heure_début_plage = 0;
        heure_fin_plage = 86399;
    }
    graph_plot::Range range;
    range.start_day = GraphBounds::date_of_line(line(start_line), today).toJulianDay();
    range.end_day = GraphBounds::date_of_line(line(end_line), today).toJulianDay();
    range.start_second = heure_début_plage;
    range.end_second = heure_fin_plage;
    const QDate start_picker = b.picker(zoomed ? GraphBounds::zoom_start : GraphBounds::range_start);
    const QDate end_picker = b.picker(zoomed ? GraphBounds::zoom_end : GraphBounds::range_end);
    // Pixels per second: the plot width spread over the time between the two pickers and times.
    const double échelle =
        graph_plot::plot_width /
        graph_plot::span_seconds(start_picker, end_picker, heure_début_plage, heure_fin_plage);
    const GraphControls &c = g_[g - 1];
    bool drawn = false;
    // Every series of the graph keeps the same rows at the same x: found at its first series,
    // whose points alone mark the x-to-row table (the others would mark it the same).
    std::optional<graph_plot::KeptRows> kept;
    bool marked = false;
    for (int k = 1; k <= 8; ++k) {
        const int s = 8 * (g - 1) + k;
        // Only the exact text "0" hides a series; an empty or other visibility line shows it.
        if (line(graph_settings::visibility_line(s)) == QStringLiteral("0") ||
            cbo(s)->currentText() == none_entry())
            continue;
        const auto p = value_text::integer<int>(value_text::val(line(graph_settings::parameter_line(s))));
        // A parameter outside 1 to 12 draws nothing for that series.
        if (!p || *p < 1 || *p > 12) continue;
        numéro_série = s;
        paramètre_série = *p;
        couleur_série = graph_settings::colour(line(graph_settings::colour_line(s)));
        graph_plot::SeriesRequest q;
        q.newest_first = analyses();
        q.value_column = paramètre_série + value_offset();
        q.marker = marker();
        q.range = range;
        q.échelle = échelle;
        q.tolerance_on = c.chk_tol->isChecked();
        q.minimum = line(graph_settings::minimum_line(s));
        q.maximum = line(graph_settings::maximum_line(s));
        if (!kept) kept = graph_plot::kept_rows(rows_, q.newest_first, q.range, q.échelle);
        const graph_plot::Series series = graph_plot::series(rows_, q, *kept);
        // Holds the point count of the last series tried, even an empty one.
        nb_mesures = int(series.points.size());
        échelle_série = échelle;
        // An empty series changes neither the frame title nor the x table.
        if (series.points.isEmpty()) continue;
        c.fra_valeurs->setTitle(text(300) + QStringLiteral(" (") +
                                value_text::number_with_sign_blank(nb_mesures) + QChar(' ') + text(94) +
                                QChar(')'));
        // The series' scale is stored on its scale line and goes to the file at close.
        line(graph_settings::scale_line(s)) = series.scale;
        if (!marked) table_x[g - 1].mark(series);
        marked = true;
        graph_picture::draw_series(image, series, couleur_série);
        drawn = true;
    }
    // When not zoomed, the zoom bounds are marked on the full range; the cursor is drawn at the
    // date and time of the read-out, if it shows a readable one.
    if (drawn) {
        const qint64 range_start = b.picker(GraphBounds::range_start).toJulianDay();
        if (!zoomed) {
            const double x_start = graph_plot::x_of(
                échelle, range_start, heure_début_plage, b.picker(GraphBounds::zoom_start).toJulianDay(),
                graph_plot::seconds_of(b.time_text(GraphBounds::zoom_start)));
            const double x_end = graph_plot::x_of(échelle, range_start, heure_début_plage,
                                                  b.picker(GraphBounds::zoom_end).toJulianDay(),
                                                  graph_plot::seconds_of(b.time_text(GraphBounds::zoom_end)));
            graph_picture::draw_zoom_markers(image, x_start, x_end);
        }
        if (c.txt_date->text() != none_entry()) {
            const QDate d = graph_plot::parse_date(c.txt_date->text());
            const int t = graph_plot::seconds_of(c.txt_heure->text());
            if (d.isValid() && t >= 0)
                graph_picture::draw_cursor(image, graph_plot::x_of(échelle, start_picker.toJulianDay(),
                                                                   heure_début_plage, d.toJulianDay(), t));
        }
    }
    c.pct->show_picture(image);
}

// ---------------------------------------------------------------- tolerances

void frm_graph2::chk_tol_g_Click(int g) {
    if (chargement_graphes) return;
    line(4 + g) = g_[g - 1].chk_tol->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    redraw(g);
}

void frm_graph2::txt_g1_max_Change() {
    if (série_choisie == 0) return;
    // An emptied box is refilled with 1000 before it is stored; its own change handler runs again
    // on that text.
    if (txt_g1_max->text().isEmpty()) txt_g1_max->setText(QStringLiteral("1000"));
    line(graph_settings::maximum_line(série_choisie)) = txt_g1_max->text();
    redraw(1);
    redraw(2);
    affiche_limites();
}

// Same as the maximum, with 1 as the value an emptied box takes.
void frm_graph2::txt_g1_min_Change() {
    if (série_choisie == 0) return;
    if (txt_g1_min->text().isEmpty()) txt_g1_min->setText(QStringLiteral("1"));
    line(graph_settings::minimum_line(série_choisie)) = txt_g1_min->text();
    redraw(1);
    redraw(2);
    affiche_limites();
}

void frm_graph2::txt_g1_min_Click() {
    // With no series chosen the limits cannot be edited.
    if (série_choisie == 0) {
        txt_g1_min->setReadOnly(true);
        txt_g1_max->setReadOnly(true);
        return;
    }
    txt_g1_min->setReadOnly(false);
    txt_g1_max->setReadOnly(false);
    const QColor back = colour_of(graph_settings::colour(line(graph_settings::colour_line(série_choisie))));
    // Series 4 and 12 get yellow text on their background colour, every other series black.
    const QColor fore =
        série_choisie == 4 || série_choisie == 12 ? colour_of(graph_plot::yellow) : QColor(0, 0, 0);
    for (QLineEdit *t : {txt_g1_min, txt_g1_max}) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, back);
        p.setColor(QPalette::Text, fore);
        t->setPalette(p);
    }
}

void frm_graph2::disable_tolérences() {
    // Cleared first, so setting the boxes to "--" below runs their change handlers without
    // touching any settings line.
    série_choisie = 0;
    QPalette frame = fra_tolérences->palette();
    frame.setColor(QPalette::WindowText, QWidget().palette().color(QPalette::ButtonText));
    fra_tolérences->setPalette(frame);
    txt_g1_min->setText(QStringLiteral("--"));
    txt_g1_max->setText(QStringLiteral("--"));
    txt_g1_scale->setText(QStringLiteral("--"));
    for (QLineEdit *t : {txt_g1_min, txt_g1_max}) {
        QPalette p = t->palette();
        p.setColor(QPalette::Base, QWidget().palette().color(QPalette::Base));
        t->setPalette(p);
    }
    // Unbolds the combo that marked the chosen series.
    for (int s = 1; s <= 16; ++s) {
        QFont f = cbo(s)->font();
        if (!f.bold()) continue;
        f.setBold(false);
        cbo(s)->setFont(f);
    }
}

// ---------------------------------------------------------------- series

void frm_graph2::cbo_ak_Click(int s) {
    // Ignored while loading, so setting the saved index does not rewrite the parameter line.
    if (chargement_graphes) return;
    const int g = graph_of(s);
    tracer(g) = true;
    disable_tolérences();
    // Set before the boxes are filled: each setText that changes a box then writes the same text
    // back to the series' line and redraws, and an empty limit line becomes 1000 or 1.
    série_choisie = s;
    txt_g1_min_Click();
    QComboBox *c = cbo(s);
    // Index 0 stores "0", the none entry.
    line(graph_settings::parameter_line(s)) = QString::number(c->currentIndex());
    txt_g1_max->setText(line(graph_settings::maximum_line(s)));
    txt_g1_min->setText(line(graph_settings::minimum_line(s)));
    txt_g1_scale->setText(line(graph_settings::scale_line(s)));
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    reset_affichage_g(g);
    const bool parameter = c->currentText() != none_entry();
    // A series gets a parameter checked and usable, or none unchecked and disabled; the toggle
    // stores the visibility line through chk_ak_Click.
    chk(s)->setChecked(parameter);
    chk(s)->setEnabled(parameter);
    tracer(g) = true;
    graphique1();
    tracer(g) = false;
}

void frm_graph2::chk_ak_Click(int s) {
    // Stores "1" or "0" on the series' visibility line, read by draw_graph.
    line(graph_settings::visibility_line(s)) =
        chk(s)->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (cbo(s)->currentText() != none_entry()) chk(s)->setEnabled(true);
    redraw(graph_of(s));
}

// ---------------------------------------------------------------- mouse

void frm_graph2::pct_g_MouseDown(int g, Qt::MouseButton button, double x) {
    tracer(g) = true;
    // A left press redraws, finds the nearest plotted x and shows that row's values.
    if (button == Qt::LeftButton) {
        graphique1();
        x_clic = graph_plot::nearest(x);
        affiche_val_g(g);
    }
    if (button == Qt::RightButton) {
        x_clic = graph_plot::nearest(x);
        // The zoom menu opens only when a point lies near the clicked x.
        if (table_x[g - 1].any_near(x_clic)) {
            GraphView *pct = g_[g - 1].pct;
            g_[g - 1].mnu_pop->exec(pct->mapToGlobal(QPoint(x_clic, pct->height() / 2)));
        }
    }
    // Drawn again so the cursor follows the read-out just shown.
    tracer(g) = true;
    graphique1();
    tracer(g) = false;
}

void frm_graph2::pct_g_MouseMove(int g, double x) {
    // The tooltip names the date and time of the row under the mouse, or nothing where there is
    // none.
    const int r = table_x[g - 1].at(graph_plot::nearest(x));
    GraphView *pct = g_[g - 1].pct;
    if (r == 0 || r > rows_.count()) {
        pct->setToolTip(QString());
        return;
    }
    pct->setToolTip(rows_.text(r, 0) + QStringLiteral(" (") + rows_.text(r, 1) + QChar(')'));
}

// ---------------------------------------------------------------- range and zoom

void frm_graph2::dtp_Change(int g, int bound) {
    disable_tolérences();
    const auto b = GraphBounds::Bound(bound);
    // A new range clears the read-out; a new zoom bound keeps it.
    if (b == GraphBounds::range_start || b == GraphBounds::range_end) reset_affichage_g(g);
    const QDate d = g_[g - 1].dtp[bound]->date();
    bool accepted = true;
    switch (b) {
    case GraphBounds::range_start:
        accepted = bounds(g).range_start_changed(d);
        break;
    case GraphBounds::range_end:
        accepted = bounds(g).range_end_changed(d);
        break;
    case GraphBounds::zoom_start:
        accepted = bounds(g).zoom_start_changed(d);
        break;
    case GraphBounds::zoom_end:
        accepted = bounds(g).zoom_end_changed(d);
        break;
    }
    // A refused date beeps; show_bounds then puts back the accepted bounds.
    if (!accepted) prompts::beep();
    show_bounds(g);
    redraw(g);
}

void frm_graph2::cmd_g_zoom_Click(int g) {
    disable_tolérences();
    reset_affichage_g(g);
    GraphControls &c = g_[g - 1];
    const bool on = !zoom(g);
    // While zoomed the pickers, the reset and the zoom menu are disabled, and the button turns
    // green.
    for (DatePicker *d : c.dtp)
        d->setEnabled(!on);
    c.cmd_reset->setEnabled(!on);
    zoom(g) = on;
    QPalette p = c.cmd_zoom->palette();
    p.setColor(QPalette::Button,
               on ? colour_of(graph_plot::green) : QWidget().palette().color(QPalette::Button));
    c.cmd_zoom->setPalette(p);
    redraw(g);
    c.mnu_début_zoom->setEnabled(!on);
    c.mnu_fin_zoom->setEnabled(!on);
}

void frm_graph2::cmd_g_reset_Click(int g) {
    disable_tolérences();
    // Clears graph g's range start line; init_date then sets the pickers of both graphs from the
    // lines again.
    line(g == 1 ? 1 : 7) = QString();
    init_date();
    redraw(g);
}

void frm_graph2::mnu_début_zoom_g_Click(int g) {
    zoom_bound_from_point(g, true);
}

void frm_graph2::mnu_fin_zoom_g_Click(int g) {
    zoom_bound_from_point(g, false);
}

void frm_graph2::zoom_bound_from_point(int g, bool start) {
    tracer(g) = true;
    disable_tolérences();
    int r = 0;
    // Looks from x_clic - 2 to x_clic + 2; the last row found wins, so with points at x_clic - 1
    // and x_clic + 2 the row at + 2 is taken.
    for (int k = -2; k <= 2; ++k)
        if (const int e = table_x[g - 1].at(x_clic + k); e != 0 && e <= rows_.count()) r = e;
    if (r != 0) {
        const QDate d = graph_plot::parse_date(rows_.text(r, 0));
        const QString time = rows_.text(r, 1);
        // A bound is set only from a readable date; GraphBounds may still refuse it, which beeps.
        const bool taken = d.isValid() && (start ? bounds(g).zoom_start_from_point(d, time)
                                                 : bounds(g).zoom_end_from_point(d, time));
        show_bounds(g);
        if (taken)
            graphique1();
        else
            prompts::beep();
    }
    tracer(g) = false;
}

// ---------------------------------------------------------------- passive clicks

bool frm_graph2::eventFilter(QObject *watched, QEvent *event) {
    // A left click released on a watched control makes the limits editable on the minimum box and
    // drops the chosen series on any other; the event then goes on as usual.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == txt_g1_min)
            txt_g1_min_Click();
        else
            disable_tolérences();
    }
    return QWidget::eventFilter(watched, event);
}

void frm_graph2::mouseReleaseEvent(QMouseEvent *event) {
    // A left click on the window itself also drops the chosen series.
    if (event->button() == Qt::LeftButton) disable_tolérences();
    QWidget::mouseReleaseEvent(event);
}
