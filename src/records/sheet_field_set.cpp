// The record sheet's fields: made from the field table, made late where the first page never
// shows them, laid out on one grid inside the tab strip, locked for viewing and unlocked for
// editing, filled from a record and read back for the record writer.
#include "records/sheet_field_set.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimeEdit>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

#include "language/language_texts.h"
#include "platform/core/own_messages.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/record_table.h"
#include "records/core/sheet_fields.h"
#include "records/core/shown_record.h"
#include "records/core/suggestions.h"
#include "records/core/web_link.h"
#include "records/sheet_tabs.h"
#include "settings/core/idle_countdown.h"
#include "widgets/date_picker.h"
#include "widgets/double_click.h"
#include "widgets/flask_picture.h"
#include "widgets/focus_out.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"
#include "widgets/prompt_selection.h"
#include "widgets/time_picker.h"

namespace {
// A left click on a frame (pressed and released over it), as the chart's click; and the space
// bar, Return or Enter while the chart in the frame holds the keyboard, which the chart leaves
// to its frame: the chart takes the keyboard, and its keys do what its click does.
class ChartClick : public QObject {
public:
    // Parented to the frame, so Qt deletes the filter with the frame; the handler is the click
    // given to create_chart.
    ChartClick(QWidget *frame, std::function<void()> handler)
        : QObject(frame), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const auto *frame = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            const bool press =
                k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // Shift, Control, Alt or any modifier other than the keypad flag leaves the key to the
            // chart; masking the keypad flag off lets the keypad's Enter count like Return.
            if (!press || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
            if (!k->isAutoRepeat() && frame->isEnabled()) handler_();
            // A repeat, or a key on a disabled frame, is still swallowed, so holding the space bar
            // runs the handler once and the chart never sees these keys.
            return true;
        }
        if (event->type() != QEvent::MouseButtonRelease) return false;
        const auto *e = static_cast<QMouseEvent *>(event);
        // Filters see the events of a disabled frame too, which takes no click.
        if (e->button() == Qt::LeftButton && frame->isEnabled() &&
            frame->rect().contains(e->position().toPoint()))
            handler_();
        // The release is never swallowed: the frame and the chart still get it after the handler
        // ran.
        return false;
    }

private:
    std::function<void()> handler_;
};
} // namespace

namespace {

// The design sizes of the sheet's controls where they differ from a control's own.
constexpr int design_caption_height = 19;
constexpr int design_cmd_internet_height = 25;
constexpr int design_dtp_tab3_1_width = 105;
constexpr QSize design_chk_tab3_1(105, 25);
constexpr int design_chk_tab5_1_height = 25;

} // namespace

// Only stores the owners. No control exists until create and create_chart run, and until create
// sets area_ no group can be made.
SheetFieldSet::SheetFieldSet(const Owners &o)
    : window_(o.window), texts_(o.texts), records_(o.records), shown_(o.shown), idle_(o.idle), tabs_(o.tabs) {
}

// Read on each Remplir_combo call, so the pond used is the one current then; unset, the pond is an
// empty QString.
void SheetFieldSet::set_pond(std::function<QString()> pond) {
    pond_ = std::move(pond);
}

void SheetFieldSet::create_chart(QWidget *area, std::function<void()> clicked) {
    // A frame for the charts module's view, which comes with the first chart.
    MSChart1 = new QWidget(area);
    named(MSChart1, "MSChart1");
    // The frame is a plain widget that takes no click of its own; the filter turns its left clicks
    // and keys into `clicked`. From here on sheet_fields lists the frame.
    MSChart1->installEventFilter(new ChartClick(MSChart1, std::move(clicked)));
}

// Makes the fields of every kind's first page, the remarks and the web link; group fields come
// later through make_group. It must run before the rest: area_, set only at its end, is what lets
// make_group and kept work, and connect_handlers needs cbo_internet, cmd_internet, cbo_tab1_1 and
// cbo_tab1_2 to exist.
void SheetFieldSet::create(QWidget *area) {
    txt_remarques = controls::multi_line(area, "txt_remarques");
    remarks_prompt_ = new PromptSelection(*txt_remarques);

    // Sheet fields, each caption box right after its field. The order of making is the order
    // of stacking; the fields of the other kinds, made later, take their places in it
    // (creation_order). The Tab key follows the layout instead (follow_reading_order).
    cbo_tab1_1 = controls::combo(area, "cbo_tab1_1");
    txt_cbo_tab1_1 = controls::caption(area, "txt_cbo_tab1_1", design_caption_height);
    cbo_tab1_2 = controls::combo(area, "cbo_tab1_2");
    txt_cbo_tab1_2 = controls::caption(area, "txt_cbo_tab1_2", design_caption_height);
    cbo_tab1_3 = controls::combo(area, "cbo_tab1_3");
    txt_cbo_tab1_3 = controls::caption(area, "txt_cbo_tab1_3", design_caption_height);
    cbo_tab1_4 = controls::combo(area, "cbo_tab1_4");
    txt_cbo_tab1_4 = controls::caption(area, "txt_cbo_tab1_4", design_caption_height);
    txt_tab1_1 = controls::multi_line(area, "txt_tab1_1");

    txt_internet = controls::caption(area, "txt_internet", design_caption_height);
    // Made with the caption helper like the caption boxes but meant for typing, so read-only is
    // turned off explicitly.
    txt_internet->setReadOnly(false);
    // The link's text is typed, not a caption: the Tab key stops there.
    txt_internet->setFocusPolicy(Qt::StrongFocus);
    cbo_internet = controls::combo(area, "cbo_internet");
    cmd_internet = controls::button(area, "cmd_internet");
    // Only the height takes the design value here; lay_out_link_button sets the width and the
    // place later.
    cmd_internet->resize(cmd_internet->width(), design_cmd_internet_height);

    // The fields wait hidden until a tab shows its own; shown at once they would lie on top of
    // each other.
    for (QWidget *c : sheet_fields())
        c->hide();
    // Only what create made and the remarks box go into by_name_ now. Each group's controls join
    // it in make_group_controls, which is how control() and sheet_control tell made from not made.
    for (QWidget *c : sheet_fields() + QList<QWidget *>{txt_remarques})
        by_name_.insert(c->objectName(), c);
    // Set after by_name_ is filled: while area_ is null, make_group and kept return early, so
    // nothing can make a group from a half-built sheet.
    area_ = area;
    connect_handlers();
}

namespace {

// The sheet's fields in the order the sheet makes them when all are made at once: the order of
// stacking.
constexpr std::u16string_view creation_order[] = {
    u"cbo_tab1_1",     u"txt_cbo_tab1_1", u"cbo_tab1_2",     u"txt_cbo_tab1_2",   u"cbo_tab1_3",
    u"txt_cbo_tab1_3", u"cbo_tab1_4",     u"txt_cbo_tab1_4", u"dtp_tab1_1",       u"dtp_tab2_1",
    u"txt_dtp_tab2_1", u"dtp_tab2_2",     u"txt_dtp_tab2_2", u"dtp_tab2_3",       u"txt_dtp_tab2_3",
    u"DTP_time",       u"cbo_tab2_1",     u"txt_cbo_tab2_1", u"cbo_tab2_2",       u"txt_cbo_tab2_2",
    u"cbo_tab2_3",     u"txt_cbo_tab2_3", u"cbo_tab2_4",     u"txt_cbo_tab2_4",   u"cbo_tab2_5",
    u"txt_cbo_tab2_5", u"chk_tab2_1",     u"chk_tab2_2",     u"chk_tab3_1",       u"dtp_tab3_1",
    u"txt_dtp_tab3_1", u"cbo_tab3_2",     u"txt_cbo_tab3_2", u"cbo_tab4_1",       u"txt_cbo_tab4_1",
    u"cbo_tab4_2",     u"txt_cbo_tab4_2", u"cbo_tab4_3",     u"txt_cbo_tab4_3",   u"txt_tab1_1",
    u"txt_tab4_1",     u"txt_tab4_2",     u"chk_tab5_1",     u"cbo_tab5_1",       u"txt_cbo_tab5_1",
    u"cbo_tab5_2",     u"cbo_tab5_3",     u"cbo_tab5_4",     u"txt_cbo_tab5_234", u"cbo_tab5_5",
    u"txt_cbo_tab5_5", u"txt_tab5_1",     u"cbo_t°",         u"txt_cbo_t°",       u"cbo_ph",
    u"txt_cbo_ph",     u"cbo_gh",         u"txt_cbo_gh",     u"cbo_kh",           u"txt_cbo_kh",
    u"cbo_no2",        u"txt_cbo_no2",    u"cbo_no3",        u"txt_cbo_no3",      u"cbo_nh3",
    u"txt_cbo_nh3",    u"cbo_µS",         u"txt_cbo_µS",     u"cbo_o2",           u"txt_cbo_o2",
    u"cbo_redox",      u"txt_cbo_redox",  u"cbo_po4",        u"txt_cbo_po4",      u"cbo_co2",
    u"txt_cbo_co2",    u"cmd_velostrym",  u"txt_internet",   u"cbo_internet",     u"cmd_internet",
};

} // namespace

void SheetFieldSet::lay_out_chart(LayoutPass &p, const QRectF &photo) {
    // The chart takes the photo box's place.
    p.set(MSChart1, photo);
}

// The link button sits 120 right of and 125 below the strip's corner, 200 wide, with the height
// the pass reports for it.
void SheetFieldSet::lay_out_link_button(LayoutPass &p, const QRectF &strip) {
    p.set(cmd_internet, strip.left() + 120, strip.top() + 125, 200, p.height(cmd_internet));
    cmd_internet->setText(QStringLiteral("Internet"));
}

