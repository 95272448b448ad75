// The recording object on a hostile file of any kind: the open, then what the photo-finish
// window does with an open recording (frames read, fields drawn flat and turned, whole frames
// drawn, race times taken). The first input byte chooses the kind by the file suffix.
#include "fuzz_support.h"

#include "recording/cls_AVI_handler.h"

#include <QImage>
#include <array>
#include <climits>

namespace {

constexpr std::array<const char*, 5> Suffixes{"qd2", "vdv", "avi", "dv", "QD1"};

void Take_Times(kv::cls_AVI_handler& recording) {
    // Members without a handler of their own pass a run-time error to their caller, whose
    // handler reports it: no finding.
    kv::fuzz::Quietly([&] { (void)recording.Multi_TimeStamp(1); });
    kv::fuzz::Quietly([&] { (void)recording.Frame_time(); });
}

void Use_Open_Recording(kv::cls_AVI_handler& recording) {
    // The first field goes into boxes of the window's size; the others into small boxes, which
    // take the same roads at a fraction of the cost.
    QImage flat(720, 576, QImage::Format_RGB32);
    QImage turned(576, 720, QImage::Format_RGB32);
    recording.Draw_field_3(1, flat, false, 1, false);
    Take_Times(recording);
    recording.Draw_field_3(1, turned, false, 1, true);
    flat = QImage(90, 72, QImage::Format_RGB32);
    turned = QImage(72, 90, QImage::Format_RGB32);
    const int32_t fields = recording.Num_fields();
    for (int32_t field : {2, fields, fields + (fields < INT_MAX ? 1 : 0)}) {
        for (int16_t stream : {1, 2}) {
            recording.Draw_field_3(field, flat, false, stream, false);
            Take_Times(recording);
        }
    }
    recording.Draw_field_3(3, turned, false, 1, true);
    kv::fuzz::Quietly([&] { recording.Refresh_field(flat, false); });
    kv::fuzz::Quietly([&] { recording.Refresh_field(turned, true); });
    recording.Draw_frame(recording.num_frames(), &flat, false, 1, nullptr, false);
    recording.Draw_frame(1, &turned, false, 1, nullptr, true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    if (size < 1) return 0;
    const std::string path = kv::fuzz::Input_File(data + 1, size - 1, Suffixes[data[0] % Suffixes.size()]);
    // One object opens file after file, as the program's does.
    static kv::cls_AVI_handler recording;
    if (recording.Open_File(path)) Use_Open_Recording(recording);
    recording.Close_File();
    kv::fuzz::Forget();
    return 0;
}
