// The clipboard copies and the mails as the user runs them from the record menu. The mails go
// through the real xdg-email, on a desktop where only what the test sets decides: MAILER names a
// recording mail program in the test's folder, or no mail program is set up at all.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMultiMap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "language/language_texts.h"
#include "output/output.h"
#include "output/sharing.h"
#include "output_session.h"
#include "platform/prompts.h"
#include "records/core/photo_list.h"
#include "records/core/shown_record.h"
#include "records/record_list.h"
#include "records/record_sheet.h"
#include "support/program.h"
#include "widgets/dialog.h"

using output_session::Session;
using namespace fixtures;

namespace {

// The environment xdg-email reads to find the mail program, set for one test and put back after.
class Desktop {
public:
    enum class Mailer { recording, waiting, none };
    explicit Desktop(Mailer mailer = Mailer::recording) {
        // No desktop session, no mail handler, no browser to fall back on.
        for (const char *name : {"MAILER", "BROWSER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP",
                                 "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DBUS_SESSION_BUS_ADDRESS",
                                 "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            saved_.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        const QByteArray empty = QFile::encodeName(dir_.path() + "/empty");
        QDir(dir_.path()).mkdir(QStringLiteral("empty"));
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
            qputenv(name, empty);
        qputenv("BROWSER", QFile::encodeName(dir_.path() + "/no-browser"));
        if (mailer == Mailer::none) return;
        // The mail program is handed the mailto: address as its one argument and writes it down;
        // the waiting one first waits (a minute at most) until the test lets it go on.
        const QByteArray out = QFile::encodeName(recorded()), go = QFile::encodeName(gate());
        QByteArray script = "#!/bin/sh\n";
        if (mailer == Mailer::waiting)
            script +=
                "n=0\nwhile [ ! -e '" + go + "' ] && [ $n -lt 1200 ]; do sleep 0.05; n=$((n+1)); done\n";
        script += "printf '%s' \"$1\" > '" + out + ".part' && mv '" + out + ".part' '" + out + "'\n";
        const QString program = dir_.path() + "/mailer";
        QFile f(program);
        if (!f.open(QIODevice::WriteOnly) || f.write(script) != script.size())
            qFatal("cannot write the mailer");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("MAILER", QFile::encodeName(program));
    }
    ~Desktop() {
        for (const auto &v : saved_) {
            if (v.set)
                qputenv(v.name, v.value);
            else
                qunsetenv(v.name);
        }
    }
    QString recorded() const { return dir_.path() + "/mailto"; }
    QString gate() const { return dir_.path() + "/go"; }
    void let_go() const { QFile(gate()).open(QIODevice::WriteOnly); }
    // The address the mail program was given.
    QString mailto() const {
        QFile f(recorded());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

private:
    struct Saved {
        const char *name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir dir_;
    QList<Saved> saved_;
};

// A mailto: address read as a mail program reads it: the recipient, and each field decoded.
struct Mail {
    QString to;
    QMultiMap<QString, QString> fields;
    explicit Mail(const QString &mailto) {
        if (!mailto.startsWith(QStringLiteral("mailto:"))) return;
        const QString rest = mailto.mid(7);
        const qsizetype q = rest.indexOf(QChar('?'));
        to = QUrl::fromPercentEncoding(rest.left(q).toUtf8());
        if (q < 0) return;
        for (const QString &field : rest.mid(q + 1).split(QChar('&'), Qt::SkipEmptyParts))
            fields.insert(field.section(QChar('='), 0, 0),
                          QUrl::fromPercentEncoding(field.section(QChar('='), 1).toUtf8()));
    }
    QStringList all(const QString &name) const {
        QStringList v = fields.values(name);
        std::reverse(v.begin(), v.end()); // in the address's order
        return v;
    }
};

// Every character the shell, echo or a line splitter could change is percent-encoded.
bool fully_encoded(const QString &mailto) {
    static const QRegularExpression safe(
        QStringLiteral("^mailto:[A-Za-z0-9._~%@-]*(\\?[A-Za-z0-9._~%=&/-]*)?$"));
    return safe.match(mailto).hasMatch();
}

// The texts of the messages shown, in order.
QStringList messages() {
    QStringList out;
    for (const prompts::Shown &s : prompts::record()) {
        if (s.kind == QStringLiteral("message")) out.append(s.text);
    }
    return out;
}

// PATH without xdg-email, for as long as it lives.
struct NoLauncher {
    QTemporaryDir bin;
    QByteArray old_path = qgetenv("PATH");
    NoLauncher() { qputenv("PATH", QFile::encodeName(bin.path())); }
    ~NoLauncher() { qputenv("PATH", old_path); }
};

QString entry(const QString &number, const QString &path, const QString &caption, const QString &guid) {
    return "[" + number + "]" + path + s254 + caption + s255 + guid + s253 + "00" + s252 + "00" + s251;
}

void show_fish(Session &x) {
    x.click_row(x.w->list().row_of(output_fixtures::fish));
    QCOMPARE(x.w->shown().index_fiche(), int(output_fixtures::fish));
}

} // namespace

class tst_sharing : public QObject {
    Q_OBJECT
private slots:
    void copies_of_the_record_shown();
    void no_record_empties_the_clipboard();
    void pond_summary_lines_end_with_cr_lf();
    void record_mail_with_photos();
    void mail_of_a_record_opened_from_the_search();
    void mail_to_sendravolique();
    void mail_program_missing_is_reported();
    void no_mail_program_set_up_data();
    void no_mail_program_set_up();
    void mail_launcher_end_is_told_data();
    void mail_launcher_end_is_told();
};

void tst_sharing::copies_of_the_record_shown() {
    Session x;
    show_fish(x);
    const LanguageTexts &t = x.w->texts();
    x.trigger("mnu_copie_fiche");
    const QString plain = QGuiApplication::clipboard()->text();
    QVERIFY(plain.startsWith(QStringLiteral("Generated by Merovandilstek Version 1.31\r\n\r\n") + t.at(21) +
                             QStringLiteral(": Koi\r\n") + t.at(22) + QStringLiteral(": Kohaku\r\n")));
    QVERIFY(plain.endsWith(t.at(128) + QStringLiteral("\r\nEleveur\r\nhttp://koi.example.org\r\n")));
    x.trigger("mnu_copy_tag");
    const QString forum = QGuiApplication::clipboard()->text();
    QVERIFY(forum.startsWith(QStringLiteral("[size=9]Generated by Merovandilstek Version 1.31[/size]\r\n\r\n"
                                            "[color=red][size=18]") +
                             t.at(21) + QStringLiteral(": Koi[/color][/size]\r\n")));
    QVERIFY(forum.endsWith(QStringLiteral("[url]http://koi.example.org[/url]\r\n")));
}

void tst_sharing::no_record_empties_the_clipboard() {
    Session x;
    QCOMPARE(x.w->shown().index_fiche(), 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("avant"));
    x.trigger("mnu_copie_fiche");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString());
}

// The pond summary comes from its text box; in the copy and in the mail every line of it ends
// with CR LF, as the rest of the text does.
void tst_sharing::pond_summary_lines_end_with_cr_lf() {
    Session x;
    control<QPushButton>(*x.w, "cmd_étang")->click();
    x.click_row(x.w->list().row_of(output_fixtures::pond));
    QCOMPARE(x.w->shown().index_fiche(), int(output_fixtures::pond));
    x.trigger("mnu_copie_fiche");
    const QString text = QGuiApplication::clipboard()->text();
    QString summary = control<QPlainTextEdit>(*x.w, "txt_tab4_1")->toPlainText();
    QVERIFY(summary.count(QChar('\n')) >= 2);
    summary.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    QVERIFY(text.contains(summary));
    static const QRegularExpression bare_lf(QStringLiteral("(^|[^\r])\n"));
    QVERIFY(!text.contains(bare_lf));

    Desktop desktop;
    x.trigger("mnu_send_mail");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(desktop.recorded()), 30000);
    const QString body = Mail(desktop.mailto()).fields.value(QStringLiteral("body"));
    QCOMPARE(body, text);
}

// The body reaches the mail program exactly as composed: CR LF line ends stay single, and
// backslashes in a remark or a photo's Windows path stay backslashes. The window answers while
// the mail program is busy.
void tst_sharing::record_mail_with_photos() {
    QTemporaryDir photos;
    QFile(photos.path() + "/koi_du_bassin.jpg").open(QIODevice::WriteOnly);
    // Larger than any camera writes: listed, never attached.
    QFile huge(photos.path() + "/huge.jpg");
    QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(photo_list::max_file_bytes + 1));
    huge.close();
    QStringList lines = output_fixtures::records();
    lines[output_fixtures::fish - 1 + 7] =
        entry("001", photos.path() + "/koi_du_bassin.jpg", "Taro", guid_a) +
        entry("002", photos.path() + "/perdue.jpg", "", guid_b) +
        entry("003", "C:\\new\\table\\Hana.jpg", "Hana \\c", guid_a) +
        entry("004", photos.path() + "/huge.jpg", "Grande", guid_b);
    lines[output_fixtures::fish - 1 + 18] = header() + "Calme \\n \\t \\c fin#\nsuite";
    Session x(lines);
    show_fish(x);
    Desktop desktop(Desktop::Mailer::waiting);
    prompts::record().clear();
    x.trigger("mnu_send_mail");
    QVERIFY(!QFileInfo::exists(desktop.recorded()));
    desktop.let_go();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(desktop.recorded()), 30000);

    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY(text.startsWith(QStringLiteral("Generated by Merovandilstek")));
    QVERIFY(text.contains(QStringLiteral("Calme \\n \\t \\c fin\r\nsuite\r\n")));
    // One line a photo: the name after the last "/" or "\\", padded to 25, then the caption.
    const QString body =
        text + QStringLiteral("\r\nkoi_du_bassin.jpg        Taro\r\nperdue.jpg               "
                              "\r\nHana.jpg                 Hana \\c"
                              "\r\nhuge.jpg                 Grande");
    const QString mailto = desktop.mailto();
    QVERIFY2(fully_encoded(mailto), qPrintable(mailto));
    const Mail mail(mailto);
    QCOMPARE(mail.to, QString());
    QCOMPARE(mail.all(QStringLiteral("subject")), QStringList{x.w->texts().at(159) + ": Koi, Kohaku"});
    QCOMPARE(mail.all(QStringLiteral("body")), QStringList{body});
    // Photos that are not there are listed but not attached.
    QCOMPARE(mail.all(QStringLiteral("attach")), QStringList{photos.path() + "/koi_du_bassin.jpg"});
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
}

