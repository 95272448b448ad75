#pragma once
// The "Result" menu: the pop-up that a right click on a lane marker opens while the lanes are
// locked. Its entries attach a time, a status code or nothing to the lane under the cursor.
class QMenu;

namespace kv {

class Heat_Results;

// Fills `menu` with the six entries in menu order ("Set time", "Disqualified", "Did not
// finish", "Did not start", "Set time + 1/100", "Clear this lane"), each named as its handler's
// item and connected to it. The window pops the menu up at the pointer (QMenu::exec).
void Build_Result_Menu(QMenu& menu, Heat_Results& results);

}  // namespace kv
