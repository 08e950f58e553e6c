#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The countries of the language and country dialog. A country's index is what settings line 29
// keeps and what the country text shows, so the order never changes.
namespace country_list {

inline constexpr int count = 194;

// The 194 country names in index order.
const QStringList &names();

// The index named by a country text of settings line 9: "(" index ") " name, with or without
// blanks before the index ("(16) Belgium", "( 16) Belgium"), when the name is the list's name
// at that index. Nothing for any other text.
std::optional<int> index_in_text(const QString &country_text);

// Whether settings lines 29 and 9 together name a chosen country. Line 29 holds the index and
// 0 there has always meant "not chosen yet"; yet 0 is also the first country of the list, so a
// 0 counts as chosen when line 9 names that first country.
bool chosen(const QString &line_29, const QString &line_9);

} // namespace country_list
