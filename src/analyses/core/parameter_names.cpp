/*
 * Maps parameter numbers to record lines, gives the Reset names and finds which parameters carry
 * the pH and KH markers.
 */
#include "analyses/core/parameter_names.h"

namespace parameter_names {

int record_line(int k) {
    // Only parameter 12 moves: record_line(12) is 13 and record_line(11) is 11.
    return k == count ? 13 : k;
}

QStringList reset_names() {
    return {QStringLiteral("t\u00B0"), QStringLiteral("ph"),      QStringLiteral("Gh"),
            QStringLiteral("kH"),      QStringLiteral("no2"),     QStringLiteral("no3"),
            QStringLiteral("nh4"),     QStringLiteral("\u00B5S"), QStringLiteral("O2"),
            QStringLiteral("Redox"),   QStringLiteral("PO4"),     QStringLiteral("***")};
}

Markers find_markers(const QStringList &names) {
    Markers m;
    // At most 11 names are searched, fewer when the list is shorter.
    const qsizetype searched = std::min<qsizetype>(names.size(), count - 1);
    for (qsizetype k = 0; k < searched; ++k) {
        const QString n = names[k].toLower();
        if (n.contains(QStringLiteral("ph*"))) m.ph = int(k) + 1;
        if (n.contains(QStringLiteral("kh*"))) m.kh = int(k) + 1;
    }
    return m;
}

} // namespace parameter_names