void tst_sharing::mail_of_a_record_opened_from_the_search() {
    Session x;
    when_modal<Dialog>([](Dialog *d) {
        control<QPlainTextEdit>(*d, "txt_texte")->setPlainText(QStringLiteral("ichthyo"));
        control<QPushButton>(*d, "OKButton")->click();
    });
    x.trigger("mnu_rechercher");
    x.click_row(0);
    QCOMPARE(x.w->shown().index_fiche(), int(output_fixtures::disease));
    Desktop desktop;
    x.trigger("mnu_send_mail");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(desktop.recorded()), 30000);
    QCOMPARE(Mail(desktop.mailto()).all(QStringLiteral("subject")),
             QStringList{x.w->texts().at(201) + ": Ichthyo"});
}

void tst_sharing::mail_to_sendravolique() {
    Session x;
    Desktop desktop;
    prompts::record().clear();
    x.trigger("mnu_mail_qvr");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(desktop.recorded()), 30000);
    // The address alone: an empty subject, no text.
    QCOMPARE(desktop.mailto(), QStringLiteral("mailto:contact@sendravolique.example"));
    QCOMPARE(x.w->menu(QStringLiteral("mnu_mail_qvr"))->text(), QStringLiteral("Mail to Sendravolique"));
    QCOMPARE(prompts::count(QStringLiteral("message")), 0);
    // An address handed over from outside that is more than an address prepares no mail.
    QFile::remove(desktop.recorded());
    x.w->output().sharing().mail_to(QStringLiteral("a@b.example,c@d.example"), {});
    QCOMPARE(prompts::count(QStringLiteral("message")), 1);
    QVERIFY(messages().first().contains(QStringLiteral("a@b.example,c@d.example")));
    QVERIFY(!QFileInfo::exists(desktop.recorded()));
}

