#pragma once

// The program started on the output fixture's data file, and the user's ways of driving it.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QMap>
#include <QTest>
#include <QTreeView>

#include "output_fixtures.h"
#include "records/record_list.h"
#include "support/program.h"
#include "window/frm_merovandilstek.h"

namespace output_session {

// The output tests' settings: a kWh at 0.15 and gone records hidden, unless a test says.
inline QMap<int, QString> with_defaults(QMap<int, QString> settings) {
    if (!settings.contains(3)) settings.insert(3, QStringLiteral("0.15"));
    if (!settings.contains(5)) settings.insert(5, QStringLiteral("0"));
    return settings;
}

struct Session {
    explicit Session(const QStringList &lines = output_fixtures::records(),
                     const QMap<int, QString> &settings = {})
        : program(lines, with_defaults(settings), QStringLiteral("mare.qvr")), w(&program.window()),
          qvr(program.data_path()) {
        w->show();
    }
    QAbstractItemModel *model() const { return control<QTreeView>(*w, QStringLiteral("ListView1"))->model(); }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->index(r, c).data().toString();
        return out;
    }
    QString header(int c) const { return model()->headerData(c, Qt::Horizontal).toString(); }
    // A user's click on the row `row` of the record list.
    void click_row(int row) const {
        QTreeView *v = control<QTreeView>(*w, QStringLiteral("ListView1"));
        const QRect r = v->visualRect(model()->index(row, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    void trigger(const char *menu_entry) const { w->menu(QString::fromUtf8(menu_entry))->trigger(); }

    StartedProgram program;
    frm_merovandilstek *w;
    QString qvr;
};

// The window of its own (the export dialog, the print preview) named `name`, while it exists.
template <typename T = QWidget> T *window_named(const QString &name) {
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name) {
            if (auto *found = qobject_cast<T *>(top)) return found;
        }
    }
    return nullptr;
}

} // namespace output_session