// Places the first-page fields and the link fields, records their grid in grid_ for groups made
// later, and places the groups made already.
void SheetFieldSet::lay_out(LayoutPass &p, const QRectF &strip, const QRectF &list) {
    // Remarks, between the sheets and the list.
    p.list_look(txt_remarques);
    p.set(txt_remarques, list.left(), strip.bottom(), strip.width(), 65);

    // Fields on one grid inside the tab strip.
    Grid g;
    g.list_colour = p.list_colour();
    g.font_size = p.font_size();
    g.x1 = strip.left() + 10;
    g.x2 = g.x1 + 225;
    g.y1 = strip.top() + 45;
    g.y2 = strip.top() + 90;
    g.y3 = strip.top() + 135;
    const double x1 = g.x1, x2 = g.x2, y1 = g.y1, y2 = g.y2, y3 = g.y3;
    // Places a combo at its own height and, when one is given, its caption box 21 above it. A null
    // box, as for the link address, places the combo alone.
    auto field = [&](QComboBox *c, double left, double top, double width, QLineEdit *box, double box_width) {
        p.list_look(c);
        p.set(c, left, top, width, LayoutPass::own_height(c));
        if (box) p.set(box, left, top - 21, box_width, p.height(box));
    };
    field(cbo_tab1_1, x1, y1, 195, txt_cbo_tab1_1, 195);
    // The width is read back from the pass rather than taken as 195, so every other field follows
    // what the pass made of the first one. With strip left and top 0, the columns stand at x 10
    // and 235 and the rows at y 45, 90 and 135.
    const double w = p.width(cbo_tab1_1);
    field(cbo_tab1_2, x1, y2, w, txt_cbo_tab1_2, w);
    field(cbo_tab1_3, x1, y3, w, txt_cbo_tab1_3, w);
    field(cbo_tab1_4, x2, y1, w, txt_cbo_tab1_4, w);
    g.width = w;
    g.field_height = p.height(cbo_tab1_1);
    g.right_width = p.width(cbo_tab1_4);
    // The second and third rows' caption tops are kept for the disease ticks, which lay_out_group
    // stands on those caption lines.
    g.caption_2_top = p.top(txt_cbo_tab1_2);
    g.caption_3_top = p.top(txt_cbo_tab1_3);
    p.list_look(txt_tab1_1);
    p.set(txt_tab1_1, x2, y2, p.width(cbo_tab1_4), 67);
    g.strip_width = strip.width();
    g.strip_height = strip.height();
    // grid_ must hold the new grid before any later make_group, since make_group_controls places a
    // new group only when grid_ is set and reads its numbers from it.
    grid_ = g;
    // The fields of the other kinds, where they are made already; the others are placed from
    // the grid when they are made.
    for (std::size_t k = 0; k < group_count; ++k)
        if (made_[k]) lay_out_group(p, Group(k), g);

    // Web link of the link sheet.
    field(cbo_internet, x1, y2, strip.width() - 20, nullptr, 0);
    // Link text on the first row, address on the second, both across the strip but for 10 on each
    // side.
    p.set(txt_internet, x1, y1, strip.width() - 20, p.height(txt_internet));
}

// ------------------------------------------------------------------------------------- states

void SheetFieldSet::hide_all() {
    // sheet_fields holds only made controls, so groups not made stay as they are, hidden since
    // their making. The information box is also emptied.
    for (QWidget *c : sheet_fields())
        if (c) c->hide();
    if (txt_tab1_1) txt_tab1_1->clear();
}

void SheetFieldSet::lock_for_view() {
    // The fields made later start as this leaves them.
    if (area_) view_locked_ = true;
    // A record shown keeps its values whole in the boxes; the boxes are shared by the kinds, each
    // keeping its own length of a line.
    typed_kind_.reset();
    // With no kind typed, every line box goes back to the 32767 limit.
    limit_typing({});
    // The lists may hold null for fields not made, or for outside fields not handed over.
    // set_locked's qobject_cast gives null for those and nothing happens, and the loop below skips
    // them.
    set_locked(view_locked(), true);
    for (QWidget *c : view_disabled())
        if (c) c->setEnabled(false);
    // With typed_kind_ reset, this only gives back the focus policies taken earlier.
    pass_read_only_by();
}

// Restores each saved focus policy first. Then, only while a kind is typed, it saves the policy of
// every tab-stopping read-only box and replaces it with click focus. So Tab passes over read-only
// boxes while editing, and everything comes back on the next call without a typed kind.
void SheetFieldSet::pass_read_only_by() {
    // Each box is asked again: one box is read on one kind's sheet and typed into on another's.
    for (const auto &[c, policy] : std::as_const(passed_by_))
        if (c) c->setFocusPolicy(policy);
    passed_by_.clear();
    if (!typed_kind_) return;
    for (QWidget *c : sheet_fields() + QList<QWidget *>{txt_remarques}) {
        if (!c || !(c->focusPolicy() & Qt::TabFocus)) continue;
        const auto *combo = qobject_cast<const QComboBox *>(c);
        // A combo without an editable line has no line edit and is never passed by; only line and
        // plain-text boxes can be.
        const QLineEdit *line = combo ? combo->lineEdit() : qobject_cast<const QLineEdit *>(c);
        const auto *text = qobject_cast<const QPlainTextEdit *>(c);
        if (!(line && line->isReadOnly()) && !(text && text->isReadOnly())) continue;
        // Saved before the change, so the next call restores the exact policy, e.g. StrongFocus.
        passed_by_.append({c, c->focusPolicy()});
        c->setFocusPolicy(Qt::ClickFocus);
    }
}

void SheetFieldSet::limit_typing(const QList<QWidget *> &controls) {
    // Beyond what the record keeps, Accept would cut what the box showed whole: the box takes no
    // more, so the cut is seen while typing. Without a record typed, every box takes all.
    for (QWidget *c : sheet_fields()) {
        // An empty list means every field; make_group_controls passes just the controls it made.
        if (!controls.isEmpty() && !controls.contains(c)) continue;
        auto *combo = qobject_cast<QComboBox *>(c);
        QLineEdit *const edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit *>(c);
        if (!edit) continue;
        int most = 0;
        if (typed_kind_) {
            const sheet_fields::Field *f = sheet_fields::find(*typed_kind_, c->objectName());
            // Only fields the typed kind unlocks get the kept length. Fields it locks, enables or
            // does not list fall back to the default, as with no kind typed.
            if (f && f->edit == sheet_fields::Edit::unlock) most = sheet_fields::kept_length(*f);
        }
        // A line edit's own maximum.
        const int length = most > 0 ? most : 32767;
        // A lower limit also cuts any longer text the box holds, as QLineEdit does.
        if (edit->maxLength() != length) edit->setMaxLength(length);
    }
}

// Applies the kind's table row by row. control() makes the group of any field named, so unlocking
// a kind makes all its groups. Edit::none leaves a field as lock_for_view left it, locked or
// disabled.
void SheetFieldSet::unlock_for_edit(RecordKind kind) {
    typed_kind_ = kind;
    limit_typing({});
    for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
        QWidget *const c = control(f.name);
        if (!c) continue;
        switch (f.edit) {
        case sheet_fields::Edit::none:
            break;
        case sheet_fields::Edit::unlock:
            set_locked(c, false);
            break;
        case sheet_fields::Edit::enable:
            c->setEnabled(true);
            break;
        case sheet_fields::Edit::lock:
            set_locked(c, true);
            break;
        }
    }
    // Last, once every field's read-only state is final for the kind.
    pass_read_only_by();
}

void SheetFieldSet::make_kind(RecordKind kind) {
    // A kind's fields are made when its strip is first built, before anything is shown.
    for (Group group : groups_of(kind))
        make_group(group);
}

void SheetFieldSet::show_first_fields(RecordKind kind) {
    // The strip shows the first fields of its own kind even when another kind's page is still
    // the one shown.
    QList<QWidget *> first_fields;
    // Logbook and disease list dtp_tab1_1, which exists only once the dated group is made, as
    // make_kind does for those kinds. The analysis page shows nothing here.
    switch (kind) {
    case RecordKind::fish:
    case RecordKind::equipment:
    case RecordKind::pond:
        first_fields = {cbo_tab1_1, cbo_tab1_2, cbo_tab1_3, cbo_tab1_4};
        break;
    case RecordKind::plant:
        first_fields = {cbo_tab1_1, cbo_tab1_2, cbo_tab1_3};
        break;
    case RecordKind::logbook:
        first_fields = {cbo_tab1_2, txt_cbo_tab1_2, cbo_tab1_3, txt_cbo_tab1_3, dtp_tab1_1, txt_cbo_tab1_1};
        break;
    case RecordKind::disease:
        first_fields = {dtp_tab1_1,     txt_cbo_tab1_1, cbo_tab1_2,     txt_cbo_tab1_2, cbo_tab1_3,
                        txt_cbo_tab1_3, cbo_tab1_4,     txt_cbo_tab1_4, txt_tab1_1};
        break;
    case RecordKind::analysis:
        break;
    }
    // While the later tabs are not made, the caption goes to the kept state, which take_kept puts
    // on the tick when it is made.
    if (kind == RecordKind::fish || kind == RecordKind::plant || kind == RecordKind::equipment) {
        if (KeptField *k = kept(u"chk_tab3_1"))
            k->text = texts_.at(34);
        else
            chk_tab3_1->setText(texts_.at(34));
    }
    for (QWidget *c : first_fields)
        c->show();
}

void SheetFieldSet::enable_parameter_link() {
    // cmd_velostrym exists only once the analysis group is made.
    make_group(Group::analysis);
    cmd_velostrym->setEnabled(true);
}

void SheetFieldSet::open_summary() {
    make_group(Group::summary);
    // Enabled but read-only: the summary can be read and selected, not typed, and
    // pass_read_only_by lets Tab skip it while a kind is typed.
    txt_tab4_1->setEnabled(true);
    txt_tab4_1->setReadOnly(true);
    pass_read_only_by();
}

QPushButton *SheetFieldSet::button(SheetButton b) const {
    switch (b) {
    case SheetButton::internet:
        return cmd_internet;
    case SheetButton::velostrym:
        // Asking for the parameter link makes the analysis group, so once create ran the pointer
        // is set. The bar's buttons give null.
        make_group(Group::analysis);
        return cmd_velostrym;
    default:
        return nullptr;
    }
}

void SheetFieldSet::on_click(SheetButton b, std::function<void()> action) {
    // Before the analysis group exists, the connection waits in hookups_ and is made after the
    // group's controls; connecting here through button() would make the group just for this.
    if (b == SheetButton::velostrym && !made_[std::size_t(Group::analysis)]) {
        when_made(Group::analysis,
                  [this, b, action = std::move(action)]() mutable { on_click(b, std::move(action)); });
        return;
    }
    QPushButton *const pressed = button(b);
    // The button is the connection's context, so the connection goes with the button. Each call
    // adds a connection, and for the link button this one runs beside connect_handlers' own.
    QObject::connect(pressed, &QPushButton::clicked, pressed, [action = std::move(action)] { action(); });
}

QWidget *SheetFieldSet::chart_frame() const {
    return MSChart1;
}

void SheetFieldSet::set_remarks_visible(bool on) {
    txt_remarques->setVisible(on);
}

QWidget *SheetFieldSet::remarks_box() const {
    return txt_remarques;
}

