/*
 * Builds the manager window: a chooser of uploaded records above two alike blocks, one for the
 * data file and one for its picture. Each block has describing boxes, a room chooser, room and
 * status boxes, a GUID row, and Upload and Erase buttons. The window holds no logic of its own:
 * setters write the boxes, and every edit, choice and click is passed on as a signal naming its
 * Block. build_marks makes and lays out a block from a MarksLayout, and connect_marks wires it.
 * Two hidden combos keep, index for index, the record numbers and room codes behind the shown
 * entries.
 */
#include "online/frm_manager.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

#include "platform/core/value_text.h"
#include "widgets/named_controls.h"

namespace {

// The uploaded records for both record combos: column 0 the entries shown, column 1 the first
// line of each record, which the choice of an entry reads.
class RecordsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Replaces every record at once inside a model reset, so both combos drop their rows and read
    // afresh. entry is kept and called for a row only when that row is shown.
    void set(QVector<community_lists::Listed> records,
             std::function<QString(const community_lists::Listed &)> entry) {
        beginResetModel();
        records_ = std::move(records);
        entry_ = std::move(entry);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent) const override {
        return parent.isValid() ? 0 : int(records_.size());
    }
    int columnCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex &index, int role) const override {
        // Only display and edit texts are given; any other role, or a row past the end, gives an
        // empty value.
        if (!index.isValid() || index.row() >= records_.size() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const community_lists::Listed &r = records_[index.row()];
        // Column 1 is the record's first line as a decimal number: the text cbo_liste_zh shows,
        // and the one the choice of an entry turns back into a number. Without entry, column 0 is
        // empty.
        if (index.column() == 1) return QString::number(r.first);
        return entry_ ? entry_(r) : QString();
    }

private:
    QVector<community_lists::Listed> records_;
    std::function<QString(const community_lists::Listed &)> entry_;
};

// Answering 0 for SH_ComboBox_Popup makes the combo drop its list below the box instead of opening
// it over the current entry; every other hint goes to the base style.
class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QLineEdit *box(QWidget *parent, const char *name, bool read_only = true) {
    // Read-only unless asked otherwise: the boxes show what the setters write.
    auto *b = make_named<QLineEdit>(parent, name);
    b->setReadOnly(read_only);
    return b;
}

// A room combo: the user picks from the list; the program sets texts such as "No room selected".
QComboBox *room_combo(QWidget *parent, const char *name) {
    auto *c = make_named<QComboBox>(parent, name);
    // Editable only so that setEditText can show a text that is not an entry. The line edit is
    // read-only, nothing is inserted and no completer is offered, so typing changes nothing.
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setCompleter(nullptr);
    c->lineEdit()->setReadOnly(true);
    c->setMinimumWidth(170);
    return c;
}

QLabel *label(QWidget *parent, const char *caption) {
    return new QLabel(QString::fromUtf8(caption), parent);
}

} // namespace

// Where a block's boxes go: the describing boxes from the top (a box without a label spans the
// row), the room and status rows, the boxes below the status, the GUID row last; the two buttons
// in the last column.
struct frm_manager::MarksLayout {
    struct Row {
        const char *label; // nullptr: the box spans the row
        const char *box;
    };
    const char *frame_name;
    const char *title;
    std::initializer_list<Row> info;
    std::initializer_list<Row> after_status;
    // Object names of the block's own controls.
    const char *level, *room, *status, *guid, *upload, *erase, *guid_label;
    // Grid rows of the Upload and Erase buttons, in column 3. The file block puts them at rows 4
    // and 5, beside its status and uploaded-picture rows.
    int upload_row, erase_row;
};

