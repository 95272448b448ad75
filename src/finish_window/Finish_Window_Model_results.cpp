// Heat 1's results as procedures of the window: opening and closing a recording and the
// results window reach them here.
#include "finish_window/Finish_Window_Model.h"

namespace kv {

void Finish_Window_Model::Clear_Results() { Results.Clear_Results(); }

void Finish_Window_Model::Complete_Result_Array() { Results.Complete_Result_Array(); }

void Finish_Window_Model::Clear_All_Results() { Results.Clear_All_Results(); }

}  // namespace kv
