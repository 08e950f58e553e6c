/*
 * Builds the first-start dialog from two static tables: one entry per language column (heading
 * label and other-country button) and one entry per flag. `build` creates every widget from them,
 * stores each in its member through a member pointer and connects it to its click handler.
 * `Form_Load` then fills the country list. A flag click sets both country and language in the
 * `LanguageTexts` and hides the list. A language button sets only the language and shows the list,
 * and a pick in the list sets the country. OK records "OK" and hides the dialog, which ends the
 * `exec` that `montrer` started.
 */
#include "language/language_country_dialog.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <iterator>

#include "language/core/country_list.h"
#include "language/country_flags.h"
#include "language/language_texts.h"
#include "platform/core/value_text.h"

using country_flags::Flag;

// The six columns, one per language, left to right.
struct Dialog1::Column {
    const char *label_name;
    const char *label;
    const char *button_name;
    const char *button_caption;
    // Through these member pointers, `build` stores each control it creates in its named field and
    // connects it to its handler.
    QPushButton *Dialog1::*button;
    QLabel *Dialog1::*label_member;
    void (Dialog1::*button_click)();
    // Does not follow column order: the columns run French, Dutch, German, English, Spanish,
    // Italian, but their codes are 1, 4, 3, 2, 5, 6.
    int code;                  // language number
    const char *language_text; // what the language box shows after the number
};
// The order is the on-screen order, left to right. The `cmd_op_*_Click` handlers pass fixed
// indices 0 to 5 into this table, so reordering it means changing them too.
const Dialog1::Column Dialog1::columns[] = {
    {"lbl_français", "Français", "cmd_op_fr", "Autre pays", &Dialog1::cmd_op_fr, &Dialog1::lbl_français,
     &Dialog1::cmd_op_fr_Click, 1, "Français"},
    {"lbl_néerlandais", "Nederlands", "cmd_op_nl", "Andere land", &Dialog1::cmd_op_nl,
     &Dialog1::lbl_néerlandais, &Dialog1::cmd_op_nl_Click, 4, "Nederlands"},
    {"lbl_allemand", "Deutsche", "cmd_op_d", "Anderes Land", &Dialog1::cmd_op_d, &Dialog1::lbl_allemand,
     &Dialog1::cmd_op_d_Click, 3, "Deutsche"},
    {"lbl_anglais", "English", "cmd_op_gb", "Other country", &Dialog1::cmd_op_gb, &Dialog1::lbl_anglais,
     &Dialog1::cmd_op_gb_Click, 2, "English"},
    {"lbl_espagnol", "Español", "cmd_op_sp", "Otro país", &Dialog1::cmd_op_sp, &Dialog1::lbl_espagnol,
     &Dialog1::cmd_op_sp_Click, 5, "Espanol"},
    {"lbl_italiano", "Italiano", "cmd_op_i", "Altro paese", &Dialog1::cmd_op_i, &Dialog1::lbl_italiano,
     &Dialog1::cmd_op_i_Click, 6, "Italiano"},
};

// The flag pictures, in each column from the top.
struct Dialog1::FlagEntry {
    const char *name;
    FlagPicture *Dialog1::*member;
    void (Dialog1::*click)();
    int column;
    const char *tip;
    int country;
    Flag flag;
};
// `flag(index)` handlers pass fixed indices 0 to 12, so the order is binding. Within a column,
// entries are stacked top to bottom in table order. `country` is used as an index into
// `country_list::names()`, so it must be valid there. Belgium, 16, appears under three languages.
const Dialog1::FlagEntry Dialog1::flags[] = {
    {"pct_B_FR", &Dialog1::pct_B_FR, &Dialog1::pct_B_FR_Click, 0, "Belgique", 16, Flag::belgium},
    {"pct_F_FR", &Dialog1::pct_F_FR, &Dialog1::pct_F_FR_Click, 0, "France", 60, Flag::france},
    {"pct_CAN_FR", &Dialog1::pct_CAN_FR, &Dialog1::pct_CAN_FR_Click, 0, "Canada", 31, Flag::canada},
    {"pct_CH_FR", &Dialog1::pct_CH_FR, &Dialog1::pct_CH_FR_Click, 0, "Suisse", 166, Flag::switzerland},
    {"pct_B_NEE", &Dialog1::pct_B_NEE, &Dialog1::pct_B_NEE_Click, 1, "België", 16, Flag::belgium},
    {"pct_NL_NEE", &Dialog1::pct_NL_NEE, &Dialog1::pct_NL_NEE_Click, 1, "Nederland", 122, Flag::netherlands},
    {"pct_B_ALL", &Dialog1::pct_B_ALL, &Dialog1::pct_B_ALL_Click, 2, "Belgien", 16, Flag::belgium},
    {"pct_D_ALL", &Dialog1::pct_D_ALL, &Dialog1::pct_D_ALL_Click, 2, "Deutschland", 64, Flag::germany},
    {"pct_CH_ALL", &Dialog1::pct_CH_ALL, &Dialog1::pct_CH_ALL_Click, 2, "Die Schweiz", 166,
     Flag::switzerland},
    {"pct_GB_ANG", &Dialog1::pct_GB_ANG, &Dialog1::pct_GB_ANG_Click, 3, "England", 181, Flag::united_kingdom},
    {"pct_USA_ANG", &Dialog1::pct_USA_ANG, &Dialog1::pct_USA_ANG_Click, 3, "USA", 182, Flag::united_states},
    {"pct_SP_SP", &Dialog1::pct_SP_SP, &Dialog1::pct_SP_SP_Click, 4, "España", 160, Flag::spain},
    {"pct_i_ital", &Dialog1::pct_i_ital, &Dialog1::pct_i_ital_Click, 5, "Italia", 83, Flag::italy},
};

