#pragma once

class frm_merovandilstek;

// The calls between the online parts (advertising, feeds, community, side panel) and the juke
// boxes: neither side includes the other; the frame connects them once its parts exist.
void wire_online_seams(frm_merovandilstek &w);
