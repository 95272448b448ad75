#include "finish_window/convert_command.h"

#include "recording/vdv_converter.h"

#include <QAction>

namespace kv {

QAction* Make_item_convert(QObject* parent, const cls_AVI_handler& open_recording) {
    auto* action = new QAction(QStringLiteral("Convert file"), parent);
    action->setObjectName(QStringLiteral("item_convert"));
    // The converter reports its own failures; nothing leaves the handler.
    QObject::connect(action, &QAction::triggered, action, [&open_recording] { VDV_Converter(open_recording).item_convert_Click(); });
    return action;
}

}  // namespace kv
