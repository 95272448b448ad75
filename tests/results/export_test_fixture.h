#pragma once
// Every export test starts without an export folder or file, with a table of drives in place of
// the machine's mounts, and with the values a course export of heat 12 reads.
#include "platform/drives.h"
#include "results/export_settings.h"
#include "results/result_export.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/time_helpers.h"

#include "kv_test.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace kv::test {

inline constexpr int32_t No_Time = 999999999;
inline constexpr int32_t DSQ = 100000001;
inline constexpr int32_t DNS = 100000002;
inline constexpr int32_t DNF = 100000003;

// The rows the results window shows for places in order, each a lane and its result time: a
// finish time as the untrimmed time and the trimmed gap to place 1 after a "+", a status code as
// its text; the rows end at the first place without a time.
inline std::vector<Result_Row> Rows_Of(const std::vector<std::pair<int, int32_t>>& places) {
    std::vector<Result_Row> rows;
    for (const auto& [lane, time] : places) {
        if (time == No_Time) break;
        Result_Row row{std::to_string(rows.size() + 1), std::to_string(lane), {}, {}};
        if (time < 10000000) {
            row.time = Display_Mill_Time(time, false);
            row.gap = "+" + Display_Mill_Time(time - places.front().second, true);
        } else {
            row.time = time == DSQ ? "DSQ" : time == DNS ? "DNS" : "DNF";
        }
        rows.push_back(row);
    }
    rows.resize(12);  // the window's blank rows follow
    return rows;
}

// Two lanes tied in first place, a third finisher, then DSQ, DNS, DNF and a lane without time.
inline std::vector<Result_Row> Sample_Rows() {
    return Rows_Of({{4, 41230}, {2, 41230}, {6, 42010}, {1, DSQ}, {3, DNS}, {5, DNF}, {7, No_Time}});
}

inline std::string Fixture(const std::string& name) {
    return Read_File_Bytes(std::string(KV_FIXTURES_DIR) + "/results/" + name);
}

// The error number a call raises; 0 when it raises none.
inline int32_t Error_Of(const std::function<void()>& call) {
    try {
        call();
    } catch (const RuntimeError& error) {
        return error.number();
    }
    return 0;
}

inline void Make_Read_Only(const std::string& path) { ::chmod(path.c_str(), 0444); }

class ExportTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        Reset_Export_State();
        drives_seam_.emplace(&drives);
        Program_Title = "Kelvaron";
        Version_String = "1.0.0";
        Local_Computer_Name = "BACKOFFICE-1";
        export_folder = temp_path("root/results");
        QDir().mkpath(QString::fromStdString(export_folder));
    }
    void TearDown() override {
        drives_seam_.reset();
        Reset_Export_State();
        KvTest::TearDown();
    }

    Heat_Export Sample_Heat() const {
        Heat_Export heat;
        heat.rows = Sample_Rows();
        heat.heat_caption = "12";
        heat.event_name = "\u00C5re Sprint Regatta";
        heat.capture_time = "2010-04-18 10:04:12";
        heat.capture_host = "CAPTURE-PC";
        heat.heat_id = "12";
        heat.heat_comment = "K1 200m Final A & B";
        heat.start_time_caption = "  10:05:00 ";
        heat.recording_path = temp_path("root/races/K1_heat12_2010.qd2");
        return heat;
    }

    std::string in_folder(const std::string& name) const { return export_folder + "/" + name; }

    platform::FakeDrives drives;
    std::string export_folder;

private:
    std::optional<platform::ScopedSeam<platform::Drives>> drives_seam_;
};

}  // namespace kv::test
