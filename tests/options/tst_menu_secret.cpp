/*
 * Drives the administrator menu through the main window and checks the stored administrator
 * password behind it. Each test builds a ProgramFolder first, so the password file starts absent
 * (as built_in_password_is_kept_as_a_hash checks) and the built-in word gendolt applies until a
 * file says otherwise. type_password feeds a whole attempt into txt_passe and presses OK. After
 * that, déverrouillé tells whether the menu opened, and choices lists the controls an unlocked
 * menu shows. Tests that only need to get in write a cheap file with quick_password_file; the
 * others call admin_password's load, save, derive, matches and same_bytes directly on files of
 * chosen bytes.
 */
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QtTest>

#include "language/language_texts.h"
#include "online/community.h"
#include "options/admin_menu.h"
#include "options/frm_menu_secret.h"
#include "platform/core/own_messages.h"
#include "platform/core/paths.h"
#include "platform/prompts.h"
#include "records/record_sheet.h"
#include "settings/core/admin_password.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {
// Path of the password file inside the program folder; every test reads and writes the file
// through it, so the fixture's folder decides where it lands.
QString password_file() {
    return paths::in_program_folder(admin_password::file_name);
}

// Focuses the box before sending keys so each event lands there; OK is clicked after the last key,
// so the caller sees the state after one complete attempt.
void type_password(frm_menu_secret *m, const QString &text) {
    control<QLineEdit>(*m, "txt_passe")->setFocus();
    // Key by key, accented letters too.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, control<QLineEdit>(*m, "txt_passe"), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
    QTest::mouseClick(control<QPushButton>(*m, "cmd_ok"), Qt::LeftButton);
}

// The same password with a light hash, for tests where unlocking is only the way in.
void quick_password_file() {
    // Ten iterations keep derive quick for tests that only unlock to reach the menu; the password
    // is still gendolt, so type_password works unchanged.
    admin_password::Stored quick;
    quick.salt = QByteArray("quick salt");
    quick.iterations = 10;
    quick.hash = admin_password::derive(QStringLiteral("gendolt"), quick.salt, quick.iterations);
    // QVERIFY here marks the running test failed if the file cannot be written.
    QVERIFY(admin_password::save(password_file(), quick));
}

// The nine controls an unlocked menu shows: six option buttons, the update button, the class label
// and the class list. The captions and password tests check them hidden or shown as one group.
QList<QWidget *> choices(frm_menu_secret *m) {
    return {control<QRadioButton>(*m, "opt_normal"),
            control<QRadioButton>(*m, "opt_QVR_test"),
            control<QRadioButton>(*m, "opt_dorvanel_normal"),
            control<QRadioButton>(*m, "opt_dorvanel_secours"),
            control<QRadioButton>(*m, "opt_bidon"),
            control<QRadioButton>(*m, "opt_rien"),
            control<QPushButton>(*m, "cmd_update"),
            control<QLabel>(*m, "Label2"),
            control<QComboBox>(*m, "cbo_z_h")};
}
} // namespace

// Each slot ending in _data fills the rows that its namesake then runs once per row.
class TestMenuSecret : public QObject {
    Q_OBJECT
private slots:
    void captions();
    void password_data();
    void password();
    void built_in_password_is_kept_as_a_hash();
    void a_password_of_the_operator();
    void damaged_file_opens_nothing_data();
    void damaged_file_opens_nothing();
    void damaged_file_is_refused_and_kept_data();
    void damaged_file_is_refused_and_kept();
    void highest_iteration_count_is_usable();
    void read_only_file_is_left_alone();
    void same_bytes_data();
    void same_bytes();
    void double_click_in_the_remarks_opens_it();
    void class_list_data();
    void class_list();
    void closing_keeps_the_choices();
};

