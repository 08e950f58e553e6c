#pragma once

#include <QString>

// Where the program keeps its files. The program folder is per user and writable (settings,
// links file, scratch folder); the resource folder holds the shipped, read-only files.
namespace paths {

// MEROVANDILSTEK_HOME, else the per-user application data folder. Created when missing.
QString program_folder();
// MEROVANDILSTEK_RESOURCES, else "resources" beside the executable (build tree), else
// "../share/merovandilstek" from the executable (installed).
QString resource_folder();

QString in_program_folder(const QString &name);
QString in_resource_folder(const QString &name);

// The shipped files were named on a file system that ignores case: find `name` in `folder`
// whatever the case of its letters. Returns the real path, or empty when there is none.
QString find_ignoring_case(const QString &folder, const QString &name);
// The same inside the resource folder.
QString find_resource(const QString &name);

// The file name after the last "/" or backslash: stored paths may come from either platform.
QString file_name_of(const QString &stored_path);
// A stored path names a folder when it holds "/" or a backslash.
bool looks_like_path(const QString &text);

// Deletes `folder` and everything in it without following links: a link inside (or the
// folder itself being a link) is removed as a link, never what it points to.
bool remove_tree(const QString &folder);

} // namespace paths
