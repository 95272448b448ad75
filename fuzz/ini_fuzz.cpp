// The settings file on a hostile text: keys read, a key written, and the promise that a key
// written reads back and leaves the file's other keys as they were.
#include "fuzz_support.h"

#include "support/ini_file.h"
#include "support/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    const std::string text = kv::Latin1_To_Utf8(std::string_view(reinterpret_cast<const char*>(data), size));
    kv::Ini_Text ini(text);
    const auto last_dir = ini.get("Canoe", "last_dir");
    (void)ini.get("windowpos", "Frm_kanot_2");
    ini.set("windowpos", "Frm_results", "120,240,3000,4000");
    if (ini.get("windowpos", "Frm_results") != "120,240,3000,4000")
        kv::fuzz::Broken_Promise("a key written does not read back");
    if (ini.get("Canoe", "last_dir") != last_dir) kv::fuzz::Broken_Promise("writing one key changed another");
    const kv::Ini_Text reread(ini.text());
    if (reread.get("windowpos", "Frm_results") != "120,240,3000,4000")
        kv::fuzz::Broken_Promise("a key written is not in the file's text");
    kv::fuzz::Forget();
    return 0;
}