// The menu is built hidden along with the main window; its captions are the fixed French strings
// compared here.
void TestMenuSecret::captions() {
    ProgramFolder folder;
    frm_merovandilstek w;
    frm_menu_secret *m = w.admin().menu_secret();
    QCOMPARE(m->windowTitle(), QStringLiteral("Menu Administrateur"));
    QCOMPARE(control<QLabel>(*m, "Label1")->text(), QStringLiteral("Entrez votre mot de passe"));
    QCOMPARE(control<QPushButton>(*m, "cmd_ok")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QRadioButton>(*m, "opt_normal")->text(), QStringLiteral("Serveur QVR (page normale)"));
    QCOMPARE(control<QRadioButton>(*m, "opt_QVR_test")->text(), QStringLiteral("Serveur QVR (page de test)"));
    QCOMPARE(control<QRadioButton>(*m, "opt_dorvanel_normal")->text(),
             QStringLiteral("Serveur DORVANEL (page normale)"));
    QCOMPARE(control<QRadioButton>(*m, "opt_dorvanel_secours")->text(),
             QStringLiteral("Serveur DORVANEL (page de secours)"));
    QCOMPARE(control<QRadioButton>(*m, "opt_bidon")->text(), QStringLiteral("Page bidon"));
    QCOMPARE(control<QRadioButton>(*m, "opt_rien")->text(), QStringLiteral("Pas de pub (255)"));
    QCOMPARE(control<QPushButton>(*m, "cmd_update")->text(), QStringLiteral("Update"));
    QCOMPARE(control<QLabel>(*m, "Label2")->text(), QStringLiteral("Classe zuvela hof"));
    // What is typed is never shown.
    QCOMPARE(control<QLineEdit>(*m, "txt_passe")->echoMode(), QLineEdit::Password);
    // Nothing has opened the menu yet; it stays hidden until txt_remarques_DblClick shows it.
    QVERIFY(!m->isVisible());
    for (QWidget *c : choices(m))
        QVERIFY2(c->isHidden(), qPrintable(c->objectName()));
    for (QRadioButton *o : m->findChildren<QRadioButton *>())
        QVERIFY(!o->isChecked());
}

// Only the exact word unlocks: a change of case, an empty entry, a trailing blank or another word
// each fail.
void TestMenuSecret::password_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the password") << "gendolt" << true;
    QTest::newRow("a capital") << "Gendolt" << false;
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("a blank after it") << "gendolt " << false;
    QTest::newRow("another word") << "nénuphar" << false;
}

void TestMenuSecret::password() {
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    ProgramFolder folder;
    frm_merovandilstek w;
    // The double-click handler shows the menu; while it is locked only the password box, its label
    // and OK are meant to be seen.
    w.admin().txt_remarques_DblClick();
    frm_menu_secret *m = w.admin().menu_secret();
    QVERIFY(m->isVisible());
    // Clears the prompt record so the beep count covers this attempt alone.
    prompts::record().clear();
    type_password(m, typed);
    QCOMPARE(m->déverrouillé(), opens);
    // A refused attempt beeps exactly once; an accepted one is silent.
    QCOMPARE(prompts::count(QStringLiteral("beep")), opens ? 0 : 1);
    // The box is emptied after every attempt, whether right or wrong.
    QVERIFY(control<QLineEdit>(*m, "txt_passe")->text().isEmpty());
    for (QWidget *c : choices(m))
        QCOMPARE(c->isVisible(), opens);
    // Unlocking swaps the two groups: the password box, its label and OK go hidden as the choices
    // appear.
    QCOMPARE(control<QLineEdit>(*m, "txt_passe")->isVisible(), !opens);
    QCOMPARE(control<QLabel>(*m, "Label1")->isVisible(), !opens);
    QCOMPARE(control<QPushButton>(*m, "cmd_ok")->isVisible(), !opens);
    // Nothing of the password is ever shown to the user.
    for (const prompts::Shown &shown : prompts::record())
        QVERIFY(!shown.text.contains(QStringLiteral("gendolt")));
    // Lets pending paint events run so the screenshot shows the state just checked.
    QCoreApplication::processEvents();
    if (opens)
        save_screenshot(m, QStringLiteral("menu_secret_unlocked"));
    else
        save_screenshot(m, QStringLiteral("menu_secret_locked"));
}

