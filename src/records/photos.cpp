// The photos of the record shown: the photo controls, the photo list and the upgrade of photo
// lines from before it, the photo area (frame, browsing, slide show) and the editing buttons.
#include "records/photos.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTreeView>
#include <algorithm>

#include "language/language_texts.h"
#include "platform/core/command_line.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "platform/core/vb_timer.h"
#include "platform/prompts.h"
#include "records/core/data_file.h"
#include "records/core/photo_fit.h"
#include "records/core/photo_list.h"
#include "records/core/photo_table.h"
#include "records/core/record_layout.h"
#include "records/core/record_store.h"
#include "records/core/shown_record.h"
#include "records/data_file_commands.h"
#include "records/frm_bg.h"
#include "records/photo_frame.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "settings/core/idle_countdown.h"
#include "settings/settings_file.h"
#include "widgets/layout_pass.h"
#include "widgets/named_controls.h"

using namespace record_codecs;

namespace {
// Language texts of the photo area.
constexpr int no_photo_text = 28;
constexpr int not_found_text = 100;
constexpr int not_added_text = 221;
constexpr int default_caption_text = 226;
constexpr int slide_show_text = 227;
constexpr int photos_text = 230;
constexpr int insert_title_text = 257;

const QString choose_title = QStringLiteral("Selectionnez l'image à afficher");
// File names on this system tell capitals apart.
const QString photo_filter = QStringLiteral("photos 240x320 (*.jpg *.JPG *.jpeg *.JPEG)");
const QString insert_filter = QStringLiteral("photos min 240x320 (*.jpg *.JPG *.jpeg *.JPEG)");
const QString uploaded_warning = QStringLiteral("This picture is uploaded on the Zuvela Hof !");
const QString uploaded_refusal =
    QStringLiteral("This picture is uploaded on the Zuvela Hof, first delete it !");
const QString stop_caption = QStringLiteral("Stop");
const QString default_picture = QStringLiteral("@qv.jpg");
// Where the not-found notice writes its two lines: the frame's border takes the first pixel.
constexpr QPoint not_found_place(10, 100);
constexpr QPoint no_photo_place(10, 150);

// Writes `text` with its top-left corner at `at`; with a shadow, a dark copy one pixel down and
// right keeps it readable over the light parts of the picture.
void draw_label(QImage &picture, QPoint at, const QString &text, const QColor &colour, int points, bool bold,
                bool shadow = false) {
    // The text is aligned top left, on a single line, in the box that runs from `at` to the
    // picture's bottom-right corner.
    QPainter p(&picture);
    QFont f = QFont(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setBold(bold);
    p.setFont(f);
    const auto write = [&](QPoint from, const QColor &c) {
        p.setPen(c);
        p.drawText(QRect(from, QSize(picture.width() - from.x(), picture.height() - from.y())),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    };
    if (shadow) write(at + QPoint(1, 1), QColor(0, 0, 0));
    write(at, colour);
}
} // namespace

// The read-ahead calls photo_landed on this object's thread once a decoding the frame waits for
// has ended. The signals below set checked_end_ to -1, which no count of record lines equals, so
// check_multi_photo looks at the lines again.
Photos::Photos(Owners owners)
    : window_(owners.window), records_(owners.records), shown_(owners.shown), texts_(owners.texts),
      settings_file_(owners.settings_file), idle_(owners.idle), command_line_(owners.command_line),
      sheet_(owners.sheet), list_(owners.list), data_files_(owners.data_files),
      ahead_(std::make_unique<PhotoAhead>(
          [this](const QString &path, QSize target) { photo_landed(path, target); })) {
    // A check of the old photo lines holds until the records or the file's path change.
    const RecordStore *records = &records_;
    const auto forget = [this] { checked_end_ = -1; };
    QObject::connect(records, &RecordStore::table_replaced, &window_, forget);
    QObject::connect(records, &RecordStore::line_changed, &window_, forget);
    QObject::connect(records, &RecordStore::records_changed, &window_, forget);
    QObject::connect(records, &RecordStore::record_removed, &window_, forget);
    QObject::connect(records, &RecordStore::path_changed, &window_, forget);
    // The empty sheet of an Add has no photos: as an Add starts, and as its accepted record
    // leaves the sheet, the table is emptied. A sheet left without a record otherwise keeps the
    // photos of the record last shown, which the idle view still counts.
    QObject::connect(&shown_, &ShownRecord::record_shown, &window_, [this](int first) {
        if (first == 0 && shown_.ajout_en_cours()) empty_table();
    });
}

Photos::~Photos() = default;

void Photos::create_controls(QWidget *area) {

    auto *frame = named(new PhotoFrame(area), "pct_image");
    // Scaled contents lets PhotoFrame paint a pixmap of its own size pixel for pixel.
    // WA_NoMousePropagation keeps the frame's clicks, the double click among them, from reaching
    // the area beneath.
    frame->setScaledContents(true);
    frame->setAttribute(Qt::WA_NoMousePropagation);
    frame->setFrameShape(QFrame::Box);
    frame->on_double_click = [this] { pct_image_DblClick(); };
    pct_image = frame;
    // A return ending the caption is taken off with a beep by the box's change handler.
    txt_photo = controls::line(area, "txt_photo", controls::FinalReturn::to_handler);
    // A caption keeps 40 characters: the box takes no more, so the cut is seen while typing.
    txt_photo->setMaxLength(photo_list::caption_length);

    cmd_ajouter_image = controls::button(area, "cmd_ajouter_image");
    cmd_modifier_image = controls::button(area, "cmd_modifier_image");
    cmd_supprimer_image = controls::button(area, "cmd_supprimer_image");
    cmd_insérer = controls::button(area, "cmd_insérer");
    cmd_image_moins = controls::button(area, "cmd_image_moins");
    cmd_slide_show = controls::button(area, "cmd_slide_show");
    cmd_image_plus = controls::button(area, "cmd_image_plus");
    cbo_photos = controls::combo(area, "cbo_photos");

    // Each handler uses its own button as the connection's context, so the connection ends when
    // the button is destroyed.
    const auto on_click = [](QPushButton *b, auto handler) {
        QObject::connect(b, &QPushButton::clicked, b, handler);
    };
    on_click(cmd_ajouter_image, [this] { cmd_ajouter_image_Click(); });
    on_click(cmd_insérer, [this] { cmd_insérer_Click(); });
    on_click(cmd_modifier_image, [this] { cmd_modifier_image_Click(); });
    on_click(cmd_supprimer_image, [this] { cmd_supprimer_image_Click(); });
    on_click(cmd_image_moins, [this] { cmd_image_moins_Click(); });
    on_click(cmd_image_plus, [this] { cmd_image_plus_Click(); });
    on_click(cmd_slide_show, [this] { cmd_slide_show_Click(); });
    // activated fires only when the user chooses an item, not when fill_cbo_photos refills the
    // list. textEdited likewise ignores setEditText, so only typing in the box brings the heading
    // back.
    QObject::connect(cbo_photos, &QComboBox::activated, cbo_photos,
                     [this](int index) { cbo_photos_Click(index); });
    QObject::connect(cbo_photos->lineEdit(), &QLineEdit::textEdited, cbo_photos,
                     [this] { cbo_photos_Change(); });
    // textChanged also fires on setText, so a caption set by code goes through the same
    // final-return check as typing.
    QObject::connect(txt_photo, &QLineEdit::textChanged, txt_photo, [this] { txt_photo_Change(); });
    QObject::connect(txt_photo, &QLineEdit::editingFinished, txt_photo, [this] { txt_photo_LostFocus(); });

    // The slide show's clock: always running, it acts only while a show is on.
    Timer1 = new VbTimer(&window_);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->set_interval(1000);
    Timer1->set_enabled(true);
    QObject::connect(Timer1, &QTimer::timeout, pct_image, [this] { Timer1_Timer(); });
}

// These are the browsing row's controls that the idle view hides and shows together; the list is
// left out because its visibility follows its own rule.
QList<QWidget *> Photos::photo_commands() const {
    return {txt_photo, cmd_image_plus, cmd_image_moins, cmd_slide_show};
}

// ---------------------------------------------------------------------------------- the table

PhotoTable Photos::table() const {
    // table_photos_ leaves slot 0 unused, so photo k sits at index k. mid(1) drops that slot, and
    // the selection follows photo_courante_.
    PhotoTable t = PhotoTable::from_entries(table_photos_.mid(1));
    t.select(photo_courante_);
    return t;
}

void Photos::store(const PhotoTable &t) {
    // The table is rebuilt empty at max_photos_+1 slots, so slots the new table does not fill lose
    // their old photos. Photos past max_photos_ find no slot.
    table_photos_ = QVector<PhotoEntry>(max_photos_ + 1);
    for (int k = 1; k <= t.count() && k <= max_photos_; ++k)
        table_photos_[k] = t.at(k);
    nb_photos_ = t.count();
    photo_courante_ = t.current();
}

bool Photos::editing() const {
    return shown_.ajout_en_cours() || shown_.modification_en_cours();
}

// Returns true when the change must not be made, after telling the user why. warn_uploaded passes,
// and the caller shows its warning; refused_no_file refuses without a message.
bool Photos::refused(const PhotoChange &c) {
    const LanguageTexts &tx = texts_;
    QString text;
    switch (c.result) {
    case PhotoResult::ok:
    case PhotoResult::warn_uploaded:
        return false;
    case PhotoResult::refused_no_file:
        return true;
    case PhotoResult::refused_uploaded:
        prompts::message(&window_, uploaded_refusal);
        prompts::beep();
        return true;
    case PhotoResult::refused_full:
        text = tx.own(own_messages::photos_full).arg(max_photos_);
        break;
    case PhotoResult::refused_no_photo:
        text = tx.own(own_messages::no_photo_shown);
        break;
    case PhotoResult::refused_path_separator:
        // The message names the refused text and the separator it holds: chr254 for a path, chr255
        // for a caption.
        text = tx.own(own_messages::photo_separator).arg(c.subject, QString(chr254));
        break;
    case PhotoResult::refused_caption_separator:
        text = tx.own(own_messages::photo_separator).arg(c.subject, QString(chr255));
        break;
    case PhotoResult::refused_path_encoding:
        text = tx.own(own_messages::photo_path_not_storable).arg(c.subject);
        break;
    case PhotoResult::refused_caption_encoding:
        text = tx.own(own_messages::photo_caption_not_storable).arg(c.subject);
        break;
    }
    prompts::message(&window_, text, QString(), prompts::Icon::warning);
    return true;
}

// ------------------------------------------------------------------------------ control groups

void Photos::commande_photo_on() {
    // A record with no photos shows nothing. The list joins the row only when selector_visible
    // allows it for this many photos.
    if (nb_photos_ < 1) return;
    for (QWidget *c : {static_cast<QWidget *>(txt_photo), static_cast<QWidget *>(cmd_image_plus),
                       static_cast<QWidget *>(cmd_image_moins), static_cast<QWidget *>(cmd_slide_show)})
        c->show();
    if (photo_browsing::selector_visible(nb_photos_)) cbo_photos->show();
}

void Photos::commande_photo_off() {
    for (QWidget *c : {static_cast<QWidget *>(txt_photo), static_cast<QWidget *>(cbo_photos),
                       static_cast<QWidget *>(cmd_image_plus), static_cast<QWidget *>(cmd_image_moins),
                       static_cast<QWidget *>(cmd_slide_show)})
        c->hide();
}

void Photos::boutons_photo_on() {
    for (QPushButton *b : {cmd_ajouter_image, cmd_modifier_image, cmd_supprimer_image, cmd_insérer})
        b->show();
}

void Photos::mark_shown_photo(const QString &guid, const QString &room, const QString &status) {
    // Slot 0 and any index past the table stand for no photo, so nothing is marked.
    if (photo_courante_ < 1 || photo_courante_ >= table_photos_.size()) return;
    PhotoEntry &e = table_photos_[photo_courante_];
    e.guid = guid;
    e.room = room;
    e.status = status;
}

void Photos::stop_slide_show() {
    photo_en_cours_ = 0;
    // When the button does not exist yet, only the show's state is reset.
    if (cmd_slide_show) cmd_slide_show->setText(texts_.at(slide_show_text));
}

QWidget *Photos::caption_box() const {
    return txt_photo;
}

QString Photos::caption() const {
    return txt_photo->text();
}

QRect Photos::caption_geometry() const {
    return txt_photo->geometry();
}

void Photos::show_frame() {
    pct_image->show();
}

void Photos::clear_choices() {
    cbo_photos->clear();
}

void Photos::hide_choices() {
    cbo_photos->hide();
}

// nb_photos_ drops to 0, so an Add has nothing to browse; the table itself is emptied by the
// record_shown handler in the constructor.
void Photos::begin_add() {
    cmd_slide_show->setEnabled(false);
    nb_photos_ = 0;
    cmd_ajouter_image->setEnabled(true);
}

// Insert needs a photo to go in front of and room for one more. With max_photos_ at 10 and 10
// photos held, add and insert are both off.
void Photos::begin_modify() {
    cmd_slide_show->setEnabled(false);
    cmd_modifier_image->setEnabled(nb_photos_ > 0);
    cmd_supprimer_image->setEnabled(nb_photos_ > 0);
    cmd_ajouter_image->setEnabled(nb_photos_ < max_photos_);
    cmd_insérer->setEnabled(nb_photos_ > 0 && nb_photos_ < max_photos_);
}

void Photos::end_edit() {
    // A slide show needs at least two photos.
    if (nb_photos_ > 1) cmd_slide_show->setEnabled(true);
    cmd_ajouter_image->setEnabled(false);
    cmd_supprimer_image->setEnabled(false);
}

void Photos::lock_with_sheet() {
    // Controls not made yet are skipped.
    for (QWidget *c : std::initializer_list<QWidget *>{cmd_modifier_image, cmd_insérer, cmd_slide_show})
        if (c) c->setEnabled(false);
}

void Photos::disable_edit_commands() {
    for (QPushButton *b : {cmd_ajouter_image, cmd_supprimer_image, cmd_insérer})
        b->setEnabled(false);
}

void Photos::take_stored_photos(const QVector<PhotoEntry> &stored) {
    // Stored entry k goes into slot k+1, which keeps slot 0 unused; entries past the table's size
    // are dropped. The caption box then turns read-only.
    for (qsizetype k = 0; k < stored.size() && k + 1 < table_photos_.size(); ++k)
        table_photos_[k + 1] = stored[k];
    txt_photo->setReadOnly(true);
}

void Photos::close_accepted_edit() {
    boutons_photo_off();
    cbo_photos->clear();
}

void Photos::withdraw_edit_commands(bool disease) {
    cmd_ajouter_image->setEnabled(false);
    cmd_supprimer_image->setEnabled(false);
    if (disease) cmd_insérer->setEnabled(false);
}

void Photos::empty_table() {
    // Path, caption and guid are cleared. With nb_photos_ and photo_courante_ at 0, the table
    // reads as empty.
    for (int k = 1; k <= max_photos_ && k < table_photos_.size(); ++k) {
        PhotoEntry &e = table_photos_[k];
        e.path.clear();
        e.caption.clear();
        e.guid.clear();
    }
    nb_photos_ = 0;
    photo_courante_ = 0;
}

void Photos::offer_slide_show() {
    cmd_slide_show->setEnabled(nb_photos_ > 1);
}

void Photos::boutons_photo_off() {
    for (QPushButton *b : {cmd_ajouter_image, cmd_modifier_image, cmd_supprimer_image, cmd_insérer})
        b->hide();
}

void Photos::set_browsing_buttons() {
    const photo_browsing::ButtonState previous = photo_browsing::previous_button(photo_courante_);
    const photo_browsing::ButtonState next = photo_browsing::next_button(photo_courante_, nb_photos_);
    cmd_image_moins->setText(previous.caption);
    cmd_image_moins->setEnabled(previous.enabled);
    cmd_image_plus->setText(next.caption);
    cmd_image_plus->setEnabled(next.enabled);
}

void Photos::fill_cbo_photos() {
    // The blocker keeps the box's signals quiet while it is cleared and refilled. The edit text is
    // then set back to the list's heading rather than to an item.
    const QSignalBlocker quiet(cbo_photos);
    cbo_photos->clear();
    for (int k = 1; k <= nb_photos_ && k < table_photos_.size(); ++k)
        cbo_photos->addItem(photo_list::selector_item(k, table_photos_[k]));
    cbo_photos->setEditText(texts_.at(photos_text));
}

void Photos::enable_edit_buttons() {
    // The editing buttons follow the table's own rules for what may be done with it as it stands.
    const PhotoEditButtons b = table().edit_buttons();
    cmd_ajouter_image->setEnabled(b.add);
    cmd_insérer->setEnabled(b.insert);
    cmd_modifier_image->setEnabled(b.replace);
    cmd_supprimer_image->setEnabled(b.remove);
}

// ------------------------------------------------------------------------------ the photo shown

void Photos::affiche_photos() {
    // nb_photos_ becomes the highest slot holding a photo, not the number of filled slots. With
    // photos in slots 1 and 3 it is 3, and slot 3 is shown first.
    photo_courante_ = 0;
    nb_photos_ = 0;
    for (int k = 0; k <= max_photos_ && k < table_photos_.size(); ++k) {
        if (!table_photos_[k].is_free()) nb_photos_ = k;
    }
    if (nb_photos_ >= 1)
        commande_photo_on();
    else
        commande_photo_off();
    cbo_photos->setVisible(photo_browsing::selector_visible(nb_photos_));
    // The list always follows the table, also after the editing buttons changed it.
    fill_cbo_photos();
    // The display starts on the last photo, so there is no next photo, and the previous button
    // takes the caption for that place. With one photo, both buttons read || and stay off.
    if (nb_photos_ >= 2) {
        cmd_image_moins->setText(photo_browsing::previous_button(nb_photos_).caption);
        cmd_image_moins->setEnabled(true);
    } else {
        cmd_image_moins->setText(QStringLiteral("||"));
        cmd_image_moins->setEnabled(false);
    }
    cmd_image_plus->setText(QStringLiteral("||"));
    cmd_image_plus->setEnabled(false);
    // While editing, the slide show's button keeps the state the editing set.
    if (!editing()) cmd_slide_show->setEnabled(photo_browsing::slide_show_enabled(nb_photos_, false));
    if (nb_photos_ >= 1) {
        photo_courante_ = nb_photos_;
        txt_photo->setText(table_photos_[photo_courante_].caption);
        // A photo that cannot be shown never stops the record from opening.
        if (!cadre_photo()) image_pas_trouvée();
    } else {
        image_vide();
    }
    cbo_photos->setEditText(texts_.at(photos_text));
}

bool Photos::cadre_photo() {
    // Whatever the frame waited for belongs to the photo it showed before.
    pending_.reset();
    // An index out of range reads as an empty entry. Its empty path fails the header check below
    // as a file not found.
    const PhotoEntry none;
    const PhotoEntry &e = photo_courante_ >= 1 && photo_courante_ < table_photos_.size()
                              ? table_photos_[photo_courante_]
                              : none;
    if (command_line_.debug)
        txt_photo->setToolTip(e.guid + QStringLiteral("  ") + e.room + QStringLiteral("  ") + e.status);
    // A file that is missing, no file or no picture is known from its header, before any decoding.
    const photo_image::Header header = photo_image::read_header(e.path);
    if (!header.ok()) {
        last_error_ = header;
        return false;
    }
    // The frame comes from the caption box's position and the photo's upright size. The same photo
    // at the same place therefore always asks for the same target, and that target is what
    // decode_ahead asks for.
    const QRect frame = photo_fit::frame_rect(txt_photo->pos(), header.size);
    std::optional<photo_image::Decoded> decoded;
    // When display_waits_ is set, the picture is had now: a decoding under way is waited for, and
    // one never started is done here. Otherwise a picture that is not ready is started first in
    // line, and the frame stays empty until photo_landed.
    if (display_waits_) {
        decoded = ahead_->take(e.path, frame.size());
        if (!decoded) decoded = photo_image::decode(e.path, frame.size());
    } else {
        decoded = ahead_->ready_or_start(e.path, frame.size());
    }
    // A decoding that ended without an image carries its reason in its header, and it is reported
    // the same way as a header failure.
    if (decoded && decoded->image.isNull()) {
        last_error_ = decoded->header;
        return false;
    }
    // An upright frame covers the second banner's place.
    emit frame_drawn(photo_fit::is_portrait(header.size));

    if (decoded) {
        frame_base_ = framed(*decoded, frame.size());
    } else {
        // The frame takes its place and its marks at once, empty of any other photo; the
        // picture comes when its decoding ends.
        frame_base_ = QImage(frame.size(), QImage::Format_RGB32);
        frame_base_.fill(pct_image->palette().color(QPalette::Window));
        pending_ = Pending{e.path, frame.size()};
    }
    pct_image->setGeometry(frame);
    pct_image->setToolTip(e.path);
    photo_chargée_ = e.path;
    // check_lg_photo draws the marks over frame_base_. A placeholder gets them at once, and
    // photo_landed draws them again over the picture.
    check_lg_photo();
    return true;
}

QImage Photos::framed(const photo_image::Decoded &decoded, QSize frame) const {
    // The frame is filled with the window colour, and the picture is drawn where picture_in_frame
    // places it for the photo's upright size.
    QImage picture(frame, QImage::Format_RGB32);
    picture.fill(pct_image->palette().color(QPalette::Window));
    QPainter p(&picture);
    p.drawImage(photo_fit::picture_in_frame(decoded.header.size), decoded.image);
    return picture;
}

void Photos::photo_landed(const QString &path, QSize target) {
    // A landing for another photo, or for this path at another size, belongs to a display already
    // left and is ignored.
    if (!pending_ || pending_->path != path || pending_->target != target) return;
    // The file as it is now: one changed while it was decoded is decoded again.
    const std::optional<photo_image::Decoded> decoded = ahead_->landed(path, target);
    // None means the file changed while it was decoded and is being decoded again. pending_ stays
    // set, so the next landing is the one that is used.
    if (!decoded) return;
    pending_.reset();
    // The failure is reported as a display would report it: the notice takes the placeholder's
    // place.
    if (decoded->image.isNull()) {
        last_error_ = decoded->header;
        image_pas_trouvée();
        return;
    }
    frame_base_ = framed(*decoded, target);
    draw_frame_marks();
}

void Photos::show_without_waiting(const std::function<void()> &display) {
    // The earlier value is put back, so a call made while already not waiting leaves
    // display_waits_ as it was.
    const bool before = display_waits_;
    display_waits_ = false;
    display();
    display_waits_ = before;
}

void Photos::decode_ahead(qsizetype first) {
    // No record comes before 1, and the target size needs the caption box's position.
    if (first < 1 || !txt_photo) return;
    const QString stored = records_.table_fiches().text(first + record_layout::photos_line);
    // A line of the first generation is upgraded when its record is shown; nothing ahead.
    if (stored.isEmpty() || photo_list::is_first_generation(stored)) return;
    const photo_list::Parsed parsed = photo_list::parse(stored, max_photos_);
    // The last filled entry is the photo affiche_photos shows first. Its target is worked out as
    // cadre_photo works it, so the next display of this record finds the decoding it asks for.
    const PhotoEntry *shown = nullptr;
    for (const PhotoEntry &e : parsed.entries)
        if (!e.is_free()) shown = &e;
    if (!shown) return;
    const photo_image::Header header = photo_image::read_header(shown->path);
    if (!header.ok()) return;
    ahead_->start(shown->path, photo_fit::frame_rect(txt_photo->pos(), header.size).size());
}

void Photos::check_lg_photo() {
    const PhotoEntry none;
    const PhotoEntry &e = photo_courante_ >= 1 && photo_courante_ < table_photos_.size()
                              ? table_photos_[photo_courante_]
                              : none;
    const photo_image::Header header = photo_image::read_header(e.path);
    // The header is read again each time, so the zoom mark and the enlargement follow the file as
    // it is now.
    photo_affichée_ = header.ok() && photo_fit::can_enlarge(header.size);
    if (header.ok()) photo_chargée_ = e.path;
    emit photo_shown();
    draw_frame_marks();
}

void Photos::draw_frame_marks() {
    // The marks go on a copy of frame_base_, so each redraw starts from the unmarked picture and
    // marks never pile up.
    QImage picture = frame_base_;
    if (picture.isNull()) return;
    const QColor red(255, 0, 0);
    if (photo_affichée_) draw_label(picture, QPoint(10, 10), QStringLiteral("Zoom"), red, 12, true);
    // value() gives an empty entry for slot 0 or an index past the table, so no mark is drawn.
    if (is_uploaded(table_photos_.value(photo_courante_).status))
        draw_label(picture, QPoint(10, 210), QStringLiteral("Zuvela Hof"), red, 12, true);
    pct_image->setPixmap(QPixmap::fromImage(picture));
}

namespace {
// The default picture in the empty frame; the frame's colour when the file is missing.
QImage default_frame_picture(const QColor &back) {
    QImage picture(photo_fit::landscape_frame, QImage::Format_RGB32);
    picture.fill(back);
    const QString file = paths::find_resource(default_picture);
    const photo_image::Decoded d = photo_image::decode_unscaled(file, picture.size());
    if (!d.image.isNull()) {
        QPainter p(&picture);
        p.drawImage(photo_fit::fit_centred(d.header.size, picture.size()), d.image);
    }
    return picture;
}
} // namespace

void Photos::image_vide() {
    pending_.reset();
    pct_image->setGeometry(photo_fit::empty_frame_rect(txt_photo->x()));
    pct_image->setToolTip(QString());
    commande_photo_off();
    // The empty frame is rebuilt only when the window colour or the label changes, because
    // building it decodes the default picture. The key is the colour's name, a newline and the
    // label.
    const QColor back = pct_image->palette().color(QPalette::Window);
    // In analysis mode the empty frame has no label.
    const QString label = shown_.mode_analyse() ? QString() : texts_.at(no_photo_text);
    const QString key = back.name() + QChar('\n') + label;
    if (empty_frame_.isNull() || key != empty_frame_key_) {
        empty_frame_ = default_frame_picture(back);
        if (!label.isEmpty()) draw_label(empty_frame_, QPoint(10, 200), label, QColor(255, 255, 0), 8, true);
        empty_frame_key_ = key;
    }
    frame_base_ = empty_frame_;
    pct_image->setPixmap(QPixmap::fromImage(empty_frame_));
    // The empty frame is never upright, so the second banner keeps its place.
    emit frame_drawn(false);
    txt_photo->setText(texts_.at(default_caption_text));
    for (QPushButton *b : {cmd_image_moins, cmd_image_plus}) {
        b->setText(QStringLiteral("||"));
        b->setEnabled(false);
    }
    cbo_photos->setEditText(texts_.at(photos_text));
    photo_affichée_ = false;
    photo_chargée_.clear();
    emit no_photo_shown();
}

void Photos::not_found_notice() {
    // The notice drops any pending decoding, so a late landing cannot draw over it. It is built
    // anew each time, unlike the cached empty frame.
    pending_.reset();
    pct_image->setGeometry(photo_fit::empty_frame_rect(txt_photo->x()));
    pct_image->setToolTip(QString());
    QImage picture = default_frame_picture(pct_image->palette().color(QPalette::Window));
    const QColor yellow(255, 255, 0);
    // The two lines of the notice each keep a line of their own, in from the frame's border,
    // whatever the language's wording.
    draw_label(picture, not_found_place, texts_.at(not_found_text), yellow, 8, true, true);
    draw_label(picture, no_photo_place, texts_.at(no_photo_text), yellow, 8, true, true);
    frame_base_ = picture;
    pct_image->setPixmap(QPixmap::fromImage(picture));
    // In debug runs the tooltip names the path that could not be shown.
    if (command_line_.debug) pct_image->setToolTip(current_path());
    photo_affichée_ = false;
    photo_chargée_.clear();
}

QString Photos::current_path() const {
    return photo_courante_ >= 1 && photo_courante_ < table_photos_.size()
               ? table_photos_[photo_courante_].path
               : QString();
}

void Photos::image_pas_trouvée() {
    not_found_notice();
    nom_procédure_.clear();
    const QString path = current_path();
    // Said once a file while the program runs: a data file from another computer names photos
    // that are not here, and every display, page and save would otherwise say it again.
    if (reported_photos_.contains(path)) return;
    // The set is keyed by path, so a missing file named in several records is reported only once.
    reported_photos_.insert(path);
    const bool missing =
        last_error_.error == photo_image::file_not_found || last_error_.error == photo_image::path_not_found;
    // A photo too large for the memory left is a picture all the same: the message says why.
    const QString text =
        last_error_.error == photo_image::out_of_memory
            ? texts_.own(text_file::no_memory(path))
            : texts_.own(missing ? own_messages::photo_not_found : own_messages::photo_not_a_picture)
                  .arg(path);
    // The slide show waits while the message is open, so no second one piles up behind it.
    in_message_ = true;
    prompts::message(&window_, text, QString(), prompts::Icon::warning);
    in_message_ = false;
}

// ------------------------------------------------------------------------------ editing buttons

QString Photos::choose_photo(const QString &title, const QString &filter) {
    return prompts::open_file(&window_, title, QString(), filter);
}

bool Photos::unreadable_choice(const QString &path) {
    // Only the header is read. A chosen file is refused before the table changes when it is
    // missing, is not a regular file, is too large or has no readable size.
    const photo_image::Header header = photo_image::read_header(path);
    if (header.ok()) return false;
    prompts::beep();
    prompts::message(&window_, texts_.at(not_added_text));
    return true;
}

void Photos::cmd_ajouter_image_Click() {
    idle_.restart();
    // The check comes before the dialog, so a full table is refused without asking for a file.
    PhotoTable t = table();
    if (refused({t.check_add(), {}})) return;
    txt_photo->setText(texts_.at(default_caption_text));
    // The frame stays empty while the dialog is open; affiche_photos below draws it again whether
    // or not a photo was added.
    image_vide();
    const QString path = choose_photo(choose_title, photo_filter);
    if (!path.isEmpty()) {
        PhotoTable changed = t;
        // The changed copy is stored only when both the table's rules and the file's header accept
        // the photo; otherwise the record's photos stay as they were.
        if (!refused(changed.add(path, texts_.at(default_caption_text))) && !unreadable_choice(path))
            store(changed);
    }
    enable_edit_buttons();
    affiche_photos();
}

void Photos::cmd_insérer_Click() {
    idle_.restart();
    PhotoTable t = table();
    if (refused({t.check_insert(), {}})) return;
    const QString path = choose_photo(texts_.at(insert_title_text), insert_filter);
    if (path.isEmpty()) return;
    // insert changes t itself, which is stored only after both checks pass.
    if (refused(t.insert(path, texts_.at(default_caption_text))) || unreadable_choice(path)) return;
    store(t);
    fill_cbo_photos();
    commande_photo_on();
    // store takes the selection from the table, so the photo drawn is the one the table selected
    // after the insert.
    if (!show_browsed_photo()) image_pas_trouvée();
    enable_edit_buttons();
}

void Photos::cmd_modifier_image_Click() {
    PhotoTable t = table();
    const PhotoResult check = t.check_replace();
    if (refused({check, {}})) return;
    // warn_uploaded passes refused(), so the replacement goes on after the warning.
    if (check == PhotoResult::warn_uploaded) {
        prompts::message(&window_, uploaded_warning);
        prompts::beep();
    }
    idle_.restart();
    const QString path = choose_photo(choose_title, photo_filter);
    if (path.isEmpty()) return;
    // The new file keeps the caption now in the box.
    if (refused(t.replace(path, txt_photo->text())) || unreadable_choice(path)) return;
    store(t);
    fill_cbo_photos();
    if (!cadre_photo()) image_pas_trouvée();
}

void Photos::cmd_supprimer_image_Click() {
    idle_.restart();
    PhotoTable t = table();
    if (refused(t.remove())) return;
    store(t);
    // affiche_photos counts the photos again and shows the last one.
    affiche_photos();
    enable_edit_buttons();
}

// ------------------------------------------------------------------------------------ browsing

bool Photos::show_browsed_photo() {
    // The buttons and the caption follow photo_courante_ before the frame is drawn. The result is
    // the frame's own, so callers show the not-found notice when it is false.
    set_browsing_buttons();
    txt_photo->setText(photo_courante_ < table_photos_.size() ? table_photos_[photo_courante_].caption
                                                              : QString());
    cbo_photos->setEditText(texts_.at(photos_text));
    return cadre_photo();
}

void Photos::cmd_image_moins_Click() {
    idle_.restart();
    // None when there is no photo to go back to; the display then stays as it is.
    const std::optional<int> k = photo_browsing::previous_photo(photo_courante_, nb_photos_);
    if (!k) return;
    photo_courante_ = *k;
    if (!show_browsed_photo()) image_pas_trouvée();
}

void Photos::cmd_image_plus_Click() {
    idle_.restart();
    const std::optional<int> k = photo_browsing::next_photo(photo_courante_, nb_photos_);
    if (!k) return;
    photo_courante_ = *k;
    if (!show_browsed_photo()) image_pas_trouvée();
}

void Photos::cbo_photos_Change() {
    cbo_photos->setEditText(texts_.at(photos_text));
}

void Photos::cbo_photos_Click(int index) {
    // The list's index is mapped to a photo number, and none is given for an index outside the
    // photos.
    const std::optional<int> k = photo_browsing::photo_of_selector_index(index, nb_photos_);
    if (!k) return;
    photo_courante_ = *k;
    if (!show_browsed_photo()) image_pas_trouvée();
    // Focus then goes back to the record list.
    list_.take_focus();
}

void Photos::cmd_slide_show_Click() {
    idle_.restart();
    cbo_photos->setEditText(texts_.at(photos_text));
    // Each click starts from a fresh SlideShow, and only starting a show toggles it on.
    // photo_en_cours_ at 1 is what tells the timer that a show is on.
    slide_show_ = photo_browsing::SlideShow();
    if (photo_en_cours_ == 0) {
        slide_show_.toggle();
        photo_en_cours_ = 1;
        cmd_slide_show->setText(stop_caption);
    } else {
        photo_en_cours_ = 0;
        cmd_slide_show->setText(texts_.at(slide_show_text));
    }
    // The current photo is drawn again either way, so the frame matches the show's start or stop.
    if (photo_courante_ >= 1) {
        txt_photo->setText(table_photos_.value(photo_courante_).caption);
        if (!cadre_photo()) image_pas_trouvée();
    }
    set_browsing_buttons();
}

void Photos::Timer1_Timer() {
    // in_message_ holds the show while a not-found message is open.
    if (photo_en_cours_ != 1 || in_message_) return;
    // A show switched on without its button still counts its three ticks.
    if (!slide_show_.running()) slide_show_.toggle();
    const std::optional<int> next = slide_show_.tick(photo_courante_, nb_photos_);
    if (!next) return;
    // The show goes past a photo it cannot show, to the next one it can, and never stops on a
    // message: a missing photo is reported by the record display and the browsing commands.
    photo_courante_ = *next;
    // tried counts the photos attempted. With 4 photos, 4 failures means every photo was tried,
    // and the notice stays up without a message. The wrap goes 4 % 4 + 1 = 1, back to the first
    // photo.
    for (int tried = 1; !show_browsed_photo(); ++tried) {
        if (tried >= nb_photos_) {
            not_found_notice();
            return;
        }
        photo_courante_ = photo_courante_ % nb_photos_ + 1;
    }
}

// --------------------------------------------------------------------------------- caption box

void Photos::txt_photo_Change() {
    // The setText below fires textChanged again; that second pass finds no return and stops.
    const CaptionBoxText kept = caption_box_text(txt_photo->text());
    if (!kept.removed_return) return;
    prompts::beep();
    txt_photo->setText(kept.text);
}

void Photos::txt_photo_LostFocus() {
    // Outside editing, the caption in the box is not stored back.
    if (!editing()) return;
    PhotoTable t = table();
    const PhotoChange c = t.set_caption(txt_photo->text());
    // The empty photo area's caption belongs to no photo.
    if (c.result == PhotoResult::refused_no_photo || refused(c)) return;
    store(t);
    fill_cbo_photos();
}

// --------------------------------------------------------------------------- enlargement window

void Photos::pct_image_DblClick() {
    if (!photo_affichée_) return;
    // The check runs again before opening, so a file changed or removed since the frame was drawn
    // opens nothing.
    check_lg_photo();
    if (!photo_affichée_) return;
    if (!frm_bg_) {
        frm_bg_ = std::make_unique<frm_bg>(*this);
        // Closing comes back through unload_frm_bg.
        frm_bg_->on_close = [this] { unload_frm_bg(); };
    }
    const bool was_open = frm_bg_->isVisible();
    // The window opens over the whole main window.
    frm_bg_->setGeometry(window_.geometry());
    frm_bg_->show();
    frm_bg_->raise();
    // A window already open keeps its size: it is drawn again with the photo shown now.
    if (was_open) frm_bg_->Form_Resize();
}

void Photos::unload_frm_bg() {
    if (!frm_bg_) return;
    frm_bg_->hide();
    // The click that closes it is still being delivered to it.
    frm_bg_.release()->deleteLater();
}

// ------------------------------------------------------------------------------------- photos

void Photos::check_multi_photo() {
    // end is the number of record lines. The same count as the last check means the same records,
    // unless a signal from the constructor has set checked_end_ to -1.
    const qsizetype end = qsizetype(records_.nb_fiches()) * records_.lines_per_record();
    // The start-up checks again right after the load has: the same records give the same
    // answer, which the first check has acted on already.
    if (end == checked_end_) return;
    const QVector<qsizetype> old =
        record_layout::first_generation_photo_records(records_.table_fiches(), end);
    // Set once the lines are upgraded, whose changes forget any earlier check.
    const auto checked = qScopeGuard([this, end] { checked_end_ = end; });
    if (old.isEmpty()) return;
    // With no data file path there is nothing to copy, and the lines are upgraded straight away.
    if (!records_.chemin_qvr().isEmpty()) {
        // The file as it lies on disk, before any of its lines changes.
        const QString copy = data_file::old_copy_path(records_.chemin_qvr());
        // Reported once: the lines stay as they are until the next load anyway.
        if (old_copy_failed_ == copy) return;
        const text_file::BytesResult bytes =
            text_file::read_bytes(records_.chemin_qvr(), data_file::max_file_size);
        own_messages::Message error = bytes.message;
        // When reading or writing fails, every old line stays as it is. The message gives the
        // reason, then the copy's path.
        if (!bytes.ok || !text_file::write_bytes(copy, bytes.bytes, &error)) {
            old_copy_failed_ = copy;
            prompts::message(&window_,
                             texts_.own(error) + QChar('\n') +
                                 texts_.own(own_messages::old_copy_not_made).arg(copy),
                             QString(), prompts::Icon::warning);
            return;
        }
    }
    // Text 226 is the default caption given to each upgraded photo.
    const QString caption = texts_.at(226);
    // Each set_line fires line_changed, which sets checked_end_ to -1. The guard runs after them,
    // on return, and leaves checked_end_ at end.
    for (qsizetype first : old) {
        const qsizetype line = first + record_layout::photos_line;
        records_.set_line(line,
                          photo_list::upgrade_first_generation(records_.table_fiches().text(line), caption));
    }
}

void Photos::upgrade_photo_line(qsizetype first) {
    const qsizetype line = first + record_layout::photos_line;
    QString stored = records_.table_fiches().text(line);
    // This upgrade happens only in memory; the line is written back below only when its text or
    // its entries changed.
    if (!stored.isEmpty() && photo_list::is_first_generation(stored))
        stored = photo_list::upgrade_first_generation(stored, texts_.at(226));
    photo_list::Parsed parsed = photo_list::parse(stored, max_photos_);
    const bool incomplete = std::any_of(parsed.entries.begin(), parsed.entries.end(),
                                        [](const PhotoEntry &e) { return e.guid.isEmpty(); });
    // A line already in the current form, with every guid present, is left alone, and no save is
    // made.
    if (!incomplete && stored == records_.table_fiches().text(line)) return;
    // Photos without their upload part get one; the line is rewritten in the current form.
    for (PhotoEntry &e : parsed.entries) {
        if (e.guid.isEmpty()) {
            e.guid = settings_file_.CreateGUID();
            // A photo given a new guid has both room and status set to no_flag.
            e.room = no_flag;
            e.status = no_flag;
        }
    }
    records_.edit_line(line, photo_list::format(parsed.entries));
    // Saved at once where no question is needed; otherwise the user's next save asks.
    data_files_.Enregistrer_fichiers(SaveStart::program);
}

void Photos::remplire_photos() {
    // The table is reset first, so with no record shown (index below 1) it stays empty, with no
    // photos.
    table_photos_ = QVector<PhotoEntry>(max_photos_ + 1);
    if (cbo_photos) cbo_photos->clear();
    photo_courante_ = 0;
    nb_photos_ = 0;
    if (shown_.index_fiche() < 1) return;
    // The line is upgraded before it is read, so the table sees it in the current form with every
    // guid filled.
    upgrade_photo_line(shown_.index_fiche());
    remplir_liste_photo();
    // As in affiche_photos, nb_photos_ is the highest filled slot.
    for (int k = 0; k <= max_photos_ && k < table_photos_.size(); ++k) {
        if (!table_photos_[k].is_free()) nb_photos_ = k;
    }
}

void Photos::remplir_liste_photo() {
    const photo_list::Parsed parsed = photo_list::parse(
        records_.table_fiches().text(shown_.index_fiche() + record_layout::photos_line), max_photos_);
    for (qsizetype k = 0; k < parsed.entries.size() && k + 1 < table_photos_.size(); ++k) {
        table_photos_[k + 1] = parsed.entries[k];
        if (cbo_photos)
            cbo_photos->addItem(photo_list::selector_item(static_cast<int>(k + 1), parsed.entries[k]));
    }
    if (cbo_photos) cbo_photos->setEditText(texts_.at(230));
}

Photos::Placed Photos::lay_out(LayoutPass &p, const QRectF &photo, double button_column) {
    p.set(pct_image, photo);
    // The caption sits 1 pixel below the frame and is as wide as the frame.
    p.set(txt_photo, p.left(pct_image), p.bottom(pct_image) + 1, p.width(pct_image), 28);

    // The editing buttons.
    p.set(cmd_ajouter_image, button_column, p.top(pct_image) + 124, 75, 25);
    cmd_ajouter_image->setText(p.text(46));
    const double pw = p.width(cmd_ajouter_image), ph = p.height(cmd_ajouter_image);
    p.set(cmd_modifier_image, button_column, p.top(cmd_ajouter_image) + 29, pw, ph);
    cmd_modifier_image->setText(p.text(228));
    p.set(cmd_supprimer_image, button_column, p.top(cmd_ajouter_image) + 58, pw, ph);
    cmd_supprimer_image->setText(p.text(47));
    p.set(cmd_insérer, button_column, p.top(cmd_ajouter_image) + 87, pw, ph);
    cmd_insérer->setText(p.text(229));

    // Browsing and the photo list.
    p.set(cmd_image_moins, p.left(txt_photo), p.bottom(txt_photo) + 1, p.width(txt_photo) / 3,
          p.height(cmd_ajouter_image) - 4);
    p.set(cmd_slide_show, p.right(cmd_image_moins) + 1, p.top(cmd_image_moins), p.width(cmd_image_moins),
          p.height(cmd_image_moins));
    cmd_slide_show->setText(p.text(227));
    p.set(cmd_image_plus, p.right(cmd_slide_show) + 1, p.top(cmd_image_moins), p.width(cmd_image_moins),
          p.height(cmd_image_moins));
    p.list_look(cbo_photos);
    p.set(cbo_photos, p.left(txt_photo), p.bottom(cmd_image_moins) + 1, p.width(txt_photo),
          LayoutPass::own_height(cbo_photos));
    // Returns the frame's rectangle and the tops of the caption and of the browsing row.
    return {p.rect(pct_image), p.top(txt_photo), p.top(cmd_image_moins)};
}

void Photos::hide_for_idle() {
    pct_image->hide();
    if (nb_photos_ > 0) {
        for (QWidget *w : photo_commands())
            w->hide();
    }
    // The list is hidden from five photos up, the same count from which show_after_idle shows it
    // again.
    if (nb_photos_ >= 5) cbo_photos->hide();
}

void Photos::show_after_idle() {
    pct_image->show();
    const RecordSheet &s = sheet_;
    const ShownRecord &shown = shown_;
    // The pond page's third tab is its summary, which has no photo area.
    const bool pond_summary = shown.mode_étang() && s.current_tab() == 2;
    // The commands come back only for a record shown with photos: outside the pond and analysis
    // modes, or on the pond page away from its summary.
    if (shown.index_fiche() != 0 && nb_photos_ >= 1) {
        if ((!shown.mode_étang() && !shown.mode_analyse()) || (shown.mode_étang() && !pond_summary)) {
            for (QWidget *w : photo_commands())
                w->show();
        }
    }
    if (nb_photos_ >= 5) {
        if (!shown.mode_analyse() && shown.index_fiche() != 0) cbo_photos->show();
        // In pond mode the summary tab keeps the list hidden, whatever the line above did.
        if (shown.mode_étang()) cbo_photos->setVisible(!pond_summary);
    }
}
