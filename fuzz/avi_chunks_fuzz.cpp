// The AVI chunk walk, the idx1 index and the header chunk's text on a hostile file.
#include "fuzz_support.h"

#include "recording/AVI_chunk_walk.h"
#include "recording/AVI_index.h"
#include "recording/binary_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    kv::fuzz::Start();
    const std::string path = kv::fuzz::Input_File(data, size, "avi");
    kv::fuzz::Quietly([&] {
        const kv::Binary_File file(path);
        const kv::AVI_Chunk_Positions positions = kv::Parse_Chunks(file);
        if (positions.QDXM_Pos > 0) (void)kv::Read_QDXM_Text(file, positions.QDXM_Pos);
        (void)kv::Chunk_Walk_Reaches(file, file.size());
        if (positions.idx1_Pos > 0) {
            int64_t announced = 0;
            (void)kv::Read_Idx1(file, positions.idx1_Pos - 1, -1, announced);
        }
    });
    kv::fuzz::Forget();
    return 0;
}