// Loading with no file present writes one holding the built-in password as a salted hash.
void TestMenuSecret::built_in_password_is_kept_as_a_hash() {
    ProgramFolder folder;
    QVERIFY(!QFile::exists(password_file()));
    const admin_password::Stored s = admin_password::load(password_file());
    QVERIFY(QFile::exists(password_file()));
    // The written file gives neither group nor others the right to read it.
    QCOMPARE(QFile::permissions(password_file()) & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    QFile f(password_file());
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    // The file holds the hash in hex but not the password itself.
    QVERIFY(!content.contains("gendolt"));
    QVERIFY(content.contains(s.hash.toHex()));
    // The salt is 16 bytes.
    QCOMPARE(s.salt.size(), 16);
    // Deriving again with the stored salt and count gives the stored hash, so the stored count is
    // the one that produced it.
    QCOMPARE(s.hash, admin_password::derive(QStringLiteral("gendolt"), s.salt, s.iterations));
    QVERIFY(admin_password::matches(QStringLiteral("gendolt"), admin_password::load(password_file())));
}

// An operator's own file replaces the built-in password: on the same menu gendolt is refused, then
// the operator's word is taken.
void TestMenuSecret::a_password_of_the_operator() {
    ProgramFolder folder;
    admin_password::Stored own;
    own.salt = QByteArray("0123456789abcdef");
    own.iterations = 1000;
    own.hash = admin_password::derive(QStringLiteral("nénuphar"), own.salt, own.iterations);
    QVERIFY(admin_password::save(password_file(), own));
    frm_merovandilstek w;
    frm_menu_secret *m = w.admin().menu_secret();
    type_password(m, QStringLiteral("gendolt"));
    QVERIFY(!m->déverrouillé());
    type_password(m, QStringLiteral("nénuphar"));
    QVERIFY(m->déverrouillé());
}

// Each row writes a file with a well-formed salt whose hash or iteration count cannot be used.
void TestMenuSecret::damaged_file_opens_nothing_data() {
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("iterations");
    // The hash of "gendolt" under the salt below and 1000 iterations: only the count is wrong.
    const QString gendolt = QString::fromLatin1(
        admin_password::derive(QStringLiteral("gendolt"), QByteArray::fromHex("a7df3b47"), 1000).toHex());
    // A hash that is not hexadecimal cannot be compared, even with a valid count.
    QTest::newRow("hash not hexadecimal") << "not hexadecimal"
                                          << "1000";
    // Each check would hold the window for hours.
    QTest::newRow("the largest count") << gendolt << "2147483647";
    // 1000000 is the highest count that load takes (see highest_iteration_count_is_usable), so
    // 1000001 is the first one refused.
    QTest::newRow("one above the highest count") << gendolt << "1000001";
    QTest::newRow("a count beyond any integer") << gendolt << "99999999999999";
    // Zero and negative counts are refused as well.
    QTest::newRow("no iteration") << gendolt << "0";
    QTest::newRow("a negative count") << gendolt << "-1000";
}

void TestMenuSecret::damaged_file_opens_nothing() {
    QFETCH(QString, hash);
    QFETCH(QString, iterations);
    ProgramFolder folder;
    {
        // QSettings writes the ini file when it is destroyed at the closing brace, so the file is
        // complete before load reads it.
        QSettings f(password_file(), QSettings::IniFormat);
        f.setValue(QStringLiteral("password/salt"), QStringLiteral("a7df3b47"));
        f.setValue(QStringLiteral("password/hash"), hash);
        f.setValue(QStringLiteral("password/iterations"), iterations);
    }
    // load already reports the file as unusable, and the menu then refuses even the right word.
    QVERIFY(!admin_password::load(password_file()).usable());
    frm_merovandilstek w;
    frm_menu_secret *m = w.admin().menu_secret();
    type_password(m, QStringLiteral("gendolt"));
    QVERIFY(!m->déverrouillé());
}

// Files with no usable password: 512 random bytes, a missing or misspelt hash key, a hash with one
// non-hex character, another section only, or nothing at all.
void TestMenuSecret::damaged_file_is_refused_and_kept_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray salt = "salt=a7df3b47\r\n";
    const QByteArray hash =
        admin_password::derive(QStringLiteral("gendolt"), QByteArray::fromHex("a7df3b47"), 1000).toHex();
    QByteArray noise(512, Qt::Uninitialized);
    // The fixed seed 50 gives the same noise on every run, so a failure can be repeated.
    QRandomGenerator random(50);
    for (char &c : noise)
        c = char(random.bounded(256));
    QTest::newRow("random bytes") << noise;
    QTest::newRow("no hash line") << "[password]\r\n" + salt + "iterations=1000\r\n";
    QTest::newRow("a typo in the hash key")
        << "[password]\r\n" + salt + "hahs=" + hash + "\r\niterations=1000\r\n";
    QTest::newRow("a typo in the hash")
        << "[password]\r\n" + salt + "hash=" + hash.left(10) + "g" + hash.mid(11) + "\r\niterations=1000\r\n";
    QTest::newRow("another section only") << QByteArray("[other]\r\nkept=1\r\n");
    QTest::newRow("empty") << QByteArray();
}

