// Marathon mode's menu command: File > "Marathon"; the logic is the model's.
#include "finish_window/Frm_kanot_2.h"

#include <QAction>
#include <QSignalBlocker>

namespace kv {

void Frm_kanot_2::Connect_Marathon_Command() {
    connect(item_marathon, &QAction::triggered, this, [this] {
        // The menu has turned the check mark over already; the handler turns it itself.
        {
            const QSignalBlocker quiet(item_marathon);
            item_marathon->setChecked(!item_marathon->isChecked());
        }
        model_->item_marathon_Click();
    });
}

}  // namespace kv
