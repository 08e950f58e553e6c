#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

// The advertisement page as the maker's server writes it, and the choice of what to fetch.
// Only the page's "metqvr" elements count; everything here works on plain text and fetches
// nothing.
namespace pub_page {

// The pieces of a page: control characters dropped, the text cut after every ">", and each
// chunk longer than six characters holding "metqvr" giving its text from the 10th character
// less its last two. A remainder without ">" is no chunk.
QStringList pieces(QStringView page);

// Piece 1 names the product.
bool is_product_page(const QStringList &pieces);

// The digits of a text, in order ("1.31" gives "131").
QString version_digits(QStringView text);
// Whether the page's version piece names a newer program than `texte_version`: the two digit
// strings are compared as numbers of any length ("1.4" gives 14, older than 131).
bool newer_version(QStringView page_version, QStringView texte_version);

// The language section: the pieces from the one equal to `key` through the first "end " + key
// (or through the last piece when that end is missing). Not found when the key is missing or
// is only the last piece.
struct Section {
    bool found = false;
    QStringList lines;
};
Section language_section(const QStringList &pieces, const QString &key);

inline constexpr int max_banners = 20;

struct Banner {
    QString seconds, picture, link, tooltip;
};
struct Thumbnail {
    QString picture, link, tooltip;
};
struct Content {
    // The community lists as the program keeps them: element 0 the count, then the lines
    // through the block's end line. Empty when the section holds no such block.
    QStringList rooms, classes;
    QList<Banner> ban1, ban2; // at most max_banners each
    std::array<Thumbnail, 4> vign;
    std::array<bool, 4> vign_found{};
    bool flash_found = false;
    QString flash_message, flash_link;
};
// Reads the blocks of a language section. Lines after a banner, thumbnail or ticker opening
// are looked at again as openings, so a picture name holding "ban1" opens another banner.
Content blocks(const QStringList &section);

// 100 blanks and N times " *** " + message, N = 100 / length + 1.
QString ticker_text(const QString &message);

// The text between the first two double quotes of the download counter's reply; empty when the
// reply holds fewer than two.
QString counter_address(QStringView reply);

// The administrator window's advertisement options; `none` when none is ticked.
enum class AdminOption { none, rien, normal, qvr_test, dorvanel_normal, dorvanel_secours, bidon };

// One page request of a run.
enum class Fetch {
    counter,     // through the download counter
    test_page,   // "test_pub.htm" of the maker's folder
    backup_main, // "merovandilstek_pub.htm" of the advertisement folder
    dummy_page,  // "page_bidon.htm" of the maker's folder
    main_page,   // "merovandilstek_pub.htm" of the maker's folder
    rescue,      // "merovandilstek_pub_secours.htm" of the backup folder
};

struct Step {
    Fetch fetch;
    QString panel; // status panel 6 while this request is made
};

struct Choice {
    bool no_ads = false;
    QList<Step> steps;          // in order; a later page replaces an earlier one
    bool backup_folder = false; // pictures come from the backup folder
    bool clear_bidon = false;   // the dummy-page option is taken back (too many failures)
};

// What one run fetches, from the option ticked, the mode code (settings line 8) and the
// failures counted so far. `opt_normal` lets the mode code decide.
Choice chooseFetches(AdminOption option, int mode, int tries);

} // namespace pub_page