// A password file that holds no usable password is refused as every damaged file is: the
// operator is told, the menu stays closed, and the file keeps its bytes (the built-in password
// never replaces the keeper's own).
void TestMenuSecret::damaged_file_is_refused_and_kept() {
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    {
        QFile f(password_file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The write must take every byte, because later the file is compared against exactly these
        // bytes.
        QCOMPARE(f.write(bytes), bytes.size());
    }
    frm_merovandilstek w;
    w.admin().txt_remarques_DblClick();
    frm_menu_secret *m = w.admin().menu_secret();
    QVERIFY(m->isVisible());
    // The message expected for a damaged file, built from its text and the file's path.
    const QString told = w.texts().own({own_messages::admin_password_damaged, {password_file()}});
    // Typed twice: a first check must not have mended the file into the built-in password.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        prompts::record().clear();
        type_password(m, QStringLiteral("gendolt"));
        QVERIFY(!m->déverrouillé());
        for (QWidget *c : choices(m))
            QVERIFY2(!c->isVisible(), qPrintable(c->objectName()));
        // Each refused attempt shows exactly one message, and it is this one.
        QCOMPARE(prompts::count(QStringLiteral("message")), 1);
        QCOMPARE(prompts::record().last().text, told);
        QVERIFY(told.contains(password_file()));
        QVERIFY(control<QLineEdit>(*m, "txt_passe")->text().isEmpty());
        QFile f(password_file());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file's bytes are unchanged after each attempt.
        QCOMPARE(f.readAll(), bytes);
    }
    // Removing the file is the way back to the original password.
    QVERIFY(QFile::remove(password_file()));
    prompts::record().clear();
    // With the file gone, the built-in password opens the menu and no message is shown.
    type_password(m, QStringLiteral("gendolt"));
    QVERIFY(m->déverrouillé());
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

// The highest count the program takes is one an operator may choose.
void TestMenuSecret::highest_iteration_count_is_usable() {
    // Writes a count of 1000000 with a short hash; load takes it as usable and keeps the count as
    // written.
    ProgramFolder folder;
    {
        QSettings f(password_file(), QSettings::IniFormat);
        f.setValue(QStringLiteral("password/salt"), QStringLiteral("a7df3b47"));
        f.setValue(QStringLiteral("password/hash"), QStringLiteral("00112233"));
        f.setValue(QStringLiteral("password/iterations"), QStringLiteral("1000000"));
    }
    const admin_password::Stored s = admin_password::load(password_file());
    QVERIFY(s.usable());
    QCOMPARE(s.iterations, 1000000);
}

// The password file is written as every other file of the program: a file its owner may not
// write is refused, even when the program runs with root's rights, and keeps its bytes.
void TestMenuSecret::read_only_file_is_left_alone() {
    ProgramFolder folder;
    const QByteArray before = "[other]\r\nkept=1\r\n";
    {
        QFile f(password_file());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    // Only the owner's read right is left, so save has no right to write.
    QVERIFY(QFile::setPermissions(password_file(), QFile::ReadOwner | QFile::ReadUser));
    admin_password::Stored own;
    own.salt = QByteArray("0123456789abcdef");
    own.iterations = 10;
    own.hash = admin_password::derive(QStringLiteral("nénuphar"), own.salt, own.iterations);
    // save reports failure instead of writing.
    QVERIFY(!admin_password::save(password_file(), own));
    // A file without a password is refused, not given the built-in one, and not written over.
    bool damaged = false;
    // load sets damaged through its pointer when the file holds no password, and what it returns
    // does not match the built-in gendolt.
    QVERIFY(
        !admin_password::matches(QStringLiteral("gendolt"), admin_password::load(password_file(), &damaged)));
    QVERIFY(damaged);
    QFile f(password_file());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // Gives the owner write access again before the test ends.
    QFile::setPermissions(password_file(), QFile::ReadOwner | QFile::WriteOwner);
}

// same_bytes compares whole arrays: a different last byte, a different first byte with its high
// bit set, or a shorter array each make them differ; two empty arrays are the same.
void TestMenuSecret::same_bytes_data() {
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("equal") << QByteArray("\x01\x02\x03") << QByteArray("\x01\x02\x03") << true;
    QTest::newRow("last byte") << QByteArray("\x01\x02\x03") << QByteArray("\x01\x02\x04") << false;
    QTest::newRow("first byte") << QByteArray("\x81\x02\x03") << QByteArray("\x01\x02\x03") << false;
    QTest::newRow("shorter") << QByteArray("\x01\x02") << QByteArray("\x01\x02\x03") << false;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
}

void TestMenuSecret::same_bytes() {
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, same);
    QCOMPARE(admin_password::same_bytes(a, b), same);
}

// A real double-click on the remarks viewport needs the window shown first.
void TestMenuSecret::double_click_in_the_remarks_opens_it() {
    ProgramFolder folder;
    quick_password_file();
    frm_merovandilstek w;
    w.show();
    QTest::mouseDClick(control<QPlainTextEdit>(w, "txt_remarques")->viewport(), Qt::LeftButton);
    frm_menu_secret *m = w.admin().menu_secret();
    QVERIFY(m->isVisible());
    QTest::keyClicks(control<QLineEdit>(*m, "txt_passe"), QStringLiteral("gend"));
    // Hides the menu with text still in the box, which the next opening must clear.
    m->hide();
    // Each opening starts with an empty password box.
    QTest::mouseDClick(control<QPlainTextEdit>(w, "txt_remarques")->viewport(), Qt::LeftButton);
    QVERIFY(m->isVisible());
    QVERIFY(control<QLineEdit>(*m, "txt_passe")->text().isEmpty());
    type_password(m, QStringLiteral("gendolt"));
    QVERIFY(m->déverrouillé());
    m->hide();
    // The unlocked state holds while the program runs.
    QTest::mouseDClick(control<QPlainTextEdit>(w, "txt_remarques")->viewport(), Qt::LeftButton);
    QVERIFY(m->isVisible());
    QVERIFY(m->déverrouillé());
    QVERIFY(control<QRadioButton>(*m, "opt_normal")->isVisible());
}

// level is the community's class level before opening, and chosen is the list index picked, or -1
// for none. new_level is the level afterwards, the index plus one (2 gives 3, 0 gives 1). At level
// 0 the list is disabled and the level stays 0.
void TestMenuSecret::class_list_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("usable");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("new_level");
    QTest::newRow("no community level") << 0 << false << -1 << 0;
    QTest::newRow("level 1, choose the third class") << 1 << true << 2 << 3;
    QTest::newRow("level 2, choose the first") << 2 << true << 0 << 1;
}

