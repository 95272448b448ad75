// The AVI structure reader on a hostile file: every value it reports.
#include "fuzz_support.h"

#include "recording/clsAVIInfo.h"

// Each accessor is called for its side effects alone. The results are thrown away, because the
// target looks for crashes and not for right values.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    const std::string path = kv::fuzz::Input_File(data, size, "avi");
    kv::clsAVIInfo info;
    info.ReadError = [](const std::string&) {};
    info.ReadFile(path);
    (void)info.Width(), (void)info.Height(), (void)info.BitDepth(), (void)info.FrameRate();
    (void)info.PlayLength(), (void)info.NumFrames(), (void)info.NumStreams(), (void)info.PadBytes();
    (void)info.FormatTime(static_cast<int32_t>(info.PlayLength()));
    (void)info.CodecToName(info.VideoCodec());
    (void)info.AudioFormat();
    // The pointer may be null, and reading biWidth through it exercises the memory it points to.
    if (const auto* format = info.bmi_address()) (void)format->biWidth;
    kv::fuzz::Forget();
    return 0;
}
