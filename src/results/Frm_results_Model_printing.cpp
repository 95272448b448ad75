// The printouts that the results window's menus start: the result list, the single picture,
// the picture series and the printer test page. They are drawn by the printing code; until it
// is there these print nothing.
#include "results/Frm_results_Model.h"

namespace kv {

void Frm_results_Model::Print_Results() {}
void Frm_results_Model::PrintSingle() {}
void Frm_results_Model::Print_Series() {}
void Frm_results_Model::item_printer_test_Click() {}

}  // namespace kv
