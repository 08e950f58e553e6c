#pragma once

// The main window started on the output fixture's data file, and the user's ways of driving it.
#include <QAbstractItemModel>
#include <QAction>
#include <QMap>
#include <QTest>
#include <QTreeView>
#include <memory>

#include "output_fixtures.h"
#include "records/record_list.h"
#include "support/fixture.h"
#include "window/frm_merovandilstek.h"

namespace output_session {

struct Session {
    explicit Session(const QStringList &lines = output_fixtures::records(),
                     const QMap<int, QString> &settings = {}) {
        qvr = folder.file(QStringLiteral("mare.qvr"));
        fixtures::write_file(qvr, fixtures::data_file_bytes(lines));
        QMap<int, QString> s = settings;
        s.insert(4, qvr);
        if (!s.contains(3)) s.insert(3, QStringLiteral("0.15"));
        if (!s.contains(5)) s.insert(5, QStringLiteral("0"));
        folder.write_settings(s);
        w = std::make_unique<frm_merovandilstek>();
        loaded = w->Form_Load();
        w->show();
    }
    QAbstractItemModel *model() const { return w->list().ListView1->model(); }
    QStringList column(int c) const {
        QStringList out;
        for (int r = 0; r < model()->rowCount(); ++r)
            out << model()->index(r, c).data().toString();
        return out;
    }
    QString header(int c) const { return model()->headerData(c, Qt::Horizontal).toString(); }
    // A user's click on the row `row` of the record list.
    void click_row(int row) const {
        QTreeView *v = w->list().ListView1;
        const QRect r = v->visualRect(model()->index(row, 0));
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
    }
    void trigger(const char *menu_entry) const { w->menu(QString::fromUtf8(menu_entry))->trigger(); }

    ProgramFolder folder;
    QString qvr;
    std::unique_ptr<frm_merovandilstek> w;
    bool loaded = false;
};

} // namespace output_session
