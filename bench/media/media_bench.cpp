// A video catalogue of 10,000 programmes (about 1 MB, lines ended by CR LF): the line reader
// against a plain split at the line feeds, then the rows sorted and shown in a list as the juke
// box shows them.
#include <QApplication>
#include <QString>
#include <QTreeWidget>
#include <cstdio>

#include "media/core/catalogue.h"
#include "media/core/juke_box.h"
#include "support/timing.h"

namespace {

// The header is two lines and each programme six, all ended by CR LF, and the closing tag has no
// line end, so 10,000 programmes split at the line feeds into 2 + 60,000 + 1 = 60,003 pieces.
QString catalogue_text(int programmes) {
    QString t = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<DSVid>\r\n");
    for (int k = 1; k <= programmes; ++k)
        t += QStringLiteral("<Vid>\r\n<File>http://h/v/%1.wmv</File>\r\n<Title>Video %1 (Fr)</Title>\r\n"
                            "<Id>%1</Id>\r\n<Category>%2</Category>\r\n</Vid>\r\n")
                 .arg(k)
                 .arg(k % 12);
    return t + QStringLiteral("</DSVid>");
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    const QString text = catalogue_text(10000);
    int records = 0;
    const double read_ms = median_ms(runs, [&] { records = catalogue::read_videos(text).records; });
    qsizetype lines = 0;
    // The split leaves the CR at the end of each piece; only the count of pieces is kept.
    const double split_ms = median_ms(runs, [&] { lines = text.split(QLatin1Char('\n')).size(); });
    std::printf(
        "video.xml %.2f MB, %d programmes: read %.2f ms, plain LF split (%lld lines) %.2f ms, ratio %.2f\n",
        double(text.toUtf8().size()) / 1e6, records, read_ms, static_cast<long long>(lines), split_ms,
        read_ms / std::max(split_ms, 1e-6));

    // The catalogue is read once outside the timing, and every fill run below builds its rows from
    // it.
    const catalogue::Records r = catalogue::read_videos(text);
    QTreeWidget list;
    list.setColumnCount(3);
    list.show();
    const double fill_ms = median_ms(runs, [&] {
        const QList<juke_box::Row> rows = juke_box::rows(r, 1, 2, 3);
        // clear deletes the items of the previous run, so each run fills an empty list.
        list.clear();
        QList<QTreeWidgetItem *> items;
        items.reserve(rows.size());
        for (const juke_box::Row &row : rows)
            items.append(new QTreeWidgetItem(QStringList{row.title, row.number, row.category}));
        list.addTopLevelItems(items);
        // Processing events inside the timed part makes the shown list lay out and paint the new
        // rows.
        QCoreApplication::processEvents();
    });
    std::printf("list filled with %d rows: %.2f ms\n", list.topLevelItemCount(), fill_ms);
    return 0;
}
