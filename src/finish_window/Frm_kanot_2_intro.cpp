// The intro of the first activation: the INTRO picture with the product name grows from the
// window's centre, the subtitle is typed onto it, and it goes. Its pauses take no events, so
// what the operator does meanwhile takes effect when it has ended.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "finish_window/intro_animation.h"
#include "support/errors.h"
#include "support/waiting.h"

#include <QFontMetricsF>
#include <QPainter>

namespace kv {

namespace {

constexpr int32_t Resource_Not_Found = 326;

QFont Intro_Font(int points) {
    QFont font("Liberation Sans");
    font.setPointSize(points);
    return font;
}

const QColor Intro_Blue(0, 0, 255);

// Text whose cell's top-left corner is at (x, y), as the picture boxes printed it.
void Print_At(QImage& picture, const QFont& font, double x, double y, const QString& text) {
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Intro_Blue);
    painter.drawText(QPointF(x, y + QFontMetricsF(font).ascent()), text);
}

}  // namespace

void Frm_kanot_2::Run_Intro() {
    guarded("Run_Intro of Form Frm_kanot_2", [&] {
        Finish_Window_State& state = State();
        state.Intro_Center_X = CLng(centralWidget()->width() / 2.0);
        state.Intro_Center_Y = CLng(centralWidget()->height() / 2.0);

        const QImage intro(":/BITMAP/INTRO.png");
        if (intro.isNull()) Raise(Resource_Not_Found, "Resource with identifier 'INTRO' not found");
        Picture_intro_2->Set_Picture(intro);
        Picture_intro_2->resize(intro.size());
        Picture_intro_2->Cls();
        const double full_width = Picture_intro_2->width();
        const double full_height = Picture_intro_2->height();
        Print_At(Picture_intro_2->Drawing_Surface(), Intro_Font(Intro_Title_Points), full_width * 0.05,
                 full_height * 0.05, Intro_Title);

        Run_Intro_Loop();

        // The subtitle's places are shares of the full-size picture, taken on the smaller stage.
        const QFont font = Intro_Font(Intro_Subtitle_Points);
        const QFontMetricsF metrics(font);
        const double x0 = full_width * 0.05;
        double x = x0;
        QString typed;
        for (const QChar letter : QString(Intro_Subtitle)) {
            const double y = full_height * 0.6;
            typed += letter;
            Print_At(Picture_intro->Drawing_Surface(), font, x, y, QString(letter));
            x = x0 + metrics.horizontalAdvance(typed);
            Picture_intro->Refresh();
            Do_Sleep(Intro_Step_Pause_Ms, false);
        }
        Do_Sleep(Intro_End_Pause_Ms, false);
        Picture_intro->hide();
    });
}

void Frm_kanot_2::Run_Intro_Loop() {
    guarded("Run_Intro_Loop of Form Frm_kanot_2", [&] {
        const Finish_Window_State& state = State();
        const QImage full = Picture_intro_2->Shown_Image();
        for (int step = 1; step <= Intro_Steps; ++step) {
            Picture_intro->hide();
            const Intro_Rect stage =
                Intro_Stage(step, full.width(), full.height(), state.Intro_Center_X, state.Intro_Center_Y);
            Picture_intro->setGeometry(stage.left, stage.top, stage.width, stage.height);
            {
                QPainter painter(&Picture_intro->Drawing_Surface());
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(QRect(0, 0, stage.width, stage.height), full);
            }
            Picture_intro->Refresh();
            Picture_intro->raise();
            Picture_intro->show();
            repaint();
            Do_Sleep(Intro_Step_Pause_Ms, false);
        }
    });
}

void Frm_kanot_2::Picture_intro_Click() { Picture_intro->hide(); }

}  // namespace kv
