/*
 * Builds the four-page options dialog and moves values between its controls, the settings and the
 * Options object. The constructor creates every control, connects each control's signal to its
 * handler and runs Form_Load, which sets captions, list entries and fixed geometry. A page is a
 * list of controls that the tab strip shows or hides, not a separate widget. show_settings, take
 * and values move state in and out; take does so with every signal blocked. montrer records each
 * page control's state, the background, the ambience and the CO2 markers before running the modal
 * loop, so Cancel and reject can put them back, while OK only marks the settings unsaved. Several
 * handlers write straight into Options while the dialog is open, which is why the restore also
 * rewrites those choices.
 */
#include "options/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabBar>
#include <algorithm>
#include <vector>

#include "analyses/core/parameter_names.h"
#include "language/language_texts.h"
#include "options/core/option_values.h"
#include "options/options_transfer.h"
#include "platform/core/hosts.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/value_text.h"
#include "platform/inet.h"
#include "platform/prompts.h"
#include "settings/core/idle_background.h"
#include "settings/core/settings.h"
#include "widgets/colour.h"
#include "widgets/named_controls.h"

namespace {

// A check box whose state is 0 (unticked), 1 (ticked) or 2 (greyed), as settings line 19 keeps
// them. The program may grey a box; a click of the user only ticks or unticks it.
class BoxOfThree : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // Only a user click goes through nextCheckState: from unticked or greyed a click ticks the
    // box, and from ticked it unticks it, so a click never reaches greyed; setCheckState called
    // from code still can.
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

// Stored as the background choice by cmd_clear_Click and turned into the plain base colour of
// txt_bg by button_face.
constexpr qint32 button_face_number = static_cast<qint32>(0x8000000Fu);
const QColor found_colour(0, 255, 0);   // 65280
const QColor missing_colour(255, 0, 0); // 255
// Path on the web server that the connection check fetches.
const QString check_page = QStringLiteral("/merovandilstek/merovandilstek_pub/merovandilstek_pub.htm");

QColor button_face() {
    return colour_number::to_colour(button_face_number);
}

QString or_else(const QString &text, const QString &fallback) {
    return text.isEmpty() ? fallback : text;
}

void set_base(QLineEdit *box, const QColor &c) {
    QPalette p = box->palette();
    p.setColor(QPalette::Base, c);
    box->setPalette(p);
}

void set_face(QPushButton *button, const QColor &c) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, c);
    button->setPalette(p);
}

// The colour number of a plain colour: red + 256 x green + 65536 x blue.
qint32 number_of(const QColor &c) {
    // For example, red 0, green 255, blue 0 gives 0 + 256 x 255 + 0 = 65280, the number noted
    // beside found_colour.
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

// ticked falls through to Checked, and so does any number cast into Box outside the three values,
// which therefore shows as ticked.
Qt::CheckState check_state_of(option_values::Box box) {
    switch (box) {
    case option_values::unticked:
        return Qt::Unchecked;
    case option_values::greyed:
        return Qt::PartiallyChecked;
    case option_values::ticked:
        break;
    }
    return Qt::Checked;
}

// The inverse of check_state_of, so a box state read back through values() goes through Box
// unchanged.
option_values::Box box_of(Qt::CheckState state) {
    switch (state) {
    case Qt::Unchecked:
        return option_values::unticked;
    case Qt::PartiallyChecked:
        return option_values::greyed;
    case Qt::Checked:
        break;
    }
    return option_values::ticked;
}

Qt::CheckState state_of(double value) {
    return check_state_of(option_values::box_of(value));
}

} // namespace

