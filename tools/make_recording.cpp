// kv_make_recording: writes the sample recording (a canoe final crossing the goal line) or a
// test-pattern recording.
//
//   kv_make_recording --sample out.qd2 [--frames N] [--with-results]
//   kv_make_recording --pattern out.qd2 [--frames N] [--streams S] [--same-picture] [--sparse W]
#include "generator/recording_generator.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Returns `fallback` unchecked when the option is absent. A value that is not a whole number, does
// not fit 64 bits or is below `least` ends the process with status 2, so callers never see a bad
// number.
int64_t Number_Option(const QCommandLineParser& parser, const QString& name, int64_t fallback, int64_t least) {
    if (!parser.isSet(name)) return fallback;
    bool ok = false;
    const qlonglong value = parser.value(name).toLongLong(&ok);
    if (!ok || value < least) {
        std::fprintf(stderr, "--%s needs a number of at least %lld\n", qPrintable(name), static_cast<long long>(least));
        std::exit(2);
    }
    return value;
}

}  // namespace

// Returns 0 once a recording is written and 1 when an exception stops the work; a rejected number
// or a missing mode ends with status 2.
int main(int argc, char** argv) {
    // Painting needs fonts, not a screen.
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt picks its platform plugin while this object is constructed, so the variable has to be set
    // before this line. A value already in the environment is kept.
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Writes a qd2 recording: the sample heat or a test pattern.");
    parser.addHelpOption();
    parser.addOption({"sample", "Write the sample heat to <file>.", "file"});
    parser.addOption({"pattern", "Write a test-pattern recording to <file>.", "file"});
    parser.addOption({"frames", "Frames per stream (sample: 125, pattern: 50).", "count"});
    parser.addOption({"streams", "Streams of a test-pattern recording (1).", "count"});
    parser.addOption({"same-picture", "Encode one test frame per stream and repeat it."});
    parser.addOption({"sparse", "Write only the first <count> frames; the rest read as zeros.", "count"});
    parser.addOption({"with-results", "Store the sample boats' results in heat 1."});
    // Handles --help and unknown options itself by ending the process, so the code below sees only
    // known options.
    parser.process(app);

    try {
        using namespace kv::tools;
        // The sample is tested first and returns, so it wins when both modes are given, and the
        // pattern-only options then have no effect.
        if (parser.isSet("sample")) {
            Sample_Heat heat = Default_Sample_Heat();
            // The heat's own default serves as the fallback, so leaving out --frames keeps it. At
            // least one frame is required here, while a pattern recording accepts 0.
            heat.frames = Number_Option(parser, "frames", heat.frames, 1);
            heat.with_results = parser.isSet("with-results");
            const auto summary = Write_QD_Recording(parser.value("sample").toStdString(), Sample_Recording_Spec(heat));
            std::printf("%s: %lld frames, %lld bytes\n", summary.path.c_str(),
                        static_cast<long long>(summary.frames_written), static_cast<long long>(summary.file_size));
            return 0;
        }
        if (parser.isSet("pattern")) {
            const int64_t frames = Number_Option(parser, "frames", 50, 0);
            const int streams = static_cast<int>(Number_Option(parser, "streams", 1, 1));
            Recording_Spec plan = Basic_Recording_Spec(frames, streams);
            if (parser.isSet("same-picture")) plan.content = Frame_Content::Same_Picture;
            // Assigned only when the option is present, so otherwise the plan keeps the value from
            // Basic_Recording_Spec. Zero is a valid count, and the fallback is never used.
            if (parser.isSet("sparse")) plan.written_frames = Number_Option(parser, "sparse", 0, 0);
            const auto summary = Write_QD_Recording(parser.value("pattern").toStdString(), plan);
            std::printf("%s: %lld frames written, %lld bytes\n", summary.path.c_str(),
                        static_cast<long long>(summary.frames_written), static_cast<long long>(summary.file_size));
            return 0;
        }
        // Reached when neither mode was chosen. showHelp prints the usage and exits with status 2
        // without returning.
        parser.showHelp(2);
    } catch (const std::exception& failure) {
        // Errors thrown while planning or writing the recording end here as one line on stderr.
        std::fprintf(stderr, "kv_make_recording: %s\n", failure.what());
        return 1;
    }
}
