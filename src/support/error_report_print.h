#pragma once
// Printing an error report (widget part of the support library: it prints through the printers
// seam, whose printer objects are Qt PrintSupport's). The report window's "Print report".
#include <string>

namespace kv {

// Prints the report on the default printer; false when nothing was printed (no printer, or its
// queue did not take the job: the operator was told).
bool Print_Error_Report(const std::string& report);

}  // namespace kv
