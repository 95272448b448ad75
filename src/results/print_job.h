#pragma once
// One print job from its title to its end. Finish() ends it as every printout does
// (Printer_End); a job that is left unfinished (the page frame could not be drawn, or a step
// failed, reported or not) is thrown away, so that no part page waits on the printer or the
// preview page to go out with the next job.
#include "results/print_state.h"

namespace kv {

class Print_Job {
public:
    explicit Print_Job(Print_State& print) : print_(print) {}
    ~Print_Job() {
        if (!finished_) print_.Abort_Print_Job();
    }
    Print_Job(const Print_Job&) = delete;
    Print_Job& operator=(const Print_Job&) = delete;

    void Finish() {
        finished_ = true;
        print_.Printer_End();
    }

private:
    Print_State& print_;
    bool finished_ = false;
};

}  // namespace kv
