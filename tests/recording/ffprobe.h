#pragma once
// What ffprobe says about a recording file: the first video stream's size and frame count (it
// reads every frame), the time codes and the INFO texts. The readers and writers are checked
// against it, a reader that is not ours. Tests skip when ffprobe is not installed.
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <map>
#include <string>

namespace kv::test {

inline bool Ffprobe_Installed() { return !QStandardPaths::findExecutable("ffprobe").isEmpty(); }

struct Ffprobe_Report {
    bool ran = false;  // ffprobe ran and ended with exit code 0
    std::map<std::string, std::string> values;
    std::string errors;  // what it wrote about the file at log level "error"
};

inline Ffprobe_Report Run_Ffprobe(const std::string& path) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
                            "stream=width,height,nb_read_frames:stream_tags=timecode:format_tags=timecode,title,comment",
                            "-of", "default=nw=1", QString::fromStdString(path)});
    Ffprobe_Report report;
    if (!probe.waitForFinished(30000)) return report;
    report.ran = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
    report.errors = QString::fromUtf8(probe.readAllStandardError()).trimmed().toStdString();
    for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) report.values[line.left(equals).toStdString()] = line.mid(equals + 1).trimmed().toStdString();
    }
    return report;
}

// The values of a run that ended well; empty otherwise.
inline std::map<std::string, std::string> Ffprobe(const std::string& path) {
    Ffprobe_Report report = Run_Ffprobe(path);
    return report.ran ? report.values : std::map<std::string, std::string>{};
}

}  // namespace kv::test
