// Opening and closing recordings: the File menu's commands; the logic is the model's.
#include "finish_window/Frm_kanot_2.h"

#include <QAction>
#include <QSlider>

namespace kv {

void Frm_kanot_2::Connect_File_Commands() {
    connect(item_open, &QAction::triggered, this, [this] { model_->item_open_Click(); });
    connect(item_open_last, &QAction::triggered, this, [this] { model_->item_open_last_Click(); });
    connect(item_close, &QAction::triggered, this, [this] { model_->item_close_Click(); });
    connect(item_play, &QAction::triggered, this, [this] { model_->item_play_Click(); });
    // The operator's moves of the slider draw the field; the model's own settings are silent.
    connect(Slider_play, &QSlider::valueChanged, this, [this] { Slider_play_Scroll(); });
}

void Frm_kanot_2::Open_Recording(const std::string& path) { model_->Open_Recording(path); }

}  // namespace kv
