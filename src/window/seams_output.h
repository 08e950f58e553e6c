#pragma once

class frm_merovandilstek;

// The ways out reach the parts above them through what the frame hands them here.
void wire_output_seams(frm_merovandilstek &w);
