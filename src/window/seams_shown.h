#pragma once

class frm_merovandilstek;

// What parts above the records do when the record on show changes: the frame wires it once its
// parts exist.
void wire_shown_seams(frm_merovandilstek &w);
