/*
 * Finds the per-user writable folder and the shipped resource folder, each from an environment
 * variable first and then from fallbacks. Both are looked up again on every call. Also matches
 * file names whatever their case, takes the file name from paths with either separator, and
 * deletes a folder tree without following its links.
 */
#include "platform/core/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace paths {

QString program_folder() {
    QString dir = qEnvironmentVariable("MEROVANDILSTEK_HOME");
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (dir.isEmpty()) dir = QDir::homePath() + QStringLiteral("/.merovandilstek");
    // Made on every call, so each `in_program_folder` path points into a folder that was asked
    // for.
    QDir().mkpath(dir);
    return QDir::cleanPath(dir);
}

QString resource_folder() {
    const QString env = qEnvironmentVariable("MEROVANDILSTEK_RESOURCES");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    const QString app = QCoreApplication::applicationDirPath();
    const QString beside = app + QStringLiteral("/resources");
    if (QFileInfo(beside).isDir()) return QDir::cleanPath(beside);
    return QDir::cleanPath(app + QStringLiteral("/../share/merovandilstek"));
}

QString in_program_folder(const QString &name) {
    return program_folder() + QChar('/') + name;
}

QString in_resource_folder(const QString &name) {
    return resource_folder() + QChar('/') + name;
}

QString find_ignoring_case(const QString &folder, const QString &name) {
    // A name holding a separator could reach outside `folder`, so it finds nothing.
    if (name.isEmpty() || name.contains('/') || name.contains('\\')) return {};
    const QString direct = folder + QChar('/') + name;
    // The exact name is tried first, saving a listing of the folder.
    if (QFileInfo::exists(direct)) return direct;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &e : entries) {
        if (e.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(e);
    }
    return {};
}

QString find_resource(const QString &name) {
    return find_ignoring_case(resource_folder(), name);
}

QString file_name_of(const QString &stored_path) {
    // No separator gives -1, so the whole string is returned; "a\\b/c.txt" gives "c.txt".
    const qsizetype cut = std::max(stored_path.lastIndexOf('/'), stored_path.lastIndexOf('\\'));
    return stored_path.mid(cut + 1);
}

bool looks_like_path(const QString &text) {
    return text.contains('/') || text.contains('\\');
}

bool remove_tree(const QString &folder) {
    std::error_code ec;
    const std::filesystem::path p(folder.toStdString());
    // symlink_status: a link named "temp" is removed itself, its target stays.
    if (!std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return true;
    std::filesystem::remove_all(p, ec);
    // Any error while removing, even after part is gone, returns false.
    return !ec;
}

} // namespace paths
