#include "window/seams_output.h"

#include "online/community.h"
#include "output/export_commands.h"
#include "output/output.h"
#include "output/printing.h"
#include "output/search.h"
#include "output/sharing.h"
#include "window/frm_merovandilstek.h"

void wire_output_seams(frm_merovandilstek &w) {
    // The export's command box also carries the community's login words.
    w.output().exporter().pass_other_commands_to(
        [&w](const QString &word) { w.community().txt_export_command(word); });
}