Dialog3::Dialog3(QWidget &window, Settings &settings, const LanguageTexts &texts, Options &options)
    : QDialog(&window), settings_(settings), texts_(texts), options_(options) {
    setObjectName(QStringLiteral("Dialog3"));
    setModal(true);
    setWindowTitle(QStringLiteral("Merovandilstek Options"));
    setFixedSize(540, 392);
    setAutoFillBackground(true);

    // The helpers only create and name controls; there is no layout, and every control gets its
    // fixed geometry in Form_Load.
    auto button = [this](const char *name) { return make_named<QPushButton>(this, name); };
    auto line = [this](const char *name) { return make_named<QLineEdit>(this, name); };
    auto box = [this](const char *name) -> QCheckBox * { return make_named<BoxOfThree>(this, name); };
    // Typed text stays as typed, as in the record sheet's boxes.
    auto combo = [this](const char *name) { return controls::combo(this, name); };

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(false);
    TabStrip1->setDrawBase(false);
    cadre = new QFrame(this);
    cadre->setFrameShape(QFrame::StyledPanel);
    OKButton = button("OKButton");
    OKButton->setText(QStringLiteral("OK"));
    OKButton->setDefault(true);
    CancelButton = button("CancelButton");
    // After each check result is shown, Timer1 returns the check button to its plain caption and
    // colour 3000 ms later, in Timer1_Timer.
    Timer1 = new VbTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->set_interval(3000);
    Inet1 = new inet::Transfer(this);
    Inet1->setObjectName(QStringLiteral("Inet1"));

    txt_bg = line("txt_bg");
    txt_bg->setReadOnly(true);
    cmd_bg = button("cmd_bg");
    cmd_color = button("cmd_color");
    cmd_clear = button("cmd_clear");
    cmd_ambience = button("cmd_ambience");
    txt_bg_t = line("txt_bg_t");
    txt_bg_t->setReadOnly(true);
    txt_bg_t->setFrame(false);
    txt_bg_t->setFocusPolicy(Qt::NoFocus);
    set_base(txt_bg_t, QColor(137, 158, 186));
    txt_timer_bg = line("txt_timer_bg");
    chk_fscreen = box("chk_fscreen");

    Option1 = new QRadioButton(this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(this);
    Option2->setObjectName(QStringLiteral("Option2"));
    cbo_acces_type = combo("cbo_acces_type");
    cbo_Protocol = combo("cbo_Protocol");
    txt_password = line("txt_password");
    // The proxy password is never shown, not even while it is typed.
    txt_password->setEchoMode(QLineEdit::Password);
    txt_proxy = line("txt_proxy");
    txt_port = line("txt_port");
    txt_user_name = line("txt_user_name");
    cmd_check = button("cmd_check");

    chk_mot1 = box("chk_mot1");
    chk_mot2 = box("chk_mot2");
    chk_mot3 = box("chk_mot3");
    chk_mot4 = box("chk_mot4");
    chk_poisson = box("chk_poisson");
    chk_plante = box("chk_plante");
    chk_matériel = box("chk_matériel");
    chk_analyse = box("chk_analyse");
    chk_agenda = box("chk_agenda");
    chk_étang = box("chk_étang");
    chk_maladie = box("chk_maladie");

    // Slot 0 stays empty so txt_a[k] matches parameter k from 1 to 12, as names[] does in
    // option_values::Values.
    txt_a.resize(13);
    for (int i = 1; i <= 12; ++i) {
        txt_a[i] = new QLineEdit(this);
        txt_a[i]->setObjectName(QStringLiteral("txt_a%1").arg(i));
        txt_a[i]->setToolTip(QStringLiteral("Param %1").arg(i));
    }
    chk_co2 = new QCheckBox(QStringLiteral("CO2"), this);
    chk_co2->setObjectName(QStringLiteral("chk_co2"));
    cmd_reset = button("cmd_reset");
    cmd_reset->setText(QStringLiteral("Reset"));

    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // toggled also fires for the button being unticked; only the button turning on runs its
    // handler, so a switch runs one handler, not two.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    // editTextChanged fires on each keystroke and on setEditText, so the entry check runs for
    // typed text and for text set by code alike.
    connect(cbo_acces_type, &QComboBox::editTextChanged, this, [this] { cbo_acces_type_Change(); });
    connect(cbo_Protocol, &QComboBox::editTextChanged, this, [this] { cbo_Protocol_Change(); });
    connect(cmd_bg, &QPushButton::clicked, this, [this] { cmd_bg_Click(); });
    connect(cmd_color, &QPushButton::clicked, this, [this] { cmd_color_Click(); });
    connect(cmd_clear, &QPushButton::clicked, this, [this] { cmd_clear_Click(); });
    connect(cmd_ambience, &QPushButton::clicked, this, [this] { cmd_ambience_Click(); });
    connect(cmd_check, &QPushButton::clicked, this, [this] { cmd_check_Click(); });
    connect(txt_timer_bg, &QLineEdit::textChanged, this, [this] { txt_timer_bg_Change(); });
    // k is captured by value, so each name box reports its own number.
    for (int k = 1; k <= 12; ++k)
        connect(txt_a[k], &QLineEdit::textChanged, this, [this, k] { txt_a_Change(k); });
    connect(chk_co2, &QCheckBox::toggled, this, [this] { chk_co2_Click(); });
    connect(cmd_reset, &QPushButton::clicked, this, [this] { cmd_reset_Click(); });
    // Any tick change of a word box recuts the subject, whether it comes from the user or from
    // code; take blocks signals, and restore_opening_state calls cut_subject itself after
    // restoring the ticks quietly.
    for (QCheckBox *b : {chk_mot1, chk_mot2, chk_mot3, chk_mot4})
        connect(b, &QCheckBox::toggled, this, [this] { chk_mot_Click(); });

    Form_Load();
}

QString Dialog3::lng(int n) const {
    return texts_.at(n);
}

Dialog3::~Dialog3() = default;

void Dialog3::show_settings(const Settings &settings) {
    cbo_acces_type->setEditText(settings.get(SettingsLine::access_type));
    txt_password->setText(settings.get(SettingsLine::proxy_password));
    cbo_Protocol->setEditText(settings.get(SettingsLine::protocol));
    txt_proxy->setText(settings.get(SettingsLine::proxy_address));
    txt_port->setText(settings.get(SettingsLine::proxy_port));
    txt_user_name->setText(settings.get(SettingsLine::proxy_user));

    // Any text other than exactly "0", including an empty line, chooses the proxy button.
    if (settings.get(SettingsLine::use_proxy) != QStringLiteral("0")) {
        Option1->setChecked(false);
        Option2->setChecked(true);
    } else {
        Option1->setChecked(true);
        Option2->setChecked(false);
    }

    const QList<QCheckBox *> boxes = filter_boxes();
    for (int k = 0; k < boxes.size(); ++k)
        // A missing digit or another character reads as an unticked box.
        boxes[k]->setCheckState(state_of(std::max(0, settings.search_switch(SearchSwitch(k + 1)))));

    txt_timer_bg->setText(settings.get(SettingsLine::idle_delay));
    // Signals are not blocked here: a change to ticked emits toggled and runs chk_co2_Click, with
    // its search for the ph* and kh* names.
    chk_co2->setChecked(value_text::val(settings.get(SettingsLine::compute_co2)) != 0);
    chk_fscreen->setCheckState(state_of(value_text::val(settings.get(SettingsLine::full_screen))));
}

// Only the button to be ticked is set; auto-exclusivity unticks the other, and the toggled signal
// runs the matching Option handler.
void Dialog3::show_connection(bool through_proxy) {
    if (through_proxy)
        Option2->setChecked(true);
    else
        Option1->setChecked(true);
}

// Reads every option control into a Values; connection stays none only while neither radio button
// is ticked, as after Form_Load and before anything sets one.
option_values::Values Dialog3::values() const {
    option_values::Values v;
    v.access_type = cbo_acces_type->currentText();
    v.password = txt_password->text();
    v.protocol = cbo_Protocol->currentText();
    v.proxy = txt_proxy->text();
    v.port = txt_port->text();
    v.user = txt_user_name->text();
    v.connection = Option1->isChecked()   ? option_values::Connection::direct
                   : Option2->isChecked() ? option_values::Connection::proxy
                                          : option_values::Connection::none;
    const QList<QCheckBox *> boxes = filter_boxes();
    for (int k = 0; k < option_values::switch_count; ++k)
        v.switches[k] = box_of(boxes[k]->checkState());
    v.idle_delay = txt_timer_bg->text();
    v.co2 = chk_co2->isChecked();
    v.full_screen = box_of(chk_fscreen->checkState());
    // Whether full screen may be chosen is read from the box's enabled state, so take can hand it
    // back.
    v.full_screen_allowed = chk_fscreen->isEnabled();
    for (int k = 1; k <= option_values::name_count; ++k)
        v.names[k] = txt_a[k]->text();
    for (int k = 0; k < option_values::word_count; ++k)
        v.word_captions[k] = boxes[k]->text();
    return v;
}

void Dialog3::take(const option_values::Values &v) {
    // What the values hold was shown plainly: each control's handling had nothing to do beyond
    // what is set here, and what it did elsewhere (the subject cut by the word boxes) is done.
    std::vector<QSignalBlocker> quiet;
    // Every child is blocked, not only the controls set here, so handlers such as txt_a_Change,
    // chk_co2_Click and chk_mot_Click stay silent; the proxy fields' enabled state is therefore
    // set by hand below instead of through Option1_Click or Option2_Click. The blockers release
    // when the function ends.
    for (QWidget *w : findChildren<QWidget *>())
        quiet.emplace_back(w);
    cbo_acces_type->setEditText(v.access_type);
    txt_password->setText(v.password);
    cbo_Protocol->setEditText(v.protocol);
    txt_proxy->setText(v.proxy);
    txt_port->setText(v.port);
    txt_user_name->setText(v.user);
    // With connection none, neither radio button nor the proxy fields change.
    if (v.connection == option_values::Connection::direct) {
        Option1->setChecked(true);
        set_proxy_fields_enabled(false);
    } else if (v.connection == option_values::Connection::proxy) {
        Option2->setChecked(true);
        set_proxy_fields_enabled(true);
    }
    const QList<QCheckBox *> boxes = filter_boxes();
    for (int k = 0; k < option_values::switch_count; ++k)
        boxes[k]->setCheckState(check_state_of(v.switches[k]));
    // The captions are set after the ticks, and only on the first four boxes, the word boxes.
    for (int k = 0; k < option_values::word_count; ++k)
        boxes[k]->setText(v.word_captions[k]);
    txt_timer_bg->setText(v.idle_delay);
    chk_co2->setChecked(v.co2);
    chk_fscreen->setCheckState(check_state_of(v.full_screen));
    chk_fscreen->setEnabled(v.full_screen_allowed);
    for (int k = 1; k <= option_values::name_count; ++k)
        txt_a[k]->setText(v.names[k]);
}

void Dialog3::allow_full_screen(bool allowed) {
    chk_fscreen->setEnabled(allowed);
}

// Same order as filter_boxes from position 4 onward: the seven kind boxes.
std::array<bool, 7> Dialog3::kinds_ticked() const {
    return {chk_poisson->isChecked(), chk_plante->isChecked(), chk_matériel->isChecked(),
            chk_analyse->isChecked(), chk_agenda->isChecked(), chk_étang->isChecked(),
            chk_maladie->isChecked()};
}

std::array<bool, 4> Dialog3::words_ticked() const {
    return {chk_mot1->isChecked(), chk_mot2->isChecked(), chk_mot3->isChecked(), chk_mot4->isChecked()};
}

// k must be 0 to 3, the word box's position in filter_boxes.
void Dialog3::show_word(int k, const QString &caption) {
    const std::array<QCheckBox *, 4> boxes = {chk_mot1, chk_mot2, chk_mot3, chk_mot4};
    boxes[k]->setText(caption);
}

// k is 1 to 12, the parameter's number; a change of text runs txt_a_Change for that box.
void Dialog3::show_parameter_name(int k, const QString &name) {
    txt_a[k]->setText(name);
}

// show_settings, values, take and page 3 all index the boxes by this order.
QList<QCheckBox *> Dialog3::filter_boxes() const {
    return {chk_mot1,     chk_mot2,    chk_mot3,   chk_mot4,  chk_poisson, chk_plante,
            chk_matériel, chk_analyse, chk_agenda, chk_étang, chk_maladie};
}

// Pages are numbered 1 to 4, one more than the tab index; any other number gives an empty list, so
// TabStrip1_Click with no current tab (index -1, page 0) shows nothing.
QList<QWidget *> Dialog3::page(int index) const {
    switch (index) {
    case 1:
        return {txt_bg, cmd_bg, cmd_clear, cmd_color, cmd_ambience, txt_bg_t, txt_timer_bg, chk_fscreen};
    case 2:
        return {cbo_acces_type, cbo_Protocol, txt_password, txt_port, txt_proxy,
                txt_user_name,  Option1,      Option2,      cmd_check};
    case 3: {
        QList<QWidget *> l;
        for (QCheckBox *c : filter_boxes())
            l.append(c);
        return l;
    }
    case 4: {
        QList<QWidget *> l;
        for (int i = 1; i <= 12; ++i)
            l.append(txt_a[i]);
        l.append(chk_co2);
        l.append(cmd_reset);
        return l;
    }
    default:
        return {};
    }
}

void Dialog3::Form_Load() {
    // An empty result means no button has closed the dialog yet.
    résultat_dialog_.clear();
    txt_bg_t->setText(lng(269));
    CancelButton->setText(lng(45));
    cmd_check->setText(lng(271));

    {
        // Blocked so that refilling the lists does not run cbo_acces_type_Change or
        // cbo_Protocol_Change.
        const QSignalBlocker a(cbo_acces_type), p(cbo_Protocol);
        cbo_acces_type->clear();
        cbo_acces_type->addItems(option_values::access_types());
        cbo_Protocol->clear();
        cbo_Protocol->addItems(option_values::protocols());
    }
    txt_port->setText(QStringLiteral("80"));
    QPalette window = palette();
    window.setColor(QPalette::Window, QColor(137, 158, 186));
    setPalette(window);

    cmd_bg->setText(lng(266));
    cmd_clear->setText(lng(267));
    cmd_color->setText(lng(268));
    cbo_acces_type->setToolTip(QStringLiteral("Access type"));
    cbo_Protocol->setToolTip(QStringLiteral("Protocol"));
    txt_password->setToolTip(QStringLiteral("Password"));
    txt_proxy->setToolTip(QStringLiteral("Proxy"));
    txt_port->setToolTip(QStringLiteral("Port"));
    txt_user_name->setToolTip(QStringLiteral("User Name"));
    // The four word captions start as the same texts that Values holds by default.
    for (int i = 1; i <= 4; ++i)
        filter_boxes()[i - 1]->setText(QStringLiteral(" Select Word %1").arg(i));
    // The kind boxes speak the user's language once its texts are loaded.
    chk_poisson->setText(or_else(lng(114), QStringLiteral(" Poissons")));
    chk_plante->setText(or_else(lng(115), QStringLiteral(" Plante")));
    chk_matériel->setText(or_else(lng(116), QStringLiteral(" Matériel")));
    chk_analyse->setText(or_else(lng(94), QStringLiteral(" Analyse")));
    chk_agenda->setText(or_else(lng(163), QStringLiteral(" Agenda")));
    chk_étang->setText(or_else(lng(118), QStringLiteral(" Etang")));
    chk_maladie->setText(or_else(lng(201), QStringLiteral(" Maladie")));
    chk_fscreen->setText(QStringLiteral("Full Screen"));
    Option1->setText(QStringLiteral(" Without proxy"));
    Option2->setText(QStringLiteral(" With Proxy"));
    cmd_ambience->setText(lng(318));
    // An ambience text that from_text cannot read falls back to 0 through value_or.
    set_face(cmd_ambience,
             colour_number::to_colour(colour_number::from_text(options_.couleur_ambiance()).value_or(0)));

    // The tabs first: the strip is as high as its tabs make it.
    {
        // Signals stay blocked while the tabs are rebuilt, and TabStrip1_Click runs once
        // afterwards, so only the first page is shown.
        const QSignalBlocker b(TabStrip1);
        while (TabStrip1->count() > 0)
            TabStrip1->removeTab(0);
        TabStrip1->addTab(lng(266));
        TabStrip1->addTab(lng(270));
        TabStrip1->addTab(QStringLiteral("Filtres"));
        TabStrip1->addTab(lng(94));
        TabStrip1->setCurrentIndex(0);
    }
    TabStrip1_Click();

    // Every page lies inside the frame under the tab strip, placed from the strip's left edge,
    // top edge and width.
    const int left = 10, top = 10, width = 520;
    TabStrip1->setGeometry(left, top, width, TabStrip1->sizeHint().height());
    // The frame starts one pixel above the strip's bottom edge so the two join: with a strip 30
    // high, frame_top is 10 + 30 - 1 = 39, and each page's first row sits at y = 54.
    const int frame_top = top + TabStrip1->height() - 1;
    cadre->setGeometry(left, frame_top, width, 300);
    cadre->lower();
    // With width 520, col2 = 10 + 260 + 10 = 280 and half = 225, so a left column spanning 25 to
    // 250 and a right one spanning 280 to 505 both fit inside the frame.
    const int x = left + 15, y = frame_top + 15, col2 = left + width / 2 + 10;
    const int half = width / 2 - 35;
    txt_bg->setGeometry(x, y, width - 200, 24);
    cmd_bg->setGeometry(left + width - 170, y, 155, 26);
    cmd_color->setGeometry(left + width - 170, y + 34, 155, 26);
    cmd_clear->setGeometry(left + width - 170, y + 68, 155, 26);
    cmd_ambience->setGeometry(left + width - 170, y + 120, 155, 26);
    txt_bg_t->setGeometry(x, y + 170, width - 110, 24);
    txt_timer_bg->setGeometry(left + width - 85, y + 170, 70, 24);
    chk_fscreen->setGeometry(x, y + 215, half, 24);

    Option1->setGeometry(x, y, half, 24);
    Option2->setGeometry(x, y + 28, half, 24);
    cbo_acces_type->setGeometry(x, y + 70, half, 26);
    cbo_Protocol->setGeometry(col2, y + 70, half, 26);
    txt_proxy->setGeometry(x, y + 110, half, 24);
    txt_port->setGeometry(col2, y + 110, 80, 24);
    txt_user_name->setGeometry(x, y + 145, half, 24);
    txt_password->setGeometry(col2, y + 145, half, 24);
    cmd_check->setGeometry(x, y + 200, half, 30);
    for (QLineEdit *w : {txt_proxy, txt_port, txt_user_name, txt_password})
        w->setPlaceholderText(w->toolTip());

    const QList<QCheckBox *> boxes = filter_boxes();
    for (int i = 0; i < 4; ++i)
        boxes[i]->setGeometry(x, y + 28 * i, half, 24);
    for (int i = 4; i < boxes.size(); ++i)
        boxes[i]->setGeometry(col2, y + 28 * (i - 4), half, 24);

    // Names 1 to 6 go in the left column and 7 to 12 in a second one 160 pixels over, with rows 34
    // apart: name 8 lands at x + 160, y + 34.
    for (int i = 1; i <= 12; ++i)
        txt_a[i]->setGeometry(i <= 6 ? x : x + 160, y + 34 * ((i - 1) % 6), 145, 26);
    chk_co2->setGeometry(x + 330, y, 120, 24);
    cmd_reset->setGeometry(x + 330, y + 34, 120, 26);

    OKButton->setGeometry(left + width - 230, 352, 110, 30);
    CancelButton->setGeometry(left + width - 110, 352, 110, 30);

    set_base(txt_bg, button_face());
    // The stored background is shown by its kind: a picture as its path text, a colour as the
    // box's base with no text, and nothing when unset, over the button face just set.
    const QString fond = options_.fond_choisi();
    switch (idle_background::classify(fond)) {
    case idle_background::Kind::unset:
        txt_bg->clear();
        break;
    case idle_background::Kind::picture:
        txt_bg->setText(fond);
        break;
    case idle_background::Kind::colour:
        txt_bg->clear();
        set_base(txt_bg, colour_number::to_colour(colour_number::from_text(fond).value_or(0)));
        break;
    }

    // Form_Load ticks neither radio button, so Option1 is unticked here and the proxy fields and
    // the check button start enabled.
    set_proxy_fields_enabled(!Option1->isChecked());
    cmd_check->setEnabled(!Option1->isChecked());
}

void Dialog3::cacher_pages() {
    for (int i = 1; i <= 4; ++i)
        for (QWidget *w : page(i))
            w->hide();
}

void Dialog3::TabStrip1_Click() {
    cacher_pages();
    // currentIndex counts from 0 and pages from 1, hence the + 1.
    for (QWidget *w : page(TabStrip1->currentIndex() + 1))
        w->show();
}

// index counts from 1, like page; the blocker stops currentChanged so TabStrip1_Click runs exactly
// once, even when the tab does not change.
void Dialog3::select_tab(int index) {
    {
        const QSignalBlocker b(TabStrip1);
        TabStrip1->setCurrentIndex(index - 1);
    }
    TabStrip1_Click();
}

void Dialog3::set_proxy_fields_enabled(bool on) {
    for (QWidget *w : {static_cast<QWidget *>(cbo_acces_type), static_cast<QWidget *>(txt_password),
                       static_cast<QWidget *>(cbo_Protocol), static_cast<QWidget *>(txt_proxy),
                       static_cast<QWidget *>(txt_port), static_cast<QWidget *>(txt_user_name)})
        w->setEnabled(on);
}

void Dialog3::Option1_Click() {
    set_proxy_fields_enabled(false);
}

void Dialog3::Option2_Click() {
    set_proxy_fields_enabled(true);
}

void Dialog3::cbo_acces_type_Change() {
    // A text that does not start with a whole number from 0 to 2 is replaced by the list's second
    // entry; setEditText runs this handler again, now with an entry that passes.
    if (!option_values::acceptable_entry(cbo_acces_type->currentText(), 2))
        cbo_acces_type->setEditText(cbo_acces_type->itemText(1));
}

void Dialog3::cbo_Protocol_Change() {
    // Same rule for the protocol list, with numbers from 0 to 5.
    if (!option_values::acceptable_entry(cbo_Protocol->currentText(), 5))
        cbo_Protocol->setEditText(cbo_Protocol->itemText(1));
}

void Dialog3::txt_timer_bg_Change() {
    // For example, "12" becomes "10" and "-3" becomes "0", each with a beep; the rewrite runs this
    // handler again, and the new text passes.
    const double minutes = value_text::kept_number(txt_timer_bg->text().trimmed());
    if (minutes > 10) {
        txt_timer_bg->setText(QStringLiteral("10"));
        prompts::beep();
    } else if (minutes < 0) {
        txt_timer_bg->setText(QStringLiteral("0"));
        prompts::beep();
    }
}

void Dialog3::cmd_bg_Click() {
    set_base(txt_bg, button_face());
    // The chooser opens in the user's pictures folder and offers only .jpg files; an empty path
    // means the chooser was cancelled.
    const QString path =
        prompts::open_file(this, lng(266), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                           QStringLiteral("Picture file (*.jpg *.JPG)"));
    if (path.isEmpty()) return;
    // The setting is kept in the settings file, whose characters are those of Windows-1252.
    if (!text_file::representable(path)) {
        prompts::message(this, texts_.own(own_messages::picture_path_not_storable).arg(path), QString(),
                         prompts::Icon::warning);
        return;
    }
    txt_bg->setText(path);
    // Options takes the path at once, before OK; Cancel or reject undo it through
    // restore_opening_state.
    set_base(txt_bg, button_face());
    options_.set_fond_choisi(path);
}

void Dialog3::cmd_color_Click() {
    const std::optional<QColor> c = prompts::color(this, txt_bg->palette().color(QPalette::Base));
    // Black is what the colour dialog gave back when it was cancelled: it never counts as a choice.
    if (!c || number_of(*c) == 0) return;
    // The choice reaches Options as a decimal colour number: a pure blue (0, 0, 255) is stored as
    // 65536 x 255 = 16711680.
    options_.set_fond_choisi(QString::number(number_of(*c)));
    txt_bg->clear();
    set_base(txt_bg, *c);
}

void Dialog3::cmd_clear_Click() {
    set_base(txt_bg, button_face());
    txt_bg->clear();
    // Clearing stores button_face_number as the choice and gives the box the matching base.
    options_.set_fond_choisi(QString::number(button_face_number));
}

void Dialog3::cmd_ambience_Click() {
    const std::optional<QColor> c = prompts::color(this, cmd_ambience->palette().color(QPalette::Button));
    if (!c || number_of(*c) == 0) return;
    // The lng(319) message shows before the colour is applied; like the background, the ambience
    // goes to Options at once, and a cancel undoes it.
    prompts::message(this, lng(319));
    options_.set_couleur_ambiance(QString::number(number_of(*c)));
    set_face(cmd_ambience, *c);
}

void Dialog3::cmd_check_Click() {
    // check is a coroutine; check_task_ keeps it while it waits for the page.
    check_task_.start(check());
}

Task Dialog3::check() {
    // With the proxy chosen, the port must be a whole number from 1 to 65535 before any proxy
    // field reaches Inet1; otherwise the failure shows at once, and Timer1 clears it later.
    if (Option2->isChecked()) {
        const std::optional<long long> port = value_text::to_integer(txt_port->text(), 1, 65535);
        if (!port) {
            Timer1->set_enabled(true);
            show_check_result(false, texts_.own(own_messages::port_out_of_range).arg(txt_port->text()));
            co_return;
        }
        // Access type and protocol are the numbers val reads from the list texts, or 0 when
        // integer gives none.
        Inet1->access_type =
            value_text::integer<int>(value_text::val(cbo_acces_type->currentText())).value_or(0);
        Inet1->password = txt_password->text();
        Inet1->protocol = value_text::integer<int>(value_text::val(cbo_Protocol->currentText())).value_or(0);
        Inet1->proxy = txt_proxy->text();
        Inet1->remote_port = static_cast<int>(*port);
        Inet1->user_name = txt_user_name->text();
    } else {
        // Without the proxy, only access type and protocol are set; Inet1's other fields keep
        // whatever an earlier check gave them.
        Inet1->access_type = inet::use_default;
        Inet1->protocol = 1;
    }
    // Any transfer still running is cancelled first, and the button stays disabled until this
    // reply arrives.
    Inet1->cancel();
    cmd_check->setEnabled(false);
    const QString address = hosts::address(hosts::Server::web, check_page);
    const inet::Limits limits{check_timeout_ms, check_bytes, 0, QDeadlineTimer(QDeadlineTimer::Forever)};
    const inet::Reply r = co_await Inet1->get_text(address, limits);
    cmd_check->setEnabled(true);
    page_reçue_ = r.text;
    Timer1->set_enabled(true);
    // The page passes only if its text holds the expected word. A reply that arrived without the
    // word names the server address; a failed transfer shows its own message through texts_, or
    // its raw error when it carries no message.
    const bool found = page_reçue_.contains(QStringLiteral("Merovandilstek"));
    show_check_result(found, found  ? QString()
                             : r.ok ? texts_.own(own_messages::page_not_from_server)
                                          .arg(hosts::address(hosts::Server::web, check_page))
                             : r.message.isEmpty() ? r.error
                                                   : texts_.own(r.message));
}

// Puts the button and the timer back as a finished check does, with the memory message as the
// reason.
void Dialog3::check_failed() {
    cmd_check->setEnabled(true);
    Timer1->set_enabled(true);
    show_check_result(false, texts_.own(own_messages::run_out_of_memory));
}

// The result shows on the button itself; why the check failed shows when the mouse rests on it.
void Dialog3::show_check_result(bool found, const QString &reason) {
    cmd_check->setText(lng(found ? 272 : 273));
    set_face(cmd_check, found ? found_colour : missing_colour);
    cmd_check->setToolTip(reason);
}

void Dialog3::Timer1_Timer() {
    // The timer fires once: it turns itself off on its first tick.
    Timer1->set_enabled(false);
    cmd_check->setText(lng(271));
    set_face(cmd_check, button_face());
    cmd_check->setToolTip(QString());
}

void Dialog3::OKButton_Click() {
    résultat_dialog_ = QStringLiteral("OK");
    // OK keeps every change made while the dialog was open and only marks the settings as not
    // saved.
    settings_.set_saved(false);
    hide();
}

void Dialog3::CancelButton_Click() {
    résultat_dialog_ = QStringLiteral("Annuler");
    // Cancel sets the result "Annuler" and puts back what montrer recorded.
    restore_opening_state();
    hide();
}

// The close box and Escape: nothing chosen is kept, and the caller reads an empty word.
void Dialog3::reject() {
    résultat_dialog_.clear();
    restore_opening_state();
    hide();
}

void Dialog3::montrer() {
    // The state is recorded before exec, which blocks until a button, the close box or Escape
    // hides the dialog.
    remember_opening_state();
    exec();
}

void Dialog3::remember_opening_state() {
    // Each control keeps only what its kind needs: text and base colour for line boxes, current
    // text for lists, the tick for radio and check buttons, the face colour for push buttons, and
    // the enabled state for all.
    état_ouverture.clear();
    for (int i = 1; i <= 4; ++i) {
        for (QWidget *w : page(i)) {
            Saved s;
            s.control = w;
            s.enabled = w->isEnabled();
            if (auto *l = qobject_cast<QLineEdit *>(w)) {
                s.text = l->text();
                s.colour = l->palette().color(QPalette::Base);
            } else if (auto *c = qobject_cast<QComboBox *>(w)) {
                s.text = c->currentText();
            } else if (auto *r = qobject_cast<QRadioButton *>(w)) {
                // s.state holds a bool for radio buttons and a Qt::CheckState for check boxes, so
                // a greyed box comes back greyed.
                s.state = r->isChecked();
            } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
                s.state = b->checkState();
            } else if (auto *p = qobject_cast<QPushButton *>(w)) {
                s.colour = p->palette().color(QPalette::Button);
            }
            état_ouverture.append(s);
        }
    }
    // The Options values that handlers write while the dialog is open are recorded too, together
    // with the CO2 column markers.
    fond_ouverture = options_.background_choice();
    ambiance_ouverture = options_.couleur_ambiance();
    const parameter_names::Markers markers = options_.markers();
    num_ph_ouverture = markers.ph;
    num_kh_ouverture = markers.kh;
}