// Every control is made and named first, then placed in the grid row by row.
frm_manager::Marks frm_manager::build_marks(const MarksLayout &l) {
    Marks m;
    m.frame = named(new QGroupBox(QString::fromUtf8(l.title), this), l.frame_name);
    QWidget *f = m.frame;
    for (const MarksLayout::Row &r : l.info)
        m.info.append(box(f, r.box));
    m.level = room_combo(f, l.level);
    m.room = box(f, l.room);
    m.status = box(f, l.status);
    m.guid = box(f, l.guid);
    for (const MarksLayout::Row &r : l.after_status)
        m.after_status.append(box(f, r.box));
    m.upload = named(new QPushButton(QStringLiteral("Upload"), f), l.upload);
    m.erase = named(new QPushButton(QStringLiteral("Erase"), f), l.erase);
    m.guid_label = named(label(f, "GUID:"), l.guid_label);

    auto *g = new QGridLayout(f);
    int row = 0;
    // Places a labelled box in columns 0 and 1, or an unlabelled one across all four columns, then
    // moves to the next row.
    auto add = [&](const MarksLayout::Row &r, QLineEdit *b) {
        if (r.label) {
            g->addWidget(label(f, r.label), row, 0);
            g->addWidget(b, row, 1);
        } else {
            g->addWidget(b, row, 0, 1, 4);
        }
        ++row;
    };
    // info and after_status were filled in the order of the same lists, so k pairs each row with
    // its box.
    int k = 0;
    for (const MarksLayout::Row &r : l.info)
        add(r, m.info[k++]);
    // The room row: the name chooser, then the box with the room's code.
    g->addWidget(label(f, "Room nb:"), row, 0);
    g->addWidget(m.level, row, 1);
    g->addWidget(m.room, row, 2);
    ++row;
    g->addWidget(label(f, "Upload:"), row, 0);
    g->addWidget(m.status, row, 1);
    ++row;
    k = 0;
    for (const MarksLayout::Row &r : l.after_status)
        add(r, m.after_status[k++]);
    // The GUID row comes last. For the file block that is row 6: three info rows, then the room,
    // status and uploaded-picture rows.
    g->addWidget(m.guid_label, row, 0);
    g->addWidget(m.guid, row, 1, 1, 3);
    g->addWidget(m.upload, l.upload_row, 3);
    g->addWidget(m.erase, l.erase_row, 3);
    return m;
}

void frm_manager::connect_marks(Block b) {
    const Marks &m = marks(b);
    // b is captured by value, so each block's signals name their own block.
    connect(m.room, &QLineEdit::textChanged, this, [this, b] { emit room_changed(b); });
    connect(m.status, &QLineEdit::textChanged, this, [this, b] { emit status_changed(b); });
    // activated comes only from the user's choice, not from setEditText or from the program
    // changing the entry.
    connect(m.level, &QComboBox::activated, this, [this, b](int i) { emit room_chosen(b, i); });
    connect(m.upload, &QPushButton::clicked, this, [this, b] { emit upload_clicked(b); });
    connect(m.erase, &QPushButton::clicked, this, [this, b] { emit erase_clicked(b); });
}

