#pragma once

class frm_merovandilstek;

// The calls between parts that the frame connects once every part exists: each part reaches
// one above it only through the hooks set here.
void wire_frame_seams(frm_merovandilstek &w);
