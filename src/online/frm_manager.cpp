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

#include "widgets/named_controls.h"

namespace {

// The uploaded records for both record combos: column 0 the entries shown, column 1 the first
// line of each record, which the choice of an entry reads.
class RecordsModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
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
        if (!index.isValid() || index.row() >= records_.size() ||
            (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        const community_lists::Listed &r = records_[index.row()];
        if (index.column() == 1) return QString::number(r.first);
        return entry_ ? entry_(r) : QString();
    }

private:
    QVector<community_lists::Listed> records_;
    std::function<QString(const community_lists::Listed &)> entry_;
};

class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QLineEdit *box(QWidget *parent, const char *name, bool read_only = true) {
    auto *b = make_named<QLineEdit>(parent, name);
    b->setReadOnly(read_only);
    return b;
}

// A room combo: the user picks from the list; the program sets texts such as "No room selected".
QComboBox *room_combo(QWidget *parent, const char *name) {
    auto *c = make_named<QComboBox>(parent, name);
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

frm_manager::frm_manager() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("frm_manager"));
    setWindowTitle(QStringLiteral("Manager Zuvela Hof"));

    // The record lists can hold a whole file's records: one model behind both combos holds where
    // each record starts, and an entry's text is made when it is shown. The combo keeps its width
    // rather than measuring every entry for it.
    auto *records = new RecordsModel(this);
    cbo_info_zh = make_named<QComboBox>(this, "cbo_info_zh");
    cbo_info_zh->setModel(records);
    cbo_info_zh->setMinimumWidth(420);
    cbo_info_zh->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // One line each: the list lays out the entries shown, not all of them. It drops down below
    // the box at the box's width, as a list does: a list opened over the box is first made as
    // wide as its widest entry, which measures every entry of a whole file.
    if (auto *list = qobject_cast<QListView *>(cbo_info_zh->view())) list->setUniformItemSizes(true);
    auto *drop_down = new DropDownStyle;
    drop_down->setParent(cbo_info_zh);
    cbo_info_zh->setStyle(drop_down);
    cbo_info_zh->hide();
    cbo_liste_zh = make_named<QComboBox>(this, "cbo_liste_zh");
    cbo_liste_zh->setModel(records);
    cbo_liste_zh->setModelColumn(1);
    cbo_liste_zh->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbo_liste_zh->hide();
    cbo_classes = make_named<QComboBox>(this, "cbo_classes");
    cbo_classes->hide();

    Frame2 = named(new QGroupBox(QStringLiteral("Data file"), this), "Frame2");
    txt_ifo1 = box(Frame2, "txt_ifo1");
    txt_ifo2 = box(Frame2, "txt_ifo2");
    txt_ifo3 = box(Frame2, "txt_ifo3");
    cbo_level_f = room_combo(Frame2, "cbo_level_f");
    txt_classe_f = box(Frame2, "txt_classe_f");
    txt_status_f = box(Frame2, "txt_status_f");
    txt_guid_f = box(Frame2, "txt_guid_f");
    txt_uploaded = box(Frame2, "txt_uploaded");
    cmd_upload_f = named(new QPushButton(QStringLiteral("Upload"), Frame2), "cmd_upload_f");
    cmd_erase_f = named(new QPushButton(QStringLiteral("Erase"), Frame2), "cmd_erase_f");
    lbl_guid_f = named(label(Frame2, "GUID:"), "lbl_guid_f");
    {
        auto *g = new QGridLayout(Frame2);
        g->addWidget(txt_ifo1, 0, 0, 1, 4);
        g->addWidget(txt_ifo2, 1, 0, 1, 4);
        g->addWidget(txt_ifo3, 2, 0, 1, 4);
        g->addWidget(label(Frame2, "Room nb:"), 3, 0);
        g->addWidget(cbo_level_f, 3, 1);
        g->addWidget(txt_classe_f, 3, 2);
        g->addWidget(label(Frame2, "Upload:"), 4, 0);
        g->addWidget(txt_status_f, 4, 1);
        g->addWidget(label(Frame2, "Uploaded picture:"), 5, 0);
        g->addWidget(txt_uploaded, 5, 1);
        g->addWidget(lbl_guid_f, 6, 0);
        g->addWidget(txt_guid_f, 6, 1, 1, 3);
        g->addWidget(cmd_upload_f, 4, 3);
        g->addWidget(cmd_erase_f, 5, 3);
    }

    Frame1 = named(new QGroupBox(QStringLiteral("Picture data"), this), "Frame1");
    txt_nom_photo = box(Frame1, "txt_nom_photo");
    txt_largeur = box(Frame1, "txt_largeur");
    txt_hauteur = box(Frame1, "txt_hauteur");
    txt_poids = box(Frame1, "txt_poids");
    cbo_level_p = room_combo(Frame1, "cbo_level_p");
    txt_classe_p = box(Frame1, "txt_classe_p");
    txt_status_p = box(Frame1, "txt_status_p");
    txt_guid_p = box(Frame1, "txt_guid_p");
    cmd_upload_p = named(new QPushButton(QStringLiteral("Upload"), Frame1), "cmd_upload_p");
    cmd_erase_p = named(new QPushButton(QStringLiteral("Erase"), Frame1), "cmd_erase_p");
    lbl_guid_p = named(label(Frame1, "GUID:"), "lbl_guid_p");
    {
        auto *g = new QGridLayout(Frame1);
        g->addWidget(txt_nom_photo, 0, 0, 1, 4);
        g->addWidget(label(Frame1, "Width:"), 1, 0);
        g->addWidget(txt_largeur, 1, 1);
        g->addWidget(label(Frame1, "Height:"), 2, 0);
        g->addWidget(txt_hauteur, 2, 1);
        g->addWidget(label(Frame1, "Weight:"), 3, 0);
        g->addWidget(txt_poids, 3, 1);
        g->addWidget(label(Frame1, "Room nb:"), 4, 0);
        g->addWidget(cbo_level_p, 4, 1);
        g->addWidget(txt_classe_p, 4, 2);
        g->addWidget(label(Frame1, "Upload:"), 5, 0);
        g->addWidget(txt_status_p, 5, 1);
        g->addWidget(lbl_guid_p, 6, 0);
        g->addWidget(txt_guid_p, 6, 1, 1, 3);
        g->addWidget(cmd_upload_p, 2, 3);
        g->addWidget(cmd_erase_p, 3, 3);
    }

    auto *v = new QVBoxLayout(this);
    v->addWidget(cbo_info_zh);
    v->addWidget(Frame2);
    v->addWidget(Frame1);
    v->addStretch();
}

frm_manager::~frm_manager() = default;

void frm_manager::set_records(QVector<community_lists::Listed> records,
                              std::function<QString(const community_lists::Listed &)> entry) {
    static_cast<RecordsModel *>(cbo_info_zh->model())->set(std::move(records), std::move(entry));
}

void frm_manager::Form_Load(bool debug) {
    for (QWidget *w : std::initializer_list<QWidget *>{lbl_guid_f, lbl_guid_p, txt_guid_f, txt_guid_p})
        w->setVisible(debug);
}

void frm_manager::set_colour(QWidget *w, const QColor &c) {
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
        return c.isValid() ? c.value<QColor>() : QColor(0, 0, 0);
    }
    return w->palette().color(QPalette::Text);
}