void SheetFieldSet::set_remarks_tip(const QString &tip) {
    // Before create the tip is dropped.
    if (txt_remarques) txt_remarques->setToolTip(tip);
}

RecordKind SheetFieldSet::current_kind() const {
    return shown_.current_kind();
}

bool SheetFieldSet::kind_shown() const {
    return shown_.kind_shown();
}

// Maps a field or caption name to the group that makes it. Names made by create or create_chart,
// such as the first page's, the link's, the remarks and the chart, give nullopt.
std::optional<SheetFieldSet::Group> SheetFieldSet::group_of(QStringView name) {
    static const std::pair<std::u16string_view, Group> groups[] = {
        {u"dtp_tab2_1", Group::later_tabs},      {u"txt_dtp_tab2_1", Group::later_tabs},
        {u"cbo_tab2_1", Group::later_tabs},      {u"txt_cbo_tab2_1", Group::later_tabs},
        {u"cbo_tab2_2", Group::later_tabs},      {u"txt_cbo_tab2_2", Group::later_tabs},
        {u"cbo_tab2_3", Group::later_tabs},      {u"txt_cbo_tab2_3", Group::later_tabs},
        {u"cbo_tab2_4", Group::later_tabs},      {u"txt_cbo_tab2_4", Group::later_tabs},
        {u"cbo_tab2_5", Group::later_tabs},      {u"txt_cbo_tab2_5", Group::later_tabs},
        {u"chk_tab3_1", Group::later_tabs},      {u"dtp_tab3_1", Group::later_tabs},
        {u"txt_dtp_tab3_1", Group::later_tabs},  {u"cbo_tab3_2", Group::later_tabs},
        {u"txt_cbo_tab3_2", Group::later_tabs},  {u"txt_tab4_1", Group::summary},
        {u"dtp_tab1_1", Group::dated},           {u"dtp_tab2_2", Group::disease},
        {u"txt_dtp_tab2_2", Group::disease},     {u"dtp_tab2_3", Group::disease},
        {u"txt_dtp_tab2_3", Group::disease},     {u"chk_tab2_1", Group::disease},
        {u"chk_tab2_2", Group::disease},         {u"DTP_time", Group::analysis},
        {u"cmd_velostrym", Group::analysis},     {u"cbo_tab4_1", Group::flows},
        {u"txt_cbo_tab4_1", Group::flows},       {u"cbo_tab4_2", Group::flows},
        {u"txt_cbo_tab4_2", Group::flows},       {u"cbo_tab4_3", Group::flows},
        {u"txt_cbo_tab4_3", Group::flows},       {u"txt_tab4_2", Group::equipment},
        {u"chk_tab5_1", Group::equipment},       {u"cbo_tab5_1", Group::equipment},
        {u"txt_cbo_tab5_1", Group::equipment},   {u"cbo_tab5_2", Group::equipment},
        {u"cbo_tab5_3", Group::equipment},       {u"cbo_tab5_4", Group::equipment},
        {u"txt_cbo_tab5_234", Group::equipment}, {u"cbo_tab5_5", Group::equipment},
        {u"txt_cbo_tab5_5", Group::equipment},   {u"txt_tab5_1", Group::equipment},
    };
    // Viewed as UTF-16, so the comparisons below copy nothing.
    const std::u16string_view n(name.utf16(), std::size_t(name.size()));
    for (const auto &[field, group] : groups)
        if (field == n) return group;
    // The analysis parameters and their caption boxes.
    static constexpr std::u16string_view parameters[] = {u"t°",  u"ph", u"gh", u"kh",    u"no2", u"no3",
                                                         u"nh3", u"µS", u"o2", u"redox", u"po4", u"co2"};
    // A parameter needs the whole rest after its prefix to match. cbo_ph and txt_cbo_ph match but
    // cbo_phx does not, and txt_cbo_ph fails the first prefix but passes the second.
    for (std::u16string_view prefix : {std::u16string_view(u"cbo_"), std::u16string_view(u"txt_cbo_")})
        if (n.substr(0, prefix.size()) == prefix)
            for (std::u16string_view p : parameters)
                if (n.substr(prefix.size()) == p) return Group::analysis;
    return std::nullopt;
}

std::vector<SheetFieldSet::Group> SheetFieldSet::groups_of(RecordKind kind) {
    switch (kind) {
    // The fish and pond pages, the first page of a start, make their later tabs at their
    // first use.
    case RecordKind::fish:
    case RecordKind::pond:
        return {};
    case RecordKind::plant:
        // The order given is the order make_kind makes the groups; stacking does not depend on it,
        // since take_place follows creation_order.
        return {Group::later_tabs, Group::flows};
    case RecordKind::equipment:
        return {Group::later_tabs, Group::flows, Group::equipment};
    case RecordKind::analysis:
        return {Group::later_tabs, Group::analysis};
    case RecordKind::logbook:
        return {Group::dated};
    case RecordKind::disease:
        return {Group::later_tabs, Group::dated, Group::disease, Group::summary};
    }
    return {};
}

void SheetFieldSet::make_group(Group group) const {
    // The sheet is not const where a const function reaches a field not made yet: making it
    // changes nothing the sheet's user sees.
    auto &self = const_cast<SheetFieldSet &>(*this);
    // Before create nothing is made, not even flagged, so a later call still makes the group.
    if (!area_ || made_[std::size_t(group)]) return;
    // Flagged before the controls exist, so a call reached while making, from a hookup or
    // control(), does not make the group twice.
    self.made_[std::size_t(group)] = true;
    self.make_group_controls(group);
}

void SheetFieldSet::make_group_controls(Group group) {
    QWidget *const area = area_;
    QList<QWidget *> made;
    // Every control made is collected in the order made, for the loop below.
    auto add = [&made](QWidget *c) { made.append(c); };
    // A box and, right after it, its caption box "txt_" + `name`.
    auto box_with_caption = [&](QComboBox *&box, QLineEdit *&caption, const QByteArray &name) {
        add(box = controls::combo(area, name.constData()));
        // The caption's name is the box's with txt_ in front: cbo_tab2_1 gives txt_cbo_tab2_1,
        // which group_of and creation_order must list the same way.
        add(caption = controls::caption(area, ("txt_" + name).constData(), design_caption_height));
    };
    switch (group) {
    case Group::later_tabs:
        add(dtp_tab2_1 = controls::date(area, "dtp_tab2_1"));
        add(txt_dtp_tab2_1 = controls::caption(area, "txt_dtp_tab2_1", design_caption_height));
        box_with_caption(cbo_tab2_1, txt_cbo_tab2_1, "cbo_tab2_1");
        box_with_caption(cbo_tab2_2, txt_cbo_tab2_2, "cbo_tab2_2");
        box_with_caption(cbo_tab2_3, txt_cbo_tab2_3, "cbo_tab2_3");
        box_with_caption(cbo_tab2_4, txt_cbo_tab2_4, "cbo_tab2_4");
        box_with_caption(cbo_tab2_5, txt_cbo_tab2_5, "cbo_tab2_5");
        add(chk_tab3_1 = controls::check(area, "chk_tab3_1"));
        chk_tab3_1->resize(design_chk_tab3_1);
        add(dtp_tab3_1 = controls::date(area, "dtp_tab3_1"));
        dtp_tab3_1->resize(design_dtp_tab3_1_width, dtp_tab3_1->height());
        add(txt_dtp_tab3_1 = controls::caption(area, "txt_dtp_tab3_1", design_caption_height));
        box_with_caption(cbo_tab3_2, txt_cbo_tab3_2, "cbo_tab3_2");
        break;
    case Group::dated:
        add(dtp_tab1_1 = controls::date(area, "dtp_tab1_1"));
        break;
    case Group::summary:
        add(txt_tab4_1 = controls::multi_line(area, "txt_tab4_1"));
        tab4_prompt_ = new PromptSelection(*txt_tab4_1);
        // Carries over a prompt given by show_tab4_prompt before the box existed.
        tab4_prompt_->set_prompt(tab4_prompt_text_);
        break;
    case Group::disease:
        add(dtp_tab2_2 = controls::date(area, "dtp_tab2_2"));
        add(txt_dtp_tab2_2 = controls::caption(area, "txt_dtp_tab2_2", design_caption_height));
        add(dtp_tab2_3 = controls::date(area, "dtp_tab2_3"));
        add(txt_dtp_tab2_3 = controls::caption(area, "txt_dtp_tab2_3", design_caption_height));
        add(chk_tab2_1 = controls::check(area, "chk_tab2_1"));
        add(chk_tab2_2 = controls::check(area, "chk_tab2_2"));
        break;
    case Group::analysis: {
        // Made directly rather than by the controls helper, and named by hand so that by_name_,
        // group_of and take_place still find it as DTP_time.
        DTP_time = new TimePicker(area);
        named(DTP_time, "DTP_time");
        DTP_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        add(DTP_time);
        const std::pair<QComboBox **, QLineEdit **> parameters[] = {
            {&cbo_t_deg, &txt_cbo_t_deg}, {&cbo_ph, &txt_cbo_ph},   {&cbo_gh, &txt_cbo_gh},
            {&cbo_kh, &txt_cbo_kh},       {&cbo_no2, &txt_cbo_no2}, {&cbo_no3, &txt_cbo_no3},
            {&cbo_nh3, &txt_cbo_nh3},     {&cbo_µS, &txt_cbo_µS},   {&cbo_o2, &txt_cbo_o2},
            {&cbo_redox, &txt_cbo_redox}, {&cbo_po4, &txt_cbo_po4}, {&cbo_co2, &txt_cbo_co2}};
        const char *const names[] = {"t°",  "ph", "gh", "kh",    "no2", "no3",
                                     "nh3", "µS", "o2", "redox", "po4", "co2"};
        // parameters and names are paired by index and must stay in the same order. k 0 makes
        // cbo_t_deg named cbo_t° with its caption txt_cbo_t°, and k 7 makes cbo_µS.
        for (std::size_t k = 0; k < std::size(parameters); ++k)
            box_with_caption(*parameters[k].first, *parameters[k].second, QByteArray("cbo_") + names[k]);
        add(cmd_velostrym = controls::button(area, "cmd_velostrym"));
        cmd_velostrym->setIcon(QIcon(flask_picture(64)));
        cmd_velostrym->setIconSize(QSize(64, 64));
        break;
    }
    case Group::flows:
        box_with_caption(cbo_tab4_1, txt_cbo_tab4_1, "cbo_tab4_1");
        box_with_caption(cbo_tab4_2, txt_cbo_tab4_2, "cbo_tab4_2");
        box_with_caption(cbo_tab4_3, txt_cbo_tab4_3, "cbo_tab4_3");
        break;
    case Group::equipment:
        add(txt_tab4_2 = controls::multi_line(area, "txt_tab4_2"));
        add(chk_tab5_1 = controls::check(area, "chk_tab5_1"));
        chk_tab5_1->resize(chk_tab5_1->width(), design_chk_tab5_1_height);
        box_with_caption(cbo_tab5_1, txt_cbo_tab5_1, "cbo_tab5_1");
        add(cbo_tab5_2 = controls::combo(area, "cbo_tab5_2"));
        add(cbo_tab5_3 = controls::combo(area, "cbo_tab5_3"));
        add(cbo_tab5_4 = controls::combo(area, "cbo_tab5_4"));
        add(txt_cbo_tab5_234 = controls::caption(area, "txt_cbo_tab5_234", design_caption_height));
        box_with_caption(cbo_tab5_5, txt_cbo_tab5_5, "cbo_tab5_5");
        add(txt_tab5_1 = controls::multi_line(area, "txt_tab5_1"));
        // The electricity text is only shown, never typed.
        txt_tab5_1->setReadOnly(true);
        break;
    }
    for (QWidget *c : made) {
        // The window gives its own font to the work area's controls but the combo boxes and the
        // boxes of the list's size, as it did when the sheet was made.
        if (!qobject_cast<QComboBox *>(c) && !has_list_font(c)) c->setFont(window_.font());
        c->hide();
        by_name_.insert(c->objectName(), c);
        // take_place looks up the controls made before it in by_name_, so the insert must come
        // first. It asserts that the name is in creation_order.
        take_place(c);
        take_kept(c);
    }
    if (grid_) {
        // A pass of its own, made from the grid's colour and font size, with texts looked up by
        // number, since no layout pass is running now.
        LayoutPass pass(grid_->list_colour, grid_->font_size, [this](int n) { return texts_.at(n); });
        lay_out_group(pass, group, *grid_);
        // Tab order is rebuilt over all fields, so the new ones take their places between the old.
        follow_reading_order();
    }
    // Only the new controls' limits are set; the others keep theirs.
    if (typed_kind_) limit_typing(made);
    // Once lock_for_view has run, new controls start locked and disabled like the rest. A kind
    // being typed unlocks them through unlock_for_edit, which makes its groups before unlocking.
    if (view_locked_) {
        for (QWidget *c : view_locked())
            if (made.contains(c)) set_locked(c, true);
        for (QWidget *c : view_disabled())
            if (made.contains(c)) c->setEnabled(false);
    }
    if (group == Group::disease) {
        QObject::connect(chk_tab2_1, &QCheckBox::toggled, chk_tab2_1, [this] { chk_tab2_1_Click(); });
        QObject::connect(chk_tab2_2, &QCheckBox::toggled, chk_tab2_2, [this] { chk_tab2_2_Click(); });
    }
    if (group == Group::later_tabs) {
        // Kept to its entries is what the user types, not what the sheet writes, as the category.
        QObject::connect(cbo_tab2_5->lineEdit(), &QLineEdit::textEdited, cbo_tab2_5,
                         [this] { cbo_tab2_5_Change(); });
        QObject::connect(cbo_tab2_5, &QComboBox::activated, cbo_tab2_5,
                         [this](int i) { cbo_tab2_5_Click(i); });
        QObject::connect(chk_tab3_1, &QCheckBox::toggled, chk_tab3_1, [this] { chk_tab3_1_Click(); });
    }
    // Waiting hookups run last, once the group's controls and own handlers exist. The list is
    // moved out first, so each hookup runs once and the list is left empty.
    for (const std::function<void()> &hookup : std::exchange(hookups_[std::size_t(group)], {}))
        hookup();
}