namespace {

// A flag's x is its column's left edge plus the centring margin: column 2 gives 15 + 190 + (95 −
// 60) / 2 = 222. Each further flag in a column sits 48 pixels lower, starting at 40.
constexpr int column_left = 15, column_width = 95, flags_top = 40, flag_step = 48;
const QSize flag_size(60, 40);

// "(" & Str(n) & ") ": the number keeps the blank that stands for its sign.
QString with_sign_blank(int n) {
    return QChar('(') + value_text::number_with_sign_blank(n) + QStringLiteral(") ");
}

} // namespace

Dialog1::Dialog1(LanguageTexts &texts, QWidget *parent) : QDialog(parent), texts_(texts) {
    setObjectName(QStringLiteral("Dialog1"));
    setModal(true);
    setWindowTitle(QStringLiteral("Language selection"));
    build();
    // Runs after `build` because it fills `cbo_pays`, which `build` creates.
    Form_Load();
}

Dialog1::~Dialog1() = default;

void Dialog1::build() {
    setFixedSize(600, 410);
    // Counts the flags placed so far in each column. After the loop each count is the column's
    // flag total, which places its button below the last flag. French has four flags, so its
    // button sits at 40 + 4×48 + 2 = 234; Dutch has two, so at 138.
    int rows[std::size(columns)] = {};
    for (const FlagEntry &f : flags) {
        auto *pic = new FlagPicture(f.flag, flag_size, this);
        pic->setObjectName(QString::fromUtf8(f.name));
        pic->setToolTip(QString::fromUtf8(f.tip));
        pic->move(column_left + f.column * column_width + (column_width - flag_size.width()) / 2,
                  flags_top + rows[f.column] * flag_step);
        ++rows[f.column];
        pic->on_click = [this, click = f.click] { (this->*click)(); };
        this->*f.member = pic;
    }
    QFont bold = font();
    bold.setBold(true);
    for (std::size_t i = 0; i < std::size(columns); ++i) {
        const Column &c = columns[i];
        const int left = column_left + static_cast<int>(i) * column_width;
        auto *label = new QLabel(QString::fromUtf8(c.label), this);
        label->setObjectName(QString::fromUtf8(c.label_name));
        label->setAlignment(Qt::AlignCenter);
        label->setFont(bold);
        label->setGeometry(left, 12, column_width - 5, 20);
        this->*c.label_member = label;
        auto *button = new QPushButton(QString::fromUtf8(c.button_caption), this);
        button->setObjectName(QString::fromUtf8(c.button_name));
        // Leaves OK as the only default button, so Enter does not press an other-country button
        // that happens to have focus.
        button->setAutoDefault(false);
        button->setGeometry(left, flags_top + rows[i] * flag_step + 2, column_width - 5, 26);
        connect(button, &QPushButton::clicked, this, [this, click = c.button_click] { (this->*click)(); });
        this->*c.button = button;
    }

    cbo_pays = new QComboBox(this);
    cbo_pays->setObjectName(QStringLiteral("cbo_pays"));
    cbo_pays->setEditable(false);
    cbo_pays->setGeometry(column_left, 282, 390, 26);
    cbo_pays->setMaxVisibleItems(20);
    // Hidden until an other-country button shows it.
    cbo_pays->setVisible(false);
    // A pick in the list, also of the entry already selected ("Albania" after loading).
    connect(cbo_pays, &QComboBox::activated, this, [this] { cbo_pays_Click(); });

    txt_pays = new QLineEdit(this);
    txt_pays->setObjectName(QStringLiteral("txt_pays"));
    // Both boxes are filled only by the click handlers; the user cannot type into them.
    txt_pays->setReadOnly(true);
    txt_pays->setGeometry(column_left, 322, 330, 26);
    txt_langue = new QLineEdit(this);
    txt_langue->setObjectName(QStringLiteral("txt_langue"));
    txt_langue->setReadOnly(true);
    txt_langue->setGeometry(column_left + 340, 322, 230, 26);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    OKButton->setGeometry(width() - 105, height() - 45, 90, 30);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
}

