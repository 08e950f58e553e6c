#pragma once

#include <QStringList>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>

#include "online/core/community_lists.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The community upload manager window: the marks of the record shown and of its current photo,
// and the list of uploaded records. The part that owns it fills it through these functions and
// follows its signals.
class frm_manager : public QWidget {
    Q_OBJECT
public:
    // The two blocks of marks: the record's data file and the photo shown.
    enum class Block { file, photo };

    frm_manager();
    ~frm_manager() override;

    // Fills the list of uploaded records and the first lines behind it, the first entry chosen;
    // an empty list is hidden. An entry's text is made by `entry` when the list shows it: a whole
    // file's records list without a text each.
    void set_records(QVector<community_lists::Listed> records,
                     std::function<QString(const community_lists::Listed &)> entry);
    // The rooms both blocks offer, by name, with their codes behind; each block's box then says
    // `none`.
    void set_rooms(const QVector<community_lists::Room> &rooms, const QString &none);
    // The code of the room at `index` of the blocks' lists.
    QString room_code(int index) const;
    // The name of the room with `code`, or `none` for a code the lists do not hold.
    QString room_name(const QString &code, const QString &none) const;

    // The marks a block shows: the room code, the upload status and the GUID.
    QString room(Block b) const;
    QString status(Block b) const;
    QString guid(Block b) const;
    void set_room(Block b, const QString &code);
    void set_status(Block b, const QString &status);
    void set_guid(Block b, const QString &guid);
    // The text of a block's room box (the room's name, or the words for no room).
    void set_room_box_text(Block b, const QString &text);

    // The three describing lines of the record shown; cleared when there is none.
    void set_record_lines(const QString &a, const QString &b, const QString &c);
    void clear_record_lines();
    // The photo shown: its path and, when its header was read, its size and weight.
    void set_photo(const QString &name, const QString &width, const QString &height, const QString &weight);
    // How many photos of the record are uploaded ("*" while they are counted).
    QString uploaded() const;
    void set_uploaded(const QString &count);

    void set_block_enabled(Block b, bool enabled);
    void set_block_title(Block b, const QString &title);
    void set_block_colour(Block b, const QColor &c);
    void set_room_colour(Block b, const QColor &c);
    void set_upload_enabled(Block b, bool enabled);
    void set_erase_enabled(Block b, bool enabled);

    // Shows the GUID boxes and their labels in debug mode only.
    void Form_Load(bool debug);

    // A frame's caption colour, a text box's text colour.
    static void set_colour(QWidget *w, const QColor &c);
    static QColor colour(const QWidget *w);

signals:
    // The user or the program changed a block's room, status, or the uploaded count.
    void room_changed(frm_manager::Block b);
    void status_changed(frm_manager::Block b);
    void uploaded_changed();
    // The user chose the room at `index` of a block's list.
    void room_chosen(frm_manager::Block b, int index);
    void upload_clicked(frm_manager::Block b);
    void erase_clicked(frm_manager::Block b);
    // The user chose an entry of the uploaded records: the first line of its record.
    void record_chosen(int first);

private:
    // One block of marks; the data file's and the photo's are built by the same hands.
    struct Marks {
        QGroupBox *frame = nullptr;
        QVector<QLineEdit *> info; // the describing boxes at the top
        QComboBox *level = nullptr;
        QLineEdit *room = nullptr, *status = nullptr, *guid = nullptr;
        QVector<QLineEdit *> after_status; // boxes below the status
        QPushButton *upload = nullptr, *erase = nullptr;
        QLabel *guid_label = nullptr;
    };
    struct MarksLayout;
    Marks build_marks(const MarksLayout &l);
    void connect_marks(Block b);
    QLineEdit *uploaded_box() const;
    Marks &marks(Block b) { return blocks_[b == Block::file ? 0 : 1]; }
    const Marks &marks(Block b) const { return blocks_[b == Block::file ? 0 : 1]; }

    QComboBox *cbo_info_zh_ = nullptr;
    QComboBox *cbo_liste_zh_ = nullptr;
    QComboBox *cbo_classes_ = nullptr;
    std::array<Marks, 2> blocks_;
};
