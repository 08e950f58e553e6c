#pragma once

#include <QString>

// The web address of a record comes from data and export files: it is opened only when it is a
// complete http or https address naming a host, never handed on as anything else.
namespace web_link {

bool openable(const QString &address);

} // namespace web_link