// Stacks the new control just under the first control after it in creation_order that already
// exists, so stacking matches making everything at once. For example, dtp_tab1_1 made when only
// create's fields exist goes under txt_tab1_1. A control with nothing made after it stays on top,
// where it was made.
void SheetFieldSet::take_place(QWidget *control) {
    const QString name = control->objectName();
    const std::u16string_view n(reinterpret_cast<const char16_t *>(name.utf16()), std::size_t(name.size()));
    // Names must be spelled in creation_order exactly as the object names, ° and µ included, or
    // the assertion fails.
    const auto at = std::find(std::begin(creation_order), std::end(creation_order), n);
    Q_ASSERT(at != std::end(creation_order));
    const auto made = [this](std::u16string_view other) {
        return by_name_.value(
            QString::fromRawData(reinterpret_cast<const QChar *>(other.data()), qsizetype(other.size())));
    };
    for (auto next = at + 1; next != std::end(creation_order); ++next)
        if (QWidget *after = made(*next)) {
            control->stackUnder(after);
            break;
        }
}

QList<QWidget *> SheetFieldSet::reading_order() const {
    QList<QWidget *> fields;
    // Before lay_out there is no grid and the list is empty.
    if (!grid_) return fields;
    // Tab order links only controls that take the focus at all; the caption boxes are among
    // them, taking it from a click.
    for (QWidget *c : sheet_fields())
        if (c->focusPolicy() != Qt::NoFocus) fields.append(c);
    // The fields stand on the grid's lines, their caption boxes a step above them; a control
    // belongs to the line nearest its top (the parameter link and the treatment ticks stand a
    // little above theirs, the electricity text spans two).
    const Grid &g = *grid_;
    const double pitch = g.y2 - g.y1;
    const auto place = [&](const QWidget *c) {
        // Sorted by row, then x, then y. With y1 45 and y2 90, a caption at y 24 gives
        // qRound(-0.47) = 0 and sorts on its field's row; a box at y 112 gives qRound(1.49) = 1.
        return std::tuple(qRound((c->y() - g.y1) / pitch), c->x(), c->y());
    };
    // Stable, so controls in one place, the fields of different tabs, keep the order of
    // sheet_fields.
    std::stable_sort(fields.begin(), fields.end(),
                     [&](const QWidget *a, const QWidget *b) { return place(a) < place(b); });
    return fields;
}

void SheetFieldSet::follow_reading_order() {
    // Fields of different tabs share places; only those of the tab shown are visible, and the Tab
    // key passes the hidden ones by.
    QWidget *before = tabs_.strip();
    for (QWidget *c : reading_order() + QList<QWidget *>{txt_remarques}) {
        // Chains each control after the one before, starting from the tab strip; the remarks box
        // always ends the chain.
        QWidget::setTabOrder(before, c);
        before = c;
    }
}

void SheetFieldSet::focus_first_field() {
    for (QWidget *c : reading_order())
        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus)) {
            c->setFocus(Qt::TabFocusReason);
            return;
        }
    // Reached when every field is hidden, disabled or passed by with click focus.
    txt_remarques->setFocus(Qt::TabFocusReason);
}

// Gives the state kept for a field whose group is not made yet, so the pages can set it without
// making the group. Null means the caller acts on the control, which sheet_control makes if need
// be.
KeptField *SheetFieldSet::kept(QStringView name) {
    const std::optional<Group> group = group_of(name);
    // Also null before create, for names of no group, and for groups already made.
    if (!area_ || !group || made_[std::size_t(*group)]) return nullptr;
    // No handler follows the summary box.
    if (*group == Group::summary) return &kept_[name.toString()];
    // Only the summary and the later tabs keep state; a field of another group is made on first
    // touch.
    if (*group != Group::later_tabs) return nullptr;
    constexpr auto later = std::size_t(Group::later_tabs);
    // A handler another part hung on these fields, or the sheet's own about to act, must see the
    // change on the control.
    const RecordKind kind = current_kind();
    // tabs_.current() counts from 0, as the + 1 in follow_tick shows, so 2 here is the third tab.
    const bool gone_tab_shown =
        name == u"chk_tab3_1" && kind_shown() && tabs_.current() == 2 &&
        (kind == RecordKind::fish || kind == RecordKind::plant || kind == RecordKind::equipment);
    if (!hookups_[later].empty() || gone_tab_shown) {
        make_group(Group::later_tabs);
        return nullptr;
    }
    // The entry is made empty on first use and lives until take_kept erases it when the control is
    // made.
    return &kept_[name.toString()];
}

void SheetFieldSet::take_kept(QWidget *control) {
    const auto it = kept_.constFind(control->objectName());
    if (it == kept_.cend()) return;
    const KeptField &k = *it;
    // Put in before any handler is connected: each change ran, or would have run, its handlers
    // when it was made.
    const QSignalBlocker quiet(control);
    if (auto *box = qobject_cast<QComboBox *>(control)) {
        // Entries first, then the index, then the edit text, so the box shows the kept text even
        // when the index is -1 or points at another entry.
        box->addItems(k.entries);
        box->setCurrentIndex(k.chosen);
        box->setEditText(k.text);
    } else if (auto *caption = qobject_cast<QLineEdit *>(control)) {
        caption->setText(k.text);
    } else if (auto *picker = qobject_cast<QDateEdit *>(control)) {
        // An invalid kept date leaves the picker's own date as made.
        if (k.date.isValid()) picker->setDate(k.date);
    } else if (auto *tick = qobject_cast<QCheckBox *>(control)) {
        tick->setText(k.text);
        tick->setChecked(k.checked);
    } else if (auto *box = qobject_cast<QPlainTextEdit *>(control)) {
        // A box never written, or emptied last, is as it was made.
        if (!k.text.isEmpty()) box->setPlainText(k.text);
    }
    if (!k.tip.isEmpty()) control->setToolTip(k.tip);
    // Erased once used, so the state is never applied twice.
    kept_.erase(it);
}

QString SheetFieldSet::field_caption(QStringView field) const {
    // Empty when no kind is shown or the kind's table has no such field.
    if (!kind_shown()) return {};
    const sheet_fields::Field *row = sheet_fields::find(current_kind(), field);
    if (!row) return {};
    // Hours, days and months share one caption box, as the table names it.
    if (row->caption)
        if (const auto *box = qobject_cast<const QLineEdit *>(sheet_control(QString::fromUtf8(row->caption)));
            box && !box->text().trimmed().isEmpty())
            return box->text().trimmed();
    // A field whose caption box is empty still carries its caption as its tooltip.
    return sheet_control(QString::fromUtf8(row->name))->toolTip();
}

void SheetFieldSet::take_outside_fields(QWidget *photo_caption, QWidget *pond_selector) {
    // Until this runs, control() gives null for txt_photo and cbo_nom, and view_locked carries
    // that null.
    photo_caption_ = photo_caption;
    pond_selector_box_ = pond_selector;
}

