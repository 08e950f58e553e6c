#include "window/seams_frame.h"

#include "analyses/analysis_pages.h"
#include "language/language_texts.h"
#include "window/frm_merovandilstek.h"

void wire_frame_seams(frm_merovandilstek &w) {
    // A language file read again ticks the view menus anew; the list filters are the analyses'.
    w.texts().set_restore_filters([&w] { w.analysis_pages().restore_filters(); });
}
