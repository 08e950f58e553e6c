#include "widgets/design_font.h"

#include <QApplication>
#include <QFont>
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

} // namespace design_font