void Dialog3::restore_opening_state() {
    // If montrer never ran, nothing was recorded, and nothing is restored.
    if (état_ouverture.isEmpty()) return;
    // The columns of the CO2 computation go back with the names they were found in.
    options_.set_markers({num_ph_ouverture, num_kh_ouverture});
    // The controls go back to what they held, not through their handlers: the state at opening
    // was a consistent one already.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(état_ouverture.size());
    for (const Saved &s : état_ouverture)
        quiet.emplace_back(s.control);
    for (const Saved &s : état_ouverture) {
        if (auto *l = qobject_cast<QLineEdit *>(s.control)) {
            l->setText(s.text);
            set_base(l, s.colour);
        } else if (auto *c = qobject_cast<QComboBox *>(s.control)) {
            c->setEditText(s.text);
        } else if (auto *r = qobject_cast<QRadioButton *>(s.control)) {
            // Only the radio button that was ticked is set, and auto-exclusivity unticks the
            // other; with signals blocked, the proxy fields get their enabled state from s.enabled
            // instead of from the Option handlers.
            if (s.state) r->setChecked(true);
        } else if (auto *b = qobject_cast<QCheckBox *>(s.control)) {
            b->setCheckState(static_cast<Qt::CheckState>(s.state));
        } else if (auto *p = qobject_cast<QPushButton *>(s.control)) {
            // Only the ambience button's face is restored; other push buttons keep their current
            // face.
            if (p == cmd_ambience) set_face(p, s.colour);
        }
        s.control->setEnabled(s.enabled);
    }
    // The background and ambience choices go back in Options after the controls that show them.
    options_.set_background_choice(fond_ouverture);
    options_.set_couleur_ambiance(ambiance_ouverture);
    // The word boxes went back without their click handling: the subject words and the boxes'
    // captions follow the ticks restored, not the ones the user had clicked.
    options_.cut_subject();
}