void SheetFieldSet::when_made(Group group, std::function<void()> hookup) {
    // Runs at once if the group exists; otherwise it is queued in order, to run after the group's
    // own connections.
    if (made_[std::size_t(group)])
        hookup();
    else
        hookups_[std::size_t(group)].push_back(std::move(hookup));
}

QWidget *SheetFieldSet::control(const char *name) const {
    const QString n = QString::fromUtf8(name);
    // Unlike sheet_control, gives null rather than asserting. That happens for names of no group,
    // for outside fields not handed over, and before create, when make_group makes nothing.
    if (QWidget *c = by_name_.value(n)) return c;
    if (const std::optional<Group> group = group_of(n)) {
        make_group(*group);
        return by_name_.value(n);
    }
    // The photo caption and the pond selector belong to their own parts, which hand them over.
    if (n == QLatin1String("txt_photo")) return photo_caption_;
    if (n == QLatin1String("cbo_nom")) return pond_selector_box_;
    return nullptr;
}

void SheetFieldSet::lay_out_group(LayoutPass &p, Group group, const Grid &g) {
    // Groups share the grid of the first page, and fields of different tabs take the same places.
    // For example, dtp_tab3_1 stands on row 1 of the first column with dtp_tab2_1, and chk_tab3_1
    // on row 3 with cbo_tab2_2.
    const double x1 = g.x1, x2 = g.x2, y1 = g.y1, y2 = g.y2, y3 = g.y3, w = g.width;
    auto field = [&](QComboBox *c, double left, double top, double width, QLineEdit *box, double box_width) {
        p.list_look(c);
        p.set(c, left, top, width, LayoutPass::own_height(c));
        if (box) p.set(box, left, top - 21, box_width, p.height(box));
    };
    auto calendar = [&](QDateEdit *d) {
        // Only the sheet's own date picker class takes a calendar colour; any other date edit is
        // left alone.
        if (auto *picker = dynamic_cast<DatePicker *>(d)) picker->set_calendar_colour(p.list_colour());
    };
    switch (group) {
    case Group::later_tabs:
        // Date pickers are 20 high, not their own height.
        p.set(dtp_tab2_1, x1, y1, w, 20);
        calendar(dtp_tab2_1);
        p.set(txt_dtp_tab2_1, x1, y1 - 21, p.width(dtp_tab2_1), p.height(txt_dtp_tab2_1));
        field(cbo_tab2_1, x1, y2, w, txt_cbo_tab2_1, w);
        field(cbo_tab2_2, x1, y3, w, txt_cbo_tab2_2, w);
        field(cbo_tab2_3, x2, y1, w, txt_cbo_tab2_3, w);
        field(cbo_tab2_4, x2, y2, w, txt_cbo_tab2_4, w);
        field(cbo_tab2_5, x2, y3, w, txt_cbo_tab2_5, w);
        p.set_font_size(chk_tab3_1);
        p.set(chk_tab3_1, x1, y3, p.width(chk_tab3_1), p.height(chk_tab3_1));
        p.set(dtp_tab3_1, x1, y1, p.width(dtp_tab3_1), 20);
        calendar(dtp_tab3_1);
        p.set(txt_dtp_tab3_1, x1, y1 - 21, p.width(dtp_tab3_1), p.height(txt_dtp_tab3_1));
        field(cbo_tab3_2, x1, y2, w, txt_cbo_tab3_2, w);
        break;
    case Group::dated:
        p.set(dtp_tab1_1, x1, y1, w, g.field_height);
        calendar(dtp_tab1_1);
        break;
    case Group::disease:
        for (const auto &[d, box, top] :
             {std::tuple{dtp_tab2_2, txt_dtp_tab2_2, y2}, std::tuple{dtp_tab2_3, txt_dtp_tab2_3, y3}}) {
            p.set(d, x1, top, w, 20);
            calendar(d);
            p.set(box, x1, top - 21, p.width(d), p.height(box));
        }
        p.set_font_size(chk_tab2_1);
        // Each tick stands 8 right of its date picker, on that picker's caption line as lay_out
        // recorded it.
        p.set(chk_tab2_1, p.right(dtp_tab2_2) + 8, g.caption_2_top, 20, 16);
        p.set_font_size(chk_tab2_2);
        p.set(chk_tab2_2, p.right(dtp_tab2_3) + 8, g.caption_3_top, 20, 16);
        break;
    case Group::analysis: {
        p.set(DTP_time, x2, y1, g.right_width, 20);
        // The parameters, four columns on the three rows.
        const double columns[] = {x1, x1 + 74, x1 + 150, x1 + 225};
        const double rows[] = {y1, y2, y3};
        QComboBox *const parameters[3][4] = {{cbo_t_deg, cbo_ph, cbo_gh, cbo_kh},
                                             {cbo_no2, cbo_no3, cbo_nh3, cbo_µS},
                                             {cbo_o2, cbo_redox, cbo_po4, cbo_co2}};
        QLineEdit *const parameter_captions[3][4] = {{txt_cbo_t_deg, txt_cbo_ph, txt_cbo_gh, txt_cbo_kh},
                                                     {txt_cbo_no2, txt_cbo_no3, txt_cbo_nh3, txt_cbo_µS},
                                                     {txt_cbo_o2, txt_cbo_redox, txt_cbo_po4, txt_cbo_co2}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                field(parameters[r][c], columns[c], rows[r], 60, parameter_captions[r][c], 60);
        // The link goes 15 right of the kh caption at the end of row 1, 10 below the first caption
        // line, 120 square.
        p.set(cmd_velostrym, p.right(txt_cbo_kh) + 15, p.top(txt_cbo_t_deg) + 10, 120, 120);
        break;
    }
    case Group::summary:
        p.list_look(txt_tab4_1);
        // The summary fills the strip but for 20 in width and 50 in height.
        p.set(txt_tab4_1, x1, y1, g.strip_width - 20, g.strip_height - 50);
        break;
    case Group::flows:
        field(cbo_tab4_1, x1, y1, w, txt_cbo_tab4_1, w);
        field(cbo_tab4_2, x1, y2, w, txt_cbo_tab4_2, w);
        field(cbo_tab4_3, x1, y3, w, txt_cbo_tab4_3, w);
        break;
    case Group::equipment:
        p.list_look(txt_tab4_2);
        p.set(txt_tab4_2, x2, y2, g.right_width, 63);
        p.set(chk_tab5_1, x1, y1, w, p.height(chk_tab5_1));
        field(cbo_tab5_1, x1, y2, w, txt_cbo_tab5_1, w);
        // Three small boxes share row 3, each w / 4 + 5 wide at steps of 55. With w 195 each is
        // 53.75 wide, at x1, x1 + 55 and x1 + 110, and one caption box spans all three.
        field(cbo_tab5_2, x1, y3, w / 4 + 5, nullptr, 0);
        field(cbo_tab5_3, x1 + 55, y3, w / 4 + 5, nullptr, 0);
        field(cbo_tab5_4, x1 + 110, y3, w / 4 + 5, nullptr, 0);
        p.set(txt_cbo_tab5_234, p.left(cbo_tab5_1), y3 - 21, p.width(cbo_tab5_1), p.height(txt_cbo_tab5_234));
        field(cbo_tab5_5, x2, y1, w, txt_cbo_tab5_5, w);
        // The electricity text begins on row 2's caption line, 21 above the row.
        p.set(txt_tab5_1, x2, y2 - 21, g.right_width, 91);
        break;
    }
}

namespace {

// The box shows `text` with the entry of that text as its current entry, or none: Up, Down and
// the list start from what the box shows, never from an entry picked for a record shown before.
// The entry is set quietly and the text last, so that the box's handlers see a change of its text
// and nothing else, as when the text alone was set.
void show_in_box(QComboBox *box, const QString &text) {
    // No exact, case-sensitive match gives -1, which leaves the box with no current entry.
    const int entry = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (entry != box->currentIndex()) {
        const QString before = box->currentText();
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(entry);
        // setCurrentIndex replaced the edit text. Putting the old text back while blocked means
        // the unblocked call below is the only change the handlers see.
        box->setEditText(before);
    }
    box->setEditText(text);
}

} // namespace

// Only the category and the size class are noted; any other name is ignored. keep_to_entry later
// returns to what is noted here.
void SheetFieldSet::note_shown(QStringView field, int entry, const QString &text) {
    // The category and the size class typed over go back to what the sheet shows for the record
    // in hand (the prompt of a new one), not to an entry picked for another record.
    if (field == u"cbo_tab1_2") {
        catégorie_choisie_ = entry;
        catégorie_montrée_ = text;
    } else if (field == u"cbo_tab2_5") {
        taille_choisie_ = entry;
        taille_montrée_ = text;
    }
}

void SheetFieldSet::show_prompts(RecordKind kind) {
    for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
        // Rows whose prompt is 0 have none and are skipped.
        if (f.prompt == 0) continue;
        const QString name = QString::fromUtf8(f.name);
        // A later-tab field not made takes the prompt on its kept state. A combo takes it as text
        // and entry, any field takes it as tip, and its caption takes it through show_caption,
        // which keeps it too.
        if (KeptField *k = kept(name)) {
            const QString text = texts_.at(f.prompt);
            if (f.control == sheet_fields::Control::combo) {
                k->show(text);
                note_shown(name, k->chosen, text);
            }
            k->tip = text;
            if (f.caption) show_caption(QString::fromUtf8(f.caption), text);
            continue;
        }
        // Otherwise control() makes the field's group if need be; a name it cannot find is
        // skipped.
        QWidget *const c = control(f.name);
        if (!c) continue;
        const QString text = texts_.at(f.prompt);
        if (auto *combo = qobject_cast<QComboBox *>(c)) {
            show_in_box(combo, text);
            note_shown(name, combo->currentIndex(), text);
        }
        c->setToolTip(text);
        if (f.caption)
            if (auto *caption = qobject_cast<QLineEdit *>(control(f.caption))) caption->setText(text);
    }
}

void SheetFieldSet::show_stored_lines(RecordKind kind, qsizetype first) {
    const RecordTable &table = records_.table_fiches();
    for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
        if (!f.as_stored) continue;
        const QString name = QString::fromUtf8(f.name);
        const QString text = table.text(first + f.line);
        if (KeptField *k = kept(name)) {
            if (f.control == sheet_fields::Control::combo) {
                k->show(text);
                note_shown(name, k->chosen, text);
            }
        } else if (auto *combo = qobject_cast<QComboBox *>(control(f.name))) {
            show_in_box(combo, text);
            note_shown(name, combo->currentIndex(), text);
        }
    }
}