void tst_sharing::mail_program_missing_is_reported() {
    Session x;
    NoLauncher none;
    prompts::record().clear();
    x.trigger("mnu_mail_qvr");
    QTRY_COMPARE(prompts::count(QStringLiteral("message")), 1);
    QVERIFY(messages().first().contains(QStringLiteral("xdg-email")));
}

void tst_sharing::no_mail_program_set_up_data() {
    QTest::addColumn<QString>("entry");
    QTest::newRow("Send by e-mail") << "mnu_send_mail";
    QTest::newRow("Mail to Sendravolique") << "mnu_mail_qvr";
}

// xdg-email finds no way to open a mailto: address: the user is told, once it has ended.
void tst_sharing::no_mail_program_set_up() {
    QFETCH(QString, entry);
    Session x;
    show_fish(x);
    Desktop desktop(Desktop::Mailer::none);
    // Nor has the desktop's opener, which the mail launcher tries next, a program for it.
    UrlCatcher no_browser(3);
    prompts::record().clear();
    x.trigger(qPrintable(entry));
    QTRY_COMPARE_WITH_TIMEOUT(prompts::count(QStringLiteral("message")), 1, 30000);
    QCOMPARE(messages(), QStringList{x.w->texts().own(own_messages::mail_no_program)});
}

