/*
 * Gives checked access by position, counted from 1, to the shared marker list.
 */
#include "finish_window/lane_marks.h"

#include "support/errors.h"

namespace kv {

Cls_lane& Lane_Marker_Collection::Item(int64_t position) {
    if (position < 1 || position > Count()) Raise(errSubscript);
    // The check keeps position 0 from wrapping to a huge index. The returned reference must not be
    // kept across Add or clear.
    return markers_[static_cast<size_t>(position - 1)];
}

const Cls_lane& Lane_Marker_Collection::Item(int64_t position) const {
    if (position < 1 || position > Count()) Raise(errSubscript);
    return markers_[static_cast<size_t>(position - 1)];
}

void Lane_Marker_Collection::Clear_Lane_Times() {
    for (Cls_lane& marker : markers_) marker.time(0);
}

Lane_Marker_Collection& Lane_Marks() {
    static Lane_Marker_Collection collection;
    return collection;
}

}  // namespace kv
