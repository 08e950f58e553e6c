// The record sheet: its controls, and the window's side of the compound record lines: remarks with their
// upload header, the web link, the equipment dates, and the photo list of the record shown.
#include "records/record_sheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimeEdit>
#include <QtCharts/QChartView>
#include <algorithm>

#include "language/language_texts.h"
#include "platform/core/text_file.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/data_file_commands.h"
#include "settings/settings_file.h"
#include "widgets/named_controls.h"
#include "window/frm_merovandilstek.h"
#include "window/frm_start.h"

using namespace record_codecs;

namespace {

// The design sizes of the sheet's controls where they differ from a control's own.
constexpr int design_caption_height = 19;
constexpr int design_cbo_nom_width = 281;
constexpr int design_cmd_internet_height = 25;
constexpr int design_dtp_tab3_1_width = 105;
constexpr QSize design_chk_tab3_1(105, 25);
constexpr int design_chk_tab5_1_height = 25;

} // namespace

RecordSheet::RecordSheet(frm_merovandilstek &w) : w_(w) {}

void RecordSheet::create_controls(QWidget *area) {
    QCompleter no_completion;

    TabStrip1 = new QTabBar(area);
    named(TabStrip1, "TabStrip1");
    TabStrip1->setExpanding(false);
    MSChart1 = new QChartView(area);
    named(MSChart1, "MSChart1");

    cmd_annuler = controls::button(area, "cmd_annuler");
    cmd_supprimer = controls::button(area, "cmd_supprimer");
    cmd_ajouter = controls::button(area, "cmd_ajouter");
    cmd_accepter = controls::button(area, "cmd_accepter");
    cmd_modifier = controls::button(area, "cmd_modifier");
    cmd_sortir_sauver = controls::button(area, "cmd_sortir_sauver");
    cmd_semblable = controls::button(area, "cmd_semblable");
    cmd_identique = controls::button(area, "cmd_identique");

    cmd_poisson = controls::button(area, "cmd_poisson");
    cmd_plante = controls::button(area, "cmd_plante");
    cmd_matériel = controls::button(area, "cmd_matériel");
    cmd_analyse = controls::button(area, "cmd_analyse");
    cmd_logbook = controls::button(area, "cmd_logbook");
    cmd_étang = controls::button(area, "cmd_étang");
    cmd_maladie = controls::button(area, "cmd_maladie");

    txt_remarques = controls::multi_line(area, "txt_remarques");
    cbo_nom = controls::combo(area, "cbo_nom", &no_completion);
    cbo_nom->resize(design_cbo_nom_width, cbo_nom->height());

    // Sheet fields, each caption box right after its field.
    cbo_tab1_1 = controls::combo(area, "cbo_tab1_1", &no_completion);
    txt_cbo_tab1_1 = controls::caption(area, "txt_cbo_tab1_1", design_caption_height);
    cbo_tab1_2 = controls::combo(area, "cbo_tab1_2", &no_completion);
    txt_cbo_tab1_2 = controls::caption(area, "txt_cbo_tab1_2", design_caption_height);
    cbo_tab1_3 = controls::combo(area, "cbo_tab1_3", &no_completion);
    txt_cbo_tab1_3 = controls::caption(area, "txt_cbo_tab1_3", design_caption_height);
    cbo_tab1_4 = controls::combo(area, "cbo_tab1_4", &no_completion);
    txt_cbo_tab1_4 = controls::caption(area, "txt_cbo_tab1_4", design_caption_height);
    dtp_tab1_1 = controls::date(area, "dtp_tab1_1");
    dtp_tab2_1 = controls::date(area, "dtp_tab2_1");
    txt_dtp_tab2_1 = controls::caption(area, "txt_dtp_tab2_1", design_caption_height);
    dtp_tab2_2 = controls::date(area, "dtp_tab2_2");
    txt_dtp_tab2_2 = controls::caption(area, "txt_dtp_tab2_2", design_caption_height);
    dtp_tab2_3 = controls::date(area, "dtp_tab2_3");
    txt_dtp_tab2_3 = controls::caption(area, "txt_dtp_tab2_3", design_caption_height);
    DTP_time = new QTimeEdit(area);
    named(DTP_time, "DTP_time");
    DTP_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    cbo_tab2_1 = controls::combo(area, "cbo_tab2_1", &no_completion);
    txt_cbo_tab2_1 = controls::caption(area, "txt_cbo_tab2_1", design_caption_height);
    cbo_tab2_2 = controls::combo(area, "cbo_tab2_2", &no_completion);
    txt_cbo_tab2_2 = controls::caption(area, "txt_cbo_tab2_2", design_caption_height);
    cbo_tab2_3 = controls::combo(area, "cbo_tab2_3", &no_completion);
    txt_cbo_tab2_3 = controls::caption(area, "txt_cbo_tab2_3", design_caption_height);
    cbo_tab2_4 = controls::combo(area, "cbo_tab2_4", &no_completion);
    txt_cbo_tab2_4 = controls::caption(area, "txt_cbo_tab2_4", design_caption_height);
    cbo_tab2_5 = controls::combo(area, "cbo_tab2_5", &no_completion);
    txt_cbo_tab2_5 = controls::caption(area, "txt_cbo_tab2_5", design_caption_height);
    chk_tab2_1 = controls::check(area, "chk_tab2_1");
    chk_tab2_2 = controls::check(area, "chk_tab2_2");
    chk_tab3_1 = controls::check(area, "chk_tab3_1");
    chk_tab3_1->resize(design_chk_tab3_1);
    dtp_tab3_1 = controls::date(area, "dtp_tab3_1");
    dtp_tab3_1->resize(design_dtp_tab3_1_width, dtp_tab3_1->height());
    txt_dtp_tab3_1 = controls::caption(area, "txt_dtp_tab3_1", design_caption_height);
    cbo_tab3_2 = controls::combo(area, "cbo_tab3_2", &no_completion);
    txt_cbo_tab3_2 = controls::caption(area, "txt_cbo_tab3_2", design_caption_height);
    cbo_tab4_1 = controls::combo(area, "cbo_tab4_1", &no_completion);
    txt_cbo_tab4_1 = controls::caption(area, "txt_cbo_tab4_1", design_caption_height);
    cbo_tab4_2 = controls::combo(area, "cbo_tab4_2", &no_completion);
    txt_cbo_tab4_2 = controls::caption(area, "txt_cbo_tab4_2", design_caption_height);
    cbo_tab4_3 = controls::combo(area, "cbo_tab4_3", &no_completion);
    txt_cbo_tab4_3 = controls::caption(area, "txt_cbo_tab4_3", design_caption_height);
    txt_tab1_1 = controls::multi_line(area, "txt_tab1_1");
    txt_tab4_1 = controls::multi_line(area, "txt_tab4_1");
    txt_tab4_2 = controls::multi_line(area, "txt_tab4_2");
    chk_tab5_1 = controls::check(area, "chk_tab5_1");
    chk_tab5_1->resize(chk_tab5_1->width(), design_chk_tab5_1_height);
    cbo_tab5_1 = controls::combo(area, "cbo_tab5_1", &no_completion);
    txt_cbo_tab5_1 = controls::caption(area, "txt_cbo_tab5_1", design_caption_height);
    cbo_tab5_2 = controls::combo(area, "cbo_tab5_2", &no_completion);
    cbo_tab5_3 = controls::combo(area, "cbo_tab5_3", &no_completion);
    cbo_tab5_4 = controls::combo(area, "cbo_tab5_4", &no_completion);
    txt_cbo_tab5_234 = controls::caption(area, "txt_cbo_tab5_234", design_caption_height);
    cbo_tab5_5 = controls::combo(area, "cbo_tab5_5", &no_completion);
    txt_cbo_tab5_5 = controls::caption(area, "txt_cbo_tab5_5", design_caption_height);
    txt_tab5_1 = controls::multi_line(area, "txt_tab5_1");
    txt_tab5_1->setReadOnly(true);

    cbo_t_deg = controls::combo(area, "cbo_t°", &no_completion);
    txt_cbo_t_deg = controls::caption(area, "txt_cbo_t°", design_caption_height);
    cbo_ph = controls::combo(area, "cbo_ph", &no_completion);
    txt_cbo_ph = controls::caption(area, "txt_cbo_ph", design_caption_height);
    cbo_gh = controls::combo(area, "cbo_gh", &no_completion);
    txt_cbo_gh = controls::caption(area, "txt_cbo_gh", design_caption_height);
    cbo_kh = controls::combo(area, "cbo_kh", &no_completion);
    txt_cbo_kh = controls::caption(area, "txt_cbo_kh", design_caption_height);
    cbo_no2 = controls::combo(area, "cbo_no2", &no_completion);
    txt_cbo_no2 = controls::caption(area, "txt_cbo_no2", design_caption_height);
    cbo_no3 = controls::combo(area, "cbo_no3", &no_completion);
    txt_cbo_no3 = controls::caption(area, "txt_cbo_no3", design_caption_height);
    cbo_nh3 = controls::combo(area, "cbo_nh3", &no_completion);
    txt_cbo_nh3 = controls::caption(area, "txt_cbo_nh3", design_caption_height);
    cbo_µS = controls::combo(area, "cbo_µS", &no_completion);
    txt_cbo_µS = controls::caption(area, "txt_cbo_µS", design_caption_height);
    cbo_o2 = controls::combo(area, "cbo_o2", &no_completion);
    txt_cbo_o2 = controls::caption(area, "txt_cbo_o2", design_caption_height);
    cbo_redox = controls::combo(area, "cbo_redox", &no_completion);
    txt_cbo_redox = controls::caption(area, "txt_cbo_redox", design_caption_height);
    cbo_po4 = controls::combo(area, "cbo_po4", &no_completion);
    txt_cbo_po4 = controls::caption(area, "txt_cbo_po4", design_caption_height);
    cbo_co2 = controls::combo(area, "cbo_co2", &no_completion);
    txt_cbo_co2 = controls::caption(area, "txt_cbo_co2", design_caption_height);
    cmd_velostrym = controls::button(area, "cmd_velostrym");

    txt_internet = controls::caption(area, "txt_internet", design_caption_height);
    txt_internet->setReadOnly(false);
    cbo_internet = controls::combo(area, "cbo_internet", &no_completion);
    cmd_internet = controls::button(area, "cmd_internet");
    cmd_internet->resize(cmd_internet->width(), design_cmd_internet_height);
}

