// The help page speaks French and names the menus, buttons, tabs and windows the user is to look
// for: each name it gives must be one the program shows in French, or the user looks in vain.
#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QtTest>

#include "options/options_dialog.h"
#include "support/fixture.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace {

// A caption as the user reads it: without the marks of its access key.
QString as_read(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QChar('&'));
    caption.replace(QChar('\x01'), QChar('&'));
    return caption.simplified();
}

// Every entry of the menu bar, at any depth: the bar's titles, their entries and submenus.
void add_menu_entries(const QList<QAction *> &actions, QSet<QString> &into) {
    for (const QAction *a : actions) {
        if (a->isSeparator()) continue;
        into.insert(as_read(a->text()));
        if (const QMenu *m = a->menu()) add_menu_entries(m->actions(), into);
    }
}

// The names the help page marks, with what each names: the page writes a name the program shows
// as <em class="kind">name</em>, the kind being "menu" (an entry of the menu bar at any depth),
// "bouton" (a button, by its caption or, for a picture, by the name shown over it), "onglet" (a
// tab of a window) or "fenetre" (a window's title); an <em> without a kind names any of them.
struct Named {
    QString kind;
    QString name;
};
QList<Named> names_on_the_help_page() {
    QFile f(source_resources() + QStringLiteral("/AIDE_FR.html"));
    if (!f.open(QIODevice::ReadOnly)) qFatal("the help page cannot be read");
    const QString page = QString::fromUtf8(f.readAll());
    static const QRegularExpression marked(QStringLiteral("<em(?:\\s+class=\"([^\"]*)\")?\\s*>(.*?)</em>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QList<Named> names;
    for (const QRegularExpressionMatch &m : marked.globalMatch(page))
        names.append({m.captured(1), m.captured(2).simplified()});
    return names;
}

} // namespace

class TestHelpPage : public QObject {
    Q_OBJECT
private slots:
    void names_what_the_program_shows();
};

// The program started in French, as the page's reader has it: every name the page gives is on
// the screen where the page sends the reader, the options window opened through its menu entry.
void TestHelpPage::names_what_the_program_shows() {
    StartedProgram p;
    frm_merovandilstek &w = p.window();
    QMap<QString, QSet<QString>> shown;
    add_menu_entries(w.menuBar()->actions(), shown[QStringLiteral("menu")]);
    for (const QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
        if (!b->text().isEmpty()) shown[QStringLiteral("bouton")].insert(as_read(b->text()));
        if (!b->toolTip().isEmpty()) shown[QStringLiteral("bouton")].insert(b->toolTip().simplified());
    }
    shown[QStringLiteral("fenetre")].insert(w.windowTitle().simplified());
    bool opened = false;
    when_modal<Dialog3>(
        [&](Dialog3 *d) {
            opened = true;
            shown[QStringLiteral("fenetre")].insert(d->windowTitle().simplified());
            for (const QTabBar *tabs : d->findChildren<QTabBar *>())
                for (int i = 0; i < tabs->count(); ++i)
                    shown[QStringLiteral("onglet")].insert(as_read(tabs->tabText(i)));
            for (const QAbstractButton *b : d->findChildren<QAbstractButton *>())
                if (!b->text().isEmpty()) shown[QStringLiteral("bouton")].insert(as_read(b->text()));
            QTest::mouseClick(control<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
        },
        &w);
    w.menu(QStringLiteral("mnu_option"))->trigger();
    QVERIFY(opened);

    const QList<Named> names = names_on_the_help_page();
    QStringList wrong;
    QSet<QString> kinds_named;
    for (const Named &n : names) {
        kinds_named.insert(n.kind);
        bool found = false;
        if (n.kind.isEmpty()) {
            for (const QSet<QString> &any : shown)
                found = found || any.contains(n.name);
        } else {
            if (!shown.contains(n.kind)) {
                wrong << QStringLiteral("\"%1\" is marked as a \"%2\", which is no kind of name")
                             .arg(n.name, n.kind);
                continue;
            }
            found = shown.value(n.kind).contains(n.name);
        }
        if (!found)
            wrong << QStringLiteral("the page names the %1 \"%2\", which the program does not show")
                         .arg(n.kind.isEmpty() ? QStringLiteral("thing") : n.kind, n.name);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QChar('\n'))));
    // The page names things of every kind it speaks of: a page whose marks were lost would pass
    // without them.
    for (const char *kind : {"menu", "bouton", "onglet", "fenetre"})
        QVERIFY2(kinds_named.contains(QString::fromLatin1(kind)), kind);
}

QTEST_MAIN(TestHelpPage)
#include "tst_help_page.moc"
