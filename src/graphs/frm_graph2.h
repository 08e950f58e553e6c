#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "analyses/core/analysis_rows.h"
#include "graphs/core/graph_bounds.h"
#include "graphs/core/graph_plot.h"
#include "iks/core/iks_rows.h"
#include "platform/core/file_stamp.h"

class DatePicker;
class GraphView;
class QAbstractItemModel;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class LanguageTexts;
class RecordList;

// The measurement-graph window: two graphs of up to eight series each over the rows of one data
// list (the analysis list, newest first, or the accepted IKS measurements, oldest first), with
// a date range and a zoom range per graph, tolerance dots, a read-out at the mouse and zoom
// bounds from a clicked point. Its settings live in `lignes_graph_ini` while it is open and go
// to the mode's settings file when it closes. It has no parent, so disabling the main window
// spares it, and it is destroyed at its close.
class frm_graph2 : public QWidget {
public:
    // `list`: the record list, whose colour the date pickers take; `window`: the main window,
    // disabled while the graphs are open.
    struct Owners {
        LanguageTexts &texts;
        RecordList &list;
        QWidget &window;
    };
    // Over the main window's analysis list: `listed` gives its analyses as it shows them, read
    // again whenever the list changes.
    frm_graph2(Owners owners, std::function<analysis_rows::Listed()> listed);
    // Over the accepted controller measurements; `opener` waits, disabled, until the close.
    frm_graph2(Owners owners, iks_rows::AcceptedSet set, QWidget *opener);
    ~frm_graph2() override;

    // ---------------------------------------------------------------- procedures
    void Form_Load();
    void Form_Unload();
    void charge_ini_0();
    void charge_ini_1();
    void Charge_internet();
    void init_date();
    void affiche_limites();
    void reset_affichage_g(int g);
    void affiche_val_g(int g);
    void graphique1();
    void disable_tolérences();
    // Draws graph g (1 or 2) again.
    void redraw(int g);

    // ---------------------------------------------------------------- handlers
    void cmd_velostrym_Click();
    void chk_tol_g_Click(int g);
    void txt_g1_max_Change();
    void txt_g1_min_Change();
    void txt_g1_min_Click();
    // Series s = 1-16 (graph 1: 1-8, graph 2: 9-16).
    void cbo_ak_Click(int s);
    void chk_ak_Click(int s);
    void pct_g_MouseDown(int g, Qt::MouseButton button, double x);
    void pct_g_MouseMove(int g, double x);
    // The eight pickers: `bound` is GraphBounds::Bound.
    void dtp_Change(int g, int bound);
    void cmd_g_zoom_Click(int g);
    void cmd_g_reset_Click(int g);
    void mnu_début_zoom_g_Click(int g);
    void mnu_fin_zoom_g_Click(int g);

    // The picture of graph g (1 or 2) as drawn last.
    const QImage &picture(int g) const;
    // The rows as read from the data the window charts.
    const graph_plot::Rows &rows() const { return rows_; }
    // The settings lines as they stand (element k = line k): what the close writes.
    const QStringList &settings() const { return lignes_graph_ini; }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape closes the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // ---------------------------------------------------------------- state
    QStringList lignes_graph_ini;
    int nb_lignes_graph_ini = 0;
    QString chemin_graph_ini;
    int série_choisie = 0;
    int marge_gauche = 0, marge_verticale = 0, x_droite = 0, hauteur_graphe = 0;
    int nb_mesures = 0;
    bool chargement_graphes = false;
    quint32 couleur_série = 0;
    int paramètre_série = 0;
    int numéro_série = 0;
    int x_clic = 0;
    double échelle_série = 0;
    bool zoom_g1 = false, zoom_g2 = false;
    bool tracer_g1 = false, tracer_g2 = false;
    QStringList liens_internet; // element k = line k, element 0 empty
    QString chemin_internet;
    int heure_début_plage = 0; // seconds
    int heure_fin_plage = 0;
    // The x-to-row table of each graph, cleared at its redraw.
    std::array<graph_plot::TableX, 2> table_x;

    // ---------------------------------------------------------------- controls
    struct GraphControls {
        GraphView *pct = nullptr;
        QGroupBox *fra_mesures = nullptr, *fra_zoom = nullptr, *fra_valeurs = nullptr;
        std::array<DatePicker *, 4> dtp{}; // début, fin, début_zoom, fin_zoom
        std::array<QLabel *, 4> lbl{};
        QPushButton *cmd_reset = nullptr, *cmd_zoom = nullptr;
        std::array<QComboBox *, 8> cbo{};
        std::array<QCheckBox *, 8> chk{};
        std::array<QLineEdit *, 8> txt{};
        QLineEdit *txt_date = nullptr, *txt_heure = nullptr;
        QLabel *lbl_rem = nullptr;
        QCheckBox *chk_tol = nullptr;
        QMenu *mnu_pop = nullptr;
        QAction *mnu_début_zoom = nullptr, *mnu_fin_zoom = nullptr;
    };
    std::array<GraphControls, 2> g_;
    QGroupBox *fra_tolérences = nullptr;
    QLineEdit *txt_g1_min = nullptr, *txt_g1_max = nullptr, *txt_g1_scale = nullptr;
    QPushButton *cmd_velostrym = nullptr;

    // The bounds of graph g.
    GraphBounds &bounds(int g) { return *bounds_[g - 1]; }
    // Reads the settings file `chemin_graph_ini` names, noting it as read.
    void read_settings();
    // The settings file as read or last written: what the close may write over.
    KnownFile ini_known_;
    // The zoom's start or end taken from the point under the popup menu's click.
    void zoom_bound_from_point(int g, bool start);
    void create_controls();
    void create_graph(int g, int top);
    void retranslate();
    bool analyses() const;
    bool iks() const;
    QString marker() const;
    QString none_entry() const;
    QString text(int n) const;
    // The rows of the data the window charts, read again as the analysis list changes.
    void read_rows();
    void draw_graph(int g);
    void show_bounds(int g);
    void show_all_bounds();
    int value_offset() const;
    static int graph_of(int s) { return s <= 8 ? 1 : 2; }
    QComboBox *cbo(int s) const { return g_[graph_of(s) - 1].cbo[(s - 1) % 8]; }
    QCheckBox *chk(int s) const { return g_[graph_of(s) - 1].chk[(s - 1) % 8]; }
    QString &line(int k) { return lignes_graph_ini[k]; }
    bool &zoom(int g) { return g == 1 ? zoom_g1 : zoom_g2; }
    bool &tracer(int g) { return g == 1 ? tracer_g1 : tracer_g2; }

    enum class Source { analyses, controller };

    LanguageTexts &texts_;
    RecordList &record_list_;
    QWidget &main_window_;
    const Source source_;
    // The analysis list's model, whose changes the rows follow, and its analyses as listed.
    QPointer<QAbstractItemModel> list_;
    std::function<analysis_rows::Listed()> listed_;
    // The parameter names of the analyses, as the last reading gave them.
    std::array<QString, 13> names_;
    iks_rows::AcceptedSet set_;
    QPointer<QWidget> opener_;
    graph_plot::Rows rows_;
    std::array<QImage, 2> pictures_;
    std::array<std::unique_ptr<GraphBounds>, 2> bounds_;
    QList<QMetaObject::Connection> list_connections_;
    bool unloaded_ = false;
};
