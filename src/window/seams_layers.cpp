// The settings file, the language texts and the options dialogs reach the parts they serve
// through the steps and hooks the frame hands them here, so that none of them includes a part
// above its own layer.
#include "window/seams_layers.h"

#include "analyses/analysis_page.h"
#include "analyses/analysis_pages.h"
#include "analyses/core/sampling_points.h"
#include "language/language_texts.h"
#include "language/write_back.h"
#include "online/advertising.h"
#include "online/community.h"
#include "online/feeds.h"
#include "online/usage_stats.h"
#include "options/admin_menu.h"
#include "options/options_transfer.h"
#include "output/output.h"
#include "output/search.h"
#include "platform/core/value_text.h"
#include "records/core/record_store.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/settings.h"
#include "settings/core/settings_lines.h"
#include "settings/settings_file.h"
#include "window/frm_merovandilstek.h"
#include "window/idle_view.h"

// Every lambda here captures the window by reference, so the window must outlive the settings
// file, the texts and the options that keep these hooks and connections.
void wire_layers_seams(frm_merovandilstek &w) {
    SettingsFile &file = w.settings_file();
    // The lines per record come from the settings line once it is read; a text that is not an
    // integer falls back to 20.
    QObject::connect(&file, &SettingsFile::record_length_read, &w, [&w] {
        w.records().set_lines_per_record(static_cast<int>(
            value_text::to_integer(w.settings().get(SettingsLine::lines_per_record)).value_or(20)));
    });
    // The country is asked for only when the language texts say a first start is still required.
    QObject::connect(&file, &SettingsFile::first_start_lines_read, &w, [&w] {
        if (w.texts().premier_démarrage_requis()) w.texts().choix_pays();
    });
    QObject::connect(&file, &SettingsFile::data_file_read, &w, [&w] {
        const QString path = w.settings().get(SettingsLine::data_file);
        w.records().set_chemin_qvr(path);
    });
    QObject::connect(&file, &SettingsFile::logins_read, &w, [&w] { w.community().fill_login_at_start(); });
    // The logbook period defaults to 360 and its category to 0 when their lines are not integers.
    // The three values are set on their parts before they are marked loaded.
    QObject::connect(&file, &SettingsFile::values_read, &w, [&w] {
        w.analysis_pages().set_période_logbook(static_cast<int>(
            value_text::to_integer(w.settings().get(SettingsLine::logbook_period)).value_or(360)));
        w.analysis_pages().set_filtre_logbook(static_cast<int>(
            value_text::to_integer(w.settings().get(SettingsLine::logbook_category)).value_or(0)));
        w.advertising().set_options_pub(
            settings_lines::parse_ad_setting(w.settings().get(SettingsLine::advertisement)));
        w.settings_file().mark_loaded(loaded_période_logbook);
        w.settings_file().mark_loaded(loaded_filtre_logbook);
        w.settings_file().mark_loaded(loaded_options_pub);
    });
    QObject::connect(&file, &SettingsFile::guid_read, &w, [&w] {
        w.usage_stats().set_guid_stat(w.settings().get(SettingsLine::installation_guid));
    });
    // The settings file has no access to the parts, so it reads their current values and texts
    // through these steps.
    SettingsFile::Steps steps;
    steps.language_file = [&w] { return w.texts().chemin_lng(); };
    steps.own_text = [&w](const own_messages::Message &m) { return w.texts().own(m); };
    steps.logbook_period = [&w] { return w.analysis_pages().période_logbook(); };
    steps.logbook_filter = [&w] { return w.analysis_pages().filtre_logbook(); };
    steps.analysis_period = [&w] { return w.analysis_pages().période_analyses(); };
    // `point` counts from 1: point 1 reads the first entry of the analysis pages' points.
    steps.sampling_point = [&w](int point) {
        return sampling_points::settings_line(w.analysis_pages().points()[point - 1]);
    };
    steps.ad_setting = [&w] { return w.advertising().options_pub(); };
    // Whether a known file may be written over is decided by write_back::allowed, with the window
    // as the parent for any question.
    steps.may_write_over = [&w](const KnownFile &known, const QString &path) {
        return write_back::allowed(&w, w.texts(), known, path);
    };
    file.set_steps(std::move(steps));

    // The "show all" value read from the language file goes to the analysis pages.
    QObject::connect(&w.texts(), &LanguageTexts::show_all_read, &w,
                     [&w](bool all) { w.analysis_pages().set_show_all(all); });

    // The analysis pages read and fill the options dialog's word boxes and parameter names through
    // these hooks, without reaching the dialog itself.
    AnalysisPages::OptionBoxes boxes;
    boxes.words_ticked = [&w] { return w.options().words_ticked(); };
    boxes.show_word = [&w](int k, const QString &caption) { w.options().show_word(k, caption); };
    boxes.show_parameter_name = [&w](int k, const QString &name) {
        w.options().show_parameter_name(k, name);
    };
    w.analysis_pages().set_option_boxes(std::move(boxes));
    // The search reads which kinds are ticked from the options at the time of each call.
    w.output().search().set_kinds_ticked([&w] { return w.options().kinds_ticked(); });

    Options &options = w.options();
    QObject::connect(&options, &Options::word_boxes_changed, &w, [&w] { w.analysis_pages().Coupe_sujet(); });
    QObject::connect(&options, &Options::parameter_names_requested, &w,
                     [&w] { w.analysis_pages().nom_paramètres(); });
    QObject::connect(&options, &Options::background_applied, &w, [&w] { w.idle().show_chosen_background(); });
    // New analysis options re-run the analysis only when the sheet shows a kind and that kind is
    // the analysis; otherwise they wait until the analysis is next shown.
    QObject::connect(&options, &Options::analysis_options_applied, &w, [&w] {
        if (w.sheet().kind_shown() && w.sheet().current_kind() == RecordKind::analysis)
            w.analysis_pages().analysis().cmd_analyse_Click();
    });
    // The options dialog reads and sets the pH and KH parameter numbers kept by the analysis
    // pages.
    Options::Hooks markers;
    markers.markers = [&w] {
        return parameter_names::Markers{w.analysis_pages().num_ph(), w.analysis_pages().num_kh()};
    };
    markers.set_markers = [&w](parameter_names::Markers m) { w.analysis_pages().set_markers(m.ph, m.kh); };
    options.set_hooks(std::move(markers));
    // The remarks box's double click is the administrator menu's way in.
    w.sheet().fields().on_remarks_double_click([&w] { w.admin().txt_remarques_DblClick(); });

    // The administrator menu works on the community and advertising parts handed to it here.
    w.admin().set_online(w.community(), w.advertising());
    w.advertising().set_admin_option([&w] { return w.admin().ticked_option(); });
    // An update offer can come from the advertising or from the feeds; either one enables or
    // disables the same administrator entry.
    QObject::connect(&w.advertising(), &Advertising::update_offered, &w,
                     [&w](bool enabled) { w.admin().set_update_enabled(enabled); });
    QObject::connect(&w.advertising(), &Advertising::test_page_dropped, &w,
                     [&w] { w.admin().untick_test_page(); });
    QObject::connect(&w.feeds(), &Feeds::update_offered, &w,
                     [&w](bool enabled) { w.admin().set_update_enabled(enabled); });
    // The classes the community lists are shown in the administrator menu.
    QObject::connect(&w.community(), &Community::classes_listed, &w,
                     [&w](const QStringList &entries) { w.admin().show_classes(entries); });
}
