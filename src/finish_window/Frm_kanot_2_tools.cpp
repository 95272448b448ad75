// Playback and the operator's tools in the window: their controls and menu entries, a whole
// frame drawn for playback, the cached field repainted for a drag, the magnifier's pointer, the
// message written over the picture, and the window's members that nothing calls.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "finish_window/idle_members.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace kv {

namespace {
// The magnifier's pointer, with its hot spot at the lens's centre.
const QCursor& Magnify_Cursor() {
    static const QCursor cursor(QPixmap(":/CURSOR/MAGNIFY.png"), 12, 12);
    return cursor;
}

constexpr int Flag_Record_Points = 72;
}  // namespace

void Frm_kanot_2::Create_Operator_Tools() {
    QWidget* client = centralWidget();
    Picture_intro_2 = new Picture_Box(client, Qt::white);
    Picture_intro_2->setObjectName("Picture_intro_2");
    Picture_intro_2->hide();
    Picture_intro = new Picture_Box(client, Qt::white);
    Picture_intro->setObjectName("Picture_intro");
    Picture_intro->hide();
    Lbl_DVevents = new QLabel(Picture_large);
    Lbl_DVevents->setObjectName("Lbl_DVevents");
    Lbl_DVevents->hide();
}

void Frm_kanot_2::Connect_Operator_Tools() {
    // The check mark follows the magnifier's state, which the model turns over: the action's own
    // toggle is taken back first.
    connect(item_zoom, &QAction::triggered, this, [this] {
        item_zoom->setChecked(!item_zoom->isChecked());
        model_->item_zoom_Click();
    });
    connect(item_select_logo_file, &QAction::triggered, this, [this] { model_->item_select_logo_file_Click(); });
    Picture_intro->installEventFilter(this);
}

void Frm_kanot_2::Draw_Playback_Frame(int32_t frame) {
    recording_.Draw_frame(frame, &Picture_large->Drawing_Surface(), false, State().Current_Stream, nullptr,
                          State().Rotated_View);
}

int32_t Frm_kanot_2::Picture_Width() const { return Picture_large->width(); }
int32_t Frm_kanot_2::Picture_Height() const { return Picture_large->height(); }

void Frm_kanot_2::Refresh_Field(bool rotate) { recording_.Refresh_field(Picture_large->Drawing_Surface(), rotate); }

void Frm_kanot_2::Magnify_Mouse_Pointer() {
    const QCursor* current = QApplication::overrideCursor();
    if (current && current->shape() == Qt::BitmapCursor) return;
    Set_Default_Pointer();
    QApplication::setOverrideCursor(Magnify_Cursor());
}

void Frm_kanot_2::Flag_Record(const std::string& Msg, Colour_Ref mess_Color) {
    guarded("flag_record of Form frm_kanot_2", [&] {
        Picture_large->Empty_Picture();
        Picture_large->Cls();
        P_Large_refresh();
        {
            QPainter painter(&Picture_large->Drawing_Surface());
            QFont font("Liberation Sans");
            font.setPointSize(Flag_Record_Points);
            painter.setFont(font);
            painter.setPen(To_QColor(mess_Color));
            painter.drawText(QRect(5, 20, Picture_large->width(), Picture_large->height()),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(Msg));
        }
        P_Large_refresh();
    });
}

void Frm_kanot_2::Clear_DV_Data() {
    Lbl_exp_time->clear();
    Lbl_cam_time->clear();
}

void Frm_kanot_2::Draw_waiting_arm(Picture_Box* box) {
    guarded("Draw_waiting_arm of Form frm_kanot_2", [&] {
        if (box == nullptr) Raise(errObjectNotSet);
        Finish_Window_State& state = State();
        state.Waiting_Arm_Angle = Next_Waiting_Arm_Angle(state.Waiting_Arm_Angle);
        const Arm_Line arm = Waiting_Arm(state.Waiting_Arm_Angle, box->width(), box->height());
        box->Cls();
        {
            QPainter painter(&box->Drawing_Surface());
            painter.setPen(QColor(0, 0, 255));
            painter.drawLine(QPointF(arm.x1, arm.y1), QPointF(arm.x2, arm.y2));
        }
        box->Refresh();
    });
}

}  // namespace kv
