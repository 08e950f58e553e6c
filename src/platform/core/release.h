#pragma once

#include <QString>

// The release the version window shows and the printed and shared texts carry.
namespace release {
inline QString version() {
    return QStringLiteral(" Version 1.31");
}
inline QString edition() {
    return QStringLiteral(" Player");
}
} // namespace release