frm_manager::frm_manager() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frm_manager"));
    setWindowTitle(QStringLiteral("Manager Zuvela Hof"));

    // The record lists can hold a whole file's records: one model behind both combos holds where
    // each record starts, and an entry's text is made when it is shown. The combo keeps its width
    // rather than measuring every entry for it.
    auto *records = new RecordsModel(this);
    cbo_info_zh_ = make_named<QComboBox>(this, "cbo_info_zh");
    cbo_info_zh_->setModel(records);
    cbo_info_zh_->setMinimumWidth(420);
    cbo_info_zh_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // One line each: the list lays out the entries shown, not all of them. It drops down below
    // the box at the box's width, as a list does: a list opened over the box is first made as
    // wide as its widest entry, which measures every entry of a whole file.
    if (auto *list = qobject_cast<QListView *>(cbo_info_zh_->view())) list->setUniformItemSizes(true);
    auto *drop_down = new DropDownStyle;
    // QWidget::setStyle does not take ownership; parented to the combo, the style is deleted with
    // it.
    drop_down->setParent(cbo_info_zh_);
    cbo_info_zh_->setStyle(drop_down);
    // Hidden until set_records gives it entries.
    cbo_info_zh_->hide();
    cbo_liste_zh_ = make_named<QComboBox>(this, "cbo_liste_zh");
    cbo_liste_zh_->setModel(records);
    // The hidden twin reads column 1 of the same model, so its item i is record i's first line.
    cbo_liste_zh_->setModelColumn(1);
    cbo_liste_zh_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbo_liste_zh_->hide();
    // Room codes, index for index with the names in both room choosers; set_rooms fills all three
    // together.
    cbo_classes_ = make_named<QComboBox>(this, "cbo_classes");
    cbo_classes_->hide();

    // File block: three unlabelled info rows, the room and status rows, then the uploaded-picture
    // row. Upload sits beside the status and Erase beside the uploaded picture.
    marks(Block::file) = build_marks({"Frame2",
                                      "Data file",
                                      {{nullptr, "txt_ifo1"}, {nullptr, "txt_ifo2"}, {nullptr, "txt_ifo3"}},
                                      {{"Uploaded picture:", "txt_uploaded"}},
                                      "cbo_level_f",
                                      "txt_classe_f",
                                      "txt_status_f",
                                      "txt_guid_f",
                                      "cmd_upload_f",
                                      "cmd_erase_f",
                                      "lbl_guid_f",
                                      4,
                                      5});
    // Picture block: the name across a row, then width, height and weight. The room is row 4 and
    // the status row 5; the buttons sit beside the height and weight rows, 2 and 3.
    marks(Block::photo) = build_marks({"Frame1",
                                       "Picture data",
                                       {{nullptr, "txt_nom_photo"},
                                        {"Width:", "txt_largeur"},
                                        {"Height:", "txt_hauteur"},
                                        {"Weight:", "txt_poids"}},
                                       {},
                                       "cbo_level_p",
                                       "txt_classe_p",
                                       "txt_status_p",
                                       "txt_guid_p",
                                       "cmd_upload_p",
                                       "cmd_erase_p",
                                       "lbl_guid_p",
                                       2,
                                       3});
    connect_marks(Block::file);
    connect_marks(Block::photo);
    connect(uploaded_box(), &QLineEdit::textChanged, this, [this] { emit uploaded_changed(); });
    connect(cbo_info_zh_, &QComboBox::activated, this,
            [this](int i) { emit record_chosen(int(value_text::val(cbo_liste_zh_->itemText(i)))); });

    // Top to bottom: the record chooser, the file block, the picture block, and spare height
    // below.
    auto *v = new QVBoxLayout(this);
    v->addWidget(cbo_info_zh_);
    v->addWidget(marks(Block::file).frame);
    v->addWidget(marks(Block::photo).frame);
    v->addStretch();
}

frm_manager::~frm_manager() = default;

QLineEdit *frm_manager::uploaded_box() const {
    // The file block's first box after the status, txt_uploaded; the picture block has no box
    // there.
    return marks(Block::file).after_status.front();
}

void frm_manager::set_records(QVector<community_lists::Listed> records,
                              std::function<QString(const community_lists::Listed &)> entry) {
    static_cast<RecordsModel *>(cbo_info_zh_->model())->set(std::move(records), std::move(entry));
    // With records, the chooser is shown and the first is selected; with none it is hidden.
    // Selecting here sends no record_chosen, which only the user's choice emits.
    if (cbo_info_zh_->count() > 0) {
        cbo_info_zh_->show();
        cbo_info_zh_->setCurrentIndex(0);
    } else {
        cbo_info_zh_->hide();
    }
}

void frm_manager::set_rooms(const QVector<community_lists::Room> &rooms, const QString &none) {
    // All three combos are cleared and filled in one pass, so index i names the same room in each.
    // Clearing first keeps a second call from doubling the entries.
    QComboBox *level_f = marks(Block::file).level, *level_p = marks(Block::photo).level;
    level_f->clear();
    level_p->clear();
    cbo_classes_->clear();
    for (const community_lists::Room &r : rooms) {
        level_f->addItem(r.name);
        level_p->addItem(r.name);
        cbo_classes_->addItem(r.code);
    }
    // Both choosers then show `none` rather than any room.
    level_p->setEditText(none);
    level_f->setEditText(none);
}

