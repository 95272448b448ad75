/*
 * Builds the menu from a table that pairs each entry's object name and caption with a member
 * function of the heat results. Choosing an entry calls that function on the results object passed
 * in.
 */
#include "finish_window/result_menu.h"

#include "heat/Heat_Results.h"

#include <QAction>
#include <QMenu>

namespace kv {

void Build_Result_Menu(QMenu& menu, Heat_Results& results) {
    const struct {
        const char* name;
        const char* caption;
        void (Heat_Results::*handler)();
    } entries[] = {
        {"item_set_time", "Set time", &Heat_Results::item_set_time_Click},
        {"item_set_disq", "Disqualified", &Heat_Results::item_set_disq_Click},
        {"item_set_did_not_finish", "Did not finish", &Heat_Results::item_set_did_not_finish_Click},
        {"item_set_did_not_start", "Did not start", &Heat_Results::item_set_did_not_start_Click},
        {"item_set_time_plus", "Set time + 1/100", &Heat_Results::item_set_time_plus_Click},
        {"item_clear_lane", "Clear this lane", &Heat_Results::item_clear_lane_Click},
    };
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(entry.caption);
        action->setObjectName(entry.name);
        // The handler pointer is copied because the table ends with this function, while results
        // is held by reference and must outlive the menu's connections. With the menu as context,
        // they end when it is destroyed.
        QObject::connect(action, &QAction::triggered, &menu, [&results, handler = entry.handler] { (results.*handler)(); });
    }
}

}  // namespace kv