void Dialog1::Form_Load() {
    // While set, `cbo_pays_Click` returns at once. The call below therefore only runs through the
    // empty path: loading changes neither `txt_pays` nor the country number.
    chargement_en_cours = true;
    cbo_pays->clear();
    cbo_pays->addItems(country_list::names());
    cbo_pays->setCurrentIndex(1);
    cbo_pays_Click();
    résultat_dialog_.clear();
    chargement_en_cours = false;
}

QString Dialog1::pays() const {
    return txt_pays->text();
}

void Dialog1::montrer() {
    // Modal. OK and `reject` both end it by hiding the dialog.
    exec();
}

void Dialog1::OKButton_Click() {
    résultat_dialog_ = QStringLiteral("OK");
    hide();
}

// Clears the result and hides, so the caller sees an empty `résultat_dialog` and takes no values.
void Dialog1::reject() {
    résultat_dialog_.clear();
    hide();
}

void Dialog1::cbo_pays_Click() {
    if (chargement_en_cours) return;
    const int index = cbo_pays->currentIndex();
    // −1 when the list is empty or nothing is selected.
    if (index < 0) return;
    // The list index is written without the sign blank that `with_sign_blank` puts in the flag and
    // button texts.
    txt_pays->setText(QStringLiteral("(%1) ").arg(index) + cbo_pays->currentText());
    texts_.set_num_pays(index);
}

// Changes only the language. A country set earlier by a flag or the list stays in `txt_pays` until
// the list is used.
void Dialog1::language_button(int column) {
    const Column &c = columns[column];
    texts_.set_num_langue(c.code);
    txt_langue->setText(with_sign_blank(c.code) + QString::fromUtf8(c.language_text));
    cbo_pays->setVisible(true);
}

void Dialog1::flag(int index) {
    const FlagEntry &f = flags[index];
    const Column &c = columns[f.column];
    texts_.set_num_pays(f.country);
    // Depends on `f.country` being a valid index into `country_list::names()`.
    txt_pays->setText(with_sign_blank(f.country) + country_list::names()[f.country]);
    texts_.set_num_langue(c.code);
    txt_langue->setText(with_sign_blank(c.code) + QString::fromUtf8(c.language_text));
    // Hides the list, since the flag has already given the country.
    cbo_pays->setVisible(false);
}

void Dialog1::cmd_op_fr_Click() {
    language_button(0);
}
void Dialog1::cmd_op_nl_Click() {
    language_button(1);
}
void Dialog1::cmd_op_d_Click() {
    language_button(2);
}
void Dialog1::cmd_op_gb_Click() {
    language_button(3);
}
void Dialog1::cmd_op_sp_Click() {
    language_button(4);
}
void Dialog1::cmd_op_i_Click() {
    language_button(5);
}

void Dialog1::pct_B_FR_Click() {
    flag(0);
}
void Dialog1::pct_F_FR_Click() {
    flag(1);
}
void Dialog1::pct_CAN_FR_Click() {
    flag(2);
}
void Dialog1::pct_CH_FR_Click() {
    flag(3);
}
void Dialog1::pct_B_NEE_Click() {
    flag(4);
}
void Dialog1::pct_NL_NEE_Click() {
    flag(5);
}
void Dialog1::pct_B_ALL_Click() {
    flag(6);
}
void Dialog1::pct_D_ALL_Click() {
    flag(7);
}
void Dialog1::pct_CH_ALL_Click() {
    flag(8);
}
void Dialog1::pct_GB_ANG_Click() {
    flag(9);
}
void Dialog1::pct_USA_ANG_Click() {
    flag(10);
}
void Dialog1::pct_SP_SP_Click() {
    flag(11);
}
void Dialog1::pct_i_ital_Click() {
    flag(12);
}

void Dialog1::paintEvent(QPaintEvent *event) {
    // A light orange back with a band of pond water along the bottom.
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xE4, 0xC0));
    // The gradient begins 140 pixels above the bottom in the back colour, so it blends in. At the
    // fixed height of 410 it starts at 270. The child widgets are painted over this background.
    QLinearGradient water(0, height() - 140, 0, height());
    water.setColorAt(0, QColor(0xFF, 0xE4, 0xC0));
    water.setColorAt(1, QColor(0xB8, 0xDC, 0xE0));
    p.fillRect(QRect(0, height() - 140, width(), 140), water);
    QDialog::paintEvent(event);
}
