/*
 * Makes random upper-case identifiers and checks that a text has exactly that 8-4-4-4-12 form.
 */
#include "platform/core/guid.h"

#include <QRegularExpression>
#include <QUuid>

namespace guid {

QString create() {
    const QUuid id = QUuid::createUuid();
    // The fallback text fails is_guid, so it can be told apart from an identifier.
    if (id.isNull()) return QStringLiteral("Error, unable to create GUID");
    return id.toString(QUuid::WithoutBraces).toUpper();
}

bool is_guid(const QString &text) {
    static const QRegularExpression re(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    return re.match(text).hasMatch();
}

} // namespace guid