void TestMenuSecret::class_list() {
    QFETCH(int, level);
    QFETCH(bool, usable);
    QFETCH(int, chosen);
    QFETCH(int, new_level);
    ProgramFolder folder;
    quick_password_file();
    frm_merovandilstek w;
    frm_menu_secret *m = w.admin().menu_secret();
    // Three entries so the list has something to choose.
    control<QComboBox>(*m, "cbo_z_h")
        ->addItems({QStringLiteral("1 - Bronze"), QStringLiteral("2 - Argent"), QStringLiteral("3 - Or")});
    w.community().set_niveau_z_h(static_cast<qint16>(level));
    // Filling the list chose nothing for the operator.
    QCOMPARE(w.community().niveau_z_h(), qint16(level));
    w.admin().txt_remarques_DblClick();
    // The list is usable only when the community already has a level above 0.
    QCOMPARE(control<QComboBox>(*m, "cbo_z_h")->isEnabled(), usable);
    type_password(m, QStringLiteral("gendolt"));
    if (chosen >= 0) {
        control<QComboBox>(*m, "cbo_z_h")->setFocus();
        // Starts one step away from the target so that an arrow key lands on it: index 1 then Up
        // for 0, or index 0 then Down once, or twice for 2.
        control<QComboBox>(*m, "cbo_z_h")->setCurrentIndex(chosen == 0 ? 1 : 0);
        QTest::keyClick(control<QComboBox>(*m, "cbo_z_h"), chosen == 0 ? Qt::Key_Up : Qt::Key_Down);
        if (chosen == 2) QTest::keyClick(control<QComboBox>(*m, "cbo_z_h"), Qt::Key_Down);
        QCOMPARE(control<QComboBox>(*m, "cbo_z_h")->currentIndex(), chosen);
    }
    // The index picked reaches the community's level.
    QCOMPARE(w.community().niveau_z_h(), qint16(new_level));
}

