/*
 * Stands in for the machine's printers in tests: it reports a count and a default name, yet hands
 * out no printer object.
 */
#pragma once
// Printers are installed, but the default one cannot be opened.
#include "platform/printers.h"

#include <QPainter>
#include <QPrinter>
#include <memory>
#include <optional>
#include <string>

namespace kv::test {

class Broken_Printers final : public platform::Printers {
public:
    explicit Broken_Printers(int count = 2) : count_(count) {}
    int count() override { return count_; }
    std::string default_printer_name() override { return "Broken"; }
    std::unique_ptr<QPrinter> make_default_printer() override { return nullptr; }
    platform::Queue_State queue_state(const std::string&) override { return {}; }
    // QPainter::end() returns false for a painter that is not active, and the caller then gets a
    // text instead of nullopt.
    std::optional<std::string> end_job(QPainter& painter) override {
        if (painter.end()) return std::nullopt;
        return std::string("not taken");
    }

private:
    int count_;
};

}  // namespace kv::test
