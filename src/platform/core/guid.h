#pragma once

#include <QString>

namespace guid {
// 36 upper-case characters, 8-4-4-4-12, without braces; "Error, unable to create GUID" when
// no identifier could be made.
QString create();
bool is_guid(const QString &text);
} // namespace guid