record_writer::Sheet SheetFieldSet::sheet_values(RecordKind kind) const {
    // Starts from the kind's empty sheet and lets each row with a read_back write its value.
    // control() makes any group not made, and making takes over kept state, so kept values are
    // read from the control too.
    record_writer::Sheet sheet = sheet_fields::empty_sheet(kind);
    for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
        if (!f.read_back) continue;
        const QWidget *const c = control(f.name);
        // A null control, or one of another class, passes the Value as default-made.
        sheet_fields::Value value;
        // An accent typed or pasted apart from its letter is stored joined to it, as the data
        // file's characters hold it.
        if (const auto *combo = qobject_cast<const QComboBox *>(c))
            value = combo->currentText().normalized(QString::NormalizationForm_C);
        else if (const auto *time = qobject_cast<const QTimeEdit *>(c))
            value = time->time();
        else if (const auto *date = qobject_cast<const QDateEdit *>(c))
            value = date->date();
        else if (const auto *check = qobject_cast<const QCheckBox *>(c))
            value = check->isChecked();
        else if (const auto *text = qobject_cast<const QPlainTextEdit *>(c))
            value = text->toPlainText().normalized(QString::NormalizationForm_C);
        else if (const auto *line = qobject_cast<const QLineEdit *>(c))
            value = line->text().normalized(QString::NormalizationForm_C);
        f.read_back(sheet, value);
    }
    return sheet;
}

QList<QWidget *> SheetFieldSet::typed_pickers(RecordKind kind) const {
    QList<QWidget *> pickers;
    for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
        if (!f.read_back) continue;
        // A field not made yet was never typed into.
        QWidget *const c = by_name_.value(QString::fromUtf8(f.name));
        if (!dynamic_cast<const TypedValue *>(c)) continue;
        if (f.tick) {
            const auto *tick = qobject_cast<const QCheckBox *>(by_name_.value(QString::fromUtf8(f.tick)));
            // A field with a tick is skipped only when that tick exists and is unticked; a tick
            // not made yet does not exclude it.
            if (tick && !tick->isChecked()) continue;
        }
        pickers.append(c);
    }
    return pickers;
}

std::optional<SheetFieldSet::RefusedTyping> SheetFieldSet::refused_typing(RecordKind kind) {
    for (QWidget *c : typed_pickers(kind)) {
        auto *picker = dynamic_cast<TypedValue *>(c);
        // Typing is finished only for the pickers up to the first refused one; those after it are
        // left as they are.
        picker->finish_typing();
        if (!picker->refused()) continue;
        return RefusedTyping{c->objectName(), picker->refused_typing(),
                             qobject_cast<QTimeEdit *>(c) != nullptr};
    }
    return std::nullopt;
}

QHash<QString, QString> SheetFieldSet::refused_typings(RecordKind kind) {
    QHash<QString, QString> typings;
    for (QWidget *c : typed_pickers(kind)) {
        auto *picker = dynamic_cast<TypedValue *>(c);
        // Here every picker is finished, and each refused one adds its name and its typing.
        picker->finish_typing();
        if (picker->refused()) typings.insert(c->objectName(), picker->refused_typing());
    }
    return typings;
}

void SheetFieldSet::note_gone() {
    // Read from the kept state while there is one, so noting does not make the later tabs.
    if (const KeptField *k = kept(u"chk_tab3_1"))
        fiche_disparue_ = k->checked;
    else
        fiche_disparue_ = chk_tab3_1->isChecked();
}

void SheetFieldSet::on_remarks_double_click(std::function<void()> action) {
    on_double_click(txt_remarques->viewport(), txt_remarques, std::move(action));
}

namespace {

// A locked combo box shows its text and lets it be selected, but neither typing nor its list
// changes it; the filter swallows what would open the list or step through its entries.
class ComboLock : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        auto *combo = qobject_cast<QComboBox *>(watched);
        // A combo never locked, or unlocked since, lets every event through.
        if (!combo || !combo->property(locked_property).toBool()) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return true;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // Only keys that open the list or step its entries are swallowed; typing and the rest
            // pass to the line edit, which is read-only while locked.
            return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp ||
                   key == Qt::Key_PageDown || key == Qt::Key_F4 || key == Qt::Key_Home || key == Qt::Key_End;
        }
        default:
            return false;
        }
    }

public:
    static constexpr const char *locked_property = "locked";
};

} // namespace

void SheetFieldSet::set_locked(QWidget *control, bool locked) {
    // A null control, or one of another kind such as a tick or a date picker, is left as it is.
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // The filter is made once per combo and marked with the lock_filter property; later calls
        // only flip the locked property and the line edit's read-only flag.
        if (!combo->property("lock_filter").toBool()) {
            // Owned by the combo, so it goes with it.
            auto *filter = new ComboLock(combo);
            combo->installEventFilter(filter);
            if (combo->lineEdit()) combo->lineEdit()->installEventFilter(filter);
            combo->setProperty("lock_filter", true);
        }
        combo->setProperty(ComboLock::locked_property, locked);
        if (combo->lineEdit()) combo->lineEdit()->setReadOnly(locked);
    } else if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setReadOnly(locked);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
        text->setReadOnly(locked);
    }
}

void SheetFieldSet::set_locked(const QList<QWidget *> &list, bool locked) {
    for (QWidget *c : list)
        set_locked(c, locked);
}

QList<QWidget *> SheetFieldSet::sheet_fields() const {
    QList<QWidget *> fields = {
        cbo_tab1_1,     cbo_tab1_2,     cbo_tab1_3,     cbo_tab1_4,       txt_tab1_1,     dtp_tab1_1,
        DTP_time,       cbo_t_deg,      cbo_ph,         cbo_gh,           cbo_kh,         cbo_no2,
        cbo_no3,        cbo_nh3,        cbo_µS,         cbo_o2,           cbo_redox,      cbo_po4,
        cbo_co2,        MSChart1,       cmd_velostrym,  dtp_tab2_1,       dtp_tab2_2,     dtp_tab2_3,
        cbo_tab2_1,     cbo_tab2_2,     cbo_tab2_3,     cbo_tab2_4,       cbo_tab2_5,     chk_tab2_1,
        chk_tab2_2,     chk_tab3_1,     dtp_tab3_1,     cbo_tab3_2,       cbo_tab4_1,     cbo_tab4_2,
        cbo_tab4_3,     txt_tab4_1,     txt_tab4_2,     chk_tab5_1,       cbo_tab5_1,     cbo_tab5_2,
        cbo_tab5_3,     cbo_tab5_4,     cbo_tab5_5,     txt_tab5_1,       cbo_internet,   txt_internet,
        cmd_internet,   txt_cbo_tab1_1, txt_cbo_tab1_2, txt_cbo_tab1_3,   txt_cbo_tab1_4, txt_cbo_tab2_1,
        txt_cbo_tab2_2, txt_cbo_tab2_3, txt_cbo_tab2_4, txt_cbo_tab2_5,   txt_cbo_tab3_2, txt_cbo_tab4_1,
        txt_cbo_tab4_2, txt_cbo_tab4_3, txt_cbo_tab5_1, txt_cbo_tab5_234, txt_cbo_tab5_5, txt_cbo_t_deg,
        txt_cbo_ph,     txt_cbo_gh,     txt_cbo_kh,     txt_cbo_no2,      txt_cbo_no3,    txt_cbo_nh3,
        txt_cbo_µS,     txt_cbo_o2,     txt_cbo_redox,  txt_cbo_po4,      txt_cbo_co2,    txt_dtp_tab2_1,
        txt_dtp_tab2_2, txt_dtp_tab2_3, txt_dtp_tab3_1};
    // Null entries, from groups not made and a chart not made, are dropped, so callers see only
    // existing controls. The order that is left decides ties in reading_order.
    fields.removeAll(nullptr);
    return fields;
}

QList<QWidget *> SheetFieldSet::view_locked() const {
    // May hold null entries and the photo caption handed over from outside; set_locked ignores
    // null.
    return {cbo_tab1_1,
            cbo_tab1_2,
            cbo_tab1_3,
            cbo_tab1_4,
            txt_tab1_1,
            cbo_t_deg,
            cbo_ph,
            cbo_gh,
            cbo_kh,
            cbo_no2,
            cbo_no3,
            cbo_nh3,
            cbo_µS,
            cbo_o2,
            cbo_redox,
            cbo_po4,
            cbo_co2,
            cbo_tab2_1,
            cbo_tab2_2,
            cbo_tab2_3,
            cbo_tab2_4,
            cbo_tab2_5,
            cbo_tab3_2,
            cbo_tab4_1,
            cbo_tab4_2,
            cbo_tab4_3,
            txt_tab4_1,
            txt_tab4_2,
            cbo_tab5_1,
            cbo_tab5_2,
            cbo_tab5_3,
            cbo_tab5_4,
            cbo_tab5_5,
            cbo_internet,
            txt_internet,
            txt_remarques,
            control("txt_photo")};
}

QList<QWidget *> SheetFieldSet::view_disabled() const {
    // May hold null for groups not made; callers check each entry.
    return {dtp_tab1_1, DTP_time,   cmd_velostrym, dtp_tab2_1, dtp_tab2_2, dtp_tab2_3,
            chk_tab2_1, chk_tab2_2, chk_tab3_1,    dtp_tab3_1, chk_tab5_1};
}

void SheetFieldSet::show_tab_fields(RecordKind kind, int tab) {
    using sheet_fields::Shown;
    for (const sheet_fields::Field &f : sheet_fields::of(kind)) {
        // Rows on every_tab show on each tab.
        if (f.tab != tab && f.tab != sheet_fields::every_tab) continue;
        // control() makes each group the tab names, so showing a tab makes its fields.
        QWidget *const c = control(f.name);
        QWidget *const caption = f.caption ? control(f.caption) : nullptr;
        // Nothing is hidden here except a field_with_tick field whose tick is off. A with_tick
        // field shows field and caption only when ticked, and otherwise leaves both as they were.
        switch (f.shown) {
        case Shown::on_tab:
            if (c) c->show();
            if (caption) caption->show();
            break;
        case Shown::with_tick:
            if (ticked(f.tick)) {
                if (c) c->show();
                if (caption) caption->show();
            }
            break;
        case Shown::field_with_tick:
            if (c) c->setVisible(ticked(f.tick));
            if (caption) caption->show();
            break;
        case Shown::by_page:
            break;
        }
    }
    // A box made for this tab, or made read-only since, is passed by as well.
    pass_read_only_by();
}

