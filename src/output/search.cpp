#include "output/search.h"

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include "kinds/kind_pages.h"
#include "language/language_texts.h"
#include "output/core/search_rows.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/list_content.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "widgets/colour.h"
#include "widgets/dialog.h"
#include "widgets/menus.h"

namespace {

// The search list: the kind, the date, the remarks and the hidden index of every hit.
class SearchContent : public ListContent {
public:
    SearchContent(const RecordStore &store, const QStringList &kind_texts, const QString &search_text)
        : store_(store), search_text_(search_text), kind_texts_(kind_texts) {}

    QVector<ListColumn> columns() const override {
        return {{QStringLiteral("Fiche"), 200, sort_keys::Type::text},
                {QStringLiteral("Date"), 100, sort_keys::Type::text},
                {QStringLiteral("Recherche sur: ") + search_text_, 575, sort_keys::Type::text},
                {QStringLiteral("index"), 0, sort_keys::Type::number}};
    }
    QString cell(qsizetype first, int column) const override {
        const RecordTable &t = store_.table_fiches();
        switch (column) {
        case 0:
            return search_rows::kind_text(t, first, [this](int n) { return kind_texts_.value(n); });
        case 1:
            return search_rows::date_cell(t, first);
        case 2:
            return search_rows::remarks_cell(t, first);
        default:
            return QStringLiteral(" ") + QString::number(first);
        }
    }
    sort_keys::Key sort_key(qsizetype first, int column) const override {
        if (column == 3) return sort_keys::number_key(double(first));
        return sort_keys::text_key(cell(first, column));
    }
    bool order_numbers(const QVector<qsizetype> &records, int column,
                       std::vector<quint64> &out) const override {
        // The date column of a long list of hits is ordered without a text a row.
        if (column != 1) return false;
        return search_rows::date_orders(store_.table_fiches(), records, out);
    }
    bool red(qsizetype first) const override { return search_rows::is_gone(store_.table_fiches(), first); }

private:
    const RecordStore &store_;
    QString search_text_;
    // Language texts 159 to 164 and 201 at their numbers.
    QStringList kind_texts_;
};

} // namespace

Search::Search(const Owners &owners)
    : texts_(owners.texts), menus_(owners.menus), dialogs_(owners.dialogs),
      idle_countdown_(owners.idle_countdown), records_(owners.records), shown_(owners.shown),
      sheet_(owners.sheet), list_(owners.list), photos_(owners.photos), pond_selector_(owners.pond_selector),
      kind_pages_(owners.kind_pages) {}

void Search::leave_search_mode() {
    // What the search list offered ends with it; the page opened offers its own.
    if (mode_recherche) sheet_.show_search_buttons(false);
    mode_recherche = false;
    recherche_kind.reset();
}

void Search::search_again(RecordKind kind) {
    mode_recherche = true;
    recherche_kind = kind;
    Rechercher_log();
}

void Search::enter_search_mode() {
    RecordSheet &s = sheet_;
    shown_.clear_kind();
    s.unmark_kind_buttons();
    mode_recherche = true;
    recherche_kind.reset();
    Photos &ph = photos_;
    ph.commande_photo_off();
    ph.stop_slide_show();
    menus_.action(QStringLiteral("mnu_tout_voir"))->setEnabled(true);
    for (const char *m : {"mnu_logbook", "mnu_fiche_identique", "mnu_fiche_semblable"})
        menus_.action(QString::fromUtf8(m))->setEnabled(false);
    s.show_search_buttons(false);
    s.hide_chart();
    ph.show_frame();
    pond_selector_.fill_if_empty();
    pond_selector_.set_usable(true);
    s.fields().clear_tab4_text();
    s.enable(RecordSheet::Button::modifier, false);
    s.enable(RecordSheet::Button::supprimer, false);
    shown_.show_record(0);
}

void Search::uncover(const QWidget &dialog) {
    // The window under the dialog would otherwise be painted again only once the search has run:
    // until then the screen keeps the pixels of the dialog that has gone. Its area is painted
    // now, from what the window shows before the list changes.
    QWidget *owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !owner->isVisible()) return;
    const QRect where = dialog.frameGeometry();
    const QRect area = QRect(owner->mapFromGlobal(where.topLeft()), where.size()) & owner->rect();
    if (!area.isEmpty()) owner->repaint(area);
}

void Search::mnu_rechercher_Click() {
    idle_countdown_.restart();
    kind_pages_.cmd_poisson_Click();
    enter_search_mode();

    Dialog::Request question;
    question.title = texts_.at(259);
    question.ok_text = texts_.at(264);
    question.cancel_text = texts_.at(45);
    question.text = texte_recherche.isEmpty() ? texts_.at(258) : texte_recherche;
    // The user types the words looked for in the text box.
    question.editable = true;
    Dialog *dialog = dialogs_.get();
    const Dialog::Reply reply = dialog->ask(question).answer();
    uncover(*dialog);
    if (reply.answer != Dialog::Answer::ok) {
        kind_pages_.cmd_poisson_Click();
        return;
    }
    QString text = reply.text;
    while (text.endsWith(QChar('\r')) || text.endsWith(QChar('\n')))
        text.chop(1);
    texte_recherche = text;
    Rechercher_log();
}

void Search::set_kinds_ticked(std::function<std::array<bool, 7>()> read) {
    kinds_ticked_ = std::move(read);
}

void Search::Rechercher_log() {
    const RecordStore &store = records_;
    search_rows::Filter f;
    f.text = texte_recherche;
    f.all_ponds = pond_selector_.tous_les_étangs();
    f.pond = pond_selector_.text();
    f.show_all = list_.tout_voir();
    // The options dialog's kind boxes as they stand: the settings fill them at start-up and at
    // every opening of the dialog.
    f.kinds = kinds_ticked_();
    QStringList kind_texts;
    for (int n = 0; n <= 201; ++n)
        kind_texts.append((n >= 159 && n <= 164) || n == 201 ? texts_.at(n) : QString());

    ListBuild build;
    build.content = std::make_unique<SearchContent>(store, kind_texts, texte_recherche);
    build.records = search_rows::hits(store.table_fiches(), store.end(), store.lines_per_record(), f);
    build.count_column = -1;
    build.sort_column = 1;
    build.descending = true;
    build.has_sort_pair = false;
    list_.show(std::move(build));
    sheet_.enable(RecordSheet::Button::supprimer, false);
}

bool Search::pick(qsizetype first) {
    static const std::pair<int, RecordKind> kinds[] = {
        {search_rows::fish, RecordKind::fish},           {search_rows::plant, RecordKind::plant},
        {search_rows::equipment, RecordKind::equipment}, {search_rows::analysis, RecordKind::analysis},
        {search_rows::logbook, RecordKind::logbook},     {search_rows::pond, RecordKind::pond},
        {search_rows::disease, RecordKind::disease}};
    const int found = search_rows::kind_of(records_.table_fiches(), first);
    if (found < 0) return false;
    RecordKind kind = RecordKind::fish;
    for (const auto &[k, rk] : kinds) {
        if (k == found) kind = rk;
    }
    RecordSheet &s = sheet_;
    // The kind shown follows the picked record, so its page, its tabs and the editor act on it;
    // the search flag tells that it came from the search list.
    s.set_kind_flags(kind);
    recherche_kind = kind;
    s.show_search_buttons(false);
    // The record of the kind shown before is shown no more. The picked one is shown on its kind's
    // sheets as its own page makes them: the captions, tabs and fields of that kind, none of the
    // kind shown before.
    shown_.show_record(0);
    s.prepare_for(kind);
    return true;
}
