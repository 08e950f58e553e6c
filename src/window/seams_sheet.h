#pragma once

class frm_merovandilstek;

// What the record sheet and the record editor ask of the parts made after them: the pond
// selector, the photo area and the kind pages. The frame wires it once its parts exist.
void wire_sheet_seams(frm_merovandilstek &w);