void SheetFieldSet::follow_tick(const QString &name, bool on) {
    if (!kind_shown()) return;
    // The tabs count from 0 and the table from 1: index 1 is tab 2.
    const int tab = tabs_.current() + 1;
    for (const sheet_fields::Field &f : sheet_fields::of(current_kind())) {
        if (f.tab != tab || !f.tick || QString::fromUtf8(f.tick) != name) continue;
        if (QWidget *c = control(f.name)) c->setVisible(on);
        // Only with_tick fields take their caption along; a field_with_tick caption stays shown.
        if (f.shown == sheet_fields::Shown::with_tick && f.caption)
            if (QWidget *caption = control(f.caption)) caption->setVisible(on);
    }
}

bool SheetFieldSet::ticked(const char *box) const {
    const auto *check = qobject_cast<const QCheckBox *>(control(box));
    // A tick not found, or not a check box, counts as unticked.
    return check && check->isChecked();
}

QStringList SheetFieldSet::Remplir_combo(int line, int filter_line, const QString &kind_word) {
    suggestions::Request r;
    r.kind_word = kind_word;
    r.line = line;
    r.filter_line = filter_line;
    // The filter text is always the first field's, whatever line filter_line names.
    r.filter_text = cbo_tab1_1->currentText();
    r.pond = pond_ ? pond_() : QString();
    // On the pond page the records of every pond count.
    r.every_pond = shown_.mode_étang();
    const RecordIndex &index = records_.index();
    // The index passed matches every_pond: the kind's whole index, or the kind's index for r.pond.
    return suggestions::build(records_.table_fiches(), records_.end(), r, texts_.textes_lng(),
                              r.every_pond ? &index.of_kind(kind_word) : &index.of_pond(kind_word, r.pond));
}

QComboBox *SheetFieldSet::parameter_box(int k) const {
    // Makes the analysis group first. k runs from 1 to 12 in the grid's order, so k 2 gives cbo_ph
    // and k 12 gives cbo_co2.
    make_group(Group::analysis);
    QComboBox *const boxes[12] = {cbo_t_deg, cbo_ph, cbo_gh, cbo_kh,    cbo_no2, cbo_no3,
                                  cbo_nh3,   cbo_µS, cbo_o2, cbo_redox, cbo_po4, cbo_co2};
    return boxes[k - 1];
}

QString SheetFieldSet::parameter(int k) const {
    return parameter_box(k)->currentText();
}

void SheetFieldSet::show_parameter(int k, const QString &text) {
    show_in_box(parameter_box(k), text);
}

void SheetFieldSet::enter_parameter(int k, const QString &text) {
    // An editable box takes the text as typed.
    show_parameter(k, text);
}

QDateEdit *SheetFieldSet::picker(QStringView field) const {
    QDateEdit *p = qobject_cast<QDateEdit *>(sheet_control(field));
    // The field must be a date picker; sheet_control asserts that it exists.
    Q_ASSERT(p);
    return p;
}

QDate SheetFieldSet::date(QStringView field) const {
    return picker(field)->date();
}

void SheetFieldSet::show_date(QStringView field, const QDate &date) {
    // A kept field takes the date on its kept state without making the group.
    if (KeptField *k = kept(field)) return k->set_date(date);
    QDateEdit *p = picker(field);
    // Blocked, so handlers see no change from a shown record's date; enter_date lets its change
    // through.
    const QSignalBlocker quiet(p);
    // Forgotten before the date is set, so the program's date stands.
    forget_typing(p);
    p->setDate(date);
}

void SheetFieldSet::enter_date(QStringView field, const QDate &date) {
    // No handler follows the pickers' dates.
    if (KeptField *k = kept(field)) return k->set_date(date);
    QDateEdit *p = picker(field);
    forget_typing(p);
    p->setDate(date);
}

void SheetFieldSet::forget_typing(QWidget *picker) {
    // A date set by the program replaces a typing given up with it: a record shown, the empty
    // sheet, a date entered for the user.
    if (auto *typed = dynamic_cast<TypedValue *>(picker)) typed->forget_typing();
}

void SheetFieldSet::show_date_picker(QStringView field) {
    picker(field)->show();
}

void SheetFieldSet::show_time(const QTime &time) {
    make_group(Group::analysis);
    // Blocked like show_date: no handler sees the time of a shown record.
    const QSignalBlocker quiet(DTP_time);
    forget_typing(DTP_time);
    DTP_time->setTime(time);
}

QWidget *SheetFieldSet::sheet_control(QStringView name) const {
    // The pages name a field at every step of their displays: the key borrows the name's
    // characters rather than copying them.
    const QString key = QString::fromRawData(name.data(), name.size());
    QWidget *c = by_name_.value(key);
    if (!c)
        if (const std::optional<Group> group = group_of(name)) {
            make_group(*group);
            c = by_name_.value(key);
        }
    // Unlike control(), asserts instead of giving null, and knows no outside field.
    Q_ASSERT(c);
    return c;
}

QComboBox *SheetFieldSet::field_box(QStringView field) const {
    QComboBox *c = qobject_cast<QComboBox *>(sheet_control(field));
    Q_ASSERT(c);
    return c;
}

QString SheetFieldSet::field_text(QStringView field) const {
    return field_box(field)->currentText();
}

int SheetFieldSet::field_index(QStringView field) const {
    return field_box(field)->currentIndex();
}

void SheetFieldSet::show_field(QStringView field, const QString &text) {
    // A later-tab field not made takes the text on its kept state, and the entry that text chooses
    // is noted as it is for a made box.
    if (KeptField *k = kept(field)) {
        k->show(text);
        return note_shown(field, k->chosen, text);
    }
    QComboBox *const box = field_box(field);
    show_in_box(box, text);
    note_shown(field, box->currentIndex(), text);
}

void SheetFieldSet::enter_field(QStringView field, const QString &text) {
    // An editable box takes the text as typed.
    show_field(field, text);
}

void SheetFieldSet::set_field_tip(QStringView field, const QString &tip) {
    if (KeptField *k = kept(field)) {
        k->tip = tip;
        return;
    }
    field_box(field)->setToolTip(tip);
}

void SheetFieldSet::clear_entries(QStringView field) {
    if (KeptField *k = kept(field)) {
        k->clear_entries();
        return;
    }
    field_box(field)->clear();
}

void SheetFieldSet::clear_field(QStringView field) {
    // Both entries and text go: a kept field's text is set empty, and a made box loses its items
    // and its edit text.
    if (KeptField *k = kept(field)) {
        k->clear_entries();
        k->set_text(QString());
        return;
    }
    QComboBox *const box = field_box(field);
    box->clear();
    box->clearEditText();
}

void SheetFieldSet::add_entry(QStringView field, const QString &entry) {
    if (KeptField *k = kept(field)) {
        k->add_entries({entry});
        return;
    }
    field_box(field)->addItem(entry);
}

void SheetFieldSet::add_entries(QStringView field, const QStringList &entries) {
    if (KeptField *k = kept(field)) {
        k->add_entries(entries);
        return;
    }
    field_box(field)->addItems(entries);
}

void SheetFieldSet::choose_first_entry(QStringView field) {
    if (KeptField *k = kept(field)) {
        // An empty list, kept or made, is left with no entry chosen.
        if (!k->entries.isEmpty()) k->choose(0);
        return;
    }
    QComboBox *const box = field_box(field);
    if (box->count() > 0) box->setCurrentIndex(0);
}

void SheetFieldSet::suggest(QStringView field, const QStringList &suggestions, const QString &first) {
    if (KeptField *k = kept(field)) {
        k->clear_entries();
        // first, when not empty, comes before the suggestions; empty suggestions are skipped, so
        // the box may end up with no entry.
        if (!first.isEmpty()) k->add_entries({first});
        for (const QString &t : suggestions)
            if (!t.isEmpty()) k->add_entries({t});
        return;
    }
    QComboBox *const box = field_box(field);
    box->clear();
    if (!first.isEmpty()) box->addItem(first);
    for (const QString &t : suggestions)
        if (!t.isEmpty()) box->addItem(t);
}

void SheetFieldSet::fill_field(QStringView field, const QStringList &entries) {
    // A made box keeps its text across the refill; see fill_combo.
    if (KeptField *k = kept(field)) return k->refill(entries);
    fill_combo(field_box(field), entries);
}

void SheetFieldSet::on_field_chosen(QStringView field, std::function<void()> action) {
    // A field of a group not made is connected when the group is made. The name is copied, since
    // the view may not outlive this call.
    if (const std::optional<Group> group = group_of(field); group && !made_[std::size_t(*group)]) {
        when_made(*group, [this, name = field.toString(), action = std::move(action)]() mutable {
            on_field_chosen(name, std::move(action));
        });
        return;
    }
    QComboBox *const box = field_box(field);
    // Each call adds a connection; activated fires on a choice from the list, not on typing.
    QObject::connect(box, &QComboBox::activated, box, [action = std::move(action)] { action(); });
}

void SheetFieldSet::on_field_edited(QStringView field, std::function<void()> action) {
    if (const std::optional<Group> group = group_of(field); group && !made_[std::size_t(*group)]) {
        when_made(*group, [this, name = field.toString(), action = std::move(action)]() mutable {
            on_field_edited(name, std::move(action));
        });
        return;
    }
    QComboBox *const box = field_box(field);
    // editTextChanged also fires on program changes, including show_in_box's last setEditText.
    QObject::connect(box, &QComboBox::editTextChanged, box, [action = std::move(action)] { action(); });
}

void SheetFieldSet::show_caption(QStringView caption, const QString &text) {
    if (KeptField *k = kept(caption)) {
        k->text = text;
        return;
    }
    // The caption must be a line edit; sheet_control makes its group and asserts that it exists.
    QLineEdit *const box = qobject_cast<QLineEdit *>(sheet_control(caption));
    Q_ASSERT(box);
    box->setText(text);
}

void SheetFieldSet::show_fields(std::initializer_list<QStringView> names, bool visible) {
    for (QStringView name : names)
        sheet_control(name)->setVisible(visible);
}

bool SheetFieldSet::has_list_font(const QWidget *control) const {
    // These keep the list's font; make_group_controls leaves them, and combo boxes, out of the
    // window font.
    const QWidget *const list_sized[] = {txt_remarques, chk_tab2_1, chk_tab2_2, chk_tab3_1,
                                         txt_tab1_1,    txt_tab4_1, txt_tab4_2};
    return std::find(std::begin(list_sized), std::end(list_sized), control) != std::end(list_sized);
}

