/*
 * Ends the process at once or by stopping Qt's event loop.
 */
#include "platform/program_end.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace kv::platform {
namespace {
class ImmediateProgramEnd final : public ProgramEnd {
public:
    void end_now(int exit_code) override {
        // _Exit runs no destructors or atexit handlers and may drop buffered output, so the open
        // output streams are flushed first.
        std::fflush(nullptr);
        std::_Exit(exit_code);
    }
    void end_event_loop(int exit_code) override { QCoreApplication::exit(exit_code); }
};
}  // namespace

ProgramEnd& ProgramEnd::real() {
    static ImmediateProgramEnd instance;
    return instance;
}

ProgramEnd& program_end() { return Seam<ProgramEnd>::get(); }

}  // namespace kv::platform
