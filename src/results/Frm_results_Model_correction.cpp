// The displays of the start-time correction panel that the window's other members call. The
// panel's digits, its step buttons and storing the correction come with the correction itself;
// until then these show nothing.
#include "results/Frm_results_Model.h"

namespace kv {

void Frm_results_Model::Display_Compensate_Mill() {}
void Frm_results_Model::Display_Original_Start_Time() {}
void Frm_results_Model::Display_Corrected_Start_Time() {}
void Frm_results_Model::Deselect_Correction_Items() {}

}  // namespace kv
