#pragma once
// Every print test starts from the program's print state and leaves no preview window behind.
#include "results/print_state.h"
#include "support/Form_LCS_preview.h"

#include "kv_test.h"

namespace kv::test {

class PrintTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Print_State();
    }
    void TearDown() override {
        if (Form_LCS_preview::exists()) Form_LCS_preview::instance(1, 1).Unload();
        Reset_Print_State();
        KvTest::TearDown();
    }
};

}  // namespace kv::test
