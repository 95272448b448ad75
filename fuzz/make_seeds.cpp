// Writes the small seed corpora of the fuzz targets: recordings from the generator, the
// committed fixtures made by the ffmpeg command line, header texts, settings and result files.
//
//   kv_fuzz_seeds <fixtures folder> <corpus folder>
//
// The corpus folder gets one folder per target.
#include "generator/recording_generator.h"

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace kv;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LE32(uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// A qd2 recording of one frame per stream, with the frames right after the header text (a
// small file is a fast input).
std::string Small_QD(const fs::path& scratch, int streams) {
    tools::Header_Spec header;
    header.num_streams = streams;
    header.num_frames = 1;
    header.num_lanes = 6;
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(1, streams, header);
    plan.content = tools::Frame_Content::Same_Picture;
    plan.layout.data_offset = 24576;
    plan.layout.write_marker = false;
    const fs::path path = scratch / "small.qd2";
    tools::Write_QD_Recording(path.string(), plan);
    return Read(path);
}

// A vdv file: its header record ("VNDV", record length, streams, frames) and one frame.
std::string Small_VDV(const std::string& frame) {
    std::string record(21974, '\0');
    record.replace(0, 4, "VNDV");
    record.replace(4, 4, LE32(21974));
    record.replace(28, 4, LE32(1));
    record.replace(32, 4, LE32(1));
    return record + frame;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s <fixtures folder> <corpus folder>\n", argv[0]);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const fs::path fixtures = argv[1];
    const fs::path corpus = argv[2];
    const fs::path scratch = corpus / ".scratch";
    fs::create_directories(scratch);

    const std::string qd = Small_QD(scratch, 1);
    const std::string qd_two = Small_QD(scratch, 2);
    const std::string frame = qd.substr(24576, tools::qd_layout::Frame_Bytes);
    const std::string avi = Read(fixtures / "pal_audio_info.avi");
    const std::string avi_qdxm = Read(fixtures / "pal_audio_info_qdxm.avi");
    const std::string pal = Read(fixtures / "pal_timecode.dv");
    const std::string ntsc = Read(fixtures / "ntsc.dv");

    // The recording target's first byte chooses the kind: 0 qd2, 1 vdv, 2 avi, 3 raw DV.
    Write(corpus / "recording/qd_one_stream", std::string(1, '\0') + qd);
    Write(corpus / "recording/qd_two_streams", std::string(1, '\0') + qd_two);
    Write(corpus / "recording/vdv", std::string(1, '\1') + Small_VDV(frame));
    Write(corpus / "recording/avi", std::string(1, '\2') + avi);
    Write(corpus / "recording/avi_qdxm", std::string(1, '\2') + avi_qdxm);
    Write(corpus / "recording/pal_dv", std::string(1, '\3') + pal);
    Write(corpus / "recording/ntsc_dv", std::string(1, '\3') + ntsc);

    for (const char* target : {"avi_info", "avi_chunks"}) {
        Write(corpus / target / "avi", avi);
        Write(corpus / target / "avi_qdxm", avi_qdxm);
    }

    Write(corpus / "dv_header/pal", pal.substr(0, 480));
    Write(corpus / "dv_header/ntsc", ntsc.substr(0, 480));
    Write(corpus / "dv_header/generated", frame.substr(0, 480));

    Write(corpus / "header/generated", qd.substr(20, qd.find('\0', 20) - 20));
    for (const auto& entry : fs::directory_iterator(fixtures / "header"))
        if (entry.path().extension() == ".xml") Write(corpus / "header" / entry.path().filename(), Read(entry.path()));
    Write(corpus / "header/qdxm", Read(fixtures / "qdxm_header.xml"));

    Write(corpus / "ini/settings",
          "[Canoe]\r\nlast_dir=/home/race\r\nexport_folder = \"/mnt/results\"\r\nexpformat=2\r\n\r\n"
          "[windowpos]\r\nFrm_kanot_2=0,0,15360,11520\r\n; a comment\r\n");

    for (const auto& entry : fs::directory_iterator(fixtures / "results"))
        if (entry.path().extension() == ".xml") Write(corpus / "result_xml" / entry.path().filename(), Read(entry.path()));
    Write(corpus / "result_xml/latin1",
          "\r\n<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n<race><raceinfo>\r\n<event>V\xE4xj\xF6</event>"
          "<racetype>marathon</racetype></raceinfo><heats><heat id=\"1\" name=\"A\" start_time=\"10:00\"/></heats>"
          "<results><result id=\"1\">\r\n<competitor nbr=\"12\"><elapsed_time>01:00,00</elapsed_time>"
          "<video_file>a.qd2</video_file><video_frame>0100</video_frame></competitor></result></results></race>\r\n");

    fs::remove_all(scratch);
    return 0;
}
