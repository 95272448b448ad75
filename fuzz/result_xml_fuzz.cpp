// The race result document on a hostile file, as the marathon mode uses it: load, look up an
// entry, add one, save; and the promise that a saved file loads again.
#include "fuzz_support.h"

#include "results/Class_Kelvaron_result_XML.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    const std::string path = kv::fuzz::Input_File(data, size, "xml");
    kv::Class_Kelvaron_result_XML document;
    if (document.Load_Existing_XML(path)) {
        using kv::fuzz::Quietly;
        Quietly([&] { (void)document.XML(); });
        Quietly([&] { (void)document.Count_Competitor_Nodes(); });
        std::string file;
        int32_t frame = 0;
        Quietly([&] { document.Read_Competitor_node("1", "12", file, frame); });
        Quietly([&] { document.Create_Heat_node("1", "Final \xC3\xA5", "10:00:00"); });
        Quietly([&] { document.Create_Result_Node("1"); });
        Quietly([&] { document.Create_Competitor_Node("1", "12", "01:00,00", "", "", "a.qd2", "0100"); });
        const std::string saved = kv::fuzz::Scratch_Path("saved.xml");
        document.XML_Filename(saved);
        if (document.Serialize()) {
            kv::Class_Kelvaron_result_XML again;
            if (!again.Load_Existing_XML(saved)) kv::fuzz::Broken_Promise("a saved result file does not load again");
        }
    }
    kv::fuzz::Forget();
    return 0;
}
