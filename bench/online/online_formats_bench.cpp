// The advertisement page (pieces, language section, blocks) and the feed reader on generated
// texts of a quarter, a half and the whole of their largest size, so that the figures show
// whether the time grows with the text and no faster: a 1 MB page of 50,000 chunks in six
// language sections, a 2 MB feed.
#include <QCoreApplication>
#include <QString>
#include <cstdio>

#include "online/core/feed.h"
#include "online/core/pub_page.h"
#include "support/timing.h"

namespace {

const char *const keys[] = {"(Fr)", "(GB)", "(D)", "(NL)", "(E)", "(I)"};

// About `bytes` of page: a head, then six sections of banner, thumbnail and ticker blocks,
// every element followed by the line break and markup a web page carries.
QString page(qsizetype bytes) {
    QString p = QStringLiteral("<html><head>\r\n<metqvr=\"Merovandilstek\">\r\n<metqvr=\"1.31\">\r\n");
    const qsizetype per_section = bytes / 6;
    for (const char *key : keys) {
        const qsizetype start = p.size();
        p += QStringLiteral("<metqvr=\"%1\">\r\n").arg(QLatin1String(key));
        int n = 0;
        while (p.size() - start < per_section) {
            p += QStringLiteral("<metqvr=\"ban%1\">\r\n<metqvr=\"5\"><metqvr=\"pics/b%2.jpg\">"
                                "<metqvr=\"http://127.0.0.1/l%2\"><metqvr=\"tip %2\"><p>x</p>\r\n")
                     .arg(n % 2 + 1)
                     .arg(n);
            ++n;
        }
        p += QStringLiteral("<metqvr=\"flash\"><metqvr=\"Message\"><metqvr=\"http://127.0.0.1/f\">");
        p += QStringLiteral("<metqvr=\"end %1\">\r\n").arg(QLatin1String(key));
    }
    return p + QStringLiteral("</head></html>");
}

QString feed_text(qsizetype bytes) {
    QString f = QStringLiteral("<rss><channel><title>News</title><link>http://127.0.0.1/</link>");
    // The nine items come at the end, after a long description, so the searches cross it all.
    f += QStringLiteral("<description>") + QString(bytes - 2000, QLatin1Char('d')) +
         QStringLiteral("</description>");
    for (int i = 0; i < 12; ++i)
        f += QStringLiteral("<item><title>Item %1</title><link>http://127.0.0.1/?a=1&amp;b=%1</link></item>")
                 .arg(i);
    return f + QStringLiteral("</channel></rss>");
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    for (qsizetype size : {qsizetype(256) << 10, qsizetype(512) << 10, qsizetype(1) << 20}) {
        const QString p = page(size);
        qsizetype chunks = p.count(QLatin1Char('>'));
        qsizetype banners = 0;
        const double ms = median_ms(runs, [&] {
            const QStringList pieces = pub_page::pieces(p);
            const pub_page::Section s = pub_page::language_section(pieces, QStringLiteral("(I)"));
            banners = pub_page::blocks(s.lines).ban1.size();
        });
        std::printf("page %7lld characters, %6lld chunks: %7.2f ms (%lld banners 1)\n", (long long)p.size(),
                    (long long)chunks, ms, (long long)banners);
    }
    for (qsizetype size : {qsizetype(512) << 10, qsizetype(1) << 20, qsizetype(2) << 20}) {
        const QString f = feed_text(size);
        QString title;
        const double ms = median_ms(runs, [&] {
            QString text = f;
            title = feed::parse(text)[10].title;
        });
        std::printf("feed %7lld characters: %7.2f ms (row 10 \"%s\")\n", (long long)f.size(), ms,
                    qPrintable(title));
    }
    return 0;
}
