// The photos of records on their pages, driven as the user drives them: the kind buttons and
// the list rows clicked, and checked on what the photo area shows.
#include <QComboBox>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "../analyses/analysis_fixtures.h"
#include "language/language_texts.h"
#include "platform/prompts.h"
#include "record_fixtures.h"
#include "records/core/record_layout.h"
#include "records/photos.h"
#include "records/pond_selector.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

using namespace fixtures;

namespace {

const QString pond = QStringLiteral("Bassin nord");

QString photo_entry(int number, const QString &path, const QString &caption) {
    return QStringLiteral("[%1]").arg(number, 3, 10, QChar('0')) + path + s254 + caption + s255 + guid_a +
           s253 + QStringLiteral("00") + s252 + QStringLiteral("00") + s251;
}

QString today() {
    return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// A keeper's data file: a pond, a logbook entry with two photos, a disease with one photo that
// is gone from the disk, and an analysis; the photo files lie in `pictures`.
struct Files {
    ProgramFolder folder;
    QTemporaryDir pictures;
    QString first, second;

    Files() {
        first = photo(QStringLiteral("first.jpg"), QSize(640, 480));
        second = photo(QStringLiteral("second.jpg"), QSize(600, 800));
        QStringList lines = record(record_layout::pond, {{1, pond}, {18, header()}, {19, pond}});
        QStringList entry = analysis_fixtures::logbook(today(), QStringLiteral("Poissons"),
                                                       QStringLiteral("Nourriture"), pond);
        entry[record_layout::photos_line] = photo_entry(1, first, QStringLiteral("au printemps")) +
                                            photo_entry(2, second, QStringLiteral("en été"));
        lines += entry;
        QStringList sick =
            analysis_fixtures::disease(QStringLiteral("04/05/2024"), QStringLiteral("Kohaku"),
                                       QStringLiteral("Points blancs"), QStringLiteral("Ichthyo"), pond);
        sick[record_layout::photos_line] =
            photo_entry(1, pictures.filePath(QStringLiteral("gone.jpg")), QStringLiteral("parti"));
        lines += sick;
        lines += analysis_fixtures::analysis(today(), QStringLiteral("09:00:00"), QStringLiteral("Skimmer"),
                                             pond, {{1, QStringLiteral("18")}});
        const QString path = folder.file(QStringLiteral("etang.qvr"));
        write_file(path, data_file_bytes(lines));
        folder.write_settings({{4, path}});
        prompts::record().clear();
    }
    QString photo(const QString &name, QSize size) {
        QImage img(size, QImage::Format_RGB32);
        img.fill(QColor(40, 160, 60));
        const QString path = pictures.filePath(name);
        if (!QImageWriter(path, "jpeg").write(img)) qFatal("cannot write the test photo");
        return path;
    }
};

struct Session {
    std::unique_ptr<frm_merovandilstek> w;
    Session() {
        w = std::make_unique<frm_merovandilstek>();
        if (!w->Form_Load()) qFatal("start-up failed");
        QComboBox *c = w->pond_selector().cbo_nom;
        c->setCurrentIndex(c->findText(pond));
        emit c->activated(c->currentIndex());
        prompts::record().clear();
    }
    Photos &ph() { return w->photos(); }
    QString text(int n) const { return w->texts().at(n); }
    void click(QPushButton *b) {
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void click_row(int row) {
        QTreeView *v = w->list().ListView1;
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {},
                          v->visualRect(v->model()->index(row, 0)).center());
    }
    bool commands_shown() {
        for (QWidget *c : ph().photo_commands())
            if (c->isHidden()) return false;
        return true;
    }
    bool commands_hidden() {
        for (QWidget *c : ph().photo_commands())
            if (!c->isHidden()) return false;
        return ph().cbo_photos->isHidden();
    }
    QStringList messages() {
        QStringList out;
        for (const prompts::Shown &s : prompts::record())
            if (s.kind == QStringLiteral("message")) out << s.text;
        return out;
    }
};

} // namespace

class TestPhotoPages : public QObject {
    Q_OBJECT
private slots:
    void logbook_entry_shows_its_photos();
    void kind_button_hides_the_photos_and_stops_the_slide_show();
    void missing_photo_of_a_disease();
    void analysis_page_shows_the_bare_default_picture();
};

void TestPhotoPages::logbook_entry_shows_its_photos() {
    Files f;
    Session s;
    s.click(s.w->sheet().cmd_logbook);
    // The empty sheet: the default picture, nothing to browse.
    QVERIFY(s.commands_hidden());
    QCOMPARE(s.ph().txt_photo->text(), s.text(226));
    QCOMPARE(s.ph().pct_image->geometry().top(), 90);
    s.click_row(0);
    QCOMPARE(s.w->sheet().index_fiche, 21);
    QCOMPARE(s.ph().nb_photos, 2);
    QCOMPARE(s.ph().photo_courante, 2);
    QCOMPARE(s.ph().txt_photo->text(), QStringLiteral("en été"));
    QCOMPARE(s.ph().pct_image->toolTip(), f.second);
    QCOMPARE(s.ph().pct_image->size(), QSize(240, 320));
    QVERIFY(s.commands_shown());
    QCOMPARE(s.ph().cmd_image_moins->text(), QStringLiteral("<< 1 <<"));
    QVERIFY(s.ph().cmd_slide_show->isEnabled());
    s.click(s.ph().cmd_image_moins);
    QCOMPARE(s.ph().txt_photo->text(), QStringLiteral("au printemps"));
    QCOMPARE(s.ph().pct_image->size(), QSize(320, 240));
    QVERIFY(s.messages().isEmpty());
}

void TestPhotoPages::kind_button_hides_the_photos_and_stops_the_slide_show() {
    Files f;
    Session s;
    s.click(s.w->sheet().cmd_logbook);
    s.click_row(0);
    s.click(s.ph().cmd_slide_show);
    QCOMPARE(s.ph().photo_en_cours, 1);
    s.click(s.w->sheet().cmd_maladie);
    QCOMPARE(s.ph().photo_en_cours, 0);
    QCOMPARE(s.ph().cmd_slide_show->text(), s.text(227));
    QVERIFY(s.commands_hidden());
    const int shown = s.ph().photo_courante;
    for (int tick = 0; tick < 6; ++tick)
        s.ph().Timer1_Timer();
    QCOMPARE(s.ph().photo_courante, shown);
    QCOMPARE(s.ph().txt_photo->text(), s.text(226));
}

// A photo gone from the disk: the disease still shows, with the default picture and one message
// naming the display and the photo.
void TestPhotoPages::missing_photo_of_a_disease() {
    Files f;
    Session s;
    s.click(s.w->sheet().cmd_maladie);
    s.click_row(0);
    QCOMPARE(s.w->sheet().index_fiche, 41);
    QCOMPARE(s.w->sheet().cbo_tab1_2->currentText(), QStringLiteral("Kohaku"));
    QCOMPARE(s.messages().size(), 1);
    QVERIFY(s.messages().first().startsWith(QStringLiteral("affichage maladie\n53\n")));
    QVERIFY(s.messages().first().endsWith(f.pictures.filePath(QStringLiteral("gone.jpg"))));
    QCOMPARE(s.ph().nb_photos, 1);
    QCOMPARE(s.ph().pct_image->geometry().top(), 90);
    QVERIFY(!s.ph().photo_affichée);
}

void TestPhotoPages::analysis_page_shows_the_bare_default_picture() {
    Files f;
    Session s;
    s.click(s.w->sheet().cmd_logbook);
    s.click_row(0);
    s.click(s.w->sheet().cmd_analyse);
    QVERIFY(s.commands_hidden());
    QCOMPARE(s.ph().txt_photo->text(), s.text(226));
    QVERIFY(!s.ph().photo_affichée);
    QCOMPARE(s.ph().pct_image->size(), QSize(320, 240));
    const QImage img = s.ph().pct_image->pixmap().toImage();
    int yellow = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 200 && c.blue() < 90) ++yellow;
        }
    QCOMPARE(yellow, 0);
}

QTEST_MAIN(TestPhotoPages)
#include "tst_photo_pages.moc"