// ------------------------------------------------------------------------------------- parameter names

namespace {
constexpr int name_length = 8;
const QColor ph_colour(0, 255, 0);   // 65280
const QColor kh_colour(255, 255, 0); // 65535
} // namespace

void Dialog3::txt_a_Change(int k) {
    QLineEdit *box = txt_a[k];
    // A name over eight characters is cut to its first eight with a beep: "NO3total1" becomes
    // "NO3total".
    if (box->text().size() > name_length) {
        prompts::beep();
        // Writing the shortened name runs this handling again, now with eight characters.
        box->setText(box->text().left(name_length));
        return;
    }
    // Box 12 holds the CO2 result and is never searched; when CO2 is unticked, nothing more runs.
    if (k > 11 || !chk_co2->isChecked()) return;
    check_co2();
    // Both tests run, so a list lacking both markers gives two messages; each failure clears the
    // markers and unticks CO2, and the untick runs chk_co2_Click, which clears them once more.
    if (!kh_trouvé) {
        prompts::message(this, QStringLiteral("Analyses kh* pas trouvée"));
        éfface_co2();
        chk_co2->setChecked(false);
    }
    if (!ph_trouvé) {
        prompts::message(this, QStringLiteral("Analyses ph* pas trouvée"));
        éfface_co2();
        chk_co2->setChecked(false);
    }
}

