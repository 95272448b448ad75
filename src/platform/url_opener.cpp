/*
 * Hands URLs to the desktop's own handler through QDesktopServices, behind an interface that
 * callers fetch from a seam.
 */
#include "platform/url_opener.h"

#include "platform/seam.h"

#include <QDesktopServices>

namespace kv::platform {
namespace {
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};
}  // namespace

UrlOpener& UrlOpener::real() {
    // Built on the first call and kept until the program ends.
    static DesktopUrlOpener instance;
    return instance;
}

UrlOpener& url_opener() { return Seam<UrlOpener>::get(); }

}  // namespace kv::platform
