#pragma once
// The Specials menu's "Convert file" command: a menu action (object name "item_convert") that
// asks for an older vdv recording and converts it into a qd2 recording beside it.
class QAction;
class QObject;

namespace kv {

class cls_AVI_handler;

// The action, owned by `parent`; triggering it runs the converter's item_convert_Click, which
// never converts into `open_recording`'s file.
QAction* Make_item_convert(QObject* parent, const cls_AVI_handler& open_recording);

}  // namespace kv
