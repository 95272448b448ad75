#pragma once
// Joins the photo-finish window, its heat results and the results window: the results window's
// link (rows, labels, its own members) goes to Frm_results, created on first use; the results
// window's link back to the main window goes to this window's slider, picture and results; the
// "Result" menu gets its entries.
namespace kv {

class Frm_kanot_2;

void Connect_Results_Window(Frm_kanot_2& window);
// The results window's link back to the main window is absent again (the window is going).
void Disconnect_Results_Window();

}  // namespace kv