QString SheetFieldSet::remarks() const {
    return txt_remarques->toPlainText();
}

void SheetFieldSet::show_remarks(const QString &text) {
    txt_remarques->setPlainText(text);
}

void SheetFieldSet::show_remarks_as_prompt(const QString &prompt) {
    remarks_prompt_->show(prompt);
}

void SheetFieldSet::show_remarks_prompt(const QString &text) {
    show_remarks_as_prompt(text);
    txt_remarques->setToolTip(text);
}

QString SheetFieldSet::link_address() const {
    // Empty before create.
    return cbo_internet ? cbo_internet->currentText() : QString();
}

QString SheetFieldSet::link_text() const {
    return txt_internet ? txt_internet->text() : QString();
}

void SheetFieldSet::show_link(const record_codecs::WebLink &link) {
    cbo_internet->setEditText(link.address);
    txt_internet->setText(link.text);
}

void SheetFieldSet::show_empty_link() {
    txt_internet->setText(texts_.at(137));
    cbo_internet->setEditText(texts_.at(138));
}

QString SheetFieldSet::information() const {
    return txt_tab1_1->toPlainText();
}

void SheetFieldSet::show_information(const QString &text) {
    txt_tab1_1->setPlainText(text);
}

void SheetFieldSet::clear_information() {
    txt_tab1_1->clear();
}

QString SheetFieldSet::tab4_text() const {
    make_group(Group::summary);
    // Makes the summary group first, so kept summary text is on the box before it is read.
    return txt_tab4_1->toPlainText();
}

void SheetFieldSet::show_tab4_text(const QString &text) {
    if (KeptField *k = kept(u"txt_tab4_1")) {
        k->text = text;
        return;
    }
    txt_tab4_1->setPlainText(text);
}

void SheetFieldSet::show_tab4_prompt(const QString &prompt) {
    // Stored so that a summary box made later takes the prompt in make_group_controls. It is also
    // shown as the box's text, kept or on the box.
    tab4_prompt_text_ = prompt;
    if (tab4_prompt_) tab4_prompt_->set_prompt(prompt);
    show_tab4_text(prompt);
}

void SheetFieldSet::clear_tab4_text() {
    if (KeptField *k = kept(u"txt_tab4_1")) {
        k->text.clear();
        return;
    }
    txt_tab4_1->clear();
}

void SheetFieldSet::show_pump_efficiency(const QString &text) {
    // Makes the equipment group if need be, then shows and fills the box.
    make_group(Group::equipment);
    txt_tab4_2->show();
    txt_tab4_2->setPlainText(text);
}

void SheetFieldSet::hide_pump_efficiency() {
    // A box not made yet is empty and hidden already.
    if (!txt_tab4_2) return;
    txt_tab4_2->clear();
    txt_tab4_2->hide();
}

QString SheetFieldSet::electricity_text() const {
    make_group(Group::equipment);
    return txt_tab5_1->toPlainText();
}

void SheetFieldSet::show_electricity_text(const QString &text) {
    make_group(Group::equipment);
    txt_tab5_1->setPlainText(text);
}

void SheetFieldSet::clear_electricity_text() {
    if (!txt_tab5_1) return;
    txt_tab5_1->clear();
}

void SheetFieldSet::show_gone(bool gone) {
    // Kept while the box is not made: its handler acts on the gone tab alone, which makes it.
    if (KeptField *k = kept(u"chk_tab3_1"))
        k->checked = gone;
    else
        chk_tab3_1->setChecked(gone);
}

void SheetFieldSet::set_gone_tip(const QString &tip) {
    if (KeptField *k = kept(u"chk_tab3_1"))
        k->tip = tip;
    else
        chk_tab3_1->setToolTip(tip);
}

bool SheetFieldSet::electricity_counted() const {
    // The electricity members make the equipment group, which has no kept state.
    make_group(Group::equipment);
    return chk_tab5_1->isChecked();
}

void SheetFieldSet::show_electricity_counted(bool counted) {
    make_group(Group::equipment);
    chk_tab5_1->setChecked(counted);
}

void SheetFieldSet::show_electricity_caption(const QString &caption) {
    make_group(Group::equipment);
    chk_tab5_1->setText(caption);
    chk_tab5_1->setToolTip(caption);
}

void SheetFieldSet::on_electricity_ticked(std::function<void()> action) {
    // Waits for the equipment group as on_click waits for the analysis one.
    if (!made_[std::size_t(Group::equipment)]) {
        when_made(Group::equipment,
                  [this, action = std::move(action)]() mutable { on_electricity_ticked(std::move(action)); });
        return;
    }
    QObject::connect(chk_tab5_1, &QCheckBox::toggled, chk_tab5_1, [action = std::move(action)] { action(); });
}

void SheetFieldSet::show_disease_ticks(bool first, bool second) {
    // Makes the disease group first. A change of state also runs follow_tick, through the handlers
    // connected at making.
    make_group(Group::disease);
    chk_tab2_1->setChecked(first);
    chk_tab2_2->setChecked(second);
}

void SheetFieldSet::fill_combo(QComboBox *combo, const QStringList &entries) {
    const QSignalBlocker quiet(combo);
    // Signals stay blocked throughout, so handlers see neither the clearing nor the new entries.
    // The text shown is kept: the entry matching it exactly becomes current, or -1, and the text
    // is put back. For example, text ab with entries x and ab gives index 1.
    const QString text = combo->currentText();
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
    combo->setEditText(text);
}

void SheetFieldSet::connect_handlers() {
    QObject::connect(cbo_internet, &QComboBox::editTextChanged, cbo_internet,
                     [this] { cbo_internet_Change(); });
    QObject::connect(cbo_internet, &QComboBox::activated, cbo_internet, [this] { cbo_internet_Click(); });
    QObject::connect(cmd_internet, &QPushButton::clicked, cmd_internet, [this] { cmd_internet_Click(); });
    QObject::connect(cbo_tab1_1, &QComboBox::activated, cbo_tab1_1, [this] { cbo_tab1_1_Click(); });
    cbo_tab1_1->lineEdit()->installEventFilter(new FocusOut(cbo_tab1_1, [this] { cbo_tab1_1_LostFocus(); }));
    // The boxes that take only their own entries keep to them what the user types, never what
    // the sheet writes: an empty sheet written during an Add shows its prompt, which the
    // handler would turn into the entry picked for the record before.
    QObject::connect(cbo_tab1_2->lineEdit(), &QLineEdit::textEdited, cbo_tab1_2,
                     [this] { cbo_tab1_2_Change(); });
}

void SheetFieldSet::update_link_button() {
    const QString address = cbo_internet->currentText();
    cmd_internet->setEnabled(address.size() >= 5 && address.startsWith(QStringLiteral("http")) &&
                             !shown_.modification_en_cours());
}

void SheetFieldSet::cbo_internet_Change() {
    update_link_button();
}

void SheetFieldSet::cbo_internet_Click() {
    update_link_button();
}

void SheetFieldSet::cmd_internet_Click() {
    idle_.restart();
    const QString address = cbo_internet->currentText().trimmed();
    // The trimmed address is checked again here, as the button's test looks only at length and
    // start.
    if (!web_link::openable(address)) {
        prompts::message(&window_, texts_.own(own_messages::not_web_address).arg(address));
        return;
    }
    shell::open_address(&window_, address, [this](const own_messages::Message &failure) {
        // The result comes back through the callback; an empty failure means success and shows
        // nothing.
        if (!failure.isEmpty())
            prompts::message(&window_, texts_.own(failure), QString(), prompts::Icon::warning);
    });
}

void SheetFieldSet::cbo_tab1_1_LostFocus() {
    if (!shown_.mode_poisson()) return;
    fill_combo(cbo_tab1_2, Remplir_combo(2, 1, record_layout::fish));
}

void SheetFieldSet::cbo_tab1_1_Click() {
    if (!shown_.mode_poisson()) return;
    const QStringList descriptors = Remplir_combo(2, 1, record_layout::fish);
    fill_combo(cbo_tab1_2, descriptors);
    // A choice from the list also shows the first suggestion, or empty text when there is none.
    show_in_box(cbo_tab1_2, descriptors.value(0));
}

namespace {

// While editing, a box that takes only its own entries goes back to entry `chosen` when its text
// is anything else, or, with none chosen, to the text the sheet showed; a choice from its list is
// its click handler's.
void keep_to_entry(QComboBox *combo, int chosen, const QString &shown) {
    const QString text = combo->currentText();
    const int current = combo->currentIndex();
    // A different entry whose text the box shows exactly is a new choice from the list, and it
    // stays. Otherwise the box goes back: with chosen 2 and typed text, to entry 2's text; with
    // chosen -1 or past the end, to `shown`.
    if (current >= 0 && current != chosen && combo->itemText(current) == text) return;
    show_in_box(combo, chosen >= 0 && chosen < combo->count() ? combo->itemText(chosen) : shown);
}

} // namespace

void SheetFieldSet::cbo_tab1_2_Change() {
    // Only on the logbook page while adding or modifying.
    if (!shown_.mode_logbook() || !(shown_.ajout_en_cours() || shown_.modification_en_cours())) return;
    keep_to_entry(cbo_tab1_2, catégorie_choisie_, catégorie_montrée_);
}

void SheetFieldSet::cbo_tab2_5_Change() {
    if (!shown_.mode_poisson() || !(shown_.ajout_en_cours() || shown_.modification_en_cours())) return;
    keep_to_entry(cbo_tab2_5, taille_choisie_, taille_montrée_);
}

void SheetFieldSet::cbo_tab2_5_Click(int index) {
    // Noted so keep_to_entry returns to the size picked from the list.
    taille_choisie_ = index;
}

void SheetFieldSet::chk_tab2_1_Click() {
    follow_tick(chk_tab2_1->objectName(), chk_tab2_1->isChecked());
}

void SheetFieldSet::chk_tab2_2_Click() {
    follow_tick(chk_tab2_2->objectName(), chk_tab2_2->isChecked());
}

void SheetFieldSet::chk_tab3_1_Click() {
    follow_tick(chk_tab3_1->objectName(), chk_tab3_1->isChecked());
    // On the fish sheet's third tab, the box also shows its first entry, or empty text when it has
    // none.
    if (current_kind() == RecordKind::fish && kind_shown() && tabs_.current() == 2)
        show_in_box(cbo_tab3_2, cbo_tab3_2->itemText(0));
}
