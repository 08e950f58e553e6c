#include "widgets/design_font.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace design_font {

void install() {
    static bool done = false;
    if (done) return;
    done = true;
    QFont f = QApplication::font();
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    f.setPointSize(8);
    QApplication::setFont(f);
}

namespace {

// Whether `font` is laid out in a family of that name (not one the system put in its place) and
// with every character as wide as the next.
bool really_fixed(const QFont &font, const QString &family) {
    const QFontInfo info(font);
    return info.fixedPitch() && info.family().compare(family, Qt::CaseInsensitive) == 0;
}

QFont choose_fixed_pitch() {
    for (const QString &family : {QStringLiteral("TeleText"), QStringLiteral("DejaVu Sans Mono"),
                                  QStringLiteral("Liberation Mono")}) {
        QFont font(family);
        font.setStyleHint(QFont::TypeWriter);
        if (really_fixed(font, family)) return font;
    }
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(desktop).fixedPitch()) return QFont(QFontInfo(desktop).family());
    // Without any of them, the first family by name that the font database calls fixed-pitch.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    for (const QString &family : families) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        QFont font(family);
        if (really_fixed(font, family)) return font;
    }
    return QFont(QFontInfo(desktop).family());
}

} // namespace

QFont fixed_pitch() {
    static const QFont chosen = choose_fixed_pitch();
    return chosen;
}

} // namespace design_font
