#pragma once

class frm_merovandilstek;

// The data file commands, the record list, the pond selector and the photos reach the parts
// made after them (the pages, the editor, the sheet's save button, the frame's timers) through
// what the frame hands them here.
void wire_records_seams(frm_merovandilstek &w);
