#pragma once
// The caption a shown window hands the window system. Qt's platform integrations do not pass a
// window's title on as it is: they pass it through QPlatformWindow::formatWindowTitle, which
// appends the application display name once one has been set. The offscreen platform of the tests
// keeps no caption of its own, so this asks that same function of Qt (private API, looked up at
// run time) with the separator of the X11 integration.
#include <QString>
#include <QWidget>
#include <QWindow>
#include <dlfcn.h>
#include <string>

namespace kv::test {

inline std::string Platform_Caption(const QWidget& window) {
    using Format_Window_Title = QString (*)(const QString& title, const QString& separator);
    static const auto format = reinterpret_cast<Format_Window_Title>(
        ::dlsym(RTLD_DEFAULT, "_ZN15QPlatformWindow17formatWindowTitleERK7QStringS2_"));
    const QWindow* handle = window.windowHandle();
    if (format == nullptr || handle == nullptr || !handle->isVisible()) return "<no platform caption>";
    return format(handle->title(), QString::fromUtf8(" \xE2\x80\x94 ")).toStdString();
}

}  // namespace kv::test