void Dialog3::check_co2() {
    // Setting box 12 runs txt_a_Change(12), which stops at once because k is above 11.
    txt_a[12]->setText(QStringLiteral("CO2"));
    ph_trouvé = kh_trouvé = false;
    // Names are compared in lower case, so "PH*" counts as "ph*". When several boxes match, the
    // last one sets the marker, and a name such as "ph*kh*" is coloured green and then yellow, so
    // it ends yellow.
    for (int k = 1; k <= 11; ++k) {
        const QString name = txt_a[k]->text().toLower();
        if (name.contains(QStringLiteral("ph*"))) {
            set_base(txt_a[k], ph_colour);
            ph_trouvé = true;
            // Each marker is set on its own; the other one is read back from Options.
            options_.set_markers({k, options_.markers().kh});
        }
        if (name.contains(QStringLiteral("kh*"))) {
            set_base(txt_a[k], kh_colour);
            kh_trouvé = true;
            options_.set_markers({options_.markers().ph, k});
        }
    }
}

void Dialog3::éfface_co2() {
    txt_a[12]->setText(QStringLiteral("***"));
    // Boxes 1 to 11 go back to the application's plain base colour, and both markers are set to 0.
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    for (int k = 1; k <= 11; ++k)
        set_base(txt_a[k], window);
    options_.set_markers({0, 0});
}

