// The recording's header document on a hostile text, as a file holds it (Latin-1 bytes): the
// load, every field the workstation reads, the lane results of heat 1 as the photo-finish
// window reads them after an open, a few writes, and the promise that what is written comes
// back as it was written.
#include "fuzz_support.h"

#include "header/Cls_XML_header.h"

#include <functional>

namespace {

void Read_Every_Field(kv::Cls_XML_header& h) {
    using kv::fuzz::Quietly;
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    const std::function<void()> reads[] = {
        [&] { (void)h.Update_Time(); }, [&] { (void)h.Streams_no(); }, [&] { (void)h.Start_lane(); },
        [&] { (void)h.Start_PC_mill(1); }, [&] { (void)h.Heat_Correction_mill(1); },
        [&] { (void)h.Start_local_mill(1); }, [&] { (void)h.Lanes_Visible(); }, [&] { (void)h.Lanes_flipped(); },
        [&] { (void)h.Lanes_locked(); }, [&] { (void)h.Lanes_reversed(); }, [&] { (void)h.Num_Lanes(); },
        [&] { (void)h.SpecApp(); }, [&] { (void)h.heats_num(); }, [&] { (void)h.Kelvaron_Marathon_Class_Name(1); },
        [&] { (void)h.Kelvaron_Marathon_Class_Start(1); }, [&] { (void)h.Heat_ID(1); },
        [&] { (void)h.Heat_comment(1); }, [&] { (void)h.Show_goalline(); },
        [&] { h.Get_Goalline(x1, y1, x2, y2); }, [&] { (void)h.Comp_name(); }, [&] { (void)h.prog_id(); },
        [&] { (void)h.Timing_Bias(); }, [&] { (void)h.Prog_Major(); }, [&] { (void)h.OS_version(); },
        [&] { (void)h.Creation_date(); }, [&] { (void)h.Event_name(); }, [&] { (void)h.Frames_no(); },
        [&] { (void)h.Selection_Rectangle(1, "t"); }, [&] { (void)h.Stream_Active(1); },
        [&] { (void)h.Stream_rotated(1); }, [&] { (void)h.Stream_CameraPos(1); },
        [&] { (void)h.is_Kelvaron(); }, [&] { (void)h.is_Pelk(); },
    };
    for (const auto& read : reads) Quietly(read);
    for (int16_t lane = 0; lane < 16; ++lane) {
        Quietly([&] { (void)h.Heat_result(1, lane); });
        Quietly([&] { (void)h.Heat_Click_time(1, lane); });
        Quietly([&] { (void)h.Heat_Goal_Field(1, lane); });
        Quietly([&] { (void)h.Lane_pos_X(lane); });
        Quietly([&] { (void)h.Lane_pos_Y(lane); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    kv::Cls_XML_header header;
    header.Load_Latin1_Bytes(std::string_view(reinterpret_cast<const char*>(data), size));
    Read_Every_Field(header);
    kv::fuzz::Quietly([&] { header.Heat_result(1, 3, 61230); });
    kv::fuzz::Quietly([&] { header.Event_name("Regatta \xC3\xA5 \xE2\x82\xAC"); });
    kv::fuzz::Quietly([&] { header.Lanes_locked(true); });
    const std::string written = header.XML_bytes();
    if (!written.empty()) {
        // A header that loaded is written so that it loads again and is written the same.
        kv::Cls_XML_header again;
        again.Load_Latin1_Bytes(written);
        if (again.XML_bytes() != written) kv::fuzz::Broken_Promise("a written header does not come back as written");
    }
    kv::fuzz::Forget();
    return 0;
}
