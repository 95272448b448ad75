#pragma once
// Every print test starts from a print state of its own, as the program starts with it, and
// leaves the printer and the preview page as the program starts with them.
#include "results/print_state.h"

#include "kv_test.h"

namespace kv::test {

class PrintTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Print_Pages();
    }
    void TearDown() override {
        Reset_Print_Pages();
        KvTest::TearDown();
    }

    Print_State print;
};

}  // namespace kv::test
