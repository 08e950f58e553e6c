#pragma once

class frm_merovandilstek;

// The frame's wiring between the measurement graphs and the parts below them that open them.
void wire_graphs_seams(frm_merovandilstek &w);