QString frm_manager::room_code(int index) const {
    // An index outside the list gives an empty code.
    return cbo_classes_->itemText(index);
}

QString frm_manager::room_name(const QString &code, const QString &none) const {
    // An empty code is not looked up and gives `none`. Otherwise the code must match exactly, and
    // its index picks the name from the file block's chooser, which holds the same order.
    const int i = code.isEmpty() ? -1 : cbo_classes_->findText(code, Qt::MatchExactly);
    return i >= 0 ? marks(Block::file).level->itemText(i) : none;
}

QString frm_manager::room(Block b) const {
    return marks(b).room->text();
}

QString frm_manager::status(Block b) const {
    return marks(b).status->text();
}

QString frm_manager::guid(Block b) const {
    return marks(b).guid->text();
}

void frm_manager::set_room(Block b, const QString &code) {
    marks(b).room->setText(code);
}

void frm_manager::set_status(Block b, const QString &status) {
    marks(b).status->setText(status);
}

void frm_manager::set_guid(Block b, const QString &guid) {
    marks(b).guid->setText(guid);
}

void frm_manager::set_room_box_text(Block b, const QString &text) {
    marks(b).level->setEditText(text);
}

void frm_manager::set_record_lines(const QString &a, const QString &b, const QString &c) {
    const QVector<QLineEdit *> &info = marks(Block::file).info;
    info[0]->setText(a);
    info[1]->setText(b);
    info[2]->setText(c);
}

void frm_manager::clear_record_lines() {
    for (QLineEdit *b : marks(Block::file).info)
        b->clear();
}

void frm_manager::set_photo(const QString &name, const QString &width, const QString &height,
                            const QString &weight) {
    const QVector<QLineEdit *> &info = marks(Block::photo).info;
    info[0]->setText(name);
    info[1]->setText(width);
    info[2]->setText(height);
    info[3]->setText(weight);
}

QString frm_manager::uploaded() const {
    return uploaded_box()->text();
}

void frm_manager::set_uploaded(const QString &count) {
    uploaded_box()->setText(count);
}

void frm_manager::set_block_enabled(Block b, bool enabled) {
    marks(b).frame->setEnabled(enabled);
}

void frm_manager::set_block_title(Block b, const QString &title) {
    marks(b).frame->setTitle(title);
}

void frm_manager::set_block_colour(Block b, const QColor &c) {
    set_colour(marks(b).frame, c);
}

void frm_manager::set_room_colour(Block b, const QColor &c) {
    set_colour(marks(b).room, c);
}

void frm_manager::set_upload_enabled(Block b, bool enabled) {
    marks(b).upload->setEnabled(enabled);
}

void frm_manager::set_erase_enabled(Block b, bool enabled) {
    marks(b).erase->setEnabled(enabled);
}

void frm_manager::Form_Load(bool debug) {
    // Only the GUID box and its label follow `debug`; the other controls are left as they are.
    for (const Marks &m : blocks_) {
        m.guid_label->setVisible(debug);
        m.guid->setVisible(debug);
    }
}

void frm_manager::set_colour(QWidget *w, const QColor &c) {
    // A frame's caption is coloured by a style sheet. The colour is also kept in the
    // caption_colour property, because colour() cannot read it from the palette.
    if (qobject_cast<QGroupBox *>(w)) {
        // Only the caption takes the colour: a palette would colour every box inside the frame.
        w->setProperty("caption_colour", c);
        w->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(c.name()));
        return;
    }
    QPalette p = w->palette();
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

QColor frm_manager::colour(const QWidget *w) {
    if (qobject_cast<const QGroupBox *>(w)) {
        const QVariant c = w->property("caption_colour");
        // A frame never coloured here reads as black.
        return c.isValid() ? c.value<QColor>() : QColor(0, 0, 0);
    }
    return w->palette().color(QPalette::Text);
}