// Closing hides the menu but keeps the same object; reopening finds it still unlocked with the
// chosen page ticked.
void TestMenuSecret::closing_keeps_the_choices() {
    ProgramFolder folder;
    quick_password_file();
    frm_merovandilstek w;
    w.admin().txt_remarques_DblClick();
    frm_menu_secret *m = w.admin().menu_secret();
    type_password(m, QStringLiteral("gendolt"));
    // Clicks near the left edge at mid-height, on the button's indicator.
    QTest::mouseClick(control<QRadioButton>(*m, "opt_bidon"), Qt::LeftButton, {},
                      QPoint(8, control<QRadioButton>(*m, "opt_bidon")->height() / 2));
    QVERIFY(control<QRadioButton>(*m, "opt_bidon")->isChecked());
    m->close();
    QVERIFY(!m->isVisible());
    // menu_secret returns the same menu after closing, not a new one.
    QCOMPARE(w.admin().menu_secret(), m);
    w.admin().txt_remarques_DblClick();
    QVERIFY(m->déverrouillé());
    QVERIFY(control<QRadioButton>(*m, "opt_bidon")->isChecked());
    QVERIFY(!control<QRadioButton>(*m, "opt_normal")->isChecked());
}

// QTEST_MAIN supplies main and runs each private slot of TestMenuSecret in turn.
QTEST_MAIN(TestMenuSecret)
#include "tst_menu_secret.moc"