// ------------------------------------------------------------------------------------- remarks, link, dates

QString RecordSheet::Remet_CR() {
    if (index_fiche < 1) return {};
    const qsizetype line = index_fiche + record_layout::header_line;
    QString stored = w_.records().table_fiches().text(line);
    if (!has_header(stored)) {
        // A record from before the upload header gets one the first time it is shown.
        stored = with_new_header(stored, w_.settings_file().CreateGUID());
        w_.records().set_line(line, stored);
        w_.records().set_data_sauvegardé(false);
        // Saved at once, as long as there is a file to save to: merely showing a record must
        // not ask for a new file.
        if (!w_.records().chemin_qvr().isEmpty()) w_.data_file_commands().Enregistrer_fichiers();
    }
    if (w_.start_window()->mode_debug && txt_remarques) txt_remarques->setToolTip(stored.left(header_length));
    const UploadHeader h = header_of(stored);
    guid_fiche = h.guid;
    flag_a_fiche = h.room;
    flag_b_fiche = h.status;
    var_travail_4 = remarks_to_shown(stored);
    return var_travail_4;
}

QString RecordSheet::Retire_CR(const QString &remarques) {
    var_travail_4 = remarks_to_stored(remarques);
    return var_travail_4;
}

QString RecordSheet::assemble_internet() {
    var_travail_5 = join_link(cbo_internet ? cbo_internet->currentText() : QString(),
                              txt_internet ? txt_internet->text() : QString());
    return var_travail_5;
}

WebLink RecordSheet::sépare_internet(int index) {
    var_travail_5 = QString::number(index);
    const WebLink link = split_link(w_.records().table_fiches().text(index + record_layout::link_line));
    var_travail_4 = link.address;
    var_travail_7 = link.text;
    return link;
}

DatePair RecordSheet::Séparer_date() {
    const DatePair dates =
        split_dates(w_.records().table_fiches().text(index_fiche + record_layout::dates_line));
    var_travail_4 = dates.start;
    var_travail_7 = dates.end;
    return dates;
}

// ------------------------------------------------------------------------------------- pond selector

void RecordSheet::check_étang() {
    static const QStringList all_ponds = {QStringLiteral("Tous les étangs"), QStringLiteral("All ponds"),
                                          QStringLiteral("Alle Teiche"), QStringLiteral("Alle vijvers"),
                                          QStringLiteral("Todos los estanques")};
    const QString shown = cbo_nom ? cbo_nom->currentText() : QString();
    // The loaded language's own entry counts too, so that every language has one.
    const QString own = w_.texts().at(26);
    tous_les_étangs = all_ponds.contains(shown) || (!own.isEmpty() && shown == own);
}