void Dialog3::chk_co2_Click() {
    // Ticking runs the search; each missing marker beeps, shows its message, clears the names and
    // unticks CO2. The untick re-enters this handler, and the last line clears again for that case
    // and for an untick by the user.
    if (chk_co2->isChecked()) {
        check_co2();
        if (!kh_trouvé) {
            prompts::beep();
            prompts::message(this, lng(314));
            éfface_co2();
            chk_co2->setChecked(false);
        }
        if (!ph_trouvé) {
            prompts::beep();
            prompts::message(this, lng(313));
            éfface_co2();
            chk_co2->setChecked(false);
        }
    }
    if (!chk_co2->isChecked()) éfface_co2();
}

void Dialog3::cmd_reset_Click() {
    // reset_names gives the names by position, and value yields an empty text if the list has
    // fewer than 12. Each setText runs txt_a_Change, so with CO2 ticked the markers are searched
    // again name by name; éfface_co2 then clears them whatever was found.
    const QStringList names = parameter_names::reset_names();
    for (int k = 1; k <= 12; ++k)
        txt_a[k]->setText(names.value(k - 1));
    éfface_co2();
}

void Dialog3::chk_mot_Click() {
    // Recuts the subject from the word boxes' current ticks on every tick change.
    options_.cut_subject();
}
