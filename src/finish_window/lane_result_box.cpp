/*
 * Turns one lane's time and place into a coloured line of text and paints it in a box under the
 * lane's marker. Display_Lane_Result depends on the order of its steps: the wording gives the text
 * width, the width gives the box, and the box's size gives the image. The marker comes from the
 * shared Lane_Marks, the place from the results passed in.
 */
#include "finish_window/lane_result_box.h"

#include "heat/Heat_Results.h"
#include "finish_window/Picture_Box.h"
#include "finish_window/lane_marks.h"
#include "heat/result_codes.h"
#include "support/errors.h"
#include "support/time_helpers.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

namespace kv {

Lane_Result_Box_Text Lane_Result_Box_Text_Of(int32_t marker_time, int16_t place) {
    if (Has_Finish_Time(marker_time))
        return {"Place: " + std::to_string(place) + " Time : " + Display_Mill_Time(marker_time, false), RGB(0, 0, 255)};
    return {Status_Long_Text(marker_time), RGB(255, 0, 0)};
}

QRect Lane_Result_Box_Place(int32_t text_width, int32_t box_height, double marker_x, double marker_y,
                            int32_t picture_height) {
    const int32_t width = CLng(text_width * 1.1);
    // For marker_y 230, a box 20 high and a picture 240 high, the limit 210 wins over 240.
    const int32_t top = std::min(CLng(marker_y + 10), picture_height - box_height - 10);
    const int32_t left = CLng(marker_x - width / 2.0);
    return {left, top, width, box_height};
}

void Display_Lane_Result(Picture_Box& box, int32_t picture_height, const Heat_Results& results, int16_t lane) {
    guarded("Display_Lane_Result of Form frm_kanot_2", [&] {
        box.Cls();
        QFont font = box.font();
        font.setPointSize(14);
        box.setFont(font);
        const Cls_lane& marker = Lane_Marks().Item(lane);
        const Lane_Result_Box_Text shown = Lane_Result_Box_Text_Of(marker.time(), results.Find_Place(lane));
        const QString text = QString::fromStdString(shown.text);
        const QFontMetrics metrics(font);
        box.setGeometry(Lane_Result_Box_Place(metrics.horizontalAdvance(text), box.height(), marker.X(), marker.Y(),
                                              picture_height));
        // Made after setGeometry, because it takes the box's new size.
        QImage drawn(box.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(To_QColor(shown.colour));
        // drawText takes the baseline here, so the ascent puts the top of the text at the box's
        // top edge.
        painter.drawText(QPoint(0, metrics.ascent()), text);
        painter.end();
        box.Paint_Picture(drawn, QRectF(QPointF(0, 0), QSizeF(box.size())));
    });
}

}  // namespace kv