void tst_sharing::mail_launcher_end_is_told_data() {
    using Ending = StandInLauncher::Ending;
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("ending");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("told");
    const QString e = QStringLiteral("English.lng");
    const QString handed = QStringLiteral("The mail could not be handed to the mail program: \"xdg-email\" ");
    QTest::newRow("English, the mail program took it") << e << int(Ending::status) << 0 << QString();
    QTest::newRow("English, no mail program set up")
        << e << int(Ending::status) << 3
        << QStringLiteral(
               "No mail program is set up on this computer: the mail could not be prepared. Choose a "
               "mail program for mail links in the desktop's settings, then try again.");
    QTest::newRow("English, status 4") << e << int(Ending::status) << 4 << handed + "ended with status 4.";
    QTest::newRow("English, crashed") << e << int(Ending::signal) << 0 << handed + "crashed.";
    QTest::newRow("English, launcher not runnable")
        << e << int(Ending::unrunnable) << 0
        << handed + "could not be started (it is missing or cannot be run).";
    const QString f = QStringLiteral("Français.lng");
    const QChar nb(0x00a0);
    const QString remis = QStringLiteral("Le message n'a pas pu être remis au programme de messagerie") + nb +
                          QStringLiteral(": «") + nb + QStringLiteral("xdg-email") + nb +
                          QStringLiteral("» ");
    QTest::newRow("French, no mail program set up")
        << f << int(Ending::status) << 3
        << QStringLiteral("Aucun programme de messagerie n'est configuré sur cet ordinateur") + nb +
               QStringLiteral(": le message n'a pas pu être préparé. Choisissez un programme de messagerie "
                              "pour les liens de courriel dans les réglages du bureau, puis recommencez.");
    QTest::newRow("French, status 4")
        << f << int(Ending::status) << 4 << remis + "s'est terminé avec le code 4.";
    QTest::newRow("French, crashed") << f << int(Ending::signal) << 0 << remis + "s'est arrêté brutalement.";
    QTest::newRow("French, launcher missing")
        << f << int(Ending::missing) << 0
        << remis + "n'a pas pu être lancé (il est absent ou ne peut pas être exécuté).";
}

// However the mail launcher ends, the user is told what happened in their own language, in the
// words a link's hand-over uses.
void tst_sharing::mail_launcher_end_is_told() {
    QFETCH(QString, language);
    QFETCH(int, ending);
    QFETCH(int, status);
    QFETCH(QString, told);
    Session x(output_fixtures::records(), {{2, source_resources() + QChar('/') + language},
                                           {30, language == QStringLiteral("English.lng") ? "2" : "1"}});
    StandInLauncher launcher(QStringLiteral("xdg-email"), StandInLauncher::Ending(ending), status);
    prompts::record().clear();
    x.trigger("mnu_mail_qvr");
    const bool runs = StandInLauncher::Ending(ending) != StandInLauncher::Ending::missing &&
                      StandInLauncher::Ending(ending) != StandInLauncher::Ending::unrunnable;
    QCOMPARE(launcher.arguments(),
             runs ? QStringList{QStringLiteral("mailto:contact@sendravolique.example")} : QStringList());
    QCOMPARE(messages(), told.isEmpty() ? QStringList() : QStringList{told});
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

QTEST_MAIN(tst_sharing)
#include "tst_sharing.moc"
