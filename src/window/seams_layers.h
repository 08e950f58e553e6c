#pragma once

class frm_merovandilstek;

// The frame's wiring between the settings, the language, the options and the parts above them.
void wire_layers_seams(frm_merovandilstek &w);
