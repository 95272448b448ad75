#pragma once
// Every print test starts from a print state of its own, as the program starts with it, and
// leaves no preview window behind.
#include "results/print_state.h"
#include "support/Form_LCS_preview.h"

#include "kv_test.h"

namespace kv::test {

class PrintTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Print_Pages();
    }
    void TearDown() override {
        if (Form_LCS_preview::exists()) Form_LCS_preview::instance(1, 1).Unload();
        Reset_Print_Pages();
        KvTest::TearDown();
    }

    Print_State print;
};

}  // namespace kv::test
